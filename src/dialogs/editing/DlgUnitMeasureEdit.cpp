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
  m_quiet = false;
}

void CDlgUnitMeasureEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
    QString text;
    m_measures.ArrowKey(event->key() == Qt::Key_Down, text);
    if (m_measures.GetSelection() >= 0) {
      SetTextQuietly(text);
      selectAll();
    }
    Q_EMIT ListChanged();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void CDlgUnitMeasureEdit::OnTextEdited(const QString& text) {
  if (m_quiet) return;
  const CMeasureTypeAhead::TextOutcome outcome = m_measures.TextChanged(text);
  if (outcome.beep) QApplication::beep();
  if (outcome.restore) SetTextQuietly(outcome.restoredText);
  Q_EMIT ListChanged();
}
