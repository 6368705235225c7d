/*
 * Puts a question in front of the base class's paste, then turns each element into recipe lines
 * through the base helpers and answers with the key of the line a helper returns. A refusal in
 * PasteElements ends the paste before the base class is reached.
 */
#include "xml/RecipeReportCutCopyPasteHandler.h"

#include "food/FoodlistItem.h"
#include "platform/Prompt.h"
#include "xml/XMLDataNode.h"

namespace clipboard {

namespace {

// A helper that returns no line becomes -1 here, so the overrides below need no null test.
int ItemKeyOf(const CFoodlistItem* line) { return line ? line->GetItemKey() : -1; }

}  // namespace

void CRecipeReportCutCopyPasteHandler::PasteElements(IClipboardReportHandler& handler, CXMLDataNode& root,
                                                     CLongVector& pastedKeys, int insertPosition) {
  // The first child alone decides whether to ask; an empty root goes straight to the base class.
  if (const CXMLDataNode* first = root.GetChildAt(0)) {
    const QString name = first->GetName();
    if ((name == QLatin1String("IntakeDay") || name == QLatin1String("Meal")) &&
        platform::AskYesNo(QStringLiteral("Pasting intakes or meals to a recipe can result in a large number of "
                                          "items being added to the recipe. Do you want to proceed?"),
                           platform::PromptAnswer::No, QString(),
                           platform::PromptIcon::Warning) != platform::PromptAnswer::Yes)
      return;
  }
  CFoodlistDocumentReportCutCopyPasteHandler::PasteElements(handler, root, pastedKeys, insertPosition);
}

int CRecipeReportCutCopyPasteHandler::PasteIntakeDay(IClipboardReportHandler& handler, CXMLDataNode& element) {
  return ItemKeyOf(PasteDayMeals(handler, element, -1));
}

int CRecipeReportCutCopyPasteHandler::PasteMeal(IClipboardReportHandler& handler, CXMLDataNode& element) {
  return ItemKeyOf(PasteMealItems(handler, element, -1));
}

int CRecipeReportCutCopyPasteHandler::PasteItem(IClipboardReportHandler& handler, CXMLDataNode& element,
                                                int insertPosition) {
  // Single items alone take a position; the day and meal overrides receive none.
  return ItemKeyOf(PasteItemElement(handler, element, 0, -1, insertPosition));
}

}  // namespace clipboard
