/*
 * Finds the widget registered under the id in a controller's verdict, so that the problem is
 * reported at that control.
 */
#include "dialogs/editing/ControlledPage.h"

#include <QBoxLayout>
#include <QLabel>

bool CControlledPage::Report(const PageProblem& problem, PageValidationInfo& info) const {
  return ReportPageProblem(problem, Control(problem.controlId), info);
}

void CControlledPage::AddExplanation(QBoxLayout& layout, const QString& text) {
  auto* label = new QLabel(text, this);
  label->setWordWrap(true);
  layout.addWidget(label);
}
