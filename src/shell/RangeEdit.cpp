#include "shell/RangeEdit.h"

#include <QKeyEvent>

void CRangeEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    Q_EMIT goToRecord();
    event->accept();
    return;
  }
  // Only digits are typed; editing and moving keys keep working.
  const QString text = event->text();
  if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isDigit()) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}
