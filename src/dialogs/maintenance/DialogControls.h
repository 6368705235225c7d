#pragma once
// Small helpers of the maintenance dialogs: the application's offer of persons and labels (none
// without an application), and controls named by their ids so that tests and help find them.
#include <QString>

#include "app/TARQApp.h"

namespace maintenance {

inline bool AppHasPersons() {
  const CTARQApp* app = CTARQApp::GetApp();
  return app && app->HasPersons();
}

inline bool AppHasLabels() {
  const CTARQApp* app = CTARQApp::GetApp();
  return app && app->HasLabels();
}

template <class Control>
Control* Named(Control* control, int id) {
  control->setObjectName(QString::number(id));
  return control;
}

}  // namespace maintenance
