#pragma once
// A page controller's verdict on its values, without widgets: the message, the id of the
// control to select (0: none) and the icon of the message. The page turns it into a
// PageValidationInfo for its sheet.
#include <QString>

#include "platform/Prompt.h"
#include "windowbase/PageValidationInfo.h"

struct PageProblem {
  bool valid = true;
  QString message;
  int controlId = 0;
  platform::PromptIcon icon = platform::PromptIcon::Error;

  static PageProblem Invalid(const QString& text, int control,
                             platform::PromptIcon icon = platform::PromptIcon::Error) {
    return {false, text, control, icon};
  }
};

// Fills a page's validation record from a verdict, naming the control that holds the bad value;
// true when the values are valid.
inline bool ReportPageProblem(const PageProblem& problem, QWidget* control, PageValidationInfo& info) {
  if (problem.valid) return true;
  info.Set(control, problem.message, problem.icon);
  return false;
}
