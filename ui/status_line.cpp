/*
 * Draws the status line in one of two ways. TextRect works out the room for text: the style's
 * contents rectangle, less the text margins and two pixels on each side. paintEvent measures the
 * text against that width to decide which way to draw.
 */
#include "status_line.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace pelix3 {

StatusLine::StatusLine(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
}

void StatusLine::ShowText(const QString& text) {
  setText(text);
  // Keeps the view at the start of the text rather than where setText leaves the cursor.
  setCursorPosition(0);
  setToolTip(text);
}

QRect StatusLine::TextRect() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QMargins margins = textMargins();
  // The few pixels a line edit keeps free on either side of its text.
  constexpr int kHorizontalMargin = 2;
  return style()
      ->subElementRect(QStyle::SE_LineEditContents, &option, this)
      .marginsRemoved(margins)
      .adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
}

void StatusLine::paintEvent(QPaintEvent* event) {
  const QRect room = TextRect();
  // Text that fits is drawn by the line edit itself, so its cursor and selection drawing are kept.
  if (fontMetrics().horizontalAdvance(text()) <= room.width()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width()));
}

}  // namespace pelix3
