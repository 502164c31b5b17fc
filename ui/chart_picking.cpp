// Where a point of the chart lies among its rows: the row of its column,
// for the hover read-out, and the row whose bar or line is drawn there, for
// a click that picks a frame.
#include <QLineF>
#include <algorithm>
#include <cmath>
#include <optional>

#include "chart_series.h"
#include "ui/channel_chart.h"

namespace pelix3 {
namespace {

// How far from a bar or the line a click still lands on it, in pixels.
constexpr double kPickPixels = 4;

double DistanceToSegment(const QPointF& point, const QPointF& from, const QPointF& to) {
  const QPointF along = to - from;
  const double length2 = QPointF::dotProduct(along, along);
  const double t =
      length2 > 0 ? std::clamp(QPointF::dotProduct(point - from, along) / length2, 0.0, 1.0) : 0;
  return QLineF(point, from + t * along).length();
}

}  // namespace

int ChannelChart::RowAt(const QPointF& point) const {
  if (!axisRect()->rect().contains(point.toPoint()) || RowCount() == 0) return 0;
  const std::vector<double>& positions = Positions();
  const auto end = positions.cbegin() + RowCount();
  const double x = xAxis->pixelToCoord(point.x());
  // The nearest row, if it lies within half a row's step.
  auto nearest = std::lower_bound(positions.cbegin(), end, x);
  if (nearest == end || (nearest != positions.cbegin() && x - *(nearest - 1) <= *nearest - x))
    --nearest;
  if (nearest != positions.cbegin() && *(nearest - 1) == *nearest) {
    nearest = std::lower_bound(positions.cbegin(), nearest, *nearest);  // the first of equals
  }
  if (std::fabs(*nearest - x) > RowStep() / 2) return 0;
  return static_cast<int>(nearest - positions.cbegin()) + 1;
}

int ChannelChart::RowDrawnAt(const QPointF& point) const {
  const int row = RowAt(point);
  if (row == 0) return 0;
  const bool drawn = std::any_of(series_.cbegin(), series_.cend(), [&](const auto& series) {
    return SeriesDrawnAt(*series, row, point);
  });
  return drawn ? row : 0;
}

bool ChannelChart::SeriesDrawnAt(const Series& series, int row, const QPointF& point) const {
  const QVector<double>& values = series.channel.values;
  const QCPAxis& valueAxis = *series.bars->valueAxis();
  const auto rows = std::min<qsizetype>(RowCount(), values.size());
  // Where row k's value is drawn, in pixels; none for a row without a value.
  const auto pixelOf = [&](int k) -> std::optional<QPointF> {
    if (k < 1 || k > rows || !std::isfinite(values[k - 1])) return std::nullopt;
    return QPointF(xAxis->coordToPixel(PositionOf(k)), valueAxis.coordToPixel(values[k - 1]));
  };
  const std::optional<QPointF> at = pixelOf(row);
  if (!at) return false;
  if (barsMode_ && series.dense->visible() && series.dense->lineStyle() == QCPGraph::lsStepCenter)
    return std::fabs(point.y() - at->y()) <= kPickPixels;  // dense bars of an overlay: steps
  if (barsMode_) {
    const double base = valueAxis.coordToPixel(0);
    return point.y() >= std::min(base, at->y()) - kPickPixels &&
           point.y() <= std::max(base, at->y()) + kPickPixels;
  }
  // The line: near the row's point or a segment to a neighbour, unless the
  // line breaks there.
  const double reach = kPickPixels + series.line->pen().widthF() / 2;
  if (QLineF(point, *at).length() <= reach) return true;
  for (const int neighbour : {row - 1, row + 1}) {
    const int before = std::min(row, neighbour);
    const bool broken = std::any_of(breaks_.cbegin(), breaks_.cend(),
                                    [before](const TimeBreak& b) { return b.frame == before; });
    const std::optional<QPointF> next = pixelOf(neighbour);
    if (!broken && next && DistanceToSegment(point, *at, *next) <= reach) return true;
  }
  return false;
}

}  // namespace pelix3
