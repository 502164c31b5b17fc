/*
 * Draws one or more channels of a log as bars or a line, against frame rows or against UTC time,
 * on a QCustomPlot. SetFrames fixes the rows' labels, times and breaks. SetChannels and
 * ToggleChannel give each channel a Series of three plottables: bars, a dense impulse graph and a
 * line. Positions and RowStep switch together between row numbers and the laid-out time axis, so
 * drawing, widths and hit tests all follow the axis mode. After every change of series,
 * AfterSeriesChanged sets bar widths, value axes and the legend. FrameAxisChanged clamps the view
 * and picks which plottable shows, from the mode and the pixels each bar gets. Mouse moves update
 * a read-out on the buffered overlay layer, and a click without a drag emits RowPicked.
 */
#include "ui/channel_chart.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QMenu>
#include <QTimeZone>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "chart_series.h"
#include "chart_statistics_panel.h"
#include "chart_tickers.h"
#include "frame_mark.h"
#include "gap_shading.h"

namespace pelix3 {
namespace {

constexpr double kThinOutline = 1.0;
constexpr double kBroadLine = 3.0;
// The part of a row's width its bars fill.
constexpr double kBarFill = 0.8;
// Below this many pixels per bar a bar is all outline; such rows are drawn
// as one line each from zero, which looks the same and draws in a fraction of
// the time.
constexpr double kMinBarPixels = 1.5;
// The steps that stand for dense bars in an overlay.
constexpr double kOverlayStepWidth = 1.5;
// The room a clock reset takes on the UTC axis, as a share of the pass.
constexpr double kResetShare = 40;
// The narrowest view, in rows.
constexpr double kMinRowsInView = 5;
// Room between the axes and an area kept clear of them.
constexpr int kClearGap = 4;
// Room between the statistics panel and the axes.
constexpr int kPanelGap = 4;
// The widest text a frame axis label can be: five characters of a frame's
// label, or a row number up to the capacity; on the UTC axis a date.
const QString kWidestLabel = QStringLiteral("WWWWW");
const QString kWidestTimeLabel = QStringLiteral("0000-00-00");
// The chart's own channel has the colour a single channel always had.
const std::array<QColor, kMaxOverlayChannels> kSeriesColours = {
    QColor(48, 96, 176), QColor(214, 110, 30), QColor(46, 150, 70), QColor(160, 50, 150)};

// Example: caption "Voltage" with unit "V" gives "Voltage (V)"; with no unit the caption stands
// alone.
QString Named(const ChartChannel& channel) {
  return channel.unit.isEmpty() ? channel.caption
                                : QStringLiteral("%1 (%2)").arg(channel.caption, channel.unit);
}

// Rounded to whole seconds before formatting.
QString UtcText(double seconds) {
  return QDateTime::fromSecsSinceEpoch(std::llround(seconds), QTimeZone::utc())
      .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// A duration as an operator reads it: "40 s", "12 min 5 s", "3 h 2 min", "2 d 4 h".
QString DurationText(double seconds) {
  // Rounded first, and only the two largest units are kept: 59.6 s gives "1 min 0 s", and 3725 s
  // gives "1 h 2 min" (3725 / 3600 = 1, 125 / 60 = 2).
  const long long s = std::llround(seconds);
  if (s < 60) return QStringLiteral("%1 s").arg(s);
  if (s < 3600) return QStringLiteral("%1 min %2 s").arg(s / 60).arg(s % 60);
  if (s < 86400) return QStringLiteral("%1 h %2 min").arg(s / 3600).arg(s % 3600 / 60);
  return QStringLiteral("%1 d %2 h").arg(s / 86400).arg(s % 86400 / 3600);
}

// The value range that shows values with a margin; bars stand on zero.
QCPRange ValueRange(const std::vector<const QVector<double>*>& channels, bool bars) {
  // Starts inverted, so the first value sets both ends.
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (const QVector<double>* values : channels) {
    if (values->isEmpty()) continue;
    const auto [min, max] = std::minmax_element(values->cbegin(), values->cend());
    low = std::min(low, *min);
    high = std::max(high, *max);
  }
  // No values in any channel gives the range 0 to 1.
  if (low > high) return {0, 1};
  if (bars) {
    // Bars grow from zero, so zero stays in view.
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
  }
  // Flat data gets a margin of at least 1: values all 3.0 give 2 to 4. Values from 0 to 10 get 5
  // percent on each side, which gives -0.5 to 10.5.
  const double margin = high > low ? (high - low) * 0.05 : std::max(1.0, std::fabs(high) * 0.05);
  return {low - margin, high + margin};
}

// The layer of the breaks' shading, over the data and under the axes.
QString AddShadingLayer(QCustomPlot& plot) {
  const QString name = QStringLiteral("shading");
  // Placed above the main layer, so the shading covers the data.
  plot.addLayer(name, plot.layer(QStringLiteral("main")), QCustomPlot::limAbove);
  return name;
}

// The layer of the frame's mark, under the data; a buffer of its own lets
// the mark move without drawing the data again.
QString AddMarkLayer(QCustomPlot& plot) {
  const QString name = QStringLiteral("mark");
  plot.addLayer(name, plot.layer(QStringLiteral("main")), QCustomPlot::limBelow);
  plot.layer(name)->setMode(QCPLayer::lmBuffered);
  return name;
}

}  // namespace

ChannelChart::ChannelChart(QWidget* parent)
    : QCustomPlot(parent),
      barsGroup_(new QCPBarsGroup(this)),
      shading_(new GapShading(*axisRect(), AddShadingLayer(*this),
                              [this](int row) { return PositionOf(row); })),
      mark_(new FrameMark(
          *axisRect(), AddMarkLayer(*this), [this] { return RowCount(); },
          [this](int row) { return PositionOf(row); }, [this] { return RowStep(); })),
      readOut_(new QCPItemText(this)),
      statisticsPanel_(new ChartStatisticsPanel(this)),
      locale_(QLocale()) {
  // No group separators: 12000 reads "12000" on both value axes and in the read-out, which both
  // use locale_.
  locale_.setNumberOptions(QLocale::OmitGroupSeparator);
  setLocale(locale_);
  // Spacing 0 in plot coordinates: the grouped bars of one row touch each other.
  barsGroup_->setSpacingType(QCPBarsGroup::stPlotCoords);
  barsGroup_->setSpacing(0);
  xAxis->setTicker(QSharedPointer<QCPAxisTicker>(
      new RowTicker([this] { return RowCount(); }, [this](int row) { return RowLabel(row); })));
  xAxis->grid()->setVisible(false);
  yAxis->setNumberFormat("gb");
  yAxis2->setNumberFormat("gb");
  yAxis2->setTickLabels(true);
  yAxis2->grid()->setVisible(false);
  legend->setVisible(false);
  legend->setBrush(QColor(255, 255, 255, 230));
  legend->setBorderPen(QPen(Qt::gray));

  // Segment by segment: a broad polyline over thousands of points is slow to
  // stroke as one path.
  setPlottingHint(QCP::phFastPolylines, true);
  // Dragging and zooming move only the frame axis; the value axes are set by RescaleValueAxes.
  setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  axisRect()->setRangeDrag(Qt::Horizontal);
  axisRect()->setRangeZoom(Qt::Horizontal);
  // Every range change, whether from a drag, a zoom or code, passes through FrameAxisChanged,
  // which clamps it.
  connect(xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
          &ChannelChart::FrameAxisChanged);
  // After each layout the panel is placed again at the axis rect's corner.
  connect(this, &QCustomPlot::afterLayout, this, &ChannelChart::PlaceStatisticsPanel);

  // The read-out lives on the overlay layer, which redraws on its own.
  layer("overlay")->setMode(QCPLayer::lmBuffered);
  readOut_->setLayer("overlay");
  // Ratio coordinates keep the read-out at the axis rect's top-left corner, whatever range is in
  // view.
  readOut_->position->setType(QCPItemPosition::ptAxisRectRatio);
  readOut_->position->setCoords(0.01, 0.02);
  readOut_->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
  readOut_->setTextAlignment(Qt::AlignLeft);
  readOut_->setPadding(QMargins(4, 2, 4, 2));
  readOut_->setBrush(QColor(255, 255, 255, 230));
  readOut_->setPen(QPen(Qt::gray));
  readOut_->setVisible(false);
  statisticsPanel_->hide();
  setMouseTracking(true);
  ApplyFont();
  // Starts with no rows and one unnamed bar series, so series_ has a front for Bars, DenseBars and
  // Line from the start.
  SetRows({}, {}, true);
}

ChannelChart::~ChannelChart() = default;

void ChannelChart::SetRows(QVector<double> values, QVector<QString> labels, bool bars) {
  barsMode_ = bars;
  const auto rows = static_cast<int>(values.size());
  // One label per value, padded with empty labels or cut short.
  labels.resize(rows);
  // No times are given, so the UTC mode falls back to rows here.
  SetFrames(std::move(labels), {}, {});
  ChartChannel unnamed;
  unnamed.values = std::move(values);
  SetChannels({unnamed});
}

void ChannelChart::SetFrames(QVector<QString> labels, std::vector<double> utc,
                             std::vector<TimeBreak> breaks) {
  labels_ = std::move(labels);
  const auto rows = static_cast<size_t>(labels_.size());
  if (utc.size() != rows) {  // times of other frames than these are no times of theirs
    utc.clear();
    breaks.clear();
  }
  utc_ = std::move(utc);
  breaks_ = std::move(breaks);
  // framePositions_ only grows. It holds 1, 2, 3 and so on for at least RowCount rows, and entries
  // beyond RowCount are not read.
  for (auto k = framePositions_.size(); k < rows; ++k)
    framePositions_.push_back(static_cast<double>(k + 1));
  // A step that is not positive, as when there are no times, falls back to 1.
  timeStep_ = MedianForwardStep(utc_);
  if (timeStep_ <= 0) timeStep_ = 1;
  // A reset is marked as plainly as a gap: it takes a fortieth of the pass's
  // time on the axis, or more than any step that is no gap if that is more.
  const TimeAxis packed = LayOutTimeAxis(utc_, breaks_, 0);
  const double span =
      packed.positions.empty() ? 0 : packed.positions.back() - packed.positions.front();
  timeAxis_ = LayOutTimeAxis(utc_, breaks_, std::max(kGapFactor * timeStep_, span / kResetShare));
  shading_->SetBreaks(breaks_);
  // The ticker and the right margin follow the new times.
  ApplyAxisMode();
}

void ChannelChart::SetChannels(const QVector<ChartChannel>& channels) {
  while (!series_.empty()) RemoveSeries(static_cast<int>(series_.size()) - 1);
  for (const ChartChannel& channel : channels) {
    // Channels past the limit of four, and those with a third unit, are skipped without a word.
    if (CanAdd(channel.unit) == OverlayChange::Added) FillSeries(AddSeries(channel));
  }
  if (series_.empty()) FillSeries(AddSeries({}));  // the chart always has its own channel
  readOut_->setVisible(false);
  AfterSeriesChanged();
  // Shows all rows again.
  ResetView();
}

OverlayChange ChannelChart::ToggleChannel(ChartChannel channel) {
  const auto there = std::find_if(series_.cbegin(), series_.cend(), [&](const auto& series) {
    return series->channel.channel == channel.channel;
  });
  // The first series is the chart's own channel and cannot be toggled: asking for its channel
  // changes nothing.
  if (there == series_.cbegin()) return OverlayChange::Kept;
  OverlayChange answer = OverlayChange::Removed;
  if (there != series_.cend()) {
    RemoveSeries(static_cast<int>(there - series_.cbegin()));
  } else {
    answer = CanAdd(channel.unit);
    if (answer != OverlayChange::Added) return answer;
    FillSeries(AddSeries(std::move(channel)));
  }
  AfterSeriesChanged();
  // A queued replot, which merges with any other replot asked for before it runs.
  replot(rpQueuedReplot);
  return answer;
}

OverlayChange ChannelChart::CanAdd(const QString& unit) const {
  // Full at kMaxOverlayChannels, one series per colour in kSeriesColours.
  if (series_.size() >= kMaxOverlayChannels) return OverlayChange::Full;
  const QVector<QString> units = Units();
  // There are at most two value axes. A unit already shown is always accepted; a new unit is
  // accepted only while fewer than two units are shown. Example: with V and A shown, mA gives
  // ThirdUnit.
  return units.contains(unit) || units.size() < 2 ? OverlayChange::Added : OverlayChange::ThirdUnit;
}

void ChannelChart::SetBars(bool bars) {
  barsMode_ = bars;
  // Refilled, since bars and line hold different data: the line also has a NaN point at each
  // break.
  for (const auto& series : series_) FillSeries(*series);
  AfterSeriesChanged();
  ResetView();
}

void ChannelChart::SetFrameAxis(FrameAxis axis) {
  // The same mode again does nothing, so the view is not reset.
  if (axis == axisMode_) return;
  axisMode_ = axis;
  ApplyAxisMode();
  for (const auto& series : series_) FillSeries(*series);
  AfterSeriesChanged();
  ResetView();
}

void ChannelChart::ApplyAxisMode() {
  ApplyKeepClear();
  // Without times, the UTC mode keeps the row ticker.
  if (axisMode_ == FrameAxis::Utc && HasTimes()) {
    xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new UtcTicker(timeAxis_)));
  } else if (!dynamic_cast<RowTicker*>(xAxis->ticker().data())) {
    xAxis->setTicker(QSharedPointer<QCPAxisTicker>(
        new RowTicker([this] { return RowCount(); }, [this](int row) { return RowLabel(row); })));
  }
}

