/*
 * Gives the shared format page the import separators and the text for a heading row, and enables
 * Finish when a wizard sheet validates it, which always succeeds.
 */
#include "dialogs/settings/ImportFormatPage.h"

#include "dialogs/settings/SettingsChoices.h"
#include "windowbase/TARQPropertySheet.h"

CImportFormatPage::CImportFormatPage(CVardolinDoc* document, bool wizardMode)
    : CFormatOptionsPage(1706, document, wizardMode, settingsdialogs::ImportSeparatorTexts(),
                         QStringLiteral("Ignore First Row of File (First Row Is Headings)")) {}

bool CImportFormatPage::ValidateData(PageValidationInfo&) {
  if (IsWizardMode() && GetSheet()) GetSheet()->SetFinishEnabled(true);
  return true;
}
