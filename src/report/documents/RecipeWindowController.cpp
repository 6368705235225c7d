/*
 * Turns recipe texts, grid facts and pane preferences into plain answers that the window's widgets
 * apply. RefreshHeader stores texts for the getters to return later, while the command and pane
 * rules are static and depend only on their arguments.
 */
#include "report/documents/RecipeWindowController.h"

#include <QStringList>

#include "food/ItemCaptions.h"
#include "food/Recipe.h"

namespace reportdocuments {

RecipeHeaderTexts ReadRecipeHeader(const CRecipe& recipe) {
  return {recipe.GetName(0), GetServingsText(recipe), GetWeightText(recipe), GetCostText(recipe),
          GetYieldAdjustmentText(recipe)};
}

void RecipeWindowController::RefreshHeader(const RecipeHeaderTexts& texts, bool showCost, bool hasLabels) {
  m_caption = texts.name;
  m_servings = texts.servings;
  m_weight = texts.weight;
  m_cost = showCost ? texts.cost : QString();
  m_yields.clear();
  m_yieldLines = 0;
  // The yields were emptied above, so without labels the text size has height 0 and the info box
  // keeps its base height of 78.
  if (!hasLabels) return;
  for (const QString& line : texts.yieldAdjustments.split(QLatin1Char('\n'))) {
    // Empty lines are dropped so that the count matches the text: "a\n\nb" becomes "a\nb\n" with 2
    // lines, a text 26 high and a box 104 high.
    if (line.isEmpty()) continue;
    m_yields += line + QLatin1Char('\n');
    ++m_yieldLines;
  }
}

std::optional<bool> RecipeWindowController::GetItemCommandState(int command, const ItemCommandFacts& facts) {
  const bool decided = command == kCommandAddItem || command == kCommandModifyItem || command == kCommandInsertItem ||
                       command == kCommandDeleteItem || command == kCommandPreviewItem || command == kCommandOpenItem;
  // Commands not decided here leave before the preview test, so print preview does not disable
  // them.
  if (!decided) return std::nullopt;
  if (facts.inPrintPreview) return false;
  const bool loadedItem = facts.itemSelected && facts.itemLoaded;
  switch (command) {
    case kCommandAddItem:
      return true;
    case kCommandModifyItem:
      if (facts.itemCount > 0 && facts.modifyAccepted) return true;
      return std::nullopt;
    case kCommandInsertItem:
      // An empty grid accepts an insert without a selection; otherwise a selected item must give
      // the position.
      return facts.rowCount == 0 || facts.itemSelected;
    case kCommandDeleteItem:
      return facts.selectedRows > 0;
    case kCommandPreviewItem:
      return loadedItem && facts.previewAvailable;
    case kCommandOpenItem:
      return loadedItem && facts.openAvailable;
    default:
      return std::nullopt;
  }
}

namespace {

// The four cases of wanted and existing: a wanted pane is shown or created, an unwanted one closed
// or left alone.
PaneStep StepFor(bool wanted, bool exists) {
  if (!wanted) return exists ? PaneStep::Close : PaneStep::None;
  return exists ? PaneStep::Show : PaneStep::Create;
}

}  // namespace

PaneStep RecipeWindowController::GetNotesPaneStep(int showNotes, bool exists) {
  return StepFor(showNotes != 0, exists);
}

PaneStep RecipeWindowController::GetFKeysPaneStep(int showLegend, bool exists) {
  return StepFor(showLegend != 0, exists);
}

}  // namespace reportdocuments
