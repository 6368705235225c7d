#pragma once
// A dialog's control by its id (the object name the dialogs give their controls), and clicks
// run on a modal dialog once it shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "support/EventWait.h"

template <class Control>
Control* Find(QWidget& dialog, int id) {
  Control* control = dialog.findChild<Control*>(QString::number(id));
  EXPECT_NE(control, nullptr) << id;
  return control;
}

// Once the dialog of the class shows, runs the clicks on it.
template <class Dialog>
void WhenShown(std::function<void(Dialog&)> clicks) {
  QTimer::singleShot(0, [clicks] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<Dialog*>(top); dialog && dialog->isVisible()) clicks(*dialog);
  });
}

// Once the window that active() answers (the active modal window, the open pop-up menu) is of
// the class, runs the clicks on it. It asks again every few milliseconds, so a window that
// opens only after another closes (a selection, then the edit of what was chosen) is met too;
// none within the time is a failure.
template <class Window>
void WhenActive(QWidget* (*active)(), std::function<void(Window&)> clicks, int timeoutMs = testsupport::kEventWaitMs) {
  // The application owns the poll: a deleteLater posted inside a nested modal loop that the test
  // never returns to would otherwise leave the timer behind at the end.
  auto* poll = new QTimer(QCoreApplication::instance());
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, active, clicks, deadline = QDeadlineTimer(timeoutMs)] {
    auto* window = qobject_cast<Window*>(active());
    if (window && window->isVisible()) {
      poll->stop();
      poll->deleteLater();
      clicks(*window);
    } else if (deadline.hasExpired()) {
      poll->stop();
      poll->deleteLater();
      ADD_FAILURE() << "no " << Window::staticMetaObject.className() << " came up";
    }
  });
  poll->start();
}

template <class Dialog>
void WhenModal(std::function<void(Dialog&)> clicks, int timeoutMs = testsupport::kEventWaitMs) {
  WhenActive<Dialog>(&QApplication::activeModalWidget, std::move(clicks), timeoutMs);
}

template <class Menu>
void WhenPopup(std::function<void(Menu&)> clicks, int timeoutMs = testsupport::kEventWaitMs) {
  WhenActive<Menu>(&QApplication::activePopupWidget, std::move(clicks), timeoutMs);
}