ChannelChart::Series& ChannelChart::AddSeries(ChartChannel channel) {
  auto series = std::make_unique<Series>();
  series->channel = std::move(channel);
  // The first colour no other channel has: a channel keeps its colour while
  // others come and go.
  while (std::any_of(series_.cbegin(), series_.cend(),
                     [&](const auto& other) { return other->colour == series->colour; }))
    ++series->colour;
  const QColor colour = kSeriesColours[static_cast<size_t>(series->colour)];
  const QColor outline = colour.darker(140);
  series->bars = new QCPBars(xAxis, yAxis);
  series->bars->setPen(QPen(outline, kThinOutline));
  series->bars->setBrush(colour);
  series->bars->setAntialiased(false);
  series->dense = addGraph();
  // Impulses draw one line from zero per row and stand in for bars too thin to draw.
  series->dense->setLineStyle(QCPGraph::lsImpulse);
  series->dense->setPen(QPen(outline, kThinOutline));
  series->dense->setAntialiased(false);
  series->line = addGraph();
  series->line->setPen(QPen(colour, kBroadLine));
  for (QCPAbstractPlottable* plottable :
       std::initializer_list<QCPAbstractPlottable*>{series->bars, series->dense, series->line}) {
    plottable->setName(Named(series->channel));
    // Kept out of the legend here; only ShowLegend adds them.
    plottable->removeFromLegend();
  }
  series_.push_back(std::move(series));
  return *series_.back();
}

