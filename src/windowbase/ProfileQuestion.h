#pragma once
// The profile question of the recipe reports that compare with a profile: the user is told why
// and may choose one now on the recipe's Compare To page (the item editor of ItemDialogs.h).
#include <QString>

class CBaseFoodDocument;

namespace windowbase {

// The template id of the recipe sheet's Compare To page.
constexpr int kCompareToPageTemplate = 184;

// Whether the document's recipe is compared with a profile (a standard profile or a person).
bool HasCompareProfile(const CBaseFoodDocument& document);

// Asks the message followed by " Would you like to select a profile?"; Yes opens the recipe's
// editor on its Compare To page with the application's profile request pending (the page then
// opens with the comparison on). True when the recipe has a profile afterwards; false for No, a
// document without a recipe, a cancelled editor or no editor.
bool AskSelectProfile(CBaseFoodDocument& document, const QString& message);

}  // namespace windowbase
