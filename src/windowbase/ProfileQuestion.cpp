/*
 * Tells whether a recipe has a compare profile and lets the user choose one in the item editor,
 * with the pending flag of WindowState raised only around the editor call.
 */
#include "windowbase/ProfileQuestion.h"

#include "app/BaseFoodDocument.h"
#include "food/Recipe.h"
#include "platform/Prompt.h"
#include "windowbase/ItemDialogs.h"
#include "windowbase/WindowState.h"

namespace windowbase {

bool HasCompareProfile(const CBaseFoodDocument& document) {
  const auto* recipe = dynamic_cast<const CRecipe*>(document.GetBaseFood());
  int kind = 0;
  return recipe && recipe->GetCompareKind(kind);
}

bool AskSelectProfile(CBaseFoodDocument& document, const QString& message) {
  if (!dynamic_cast<const CRecipe*>(document.GetBaseFood())) return false;
  if (platform::AskYesNo(message + QStringLiteral(" Would you like to select a profile?"),
                         platform::PromptAnswer::No) != platform::PromptAnswer::Yes)
    return false;
  const auto& edit = GetItemDialogs().EditItem;
  if (!edit) return false;
  windowbase::WindowState().SetProfilePromptPending(true);
  const bool changed = edit(document, kCompareToPageTemplate);
  // The request belongs to this question alone, whether or not a sheet took it.
  windowbase::WindowState().SetProfilePromptPending(false);
  // A changed recipe is not enough: the user may have edited something else and left the profile
  // unset, so the document is asked again.
  return changed && HasCompareProfile(document);
}

}  // namespace windowbase
