#pragma once
// The wait cursor over the whole program while it lives; nothing without a GUI application
// (the tests of the layers below the windows, the database tool).
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace platform {

class WaitCursor {
 public:
  WaitCursor() : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (m_shown) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~WaitCursor() {
    if (m_shown) QGuiApplication::restoreOverrideCursor();
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool m_shown;
};

}  // namespace platform
