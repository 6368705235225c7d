#pragma once
// A dialog's control by its id (the object name the dialogs give their controls), and clicks
// run on a modal dialog once it shows.
#include <gtest/gtest.h>

#include <QApplication>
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
