// The recipe window's controller: the form's texts and yield sizes, the default button, the
// item commands' states and the panes.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "report/documents/RecipeWindowController.h"
#include "support/PrintQString.h"

using reportdocuments::ItemCommandFacts;
using reportdocuments::PaneStep;
using reportdocuments::RecipeHeaderTexts;
using reportdocuments::RecipeWindowController;

namespace {

// Sample texts shared by the header tests, where only the yield text varies. The braces fill the
// struct by position, so the order of its members matters. The space after 400g is compared
// literally below.
RecipeHeaderTexts Pie(const QString& yields = QString()) {
  return {QStringLiteral("Apple Pie"), QStringLiteral("Number of Servings: 8 (50g per serving)"),
          QStringLiteral("Weight: 400g "), QStringLiteral("Cost: 4.00 (0.50 per serving)"), yields};
}

}  // namespace

TEST(RecipeWindowController, CostFollowsShowCostAndClearsWhenTurnedOff) {
  RecipeWindowController controller;
  // One controller goes through off, on and off again. The third step is the telling one: the cost
  // text from the second step has to be emptied, not just left unset.
  const struct {
    bool showCost;
    const char* cost;
  } steps[] = {{false, ""}, {true, "Cost: 4.00 (0.50 per serving)"}, {false, ""}};
  for (const auto& step : steps) {
    controller.RefreshHeader(Pie(), step.showCost, true);
    EXPECT_EQ(controller.GetCostText(), QLatin1String(step.cost)) << "ShowCost " << step.showCost;
    // Servings and weight come through unchanged whatever ShowCost says.
    EXPECT_EQ(controller.GetServingsText(), QStringLiteral("Number of Servings: 8 (50g per serving)"));
    EXPECT_EQ(controller.GetWeightText(), QStringLiteral("Weight: 400g "));
  }
}

TEST(RecipeWindowController, YieldLinesGiveTheTextAndBoxSizes) {
  // Each expected text has one newline after every line that is kept, the last one included. In
  // the fourth row the input splits into a line, an empty piece, a line and an empty piece, which
  // leaves 2 lines.
  const struct {
    const char* yields;
    bool hasLabels;
    const char* text;
    int lines;
  } cases[] = {
      {"", true, "", 0},
      {"Processing Loss 10%", true, "Processing Loss 10%\n", 1},
      {"Moisture Loss: 5 g\nProcessing Loss 10%", true, "Moisture Loss: 5 g\nProcessing Loss 10%\n", 2},
      // Empty lines count for nothing.
      {"Moisture Loss: 5 g\n\nFat Target: 2%\n", true, "Moisture Loss: 5 g\nFat Target: 2%\n", 2},
      // Without labels there are no yield lines.
      {"Moisture Loss: 5 g\nProcessing Loss 10%", false, "", 0},
  };
  // The controller is shared by the rows, so the last row also shows that the two lines of the row
  // before are dropped.
  RecipeWindowController controller;
  for (const auto& c : cases) {
    controller.RefreshHeader(Pie(QLatin1String(c.yields)), false, c.hasLabels);
    EXPECT_EQ(controller.GetYieldText(), QLatin1String(c.text)) << c.yields;
    EXPECT_EQ(controller.GetYieldLineCount(), c.lines) << c.yields;
    // The height grows by 13 for each line while the width stays: 2 lines give 287 by 26, none
    // gives a height of 0.
    EXPECT_EQ(controller.GetYieldTextSize(), QSize(287, 13 * c.lines)) << c.yields;
    // The box adds 78 to the height of the yield text, so 2 lines make 104 and an empty text still
    // leaves 78.
    EXPECT_EQ(controller.GetInfoBoxSize(), QSize(303, 13 * c.lines + 78)) << c.yields;
  }
}

