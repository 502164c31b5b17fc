#include "chart_statistics_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelix3 {
namespace {

constexpr int kShownDigits = 6;
constexpr int kCopiedDigits = 15;

QString Number(const QLocale& locale, double value, int digits) {
  return locale.toString(value, 'g', digits);
}

QString Named(const StatisticsLine& line) {
  return line.unit.isEmpty() ? line.caption
                             : QStringLiteral("%1 (%2)").arg(line.caption, line.unit);
}

}  // namespace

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

ChartStatisticsPanel::ChartStatisticsPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("statisticsPanel"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(255, 255, 255, 235));
  setPalette(palette);
  table_ = new QLabel(this);
  table_->setTextFormat(Qt::RichText);
  auto* copy = new QToolButton(this);
  copy->setObjectName(QStringLiteral("statisticsCopy"));
  copy->setText(QStringLiteral("Copy"));
  copy->setToolTip(QStringLiteral("Copy the statistics as tab-separated text"));
  connect(copy, &QToolButton::clicked, this,
          [this] { QApplication::clipboard()->setText(text_); });
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 2, 2);
  layout->setSpacing(4);
  layout->addWidget(table_);
  auto* side = new QVBoxLayout;
  side->addWidget(copy);
  side->addStretch();
  layout->addLayout(side);
}

void ChartStatisticsPanel::Show(const std::vector<StatisticsLine>& lines, FrameRun run,
                                const QLocale& locale) {
  text_ = StatisticsTable(lines, run, locale);
  // Rows of HTML: the captions may hold "<" or "&".
  QString html = QStringLiteral("<table cellspacing=0 cellpadding=1>");
  html += run.Count() == 0
              ? QStringLiteral("<tr><th colspan=6 align=left>No frame in view</th></tr>")
              : QStringLiteral("<tr><th colspan=6 align=left>Frames %1 to %2 in view</th></tr>")
                    .arg(QString::number(run.first), QString::number(run.last));
  html += QStringLiteral(
      "<tr><th></th><th align=right>n</th><th align=right>min (frame)</th>"
      "<th align=right>max (frame)</th><th align=right>mean</th>"
      "<th align=right>std dev</th></tr>");
  for (const StatisticsLine& line : lines) {
    html += QStringLiteral("<tr><td>%1&nbsp;</td>").arg(Named(line).toHtmlEscaped());
    if (const auto& s = line.statistics) {
      html += QStringLiteral(
                  "<td align=right>&nbsp;%1</td><td align=right>&nbsp;%2 (%3)</td>"
                  "<td align=right>&nbsp;%4 (%5)</td><td align=right>&nbsp;%6</td>"
                  "<td align=right>&nbsp;%7</td>")
                  .arg(QString::number(s->count), Number(locale, s->minimum, kShownDigits),
                       QString::number(s->minimumFrame), Number(locale, s->maximum, kShownDigits),
                       QString::number(s->maximumFrame), Number(locale, s->mean, kShownDigits),
                       Number(locale, s->standardDeviation, kShownDigits));
    } else {
      html += QStringLiteral("<td align=right>0</td>");
    }
    html += QStringLiteral("</tr>");
  }
  table_->setText(html + QStringLiteral("</table>"));
  adjustSize();
}

}  // namespace pelix3
