#include "report/framework/ReadOnlyEdit.h"

#include <QEvent>
#include <QKeyEvent>

CReadOnlyEdit::CReadOnlyEdit(QWidget* parent) : QLineEdit(parent) {}

bool CReadOnlyEdit::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      // Tab still moves the focus on, so that the edit is no trap.
      const auto* key = static_cast<QKeyEvent*>(event);
      if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
          !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QLineEdit::event(event);
      event->accept();
      return true;
    }
    case QEvent::ShortcutOverride:
      // The edit claims no key, so the window's shortcuts still work.
      event->ignore();
      return true;
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
      event->accept();
      return true;
    default:
      return QLineEdit::event(event);
  }
}
