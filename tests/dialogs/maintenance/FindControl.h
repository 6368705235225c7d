#pragma once
// A dialog's control by its id (the object name the dialogs give their controls).
#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

template <class Control>
Control* Find(QWidget& dialog, int id) {
  Control* control = dialog.findChild<Control*>(QString::number(id));
  EXPECT_NE(control, nullptr) << id;
  return control;
}
