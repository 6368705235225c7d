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

// Once a dialog of the class is the active modal window, runs the clicks on it. It asks again
// every few milliseconds, so a dialog that opens only after another closes (a selection, then
// the edit of what was chosen) is met too; none within the time is a failure.
template <class Dialog>
void WhenModal(std::function<void(Dialog&)> clicks, int timeoutMs = 30000) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, clicks, deadline = QDeadlineTimer(timeoutMs)] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog && dialog->isVisible()) {
      poll->stop();
      poll->deleteLater();
      clicks(*dialog);
    } else if (deadline.hasExpired()) {
      poll->stop();
      poll->deleteLater();
      ADD_FAILURE() << "no " << Dialog::staticMetaObject.className() << " came up";
    }
  });
  poll->start();
}
