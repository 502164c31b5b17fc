#include "frame_mark.h"

#include <algorithm>
#include <cmath>

namespace pelix3 {
namespace {

// Teal: none of the channels' colours, the bounds' yellow and red, nor the
// grey of the breaks' shading.
const QColor kMarkBand(0, 150, 170, 56);
const QColor kMarkEdge(0, 150, 170, 150);
const QColor kMarkPointer(0, 130, 150);
// The narrowest band, in pixels, so that the mark shows among dense rows.
constexpr double kMinBandPixels = 3;
// The pointer's half width and height, in pixels.
constexpr double kPointerSize = 6;

}  // namespace

FrameMark::FrameMark(QCPAxisRect& axisRect, const QString& layer, std::function<int()> rows,
                     std::function<double(int)> position, std::function<double()> step)
    : QCPLayerable(axisRect.parentPlot(), layer),
      axisRect_(axisRect),
      rows_(std::move(rows)),
      position_(std::move(position)),
      step_(std::move(step)) {}

QRectF FrameMark::Band() const {
  if (row_ < 1 || row_ > rows_()) return {};
  const QCPAxis& axis = *axisRect_.axis(QCPAxis::atBottom);
  const double at = position_(row_);
  const double from = axis.coordToPixel(at - step_() / 2);
  const double to = axis.coordToPixel(at + step_() / 2);
  const double middle = axis.coordToPixel(at);
  const double half = std::max(std::fabs(to - from), kMinBandPixels) / 2;
  const QRect area = axisRect_.rect();
  return QRectF(middle - half, area.top(), 2 * half, area.height());
}

void FrameMark::applyDefaultAntialiasingHint(QCPPainter* painter) const {
  painter->setAntialiasing(true);
}

void FrameMark::draw(QCPPainter* painter) {
  const QRectF band = Band();
  const QRect area = axisRect_.rect();
  if (band.isEmpty() || band.right() < area.left() || band.left() > area.right()) return;
  painter->setClipRect(area, Qt::IntersectClip);  // the plot alone, not its axes
  painter->setPen(Qt::NoPen);
  painter->setBrush(kMarkBand);
  painter->drawRect(band);
  // Its edges frame the row's bar in the gaps beside it.
  painter->setPen(QPen(kMarkEdge, 1));
  painter->drawLine(QLineF(band.topLeft(), band.bottomLeft()));
  painter->drawLine(QLineF(band.topRight(), band.bottomRight()));
  painter->setPen(Qt::NoPen);
  // A pointer at the top edge, down onto the row.
  const double middle = band.center().x();
  const QPointF pointer[] = {{middle - kPointerSize, band.top()},
                             {middle + kPointerSize, band.top()},
                             {middle, band.top() + kPointerSize}};
  painter->setBrush(kMarkPointer);
  painter->drawPolygon(pointer, 3);
}

}  // namespace pelix3
