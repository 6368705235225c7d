/*
 * Runs a food-list report handler's commands (add, insert, append, modify, delete, paste, drop,
 * move, open) against an in-memory grid, with scripted dialogs, queued prompt answers and a food
 * store made of lambdas. The first tests edit a recipe whose lines are Water, Stock[Salt] and
 * Carrot; the last ones edit a person's diet log of days, meals and foods. A test queues the
 * user's choices, calls the handler, then compares the lines as text along with the selection, the
 * prompts, the modified flag and the view's update hints. Answers have to be queued before the
 * command that uses them, and recorded lists are cleared between steps, because they accumulate.
 * Lines are fetched again by index or key after an edit, since the edit may replace the object.
 */
#include <gtest/gtest.h>

#include "FoodlistEditFixture.h"
#include "person/Meal.h"
#include "support/PersonBuilders.h"
#include "support/PrintQString.h"
#include "util/LongVector.h"
#include "xml/PasteConflictChoices.h"
#include "xml/PersonReportCutCopyPasteHandler.h"
#include "xml/RecipeReportCutCopyPasteHandler.h"

using namespace foodlistedit;

namespace {

// Both prompts are compared word for word with what PromptTexts() recorded. The name Stock in this
// one is that of the nested recipe whose line was touched.
const QString kOpenStock = QStringLiteral(
    "Items from Stock cannot be edited from this view. Do you want to open Stock so you can edit this item?");
const QString kItself = QStringLiteral("You are attempting to add a recipe to itself which is not allowed.");

class FoodlistHandlerTest : public ::testing::Test, public RecipeEditing {};

// A cancelled modify dialog sends the user back to the selection, so one AddItem call can use
// several queued selections. Onion is refused by the first false, the selection opens again, and
// Carrot is accepted by true, which is why the caption is recorded twice.
TEST_F(FoodlistHandlerTest, CancelledModifyReopensTheSelectionAndCancelledSelectionChangesNothing) {
  // The first choice is cancelled in the modify dialog, the second kept.
  dialogs.selections = {kOnion, kCarrot};
  // Answers pair with selections by position: false belongs to Onion, true to Carrot.
  dialogs.modifyAnswers = {false, true};
  handler->AddItem(grid, QStringLiteral("on"));
  EXPECT_EQ(dialogs.captions, QStringList(2, QStringLiteral("Select Recipe or Ingredient")));
  EXPECT_EQ(Lines(), QStringLiteral("Water Stock[Salt] Carrot Carrot"));
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(SelectedNames(), QStringList{QStringLiteral("Carrot")});
  // The names alone could not tell the two Carrots apart, so the selected record is compared with
  // the row of the line at index 3, the new one.
  EXPECT_EQ(grid.GetSelectedRecords().front(), Row(Line(3)->GetItemKey()));

  // Cancelling the selection ends the command: no line, no update.
  document->SetModifiedFlag(false);
  // The successful add above left a hint and set the flag. Both are cleared so that the checks
  // below see only what the cancelled command does.
  view->hints.clear();
  handler->AddItem(grid, QString());
  EXPECT_EQ(Lines(), QStringLiteral("Water Stock[Salt] Carrot Carrot"));
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(view->hints.empty());
}

// The recipe being edited is the one with key kSoup, so a food that is or contains that key would
// make it hold itself. Add, insert, paste and append are each tried, and each must show the same
// prompt.
TEST_F(FoodlistHandlerTest, ARecipeThatWouldHoldItselfIsRefusedInEveryPath) {
  store.foods[kSoup] = [] { return Soup(); };
  // A recipe that holds the one being edited, a level down.
  const int kOuter = 2000300;
  // Outer is not Soup itself but has it as an item, so comparing only the chosen key with the
  // edited recipe would let it through.
  store.foods[kOuter] = [] {
    return RecipeBuilder(kOuter).Name(QStringLiteral("Outer")).Item(Soup(), 10, testMeasures::Gram).Build();
  };
  const QString before = Lines();

  // A refusal ends the command as a cancelled selection does.
  for (int key : {int(kSoup), kOuter}) {
    prompts.ClearShown();
    // Onion is queued behind the refused key on purpose. If a refusal reopened the selection as a
    // cancelled modify does, Onion would be added and the lines would no longer equal the text
    // taken before.
    dialogs.selections = {key, kOnion};
    handler->AddItem(grid, QString());
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(PromptTexts(), QStringList{kItself});
    // The refusal comes before the modify dialog: the user is not asked for an amount of a recipe
    // that cannot be added.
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
  // Soup sits between two harmless items to show where the append stops. Onion comes before it and
  // stays in the list; Salt comes after it and is not reached, so the lines grow by Onion alone.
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

// Deletion works through the selected lines until it meets one that belongs to a nested recipe.
// Lines deleted before that point stay deleted, the rest are left, and the user is offered to open
// the nested recipe instead.
TEST_F(FoodlistHandlerTest, DeletingStopsAtALineOfANestedRecipe) {
  const QString ask = QStringLiteral("Are you sure you want to delete the selected item(s)?");
  struct Case {
    const char* name;
    std::vector<int> selection;  // line indexes; -1 the stock's salt
    const char* linesAfter;
    // True when at least one line goes; the modified flag and the presence of a view hint must
    // both agree with it.
    bool updated;
    // True when a nested line is met, which brings a second prompt after the delete question.
    bool offered;
  };
  // In the first case Water goes, the stock's salt stops the command, and Carrot stays although it
  // was selected. In the second the salt comes first, so nothing goes and no update is sent. An
  // empty selection still brings the delete question.
  const Case cases[] = {
      {"second nested: the first goes, the third stays", {0, -1, 2}, "Stock[Salt] Carrot", true, true},
      {"first nested: nothing goes", {-1, 2}, "Water Stock[Salt] Carrot", false, true},
      {"nothing selected", {}, "Water Stock[Salt] Carrot", false, false},
      {"two of the list's own", {2, 0}, "Stock[Salt]", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The view is built on the document, so it is dropped before the document is replaced. The
    // handler and the grid live on from case to case, which is why the columns are cleared and the
    // handler is initialized again.
    view.reset();
    document = std::make_unique<RecipeDocument>();
    grid.ClearColumns();
    view = std::make_unique<GridView>(*document, grid);
    handler->Initialize(document.get());
    prompts.ClearShown();
    grid.ExpandAll(true);
    grid.ClearSelection();
    // Passing false keeps the records selected so far, which the cases with more than one line
    // depend on.
    for (int index : c.selection) grid.SelectRecord(Row((index < 0 ? NestedSalt() : Line(index))->GetItemKey()), false);

    // Answers are used in the order the prompts appear: first the delete question, then the offer
    // to open Stock. The second is queued only when it will be asked, so that no answer is left
    // over for the next case.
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
  // The document is still that of the last case, where only Stock was left, so the line at index 0
  // is Stock itself.
  prompts.QueueAnswer(platform::PromptAnswer::No);
  handler->DeleteSelected(grid, true);
  EXPECT_EQ(Lines(), QStringLiteral("Stock[Salt]"));
}

// The dialog works on a copy, and the copy takes the original's index and key only when the dialog
// is accepted. Cancelling therefore needs no undo.
TEST_F(FoodlistHandlerTest, ModifyReplacesTheLineAtItsIndexAndReselectsIt) {
  const int key = Line(2)->GetItemKey();
  // Kept only to compare addresses. The command puts another object in this place, so the pointer
  // must not be dereferenced afterwards.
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
  // The change to 999 is made before the dialog reports the cancel. The amount still reads 120
  // below because only the copy was changed.
  dialogs.onModify = [](CFoodlistItem& line) { line.SetAmountQuantity(999); };
  handler->ModifySelected(grid);
  EXPECT_EQ(Line(2)->GetAmountQuantity().GetValue(), 120.0);
  EXPECT_TRUE(view->hints.empty());

  // A line of the nested recipe is not modified here: the recipe is offered instead.
  Select({NestedSalt()});
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  handler->ModifySelected(grid);
  // Two dialogs in all, the accepted one and the cancelled one. The nested line opened none.
  EXPECT_EQ(dialogs.modified.size(), 2u);
  EXPECT_EQ(dialogs.opened, QStringList{QString::number(kStock)});
}

// The kind of search is chosen from the characters typed. Four plain digits give 10, while a
// twelve-digit text and one with an asterisk give 8; a decimal point puts 12.5 with ordinary words
// at 9.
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
  // The same text gave kind 10 through QuickAddItem. Here it gives 0, so the kind depends on the
  // command and not on the text alone.
  handler->AddItem(grid, QStringLiteral("1234"));
  EXPECT_EQ(dialogs.searchKinds, std::vector<int>{0});
}

// A handler that files new lines into the nested list of the first container, as the diet
// log's handler files intakes into a meal.
class NestingHandler : public RecipeHandler {
 public:
  using RecipeHandler::RecipeHandler;
  // The item at index 1 is Stock, whose own list receives the line. Success needs both parts of
  // the result: AddItem has to accept the line and also take it out of the caller's pointer,
  // leaving item empty. The order of the operands matters, since item is still full before the
  // call.
  bool EditAndInsertItem(std::unique_ptr<CFoodlistItem>& item, int, int) override {
    if (!ShowModifyDialog(*item)) return false;
    return GetFoodlist()->GetItem(1)->GetFoodlist()->AddItem(item, 0, -1) && !item;
  }
};

TEST_F(FoodlistHandlerTest, AddingIntoANestedListExpandsItsContainer) {
  // Replacing the fixture's handler loses its link to the document, so the new one has to be
  // initialized before use.
  handler = std::make_unique<NestingHandler>(store.Services());
  handler->Initialize(document.get());
  // All rows start collapsed, so an expanded Stock row afterwards can only come from the command.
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

// Appending adds the items of the chosen recipe, not the recipe as a line. The amount entered in
// the dialog sets the factor: the whole stock is 10 g, so 200 g gives a factor of 20, and its 10 g
// of salt becomes a 200 g Salt line at index 3.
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

// The items appended hold the amount chosen of the stock (10 g of salt) once, at each measure:
// 200 g of it twenty times its salt, twice its whole twice, 0 g or none of its whole nothing.
TEST_F(FoodlistHandlerTest, AppendedItemsHoldTheAmountChosenAtEveryMeasure) {
  // The factor is the chosen amount divided by the whole recipe: 2 wholes give 2 × 10 = 20 g of
  // salt, and half of one gives 5 g. An amount of zero is not a cancel; it still appends a line,
  // with 0 g.
  const struct {
    double quantity;
    int measureKey;
    double salt;
  } cases[] = {{200, testMeasures::Gram, 200},
               {2, testMeasures::WholeItem, 20},
               {0.5, testMeasures::WholeItem, 5},
               {0, testMeasures::Gram, 0},
               {0, testMeasures::WholeItem, 0}};
  // Index at which the next appended line is expected. It grows by one for every case, the zero
  // amounts included, because the document is not renewed between cases.
  int lines = document->recipe->GetItemCount();
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 of measure %2").arg(c.quantity).arg(c.measureKey).toStdString());
    dialogs.selections = {kStock};
    dialogs.onModify = [&c](CFoodlistItem& line) {
      line.SetAmountQuantity(c.quantity);
      line.SetAmountMeasureKey(c.measureKey);
    };
    handler->AppendRecipeItems();
    // Stops the test if nothing was appended, as the checks below dereference the line.
    ASSERT_NE(Line(lines), nullptr);
    EXPECT_EQ(Line(lines)->GetName(0), QStringLiteral("Salt"));
    EXPECT_DOUBLE_EQ(Line(lines)->GetAmountQuantity().GetValue(), c.salt);
    ++lines;
  }
}

// Opening and previewing go through replaceable functions shared by the program. A command is
// available only while its function is set and something is selected, and the two conditions are
// tested apart.
TEST_F(FoodlistHandlerTest, OpenAndPreviewFollowTheirSlots) {
  Select({Line(1)});
  EXPECT_TRUE(handler->CanOpen(grid));
  handler->OpenSelected(grid);
  EXPECT_EQ(dialogs.opened, QStringList{QString::number(kStock)});
  EXPECT_TRUE(handler->CanPreview(grid));
  handler->PreviewSelected(grid);
  EXPECT_EQ(dialogs.previewed, QStringList{QString::number(kStock)});

  // With the functions taken away and Stock still selected, both commands become unavailable.
  // Calling OpenSelected anyway has to do nothing, so the count of opened items stays at the 1
  // from before.
  windowbase::GetItemDialogs().OpenItemByKey = nullptr;
  windowbase::GetItemDialogs().PreviewItem = nullptr;
  EXPECT_FALSE(handler->CanOpen(grid));
  EXPECT_FALSE(handler->CanPreview(grid));
  handler->OpenSelected(grid);
  EXPECT_EQ(dialogs.opened.size(), 1);

  grid.ClearSelection();
  // The function is set again so that the missing selection is the only reason left for CanOpen to
  // be false.
  windowbase::GetItemDialogs().OpenItemByKey = [](const ObjectKey&) { return true; };
  EXPECT_FALSE(handler->CanOpen(grid));
  EXPECT_EQ(handler->GetSelectedItemType(grid), 0);
}

// A pasted line whose key names a food of another type than its type names two foods: the
// application's judge refuses it, the user is told its line, and nothing is loaded.
TEST_F(FoodlistHandlerTest, PastedLineOfAnotherTypeIsRefusedWithItsLine) {
  // The key is Onion's, which the other pastes give with type 1, but the type here is 2, the one
  // used for the recipe key above.
  const QByteArray text = QStringLiteral(
                              "<root><Item itemDataType=\"2\" itemKey=\"%1\" itemYieldKey=\"1\" "
                              "itemQuantityText=\"5\" itemMeasureKey=\"16\"/></root>")
                              .arg(kOnion)
                              .toUtf8();
  const QString before = Lines();
  clipboard::CRecipeReportCutCopyPasteHandler paste;
  CLongVector keys;
  paste.PasteText(*handler, text, keys, -1);
  EXPECT_EQ(Lines(), before);
  // The mismatch is found before any load, not by looking at a food already loaded.
  EXPECT_TRUE(store.loads.isEmpty());
  EXPECT_EQ(PromptTexts(), QStringList{QStringLiteral("Onion is not of type 2.")});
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
  // Only three of the six keys reach the access check, in the order of the text. The two lines of
  // unsuitable type and the negative key are turned away earlier, and the foods that fail the
  // check are not loaded.
  EXPECT_EQ(store.accessChecks, QStringList({QString::number(kOnion), QString::number(kSecret), "2999999"}));
  // The paste reports one key for each Item of the text, not for each line made. Refused items
  // hold -1, so a position in the result still matches the position in the text: slot 0 is the new
  // Onion, slots 1 to 5 are refusals.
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

// DropOnRow returns the number of lines it put in, and its third argument tells above (true) from
// below (false). A refused drop returns 0 and must leave no trace in the lines, the expansion, the
// modified flag or the busy flag.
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
  EXPECT_TRUE(document->IsModified());
  EXPECT_FALSE(handler->IsBusy());

  // Onto a line of the nested recipe: refused, the recipe offered; the rows stay collapsed
  // and the busy flag is cleared.
  document->SetModifiedFlag(false);
  // Collapsed first, so that a refused drop that opened rows on its way to the target would be
  // noticed.
  grid.ExpandAll(false);
  const int salt = NestedSalt()->GetItemKey();
  prompts.QueueAnswer(platform::PromptAnswer::No);
  EXPECT_EQ(handler->DropOnRow(grid, salt, true, onion, paste), 0);
  EXPECT_EQ(PromptTexts(), QStringList{kOpenStock});
  EXPECT_EQ(Lines(), QStringLiteral("Water Onion Stock[Salt] Carrot"));
  // Stock is at index 2 now, because the Onion dropped earlier took index 1.
  EXPECT_FALSE(Row(Line(2)->GetItemKey())->IsExpanded());
  EXPECT_FALSE(handler->IsBusy());
  // A key no row has, and text that makes no line.
  EXPECT_EQ(handler->DropOnRow(grid, 12345, true, onion, paste), 0);
  EXPECT_EQ(handler->DropOnRow(grid, Line(0)->GetItemKey(), true, QByteArrayLiteral("<root/>"), paste), 0);
  EXPECT_FALSE(Row(Line(2)->GetItemKey())->IsExpanded());
  EXPECT_FALSE(handler->IsBusy());
  // Covers all three refused drops, as the flag was cleared before the first of them.
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(handler->GetTreeViewHandler().GetExpandedRowsKeeper().GetToken(), -1);
}

// A move is a paste followed by the removal of the original. Between the two steps both lines
// exist, so the copy first has a key of its own and takes the old one only when the original goes.
// Anything that refers to the line by key then still finds it.
TEST_F(FoodlistHandlerTest, AMovedCopyTakesOverTheKeyOfItsOriginal) {
  clipboard::CRecipeReportCutCopyPasteHandler paste;
  // Read before the drop, as afterwards the line at index 0 will be another one.
  const int waterKey = Line(0)->GetItemKey();
  Select({Line(0)});
  const QByteArray text = paste.BuildRowsText(*handler);
  // Has to be set before the drop: GetMovedKeys(), checked below, is how the removal step learns
  // which copies were made.
  handler->SetMoveMode(1);
  // Water dropped below Carrot, then the original removed.
  ASSERT_EQ(handler->DropOnRow(grid, Line(2)->GetItemKey(), false, text, paste), 1);
  ASSERT_EQ(handler->GetMovedKeys().GetCount(), 1);
  CLongVector dragged;
  dragged.Add(waterKey);
  // Takes the keys of the dragged originals, not those of the copies. Water is removed from the
  // front and the copy at the end, now at index 2, receives its key.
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

// Looking for a key must not disturb the rows when it finds none. When the key belongs to a nested
// row, its parent is opened so that the selected row can be seen.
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

namespace {

constexpr int kMissing = 2000006;  // a food the database no longer has

// A line for a food that did not load.
std::unique_ptr<CFoodlistItem> MissingLine(CFoodlistItemFactory& factory, const QString& name) {
  // The factory hands out the base interface, so ownership is released and taken up again under
  // the line's type. Nothing is loaded here, and the line reports IsLoaded() as false; name,
  // amount and note therefore have to be set by hand.
  std::unique_ptr<CBaseFoodInterface> made = factory.AllocItem(ObjectKey(kMissing, 1, ObjIngredient));
  std::unique_ptr<CFoodlistItem> line(dynamic_cast<CFoodlistItem*>(made.release()));
  line->SetName(name);
  line->SetAmount(CQuantityMeasure(40, testMeasures::Gram));
  line->SetNote(QStringLiteral("chopped"));
  return line;
}

// When the food of a line did not load and the store knows a substitute, modifying the line first
// offers that substitute. Whatever the answer, the modify dialog opens afterwards, on the missing
// line or on its replacement.
TEST_F(FoodlistHandlerTest, AMissingFoodIsOfferedItsSubstituteWhenModified) {
  std::unique_ptr<CFoodlistItem> missing = MissingLine(handler->factory, QStringLiteral("Leek"));
  ASSERT_TRUE(Recipe().AddItem(missing, 0, -1));
  // The line went straight into the recipe, past the handler, so the grid has to be filled again
  // before its row can be selected.
  view->Refill();
  const int key = Line(3)->GetItemKey();
  store.substituteFor = kMissing;
  store.substitute = kOnion;

  // Refused: the dialog edits the missing line as it is.
  Select({Line(3)});
  // An answer of 2 declines the substitute and 1 accepts it.
  dialogs.substitutionAnswers = {2};
  handler->ModifySelected(grid);
  EXPECT_EQ(dialogs.substitutions, QStringList{QStringLiteral("%1>%2:2").arg(kMissing).arg(kOnion)});
  ASSERT_EQ(dialogs.modified.size(), 1u);
  EXPECT_EQ(Lines(), QStringLiteral("Water Stock[Salt] Carrot Leek"));
  EXPECT_FALSE(Line(3)->IsLoaded());

  // Taken: the substitute takes the line's place, amount, note and key.
  Select({Line(3)});
  dialogs.substitutionAnswers = {1};
  handler->ModifySelected(grid);
  ASSERT_EQ(dialogs.modified.size(), 2u);
  // The dialog already receives Onion, so the exchange happens before the user edits the line.
  EXPECT_EQ(dialogs.modified.back()->GetKey(), kOnion);
  EXPECT_EQ(Lines(), QStringLiteral("Water Stock[Salt] Carrot Onion"));
  EXPECT_EQ(Line(3)->GetItemKey(), key);
  EXPECT_EQ(Line(3)->GetAmountQuantity().GetValue(), 40.0);
  EXPECT_EQ(Line(3)->GetNote(), QStringLiteral("chopped"));
  EXPECT_EQ(SelectedNames(), QStringList{QStringLiteral("Onion")});

  // A loaded line, and a missing food without a substitute, ask nothing.
  std::unique_ptr<CFoodlistItem> other = MissingLine(handler->factory, QStringLiteral("Leek"));
  ASSERT_TRUE(Recipe().AddItem(other, 0, -1));
  view->Refill();
  store.substituteFor = 0;
  // Index 0 is Water, which is loaded; index 4 is the new Leek, for which the store now has no
  // substitute. Both open the modify dialog, taking its count from 2 to 4, while the substitution
  // count stays at 2.
  for (int index : {0, 4}) {
    Select({Line(index)});
    handler->ModifySelected(grid);
  }
  EXPECT_EQ(dialogs.substitutions.size(), 2);
  EXPECT_EQ(dialogs.modified.size(), 4u);
}

// A person's diet log: Day 1 holds a breakfast of Water and Carrot and a lunch of Salt.
class DietLogEditing : public ::testing::Test {
 protected:
  // Key of Day 1. The foods carry the same key, which together with their meal type files them
  // under that day.
  static constexpr int kIntake = 3000001;

  // The measures are filled in before Open() builds foods that use them, and the handler has its
  // grid before it is initialized with a document.
  DietLogEditing() : prompts(nullptr), promptScope(&prompts) {
    testMeasures::Fill();
    handler = std::make_unique<DietLogHandler>(store.Services());
    handler->SetGrid(&grid);
    Open();
  }
  // A new document of the person as above, shown in the grid.
  void Open() {
    using namespace testsupport;
    // The old view goes before the document it was built on. Open() may be called again inside a
    // test, and lines obtained earlier are then no longer valid.
    view.reset();
    document = std::make_unique<PersonDocument>(
        PersonBuilder(2000900)
            .Day(kIntake, QStringLiteral("Day 1"), Utc(2011, 5, 14))
            .Food(MealFood(Ingredient(kWater, QStringLiteral("Water")), 500, testMeasures::Gram, mealtype::Breakfast,
                           kIntake))
            .Food(MealFood(Ingredient(kCarrot, QStringLiteral("Carrot")), 80, testMeasures::Gram, mealtype::Breakfast,
                           kIntake))
            .Food(MealFood(Ingredient(kSalt, QStringLiteral("Salt")), 10, testMeasures::Gram, mealtype::Lunch, kIntake))
            .Build());
    grid.ClearColumns();
    view = std::make_unique<GridView>(*document, grid, Log());
    handler->Initialize(document.get());
  }
  // The view is released by hand while the document and the grid still exist; the measure list
  // filled by the constructor is shared, so it is emptied for the next test.
  ~DietLogEditing() override {
    view.reset();
    ClearMeasureInfoList();
  }

  CPersonDietLog& Log() { return *document->person->GetDietLog(); }
  // The days, their meals and the meals' foods: "Day 1{Breakfast[Water,Carrot] Lunch[Salt]}".
  QString Days() {
    QStringList days;
    for (int d = 0; d < Log().GetItemCount(); ++d) {
      QStringList meals;
      const CFoodlist* intake = Log().GetItem(d)->GetFoodlist();
      // A day or a meal may have no list of its own; the null checks here and in the loop over
      // foods then print empty brackets.
      for (int m = 0; intake && m < intake->GetItemCount(); ++m) {
        QStringList foods;
        const CFoodlist* meal = intake->GetItem(m)->GetFoodlist();
        for (int f = 0; meal && f < meal->GetItemCount(); ++f) foods << meal->GetItem(f)->GetName(0);
        meals << QStringLiteral("%1[%2]").arg(GetMealName(intake->GetItem(m)->GetMealKeyType()),
                                              foods.join(QLatin1Char(',')));
      }
      days << QStringLiteral("%1{%2}").arg(Log().GetItem(d)->GetName(0), meals.join(QLatin1Char(' ')));
    }
    return days.join(QLatin1Char(' '));
  }
  CFoodlistItem* Day() { return Log().GetItem(0); }
  CFoodlistItem* Meal(int index) { return Day()->GetFoodlist()->GetItem(index); }
  CFoodlistItem* Food(int meal, int index) { return Meal(meal)->GetFoodlist()->GetItem(index); }
  ReportRecord* Row(const CFoodlistItem* line) { return handler->FindRowByKey(grid, line->GetItemKey()); }
  QStringList SelectedNames() {
    QStringList names;
    for (ReportRecord* row : grid.GetSelectedRecords()) names << row->GetItem(0)->GetCaption();
    return names;
  }

  // The order of the members matters, as they are destroyed from last to first: the prompt service
  // outlives the scope that installs it, and the document and grid outlive the view and the
  // handler.
  platform::HeadlessPromptService prompts;
  platform::ScopedPromptService promptScope;
  ScriptedDialogs dialogs;
  FoodStore store;
  ReportModel grid;
  std::unique_ptr<PersonDocument> document;
  std::unique_ptr<GridView> view;
  std::unique_ptr<DietLogHandler> handler;
  clipboard::CPersonReportCutCopyPasteHandler paste;
};

// One Onion line with meal type 0. The drop target decides where it ends up: beside Carrot it
// becomes part of Breakfast, and only on the day's row does it stay without a meal.
QByteArray OnionText() {
  return QStringLiteral(
             "<root><Item itemDataType=\"1\" itemKey=\"%1\" itemYieldKey=\"1\" itemQuantityText=\"5\" "
             "itemMeasureKey=\"16\" mealType=\"0\"/></root>")
      .arg(kOnion)
      .toUtf8();
}

TEST_F(DietLogEditing, ADropOnARowOfANestedMealFilesTheLinesIntoThatMeal) {
  struct Case {
    const char* name;
    // A function rather than a pointer, because Open() builds a new document for each case and the
    // target has to be looked up in that one.
    std::function<CFoodlistItem*()> target;
    bool above;
    const char* days;
  };
  // Carrot is at index 1 of Breakfast, so a drop above it puts Onion at 1 and a drop below at 2.
  // On a meal's own row the side makes no difference: Lunch with above and Breakfast with below
  // both receive the line at the end.
  const Case cases[] = {
      {"above Carrot", [this] { return Food(0, 1); }, true, "Day 1{Breakfast[Water,Onion,Carrot] Lunch[Salt]}"},
      {"below Carrot", [this] { return Food(0, 1); }, false, "Day 1{Breakfast[Water,Carrot,Onion] Lunch[Salt]}"},
      {"above Salt", [this] { return Food(1, 0); }, true, "Day 1{Breakfast[Water,Carrot] Lunch[Onion,Salt]}"},
      // A meal's row and a day's row hold the lines: they go to the end of the meal, or into
      // the day's lines of no meal.
      {"on Lunch", [this] { return Meal(1); }, true, "Day 1{Breakfast[Water,Carrot] Lunch[Salt,Onion]}"},
      {"on Breakfast, below", [this] { return Meal(0); }, false, "Day 1{Breakfast[Water,Carrot,Onion] Lunch[Salt]}"},
      {"on the day", [this] { return Day(); }, false, "Day 1{No Meal[Onion] Breakfast[Water,Carrot] Lunch[Salt]}"},
  };
  const QString before = Days();
  ASSERT_EQ(before, QStringLiteral("Day 1{Breakfast[Water,Carrot] Lunch[Salt]}"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    ASSERT_EQ(Days(), before);
    grid.ExpandAll(false);

    EXPECT_EQ(handler->DropOnRow(grid, c.target()->GetItemKey(), c.above, OnionText(), paste), 1);
    EXPECT_EQ(Days(), QString::fromLatin1(c.days));
    EXPECT_EQ(SelectedNames(), QStringList{QStringLiteral("Onion")});
    // The rows down to the new line are open.
    const ReportRecord* onion = grid.GetSelectedRecords().front();
    ASSERT_TRUE(onion->GetParent());
    EXPECT_TRUE(onion->GetParent()->IsExpanded());
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(handler->IsBusy());
  }
}

TEST_F(DietLogEditing, ALineMovedIntoAnotherMealLeavesItsOwn) {
  const int waterKey = Food(0, 0)->GetItemKey();
  grid.ExpandAll(true);
  grid.ClearSelection();
  grid.SelectRecord(Row(Food(0, 0)), true);
  const QByteArray text = paste.BuildRowsText(*handler);
  handler->SetMoveMode(1);
  // The target is Salt in Lunch, with the drop below it, so Water becomes the second food there
  // while its original is still in Breakfast.
  ASSERT_EQ(handler->DropOnRow(grid, Food(1, 0)->GetItemKey(), false, text, paste), 1);
  CLongVector dragged;
  dragged.Add(waterKey);
  handler->RemoveMovedItems(grid, dragged);
  handler->SetMoveMode(0);
  EXPECT_EQ(Days(), QStringLiteral("Day 1{Breakfast[Carrot] Lunch[Salt,Water]}"));
  EXPECT_EQ(Food(1, 1)->GetItemKey(), waterKey);
  // The 500 g of the original came through the copied text, and the key was handed over by the
  // removal.
  EXPECT_EQ(Food(1, 1)->GetAmountQuantity().GetValue(), 500.0);
}

// A meal row dragged onto a line of its own day meets itself there: the user merges it into
// itself (its foods twice, none lost) or adds a day for it (it moves there).
TEST_F(DietLogEditing, AMealMovedOntoItsOwnDayKeepsItsFoods) {
  // Gives a fixed reply to the conflict question and records its message, so the test can tell
  // that the user was asked once.
  struct Answer : clipboard::IPasteConflictChoices {
    clipboard::PasteConflictChoice choice = clipboard::PasteConflictChoice::Merge;
    QStringList asked;
    clipboard::PasteConflictChoice AskReplaceMergeAdd(const QString& message) override {
      asked << message;
      return choice;
    }
  } answer;
  // The program keeps this pointer to a local object, so it has to be set back to null before
  // answer goes out of scope.
  clipboard::SetPasteConflictChoices(&answer);
  // One whole drag of Breakfast onto Salt in Lunch. The dragged key is noted before the drop, and
  // the originals are removed only when the drop made something; otherwise a refused move would
  // delete the meal.
  const auto move = [&] {
    grid.ExpandAll(true);
    grid.ClearSelection();
    grid.SelectRecord(Row(Meal(0)), true);
    CLongVector dragged;
    dragged.Add(Meal(0)->GetItemKey());
    const QByteArray text = paste.BuildRowsText(*handler);
    handler->SetMoveMode(1);
    const int dropped = handler->DropOnRow(grid, Food(1, 0)->GetItemKey(), true, text, paste);
    if (dropped) handler->RemoveMovedItems(grid, dragged);
    handler->SetMoveMode(0);
    return dropped;
  };
  EXPECT_EQ(move(), 1);
  EXPECT_EQ(answer.asked, QStringList{QStringLiteral("Breakfast already exists. What would you like to do?\r\n")});
  EXPECT_EQ(Days(), QStringLiteral("Day 1{Breakfast[Water,Carrot,Water,Carrot] Lunch[Salt]}"));

  // Starts again from the first state, since the merge above doubled the foods of Breakfast.
  Open();
  answer.choice = clipboard::PasteConflictChoice::AddDay;
  EXPECT_EQ(move(), 1);
  ASSERT_EQ(Log().GetItemCount(), 2);
  // Only the beginning and the end are compared, leaving open what else the name of the new day
  // contains after its number. Breakfast has left Day 1, and Lunch is all that stays there.
  EXPECT_TRUE(Days().startsWith(QStringLiteral("Day 1{Lunch[Salt]} Day 2")));
  EXPECT_TRUE(Days().endsWith(QStringLiteral("{Breakfast[Water,Carrot]}")));
  clipboard::SetPasteConflictChoices(nullptr);
}

TEST_F(DietLogEditing, ASubstituteStaysInTheDayAndMealOfTheMissingFood) {
  std::unique_ptr<CFoodlistItem> missing = MissingLine(handler->factory, QStringLiteral("Leek"));
  missing->SetMealKeyType(testsupport::mealtype::Lunch);
  missing->SetIntakeKey(kIntake);
  // The line is added to the log itself, not to a meal. The meal type and intake key set above
  // file it into Lunch of Day 1, after Salt.
  ASSERT_TRUE(Log().AddItem(missing, 0, -1));
  view->Refill();
  ASSERT_EQ(Days(), QStringLiteral("Day 1{Breakfast[Water,Carrot] Lunch[Salt,Leek]}"));
  store.substituteFor = kMissing;
  store.substitute = kOnion;
  dialogs.substitutionAnswers = {1};
  grid.ExpandAll(true);
  grid.ClearSelection();
  grid.SelectRecord(Row(Food(1, 1)), true);
  handler->ModifySelected(grid);
  // The offer names the missing key and the substitute's as it does for a recipe, but ends in 7
  // where the recipe test expects 2.
  EXPECT_EQ(dialogs.substitutions, QStringList{QStringLiteral("%1>%2:7").arg(kMissing).arg(kOnion)});
  // Onion has taken Leek's place at index 1 of Lunch, so the substitute received the meal type and
  // the intake key as well; without them it would be filed elsewhere in the log.
  EXPECT_EQ(Days(), QStringLiteral("Day 1{Breakfast[Water,Carrot] Lunch[Salt,Onion]}"));
}

}  // namespace
