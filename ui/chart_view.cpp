// What the chart's frame axis shows as frames come and go: the view kept
// over the rows of a reload, and the mark of the frame shown, which steps
// bring into view.
#include <algorithm>

#include "frame_mark.h"
#include "ui/channel_chart.h"

namespace pelix3 {

ChartView ChannelChart::View() const {
  const int rows = RowCount();
  if (rows == 0) return {};
  const QCPRange range = xAxis->range();
  const double step = RowStep();
  // A view left as reset, give or take the rounding of a pan back to it.
  const double slack = step * 1e-6;
  if (range.lower <= PositionOf(1) - step / 2 + slack &&
      range.upper >= PositionOf(rows) + step / 2 - slack)
    return {};
  if (PositionOf(rows) <= range.upper)
    return {.kind = ChartView::Kind::Newest, .width = range.size()};
  const std::vector<double>& positions = Positions();
  const auto first = std::lower_bound(positions.cbegin(), positions.cbegin() + rows, range.lower);
  const int row = static_cast<int>(first - positions.cbegin()) + 1;
  return {.kind = ChartView::Kind::Stretch,
          .row = row,
          .offset = range.lower - PositionOf(row),
          .width = range.size()};
}

void ChannelChart::ShowView(const ChartView& view) {
  const int rows = RowCount();
  if (view.kind == ChartView::Kind::All || rows == 0) {
    ResetView();
    return;
  }
  const double lower = view.kind == ChartView::Kind::Newest
                           ? PositionOf(rows) + RowStep() / 2 - view.width
                           : PositionOf(std::min(view.row, rows)) + view.offset;
  xAxis->setRange(lower, lower + view.width);
  FrameAxisChanged(xAxis->range());  // also when the range did not change
  replot(rpQueuedReplot);
}

void ChannelChart::MarkRow(int row) {
  if (row == mark_->Row()) return;
  mark_->SetRow(row);
  // The mark's layer alone is drawn again, unless the whole chart is due.
  if (hasInvalidatedPaintBuffers())
    replot(rpQueuedReplot);
  else
    layer(QStringLiteral("mark"))->replot();
}

int ChannelChart::MarkedRow() const {
  return mark_->Row();
}

void ChannelChart::BringRowIntoView(int row) {
  if (row < 1 || row > RowCount()) return;
  const QCPRange range = xAxis->range();
  const double from = PositionOf(row) - RowStep() / 2;
  const double to = PositionOf(row) + RowStep() / 2;
  if (from < range.lower)
    xAxis->setRange(from, from + range.size());
  else if (to > range.upper)
    xAxis->setRange(to - range.size(), to);
  else
    return;
  replot(rpQueuedReplot);
}

}  // namespace pelix3
