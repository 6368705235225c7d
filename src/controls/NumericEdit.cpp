/*
 * Checks typed keys, composed text, pastes and drops against m_rules before the field takes them.
 * A key is tested as one character, the others as whole texts, each with the current text and the
 * range it would replace. Pastes by key, menu and middle button meet in InsertChecked; the rest,
 * once accepted, goes on to QLineEdit.
 */
#include "controls/NumericEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace {

// Pasted text loses the blanks and line ends around it (a cell copied from a table ends with
// one); what is left must pass the rules.
QString PastedText(QClipboard::Mode mode) { return QApplication::clipboard()->text(mode).trimmed(); }

}  // namespace

CNumericEdit::CNumericEdit(QWidget* parent) : QLineEdit(parent) {}

// selectionStart() is -1 without a selection, so the cursor's place stands in, with length 0. With
// "34" selected in "12345" the rules get start 2 and length 2.
int CNumericEdit::ReplacedStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

int CNumericEdit::ReplacedLength() const { return hasSelectedText() ? static_cast<int>(selectedText().size()) : 0; }

bool CNumericEdit::InsertChecked(const QString& text) {
  if (isReadOnly() || !m_rules.AcceptsInsert(text, this->text(), ReplacedStart(), ReplacedLength())) {
    QApplication::beep();
    return false;
  }
  insert(text);
  return true;
}

void CNumericEdit::keyPressEvent(QKeyEvent* event) {
  // Caught before the base class, whose own paste would insert the text unchecked.
  if (event == QKeySequence::Paste) {
    InsertChecked(PastedText(QClipboard::Clipboard));
    event->accept();
    return;
  }
  const QString typed = event->text();
  // Shortcuts and keys without text, such as the arrows, skip the check. Backspace can carry a
  // control character as its text, so the rules may be asked about it too.
  if (typed.size() == 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    if (!m_rules.AcceptsChar(typed.front(), text(), ReplacedStart(), ReplacedLength())) {
      QApplication::beep();
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void CNumericEdit::inputMethodEvent(QInputMethodEvent* event) {
  // Text composed by an input method is held to the rules as a paste is.
  const QString committed = event->commitString();
  // Empty while a text is still being composed; such events pass unchecked.
  if (!committed.isEmpty()) {
    if (!m_rules.AcceptsInsert(committed, text(), ReplacedStart(), ReplacedLength())) {
      QApplication::beep();
      event->ignore();
      return;
    }
  }
  QLineEdit::inputMethodEvent(event);
}

void CNumericEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  // popup() returns at once, so the menu has to delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (QAction* action : menu->actions()) {
    if (action->objectName() != QLatin1String("edit-paste")) continue;
    // Cuts the action's built-in paste; left connected, it would insert the text past the rules.
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, [this] { InsertChecked(PastedText(QClipboard::Clipboard)); });
  }
  menu->popup(event->globalPos());
}

void CNumericEdit::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button pastes the selection on systems that have one.
  if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
    if (!isReadOnly()) {
      // InsertChecked works at the cursor, so the cursor moves to the click first, and with
      // nothing selected the paste replaces nothing.
      setCursorPosition(cursorPositionAt(event->position().toPoint()));
      deselect();
      InsertChecked(PastedText(QClipboard::Selection));
    }
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

bool CNumericEdit::AcceptsDrop(const QDropEvent* event) {
  if (!event->mimeData()->hasText()) return false;
  const int at = cursorPositionAt(event->position().toPoint());
  // Judged as a pure insertion at the pointer, hence length 0. Unlike a paste, the text is not
  // trimmed: "12 " is tested with its blank.
  return m_rules.AcceptsInsert(event->mimeData()->text(), text(), at, 0);
}

void CNumericEdit::dragMoveEvent(QDragMoveEvent* event) {
  if (!AcceptsDrop(event)) {
    event->ignore();
    return;
  }
  QLineEdit::dragMoveEvent(event);
}

void CNumericEdit::dropEvent(QDropEvent* event) {
  if (!AcceptsDrop(event)) {
    QApplication::beep();
    event->ignore();
    return;
  }
  QLineEdit::dropEvent(event);
}
