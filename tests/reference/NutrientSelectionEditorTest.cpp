// The nutrient selection as its dialog edits it, headless: the rows of both lists, the move
// buttons, moving up and down, removing and dropping, with and without the category headings.
#include "reference/NutrientSelectionEditor.h"

#include <gtest/gtest.h>

#include "RefTestSupport.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"
#include "reference/ReferenceRecords.h"

namespace {

// Two categories: protein, fat and carbohydrate under 60001, calcium and iron under 60002;
// vitamin C under 60003. The headings keep their own keys.
constexpr int P = 1, F = 2, C = 3, Ca = 11, Fe = 12, VitC = 21;
constexpr int H1 = 60001, H2 = 60002, H3 = 60003;

class NutrientSelectionEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearNutrientInfoList();
    ClearNutrientCategoryInfoList();
    // Added out of order: the list keeps the key order, as the loader does.
    AddNutrientCategoryInfo(CNutrientCategoryInfo(H2, QStringLiteral("Minerals")));
    AddNutrientCategoryInfo(CNutrientCategoryInfo(H1, QStringLiteral("Proximates")));
    AddNutrientCategoryInfo(CNutrientCategoryInfo(H3, QStringLiteral("Vitamins")));
    const struct {
      int key;
      const char* name;
      int category;
    } nutrients[] = {{P, "Protein", H1},  {F, "Fat", H1},   {C, "Carbohydrate", H1},
                     {Ca, "Calcium", H2}, {Fe, "iron", H2}, {VitC, "Vitamin C", H3}};
    for (const auto& n : nutrients) {
      CNutrientInfo info;
      info.Set(n.key, false, false, QString::fromUtf8(n.name), QString(), QStringLiteral("g"), n.category, n.key);
      StoreNutrientInfo(info);
    }
  }
  void TearDown() override {
    ClearNutrientInfoList();
    ClearNutrientCategoryInfoList();
  }

  // A selection of the keys whose first `top` keys form its top group; -1: one without a limit.
  static CNutrientSelection Selection(std::initializer_list<int> keys, int top) {
    CNutrientSelection selection(top >= 0);
    for (int key : keys) selection.AddNutrient(key);
    selection.SetMaxCount(top);
    return selection;
  }
};

TEST_F(NutrientSelectionEditorTest, RowsShowTheTopGroupThenEachCategoryAndHeadingsStayApart) {
  // The row-to-index map agrees with the rows, a key listed twice included.
  for (const bool categories : {true, false}) {
    SCOPED_TRACE(categories);
    const CNutrientSelection selection = Selection({Ca, P, F, Ca, VitC}, 1);
    const CLongVector rows = selection.GetNutrientsToView(categories, nullptr);
    const std::vector<int> indexes = selection.GetIndexesToView(categories);
    ASSERT_EQ(static_cast<int>(indexes.size()), rows.GetCount());
    for (int row = 0; row < rows.GetCount(); ++row) {
      const int index = indexes[static_cast<size_t>(row)];
      if (index < 0)
        EXPECT_TRUE(IsNutrientCategoryKey(rows.GetAt(row)));
      else
        EXPECT_EQ(selection.GetAt(index), rows.GetAt(row));
    }
  }
  EXPECT_EQ(Selection({Ca, P, F, Ca, VitC}, 1).GetIndexesToView(true), (std::vector<int>{0, -1, 1, 2, -1, 3, -1, 4}));

  CNutrientSelectionEditor editor(Selection({Ca, P}, 1), true, true);
  EXPECT_EQ(editor.GetSelectedRows(), Keys({Ca, H1, P}));
  EXPECT_EQ(editor.GetAvailableRows(), Keys({H1, F, C, H2, Fe, H3, VitC}));
  editor.SetShowCategories(false);
  EXPECT_EQ(editor.GetSelectedRows(), Keys({Ca, P}));
  EXPECT_EQ(editor.GetAvailableRows(), Keys({C, F, Fe, VitC}));  // by name, without regard to case
  editor.SetSortAscending(false);
  EXPECT_EQ(editor.GetAvailableRows(), Keys({VitC, Fe, F, C}));

  // A chosen nutrient leaves the available list and cannot be added again; headings and keys
  // of no nutrient add nothing.
  EXPECT_EQ(editor.Add(Keys({H2, 999, Ca})), -1);
  EXPECT_EQ(editor.Add(Keys({H3, Fe, VitC})), VitC);
  EXPECT_EQ(editor.GetSelection().GetKeysText(), QStringLiteral("11,1,12,21"));
  EXPECT_FALSE(editor.GetAvailableRows().Contains(Fe));
  EXPECT_FALSE(editor.RemoveRow(7));
  editor.Clear();
  EXPECT_EQ(editor.GetSelection().GetCount(), 0);
  EXPECT_EQ(editor.GetSelection().GetMaxCount(), 0);
}

