#pragma once
// What a test does as a user who works from the keyboard: where the keyboard is in a window,
// keys typed where it is, the check that a window a menu opened starts where such a user types,
// and the items of a menu bar that open a window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <map>
#include <utility>
#include <vector>

#include "windowbase/InitialFocus.h"

namespace keyboard {

// The widget that has the keyboard once the window is active; null (a failure, naming what has
// it) when the keyboard stays outside the window.
inline QWidget* KeyboardIn(QWidget& window) {
  const auto inside = [&window] {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == &window || window.isAncestorOf(focus));
  };
  if (QTest::qWaitFor(inside, 5000)) return QApplication::focusWidget();
  QWidget* focus = QApplication::focusWidget();
  ADD_FAILURE() << "the keyboard is not in the window but in " << (focus ? focus->metaObject()->className() : "nothing")
                << ", active window "
                << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
  return nullptr;
}

// The text typed key by key, each key to whatever has the keyboard when it is pressed.
inline void Type(const QString& text) {
  for (const QChar c : text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "nothing has the keyboard before '" << QString(c).toStdString() << "'";
    QTest::keyClick(focus, c.toLatin1());
  }
}

// A key pressed where the keyboard is (in the modal window when nothing has it).
inline void PressHere(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) focus = QApplication::activeModalWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, key, modifiers);
}

// The window a command opened, as a keyboard user meets it: the keyboard in it, on no button
// and no choice (a radio button, a check box); in a field that takes input wherever the window
// has one; and a blank typed at once neither closes the window nor flips a choice.
inline void ExpectKeyboardWhereATypistStarts(QWidget& window) {
  QWidget* focus = KeyboardIn(window);
  if (!focus) return;
  const char* kind = focus->metaObject()->className();
  EXPECT_EQ(qobject_cast<QAbstractButton*>(focus), nullptr)
      << kind << " \"" << qobject_cast<QAbstractButton*>(focus)->text().toStdString() << '"';
  if (QWidget* field = windowbase::FirstInputField(window)) {
    EXPECT_TRUE(focus != &window && windowbase::TakesInput(*focus))
        << "on " << kind << ", not in a field such as " << field->metaObject()->className() << " in "
        << (field->parentWidget() ? field->parentWidget()->metaObject()->className() : "");
  }
  std::vector<std::pair<QAbstractButton*, bool>> choices;
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (button->isCheckable()) choices.emplace_back(button, button->isChecked());
  Type(QStringLiteral(" "));
  EXPECT_TRUE(window.isVisible()) << "a blank closed it";
  for (const auto& [button, checked] : choices) EXPECT_EQ(button->isChecked(), checked) << button->text().toStdString();
}

// The window left as the user leaves it, with Escape (a pop-up a blank opened goes first); one
// that stays open is a failure, and is closed.
inline void LeaveWithEscape(QWidget& window) {
  for (int i = 0; i < 3 && window.isVisible(); ++i) {
    PressHere(Qt::Key_Escape);
    QApplication::processEvents();
  }
  if (!window.isVisible()) return;
  ADD_FAILURE() << "Escape leaves it open";
  if (auto* dialog = qobject_cast<QDialog*>(&window)) dialog->reject();
}

// The item of the menu bar, at any depth, that runs the command (each menu filled and its items'
// states refreshed as when it drops down); null when no menu holds it.
inline QAction* MenuItem(const QList<QAction*>& actions, int command) {
  for (QAction* action : actions) {
    if (QMenu* menu = action->menu()) {
      Q_EMIT menu->aboutToShow();
      if (QAction* found = MenuItem(menu->actions(), command)) return found;
    } else if (action->data().toInt() == command && !action->isSeparator()) {
      return action;
    }
  }
  return nullptr;
}

// The items of the menus that open a window to answer: a caption that ends in "...", and the
// kinds of File > New and File > Open; with their captions.
inline void DialogMenuItems(const QList<QAction*>& actions, bool newOrOpen, std::map<int, QString>& items) {
  for (QAction* action : actions) {
    if (QMenu* menu = action->menu()) {
      Q_EMIT menu->aboutToShow();
      const bool kinds = action->text() == QLatin1String("&New") || action->text() == QLatin1String("&Open");
      DialogMenuItems(menu->actions(), newOrOpen || kinds, items);
    } else if (!action->isSeparator() && action->isVisible() &&
               (newOrOpen || action->text().endsWith(QLatin1String("...")))) {
      items[action->data().toInt()] = action->text();
    }
  }
}

}  // namespace keyboard
