// The person window's controller without widgets: what each tab shows, which button Enter
// presses, the rows rebuilt after Edit Person, and the row commands' states by tab.
#include <gtest/gtest.h>

#include "report/documents/PersonWindowController.h"

using reportdocuments::PersonCommandFacts;
using reportdocuments::PersonTab;
using reportdocuments::PersonWindowController;

namespace {

using Controller = PersonWindowController;

}  // namespace

// Static lookups only, no controller needed: the raw index goes through TabOfIndex to a tab, and
// GetTabLayout answers for that tab. Index 3 must come out with the same layout as index 0.
TEST(PersonWindowController, EachTabShowsItsFieldsSectionAndLegend) {
  const struct {
    // Kept as a plain number, not a PersonTab, so that a value outside the enumeration's tabs can
    // be passed in.
    int index;
    bool searchField;
    bool more;
    const char* button;
    int section;
    bool dietLegend;
  } cases[] = {
      {0, true, true, "Search...", 5, true},
      {1, true, false, "Search...", 6, false},
      {2, false, false, "Add...", 7, false},
      // An index the form does not have stays on Diet.
      {3, true, true, "Search...", 5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const reportdocuments::PersonTabLayout layout = Controller::GetTabLayout(Controller::TabOfIndex(c.index));
    EXPECT_EQ(layout.searchFieldVisible, c.searchField);
    EXPECT_EQ(layout.moreVisible, c.more);
    // The layout's text carries no ampersand. The window's button shows "&Search..." or "&Add...",
    // so a change to either text has to be made with both forms in mind.
    EXPECT_EQ(layout.searchButtonText, QString::fromLatin1(c.button));
    EXPECT_EQ(layout.section, c.section);
    EXPECT_EQ(layout.legend, QString::fromLatin1(c.dietLegend ? Controller::kDietLegend : Controller::kOtherLegend));
  }
  // Just the end of the Diet legend is pinned, while the short legend of the other tabs is
  // compared whole.
  EXPECT_TRUE(QString::fromLatin1(Controller::kDietLegend).endsWith(QLatin1String("F12 - Open Ingredient")));
  EXPECT_EQ(QString::fromLatin1(Controller::kOtherLegend), QStringLiteral("F1 - Help"));

  // Clinical then back to Exercises: the field again, More not; the search keys only on Diet.
  Controller controller;
  // No SetTab has run yet, so this also fixes the starting tab: a new controller is on Diet,
  // section 5, with the search keys active.
  EXPECT_EQ(controller.GetCurrentSection(), 5);
  EXPECT_TRUE(controller.SearchKeysActive());
  controller.SetTab(PersonTab::Clinical);
  EXPECT_EQ(controller.GetCurrentSection(), 7);
  controller.SetTab(PersonTab::Exercises);
  EXPECT_EQ(controller.GetCurrentSection(), 6);
  EXPECT_FALSE(controller.SearchKeysActive());
}

// Each grid depends on one count. Diet looks at the days: 2 to 3 rebuilds, while 2 to 2 with
// entries going 1 to 2 does not. Exercises looks at the entries: 1 to 0 rebuilds, while 2 days
// becoming 3 does not. Clinical stays as it is even when both counts change.
TEST(PersonWindowController, EditPersonRebuildsTheGridWhoseCountChanged) {
  const struct {
    PersonTab tab;
    int daysBefore, daysAfter, entriesBefore, entriesAfter;
    bool rebuild;
  } cases[] = {
      {PersonTab::Diet, 2, 3, 1, 1, true},       {PersonTab::Diet, 2, 2, 1, 2, false},
      {PersonTab::Exercises, 2, 3, 1, 1, false}, {PersonTab::Exercises, 2, 2, 1, 0, true},
      {PersonTab::Clinical, 2, 3, 1, 2, false},
  };
  for (const auto& c : cases) {
    Controller controller;
    controller.SetTab(c.tab);
    // The four counts are all int, so the compiler accepts them in any order: days before and
    // after come first, then entries before and after.
    EXPECT_EQ(controller.RebuildAfterEdit(c.daysBefore, c.daysAfter, c.entriesBefore, c.entriesAfter), c.rebuild)
        << static_cast<int>(c.tab) << ' ' << c.daysBefore << ' ' << c.daysAfter;
  }
}

// The facts are plain data, so each situation is a copy of the food row's facts with a field or
// two changed. A table row that differs from "diet food" therefore shows what that one change does
// to the eight commands.
TEST(PersonWindowController, TheRowCommandsByTab) {
  // A person with days and exercise entries; a loaded food row selected that the foodlist handler
  // would modify and delete, both dialogs there.
  PersonCommandFacts food;
  food.dietDayCount = 2;
  food.exerciseEntryCount = 3;
  food.rowCount = 6;
  food.itemSelected = true;
  food.selectedType = 1;
  food.itemLoaded = true;
  food.modifyAccepted = true;
  // A count, not a flag: with 1 Delete Item is on, with the 0 set for nothingSelected below it is
  // off.
  food.deletableRows = 1;
  food.previewAvailable = true;
  food.openAvailable = true;
  // The copies start here, after food is complete. A field added to food further down would be
  // absent from the copies made before it.
  PersonCommandFacts day = food;
  day.selectedType = Controller::kDietDayType;
  PersonCommandFacts meal = food;
  meal.selectedType = Controller::kMealType;
  PersonCommandFacts activity = food;
  activity.selectedType = Controller::kActivityType;
  PersonCommandFacts exerciseDay = food;
  exerciseDay.selectedType = Controller::kExerciseDayType;
  PersonCommandFacts nothingSelected = food;
  nothingSelected.itemSelected = false;
  nothingSelected.selectedType = -1;
  nothingSelected.deletableRows = 0;
  // Taken from nothingSelected, not from food, so it has neither a selection nor rows. The
  // difference shows in Insert Item on Diet: off with 6 rows and nothing selected, on with 0 rows.
  PersonCommandFacts emptyGrid = nothingSelected;
  emptyGrid.rowCount = 0;
  PersonCommandFacts noDaysShown = food;
  // food leaves this field at its default, which has to be true: Add Day is on for food and off
  // here, and nothing else differs.
  noDaysShown.showPersonDays = false;
  PersonCommandFacts noDays = food;
  // Both counts go to zero so that one set of facts serves two tabs: Diet reads the days and
  // Exercises the entries, and in both cases Modify Item is left as it was.
  noDays.dietDayCount = 0;
  noDays.exerciseEntryCount = 0;
  PersonCommandFacts notLoaded = food;
  notLoaded.itemLoaded = false;
  PersonCommandFacts noDialogs = food;
  noDialogs.previewAvailable = false;
  noDialogs.openAvailable = false;
  PersonCommandFacts preview = food;
  preview.inPrintPreview = true;

  constexpr int kAdd = Controller::kCommandAddItem, kModify = Controller::kCommandModifyItem,
                kInsert = Controller::kCommandInsertItem, kDelete = Controller::kCommandDeleteItem,
                kPreview = Controller::kCommandPreviewItem, kOpen = Controller::kCommandOpenItem,
                kAddDay = Controller::kCommandAddDay, kColumns = Controller::kCommandDisplayColumns;
  // 1 on, 0 off, -1 left as it was; the commands in the order above.
  const struct {
    const char* name;
    PersonTab tab;
    // A reference to the named facts above, which live until the test ends, so the table makes no
    // further copies.
    const PersonCommandFacts& facts;
    // Position i here belongs to commands[i] below, so both lists must change together. Preview
    // and Open, the fifth and sixth, need the Diet tab, a loaded food row and their dialogs: a
    // day, a meal or an unloaded food turns both to 0.
    int states[8];
  } cases[] = {
      {"diet food", PersonTab::Diet, food, {1, 1, 1, 1, 1, 1, 1, 1}},
      {"diet day", PersonTab::Diet, day, {1, 1, 1, 1, 0, 0, 1, 1}},
      {"diet meal", PersonTab::Diet, meal, {1, 1, 1, 1, 0, 0, 1, 1}},
      {"diet, nothing selected", PersonTab::Diet, nothingSelected, {1, 1, 0, 0, 0, 0, 1, 1}},
      {"diet, no rows", PersonTab::Diet, emptyGrid, {1, 1, 1, 0, 0, 0, 1, 1}},
      {"diet, days hidden", PersonTab::Diet, noDaysShown, {1, 1, 1, 1, 1, 1, 0, 1}},
      {"diet, no days", PersonTab::Diet, noDays, {1, -1, 1, 1, 1, 1, 1, 1}},
      {"diet, food not loaded", PersonTab::Diet, notLoaded, {1, 1, 1, 1, 0, 0, 1, 1}},
      {"diet, no dialogs", PersonTab::Diet, noDialogs, {1, 1, 1, 1, 0, 0, 1, 1}},
      {"exercise activity", PersonTab::Exercises, activity, {1, 1, 0, 1, 0, 0, 1, 1}},
      {"exercise day", PersonTab::Exercises, exerciseDay, {1, 1, 0, 1, 0, 0, 1, 1}},
      {"exercises, nothing selected", PersonTab::Exercises, nothingSelected, {1, 0, 0, 0, 0, 0, 1, 1}},
      {"exercises, no entries", PersonTab::Exercises, noDays, {1, -1, 0, 1, 0, 0, 1, 1}},
      {"exercises, days hidden", PersonTab::Exercises, noDaysShown, {1, 0, 0, 1, 0, 0, 0, 1}},
      {"clinical", PersonTab::Clinical, food, {1, 1, 0, 1, 0, 0, 0, 1}},
      {"clinical, nothing selected", PersonTab::Clinical, nothingSelected, {1, 1, 0, 0, 0, 0, 0, 1}},
      {"diet in print preview", PersonTab::Diet, preview, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"clinical in print preview", PersonTab::Clinical, preview, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  const int commands[] = {kAdd, kModify, kInsert, kDelete, kPreview, kOpen, kAddDay, kColumns};
  for (const auto& c : cases) {
    for (int i = 0; i < 8; ++i) {
      const std::optional<bool> state = Controller::GetCommandState(commands[i], c.tab, c.facts);
      // The test is on whether an answer exists, not on its value: an answer of false gives 0, and
      // no answer gives -1. Folding the two together would hide a command switched off where it
      // should be left alone.
      const int got = state ? static_cast<int>(*state) : -1;
      EXPECT_EQ(got, c.states[i]) << c.name << ", command " << commands[i];
    }
  }
  // Commands the window does not decide keep their state, in print preview too.
  EXPECT_EQ(Controller::GetCommandState(57634, PersonTab::Diet, food), std::nullopt);
  // The same facts turn all eight commands above off, so print preview may not be answered before
  // the command is recognised.
  EXPECT_EQ(Controller::GetCommandState(57634, PersonTab::Diet, preview), std::nullopt);
}

// The two ways to set the caption differ: the initial one puts "Name: " before the name, the
// refresh takes its text as it is.
TEST(PersonWindowController, TheCaptionFollowsTheDocumentName) {
  Controller controller;
  controller.SetInitialCaption(QStringLiteral("Ann Lee"));
  EXPECT_EQ(controller.GetPaneCaption(), QStringLiteral("Name: Ann Lee"));
  reportdocuments::PersonHeaderTexts texts;
  texts.age = QStringLiteral("55 Yrs.");
  // One call replaces both the header texts and the caption, so a caller has to pass the current
  // name along with new vital data.
  controller.RefreshHeader(texts, QStringLiteral("Ann"));
  EXPECT_EQ(controller.GetPaneCaption(), QStringLiteral("Ann"));
  EXPECT_EQ(controller.GetHeader().age, QStringLiteral("55 Yrs."));
}
