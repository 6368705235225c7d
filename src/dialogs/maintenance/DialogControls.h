#pragma once
// Small helpers of the maintenance dialogs: controls named by their ids so that tests and help
// find them.
#include <QString>

namespace maintenance {

template <class Control>
Control* Named(Control* control, int id) {
  control->setObjectName(QString::number(id));
  return control;
}

}  // namespace maintenance
