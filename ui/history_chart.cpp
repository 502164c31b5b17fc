#include "ui/history_chart.h"

#include <QApplication>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "archive/mission_archive.h"
#include "config/utc_time.h"
#include "ui/limit_marks.h"
#include "ui/local_path.h"

namespace pelix3 {
namespace {

const QColor kMeanColour(48, 96, 176);
const QColor kBandColour(48, 96, 176, 70);
constexpr int kPickPixels = 8;     // how near the mouse must be to a bucket
constexpr double kMinSpan = 60.0;  // the narrowest time span shown, in seconds

constexpr double kSignSide = 9.0;  // the level signs over the bands, in pixels
constexpr double kSignGap = 3.0;   // between a band's top and its sign

// The margin beyond one end of a span (with margin at the other end) that
// takes share of the whole axis; at least margin.
double MarginTaking(double share, double span, double margin) {
  return share > 0 && share < 0.5 ? std::max(margin, share * (span + margin) / (1 - share))
                                  : margin;
}

QString Number(const QLocale& locale, double value) {
  return locale.toString(value, 'g', 6);
}

// The level signs of the chart's buckets, over their bands, red ones over
// yellow ones; drawn within the plot area on a layer above the graphs.
class LevelSigns final : public QCPLayerable {
 public:
  LevelSigns(HistoryChart& chart, QCPLayer* layer)
      : QCPLayerable(&chart, layer->name()), chart_(chart) {}

 protected:
  void applyDefaultAntialiasingHint(QCPPainter* painter) const override {
    painter->setRenderHint(QPainter::Antialiasing, false);
  }
  QRect clipRect() const override { return chart_.axisRect()->rect(); }
  void draw(QCPPainter* painter) override {
    const std::vector<TrendBucket>& buckets = chart_.Buckets();
    for (const LimitLevel level : {LimitLevel::Yellow, LimitLevel::Red}) {
      for (size_t i = 0; i < buckets.size(); ++i) {
        if (buckets[i].Level() != level) continue;
        const double x = chart_.MeanPoint(i).x();
        const double top = chart_.yAxis->coordToPixel(buckets[i].max);
        painter->save();
        PaintLimitSign(*painter,
                       QRectF(std::round(x - kSignSide / 2), std::round(top - kSignGap - kSignSide),
                              kSignSide, kSignSide),
                       level);
        painter->restore();
      }
    }
  }

 private:
  HistoryChart& chart_;
};

}  // namespace

HistoryChart::HistoryChart(int64_t obtEpoch, QWidget* parent)
    : QCustomPlot(parent),
      obtEpoch_(obtEpoch),
      maxLine_(addGraph()),
      minLine_(addGraph()),
      meanLine_(addGraph()),
      locale_(QLocale()) {
  locale_.setNumberOptions(QLocale::OmitGroupSeparator);
  setLocale(locale_);
  for (QCPGraph* edge : {maxLine_, minLine_}) edge->setPen(QPen(kBandColour.darker(110), 1));
  minLine_->setBrush(kBandColour);
  minLine_->setChannelFillGraph(maxLine_);
  meanLine_->setPen(QPen(kMeanColour, 1.5));
  meanLine_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 3));
  addLayer(QStringLiteral("levelSigns"), layer(QStringLiteral("main")), QCustomPlot::limAbove);
  new LevelSigns(*this, layer(QStringLiteral("levelSigns")));

  auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
  ticker->setDateTimeSpec(Qt::UTC);
  ticker->setDateTimeFormat(QStringLiteral("yyyy-MM-dd\nhh:mm"));
  ticker->setTickCount(6);
  xAxis->setTicker(ticker);
  xAxis->setLabel(tr("first frame of the pass (UTC)"));
  yAxis->setNumberFormat("gb");

  setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  axisRect()->setRangeDrag(Qt::Horizontal);
  axisRect()->setRangeZoom(Qt::Horizontal);
  connect(xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
          &HistoryChart::ScheduleRefold);

  setMouseTracking(true);
  connect(this, &QCustomPlot::mouseMove, this, &HistoryChart::Hover);
  connect(this, &QCustomPlot::mousePress, this, &HistoryChart::Press);
  connect(this, &QCustomPlot::mouseRelease, this, &HistoryChart::Release);
  connect(this, &QCustomPlot::mouseDoubleClick, this, [this] {
    pressedAt_.reset();
    ResetView();
  });
}