void ChannelChart::RemoveSeries(int index) {
  const Series& series = *series_[static_cast<size_t>(index)];
  series.bars->setBarsGroup(nullptr);
  removePlottable(series.bars);
  removeGraph(series.dense);
  removeGraph(series.line);
  // Erasing shifts the later series down; each keeps its own colour index.
  series_.erase(series_.begin() + index);
}

const std::vector<double>& ChannelChart::Positions() const {
  return axisMode_ == FrameAxis::Utc && HasTimes() ? timeAxis_.positions : framePositions_;
}

double ChannelChart::RowStep() const {
  return axisMode_ == FrameAxis::Utc && HasTimes() ? timeStep_ : 1.0;
}

double ChannelChart::PositionOf(int row) const {
  const std::vector<double>& positions = Positions();
  // Rows outside 1 to RowCount, or past the positions, fall back to the row number itself.
  if (row >= 1 && row <= std::min<int>(RowCount(), static_cast<int>(positions.size())))
    return positions[static_cast<size_t>(row - 1)];
  return row;
}

void ChannelChart::FillSeries(Series& series) {
  const std::vector<double>& positions = Positions();
  const QVector<double>& values = series.channel.values;
  // A channel with fewer values than rows is drawn only as far as its values go.
  const auto rows = static_cast<size_t>(std::min<qsizetype>(RowCount(), values.size()));
  if (barsMode_) {
    QVector<QCPBarsData> bars(static_cast<qsizetype>(rows));
    QVector<QCPGraphData> dense(static_cast<qsizetype>(rows));
    for (size_t i = 0; i < rows; ++i) {
      const auto at = static_cast<qsizetype>(i);
      bars[at] = QCPBarsData(positions[i], values[at]);
      dense[at] = QCPGraphData(positions[i], values[at]);
    }
    // Passed as already sorted by key, so QCustomPlot does not sort the positions.
    series.bars->data()->set(bars, true);
    series.dense->data()->set(dense, true);
    // Only the plottables of the current mode hold data.
    series.line->data()->clear();
    return;
  }
  // The line breaks at every break of the frames' time: a point without a
  // value between the two frames.
  QVector<QCPGraphData> line;
  line.reserve(static_cast<qsizetype>(rows + breaks_.size()));
  auto nextBreak = breaks_.cbegin();
  for (size_t i = 0; i < rows; ++i) {
    line.append(QCPGraphData(positions[i], values[static_cast<qsizetype>(i)]));
    const auto frame = static_cast<int32_t>(i + 1);
    while (nextBreak != breaks_.cend() && nextBreak->frame < frame) ++nextBreak;
    // The condition i + 1 < rows means no NaN point is added after the last row.
    if (nextBreak != breaks_.cend() && nextBreak->frame == frame && i + 1 < rows)
      line.append(QCPGraphData((positions[i] + positions[i + 1]) / 2,
                               std::numeric_limits<double>::quiet_NaN()));
  }
  series.line->data()->set(line, true);
  series.bars->data()->clear();
  series.dense->data()->clear();
}

