/*
 * Pushes and pops Qt's stack of override cursors, so each show needs its own hide, nested waits
 * included.
 */
#include "windowbase/WaitCursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace windowbase {

void ShowWaitCursor(bool show) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  if (show)
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  else
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace windowbase
