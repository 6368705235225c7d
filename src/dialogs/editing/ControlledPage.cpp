#include "dialogs/editing/ControlledPage.h"

bool CControlledPage::Report(const PageProblem& problem, PageValidationInfo& info) const {
  if (problem.valid) return true;
  info.Set(Control(problem.controlId), problem.message, platform::PromptIcon::Error);
  return false;
}
