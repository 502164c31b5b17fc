#pragma once
// The keyboard in the main window as on every desktop: the control that has
// the focus shows a mark once the operator moves with the keys, Tab goes
// through the window in reading order, and the arrow keys move among the
// channel buttons of the tab page shown only.

#include <QList>
#include <QRect>
#include <QWidget>

class QAbstractButton;

namespace pelix3 {

// Of places (rectangles in one coordinate system), the one the arrow key
// (Qt::Key_Up, _Down, _Left, _Right) leads to from `from`: the nearest in
// that direction, a place in line with `from` (same column for Up and Down,
// same row for Left and Right) before any other. -1 when none lies that way.
int NearestInDirection(const QRect& from, const QList<QRect>& places, int key);

// The arrow keys on any of buttons move the focus to the nearest button in
// that direction on the same page (the same parent); a button on another
// page is never reached. As in every exclusive group, moving from the
// checked button checks the one reached, and Tab into the page's buttons
// stops at the checked one when the page holds it.
void KeepChannelButtonsOnPage(const QList<QAbstractButton*>& buttons);

// Controls in reading order: by rows from the top, left to right within a
// row (rows are the controls' vertical centres, within half a row's height).
QList<QWidget*> InReadingOrder(QList<QWidget*> controls);

// Tab goes through controls in this order, and Shift+Tab back.
void SetTabOrder(const QList<QWidget*>& controls);

// A frame around the control in window that has the keyboard focus, shown
// once the operator has used the keyboard and hidden again by a mouse press.
// The controls draw their own focus in some styles and none in others;
// this one shows in every style. It paints nothing while hidden.
class FocusMark final : public QWidget {
 public:
  explicit FocusMark(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Follow();

  QWidget& window_;
  bool keyboardUsed_ = false;
};

}  // namespace pelix3
