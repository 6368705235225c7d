/*
 * Loads, opens and saves a recipe as a document and keeps a label proxy in step with it. The proxy
 * holds a plain pointer to the recipe owned by the base document, so whatever replaces or drops
 * the recipe must also replace or drop the proxy. Opening also checks that the foods used were
 * found, and only then looks at the label option.
 */
#include "app/RecipeDoc.h"

#include "app/DocumentChoices.h"
#include "app/TARQApp.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "label/LabelProxy.h"
#include "labeloptions/LabelOption.h"
#include "platform/Prompt.h"
#include "util/MeasureInfo.h"

const char* const kItemsNotFoundText =
    "Some ingredients or recipes (needed to do a complete analysis) were not found\n"
    "Look for items prefixed by \"NO DATA\".  See the documentation for ways to fix these items.";

void CheckItemLabelOption(CBaseFoodInterface* item) {
  CTARQApp* app = CTARQApp::GetApp();
  if (!app || !item) return;
  int value = 0;
  // The value filled in by the check is passed on to the update, so the two calls belong together.
  if (!app->CheckLabelOption(item->GetLabelOption(), value)) app->UpdateItemLabelOption(item, value);
}

bool IsCompletelyLoaded(CBaseFoodInterface* item) {
  CFoodlist* list = item ? item->AsFoodlist() : nullptr;
  // No item, or an item that is no food list, has nothing that could be missing and counts as
  // complete.
  if (!list) return true;
  // Null entries are skipped; the first entry that is not loaded settles the answer.
  for (int i = 0; i < list->GetItemCount(); ++i)
    if (const CFoodlistItem* entry = list->GetItem(i); entry && !entry->IsLoaded()) return false;
  return true;
}

CRecipeDoc::CRecipeDoc() = default;

// Goes through SetBaseFood instead of the base constructor, so that the label proxy is made as
// well. Inside a constructor the call reaches this class's own version.
CRecipeDoc::CRecipeDoc(std::unique_ptr<CBaseFoodInterface> item) { SetBaseFood(std::move(item)); }

// Defined here because the header only declares CLabelProxy, and the unique_ptr needs the full
// type to delete it.
CRecipeDoc::~CRecipeDoc() = default;

QString CRecipeDoc::GetSaveQuestionName() const { return QStringLiteral("Recipe: %1").arg(GetItemName()); }

std::unique_ptr<CBaseFoodInterface> CRecipeDoc::LoadItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                                                         bool create, bool checkGroups, int& status) {
  std::unique_ptr<CRecipe> recipe;
  status = CTARQApp::GetApp()->LoadRecipe(conn, key, create, checkGroups, recipe, false);
  return recipe;
}

bool CRecipeDoc::InitNewItem(bool) {
  const int result = DocumentChoices().EditNewItem(*this, -1);
  return result == kChoiceOk || result == kChoiceFinish;
}

void CRecipeDoc::SetBaseFood(std::unique_ptr<CBaseFoodInterface> item) {
  // The proxy points at the old recipe: it goes first.
  m_labelProxy.reset();
  // Must run before GetBaseFood below, which then answers the new recipe. With a null item no
  // proxy is made.
  CBaseFoodDocument::SetBaseFood(std::move(item));
  if (CBaseFoodInterface* recipe = GetBaseFood())
    m_labelProxy = std::make_unique<CLabelProxy>(recipe->GetObjectKey(), recipe);
}

void CRecipeDoc::DeleteContents() {
  // Dropped first, as in SetBaseFood, so that it never outlives the recipe it points at.
  m_labelProxy.reset();
  CBaseFoodDocument::DeleteContents();
}

bool CRecipeDoc::SaveAs() {
  CRecipe* recipe = GetRecipe();
  if (!recipe) return false;
  // Taken while the recipe still has its old keys; the two steps below change the open recipe in
  // place.
  std::unique_ptr<CBaseFoodInterface> copy = recipe->Clone();
  recipe->AssignNewItemKeys();
  if (CLabelOption* option = recipe->GetLabelOption()) option->GetSupplementArray().AssignNewKeys();
  if (CBaseFoodDocument::SaveAs()) return true;
  // Goes through this class's SetBaseFood, so the proxy is rebuilt around the copy. Pointers to
  // the earlier recipe or proxy must not be used after a failed save.
  if (copy) SetBaseFood(std::move(copy));
  return false;
}

bool CRecipeDoc::OnOpenDocument(const QString& path) {
  if (!CBaseFoodDocument::OnOpenDocument(path)) return false;
  // An incomplete recipe gets the warning and its label option is left alone. The document still
  // counts as opened either way.
  if (!IsCompletelyLoaded(GetBaseFood()))
    platform::ShowMessage(QLatin1String(kItemsNotFoundText), platform::PromptIcon::Warning);
  else
    CheckItemLabelOption(GetBaseFood());
  return true;
}

CRecipe* CRecipeDoc::GetRecipe() const { return dynamic_cast<CRecipe*>(GetBaseFood()); }

CLabelInterface* CRecipeDoc::GetLabelData() const { return m_labelProxy.get(); }

double CRecipeDoc::GetMeasureCount(const CMeasureInfo& measure) const {
  CRecipe* recipe = GetRecipe();
  if (!recipe) return 0.0;
  // Measure 99 is one whole recipe, cooked and adjusted.
  CNutrientFormatOption option(1.0, CQuantityMeasure::kWholeItemKey, CNutrientFormatOption::kApplyBoth,
                               CNutrientFormatOption::kStoredElseComputed);
  const double grams = recipe->GetWeight(option);
  const double factor = measure.GetConversionFactor();
  // A recipe of 500 grams and a measure with factor 250 gives 2. A factor of 0 would divide by
  // zero, so the grams come back unchanged.
  return grams > 0.0 && factor != 0.0 ? grams / factor : grams;
}
