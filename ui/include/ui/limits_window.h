#pragma once
// The Limits summary: one row per channel and level reached in the logs
// opened (channel, caption, level, first frame, frames, worst value), the
// limits file it was counted under and its bad lines. Not modal; a click on
// a row asks the main window to show that channel in its first frame at that
// level.

#include <QWidget>

#include "limits/limit_tallies.h"

class QLabel;
class QTreeWidget;

namespace pelix3 {

class LimitsWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit LimitsWindow(QWidget* parent = nullptr);

  // Shows tallies, counted under the limits file named fileName (empty:
  // none) whose ignored lines badLines names, with values written with
  // decimalPoint.
  void ShowTallies(const QString& fileName, const QStringList& badLines,
                   const LimitTallies& tallies, char decimalPoint);

  QTreeWidget* Rows() const { return rows_; }

 signals:
  void FrameChosen(int channel, int frame);

 private:
  QLabel* heading_;
  QTreeWidget* rows_;
};

}  // namespace pelix3