void ChannelChart::AfterSeriesChanged() {
  const bool grouped = series_.size() > 1;
  // Example: one series on frames gives 0.8; three series give about 0.267 each, and grouped side
  // by side they fill 0.8 of the row. On the UTC axis the width scales with timeStep_.
  const double width =
      kBarFill * RowStep() / std::max<double>(1, static_cast<double>(series_.size()));
  for (const auto& series : series_) {
    series->bars->setWidth(width);
    series->bars->setBarsGroup(grouped ? barsGroup_ : nullptr);
  }
  AssignValueAxes();
  RescaleValueAxes();
  ShowLegend();
  // Updates visibility and statistics for the new number of series without moving the view.
  FrameAxisChanged(xAxis->range());
}

QVector<QString> ChannelChart::Units() const {
  QVector<QString> units;
  for (const auto& series : series_) {
    if (!units.contains(series->channel.unit)) units.append(series->channel.unit);
  }
  return units;
}

void ChannelChart::AssignValueAxes() {
  const QVector<QString> units = Units();
  bool second = false;
  for (const auto& series : series_) {
    // The first unit goes on yAxis and any other on yAxis2; CanAdd allows at most two units.
    QCPAxis* axis = series->channel.unit == units.front() ? yAxis : yAxis2;
    second = second || axis == yAxis2;
    series->bars->setValueAxis(axis);
    series->dense->setValueAxis(axis);
    series->line->setValueAxis(axis);
  }
  yAxis2->setVisible(second);
  // With two value axes each is named by its unit.
  yAxis->setLabel(second ? units.front() : QString());
  yAxis2->setLabel(second ? units.back() : QString());
}

