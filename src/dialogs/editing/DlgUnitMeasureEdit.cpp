/*
 * Joins a line edit to a type-ahead list. Up and Down move the list's selection; other keys go to
 * QLineEdit, and the edits they make arrive in OnTextEdited, which may complete the text. Between
 * the two, m_before carries the old text.
 */
#include "dialogs/editing/DlgUnitMeasureEdit.h"

#include <QApplication>
#include <QKeyEvent>

#include "app/MeasureTypeAhead.h"

CDlgUnitMeasureEdit::CDlgUnitMeasureEdit(CMeasureTypeAhead& measures, QWidget* parent)
    : QLineEdit(parent), m_measures(measures) {
  connect(this, &QLineEdit::textEdited, this, &CDlgUnitMeasureEdit::OnTextEdited);
}

void CDlgUnitMeasureEdit::SetTextQuietly(const QString& text) {
  m_quiet = true;
  setText(text);
  m_before = text;
  m_quiet = false;
}

void CDlgUnitMeasureEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
    QString text;
    m_measures.ArrowKey(event->key() == Qt::Key_Down, text);
    if (m_measures.GetSelection() >= 0) {
      SetTextQuietly(text);
      selectAll();
      Q_EMIT NoMatch(QString());
    }
    Q_EMIT ListChanged();
    return;
  }
  // Must be taken first, because QLineEdit emits textEdited while it handles the key.
  m_before = text();
  QLineEdit::keyPressEvent(event);
}

void CDlgUnitMeasureEdit::OnTextEdited(const QString& text) {
  if (m_quiet) return;
  // Characters taken away (Backspace over a completion) are not completed again.
  const bool deleting = text.size() < m_before.size() && m_before.startsWith(text, Qt::CaseInsensitive);
  const CMeasureTypeAhead::TextOutcome outcome = m_measures.TextChanged(text, deleting);
  if (outcome.beep) QApplication::beep();
  if (outcome.rewrite) {
    SetTextQuietly(outcome.text);
    // Selects from selectFrom to the end: for a text of 5 characters and selectFrom 2, the last 3.
    setSelection(outcome.selectFrom, static_cast<int>(outcome.text.size()) - outcome.selectFrom);
  } else {
    m_before = text;
  }
  Q_EMIT NoMatch(outcome.noMatch ? text : QString());
  Q_EMIT ListChanged();
}
