/*
 * Each entry of kFrameKeys becomes a QShortcut on the window. Most entries move the bar through
 * triggerAction, so the bar's own change signals run. Page Up and Page Down instead call setValue
 * with the caller's page count. One shared FrameKeysPast filter on the text fields turns down
 * their claim on those keys, so the shortcut fires. WheelDownGoesOn replaces the bar's wheel
 * handling. Both filters are parented to the window or the bar, so they live as long as those.
 */
#include "frame_keys.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>
#include <array>
#include <utility>

namespace pelix3 {
namespace {

using Action = QAbstractSlider::SliderAction;

// The table drives both the shortcuts made in AddFrameKeys and the keys that IsFrameKey lets past
// the text fields, so an entry added here is handled by both.
const std::array<std::pair<QKeyCombination, Action>, 6> kFrameKeys{{
    {QKeyCombination(Qt::Key_PageUp), Action::SliderPageStepSub},
    {QKeyCombination(Qt::Key_PageDown), Action::SliderPageStepAdd},
    {QKeyCombination(Qt::Key_Home), Action::SliderToMinimum},
    {QKeyCombination(Qt::Key_End), Action::SliderToMaximum},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_Left), Action::SliderSingleStepSub},
    {QKeyCombination(Qt::ControlModifier, Qt::Key_Right), Action::SliderSingleStepAdd},
}};

bool IsFrameKey(const QKeyEvent& event) {
  const QKeyCombination pressed = event.keyCombination();
  // Keypad keys carry KeypadModifier. Dropping it lets a keypad Home or Page Up match its entry,
  // while Shift or Alt stay, so Shift+Home does not match.
  const QKeyCombination plain(pressed.keyboardModifiers() & ~Qt::KeypadModifier, pressed.key());
  for (const auto& [key, action] : kFrameKeys) {
    if (key == plain) return true;
  }
  return false;
}

// Lets the frame keys past a text field that would claim them: the field
// does not accept the override, so the window's shortcut runs.
class FrameKeysPast final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Ignoring the ShortcutOverride leaves it unaccepted, so the field does not keep the key and
    // the window's shortcut runs; returning true keeps the field from seeing the event.
    if (event->type() == QEvent::ShortcutOverride && IsFrameKey(*static_cast<QKeyEvent*>(event))) {
      event->ignore();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

// Turning the wheel down over the frame scroll bar goes to later frames, as
// in every list; the bar's own handling, set up for its Left/Right keys,
// would go back.
class WheelDownGoesOn final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* bar = qobject_cast<QScrollBar*>(watched);
    if (event->type() != QEvent::Wheel || bar == nullptr)
      return QObject::eventFilter(watched, event);
    const QPoint turned = static_cast<QWheelEvent*>(event)->angleDelta();
    // A vertical turn is used when there is one; otherwise a horizontal or tilt turn counts the
    // same way.
    const int delta = turned.y() != 0 ? turned.y() : turned.x();
    if (delta != 0 && bar->isEnabled())
      bar->triggerAction(delta < 0 ? Action::SliderSingleStepAdd : Action::SliderSingleStepSub);
    // Accepted even when the bar is disabled or the turn is zero, so the wheel never scrolls a
    // parent instead.
    event->accept();
    return true;
  }
};

}  // namespace

void AddFrameKeys(QWidget& window, QScrollBar& bar, const QList<QLineEdit*>& textFields,
                  std::function<int()> pageFrames) {
  const QPointer<QScrollBar> target(&bar);
  for (const auto& [key, action] : kFrameKeys) {
    auto* shortcut = new QShortcut(QKeySequence(key), &window);
    QObject::connect(shortcut, &QShortcut::activated, &bar, [target, action = action, pageFrames] {
      if (!target || !target->isEnabled()) return;
      // Page keys step by pageFrames() rather than the bar's pageStep; setValue keeps the result
      // in range. With maximum 20, value 10 and a page of 25, Page Down gives 20.
      if (action == Action::SliderPageStepAdd || action == Action::SliderPageStepSub) {
        const int page = pageFrames();
        target->setValue(target->value() + (action == Action::SliderPageStepAdd ? page : -page));
      } else {
        target->triggerAction(action);
      }
    });
  }
  bar.installEventFilter(new WheelDownGoesOn(&bar));
  auto* past = new FrameKeysPast(&window);
  for (QLineEdit* field : textFields) field->installEventFilter(past);
}

}  // namespace pelix3