double HistoryChart::KeyOf(int64_t obt) const {
  return static_cast<double>(obtEpoch_ + obt);
}

int64_t HistoryChart::ObtOf(double key) const {
  return static_cast<int64_t>(std::llround(key)) - obtEpoch_;
}

void HistoryChart::ShowTrend(MissionArchive* archive, int channel) {
  archive_ = archive;
  channel_ = channel;
  firstObt_ = lastObt_ = 0;
  if (archive_ != nullptr) {
    try {
      const int64_t count = archive_->PassCount();
      if (count > 0) {
        firstObt_ = archive_->Passes(0, 1).front().firstObt;
        lastObt_ = archive_->Passes(count - 1, 1).front().firstObt;
      }
    } catch (const std::exception&) {
      archive_ = nullptr;
    }
  }
  ResetView();
}

void HistoryChart::ResetView() {
  // Half a day either side, so that a lone pass is no point on the frame;
  // at the right room for the labels of the bounds drawn, so that the last
  // pass's sign stays clear of them.
  const double margin = std::max(kMinSpan, (lastObt_ - firstObt_) * 0.02 + 43200.0);
  int labelWidth = 0;
  for (int i = 0; i < itemCount(); ++i) {
    if (const auto* label = qobject_cast<const QCPItemText*>(item(i)))
      labelWidth =
          std::max(labelWidth, QFontMetrics(label->font()).horizontalAdvance(label->text()) +
                                   label->padding().left() + label->padding().right());
  }
  const double right =
      MarginTaking(static_cast<double>(labelWidth) / std::max(1, axisRect()->width()),
                   static_cast<double>(lastObt_ - firstObt_), margin);
  xAxis->setRange(KeyOf(firstObt_) - margin, KeyOf(lastObt_) + right);
  Refold();
}

void HistoryChart::ShowLevels(std::shared_ptr<const MissionPassLevels> levels) {
  levels_ = std::move(levels);
  Refold();
}

void HistoryChart::ScheduleRefold() {
  // The span is kept to at least a minute; within it, one fold per turn of
  // the event loop however many steps a wheel turn makes.
  const QCPRange range = xAxis->range();
  if (range.size() < kMinSpan) {
    const double centre = range.center();
    xAxis->setRange(centre - kMinSpan / 2, centre + kMinSpan / 2);
    return;
  }
  if (refoldQueued_) return;
  refoldQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    refoldQueued_ = false;
    Refold();
  });
}

void HistoryChart::Refold() {
  buckets_.clear();
  const QCPRange range = xAxis->range();
  if (archive_ != nullptr) {
    std::function<LimitLevel(int64_t)> levelOf;
    if (levels_) {
      levelOf = [this](int64_t pass) {
        const PassLevels* levels = FindPassLevels(levels_.get(), pass);
        return levels ? levels->Of(channel_) : LimitLevel::None;
      };
    }
    try {
      buckets_ = ThinTrend(*archive_, channel_, ObtOf(range.lower), ObtOf(range.upper),
                           std::max(1, axisRect()->width()), levelOf);
    } catch (const std::exception&) {
      buckets_.clear();
    }
  }
  QVector<double> keys;
  QVector<double> mins;
  QVector<double> maxes;
  QVector<double> means;
  for (const TrendBucket& bucket : buckets_) {
    keys << (KeyOf(bucket.firstObt) + KeyOf(bucket.lastObt)) / 2;
    mins << bucket.min;
    maxes << bucket.max;
    means << bucket.mean;
  }
  minLine_->setData(keys, mins, true);
  maxLine_->setData(keys, maxes, true);
  meanLine_->setData(keys, means, true);
  double low = 0;
  double high = 1;
  if (!buckets_.empty()) {
    low = *std::min_element(mins.cbegin(), mins.cend());
    high = *std::max_element(maxes.cbegin(), maxes.cend());
  }
  const double margin = high > low ? (high - low) * 0.05 : std::max(1.0, std::fabs(high) * 0.05);
  // Room above the bands for their signs: the top margin's share of the
  // plot's height at least that of a sign.
  const bool anySign = std::any_of(buckets_.begin(), buckets_.end(), [](const TrendBucket& b) {
    return b.Level() != LimitLevel::None;
  });
  const double topMargin =
      anySign ? MarginTaking((kSignSide + kSignGap + 2) / std::max(1, axisRect()->height()),
                             high - low, margin)
              : margin;
  yAxis->setRange(low - margin, high + topMargin);
  QToolTip::hideText();
  replot(rpQueuedReplot);
}

