#pragma once
// Where the keyboard starts in a window that opens for input: in its first field, in the Tab
// order, that takes input, so that what the user types at once goes into it. A button of any
// kind is never that field: a blank typed on the page must not press one (Cancel, or OK), nor
// flip a choice (a radio button, a check box) the user never looked at. A window without such a
// field keeps the keyboard on itself: a stray key changes nothing there, while Enter still
// answers its default button, Escape closes it and Tab reaches its first control.
#include <functional>
#include <initializer_list>

class QWidget;

namespace windowbase {

// Whether the widget takes input from the keyboard: shown in its window, enabled, reached by
// Tab, and neither a button (push, tool, radio or check box), nor a read-only text, nor a plain
// container.
bool TakesInput(const QWidget& widget);

// The first widget inside the part (its children, at any depth) that takes input, in the Tab
// order of the part's window, passing over a list without a current row (the keyboard would
// choose its first row); null when there is none.
QWidget* FirstInputField(const QWidget& part);

// Puts the focus into the part's first field that takes input, its text selected as Tab would
// leave it, unless the focus of the part's window already rests in the part on a widget that
// takes input (a field the window chose).
// Without such a field in the part, the window's own first field outside it (a sheet's tree of
// pages) takes the keyboard, else the window itself. True when the focus rests in a field of
// the part afterwards. Before the window is shown the widget becomes the one the window gives
// the focus to when it is activated.
bool FocusFirstField(QWidget& part);

// FocusFirstField on the part of the window that part names (the window itself without it) each
// time the window is shown, after its own showEvent (so a field it chose there keeps the
// keyboard), and again as it first becomes active after that: a page may fill its fields (a
// tree, a list's current row) or its tabs take the keyboard in between. A dialog that does not
// derive from CTARQDialog asks for it so.
void FocusFirstFieldWhenShown(QWidget& window, std::function<QWidget*()> part = {});

// Tab leads through the widgets in the order given, each one after the one before it; the rest of
// the window's order stays. For the widgets of a window made in another order than the one they
// are seen in: every dialog sets such an order this way.
void ChainTabOrder(std::initializer_list<QWidget*> widgets);

}  // namespace windowbase
