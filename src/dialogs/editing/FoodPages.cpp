/*
 * Hands the item sheets one factory per page kind, each serving both recipes and ingredients. A
 * factory builds its page from the context it is called with, which supplies the item, the item
 * kind and the read-only and wizard settings. The factories capture nothing, so they hold no item
 * between calls.
 */
#include "dialogs/editing/FoodPages.h"

#include "dialogs/editing/BaseFoodCostPage.h"
#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "dialogs/editing/BaseFoodYieldsPage.h"
#include "dialogs/editing/IngredientNutrientsPage.h"
#include "dialogs/editing/ItemSheetPages.h"
#include "dialogs/editing/RecipeNutrientsPage.h"

namespace editing {

void InstallFoodPages() {
  const std::vector<ItemSheetKind> kinds{ItemSheetKind::Recipe, ItemSheetKind::Ingredient};
  SetItemPageFactory(ItemPage::Nutrients, kinds, [](const ItemPageContext& context) -> CTARQPropertyPage* {
    CBaseFoodInterface* item = context.sheet.GetItem();
    // A recipe's values are computed from its items: its page is never editable nor a wizard's.
    if (context.kind == ItemSheetKind::Recipe) return new CRecipeNutrientsPage(item, false, false);
    return new CIngredientNutrientsPage(item, context.spec.readOnly, context.spec.wizard);
  });
  SetItemPageFactory(ItemPage::Yields, kinds, [](const ItemPageContext& context) -> CTARQPropertyPage* {
    const bool recipe = context.kind == ItemSheetKind::Recipe;
    return new CBaseFoodYieldsPage(context.sheet.GetItem(), context.spec.bitmap, context.spec.caption,
                                   context.spec.readOnly, context.spec.wizard, recipe);
  });
  SetItemPageFactory(ItemPage::Cost, kinds, [](const ItemPageContext& context) -> CTARQPropertyPage* {
    // A recipe's cost page is not told of a wizard: with the wizard flag set, an ingredient passes
    // true and a recipe false. The yields page above gets the flag unchanged for both.
    const bool recipe = context.kind == ItemSheetKind::Recipe;
    return new CBaseFoodCostPage(context.sheet.GetItem(), context.spec.bitmap, context.spec.readOnly,
                                 !recipe && context.spec.wizard, recipe);
  });
}

}  // namespace editing
