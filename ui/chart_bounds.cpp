#include "ui/chart_bounds.h"

#include <qcustomplot.h>

#include "ui/limit_marks.h"

namespace pelix3 {
namespace {

// Marks the items this file adds, so that only they are taken away again.
constexpr char kBoundItem[] = "pelix3LimitBound";

const QColor kYellowLine(200, 150, 0);
const QColor kRedLine(200, 0, 0);

void AddBound(QCustomPlot& chart, double value, bool red, bool labelAbove, const QString& label) {
  const QColor colour = red ? kRedLine : kYellowLine;
  auto* line = new QCPItemStraightLine(&chart);
  line->setProperty(kBoundItem, true);
  line->setClipToAxisRect(true);
  line->setPen(QPen(colour, 1.5, red ? Qt::SolidLine : Qt::DashLine));
  line->point1->setCoords(0, value);
  line->point2->setCoords(1, value);

  auto* text = new QCPItemText(&chart);
  text->setProperty(kBoundItem, true);
  text->setClipToAxisRect(true);
  text->position->setTypeX(QCPItemPosition::ptAxisRectRatio);
  text->position->setTypeY(QCPItemPosition::ptPlotCoords);
  text->position->setCoords(1.0, value);
  // Red labels lie outside the band and yellow ones inside it, so that the
  // labels of near bounds do not cover each other.
  text->setPositionAlignment(Qt::AlignRight | (labelAbove ? Qt::AlignBottom : Qt::AlignTop));
  text->setBrush(QColor(255, 255, 255, 200));  // readable over the bars
  text->setPadding(QMargins(2, 0, 4, 1));
  text->setColor(colour.darker(130));
  text->setText(label);
}

}  // namespace

void ShowChannelBounds(QCustomPlot& chart, const std::optional<ChannelLimits>& limits,
                       char decimalPoint) {
  for (int i = chart.itemCount() - 1; i >= 0; --i) {
    if (chart.item(i)->property(kBoundItem).toBool()) chart.removeItem(i);
  }
  if (!limits) return;
  const auto add = [&](const std::optional<double>& bound, bool red, bool high, const char* name) {
    if (!bound) return;
    AddBound(
        chart, *bound, red, red == high,
        QStringLiteral("%1 %2").arg(QLatin1StringView(name), LimitNumber(*bound, decimalPoint)));
  };
  add(limits->yellowLow, false, false, "yellow low");
  add(limits->yellowHigh, false, true, "yellow high");
  add(limits->redLow, true, false, "red low");
  add(limits->redHigh, true, true, "red high");
}

}  // namespace pelix3
