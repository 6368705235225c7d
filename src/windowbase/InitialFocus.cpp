#include "windowbase/InitialFocus.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>

namespace windowbase {

namespace {

// Puts the keyboard into the first field of the window it watches once the window is shown, and
// again as the window first becomes active after that.
class FirstFieldOnShow : public QObject {
 public:
  FirstFieldOnShow(QWidget& window, std::function<QWidget*()> part)
      : QObject(&window), m_window(window), m_part(std::move(part)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &m_window || !m_window.isWindow()) return false;
    // Sent once the window and its own showEvent have seen it shown.
    if (event->type() == QEvent::ShowToParent) {
      m_activating = true;
      Focus();
    } else if (event->type() == QEvent::WindowActivate && m_activating) {
      m_activating = false;
      Focus();
    } else if (event->type() == QEvent::Hide) {
      m_activating = false;
    }
    return false;
  }

 private:
  void Focus() {
    QWidget* part = m_part ? m_part() : &m_window;
    if (part) FocusFirstField(*part);
  }

  QWidget& m_window;
  std::function<QWidget*()> m_part;
  bool m_activating = false;
};

}  // namespace

bool TakesInput(const QWidget& widget) {
  if (!widget.isEnabled() || !(widget.focusPolicy() & Qt::TabFocus) || !widget.isVisibleTo(widget.window()))
    return false;
  // Buttons run commands or flip choices at one keystroke, a tab bar moves between pages, and
  // the rest only show.
  if (qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QTabBar*>(&widget) ||
      qobject_cast<const QTabWidget*>(&widget) || qobject_cast<const QLabel*>(&widget) ||
      qobject_cast<const QScrollArea*>(&widget))
    return false;
  if (const auto* line = qobject_cast<const QLineEdit*>(&widget)) return !line->isReadOnly();
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget)) return !spin->isReadOnly();
  if (const auto* text = qobject_cast<const QTextEdit*>(&widget)) return !text->isReadOnly();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&widget)) return !plain->isReadOnly();
  return true;
}

QWidget* FirstInputField(const QWidget& part) {
  QWidget* window = part.window();
  // The Tab order is one ring through the window; the guard ends a ring that was broken.
  constexpr int kMostWidgets = 100000;
  int steps = 0;
  for (QWidget* w = window->nextInFocusChain(); w && w != window && steps < kMostWidgets;
       w = w->nextInFocusChain(), ++steps) {
    if (!(w == &part || part.isAncestorOf(w)) || !TakesInput(*w)) continue;
    // A list with no current row would make its first row current on taking the keyboard, and
    // with it what choosing that row does (a style applied): the next field is the first.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(w); view && !view->currentIndex().isValid()) continue;
    return w;
  }
  return nullptr;
}

bool FocusFirstField(QWidget& part) {
  QWidget* window = part.window();
  QWidget* current = window->focusWidget();
  if (current && (current == &part || part.isAncestorOf(current)) && TakesInput(*current)) return true;
  if (QWidget* field = FirstInputField(part)) {
    field->setFocus(Qt::OtherFocusReason);
    // As Tab would: what is typed replaces the text the field holds.
    if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) spin->selectAll();
    return true;
  }
  // Nothing to type into here: not a button or a choice either. The window's own field (a
  // sheet's tree of pages) may keep it or take it; else the window itself holds it.
  if (current && current != window && TakesInput(*current)) return false;
  if (QWidget* field = window != &part ? FirstInputField(*window) : nullptr)
    field->setFocus(Qt::OtherFocusReason);
  else
    window->setFocus(Qt::OtherFocusReason);
  return false;
}

void ChainTabOrder(std::initializer_list<QWidget*> widgets) {
  QWidget* before = nullptr;
  for (QWidget* widget : widgets) {
    if (before && widget) QWidget::setTabOrder(before, widget);
    if (widget) before = widget;
  }
}

void FocusFirstFieldWhenShown(QWidget& window, std::function<QWidget*()> part) {
  window.installEventFilter(new FirstFieldOnShow(window, std::move(part)));
}

}  // namespace windowbase
