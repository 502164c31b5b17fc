#include "keyboard_focus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace pelix3 {
namespace {

// The mark's width, drawn just outside the control.
constexpr int kMarkWidth = 2;

bool IsArrowKey(int key) {
  return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

// Keeps the focus among the buttons of the page shown.
class ChannelButtonsOnPage final : public QObject {
 public:
  ChannelButtonsOnPage(QList<QAbstractButton*> buttons, QObject* parent)
      : QObject(parent), buttons_(std::move(buttons)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* from = qobject_cast<QAbstractButton*>(watched);
    if (from == nullptr) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
      // Tab enters the page's buttons at the chosen one, else at the first.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
        QWidget* entry = CheckedOnPage(*from);
        if (entry == nullptr) entry = FirstOnPage(*from);
        if (entry != from) entry->setFocus(reason);
      }
      return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut) {
      // A focused button of a group leaves Tab to itself alone, on whatever
      // page it is; once it lets go, Tab may enter every page again.
      for (QAbstractButton* button : buttons_) button->setFocusPolicy(Qt::StrongFocus);
      return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Tab leaves the buttons as one stop; the toolkit would stop again at a
    // button of the group further on.
    const bool backtab = key->key() == Qt::Key_Backtab ||
                         (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    if ((key->key() == Qt::Key_Tab || backtab) &&
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
      if (QWidget* next = StopPastButtons(*from, !backtab))
        next->setFocus(backtab ? Qt::BacktabFocusReason : Qt::TabFocusReason);
      return true;
    }
    if (!IsArrowKey(key->key()) || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
      return QObject::eventFilter(watched, event);
    QList<QAbstractButton*> page;
    QList<QRect> places;
    for (QAbstractButton* button : buttons_) {
      if (button == from || !OnSamePage(*button, *from) || !button->isEnabled() ||
          button->isHidden())
        continue;
      page.append(button);
      places.append(button->geometry());
    }
    const int next = NearestInDirection(from->geometry(), places, key->key());
    if (next >= 0) {
      QAbstractButton* to = page[next];
      const bool carry = from->isChecked() && to->isCheckable();
      to->setFocus(Qt::OtherFocusReason);
      if (carry) to->click();
    }
    return true;  // never on to the toolkit's handling, which crosses pages
  }

 private:
  static bool OnSamePage(const QWidget& a, const QWidget& b) {
    return a.parentWidget() == b.parentWidget();
  }
  bool IsChannelButton(const QWidget* widget) const {
    return std::find(buttons_.cbegin(), buttons_.cend(), widget) != buttons_.cend();
  }
  // The next control in the focus chain that Tab stops at, past the
  // channel buttons; nullptr when there is none.
  QWidget* StopPastButtons(QWidget& from, bool forward) const {
    QWidget* at = &from;
    while (true) {
      at = forward ? at->nextInFocusChain() : at->previousInFocusChain();
      if (at == nullptr || at == &from) return nullptr;
      if (!IsChannelButton(at) && (at->focusPolicy() & Qt::TabFocus) && at->isEnabled() &&
          at->isVisibleTo(from.window()))
        return at;
    }
  }
  // The first of the page's buttons in the focus chain.
  QWidget* FirstOnPage(QWidget& on) const {
    QWidget* first = &on;
    for (QWidget* at = on.previousInFocusChain(); at != &on && IsChannelButton(at);
         at = at->previousInFocusChain()) {
      if (OnSamePage(*at, on)) first = at;
    }
    return first;
  }
  QAbstractButton* CheckedOnPage(const QAbstractButton& on) const {
    for (QAbstractButton* button : buttons_) {
      if (button->isChecked() && OnSamePage(*button, on)) return button;
    }
    return nullptr;
  }

  QList<QAbstractButton*> buttons_;
};

}  // namespace

int NearestInDirection(const QRect& from, const QList<QRect>& places, int key) {
  const QPoint goal = from.center();
  const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
  int best = -1;
  qint64 bestScore = std::numeric_limits<qint64>::max();
  for (int i = 0; i < places.size(); ++i) {
    const QPoint p = places[i].center();
    const bool ahead = key == Qt::Key_Up     ? p.y() < goal.y()
                       : key == Qt::Key_Down ? p.y() > goal.y()
                       : key == Qt::Key_Left ? p.x() < goal.x()
                                             : p.x() > goal.x();
    if (!ahead) continue;
    const qint64 along = vertical ? qAbs(p.y() - goal.y()) : qAbs(p.x() - goal.x());
    const qint64 across = vertical ? qAbs(p.x() - goal.x()) : qAbs(p.y() - goal.y());
    const bool inLine = vertical
                            ? places[i].left() <= from.right() && from.left() <= places[i].right()
                            : places[i].top() <= from.bottom() && from.top() <= places[i].bottom();
    // In line: the nearest along the way. Otherwise after every place in
    // line, by straight distance.
    constexpr qint64 kOutOfLine = qint64(1) << 40;
    const qint64 score =
        inLine ? (along << 20) + across : kOutOfLine + along * along + across * across;
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

void KeepChannelButtonsOnPage(const QList<QAbstractButton*>& buttons) {
  if (buttons.isEmpty()) return;
  auto* filter = new ChannelButtonsOnPage(buttons, buttons.front()->window());
  for (QAbstractButton* button : buttons) button->installEventFilter(filter);
}

QList<QWidget*> InReadingOrder(QList<QWidget*> controls) {
  const auto top = [](const QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)); };
  std::stable_sort(controls.begin(), controls.end(), [&](const QWidget* a, const QWidget* b) {
    const QPoint pa = top(a);
    const QPoint pb = top(b);
    const int ya = pa.y() + a->height() / 2;
    const int yb = pb.y() + b->height() / 2;
    const int row = std::min(a->height(), b->height()) / 2;
    if (qAbs(ya - yb) > row) return ya < yb;
    return pa.x() < pb.x();
  });
  return controls;
}

void SetTabOrder(const QList<QWidget*>& controls) {
  for (qsizetype i = 1; i < controls.size(); ++i)
    QWidget::setTabOrder(controls[i - 1], controls[i]);
}

FocusMark::FocusMark(QWidget& window) : QWidget(&window), window_(window) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, &FocusMark::Follow);
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (!keyboardUsed_) {
        keyboardUsed_ = true;
        Follow();
      }
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (keyboardUsed_) {
        keyboardUsed_ = false;
        Follow();
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void FocusMark::Follow() {
  QWidget* focused = QApplication::focusWidget();
  if (!keyboardUsed_ || focused == nullptr || focused->window() != &window_ ||
      focused->parentWidget() == nullptr) {
    hide();
    return;
  }
  // Drawn among the control's siblings, above them all, just around it;
  // along an edge of their parent (the tab strip's top) just inside it.
  QWidget* parent = focused->parentWidget();
  if (parentWidget() != parent) setParent(parent);
  setGeometry(focused->geometry()
                  .adjusted(-kMarkWidth, -kMarkWidth, kMarkWidth, kMarkWidth)
                  .intersected(parent->rect()));
  raise();
  show();
  update();
}

void FocusMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QPen pen(palette().color(QPalette::Active, QPalette::Highlight), kMarkWidth);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const qreal half = kMarkWidth / 2.0;
  painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

}  // namespace pelix3