void ChannelChart::RescaleValueAxes() {
  for (QCPAxis* axis : {yAxis, yAxis2}) {
    std::vector<const QVector<double>*> channels;
    for (const auto& series : series_) {
      // The axis is read off the bars, because all three plottables of a series share it.
      if (series->bars->valueAxis() == axis) channels.push_back(&series->channel.values);
    }
    axis->setRange(ValueRange(channels, barsMode_));
  }
}

void ChannelChart::ShowLegend() {
  legend->clearItems();
  // A legend appears only with an overlay of two or more channels.
  legend->setVisible(series_.size() > 1);
  if (series_.size() < 2) return;
  for (const auto& series : series_) {
    if (barsMode_)
      series->bars->addToLegend();
    else
      series->line->addToLegend();
  }
}

const QVector<double>& ChannelChart::Values() const {
  return series_.empty() ? noValues_ : series_.front()->channel.values;
}

QVector<int> ChannelChart::Channels() const {
  QVector<int> channels;
  for (const auto& series : series_) channels.append(series->channel.channel);
  return channels;
}

QCPBars* ChannelChart::Bars() const {
  // front() is valid because SetChannels always leaves at least one series.
  return series_.front()->bars;
}

QCPGraph* ChannelChart::DenseBars() const {
  return series_.front()->dense;
}

QCPGraph* ChannelChart::Line() const {
  return series_.front()->line;
}

QCPAbstractPlottable* ChannelChart::Plottable(int i) const {
  const Series& series = *series_.at(static_cast<size_t>(i));
  if (!barsMode_) return series.line;
  // In bars mode, returns whichever of the bars and the dense graph FrameAxisChanged made visible.
  return series.bars->visible() ? static_cast<QCPAbstractPlottable*>(series.bars) : series.dense;
}

QString ChannelChart::RowLabel(int row) const {
  // An empty or missing label falls back to the row number.
  if (row >= 1 && row <= labels_.size() && !labels_[row - 1].isEmpty()) return labels_[row - 1];
  return QString::number(row);
}

