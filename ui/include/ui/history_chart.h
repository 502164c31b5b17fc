#pragma once
// The History window's chart: one channel over the mission, each pass drawn
// as its min-max band with its mean as a line, over UTC time. The passes are
// folded to the chart's pixels (one bucket per pixel column at most), and
// folded again for the span shown after every zoom or pan, so a decade draws
// as fast as a month. The time axis zooms with the wheel, pans by dragging
// and resets on a double click; hovering shows the pass under the mouse, and
// a click picks it (or, where a bucket holds several passes, zooms to them).
// Under a limits file a pass whose channel reached a level gets the level's
// sign over its band (of a bucket, the highest of its passes').

#include <qcustomplot.h>

#include <QLocale>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "archive/trend_thinning.h"
#include "ui/pass_levels.h"

namespace pelix3 {

class MissionArchive;

class HistoryChart final : public QCustomPlot {
  Q_OBJECT

 public:
  explicit HistoryChart(int64_t obtEpoch, QWidget* parent = nullptr);

  // Shows channel's trend in archive (null: nothing) over all its passes.
  // archive must outlive the chart or the next call.
  void ShowTrend(MissionArchive* archive, int channel);
  // Every pass again after zooming or panning.
  void ResetView();
  // Marks the passes by their levels (null: no marks).
  void ShowLevels(std::shared_ptr<const MissionPassLevels> levels);

  const std::vector<TrendBucket>& Buckets() const { return buckets_; }
  // The hover read-out for bucket i.
  QString ReadOut(size_t bucket) const;
  // The point of the plot area where bucket i's mean is drawn.
  QPointF MeanPoint(size_t bucket) const;

 signals:
  // A click picked the pass.
  void PassPicked(qint64 pass);

 protected:
  // The fold follows the plot's width.
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Hover, pick and reset, as the plot reports the mouse.
  void Hover(QMouseEvent* event);
  void Press(QMouseEvent* event);
  void Release(QMouseEvent* event);
  // Folds the passes of the time span shown to the plot's width.
  void Refold();
  void ScheduleRefold();
  // The bucket drawn nearest to x, if one lies within a few pixels.
  std::optional<size_t> BucketAt(const QPointF& point) const;
  double KeyOf(int64_t obt) const;
  int64_t ObtOf(double key) const;

  int64_t obtEpoch_;
  MissionArchive* archive_ = nullptr;
  int channel_ = 0;
  int64_t firstObt_ = 0;  // of the mission's first and last pass
  int64_t lastObt_ = 0;
  std::vector<TrendBucket> buckets_;
  QCPGraph* maxLine_;
  QCPGraph* minLine_;  // filled up to maxLine_: the band
  QCPGraph* meanLine_;
  std::shared_ptr<const MissionPassLevels> levels_;
  QLocale locale_;
  bool refoldQueued_ = false;
  std::optional<QPointF> pressedAt_;  // a left press that may become a pick
};

}  // namespace pelix3
