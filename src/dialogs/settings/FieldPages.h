#pragma once
// The pages of the edit sheets that choose the fields of the file ("Selected Fields") and the
// records of an export ("Selection Criteria"). The sheets get them here, constructed on the
// document being edited with the sheet's wizard flag.
class CTARQPropertyPage;
class CVardolinDoc;

namespace settingsdialogs {

CTARQPropertyPage* MakeSelectedFieldsPage(CVardolinDoc* document, bool wizardMode);
CTARQPropertyPage* MakeSelectionCriteriaPage(CVardolinDoc* document, bool wizardMode);

}  // namespace settingsdialogs
