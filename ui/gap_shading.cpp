/*
 * Draws each time break as a translucent grey band over the full plot height, from frame k's
 * position to frame k+1's, clipped to the axis rect. BreakAt hit-tests the same bands, widened by
 * a pixel each side, for the pointer.
 */
#include "gap_shading.h"

#include <algorithm>

namespace pelix3 {
namespace {

// See-through: it lies over the data, so that bars do not hide it.
const QColor kShade(96, 96, 96, 72);

}  // namespace

GapShading::GapShading(QCPAxisRect& axisRect, const QString& layer,
                       std::function<double(int)> position)
    : QCPLayerable(axisRect.parentPlot(), layer),
      axisRect_(axisRect),
      position_(std::move(position)) {}

std::pair<double, double> GapShading::Band(const TimeBreak& timeBreak) const {
  const QCPAxis& axis = *axisRect_.axis(QCPAxis::atBottom);
  const double from = axis.coordToPixel(position_(timeBreak.frame));
  const double to = axis.coordToPixel(position_(timeBreak.frame + 1));
  // At least a pixel, so that a break among thousands of frames still shows.
  const double middle = (from + to) / 2;
  // Band from 100.2 to 100.4 has middle 100.3 and becomes 99.8 to 100.8, one pixel wide.
  return {std::min(from, middle - 0.5), std::max(to, middle + 0.5)};
}

const TimeBreak* GapShading::BreakAt(double x) const {
  for (const TimeBreak& timeBreak : breaks_) {
    const auto [from, to] = Band(timeBreak);
    // The first break in breaks_ order whose band lies within a pixel of x wins.
    if (x >= from - 1 && x <= to + 1) return &timeBreak;
  }
  return nullptr;
}

void GapShading::applyDefaultAntialiasingHint(QCPPainter* painter) const {
  // Bands are drawn unsmoothed so their edges stay sharp.
  painter->setAntialiasing(false);
}

void GapShading::draw(QCPPainter* painter) {
  const QRect area = axisRect_.rect();
  painter->setPen(Qt::NoPen);
  painter->setBrush(kShade);
  for (const TimeBreak& timeBreak : breaks_) {
    const auto [from, to] = Band(timeBreak);
    // Bands wholly off the plot are skipped.
    if (to < area.left() || from > area.right()) continue;
    painter->drawRect(QRectF(from, area.top(), to - from, area.height()));
  }
}

QRect GapShading::clipRect() const {
  return axisRect_.rect();
}

}  // namespace pelix3
