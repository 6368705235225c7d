#include "windowbase/InitialFocus.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

namespace windowbase {

bool TakesInput(const QWidget& widget) {
  if (!widget.isEnabled() || !(widget.focusPolicy() & Qt::TabFocus) || !widget.isVisibleTo(widget.window()))
    return false;
  // Buttons run commands, a tab bar moves between pages, and the rest only show.
  if (qobject_cast<const QPushButton*>(&widget) || qobject_cast<const QToolButton*>(&widget) ||
      qobject_cast<const QTabBar*>(&widget) || qobject_cast<const QLabel*>(&widget) ||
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
  QWidget* current = part.window()->focusWidget();
  if (current && (current == &part || part.isAncestorOf(current)) && TakesInput(*current)) return true;
  QWidget* field = FirstInputField(part);
  if (!field) return false;
  field->setFocus(Qt::OtherFocusReason);
  return true;
}

}  // namespace windowbase
