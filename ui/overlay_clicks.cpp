/*
 * Turns Ctrl with a left click, or Ctrl+Space, on a watched button into OverlayAsked, carrying the
 * channel the button was registered with. It consumes those events, so the button neither presses
 * nor toggles, while plain clicks and other keys pass on untouched. A press remembers its button,
 * and only the release on that same button, inside its rectangle, emits.
 */
#include "ui/overlay_clicks.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>

namespace pelix3 {

void OverlayClicks::Watch(QAbstractButton* button, int channel) {
  channels_.insert(button, channel);
  button->installEventFilter(this);
}

bool OverlayClicks::eventFilter(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QAbstractButton*>(watched);
  // Events of objects that were never watched pass on unchanged.
  if (button == nullptr || !channels_.contains(watched)) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // Ctrl is checked only at the press; the release that follows needs just the left button and
      // the same button.
      if (mouse->button() != Qt::LeftButton || !(mouse->modifiers() & Qt::ControlModifier))
        return false;
      pressed_ = button;
      button->setFocus(Qt::MouseFocusReason);
      return true;  // the button is neither pressed nor checked
    }
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || pressed_ != button) return false;
      pressed_.clear();
      // Releasing outside the button drops the request, as an ordinary button would.
      if (button->rect().contains(mouse->position().toPoint()))
        emit OverlayAsked(channels_.value(watched));
      return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() != Qt::Key_Space || !(key->modifiers() & Qt::ControlModifier)) return false;
      // Both press and release of Ctrl+Space are consumed, but only the first press emits, so
      // holding the keys down asks once.
      if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
        emit OverlayAsked(channels_.value(watched));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace pelix3
