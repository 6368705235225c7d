/*
 * Builds the sheet that edits an item, runs it modally and, for a document, carries the result
 * back into the document's item. EditDocumentItem clones the item and hands the clone to
 * ShowSheet, which finds its kind, has CreateSheet fill and position the sheet, and turns the
 * dialog result into a choice code. Only an accepted result leads to the copy back, the modified
 * flag and the view update. The page last active is kept per kind in the single editor instance,
 * so the next sheet of that kind can open there.
 */
#include "dialogs/editing/ItemSheetEditor.h"

#include "app/BaseFoodDocument.h"
#include "app/DocumentChoices.h"
#include "app/ItemDocumentFrame.h"
#include "dialogs/editing/IngredientFormPropertySheet.h"
#include "dialogs/editing/ItemSheets.h"
#include "dialogs/editing/PersonFormPropertySheet.h"
#include "dialogs/editing/RecipeCompareToProfilePage.h"
#include "dialogs/editing/RecipeFormPropertySheet.h"
#include "food/BaseFoodInterface.h"
#include "food/Recipe.h"
#include "label/LabelInterface.h"
#include "platform/Prompt.h"
#include "settings/ItemLoading.h"
#include "settings/Product.h"
#include "util/ObjectKey.h"
#include "windowbase/ReportViewLookup.h"
#include "windowbase/WaitCursor.h"
#include "windowbase/WindowState.h"

