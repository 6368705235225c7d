/*
 * Translates between the export operation stored in the document and the type, radio index and
 * radio texts that the page shows. A choice becomes an operation through GetSelectedOperation, and
 * ShowOperation goes the other way, reading the document afresh. The document holds the lasting
 * values; the texts and the panel flag kept here are derived from it and are only as fresh as the
 * last ShowOperation.
 */
#include "dialogs/settings/ExportDocController.h"

#include "dialogs/settings/SettingsChoices.h"
#include "importexport/VardolinDoc.h"

namespace settingsdialogs {

void ExportDocController::Init() {
  InitFileNames(QStringLiteral("Export.txt"));
  ShowOperation();
}

// Adding the radio index relies on the operations of a type being consecutive and in the order of
// the radio texts: type 1 with radio 2 gives ExportRecipeIngredients. Ingredients have no radios,
// so the radio is ignored for them.
int ExportDocController::GetSelectedOperation(int documentType, int radio) {
  switch (documentType) {
    case 0:
      return ExportIngredient;
    case 1:
      return radio >= 0 && radio <= 2 ? ExportRecipeAnalysis + radio : -1;
    case 2:
      return radio >= 0 && radio <= 1 ? ExportPersonSummary + radio : -1;
    default:
      return -1;
  }
}

// Gives the operation of the type's first radio, which exists even where the current radio index
// does not fit the type.
int ExportDocController::FallbackOperation(int documentType) const {
  return documentType == 2 ? ExportPersonSummary : documentType == 1 ? ExportRecipeAnalysis : ExportIngredient;
}

void ExportDocController::ShowOperation() {
  CVardolinDoc& doc = Document();
  const int operation = doc.GetOperation();
  m_showPanel = false;
  if (operation == ExportIngredient) {
    m_radioTexts.clear();
    m_type = 0;
  } else if (operation >= ExportRecipeAnalysis && operation <= ExportRecipeIngredients) {
    m_radioTexts = {QStringLiteral("Analysis - Includes analyzed recipe totals per serving."),
                    QStringLiteral("Label Rounded Analysis - Includes fields and rounded nutrient data in the") +
                        QString(47, QLatin1Char(' ')) + QStringLiteral("nutrition facts panel."),
                    QStringLiteral("Ingredients - Includes ingredients contained in the recipe.")};
    m_type = 1;
    // Inverse of the sum in GetSelectedOperation: ExportRecipeLabelRoundedAnalysis gives 1, the
    // second text above.
    m_radio = operation - ExportRecipeAnalysis;
    if (operation == ExportRecipeLabelRoundedAnalysis) {
      // The panel images go to the current folder until the user picks another.
      if (doc.GetNutritionFactsFolder().isEmpty()) doc.SetNutritionFactsFolder(CurrentFolder());
      // Stays false for the other operations because it was cleared at the top, so leaving this
      // analysis hides the panel settings again.
      m_showPanel = true;
    }
  } else {
    m_radioTexts = {QStringLiteral("Summary - Includes personal information, recommendations, and nutrient") +
                        QString(24, QLatin1Char(' ')) + QStringLiteral("averages for all days."),
                    QStringLiteral("Detail - Includes analyzed diet totals per day.")};
    m_type = 2;
    m_radio = operation == ExportPersonSummary ? 0 : operation == ExportPersonDetail ? 1 : m_radio;
  }
}

void ExportDocController::SetPanelFolder(const QString& folder) { Document().SetNutritionFactsFolder(folder); }

int ExportDocController::FileTypeIndex() const { return PanelFileTypeIndex(Document().GetNutritionFactsFileType()); }

void ExportDocController::SetFileTypeIndex(int index) { Document().SetNutritionFactsFileType(PanelFileTypeAt(index)); }

int ExportDocController::SuffixIndex() const { return Document().GetNutritionFactsSuffix(); }

void ExportDocController::SetSuffixIndex(int index) { Document().SetNutritionFactsSuffix(index); }

// Reports the first problem found, in the order of the checks. The panel folder counts only for
// the label-rounded analysis, since no other operation shows its controls.
PageProblem ExportDocController::Validate() const {
  const CVardolinDoc& doc = Document();
  if (doc.GetImportExportFile().isEmpty())
    return PageProblem::Invalid(QStringLiteral("Destination file name is empty."), ExportFileControl);
  if (doc.GetErrorLogFile().isEmpty())
    return PageProblem::Invalid(QStringLiteral("Error log file name is empty."), ErrorLogControl);
  if (doc.GetOperation() == ExportRecipeLabelRoundedAnalysis && doc.GetNutritionFactsFolder().isEmpty())
    return PageProblem::Invalid(QStringLiteral("Nutrition facts path is empty."), 0);
  return {};
}

}  // namespace settingsdialogs