TEST(RecipeWindowController, CaptionIsNamePrefixedFirstThenTheName) {
  RecipeWindowController controller;
  controller.RefreshHeader(Pie(), false, true);
  // Called after the first refresh on purpose, since a refresh that brings a new name puts the
  // plain name in the caption.
  controller.SetInitialCaption(QStringLiteral("Apple Pie"));
  EXPECT_EQ(controller.GetPaneCaption(), QStringLiteral("Name: Apple Pie"));
  RecipeHeaderTexts renamed = Pie();
  renamed.name = QStringLiteral("Pear Pie");
  controller.RefreshHeader(renamed, false, true);
  EXPECT_EQ(controller.GetPaneCaption(), QStringLiteral("Pear Pie"));
}

TEST(RecipeWindowController, ItemCommandStates) {
  using C = RecipeWindowController;
  // An empty optional means that the controller gives no state. It differs from false, so a
  // command switched off by mistake fails the comparison.
  const std::optional<bool> keep;
  // The facts are built as copies of one another, so a change to an earlier set carries over to
  // the later ones.
  ItemCommandFacts empty;
  empty.previewAvailable = empty.openAvailable = true;
  ItemCommandFacts rows = empty;
  rows.rowCount = 3;
  rows.itemCount = 3;
  ItemCommandFacts selected = rows;
  selected.selectedRows = 1;
  selected.itemSelected = selected.itemLoaded = selected.modifyAccepted = true;
  ItemCommandFacts unloaded = selected;
  unloaded.itemLoaded = false;
  ItemCommandFacts noSlots = selected;
  noSlots.previewAvailable = noSlots.openAvailable = false;
  // A selected row that stands for no line of the recipe (a summary row).
  ItemCommandFacts summaryRow = rows;
  // This differs from rows in the selected count alone, and Delete turns on while Modify stays
  // undecided: Delete goes by the row count, not by itemSelected.
  summaryRow.selectedRows = 1;
  ItemCommandFacts preview = selected;
  preview.inPrintPreview = true;

  // Insert is on when there are no rows, but off once rows exist and none of them is a selected
  // item.
  const struct {
    const char* name;
    ItemCommandFacts facts;
    std::optional<bool> add, modify, insert, del, previewItem, open;
  } cases[] = {
      {"no rows", empty, true, keep, true, false, false, false},
      {"rows, none selected", rows, true, keep, false, false, false, false},
      {"an item selected", selected, true, true, true, true, true, true},
      {"its food not loaded", unloaded, true, true, true, true, false, false},
      {"no preview or open dialog", noSlots, true, true, true, true, false, false},
      {"a summary row selected", summaryRow, true, keep, false, true, false, false},
      {"print preview", preview, false, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(C::GetItemCommandState(C::kCommandAddItem, c.facts), c.add) << c.name;
    EXPECT_EQ(C::GetItemCommandState(C::kCommandModifyItem, c.facts), c.modify) << c.name;
    EXPECT_EQ(C::GetItemCommandState(C::kCommandInsertItem, c.facts), c.insert) << c.name;
    EXPECT_EQ(C::GetItemCommandState(C::kCommandDeleteItem, c.facts), c.del) << c.name;
    EXPECT_EQ(C::GetItemCommandState(C::kCommandPreviewItem, c.facts), c.previewItem) << c.name;
    EXPECT_EQ(C::GetItemCommandState(C::kCommandOpenItem, c.facts), c.open) << c.name;
  }
  // Commands the window does not decide are left alone.
  EXPECT_EQ(C::GetItemCommandState(32993, selected), keep);
}

TEST(RecipeWindowController, PanesFollowThePreferences) {
  using C = RecipeWindowController;
  // All four pairs of preference and pane. An existing pane is shown again instead of being
  // created a second time.
  const struct {
    int show;
    bool exists;
    PaneStep step;
  } cases[] = {
      {0, true, PaneStep::Close},
      {0, false, PaneStep::None},
      {1, true, PaneStep::Show},
      {1, false, PaneStep::Create},
  };
  // Both panes have to obey the same table.
  for (const auto& c : cases) {
    EXPECT_EQ(C::GetNotesPaneStep(c.show, c.exists), c.step) << c.show << c.exists;
    EXPECT_EQ(C::GetFKeysPaneStep(c.show, c.exists), c.step) << c.show << c.exists;
  }
}