QString ChannelChart::ReadOut(int row) const {
  if (row < 1 || row > RowCount() || series_.empty()) return {};
  const QString label = labels_[row - 1];
  // One pass each, so that a "%" in a frame's label is never taken for a place.
  const QString time = axisMode_ == FrameAxis::Utc && HasTimes()
                           ? QStringLiteral("   ") + UtcText(utc_[static_cast<size_t>(row - 1)])
                           : QString();
  const auto value = [&](const Series& series) {
    const QVector<double>& values = series.channel.values;
    // A channel shorter than the row gets an empty value; 15 significant digits show the stored
    // double almost in full.
    return row <= values.size() ? locale_.toString(values[row - 1], 'g', 15) : QString();
  };
  if (series_.size() == 1)
    return tr("Frame %1   %2%3   %4").arg(QString::number(row), label, time, value(*series_[0]));
  QString text = tr("Frame %1   %2%3").arg(QString::number(row), label, time);
  for (const auto& series : series_) {
    text += QStringLiteral("\n%1: %2%3")
                .arg(series->channel.caption, value(*series),
                     series->channel.unit.isEmpty() ? QString() : u' ' + series->channel.unit);
  }
  return text;
}

void ChannelChart::ResetView() {
  const std::vector<double>& positions = Positions();
  const double step = RowStep();
  const bool any = RowCount() > 0;
  // Half a step of room on each side, so the first and last bars show in full. With no rows the
  // range is 0.5 to 1.5.
  xAxis->setRange((any ? positions.front() : 1) - step / 2,
                  (any ? positions[static_cast<size_t>(RowCount() - 1)] : 1) + step / 2);
  FrameAxisChanged(xAxis->range());  // also when the range did not change
  replot(rpQueuedReplot);
}

void ChannelChart::FrameAxisChanged(const QCPRange& range) {
  const std::vector<double>& positions = Positions();
  const double step = RowStep();
  const bool any = RowCount() > 0;
  const double lowest = (any ? positions.front() : 1) - step / 2;
  const double highest = (any ? positions[static_cast<size_t>(RowCount() - 1)] : 1) + step / 2;
  // The size is clamped between five rows, or all rows when there are fewer, and the whole pass.
  // Example: 240 rows with step 1 span 0.5 to 240.5, and zooming stops at 5 rows.
  const double size =
      std::clamp(range.size(), std::min(kMinRowsInView * step, highest - lowest), highest - lowest);
  // The lower end is clamped so that the view never leaves the rows.
  const double lower = std::clamp(range.lower, lowest, highest - size);
  if (lower != range.lower || size != range.size()) {
    xAxis->setRange(lower, lower + size);  // comes back here with the range kept
    return;
  }
  // Example: 800 px, 200 rows in view and 2 series give 800 / 200 / 2 = 2 px per bar, so bars are
  // drawn. With 400 rows in view it is 1 px, so the dense graph is drawn.
  const double barPixels =
      width() / (range.size() / step) / std::max<double>(1, static_cast<double>(series_.size()));
  const bool dense = barPixels < kMinBarPixels;
  // Dense bars of an overlay would stand on each other: each channel shows
  // the tops of its bars instead, as steps in its own colour.
  const QCPGraph::LineStyle denseStyle =
      series_.size() > 1 ? QCPGraph::lsStepCenter : QCPGraph::lsImpulse;
  for (const auto& series : series_) {
    series->bars->setVisible(barsMode_ && !dense);
    series->dense->setVisible(barsMode_ && dense);
    series->line->setVisible(!barsMode_);
    // The style and pen are changed only when the style changes, so a pan does not reset pens.
    if (series->dense->lineStyle() != denseStyle) {
      const QColor colour = kSeriesColours[static_cast<size_t>(series->colour)];
      series->dense->setLineStyle(denseStyle);
      series->dense->setPen(denseStyle == QCPGraph::lsImpulse
                                ? QPen(colour.darker(140), kThinOutline)
                                : QPen(colour, kOverlayStepWidth));
    }
  }
  UpdateStatistics();
  // The rows moved under the mouse: the read-out follows at once.
  if (mouse_ && readOut_->visible()) ShowReadOutAt(*mouse_);
}

FrameRun ChannelChart::FramesInView() const {
  const std::vector<double>& positions = Positions();
  const QCPRange range = xAxis->range();
  return FramesWithin(std::span(positions.data(), static_cast<size_t>(RowCount())), range.lower,
                      range.upper);
}

