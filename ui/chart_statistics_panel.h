#pragma once
// The small panel over the chart that shows, for each channel drawn, the
// statistics of the frames in view, with a "Copy" button that puts them on
// the clipboard as tab-separated text.

#include <QFrame>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "analysis/frame_statistics.h"

class QToolButton;

namespace pelix3 {

// One channel's line of the panel.
struct StatisticsLine {
  QString caption;
  QString unit;
  std::optional<FrameStatistics> statistics;  // none: no frame in view
};

// The lines as tab-separated text: a header line, then one line per channel
// with the numbers in full, in locale's form.
QString StatisticsTable(const std::vector<StatisticsLine>& lines, FrameRun run,
                        const QLocale& locale);

// Painted cell by cell: it follows every step of a zoom or pan, which a
// rich-text label would lay out anew each time at many times the cost.
class ChartStatisticsPanel : public QFrame {
 public:
  explicit ChartStatisticsPanel(QWidget* parent);

  void Show(const std::vector<StatisticsLine>& lines, FrameRun run, const QLocale& locale);
  const QString& Text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Measure();

  QToolButton* copy_;
  QString title_;
  std::vector<QStringList> cells_;  // the header row, then a row per channel
  std::vector<int> columnWidths_;
  QString text_;
};

}  // namespace pelix3
