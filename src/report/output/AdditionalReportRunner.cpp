/*
 * Opens a report window for a document, given the path of the report chosen. The definition is
 * looked up and matched to the document type, then a recipe may need a profile, and only then is
 * the view built and initialized. The frame is created last, so a refusal at an earlier step
 * leaves no window behind.
 */
#include "report/output/AdditionalReportRunner.h"

#include <QMdiArea>

#include "app/BaseFoodDocument.h"
#include "food/Recipe.h"
#include "platform/Prompt.h"
#include "report/output/AdditionalReportDefinitions.h"
#include "report/output/AdditionalReportView.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/ProfileQuestion.h"

namespace reportoutput {

namespace {

// The bar graph and MyPlate reports of a recipe compare it with a profile.
bool HasProfileFor(CBaseFoodDocument& document, int dataType) {
  const auto* recipe = dynamic_cast<const CRecipe*>(document.GetBaseFood());
  int kind = 0;
  // Asks only for a recipe, with data type 5 or 7, that has no compare kind yet; everything else
  // passes. The kind's value is not used, only whether there is one.
  if (!recipe || (dataType != 5 && dataType != 7) || recipe->GetCompareKind(kind)) return true;
  const QString report = dataType == 5 ? QStringLiteral("Bar Graph") : QStringLiteral("My Plate");
  return windowbase::AskSelectProfile(
      document, QStringLiteral("You must select a profile to view the ") + report + QStringLiteral(" report."));
}

}  // namespace

bool RunAdditionalReport(CBaseFoodDocument& document, const QString& reportPath, QMdiArea* area, const QIcon& icon) {
  const AdditionalReportDefinition* definition = FindAdditionalReportDefinition(reportPath);
  if (!definition || !definition->Serves(document.GetDocumentType())) {
    platform::ShowMessage(QStringLiteral("Failed to open report: ") + reportPath, platform::PromptIcon::Error);
    return false;
  }
  // The area is tested first, so the user is not asked for a profile when there is nowhere to show
  // the report.
  if (!area || !HasProfileFor(document, definition->dataType)) return false;
  auto view = std::make_unique<CAdditionalReportView>(*definition, document);
  // On failure the unique_ptr still owns the view and deletes it.
  if (!view->Initialize()) return false;
  auto* frame = new CChildFrame;
  frame->setWindowIcon(icon);
  CAdditionalReportView* shown = view.release();
  frame->SetView(shown);
  shown->UpdateCaption();
  area->addSubWindow(frame);
  frame->show();
  shown->InitialUpdate();
  frame->Activate();
  return true;
}

}  // namespace reportoutput
