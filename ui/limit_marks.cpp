#include "ui/limit_marks.h"

#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <limits>
#include <optional>

namespace pelix3 {
namespace {

const QColor kYellowMark(235, 170, 0);
const QColor kYellowOutline(110, 80, 0);
const QColor kRedMark(215, 0, 0);
const QColor kRedOutline(100, 0, 0);
constexpr int kFrameWidth = 2;
constexpr int kIconSize = 16;
constexpr int kSignReach = 3;  // how far the sign reaches right of the field

QColor MarkColour(LimitLevel level) {
  return level == LimitLevel::Red ? kRedMark : kYellowMark;
}

// A triangle standing on its base for yellow, a square for red, filling
// area: shapes that stay apart at a few pixels, without their colours.
void PaintSign(QPainter& painter, const QRectF& area, LimitLevel level) {
  painter.setPen(QPen(level == LimitLevel::Red ? kRedOutline : kYellowOutline, 1));
  painter.setBrush(MarkColour(level));
  if (level == LimitLevel::Red) {
    painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.drawPolygon(
      QPolygonF{QPointF(area.center().x(), area.top()), area.bottomRight(), area.bottomLeft()});
}

}  // namespace

LimitMark::LimitMark(QLineEdit& field, int room, const ChannelLimits& limits, char decimalPoint)
    : QWidget(field.parentWidget()), field_(field), lines_(limits, decimalPoint) {
  setObjectName(QStringLiteral("LimitMark") + field.objectName());
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(field.x(), field.y(), field.width() + std::max(room, 0), field.height());
  hide();
}

void LimitMark::Show(LimitLevel level, double value) {
  if (level != level_) {
    level_ = level;
    setVisible(level != LimitLevel::None);
    update();
  }
  // The field's own tooltip stays the first line; the limit comes below it.
  const QString shown = field_.toolTip();
  const qsizetype end = shown.indexOf(u'\n');
  if (level == LimitLevel::None) {
    if (end >= 0) field_.setToolTip(shown.left(end));
    return;
  }
  const QStringView first = QStringView(shown).left(end);
  const QString line = lines_.Line(level, value);
  QString tip;
  tip.reserve(first.size() + 1 + line.size());
  tip.append(first).append(u'\n').append(line);
  if (tip != shown) field_.setToolTip(tip);
}

void LimitMark::paintEvent(QPaintEvent*) {
  if (level_ == LimitLevel::None) return;
  QPainter painter(this);
  // The frame lies on the field's own edge, leaving its background and text:
  // four filled bands, the same pixels as a stroked rectangle at a fraction
  // of its cost, which every repaint of the field pays.
  const QColor colour = MarkColour(level_);
  const int w = field_.width();
  const int h = height();
  painter.fillRect(0, 0, w, kFrameWidth, colour);
  painter.fillRect(0, h - kFrameWidth, w, kFrameWidth, colour);
  painter.fillRect(0, kFrameWidth, kFrameWidth, h - 2 * kFrameWidth, colour);
  painter.fillRect(w - kFrameWidth, kFrameWidth, kFrameWidth, h - 2 * kFrameWidth, colour);
  // The sign straddles the field's right edge, mostly over the field, whose
  // text starts at the left, clear of the unit label.
  const double side = std::round(h * 0.55);
  const QRectF sign(w + kSignReach - side, std::round((h - side) / 2), side, side);
  PaintSign(painter, sign, level_);
}

QIcon LimitLevelIcon(LimitLevel level) {
  QIcon icon;
  for (const int scale : {1, 2}) {
    QPixmap picture(kIconSize * scale, kIconSize * scale);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    if (level != LimitLevel::None)
      PaintSign(painter, QRectF(2.5, 2.5, kIconSize - 5, kIconSize - 5), level);
    painter.end();
    icon.addPixmap(picture);
  }
  return icon;
}

void PaintLimitSign(QPainter& painter, const QRectF& area, LimitLevel level) {
  PaintSign(painter, area, level);
}

QString LimitNumber(double value, char decimalPoint) {
  QString text = QString::number(value, 'g', 15);
  if (decimalPoint != '.') text.replace(u'.', QChar::fromLatin1(decimalPoint));
  return text;
}

QString LimitLevelName(LimitLevel level) {
  return level == LimitLevel::Red ? QStringLiteral("red") : QStringLiteral("yellow");
}

LimitToolTipLines::LimitToolTipLines(const ChannelLimits& limits, char decimalPoint)
    : limits_(limits), decimalPoint_(decimalPoint) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  size_t text = 0;
  for (const LimitLevel level : {LimitLevel::Yellow, LimitLevel::Red}) {
    for (const double beyond : {-kInfinity, kInfinity}) {
      // A side without a bound has no value beyond it, and no text.
      const std::optional<double> bound = BoundBeyond(limits, level, beyond);
      if (bound)
        boundTexts_[text] = (beyond < 0 ? QStringLiteral(" is below the bound ")
                                        : QStringLiteral(" is above the bound ")) +
                            LimitNumber(*bound, decimalPoint);
      ++text;
    }
  }
}

QString LimitToolTipLines::Line(LimitLevel level, double value) const {
  const std::optional<double> bound = BoundBeyond(limits_, level, value);
  const QString name = LimitLevelName(level);
  // No bound to name (a value that is not a number).
  if (!bound) return name + QStringLiteral(" level");
  const QString number = LimitNumber(value, decimalPoint_);
  const QString& boundText = boundTexts_[(level == LimitLevel::Red ? 2 : 0) + (value > *bound)];
  const QLatin1StringView levelText(" level: ");
  QString line;
  line.reserve(name.size() + levelText.size() + number.size() + boundText.size());
  line.append(name).append(levelText).append(number).append(boundText);
  return line;
}

}  // namespace pelix3
