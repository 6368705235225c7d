/*
 * Tests whether an edit command may run on a text control, and runs it. FocusedTextControl finds
 * the control, CanEditText answers for it, and EditText asks CanEditText again before it calls the
 * control's own edit. Nothing is kept between calls, so an answer holds only for the moment it was
 * given.
 */
#include "windowbase/TextEditCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>

namespace windowbase {

namespace {

bool ClipboardHoldsText() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard && clipboard->mimeData() && clipboard->mimeData()->hasText();
}

// Both kinds of text control offer the same five edits.
template <class Control>
void RunEdit(Control& control, TextEdit edit) {
  switch (edit) {
    case TextEdit::Undo:
      control.undo();
      break;
    case TextEdit::Cut:
      control.cut();
      break;
    case TextEdit::Copy:
      control.copy();
      break;
    case TextEdit::Paste:
      control.paste();
      break;
    case TextEdit::SelectAll:
      control.selectAll();
      break;
  }
}

}  // namespace

QWidget* FocusedTextControl() {
  QWidget* focus = QApplication::focusWidget();
  // With no focus both casts give null, and so does the function.
  return qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) ? focus : nullptr;
}

bool CanEditText(const QWidget* control, TextEdit edit) {
  if (const auto* line = qobject_cast<const QLineEdit*>(control)) {
    switch (edit) {
      case TextEdit::Undo:
        return line->isUndoAvailable();
      case TextEdit::Cut:
        // A field that masks its input, such as a password box, gives its text to neither Cut nor
        // Copy.
        return line->hasSelectedText() && !line->isReadOnly() && line->echoMode() == QLineEdit::Normal;
      case TextEdit::Copy:
        return line->hasSelectedText() && line->echoMode() == QLineEdit::Normal;
      case TextEdit::Paste:
        return !line->isReadOnly() && ClipboardHoldsText();
      case TextEdit::SelectAll:
        // With 3 of 8 characters selected this is true; with all 8, or in an empty field, it is
        // false.
        return line->selectedText().size() < line->text().size();
    }
  }
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(control)) {
    const bool selected = text->textCursor().hasSelection();
    switch (edit) {
      case TextEdit::Undo:
        return text->document()->isUndoAvailable() && !text->isReadOnly();
      case TextEdit::Cut:
        return selected && !text->isReadOnly();
      case TextEdit::Copy:
        return selected;
      case TextEdit::Paste:
        return !text->isReadOnly() && ClipboardHoldsText();
      case TextEdit::SelectAll:
        // A line break counts as one character in both texts, so their lengths compare directly.
        return text->textCursor().selectedText().size() < text->toPlainText().size();
    }
  }
  return false;
}

bool EditText(QWidget* control, TextEdit edit) {
  // Null or another kind of widget stops here, so one of the casts below succeeds.
  if (!CanEditText(control, edit)) return false;
  if (auto* line = qobject_cast<QLineEdit*>(control))
    RunEdit(*line, edit);
  else if (auto* text = qobject_cast<QPlainTextEdit*>(control))
    RunEdit(*text, edit);
  return true;
}

}  // namespace windowbase
