/*
 * Converts between the import operation in the document and the type and radio the page shows, and
 * checks the file names. GetSelectedOperation and ShowOperation are inverses and must change
 * together.
 */
#include "dialogs/settings/ImportDocController.h"

#include "importexport/VardolinDoc.h"

namespace settingsdialogs {

void ImportDocController::Init() {
  InitFileNames(QStringLiteral("Import.txt"));
  ShowOperation();
}

int ImportDocController::GetSelectedOperation(int documentType, int radio) {
  if (documentType < 0 || documentType > 1 || radio < 0 || radio > 1) return -1;
  // Each type owns two consecutive operations: type 1 with radio 1 gives 3, which ShowOperation
  // splits back into 3 / 2 = 1 and 3 % 2 = 1.
  return documentType * 2 + radio;
}

void ImportDocController::ShowOperation() {
  const int operation = Document().GetOperation();
  // An operation outside the range shows as the first type and radio, and the document keeps its
  // value.
  const bool known = operation >= IngredientUpdate && operation <= RecipeCreate;
  m_type = known ? operation / 2 : 0;
  m_radio = known ? operation % 2 : 0;
}

int ImportDocController::MatchAction() const { return Document().GetMatchAction(); }

void ImportDocController::SetMatchAction(int action) { Document().SetMatchAction(action); }

PageProblem ImportDocController::Validate() const {
  const CVardolinDoc& doc = Document();
  if (doc.GetImportExportFile().isEmpty()) return PageProblem::Invalid(QStringLiteral("Source file name is empty."), 0);
  if (doc.GetErrorLogFile().isEmpty())
    return PageProblem::Invalid(QStringLiteral("Error log file name is empty."), ErrorLogControl);
  return {};
}

}  // namespace settingsdialogs
