/*
 * Checks the model behind the item tree: items as top rows with their yields beneath, the choice
 * of columns, cell texts, row colours, the column menu and sorting. Tests build proxy items,
 * collect them in a CProxyBaseFoodList and pass that to Fill, while flags, the owner dialog's
 * permissions and the nutrient criteria decide which columns BuildColumns sets up. Several tests
 * attach a QAbstractItemModelTester in Fatal mode, so an inconsistent index, parent or row count
 * ends the run at the change that caused it.
 */
#include "settings/Product.h"
#include "shell/BaseFoodTreeModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "settings/Preferences.h"
#include "shell/IBaseFoodListDialog.h"
#include "support/PrintQString.h"

namespace {

// The fixed 1 in the middle of the ObjectKey is the yield key, which a top-level row still reports
// after yields have been added to it.
CProxyBaseFood Row(int key, int type, const QString& name) {
  CProxyBaseFood row;
  row.SetObjectKey(ObjectKey(key, 1, type));
  row.SetName(name);
  return row;
}

QStringList Captions(const BaseFoodTreeModel& model) {
  QStringList captions;
  for (int i = 0; i < model.columnCount(); ++i) captions << model.headerData(i, Qt::Horizontal).toString();
  return captions;
}

// An owner that refuses a single column, the TARQ code, so a test can tell its veto apart from the
// flags.
struct NoTarqCode : IBaseFoodListDialog {
  bool ShowTARQCodeColumn() const override { return false; }
  bool ShowUserCodeColumn() const override { return true; }
  bool ShowProductColumn() const override { return true; }
  bool ShowSupplierColumn() const override { return true; }
  bool ShowUSDACodeColumn() const override { return true; }
};

TEST(BaseFoodTreeModelTest, ItemsWithYieldsAreParentsOfTheirYieldRows) {
  BaseFoodTreeModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  CProxyBaseFoodList list;
  CProxyBaseFood bread = Row(2000001, 2, QStringLiteral("Bread"));
  bread.AddYield(CYieldInfo(5, QStringLiteral("Slice")));
  bread.AddYield(CYieldInfo(6, QStringLiteral("Loaf")));
  bread.AddYield(CYieldInfo(7, QStringLiteral("Roll")));
  list.AddUnique(bread);
  list.AddUnique(Row(3, 1, QString()));

  // Fill returns the number of items, not of rows: Bread with three yields and the unnamed item
  // make 2.
  EXPECT_EQ(model.Fill(list, true), 2);
  ASSERT_EQ(model.rowCount(), 2);
  const QModelIndex parent = model.index(0, 0);
  ASSERT_EQ(model.rowCount(parent), 3);
  const QModelIndex loaf = model.index(1, 0, parent);
  EXPECT_EQ(loaf.data().toString(), QStringLiteral("Loaf"));
  // A yield row carries its own yield key in its object key (6 for Loaf), while the parent row
  // keeps 1.
  EXPECT_EQ(model.RowData(loaf)->GetObjectKey().GetYieldKey(), 6);
  EXPECT_EQ(model.RowData(parent)->GetObjectKey().GetYieldKey(), 1);
  EXPECT_EQ(model.parent(loaf), parent);
  // An item without a name still has something to click on.
  EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("    "));

  // A second Fill replaces the rows instead of adding to them, so the count is 2 again and not 4;
  // passing false leaves the yield rows out.
  EXPECT_EQ(model.Fill(list, false), 2);
  EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
  EXPECT_EQ(model.Fill(CProxyBaseFoodList(), true), 0);
  EXPECT_EQ(model.rowCount(), 0);
}

