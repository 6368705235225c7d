#pragma once
// What a test does as a user who works from the keyboard: where the keyboard is in a window,
// keys typed where it is, the check that a window a menu opened starts where such a user types,
// and the items of a menu bar that open a window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/EventWait.h"
#include "windowbase/InitialFocus.h"

namespace keyboard {

// The widget that has the keyboard once the window is active; null (a failure, naming what has
// it) when the keyboard stays outside the window.
inline QWidget* KeyboardIn(QWidget& window) {
  const auto inside = [&window] {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == &window || window.isAncestorOf(focus));
  };
  if (QTest::qWaitFor(inside, testsupport::kEventWaitMs)) return QApplication::focusWidget();
  QWidget* focus = QApplication::focusWidget();
  ADD_FAILURE() << "the keyboard is not in the window but in " << (focus ? focus->metaObject()->className() : "nothing")
                << ", active window "
                << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
  return nullptr;
}

// Whether the window, or a pop-up of its own (a list it dropped down), is the active one, waited
// for: a key pressed before the desktop made it so reaches the window behind it (and may open a
// dialog there that nothing answers). A dialog counts as active (QWindow::isActive) while the
// window it stands over is, before it has the keyboard, so only the application's active window
// tells. A failure when it never becomes so.
inline bool WaitUntilActive(QWidget& window) {
  const auto active = [&window] {
    for (QWidget* w = QApplication::activeWindow(); w; w = w->parentWidget())
      if (w == &window) return true;
    return false;
  };
  if (QTest::qWaitFor(active, testsupport::kEventWaitMs)) return true;
  ADD_FAILURE() << window.metaObject()->className() << " is not the active window, "
                << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none")
                << " is";
  return false;
}

// A modal window that is up takes the next key once it is the active window (see above).
inline bool ModalWindowReady() {
  QWidget* modal = QApplication::activeModalWidget();
  return !modal || WaitUntilActive(*modal);
}

// The text typed key by key, each key to whatever has the keyboard when it is pressed.
inline void Type(const QString& text) {
  for (const QChar c : text) {
    ASSERT_TRUE(ModalWindowReady());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "nothing has the keyboard before '" << QString(c).toStdString() << "'";
    QTest::keyClick(focus, c.toLatin1());
  }
}

// A key pressed where the keyboard is (in the modal window when nothing has it).
inline void PressHere(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  ASSERT_TRUE(ModalWindowReady());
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

// The widgets of the part that Tab stops at, in the order Tab walks them: shown, enabled, taking
// the focus by Tab and not handing it to another widget.
inline std::vector<QWidget*> TabStops(const QWidget& part) {
  std::vector<QWidget*> stops;
  QWidget* window = part.window();
  constexpr int kMostWidgets = 100000;  // ends a ring that was broken
  int steps = 0;
  for (QWidget* w = window->nextInFocusChain(); w && w != window && steps < kMostWidgets;
       w = w->nextInFocusChain(), ++steps) {
    if (!part.isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window) || !w->isEnabled() ||
        w->focusProxy())
      continue;
    stops.push_back(w);
  }
  return stops;
}

// The widget as a user knows it: its kind and its caption (a button's text, the label naming it).
inline std::string Describe(const QWidget& widget) {
  QString caption;
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) caption = button->text();
  for (const QLabel* label : widget.window()->findChildren<QLabel*>())
    if (caption.isEmpty() && label->buddy() == &widget) caption = label->text();
  if (caption.isEmpty()) caption = widget.objectName();
  return std::string(widget.metaObject()->className()) + " \"" + caption.toStdString() + '"';
}

// Where the widget is in its window.
inline QRect PlaceInWindow(const QWidget& widget) {
  return QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
}

// Whether a reader meets the widget at before the one at after: on the same line and to its
// left, or above it in a column the two share.
inline bool SeenBefore(const QRect& before, const QRect& after) {
  const int shared = std::min(before.bottom(), after.bottom()) - std::max(before.top(), after.top());
  if (shared > std::min(before.height(), after.height()) / 2) return before.center().x() < after.center().x();
  const bool column = before.left() < after.right() && after.left() < before.right();
  return column && before.bottom() < after.top();
}

// Tab leads through the part's widgets in the order they are seen in: line by line, left to
// right, and down each column; no widget that Tab reaches later is seen before one it reached.
inline void ExpectTabOrderFollowsPlaces(const QWidget& part, const std::string& where) {
  const std::vector<QWidget*> stops = TabStops(part);
  for (size_t i = 0; i < stops.size(); ++i)
    for (size_t j = i + 1; j < stops.size(); ++j)
      if (SeenBefore(PlaceInWindow(*stops[j]), PlaceInWindow(*stops[i])))
        ADD_FAILURE() << where << ": Tab reaches " << Describe(*stops[j]) << " after " << Describe(*stops[i])
                      << ", which is seen after it";
}

// The letter that Alt presses with the text ("&Finish": F); none without an "&".
inline QChar LetterOf(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toUpper();
    ++i;  // "&&" is a plain "&"
  }
  return {};
}

// The letters of the part's shown buttons and of its labels that name a field, with the text
// that carries each.
inline std::multimap<QChar, QString> LettersIn(const QWidget& part) {
  std::multimap<QChar, QString> letters;
  const auto add = [&letters, &part](const QWidget& widget, const QString& text) {
    const QChar letter = LetterOf(text);
    if (!letter.isNull() && widget.isVisibleTo(part.window())) letters.emplace(letter, text);
  };
  for (const QAbstractButton* button : part.findChildren<QAbstractButton*>()) add(*button, button->text());
  for (const QLabel* label : part.findChildren<QLabel*>())
    if (label->buddy()) add(*label, label->text());
  return letters;
}

// Each letter of the buttons (a sheet's Back, Next and Finish) presses its button: no control of
// the part shares it, which would make Alt and the letter move between the two instead.
inline void ExpectButtonLettersFree(const std::vector<QAbstractButton*>& buttons, const QWidget& part,
                                    const std::string& where) {
  const std::multimap<QChar, QString> letters = LettersIn(part);
  for (const QAbstractButton* button : buttons) {
    const QChar letter = LetterOf(button->text());
    if (letter.isNull() || !button->isVisible()) continue;
    const auto [from, to] = letters.equal_range(letter);
    for (auto it = from; it != to; ++it)
      ADD_FAILURE() << where << ": \"" << it->second.toStdString() << "\" has the letter of \""
                    << button->text().toStdString() << '"';
  }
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
