#include "ui/value_field.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace pelix3 {

ValueField::ValueField(QWidget* parent) : QLineEdit(parent) {}

void ValueField::SetLimits(const ChannelLimits& limits, char decimalPoint) {
  lines_.emplace(limits, decimalPoint);
  // The text, which the window fits whole into its room, stays clear of
  // the sign: a long value is narrowed rather than partly hidden.
  QMargins margins = textMargins();
  margins.setRight(LimitSignWidth(height()));
  setTextMargins(margins);
}

void ValueField::ShowLevel(LimitLevel level, double value) {
  if (!lines_) return;
  value_ = value;
  if (level == level_) return;
  level_ = level;
  update();
}

QString ValueField::ToolTipShown() const {
  const QString first = toolTip();
  if (level_ == LimitLevel::None) return first;
  return first + u'\n' + lines_->Line(level_, value_);
}

bool ValueField::event(QEvent* event) {
  // The level's line is written only for a tooltip about to show.
  if (event->type() == QEvent::ToolTip && level_ != LimitLevel::None) {
    const QString text = ToolTipShown();
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, this);
    return true;
  }
  return QLineEdit::event(event);
}

void ValueField::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (level_ == LimitLevel::None) return;
  QPainter painter(this);
  PaintLimitFrame(painter, rect(), level_);
}

}  // namespace pelix3
