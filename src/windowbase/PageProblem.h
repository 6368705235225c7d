#pragma once
// A page controller's verdict on its values, without widgets: the message and the id of the
// control to select (0: none). The page turns it into a PageValidationInfo for its sheet.
#include <QString>

struct PageProblem {
  bool valid = true;
  QString message;
  int controlId = 0;

  static PageProblem Invalid(const QString& text, int control) { return {false, text, control}; }
};
