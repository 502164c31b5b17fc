#include "ui/channel_chart.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

namespace pelix3 {
namespace {

constexpr double kThinOutline = 1.0;
constexpr double kBroadLine = 3.0;
constexpr int kLabelsAcross = 10;
// Below this many pixels per row a bar is all outline; such rows are drawn
// as one line each from zero, which looks the same and draws in a fraction of
// the time.
constexpr double kMinBarPixels = 1.5;
// Room between the axes and an area kept clear of them.
constexpr int kClearGap = 4;
// The widest text a frame axis label can be: five characters of a frame's
// label, or a row number up to the capacity.
const QString kWidestLabel = QStringLiteral("WWWWW");
const QColor kSeriesColour(48, 96, 176);
const QColor kOutlineColour = kSeriesColour.darker(140);

// Ticks on whole rows only, a readable subset of them, labelled with the
// frames' labels; the chart asks the ticker only for what it draws, so a
// 10000-row chart costs no more than a 10-row one.
class RowTicker : public QCPAxisTicker {
 public:
  explicit RowTicker(const ChannelChart& chart) : chart_(chart) { setTickCount(kLabelsAcross); }

 protected:
  double getTickStep(const QCPRange& range) override {
    const double wanted = range.size() / tickCount();
    double step = 1;
    for (double decade = 1; step < wanted; decade *= 10) {
      for (double factor : {1.0, 2.0, 5.0}) {
        step = factor * decade;
        if (step >= wanted) break;
      }
    }
    return step;
  }
  int getSubTickCount(double) override { return 0; }
  QVector<double> createTickVector(double step, const QCPRange& range) override {
    QVector<double> ticks;
    const double first = std::max(step, std::ceil(range.lower / step) * step);
    const double last = std::min<double>(chart_.RowCount(), range.upper);
    for (double tick = first; tick <= last; tick += step) ticks.append(tick);
    return ticks;
  }
  QString getTickLabel(double tick, const QLocale&, QChar, int) override {
    return chart_.RowLabel(static_cast<int>(std::lround(tick)));
  }

 private:
  const ChannelChart& chart_;
};

}  // namespace

ChannelChart::ChannelChart(QWidget* parent)
    : QCustomPlot(parent),
      bars_(new QCPBars(xAxis, yAxis)),
      denseBars_(addGraph()),
      line_(addGraph()),
      readOut_(new QCPItemText(this)),
      locale_(QLocale()) {
  locale_.setNumberOptions(QLocale::OmitGroupSeparator);
  setLocale(locale_);
  bars_->setPen(QPen(kOutlineColour, kThinOutline));
  bars_->setBrush(kSeriesColour);
  bars_->setWidth(0.8);
  bars_->setAntialiased(false);
  denseBars_->setLineStyle(QCPGraph::lsImpulse);
  denseBars_->setPen(QPen(kOutlineColour, kThinOutline));
  denseBars_->setAntialiased(false);
  line_->setPen(QPen(kSeriesColour, kBroadLine));
  line_->setVisible(false);
  xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new RowTicker(*this)));
  xAxis->grid()->setVisible(false);
  yAxis->setNumberFormat("gb");

  // Segment by segment: a broad polyline over thousands of points is slow to
  // stroke as one path.
  setPlottingHint(QCP::phFastPolylines, true);
  setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  axisRect()->setRangeDrag(Qt::Horizontal);
  axisRect()->setRangeZoom(Qt::Horizontal);
  connect(xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
          &ChannelChart::FrameAxisChanged);

  // The read-out lives on the overlay layer, which redraws on its own.
  layer("overlay")->setMode(QCPLayer::lmBuffered);
  readOut_->setLayer("overlay");
  readOut_->position->setType(QCPItemPosition::ptAxisRectRatio);
  readOut_->position->setCoords(0.01, 0.02);
  readOut_->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
  readOut_->setPadding(QMargins(4, 2, 4, 2));
  readOut_->setBrush(QColor(255, 255, 255, 230));
  readOut_->setPen(QPen(Qt::gray));
  readOut_->setVisible(false);
  setMouseTracking(true);
  ApplyFont();
  SetRows({}, {}, true);
}

