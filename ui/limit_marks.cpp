#include "ui/limit_marks.h"

#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <cmath>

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

LimitMark::LimitMark(QLineEdit& field, int room)
    : QWidget(field.parentWidget()), fieldWidth_(field.width()) {
  setObjectName(QStringLiteral("LimitMark") + field.objectName());
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(field.x(), field.y(), field.width() + std::max(room, 0), field.height());
  hide();
}

void LimitMark::SetLevel(LimitLevel level) {
  if (level == level_) return;
  level_ = level;
  setVisible(level != LimitLevel::None);
  update();
}

void LimitMark::paintEvent(QPaintEvent*) {
  if (level_ == LimitLevel::None) return;
  QPainter painter(this);
  // The frame lies on the field's own edge, leaving its background and text.
  QPen frame(MarkColour(level_), kFrameWidth);
  frame.setJoinStyle(Qt::MiterJoin);
  painter.setPen(frame);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(0, 0, fieldWidth_, height()).adjusted(1, 1, -1, -1));
  // The sign straddles the field's right edge, mostly over the field, whose
  // text starts at the left, clear of the unit label.
  const double side = std::round(height() * 0.55);
  const QRectF sign(fieldWidth_ + kSignReach - side, std::round((height() - side) / 2), side, side);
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

QString LimitToolTipLine(const ChannelLimits& limits, LimitLevel level, double value,
                         char decimalPoint) {
  const std::optional<double> bound = BoundBeyond(limits, level, value);
  const QString name = LimitLevelName(level);
  if (!bound) {
    // No bound to name (a value that is not a number).
    return QStringLiteral("%1 level").arg(name);
  }
  return QStringLiteral("%1 level: %2 is %3 the bound %4")
      .arg(name, LimitNumber(value, decimalPoint),
           value > *bound ? QStringLiteral("above") : QStringLiteral("below"),
           LimitNumber(*bound, decimalPoint));
}

}  // namespace pelix3