TEST(BaseFoodTreeModelTest, ColumnsFollowTheFlagsTheOwnerAndTheNutrientSearch) {
  BaseFoodTreeModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  NoTarqCode owner;
  model.SetListDialog(&owner);
  // Every column is asked for, yet the TARQ code stays away below: a column needs both its flag
  // and the owner's consent.
  model.SetColumnFlags(true, true, true, true, true);
  CNutrientSearchCriteria criteria;
  criteria.Add(203, 0, 1.0);
  criteria.Add(204, 0, 1.0);
  // Criteria alone add no columns; they wait for SetShowNutrientColumns.
  model.SetNutrientCriteria(criteria);
  model.BuildColumns();
  EXPECT_EQ(Captions(model), (QStringList{"Item Name", "User Code", "USDA Code", "Product", "Supplier"}));

  // The weight and one column per criterion go in between the name and the codes: 5 + 1 + 2 = 8.
  model.SetShowNutrientColumns(true);
  model.BuildColumns();
  const QStringList captions = Captions(model);
  ASSERT_EQ(captions.size(), 8);
  EXPECT_EQ(captions.at(1), QStringLiteral("Weight (g)"));
  EXPECT_EQ(model.Columns()[2].nutrientKey, 203);
  EXPECT_EQ(model.Columns()[3].nutrientKey, 204);
  EXPECT_EQ(captions.at(4), QStringLiteral("User Code"));
}

TEST(BaseFoodTreeModelTest, CellsLeaveUnknownCodesAndWeightsEmpty) {
  BaseFoodTreeModel model;
  // The first two flags are the TARQ and USDA codes. No owner is set here, so the flags decide
  // alone.
  model.SetColumnFlags(true, true, false, false, false);
  CNutrientSearchCriteria criteria;
  criteria.Add(203, 0, 1.0);
  model.SetNutrientCriteria(criteria);
  model.SetShowNutrientColumns(true);
  model.BuildColumns();
  CProxyBaseFoodList list;
  CProxyBaseFood known = Row(12, 1, QStringLiteral("Oats"));
  known.SetTarqCode(1234);
  known.SetBasisWeight(100);
  known.AddNutrientValue(CNutrientSearchCriterion(203, 0, 16.9));
  list.AddUnique(known);
  list.AddUnique(Row(13, 1, QStringLiteral("Honey")));  // codes -1, weight -1, no values
  model.Fill(list, false);
  ASSERT_EQ(Captions(model).size(), 5);  // name, weight, nutrient, TARQ code, USDA code
  // Weight and nutrient need only show some text, which leaves their number format open; the code
  // must read exactly 1234.
  EXPECT_FALSE(model.index(0, 1).data().toString().isEmpty());
  EXPECT_FALSE(model.index(0, 2).data().toString().isEmpty());
  EXPECT_EQ(model.index(0, 3).data().toString(), QStringLiteral("1234"));
  for (int column = 1; column < 5; ++column) EXPECT_TRUE(model.index(1, column).data().toString().isEmpty()) << column;
}

TEST(BaseFoodTreeModelTest, RowsTakeTheColoursOfTheirKindAndOwner) {
  CPreferences& prefs = util::Preferences();
  QColor text, background;
  // 2000000 is the lowest key that takes the user's recipe colour; 1999999 below falls on the
  // other side of the boundary.
  BaseFoodTreeModel::RowColours(2, 2000000, text, background);
  // The preference keeps red in the lowest byte, then green, then blue: 0xFF8040 means red 0x40,
  // green 0x80, blue 0xFF. Handing the number to QColor whole would swap red and blue.
  EXPECT_EQ(background, QColor(prefs.UserRecipeBackgroundColor & 0xFF, (prefs.UserRecipeBackgroundColor >> 8) & 0xFF,
                               (prefs.UserRecipeBackgroundColor >> 16) & 0xFF));
  QColor makerText, makerBackground;
  BaseFoodTreeModel::RowColours(2, 1999999, makerText, makerBackground);
  EXPECT_NE(background, makerBackground);
  // This call overwrites text and background, so the recipe colours have to be compared before it.
  BaseFoodTreeModel::RowColours(3, 5, text, background);
  EXPECT_EQ(text, QColor(Qt::black));
  EXPECT_EQ(background, QColor(Qt::white));
}

}  // namespace

