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

}  // namespace

QWidget* FocusedTextControl() {
  QWidget* focus = QApplication::focusWidget();
  return qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) ? focus : nullptr;
}

bool CanEditText(const QWidget* control, TextEdit edit) {
  if (const auto* line = qobject_cast<const QLineEdit*>(control)) {
    switch (edit) {
      case TextEdit::Undo:
        return line->isUndoAvailable();
      case TextEdit::Cut:
        return line->hasSelectedText() && !line->isReadOnly() && line->echoMode() == QLineEdit::Normal;
      case TextEdit::Copy:
        return line->hasSelectedText() && line->echoMode() == QLineEdit::Normal;
      case TextEdit::Paste:
        return !line->isReadOnly() && ClipboardHoldsText();
      case TextEdit::SelectAll:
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
        return text->textCursor().selectedText().size() < text->toPlainText().size();
    }
  }
  return false;
}

bool EditText(QWidget* control, TextEdit edit) {
  if (!CanEditText(control, edit)) return false;
  if (auto* line = qobject_cast<QLineEdit*>(control)) {
    switch (edit) {
      case TextEdit::Undo:
        line->undo();
        break;
      case TextEdit::Cut:
        line->cut();
        break;
      case TextEdit::Copy:
        line->copy();
        break;
      case TextEdit::Paste:
        line->paste();
        break;
      case TextEdit::SelectAll:
        line->selectAll();
        break;
    }
    return true;
  }
  auto* text = qobject_cast<QPlainTextEdit*>(control);
  switch (edit) {
    case TextEdit::Undo:
      text->undo();
      break;
    case TextEdit::Cut:
      text->cut();
      break;
    case TextEdit::Copy:
      text->copy();
      break;
    case TextEdit::Paste:
      text->paste();
      break;
    case TextEdit::SelectAll:
      text->selectAll();
      break;
  }
  return true;
}

}  // namespace windowbase