void ChannelChart::SetRows(QVector<double> values, QVector<QString> labels, bool bars) {
  values_ = std::move(values);
  labels_ = std::move(labels);
  const auto stored = values_.size();
  if (keys_.size() < stored) {
    const auto from = keys_.size();
    keys_.resize(stored);
    for (auto i = from; i < stored; ++i) keys_[i] = static_cast<double>(i + 1);
  }
  const QVector<double> keys = keys_.mid(0, stored);
  const QVector<double> none;
  barsMode_ = bars;
  line_->setVisible(!bars);
  bars_->setData(bars ? keys : none, bars ? values_ : none, true);
  denseBars_->setData(bars ? keys : none, bars ? values_ : none, true);
  line_->setData(bars ? none : keys, bars ? none : values_, true);

  double low = 0;
  double high = 1;
  if (stored > 0) {
    const auto [min, max] = std::minmax_element(values_.cbegin(), values_.cend());
    low = *min;
    high = *max;
    if (bars) {  // bars stand on zero
      low = std::min(low, 0.0);
      high = std::max(high, 0.0);
    }
    const double margin = high > low ? (high - low) * 0.05 : std::max(1.0, std::fabs(high) * 0.05);
    low -= margin;
    high += margin;
  }
  yAxis->setRange(low, high);
  readOut_->setVisible(false);
  ResetView();
}

QString ChannelChart::RowLabel(int row) const {
  if (row >= 1 && row <= labels_.size() && !labels_[row - 1].isEmpty()) return labels_[row - 1];
  return QString::number(row);
}

QString ChannelChart::ReadOut(int row) const {
  if (row < 1 || row > values_.size()) return {};
  // One pass, so that a "%" in a frame's label is never taken for a place.
  return tr("Frame %1   %2   %3")
      .arg(QString::number(row), row <= labels_.size() ? labels_[row - 1] : QString(),
           locale_.toString(values_[row - 1], 'g', 15));
}

void ChannelChart::ResetView() {
  xAxis->setRange(0.5, std::max(RowCount(), 1) + 0.5);
  FrameAxisChanged(xAxis->range());  // also when the range did not change
  replot(rpQueuedReplot);
}

void ChannelChart::FrameAxisChanged(const QCPRange& range) {
  const double lowest = 0.5;
  const double highest = std::max(RowCount(), 1) + 0.5;
  const double size = std::clamp(range.size(), std::min(5.0, highest - lowest), highest - lowest);
  const double lower = std::clamp(range.lower, lowest, highest - size);
  if (lower != range.lower || size != range.size()) {
    xAxis->setRange(lower, lower + size);  // comes back here with the range kept
    return;
  }
  const bool dense = width() / range.size() < kMinBarPixels;
  bars_->setVisible(barsMode_ && !dense);
  denseBars_->setVisible(barsMode_ && dense);
  // The rows moved under the mouse: the read-out follows at once.
  if (mouse_ && readOut_->visible()) ShowReadOutAt(*mouse_);
}

int ChannelChart::RowAt(const QPointF& point) const {
  if (!axisRect()->rect().contains(point.toPoint())) return 0;
  const long row = std::lround(xAxis->pixelToCoord(point.x()));
  return row >= 1 && row <= RowCount() ? static_cast<int>(row) : 0;
}

void ChannelChart::ShowReadOutAt(const QPointF& point) {
  mouse_ = point;
  ShowReadOut(ReadOut(RowAt(point)));
}

void ChannelChart::ShowReadOut(const QString& text) {
  const bool show = !text.isEmpty();
  if (show == readOut_->visible() && text == readOut_->text()) return;
  readOut_->setText(text);
  readOut_->setVisible(show);
  layer("overlay")->replot();
}

void ChannelChart::mousePressEvent(QMouseEvent* event) {
  QCustomPlot::mousePressEvent(event);
  pressed_.reset();
  if (event->button() == Qt::LeftButton) pressed_ = event->position();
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
  if (const int row = RowAt(event->position())) emit RowPicked(row);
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

void ChannelChart::KeepClearOf(const QRect& area) {
  keepClear_ = area;
  ApplyKeepClear();
}

void ChannelChart::ApplyKeepClear() {
  // The frame axis ends left of the area by half its widest label, so that
  // no label reaches under it.
  int right = 0;
  if (keepClear_.isValid()) {
    const int halfLabel = QFontMetrics(xAxis->tickLabelFont()).horizontalAdvance(kWidestLabel) / 2;
    right = std::max(0, width() - keepClear_.left() + kClearGap + halfLabel);
  }
  axisRect()->setMinimumMargins(QMargins(0, 0, right, 0));
}

void ChannelChart::resizeEvent(QResizeEvent* event) {
  ApplyKeepClear();
  QCustomPlot::resizeEvent(event);
}

void ChannelChart::ApplyFont() {
  for (QCPAxis* axis : {xAxis, yAxis}) {
    axis->setTickLabelFont(font());
    axis->setLabelFont(font());
  }
  readOut_->setFont(font());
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
  mouse_.reset();
  ShowReadOut({});
}

}  // namespace pelix3