namespace {

TEST(BaseFoodTreeModelTest, TheColumnMenuOffersOnlyTheColumnsTheOwnerAllows) {
  BaseFoodTreeModel model;
  NoTarqCode owner;
  model.SetListDialog(&owner);
  model.SetColumnFlags(true, false, false, false, true);  // the TARQ code is not allowed
  std::vector<int> ids;
  QStringList texts;
  std::vector<bool> checked;
  // A refused column is missing from the menu altogether, even with its flag set, whereas an
  // allowed column that is switched off is listed unchecked.
  for (const auto& item : model.ColumnMenu()) {
    ids.push_back(item.id);
    texts << item.text;
    checked.push_back(item.checked);
  }
  EXPECT_EQ(ids, (std::vector<int>{51980, 51982, 51983, 51984}));
  EXPECT_EQ(texts, (QStringList{"&User Code", "&USDA Code", "&Product", "&Supplier"}));
  EXPECT_EQ(checked, (std::vector<bool>{true, false, false, false}));

  // ToggleColumn returns false for a column the owner refuses and for an id that is none of its
  // columns.
  EXPECT_FALSE(model.ToggleColumn(BaseFoodTreeModel::ToggleTarqCode));
  EXPECT_FALSE(model.ToggleColumn(33240));
  EXPECT_TRUE(model.ToggleColumn(BaseFoodTreeModel::ToggleProduct));
  EXPECT_TRUE(model.ToggleColumn(BaseFoodTreeModel::ToggleUserCode));
  model.BuildColumns();
  // User Code started on and was toggled off, Product went the other way, and the TARQ code is
  // still held back by the owner.
  EXPECT_EQ(Captions(model), (QStringList{"Item Name", "Product"}));
}

TEST(BaseFoodTreeModelTest, SortingMovesItemsWithTheirYields) {
  BaseFoodTreeModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.SetColumnFlags(false, false, false, false, true);
  model.BuildColumns();
  CProxyBaseFoodList list;
  CProxyBaseFood pear = Row(2000001, 1, QStringLiteral("Pear"));
  // As text "10" would sort before "9"; the codes 10 and 9 therefore show whether the sort
  // compares numbers.
  pear.SetUserCode(QStringLiteral("10"));
  pear.AddYield(CYieldInfo(5, QStringLiteral("Slice")));
  CProxyBaseFood apple = Row(2000002, 1, QStringLiteral("Apple"));
  apple.SetUserCode(QStringLiteral("9"));
  CProxyBaseFood fig = Row(2000003, 1, QStringLiteral("Fig"));
  list.AddUnique(pear);
  list.AddUnique(apple);
  list.AddUnique(fig);
  ASSERT_EQ(model.Fill(list, true), 3);

  auto names = [&model] {
    QStringList shown;
    for (int i = 0; i < model.rowCount(); ++i) shown << model.index(i, 0).data().toString();
    return shown;
  };
  model.sort(0, Qt::AscendingOrder);
  EXPECT_EQ(names(), (QStringList{"Apple", "Fig", "Pear"}));
  // Pear has moved from row 0 to row 2, and its one yield must be found under the new position.
  const QModelIndex moved = model.index(2, 0);
  ASSERT_EQ(model.rowCount(moved), 1);
  EXPECT_EQ(model.index(0, 0, moved).data().toString(), QStringLiteral("Slice"));
  // User codes sort as numbers, the empty one first.
  model.sort(1, Qt::AscendingOrder);
  EXPECT_EQ(names(), (QStringList{"Fig", "Apple", "Pear"}));
  model.sort(1, Qt::DescendingOrder);
  EXPECT_EQ(names(), (QStringList{"Pear", "Apple", "Fig"}));
}

}  // namespace
