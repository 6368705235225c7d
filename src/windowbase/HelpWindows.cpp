#include "windowbase/HelpWindows.h"

#include <QApplication>

CHelpWindows::~CHelpWindows() { delete m_window.data(); }

void CHelpWindows::Show(const QUrl& page) {
  QWidget* modal = QApplication::activeModalWidget();
  if (!m_window) {
    m_window = new CHelpWindow(modal);
  } else if (m_window->parentWidget() != modal) {
    // A window of a dialog that is no longer modal is blocked by the one that is now, or stays
    // with a dialog that may go: it follows the running one, or stands alone.
    m_window->setParent(modal, m_window->windowFlags());
  }
  m_window->ShowTopic(page);
}
