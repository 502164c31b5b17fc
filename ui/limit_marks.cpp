#include "ui/limit_marks.h"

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

void PaintLimitFrame(QPainter& painter, const QRect& field, LimitLevel level) {
  // Four filled bands: the same pixels as a stroked rectangle at a fraction
  // of its cost, which every repaint of a marked field pays.
  const QColor colour = MarkColour(level);
  const int x = field.x();
  const int y = field.y();
  const int w = field.width();
  const int h = field.height();
  painter.fillRect(x, y, w, kFrameWidth, colour);
  painter.fillRect(x, y + h - kFrameWidth, w, kFrameWidth, colour);
  painter.fillRect(x, y + kFrameWidth, kFrameWidth, h - 2 * kFrameWidth, colour);
  painter.fillRect(x + w - kFrameWidth, y + kFrameWidth, kFrameWidth, h - 2 * kFrameWidth, colour);
  // The sign stands on the right end of the frame, away from the text,
  // which starts at the left.
  const double side = LimitSignWidth(h);
  const QRectF sign(x + w - side, y + std::round((h - side) / 2), side, side);
  PaintSign(painter, sign, level);
}

int LimitSignWidth(int fieldHeight) {
  return static_cast<int>(std::lround(fieldHeight * 0.55));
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