QPointF HistoryChart::MeanPoint(size_t bucket) const {
  const TrendBucket& b = buckets_.at(bucket);
  return {xAxis->coordToPixel((KeyOf(b.firstObt) + KeyOf(b.lastObt)) / 2),
          yAxis->coordToPixel(b.mean)};
}

std::optional<size_t> HistoryChart::BucketAt(const QPointF& point) const {
  if (!axisRect()->rect().contains(point.toPoint()) || buckets_.empty()) return std::nullopt;
  // Buckets are in time order: the nearest is beside the first one at or right of x.
  const double key = xAxis->pixelToCoord(point.x());
  const auto right = std::lower_bound(buckets_.begin(), buckets_.end(), key,
                                      [this](const TrendBucket& b, double k) {
                                        return (KeyOf(b.firstObt) + KeyOf(b.lastObt)) / 2 < k;
                                      });
  std::optional<size_t> nearest;
  double best = kPickPixels + 1;
  for (auto it : {right - (right != buckets_.begin() ? 1 : 0), right}) {
    if (it == buckets_.end()) continue;
    const size_t i = static_cast<size_t>(it - buckets_.begin());
    const double distance = std::fabs(MeanPoint(i).x() - point.x());
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  return nearest;
}

QString HistoryChart::ReadOut(size_t bucket) const {
  const TrendBucket& b = buckets_.at(bucket);
  const QString figures =
      tr("min %1   max %2   mean %3")
          .arg(Number(locale_, b.min), Number(locale_, b.max), Number(locale_, b.mean));
  const QString first = QString::fromStdString(ObtToUtc(b.firstObt, obtEpoch_));
  QString levels;
  if (b.passCount > 1 && b.Level() != LimitLevel::None) {
    levels = tr("\n%1 at red level, %2 at yellow level")
                 .arg(QString::number(b.redPasses), QString::number(b.yellowPasses));
  } else if (b.Level() != LimitLevel::None) {
    levels = u'\n' + tr("%1 level in this pass").arg(LimitLevelName(b.Level()));
  }
  if (b.passCount > 1) {
    // One pass, so that a "%" in a text is never taken for a place.
    return tr("%1 passes from pass %2, %3 to %4 UTC (click to zoom)\n%5")
               .arg(QString::number(b.passCount), QString::number(b.firstPass), first,
                    QString::fromStdString(ObtToUtc(b.lastObt, obtEpoch_)), figures) +
           levels;
  }
  QString log;
  if (archive_ != nullptr) {
    try {
      if (const auto pass = archive_->Pass(b.firstPass)) log = FromLocal(pass->logPath);
    } catch (const std::exception&) {
    }
  }
  return tr("Pass %1   %2 UTC   %3 frames\n%4\n%5")
             .arg(QString::number(b.firstPass), first, QString::number(b.frameCount), log,
                  figures) +
         levels;
}

void HistoryChart::Hover(QMouseEvent* event) {
  // The read-out is a tooltip beside the mouse, which hides itself when the
  // mouse leaves the chart.
  const auto bucket = BucketAt(event->position());
  if (bucket)
    QToolTip::showText(event->globalPosition().toPoint(), ReadOut(*bucket), this);
  else
    QToolTip::hideText();
}

void HistoryChart::Press(QMouseEvent* event) {
  pressedAt_.reset();
  if (event->button() == Qt::LeftButton) pressedAt_ = event->position();
}

void HistoryChart::Release(QMouseEvent* event) {
  const std::optional<QPointF> pressed = std::exchange(pressedAt_, std::nullopt);
  // A release after the mouse moved was a pan, not a pick.
  if (event->button() != Qt::LeftButton || !pressed ||
      (event->position() - *pressed).manhattanLength() >= QApplication::startDragDistance())
    return;
  const auto bucket = BucketAt(event->position());
  if (!bucket) return;
  const TrendBucket& b = buckets_[*bucket];
  if (b.passCount == 1) {
    emit PassPicked(b.firstPass);
    return;
  }
  const double margin = std::max(kMinSpan, (b.lastObt - b.firstObt) * 0.1);
  xAxis->setRange(KeyOf(b.firstObt) - margin, KeyOf(b.lastObt) + margin);
}

void HistoryChart::resizeEvent(QResizeEvent* event) {
  QCustomPlot::resizeEvent(event);
  ScheduleRefold();
}

}  // namespace pelix3