std::vector<std::optional<FrameStatistics>> ChannelChart::StatisticsInView() const {
  const FrameRun run = FramesInView();
  std::vector<std::optional<FrameStatistics>> statistics;
  for (const auto& series : series_) {
    const QVector<double>& values = series->channel.values;
    // Values are cut at the row count, like the drawing.
    statistics.push_back(
        StatisticsOf(std::span(values.constData(),
                               static_cast<size_t>(std::min<qsizetype>(values.size(), RowCount()))),
                     run));
  }
  return statistics;
}

QString ChannelChart::StatisticsText() const {
  const auto statistics = StatisticsInView();
  std::vector<StatisticsLine> lines;
  for (size_t i = 0; i < series_.size(); ++i)
    lines.push_back({series_[i]->channel.caption, series_[i]->channel.unit, statistics[i]});
  return StatisticsTable(lines, FramesInView(), locale_);
}

void ChannelChart::SetStatisticsShown(bool shown) {
  statisticsPanel_->setVisible(shown);
  UpdateStatistics();
}

bool ChannelChart::StatisticsShown() const {
  // isHidden reflects only an explicit hide, so this reads the chosen state even while the chart
  // itself is not on screen.
  return !statisticsPanel_->isHidden();
}

void ChannelChart::UpdateStatistics() {
  // Nothing is computed while the panel is hidden.
  if (!StatisticsShown()) return;
  const auto statistics = StatisticsInView();
  std::vector<StatisticsLine> lines;
  for (size_t i = 0; i < series_.size(); ++i)
    lines.push_back({series_[i]->channel.caption, series_[i]->channel.unit, statistics[i]});
  statisticsPanel_->Show(lines, FramesInView(), locale_);
  PlaceStatisticsPanel();
}

void ChannelChart::PlaceStatisticsPanel() {
  const QRect area = axisRect()->rect();
  // The panel's bottom-left corner goes to the axis rect's bottom-left corner, inset by the gap.
  statisticsPanel_->move(area.left() + kPanelGap,
                         area.bottom() - statisticsPanel_->height() - kPanelGap);
}

void ChannelChart::ShowReadOutAt(const QPointF& point) {
  // Remembered, so that FrameAxisChanged can refresh the read-out when the rows move under a still
  // mouse.
  mouse_ = point;
  QString text = ReadOut(RowAt(point));
  // Over a gap where no row is drawn, the read-out explains the shaded break instead.
  if (text.isEmpty() && axisRect()->rect().contains(point.toPoint())) {
    if (const TimeBreak* timeBreak = shading_->BreakAt(point.x())) {
      // Frames are numbered from 1, so utc_[after - 1] is the frame before the break and
      // utc_[after] the one after it. Example: a break after frame 5 shows utc_[5] - utc_[4].
      const auto after = static_cast<size_t>(timeBreak->frame);
      text = timeBreak->kind == TimeBreakKind::Reset
                 ? tr("On-board clock reset after frame %1").arg(timeBreak->frame)
                 : tr("No frames for %1 after frame %2")
                       .arg(DurationText(utc_[after] - utc_[after - 1]),
                            QString::number(timeBreak->frame));
    }
  }
  ShowReadOut(text);
}

void ChannelChart::ShowReadOut(const QString& text) {
  const bool show = !text.isEmpty();
  // Unchanged text costs no replot.
  if (show == readOut_->visible() && text == readOut_->text()) return;
  readOut_->setText(text);
  readOut_->setVisible(show);
  // Only the overlay layer is redrawn; the data layers keep their buffers.
  layer("overlay")->replot();
}

void ChannelChart::mousePressEvent(QMouseEvent* event) {
  QCustomPlot::mousePressEvent(event);
  pressed_.reset();
  // Only a left press can become a pick.
  if (event->button() == Qt::LeftButton) pressed_ = event->position();
  // The range is kept so that the release can tell whether the view panned.
  rangeAtPress_ = xAxis->range();
}

void ChannelChart::mouseReleaseEvent(QMouseEvent* event) {
  QCustomPlot::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !pressed_) return;
  const QPointF moved = event->position() - *pressed_;
  pressed_.reset();
  // The chart pans as soon as the mouse moves: a release after a drag is no
  // pick, nor one after a wobble that the view followed.
  if (moved.manhattanLength() >= QApplication::startDragDistance() ||
      xAxis->range() != rangeAtPress_)
    return;
  // RowDrawnAt gives 0 where no row is drawn, and then nothing is emitted.
  if (const int row = RowDrawnAt(event->position())) emit RowPicked(row);
}

