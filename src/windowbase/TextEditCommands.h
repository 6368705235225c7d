#pragma once
// The Edit menu's commands on a text control (a line edit or a plain text box): whether each
// may run there, and running it. Undo needs something to undo; Cut a selection in a control
// that may be changed; Copy a selection; Paste text on the clipboard and a control that may be
// changed; Select All text not yet selected. With no text control (nothing open, the focus
// elsewhere) none of them may run.
class QWidget;

namespace windowbase {

enum class TextEdit { Undo, Cut, Copy, Paste, SelectAll };

// The line edit or plain text box that has the focus; null when the focus is elsewhere.
QWidget* FocusedTextControl();
bool CanEditText(const QWidget* control, TextEdit edit);
// Runs the edit on the control when it may run there; false when it may not.
bool EditText(QWidget* control, TextEdit edit);

}  // namespace windowbase