namespace editing {

namespace {

// The view hint of a changed recipe.
constexpr int kRecipeChangedHint = 0x10000000;
// The view class of a recipe's MyPlate report window.
constexpr const char* kMyPlateRecipeView = "CRecipeMyPyramidReportView";

}  // namespace

CItemSheetEditor& CItemSheetEditor::Instance() {
  static CItemSheetEditor editor;
  return editor;
}

// Writes kind only when the answer is true; after false the caller's variable is unchanged and may
// still be uninitialised.
bool CItemSheetEditor::KindOf(const CBaseFoodInterface& item, ItemSheetKind& kind) {
  switch (item.GetObjectType()) {
    case ObjPerson:
      kind = ItemSheetKind::Person;
      return true;
    case ObjRecipe:
      kind = ItemSheetKind::Recipe;
      return true;
    case ObjIngredient:
      kind = ItemSheetKind::Ingredient;
      return true;
    default:
      return false;
  }
}

std::unique_ptr<CBaseFoodPropertySheet> CItemSheetEditor::CreateSheet(CBaseFoodInterface& item, ItemSheetKind kind,
                                                                      bool newItem, int templateId,
                                                                      CLabelInterface* labelProxy, QWidget* parent) {
  const SheetMode mode = GetSheetMode(newItem);
  std::unique_ptr<CBaseFoodPropertySheet> sheet;
  switch (kind) {
    case ItemSheetKind::Person:
      sheet = std::make_unique<CPersonFormPropertySheet>(&item, mode, parent);
      break;
    case ItemSheetKind::Recipe:
      sheet = std::make_unique<CRecipeFormPropertySheet>(&item, labelProxy, mode, parent);
      break;
    case ItemSheetKind::Ingredient: {
      auto ingredient = std::make_unique<CIngredientFormPropertySheet>(&item, mode, parent);
      ingredient->SetStartPageIndex(-1);
      // The pages have to be in the sheet before the template lookup and the page count below use
      // them.
      ingredient->AddPages();
      sheet = std::move(ingredient);
      break;
    }
  }
  // This default stays in place when a template id is asked for but no page of the sheet has it.
  int start = newItem ? 0 : GetLastPage(kind);
  if (templateId != -1) {
    const int found = PageIndexOfTemplate(*sheet, templateId);
    if (found >= 0) start = found;
  }
  // The remembered index can lie past the end, because the page list changes with the
  // application's switches: index 8 in a sheet of 7 pages becomes 6. For a sheet without pages the
  // inner maximum turns -1 into 0, which keeps the bounds in order.
  sheet->SetFirstPage(qBound(0, start, qMax(0, sheet->GetPageCount() - 1)));
  // A report window's profile question opened the recipe on its Compare To page: the page
  // opens with the comparison on, once.
  if (kind == ItemSheetKind::Recipe && templateId == CRecipeCompareToProfilePage::kTreeTemplate &&
      windowbase::WindowState().IsProfilePromptPending()) {
    const int index = PageIndexOfTemplate(*sheet, templateId);
    if (auto* compare = index >= 0 ? dynamic_cast<CRecipeCompareToProfilePage*>(sheet->GetPage(index)) : nullptr)
      compare->SetAskForProfile(true);
    // Cleared even when the page was not found, so that the request does not carry over to a later
    // sheet.
    windowbase::WindowState().SetProfilePromptPending(false);
  }
  return sheet;
}

int CItemSheetEditor::ShowSheet(CBaseFoodInterface& item, bool newItem, int templateId, QWidget* parent) {
  ItemSheetKind kind;
  if (!KindOf(item, kind)) return kChoiceCancel;
  // Declared before the sheet, which receives it as a plain pointer, so that the proxy is
  // destroyed after the sheet.
  std::unique_ptr<CLabelInterface> labelProxy;
  // The recipe's Label Serving Information page works on a label around the recipe; without
  // one the sheet opens without that page.
  if (kind == ItemSheetKind::Recipe && util::Product().UsesItemLabels()) labelProxy.reset(util::ItemLoading().CreateLabelProxy(&item));
  std::unique_ptr<CBaseFoodPropertySheet> sheet;
  {
    windowbase::WaitCursor wait;
    sheet = CreateSheet(item, kind, newItem, templateId, labelProxy.get(), parent);
  }
  if (BeforeRun) BeforeRun(*sheet);
  const int result = sheet->exec();
  // The page is remembered after a cancel too. It and the wizard flag must be read before the
  // reset below destroys the sheet.
  SetLastPage(kind, sheet->GetActiveIndex());
  const bool wizard = sheet->IsWizard();
  sheet.reset();
  if (result != QDialog::Accepted) return kChoiceCancel;
  return wizard ? kChoiceFinish : kChoiceOk;
}

bool CItemSheetEditor::EditDocumentItem(CBaseFoodDocument& document, int templateId, QWidget* parent) {
  CBaseFoodInterface* item = document.GetBaseFood();
  // A document without an item and a clone that comes back null end in the same message, with
  // nothing changed.
  std::unique_ptr<CBaseFoodInterface> copy = item ? item->Clone() : nullptr;
  if (!copy) {
    platform::ShowMessage(QStringLiteral("Failed to load object."), platform::PromptIcon::Error);
    return false;
  }
  const int result = ShowSheet(*copy, false, templateId, parent);
  if (result != kChoiceOk && result != kChoiceFinish) return false;
  // The MyPlate report needs a serving size: its window closes when the recipe has none.
  const auto* recipe = dynamic_cast<const CRecipe*>(copy.get());
  // Judged by the edited copy, since the document's item still has its old serving type here. For
  // an item that is not a recipe the cast gives null and the step is skipped.
  if (recipe && recipe->GetServingSizeType() == CRecipe::kNoServing)
    windowbase::CloseReportView(document, QString::fromLatin1(kMyPlateRecipeView));
  // When the copy back fails, the document is not marked as modified and its views are not
  // updated.
  if (!item->Copy(*copy)) return false;
  document.SetModifiedFlag(true);
  document.UpdateViews(nullptr, item->GetObjectType() == ObjRecipe ? kRecipeChangedHint : 0);
  // The task panel lists the document by its item's name, which the sheet may have changed.
  if (IItemDocumentFrame* frame = ItemDocumentFrame()) frame->SetActiveDocument(&document, 1);
  return true;
}

}  // namespace editing