void ChannelChart::mouseMoveEvent(QMouseEvent* event) {
  QCustomPlot::mouseMoveEvent(event);
  ShowReadOutAt(event->position());
}

void ChannelChart::mouseDoubleClickEvent(QMouseEvent* event) {
  QCustomPlot::mouseDoubleClickEvent(event);
  pressed_.reset();  // the first click of the two picked already
  mouse_ = event->position();
  ResetView();
  ShowReadOutAt(event->position());
}

void ChannelChart::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  for (const QString& suffix :
       {QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf")}) {
    QAction* save = menu.addAction(tr("Save as %1...").arg(suffix.toUpper()));
    // Object names let tests find these actions.
    save->setObjectName(QStringLiteral("save_") + suffix);
    // Saving is left to whatever handles the signal.
    connect(save, &QAction::triggered, this, [this, suffix] { emit SavePictureAsked(suffix); });
  }
  QAction* copy = menu.addAction(tr("Copy Picture"));
  copy->setObjectName(QStringLiteral("copyPicture"));
  connect(copy, &QAction::triggered, this, &ChannelChart::CopyPicture);
  menu.addSeparator();
  QAction* statistics = menu.addAction(tr("Statistics of the Frames in View"));
  statistics->setObjectName(QStringLiteral("statistics"));
  statistics->setCheckable(true);
  statistics->setChecked(StatisticsShown());
  connect(statistics, &QAction::toggled, this, [this](bool shown) {
    SetStatisticsShown(shown);
    emit StatisticsShownChosen(shown);
  });
  QAction* utc = menu.addAction(tr("UTC Time Axis"));
  utc->setObjectName(QStringLiteral("utcAxis"));
  utc->setCheckable(true);
  utc->setChecked(axisMode_ == FrameAxis::Utc);
  connect(utc, &QAction::toggled, this, [this](bool on) {
    SetFrameAxis(on ? FrameAxis::Utc : FrameAxis::Frames);
    emit FrameAxisChosen(axisMode_);
  });
  QAction* all = menu.addAction(tr("Show All Frames"));
  all->setObjectName(QStringLiteral("showAll"));
  connect(all, &QAction::triggered, this, &ChannelChart::ResetView);
  // exec blocks until the menu closes; the actions are its children and go with it.
  menu.exec(event->globalPos());
}

void ChannelChart::KeepClearOf(const QRect& area) {
  keepClear_ = area;
  ApplyKeepClear();
}

void ChannelChart::ApplyKeepClear() {
  // The frame axis ends left of the area by half its widest label, so that
  // no label reaches under it.
  int right = 0;
  if (keepClear_.isValid()) {
    const bool utc = axisMode_ == FrameAxis::Utc && HasTimes();
    const int halfLabel = QFontMetrics(xAxis->tickLabelFont())
                              .horizontalAdvance(utc ? kWidestTimeLabel : kWidestLabel) /
                          2;
    // Example: a width of 800, an area starting at 700, a gap of 4 and half a label of 20 give a
    // right margin of 124.
    right = std::max(0, width() - keepClear_.left() + kClearGap + halfLabel);
  }
  // Without an area to keep clear, the minimum margin is zero.
  axisRect()->setMinimumMargins(QMargins(0, 0, right, 0));
}

void ChannelChart::resizeEvent(QResizeEvent* event) {
  // Set before the base class handles the resize, so its layout uses the new margin.
  ApplyKeepClear();
  QCustomPlot::resizeEvent(event);
}

void ChannelChart::ApplyFont() {
  for (QCPAxis* axis : {xAxis, yAxis, yAxis2}) {
    axis->setTickLabelFont(font());
    axis->setLabelFont(font());
  }
  legend->setFont(font());
  readOut_->setFont(font());
  statisticsPanel_->setFont(font());
  // The half-label width depends on the font, so the margin is computed again.
  ApplyKeepClear();
}

void ChannelChart::changeEvent(QEvent* event) {
  QCustomPlot::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    ApplyFont();
    replot(rpQueuedReplot);
  }
}

void ChannelChart::leaveEvent(QEvent* event) {
  QCustomPlot::leaveEvent(event);
  // With the mouse gone, the read-out is hidden and no longer refreshed on range changes.
  mouse_.reset();
  ShowReadOut({});
}

}  // namespace pelix3
