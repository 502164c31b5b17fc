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

class QLabel;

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

class ChartStatisticsPanel : public QFrame {
 public:
  explicit ChartStatisticsPanel(QWidget* parent);

  void Show(const std::vector<StatisticsLine>& lines, FrameRun run, const QLocale& locale);
  const QString& Text() const { return text_; }

 private:
  QLabel* table_;
  QString text_;
};

}  // namespace pelix3