TEST_F(NutrientSelectionEditorTest, MovesFollowTheTopGroupAndTheCategories) {
  enum Op { Up, Down, Remove };
  struct Case {
    const char* what;
    std::initializer_list<int> keys;
    int top;
    bool categories;
    Op op;
    int row;
    std::initializer_list<int> rowsAfter;
    int topAfter;
    int currentAfter;  // the nutrient's new row (-1: nothing moved; for Remove, ignored)
  } cases[] = {
      // Shown by category: rows P | H1 F C | H2 Ca.
      {"the first of a category joins the end of the top group",
       {P, F, C, Ca},
       1,
       true,
       Up,
       2,
       {P, F, H1, C, H2, Ca},
       2,
       1},
      {"the last of the top group returns to the head of its category",
       {P, F, C, Ca},
       1,
       true,
       Down,
       0,
       {H1, P, F, C, H2, Ca},
       0,
       1},
      {"the last of the top group heads a category it alone fills", {Ca, P}, 1, true, Down, 0, {H1, P, H2, Ca}, 0, 3},
      {"up within a category passes nutrients of others between them",
       {P, F, Ca, C},
       1,
       true,
       Up,
       3,
       {P, H1, C, F, H2, Ca},
       1,
       2},
      {"down within a category", {P, F, Ca, C}, 1, true, Down, 2, {P, H1, C, F, H2, Ca}, 1, 3},
      {"up within the top group", {P, F, C}, 2, true, Up, 1, {F, P, H1, C}, 2, 0},
      {"down within the top group", {P, F, C}, 2, true, Down, 0, {F, P, H1, C}, 2, 1},
      {"a heading does not move", {P, F, C}, 1, true, Up, 1, {P, H1, F, C}, 1, -1},
      {"removing from the top group shrinks it", {P, F, C, Ca}, 2, true, Remove, 0, {F, H1, C, H2, Ca}, 1, 0},
      {"removing from a category keeps the top group", {P, F, C, Ca}, 1, true, Remove, 5, {P, H1, F, C}, 1, 0},
      // Without a top group the first of a category stays where it is.
      {"without a limit the first of a category stays", {P, F}, -1, true, Up, 1, {H1, P, F}, 0, -1},
      // In selection order: a plain list.
      {"flat: up", {P, F, C}, 0, false, Up, 2, {P, C, F}, 0, 1},
      {"flat: down", {P, F, C}, 0, false, Down, 0, {F, P, C}, 0, 1},
      {"flat: the last row cannot go down", {P, F, C}, 1, false, Down, 2, {P, F, C}, 1, -1},
      {"flat: the first row cannot go up", {P, F, C}, 1, false, Up, 0, {P, F, C}, 1, -1},
      {"flat: removing a row of the leading run shrinks it", {P, F, C}, 2, false, Remove, 1, {P, C}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNutrientSelectionEditor editor(Selection(c.keys, c.top), c.categories);
    int moved = 0;
    switch (c.op) {
      case Up:
        moved = editor.MoveUp(c.row);
        break;
      case Down:
        moved = editor.MoveDown(c.row);
        break;
      case Remove:
        EXPECT_TRUE(editor.RemoveRow(c.row));
        moved = c.currentAfter;
        break;
    }
    EXPECT_EQ(editor.GetSelectedRows(), Keys(c.rowsAfter));
    EXPECT_EQ(editor.GetSelection().GetMaxCount(), c.topAfter);
    EXPECT_EQ(moved, c.currentAfter);
  }

  // Without reordering nothing moves.
  CNutrientSelectionEditor fixed(Selection({P, F}, 0), false, true, false);
  EXPECT_EQ(fixed.MoveDown(0), -1);
  EXPECT_EQ(fixed.Drop(0, 2), -1);
  EXPECT_FALSE(fixed.GetMoveButtons(0).down);
}

TEST_F(NutrientSelectionEditorTest, MoveButtonsFollowTheRowsAndTheTopGroup) {
  struct Case {
    const char* what;
    std::initializer_list<int> keys;
    int top;
    bool categories;
    // Up and down for each row, "--" for neither.
    std::initializer_list<const char*> buttons;
  } cases[] = {
      // Rows P | H1 F C | H2 Ca: the group's one nutrient can go down only; the first of a
      // category can join the group; the last of a category goes no lower.
      {"top group and categories", {P, F, C, Ca}, 1, true, {"-D", "--", "UD", "U-", "--", "U-"}},
      // Rows H1 P F: the last row is the top group's last only with a group.
      {"all in the top group", {P, F}, 2, true, {"-D", "UD"}},
      {"categories without a limit", {P, F, Ca}, -1, true, {"--", "-D", "U-", "--", "--"}},
      {"flat", {P, F, C}, 3, false, {"-D", "UD", "U-"}},
      {"a single row", {P}, 0, false, {"--"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CNutrientSelectionEditor editor(Selection(c.keys, c.top), c.categories);
    int row = 0;
    for (const char* expected : c.buttons) {
      const CNutrientSelectionEditor::MoveButtons b = editor.GetMoveButtons(row);
      EXPECT_EQ(QString::fromLatin1(expected), QStringLiteral("%1%2").arg(b.up ? 'U' : '-').arg(b.down ? 'D' : '-'))
          << "row " << row;
      ++row;
    }
    EXPECT_FALSE(editor.GetMoveButtons(row).up) << "no row";
    EXPECT_FALSE(editor.GetMoveButtons(-1).down);
  }
}

TEST_F(NutrientSelectionEditorTest, ADroppedNutrientAloneChangesPlaceAndGroup) {
  struct Case {
    const char* what;
    std::initializer_list<int> keys;
    int top;
    bool categories;
    int from, to;  // the dragged row lands after the row `to`
    std::initializer_list<int> rowsAfter;
    int topAfter;
    int rowAfter;
  } cases[] = {
      // Rows P F | H1 C | H2 Ca.
      {"into the top group, above one of its nutrients", {P, F, C, Ca}, 2, true, 5, 0, {P, Ca, F, H1, C}, 3, 1},
      {"out of the top group, to the end", {P, F, C, Ca}, 2, true, 0, 5, {F, H1, C, P, H2, Ca}, 1, 3},
      {"above a heading: after the last of its own category",
       {P, F, C, Ca, Fe},
       0,
       true,
       1,
       3,
       {H1, F, C, P, H2, Ca, Fe},
       0,
       3},
      {"within a category, above another of it", {P, F, C}, 0, true, 3, 1, {H1, P, C, F}, 0, 2},
      {"onto the row above it: nothing moves", {P, F, C}, 0, true, 2, 1, {H1, P, F, C}, 0, -1},
      {"a heading is not dragged", {P, F}, 0, true, 0, 2, {H1, P, F}, 0, -1},
      // A plain list: the row goes where it was dropped, the leading run keeps its length.
      {"flat: to the end", {P, F, C}, 1, false, 0, 3, {F, C, P}, 1, 2},
      {"flat: up", {P, F, C}, 1, false, 2, 0, {P, C, F}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNutrientSelectionEditor editor(Selection(c.keys, c.top), c.categories);
    EXPECT_EQ(editor.Drop(c.from, c.to), c.rowAfter);
    EXPECT_EQ(editor.GetSelectedRows(), Keys(c.rowsAfter));
    EXPECT_EQ(editor.GetSelection().GetMaxCount(), c.topAfter);
  }
}

TEST_F(NutrientSelectionEditorTest, TheRowKeptAfterAChangeSkipsHeadingsAndTheEnd) {
  const CLongVector rows = Keys({P, H1, F, C});
  const struct { int row, kept; } cases[] = {{-1, -1}, {0, 0}, {1, 2}, {3, 3}, {7, 3}};
  for (const auto& c : cases) EXPECT_EQ(CNutrientSelectionEditor::RowToKeep(rows, c.row), c.kept) << c.row;
  EXPECT_EQ(CNutrientSelectionEditor::RowToKeep(CLongVector(), 0), -1);
  EXPECT_EQ(CNutrientSelectionEditor::RowToKeep(Keys({P, H1}), 1), -1);

  // A limit past the keys is cut to them.
  const CNutrientSelectionEditor editor(Selection({P, F}, 5));
  EXPECT_EQ(editor.GetSelection().GetMaxCount(), 2);
}

}  // namespace
