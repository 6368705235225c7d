// The model of "Configure Reports to Show" headless: moving entries between the lists, the rows
// it selects afterwards, the button states, reordering and sorting, and the working copy that
// only an acceptance gives back.
#include <gtest/gtest.h>

#include "report/framework/ReportsOriginalGroup.h"
#include "report/framework/ReportsQornGroup.h"
#include "report/framework/SelectTaskPanelItemsModel.h"
#include "settings/Preferences.h"
#include "support/PrintQString.h"

using reportframework::CListedFile;
using reportframework::CReportsConfigurableGroup;
using reportframework::CReportsOriginalGroup;
using reportframework::CReportsQornGroup;
using reportframework::CSelectTaskPanelItemsModel;

namespace {

// The recipe built-in group after loading the selection text.
class RecipeGroup {
 public:
  // An empty listing leaves just the built-in entries, nine in all. The text picks the shown ones
  // by index and in order, so "1,0,3" shows entry 1 first.
  explicit RecipeGroup(const QString& text) : group(2, &preferences) {
    group.SetListing({});
    group.Build();
    group.LoadSelection(text);
  }
  // Must stay above the group, which receives its address and is destroyed first.
  CPreferences preferences;
  CReportsOriginalGroup group;
};

// The button states as "In Show Up Down", '-' for a disabled one.
QString Buttons(const CSelectTaskPanelItemsModel& model) {
  // One word per button in a fixed order, so a single comparison covers all four: "Show - Up -"
  // means that PutInShow and MoveUp are enabled and the other two are not.
  const QStringList states = {model.IsPutInShowEnabled() ? "Show" : "-", model.IsPutInMoreEnabled() ? "More" : "-",
                              model.IsMoveUpEnabled() ? "Up" : "-", model.IsMoveDownEnabled() ? "Down" : "-"};
  return states.join(QLatin1Char(' '));
}

// This text leaves the show list empty, so all nine entries start in the More list, with its first
// row selected and no row in the show list.
TEST(SelectTaskPanelItemsModelTest, AnEmptyShowListFillsFromTheMoreList) {
  RecipeGroup recipes(QStringLiteral("SHOW NO REPORTS"));
  CSelectTaskPanelItemsModel model(&recipes.group);
  model.Initialize();
  EXPECT_EQ(model.GetShowRow(), -1);
  EXPECT_EQ(model.GetMoreRow(), 0);
  // With no show row selected the row is -1. Up is still enabled, as -1 is not the first row 0,
  // while Down is disabled, as -1 equals count - 1 in an empty list.
  EXPECT_EQ(Buttons(model), "Show - Up -");
  EXPECT_EQ(model.GetMoreLabel(), "More Reports List:");
  EXPECT_TRUE(model.IsMoreListShown());

  model.PutInMore();  // nothing to move
  EXPECT_EQ(recipes.group.GetMoreCount(), 9);

  // Row 3 is Multi-Column. After the move the same row number stays selected and now holds the
  // next entry. The single shown entry is both first and last, so Up and Down are both disabled.
  model.SetMoreRow(3);
  model.PutInShow();
  EXPECT_EQ(model.GetShowCaptions(), (QStringList{"Multi-Column"}));
  EXPECT_EQ(model.GetShowRow(), 0);
  EXPECT_EQ(model.GetMoreRow(), 3);
  EXPECT_EQ(Buttons(model), "Show More - -");
  model.SetMoreRow(0);
  model.PutInShow();
  EXPECT_EQ(model.GetShowCaptions(), (QStringList{"Multi-Column", "Label Display"}));
  EXPECT_EQ(model.GetShowRow(), 1);  // the moved entry, at the bottom
  // The move sets the entry's own shown flag, but adding at the bottom does not count as a change
  // of order.
  EXPECT_EQ(recipes.group.GetShownAt(1)->GetShown(), 1);
  EXPECT_EQ(recipes.group.GetOrderChanged(), 0);
}

// One run of the test: the selection to load, then the More row and the PutInShow state expected
// once the last More entry has moved. A row of -1 stands for no selection.
struct LastRowCase {
  const char* name;
  QString text;
  int moreRowAfter;
  bool putInShowAfter;
};

TEST(SelectTaskPanelItemsModelTest, MovingTheLastMoreRowSelectsTheNewLastOrDisables) {
  // "0,3" leaves seven of the nine entries in the More list, rows 0 to 6. Moving row 6 leaves six,
  // so the selection falls back to row 5. With eight entries shown, the one left is moved and no
  // row remains. The moved entry is MyPlate in both cases.
  const LastRowCase cases[] = {
      {"rows remain: the new last row", "0,3", 5, true},
      {"the only row: the button is disabled", "0,1,2,3,4,5,6,7", -1, false},
  };
  for (const LastRowCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecipeGroup recipes(c.text);
    CSelectTaskPanelItemsModel model(&recipes.group);
    model.Initialize();
    model.SetMoreRow(recipes.group.GetMoreCount() - 1);
    model.PutInShow();
    EXPECT_EQ(model.GetMoreRow(), c.moreRowAfter);
    EXPECT_EQ(model.IsPutInShowEnabled(), c.putInShowAfter);
    EXPECT_EQ(model.GetShowCaptions().last(), "MyPlate");
  }
}

// Two entries are shown and seven are not. Multi-Column goes to the end of the More list as row 7,
// and the show selection drops from row 1 to row 0. The second call empties the show list and puts
// Label Display at index 8 with its shown flag cleared.
TEST(SelectTaskPanelItemsModelTest, PutInMoreMirrorsPutInShow) {
  RecipeGroup recipes(QStringLiteral("0,3"));
  CSelectTaskPanelItemsModel model(&recipes.group);
  model.Initialize();
  model.SetShowRow(1);
  model.PutInMore();
  EXPECT_EQ(model.GetShowCaptions(), (QStringList{"Label Display"}));
  EXPECT_EQ(model.GetShowRow(), 0);
  EXPECT_EQ(model.GetMoreCaptions().last(), "Multi-Column");
  EXPECT_EQ(model.GetMoreRow(), 7);
  model.PutInMore();
  EXPECT_EQ(model.GetShowRow(), -1);
  EXPECT_EQ(Buttons(model), "Show - Up -");
  EXPECT_EQ(recipes.group.GetMoreAt(8)->GetShown(), 0);
}

TEST(SelectTaskPanelItemsModelTest, MovesAndSortReorderTheShowListAndMarkIt) {
  RecipeGroup recipes(QStringLiteral("1,0,3"));  // Spreadsheet, Label Display, Multi-Column
  CSelectTaskPanelItemsModel model(&recipes.group);
  model.Initialize();
  // Initialize() selects the first shown row, hence no Up.
  EXPECT_EQ(Buttons(model), "Show More - Down");
  model.MoveUp();  // row 0: nothing
  EXPECT_EQ(model.GetShowCaptions(), (QStringList{"Spreadsheet", "Label Display", "Multi-Column"}));
  EXPECT_EQ(recipes.group.GetOrderChanged(), 0);

  model.SetShowRow(2);
  EXPECT_EQ(Buttons(model), "Show More Up -");
  model.MoveDown();  // last row: nothing
  EXPECT_EQ(recipes.group.GetOrderChanged(), 0);
  // Row 2 changes places with row 1 and the selection follows the moved entry, so repeated calls
  // carry the same entry further. This first real move sets the order mark, which the two calls at
  // the ends of the list left at 0.
  model.MoveUp();
  EXPECT_EQ(model.GetShowCaptions(), (QStringList{"Spreadsheet", "Multi-Column", "Label Display"}));
  EXPECT_EQ(model.GetShowRow(), 1);
  EXPECT_EQ(recipes.group.GetOrderChanged(), 1);
  model.SetShowRow(0);
  model.MoveDown();
  EXPECT_EQ(model.GetShowCaptions(), (QStringList{"Multi-Column", "Spreadsheet", "Label Display"}));
  EXPECT_EQ(model.GetShowRow(), 1);

  // Sorting drops the selection. Row -1 matches neither the first nor the last of three rows, so
  // both move buttons read as enabled.
  model.Sort();
  EXPECT_EQ(model.GetShowCaptions(), (QStringList{"Label Display", "Multi-Column", "Spreadsheet"}));
  EXPECT_EQ(model.GetShowRow(), -1);
  EXPECT_EQ(Buttons(model), "Show More Up Down");
}

// The selection loads as Cherry, Banana, apple. A plain character comparison would give Banana,
// Cherry, apple, because capitals come before small letters; the expected order needs a comparison
// without case.
TEST(SelectTaskPanelItemsModelTest, SortIgnoresCase) {
  CReportsQornGroup group(3, nullptr);
  const QString folder = CReportsConfigurableGroup::GetAdditionalReportsFolder();
  group.SetListing({{folder + "/Banana.rpt", false}, {folder + "/apple.rpt", false}, {folder + "/Cherry.rpt", false}});
  group.Build();
  // The selection names files by their path below the additional reports folder, while the
  // captions show neither folder nor extension.
  group.LoadSelection(QStringLiteral("/Cherry.rpt,/Banana.rpt,/apple.rpt"));
  CSelectTaskPanelItemsModel model(&group);
  model.Initialize();
  model.Sort();
  EXPECT_EQ(model.GetShowCaptions(), (QStringList{"apple", "Banana", "Cherry"}));
}

TEST(SelectTaskPanelItemsModelTest, TooltipsAreTheRowsMarkup) {
  RecipeGroup recipes(QStringLiteral("3"));
  CSelectTaskPanelItemsModel model(&recipes.group);
  model.Initialize();
  EXPECT_EQ(model.GetShowTooltip(0), recipes.group.GetShownAt(0)->GetTooltipMarkup());
  EXPECT_TRUE(model.GetShowTooltip(0).contains("Multi-Column"));
  EXPECT_TRUE(model.GetMoreTooltip(0).contains("Label Display"));
  // One entry is shown, so row 1 is past the end, and -1 is the row of an empty selection. Both
  // give an empty text.
  EXPECT_EQ(model.GetShowTooltip(1), "");
  EXPECT_EQ(model.GetMoreTooltip(-1), "");
}

TEST(SelectTaskPanelItemsModelTest, OnlyAnAcceptedEditReachesTheLiveGroupAndThePreference) {
  for (const bool accept : {false, true}) {
    SCOPED_TRACE(accept ? "accepted" : "cancelled");
    // The braces matter: with parentheses this line would declare a function instead of an object.
    // The null text selects the default, all nine entries shown.
    RecipeGroup recipes{QString()};
    // A marker that is no valid selection, so any write to the preference shows up, even one that
    // would store the default order.
    recipes.preferences.ShowRecipeReportsOriginalListString = QStringLiteral("unchanged");
    const bool accepted =
        CSelectTaskPanelItemsModel::Configure(recipes.group, [accept](CReportsConfigurableGroup& working) {
          // The edits go to the group passed in, and the live group is compared only after
          // Configure() returns. The return value of this function decides whether the edits are
          // copied back.
          CSelectTaskPanelItemsModel model(&working);
          model.Initialize();
          // Spreadsheet, entry 1, moves above Label Display, entry 0. Then the ninth row, entry 8,
          // goes to the More list, which leaves "1,0,2,3,4,5,6,7".
          model.SetShowRow(1);
          model.MoveUp();
          model.SetShowRow(8);
          model.PutInMore();
          return accept;
        });
    EXPECT_EQ(accepted, accept);
    EXPECT_EQ(recipes.group.GetShownCount(), accept ? 8 : 9);
    EXPECT_EQ(recipes.group.GetShownAt(0)->GetCaption(), accept ? "Spreadsheet" : "Label Display");
    EXPECT_EQ(recipes.preferences.ShowRecipeReportsOriginalListString, accept ? "1,0,2,3,4,5,6,7" : "unchanged");
  }
}

}  // namespace
