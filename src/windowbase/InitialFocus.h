#pragma once
// Where the keyboard starts in a window that opens for input: in its first field, in the Tab
// order, that takes input, so that what the user types at once goes into it. A command button
// is never that field: a blank typed on the page must not press one (Cancel, or OK).
class QWidget;

namespace windowbase {

// Whether the widget takes input from the keyboard: shown in its window, enabled, reached by
// Tab, and neither a push or tool button, nor a read-only text, nor a plain container.
bool TakesInput(const QWidget& widget);

// The first widget inside the part (its children, at any depth) that takes input, in the Tab
// order of the part's window, passing over a list without a current row (the keyboard would
// choose its first row); null when there is none.
QWidget* FirstInputField(const QWidget& part);

// Puts the focus into the part's first field that takes input, unless the focus of the part's
// window already rests in the part on a widget that takes input (a field the window chose). True
// when the focus rests in such a field afterwards. Before the window is shown the widget becomes
// the one the window gives the focus to when it is activated.
bool FocusFirstField(QWidget& part);

}  // namespace windowbase
