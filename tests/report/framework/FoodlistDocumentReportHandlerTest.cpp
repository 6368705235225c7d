#include <gtest/gtest.h>

#include "FoodlistEditFixture.h"
#include "support/PrintQString.h"
#include "util/LongVector.h"
#include "xml/RecipeReportCutCopyPasteHandler.h"

using namespace foodlistedit;

namespace {

const QString kOpenStock = QStringLiteral(
    "Items from Stock cannot be edited from this view. Do you want to open Stock so you can edit this item?");
const QString kItself = QStringLiteral("You are attempting to add a recipe to itself which is not allowed.");

class FoodlistHandlerTest : public ::testing::Test, public RecipeEditing {};

TEST_F(FoodlistHandlerTest, CancelledModifyReopensTheSelectionAndCancelledSelectionChangesNothing) {
  // The first choice is cancelled in the modify dialog, the second kept.
  dialogs.selections = {kOnion, kCarrot};
  dialogs.modifyAnswers = {false, true};
  handler->AddItem(grid, QStringLiteral("on"));
  EXPECT_EQ(dialogs.captions, QStringList(2, QStringLiteral("Select Recipe or Ingredient")));
  EXPECT_EQ(Lines(), QStringLiteral("Water Stock[Salt] Carrot Carrot"));
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(SelectedNames(), QStringList{QStringLiteral("Carrot")});
  EXPECT_EQ(grid.GetSelectedRecords().front(), Row(Line(3)->GetItemKey()));

  // Cancelling the selection ends the command: no line, no update.
  document->SetModifiedFlag(false);
  view->hints.clear();
  handler->AddItem(grid, QString());
  EXPECT_EQ(Lines(), QStringLiteral("Water Stock[Salt] Carrot Carrot"));
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(view->hints.empty());
}

TEST_F(FoodlistHandlerTest, ARecipeThatWouldHoldItselfIsRefusedInEveryPath) {
  store.foods[kSoup] = [] { return Soup(); };
  // A recipe that holds the one being edited, a level down.
  const int kOuter = 2000300;
  store.foods[kOuter] = [] {
    return RecipeBuilder(kOuter).Name(QStringLiteral("Outer")).Item(Soup(), 10, testMeasures::Gram).Build();
  };
  const QString before = Lines();

  // A refusal ends the command as a cancelled selection does.
  for (int key : {int(kSoup), kOuter}) {
    prompts.ClearShown();
    dialogs.selections = {key, kOnion};
    handler->AddItem(grid, QString());
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(PromptTexts(), QStringList{kItself});
    EXPECT_TRUE(dialogs.modified.empty());
  }

  // Insert before the selected line.
  prompts.ClearShown();
  Select({Line(0)});
  dialogs.selections = {kSoup};
  handler->InsertBeforeSelected(grid, QString());
  EXPECT_EQ(Lines(), before);
  EXPECT_EQ(PromptTexts(), QStringList{kItself});

  // Pasted text naming the recipe itself.
  prompts.ClearShown();
  clipboard::CRecipeReportCutCopyPasteHandler paste;
  CLongVector keys;
  paste.PasteText(*handler,
                  QStringLiteral("<root><Item itemDataType=\"2\" itemKey=\"%1\" itemYieldKey=\"1\" "
                                 "itemQuantityText=\"1\" itemMeasureKey=\"16\"/></root>")
                      .arg(kSoup)
                      .toUtf8(),
                  keys, -1);
  EXPECT_EQ(Lines(), before);
  EXPECT_EQ(PromptTexts(), QStringList{kItself});

  // Appending the items of a recipe that holds the one being edited stops at that item.
  prompts.ClearShown();
  const int kHolder = 2000400;
  store.foods[kHolder] = [] {
    return RecipeBuilder(kHolder)
        .Name(QStringLiteral("Holder"))
        .Item(Ingredient(kOnion, QStringLiteral("Onion")), 10, testMeasures::Gram)
        .Item(Soup(), 10, testMeasures::Gram)
        .Item(Ingredient(kSalt, QStringLiteral("Salt")), 10, testMeasures::Gram)
        .Build();
  };
  dialogs.selections = {kHolder};
  handler->AppendRecipeItems();
  EXPECT_EQ(Lines(), before + QStringLiteral(" Onion"));
  EXPECT_EQ(PromptTexts(), QStringList{kItself});
}

TEST_F(FoodlistHandlerTest, DeletingStopsAtALineOfANestedRecipe) {
  const QString ask = QStringLiteral("Are you sure you want to delete the selected item(s)?");
  struct Case {
    const char* name;
    std::vector<int> selection;  // line indexes; -1 the stock's salt
    const char* linesAfter;
    bool updated;
    bool offered;
  };
  const Case cases[] = {
      {"second nested: the first goes, the third stays", {0, -1, 2}, "Stock[Salt] Carrot", true, true},
      {"first nested: nothing goes", {-1, 2}, "Water Stock[Salt] Carrot", false, true},
      {"nothing selected", {}, "Water Stock[Salt] Carrot", false, false},
      {"two of the list's own", {2, 0}, "Stock[Salt]", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.reset();
    document = std::make_unique<RecipeDocument>();
    grid.ClearColumns();
    view = std::make_unique<GridView>(*document, grid);
    handler->Initialize(document.get());
    prompts.ClearShown();
    grid.ExpandAll(true);
    grid.ClearSelection();
    for (int index : c.selection) grid.SelectRecord(Row((index < 0 ? NestedSalt() : Line(index))->GetItemKey()), false);

    prompts.QueueAnswer(platform::PromptAnswer::Yes);                // delete
    if (c.offered) prompts.QueueAnswer(platform::PromptAnswer::No);  // do not open Stock
    handler->DeleteSelected(grid, true);
    EXPECT_EQ(Lines(), QString::fromLatin1(c.linesAfter));
    EXPECT_EQ(document->IsModified(), c.updated);
    EXPECT_EQ(view->hints.empty(), !c.updated);
    EXPECT_EQ(PromptTexts(), c.offered ? QStringList({ask, kOpenStock}) : QStringList{ask});
    EXPECT_TRUE(dialogs.opened.isEmpty());
  }
  // No: nothing is deleted.
  Select({Line(0)});
  prompts.QueueAnswer(platform::PromptAnswer::No);
  handler->DeleteSelected(grid, true);
  EXPECT_EQ(Lines(), QStringLiteral("Stock[Salt]"));
}

TEST_F(FoodlistHandlerTest, ModifyReplacesTheLineAtItsIndexAndReselectsIt) {
  const int key = Line(2)->GetItemKey();
  const CFoodlistItem* original = Line(2);
  Select({Line(2)});
  dialogs.onModify = [](CFoodlistItem& line) { line.SetAmountQuantity(120); };
  handler->ModifySelected(grid);

  ASSERT_EQ(dialogs.modified.size(), 1u);
  EXPECT_NE(dialogs.modified.front(), original);  // the dialog edited a copy
  EXPECT_EQ(Line(2)->GetItemKey(), key);
  EXPECT_EQ(Line(2)->GetAmountQuantity().GetValue(), 120.0);
  EXPECT_EQ(Lines(), QStringLiteral("Water Stock[Salt] Carrot"));
  EXPECT_EQ(SelectedNames(), QStringList{QStringLiteral("Carrot")});
  EXPECT_EQ(view->hints, std::vector<int>{CFoodlistDocumentReportHandler::kUpdateHint});

  // Cancelled: the line stays as it was, nothing is updated.
  view->hints.clear();
  dialogs.modifyAnswers = {false};
  dialogs.onModify = [](CFoodlistItem& line) { line.SetAmountQuantity(999); };
  handler->ModifySelected(grid);
  EXPECT_EQ(Line(2)->GetAmountQuantity().GetValue(), 120.0);
  EXPECT_TRUE(view->hints.empty());

  // A line of the nested recipe is not modified here: the recipe is offered instead.
  Select({NestedSalt()});
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  handler->ModifySelected(grid);
  EXPECT_EQ(dialogs.modified.size(), 2u);
  EXPECT_EQ(dialogs.opened, QStringList{QString::number(kStock)});
}

TEST_F(FoodlistHandlerTest, QuickSearchKindFollowsTheText) {
  const std::pair<const char*, int> cases[] = {
      {"036000291452", 8}, {"1234", 10}, {"12.5", 9}, {"carrot", 9}, {"12*4", 8},
  };
  for (const auto& [text, kind] : cases) {
    SCOPED_TRACE(text);
    dialogs.searchKinds.clear();
    handler->QuickAddItem(grid, QString::fromLatin1(text));
    EXPECT_EQ(dialogs.searchKinds, std::vector<int>{kind});
  }
  // Add Item searches names.
  dialogs.searchKinds.clear();
  handler->AddItem(grid, QStringLiteral("1234"));
  EXPECT_EQ(dialogs.searchKinds, std::vector<int>{0});
}

// A handler that files new lines into the nested list of the first container, as the diet
// log's handler files intakes into a meal.
class NestingHandler : public RecipeHandler {
 public:
  using RecipeHandler::RecipeHandler;
  bool EditAndInsertItem(std::unique_ptr<CFoodlistItem>& item, int, int) override {
    if (!ShowModifyDialog(*item)) return false;
    return GetFoodlist()->GetItem(1)->GetFoodlist()->AddItem(item, 0, -1) && !item;
  }
};

TEST_F(FoodlistHandlerTest, AddingIntoANestedListExpandsItsContainer) {
  handler = std::make_unique<NestingHandler>(store.Services());
  handler->Initialize(document.get());
  grid.ExpandAll(false);
  dialogs.selections = {kOnion};
  handler->AddItem(grid, QString());

  EXPECT_EQ(Lines(), QStringLiteral("Water Stock[Salt,Onion] Carrot"));
  EXPECT_TRUE(Row(Line(1)->GetItemKey())->IsExpanded());
  EXPECT_EQ(SelectedNames(), QStringList{QStringLiteral("Onion")});
  // It stays expanded through later updates.
  handler->UpdateGrid(grid);
  EXPECT_TRUE(Row(Line(1)->GetItemKey())->IsExpanded());
}

TEST_F(FoodlistHandlerTest, AppendScalesTheRecipeToTheAmountChosen) {
  dialogs.selections = {kStock};
  // The stock holds 10 g of salt; 200 g of stock is twenty times that.
  dialogs.onModify = [](CFoodlistItem& line) {
    line.SetAmountQuantity(200);
    line.SetAmountMeasureKey(testMeasures::Gram);
  };
  handler->AppendRecipeItems();

  EXPECT_EQ(dialogs.captions, QStringList{QStringLiteral("Select Recipe")});
  EXPECT_EQ(dialogs.modifyInstructions, QStringList{QStringLiteral("Enter quantity and measure to scale recipe. ")});
  EXPECT_EQ(Lines(), QStringLiteral("Water Stock[Salt] Carrot Salt"));
  EXPECT_EQ(Line(3)->GetAmountQuantity().GetValue(), 200.0);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(view->hints, std::vector<int>{CFoodlistDocumentReportHandler::kUpdateHint});

  // Cancelled in the dialog: nothing appended.
  dialogs.selections = {kStock};
  dialogs.modifyAnswers = {false};
  handler->AppendRecipeItems();
  EXPECT_EQ(Lines(), QStringLiteral("Water Stock[Salt] Carrot Salt"));
}

TEST_F(FoodlistHandlerTest, OpenAndPreviewFollowTheirSlots) {
  Select({Line(1)});
  EXPECT_TRUE(handler->CanOpen(grid));
  handler->OpenSelected(grid);
  EXPECT_EQ(dialogs.opened, QStringList{QString::number(kStock)});
  EXPECT_TRUE(handler->CanPreview(grid));
  handler->PreviewSelected(grid);
  EXPECT_EQ(dialogs.previewed, QStringList{QString::number(kStock)});

  windowbase::GetItemDialogs().OpenItemByKey = nullptr;
  windowbase::GetItemDialogs().PreviewItem = nullptr;
  EXPECT_FALSE(handler->CanOpen(grid));
  EXPECT_FALSE(handler->CanPreview(grid));
  handler->OpenSelected(grid);
  EXPECT_EQ(dialogs.opened.size(), 1);

  grid.ClearSelection();
  windowbase::GetItemDialogs().OpenItemByKey = [](const ObjectKey&) { return true; };
  EXPECT_FALSE(handler->CanOpen(grid));
  EXPECT_EQ(handler->GetSelectedItemType(grid), 0);
}

TEST_F(FoodlistHandlerTest, PastedTextLoadsOnlyFoodsTheUserMayRead) {
  // An ingredient, a stored food the user may not read, an unknown key, a person and a label
  // (no line of a recipe), and a negative key: only the first is loaded.
  const QByteArray text = QStringLiteral(
                              "<root>"
                              "<Item itemDataType=\"1\" itemKey=\"%1\" itemYieldKey=\"1\" itemQuantityText=\"5\" "
                              "itemMeasureKey=\"16\"/>"
                              "<Item itemDataType=\"1\" itemKey=\"%2\" itemYieldKey=\"1\" itemQuantityText=\"5\" "
                              "itemMeasureKey=\"16\"/>"
                              "<Item itemDataType=\"1\" itemKey=\"2999999\" itemYieldKey=\"1\" itemQuantityText=\"5\" "
                              "itemMeasureKey=\"16\"/>"
                              "<Item itemDataType=\"3\" itemKey=\"%1\" itemYieldKey=\"1\" itemQuantityText=\"5\" "
                              "itemMeasureKey=\"16\"/>"
                              "<Item itemDataType=\"18\" itemKey=\"%1\" itemYieldKey=\"1\" itemQuantityText=\"5\" "
                              "itemMeasureKey=\"16\"/>"
                              "<Item itemDataType=\"1\" itemKey=\"-4\" itemYieldKey=\"1\" itemQuantityText=\"5\" "
                              "itemMeasureKey=\"16\"/>"
                              "</root>")
                              .arg(kOnion)
                              .arg(kSecret)
                              .toUtf8();
  clipboard::CRecipeReportCutCopyPasteHandler paste;
  CLongVector keys;
  paste.PasteText(*handler, text, keys, -1);
  EXPECT_EQ(Lines(), QStringLiteral("Water Stock[Salt] Carrot Onion"));
  EXPECT_EQ(store.loads, QStringList{QStringLiteral("%1:5").arg(kOnion)});
  EXPECT_EQ(store.accessChecks, QStringList({QString::number(kOnion), QString::number(kSecret), "2999999"}));
  ASSERT_EQ(keys.GetCount(), 6);
  EXPECT_EQ(keys.GetAt(0), Line(3)->GetItemKey());
  for (int i = 1; i < 6; ++i) EXPECT_EQ(keys.GetAt(i), -1) << i;

  // A document type declaration is refused whole.
  store.loads.clear();
  paste.PasteText(*handler,
                  QByteArrayLiteral("<!DOCTYPE root [<!ENTITY k \"2000004\">]><root><Item itemDataType=\"1\" "
                                    "itemKey=\"&k;\" itemYieldKey=\"1\"/></root>"),
                  keys, -1);
  EXPECT_TRUE(store.loads.isEmpty());
}

TEST_F(FoodlistHandlerTest, DropInsertsAtTheTargetAndARefusedDropLeavesTheGridAsItWas) {
  clipboard::CRecipeReportCutCopyPasteHandler paste;
  const QByteArray onion = QStringLiteral(
                               "<root><Item itemDataType=\"1\" itemKey=\"%1\" itemYieldKey=\"1\" "
                               "itemQuantityText=\"5\" itemMeasureKey=\"16\"/></root>")
                               .arg(kOnion)
                               .toUtf8();
  // Below Water: second.
  EXPECT_EQ(handler->DropOnRow(grid, Line(0)->GetItemKey(), false, onion, paste), 1);
  EXPECT_EQ(Lines(), QStringLiteral("Water Onion Stock[Salt] Carrot"));
  EXPECT_EQ(SelectedNames(), QStringList{QStringLiteral("Onion")});
  EXPECT_FALSE(handler->IsBusy());

  // Onto a line of the nested recipe: refused, the recipe offered; the rows stay collapsed
  // and the busy flag is cleared.
  grid.ExpandAll(false);
  const int salt = NestedSalt()->GetItemKey();
  prompts.QueueAnswer(platform::PromptAnswer::No);
  EXPECT_EQ(handler->DropOnRow(grid, salt, true, onion, paste), 0);
  EXPECT_EQ(PromptTexts(), QStringList{kOpenStock});
  EXPECT_EQ(Lines(), QStringLiteral("Water Onion Stock[Salt] Carrot"));
  EXPECT_FALSE(Row(Line(2)->GetItemKey())->IsExpanded());
  EXPECT_FALSE(handler->IsBusy());
  // A key no row has, and text that makes no line.
  EXPECT_EQ(handler->DropOnRow(grid, 12345, true, onion, paste), 0);
  EXPECT_EQ(handler->DropOnRow(grid, Line(0)->GetItemKey(), true, QByteArrayLiteral("<root/>"), paste), 0);
  EXPECT_FALSE(Row(Line(2)->GetItemKey())->IsExpanded());
  EXPECT_FALSE(handler->IsBusy());
  EXPECT_EQ(handler->GetTreeViewHandler().GetExpandedRowsKeeper().GetToken(), -1);
}

TEST_F(FoodlistHandlerTest, AMovedCopyTakesOverTheKeyOfItsOriginal) {
  clipboard::CRecipeReportCutCopyPasteHandler paste;
  const int waterKey = Line(0)->GetItemKey();
  Select({Line(0)});
  const QByteArray text = paste.BuildRowsText(*handler);
  handler->SetMoveMode(1);
  // Water dropped below Carrot, then the original removed.
  ASSERT_EQ(handler->DropOnRow(grid, Line(2)->GetItemKey(), false, text, paste), 1);
  ASSERT_EQ(handler->GetMovedKeys().GetCount(), 1);
  CLongVector dragged;
  dragged.Add(waterKey);
  handler->RemoveMovedItems(grid, dragged);
  EXPECT_EQ(Lines(), QStringLiteral("Stock[Salt] Carrot Water"));
  EXPECT_EQ(Line(2)->GetItemKey(), waterKey);

  // Keys no line has change nothing and update nothing.
  view->hints.clear();
  CLongVector gone;
  gone.Add(424242);
  handler->RemoveMovedItems(grid, gone);
  EXPECT_TRUE(view->hints.empty());
  EXPECT_EQ(Lines(), QStringLiteral("Stock[Salt] Carrot Water"));
}

TEST_F(FoodlistHandlerTest, SelectingAKeyNoRowHasKeepsTheExpansion) {
  grid.ExpandAll(false);
  Row(Line(1)->GetItemKey())->SetExpanded(false);
  handler->SelectRowByKey(grid, 777);
  EXPECT_FALSE(Row(Line(1)->GetItemKey())->IsExpanded());
  // A nested row opens its parent.
  handler->SelectRowByKey(grid, NestedSalt()->GetItemKey());
  EXPECT_TRUE(Row(Line(1)->GetItemKey())->IsExpanded());
  EXPECT_EQ(SelectedNames(), QStringList{QStringLiteral("Salt")});
}

}  // namespace
