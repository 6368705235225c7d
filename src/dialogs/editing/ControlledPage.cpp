#include "dialogs/editing/ControlledPage.h"

#include <QBoxLayout>
#include <QLabel>

bool CControlledPage::Report(const PageProblem& problem, PageValidationInfo& info) const {
  if (problem.valid) return true;
  info.Set(Control(problem.controlId), problem.message, platform::PromptIcon::Error);
  return false;
}

void CControlledPage::AddExplanation(QBoxLayout& layout, const QString& text) {
  auto* label = new QLabel(text, this);
  label->setWordWrap(true);
  layout.addWidget(label);
}
