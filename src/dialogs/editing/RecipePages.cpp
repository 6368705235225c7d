/*
 * Registers factories that build editor pages for recipe and ingredient sheets. Each registration
 * pairs a page with the sheet kinds it serves and a function that receives the sheet's context. A
 * factory reads the item and the product settings when it is called, not when it is registered. It
 * returns null when the item or label proxy it needs is absent.
 */
#include "dialogs/editing/RecipePages.h"

#include "dialogs/editing/AllergensGroupsPage.h"
#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "dialogs/editing/IngredientIngrStmtPage.h"
#include "dialogs/editing/ItemSheetPages.h"
#include "dialogs/editing/RecipeCompareToProfilePage.h"
#include "dialogs/editing/RecipeHACCPPage.h"
#include "dialogs/editing/RecipeLabelServingInfoPage.h"
#include "dialogs/editing/RecipeMethodPage.h"
#include "food/Recipe.h"
#include "person/Person.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "windowbase/WindowState.h"

namespace editing {

namespace {

// Null when the sheet has no item or the item is not a CRecipe; the factories that call this then
// return no page.
CRecipe* RecipeOf(const ItemPageContext& context) { return dynamic_cast<CRecipe*>(context.sheet.GetItem()); }

}  // namespace

void InstallRecipePages() {
  // The caption comes from the page spec and so replaces the default in the page's constructor.
  SetItemPageFactory(ItemPage::Method, {ItemSheetKind::Recipe}, [](const ItemPageContext& context) {
    CRecipe* recipe = RecipeOf(context);
    return recipe ? new CRecipeMethodPage(*recipe, context.spec.wizard, context.spec.caption) : nullptr;
  });
  SetItemPageFactory(ItemPage::HACCP, {ItemSheetKind::Recipe}, [](const ItemPageContext& context) {
    CRecipe* recipe = RecipeOf(context);
    return recipe ? new CRecipeHACCPPage(*recipe, context.spec.bitmap, context.spec.readOnly, context.spec.wizard)
                  : nullptr;
  });
  SetItemPageFactory(ItemPage::CompareTo, {ItemSheetKind::Recipe}, [](const ItemPageContext& context) {
    CRecipe* recipe = RecipeOf(context);
    const bool persons = util::Product().HasPersons();
    // Select... offers the stored persons only and loads the one chosen.
    auto choosePerson = []() -> std::unique_ptr<CBaseFoodInterface> {
      // The chosen person is loaded into this local and leaves as its base interface, with
      // ownership passing to the caller. The lambda captures nothing, so the page can keep it
      // after the context is gone.
      std::unique_ptr<CPerson> person;
      windowbase::WindowState().SelectAndLoadPerson(false, true, person);
      return person;
    };
    return recipe ? new CRecipeCompareToProfilePage(*recipe, context.spec.readOnly, context.spec.wizard, persons,
                                                    choosePerson)
                  : nullptr;
  });
  // The return type is spelled out because the body returns both nullptr and a page pointer, from
  // which a lambda cannot deduce one type. The factories above avoid this with a conditional
  // expression.
  SetItemPageFactory(ItemPage::LabelServing, {ItemSheetKind::Recipe},
                     [](const ItemPageContext& context) -> CTARQPropertyPage* {
                       // This page works on the label proxy, not on the sheet's item, so the proxy
                       // is what decides whether it exists.
                       if (!context.labelProxy) return nullptr;
                       return new CRecipeLabelServingInfoPage(context.spec.TemplateId(), context.spec.bitmap,
                                                              context.labelProxy, context.spec.wizard);
                     });
  SetItemPageFactory(ItemPage::IngredientStatement, {ItemSheetKind::Ingredient},
                     [](const ItemPageContext& context) -> CTARQPropertyPage* {
                       CBaseFoodInterface* item = context.sheet.GetItem();
                       if (!item) return nullptr;
                       // The language flags and the upper-case preference are read once here and
                       // handed over as values. Upper case is requested for a preference of
                       // exactly 1.
                       return new CIngredientIngrStmtPage(*item, context.spec.readOnly, context.spec.wizard,
                                                          util::Product().IsLanguageShown(2),
                                                          util::Product().IsLanguageShown(3),
                                                          util::Preferences().GetIngredientStmtForceUpperCase() == 1);
                     });
  // One factory serves both sheet kinds because the page needs no more than the base food
  // interface, so no cast to CRecipe is made.
  SetItemPageFactory(ItemPage::Allergens, {ItemSheetKind::Recipe, ItemSheetKind::Ingredient},
                     [](const ItemPageContext& context) -> CTARQPropertyPage* {
                       CBaseFoodInterface* item = context.sheet.GetItem();
                       return item ? new CAllergensGroupsPage(*item, context.spec.readOnly, context.spec.wizard)
                                   : nullptr;
                     });
}

}  // namespace editing
