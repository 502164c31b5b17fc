/*
 * Builds two forms of the same statistics: StatisticsTable gives tab-separated text with 15
 * significant digits for the clipboard, and the panel paints a grid with 6. Show fills text_,
 * title_ and cells_. Measure then sizes the columns and the widget and places the Copy button at
 * the top right, and paintEvent draws from cells_ and columnWidths_. A font change reruns Measure.
 * The Copy button copies text_ as Show last set it.
 */
#include "chart_statistics_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

namespace pelix3 {
namespace {

constexpr int kShownDigits = 6;
constexpr int kCopiedDigits = 15;
constexpr int kPadding = 4;
constexpr int kColumnGap = 8;

// Uses 'g' with digits significant digits in locale's form. For example, 3.14159265 with 6 digits
// gives "3.14159" in the C locale.
QString Number(const QLocale& locale, double value, int digits) {
  return locale.toString(value, 'g', digits);
}

QString Named(const StatisticsLine& line) {
  return line.unit.isEmpty() ? line.caption
                             : QStringLiteral("%1 (%2)").arg(line.caption, line.unit);
}

QFont Bold(QFont font) {
  font.setBold(true);
  return font;
}

}  // namespace

// The header has 11 fields and a line with statistics also has 11. A line without statistics has
// only 5, ending at Count "0". Counts and frame numbers use QString::number, so they stay plain
// digits in any locale. The text ends with a newline.
QString StatisticsTable(const std::vector<StatisticsLine>& lines, FrameRun run,
                        const QLocale& locale) {
  QStringList rows{QStringList{
      QStringLiteral("Channel"), QStringLiteral("Unit"), QStringLiteral("First frame"),
      QStringLiteral("Last frame"), QStringLiteral("Count"), QStringLiteral("Minimum"),
      QStringLiteral("Minimum frame"), QStringLiteral("Maximum"), QStringLiteral("Maximum frame"),
      QStringLiteral("Mean"), QStringLiteral("Standard deviation")}
                       .join(u'\t')};
  for (const StatisticsLine& line : lines) {
    QStringList fields{line.caption, line.unit, QString::number(run.first),
                       QString::number(run.last)};
    if (const auto& s = line.statistics) {
      fields << QString::number(s->count) << Number(locale, s->minimum, kCopiedDigits)
             << QString::number(s->minimumFrame) << Number(locale, s->maximum, kCopiedDigits)
             << QString::number(s->maximumFrame) << Number(locale, s->mean, kCopiedDigits)
             << Number(locale, s->standardDeviation, kCopiedDigits);
    } else {
      fields << QStringLiteral("0");
    }
    rows << fields.join(u'\t');
  }
  return rows.join(u'\n') + u'\n';
}

ChartStatisticsPanel::ChartStatisticsPanel(QWidget* parent)
    : QFrame(parent), copy_(new QToolButton(this)) {
  setObjectName(QStringLiteral("statisticsPanel"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(255, 255, 255, 235));
  setPalette(palette);
  copy_->setObjectName(QStringLiteral("statisticsCopy"));
  copy_->setText(QStringLiteral("Copy"));
  copy_->setToolTip(QStringLiteral("Copy the statistics as tab-separated text"));
  connect(copy_, &QToolButton::clicked, this,
          [this] { QApplication::clipboard()->setText(text_); });
}

void ChartStatisticsPanel::Show(const std::vector<StatisticsLine>& lines, FrameRun run,
                                const QLocale& locale) {
  text_ = StatisticsTable(lines, run, locale);
  // A run of frames 12 to 40 gives "Frames 12 to 40 in view".
  title_ = run.Count() == 0 ? QStringLiteral("No frame in view")
                            : QStringLiteral("Frames %1 to %2 in view")
                                  .arg(QString::number(run.first), QString::number(run.last));
  // The header's first cell stays empty over the channel names. A channel row with statistics has
  // the same six cells. One without has two: its name and "0".
  cells_ = {{QString(), QStringLiteral("n"), QStringLiteral("min (frame)"),
             QStringLiteral("max (frame)"), QStringLiteral("mean"), QStringLiteral("std dev")}};
  for (const StatisticsLine& line : lines) {
    QStringList row{Named(line)};
    if (const auto& s = line.statistics) {
      row << QString::number(s->count)
          << QStringLiteral("%1 (%2)").arg(Number(locale, s->minimum, kShownDigits),
                                           QString::number(s->minimumFrame))
          << QStringLiteral("%1 (%2)").arg(Number(locale, s->maximum, kShownDigits),
                                           QString::number(s->maximumFrame))
          << Number(locale, s->mean, kShownDigits)
          << Number(locale, s->standardDeviation, kShownDigits);
    } else {
      row << QStringLiteral("0");
    }
    cells_.push_back(row);
  }
  Measure();
  update();
}

void ChartStatisticsPanel::Measure() {
  const QFontMetrics plain(font());
  const QFontMetrics bold(Bold(font()));
  // The column count comes from the header row. Cells past it in any row are neither measured nor
  // painted, and the header is measured in bold.
  columnWidths_.assign(cells_.empty() ? 0 : cells_.front().size(), 0);
  for (size_t r = 0; r < cells_.size(); ++r) {
    const QFontMetrics& metrics = r == 0 ? bold : plain;
    for (qsizetype c = 0; c < cells_[r].size() && c < qsizetype(columnWidths_.size()); ++c) {
      int& width = columnWidths_[static_cast<size_t>(c)];
      width = std::max(width, metrics.horizontalAdvance(cells_[r][c]));
    }
  }
  // Each column adds its gap, the last one included.
  int tableWidth = 0;
  for (const int width : columnWidths_) tableWidth += width + kColumnGap;
  const int line = bold.height();
  const QSize button = copy_->sizeHint();
  const int width =
      std::max(tableWidth, bold.horizontalAdvance(title_) + kColumnGap + button.width());
  // Height is the title band (the taller of the button and a bold line), plus one bold line per
  // row, plus padding above and below. For example, 3 rows with 16-pixel lines and a 22-pixel
  // button give 22 + 48 + 8 = 78.
  resize(width + 2 * kPadding,
         std::max(button.height(), line) + static_cast<int>(cells_.size()) * line + 2 * kPadding);
  // this->width() is the widget's width after the resize, not the local width above.
  copy_->setGeometry(this->width() - kPadding - button.width(), kPadding, button.width(),
                     button.height());
}

void ChartStatisticsPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QFont bold = Bold(font());
  const int line = QFontMetrics(bold).height();
  // These heights match Measure: every row takes a bold line's height, and the title band is as
  // tall as the button or a line.
  const int titleHeight = std::max(copy_->height(), line);
  painter.setFont(bold);
  painter.drawText(QRect(kPadding, kPadding, width(), titleHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, title_);
  int y = kPadding + titleHeight;
  for (size_t r = 0; r < cells_.size(); ++r, y += line) {
    painter.setFont(r == 0 ? bold : font());
    int x = kPadding;
    // The same bound on columns as in Measure keeps each cell inside a measured width.
    for (qsizetype c = 0; c < cells_[r].size() && c < qsizetype(columnWidths_.size()); ++c) {
      const int width = columnWidths_[static_cast<size_t>(c)];
      // Names to the left, numbers to the right of their columns.
      painter.drawText(QRect(x, y, width, line),
                       (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, cells_[r][c]);
      x += width + kColumnGap;
    }
  }
}

void ChartStatisticsPanel::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  // New font metrics change every width and height, so the panel is measured again.
  if (event->type() == QEvent::FontChange) Measure();
}

}  // namespace pelix3
