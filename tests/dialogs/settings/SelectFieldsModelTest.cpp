// The field selection's state: what each page offers, adding, removing and reordering.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "dialogs/settings/SelectFieldsModel.h"
#include "dialogs/settings/SelectFieldsPageModel.h"
#include "dialogs/settings/SettingsTestSupport.h"
#include "importexport/VardolinDoc.h"
#include "support/PrintQString.h"

using settingstest::FillFieldLists;

namespace {

class SelectFieldsModelTest : public ::testing::Test {
 protected:
  void SetUp() override { FillFieldLists(lists); }

  static std::vector<int> Keys(const std::vector<FieldRow>& rows) {
    std::vector<int> keys;
    for (const FieldRow& row : rows) keys.push_back(row.Key);
    return keys;
  }

  CVDFieldLists lists;
};

TEST_F(SelectFieldsModelTest, SelectedFieldsLeaveTheirPagesByTextAndTheRepeatableFieldStays) {
  SelectFieldsModel model(lists, DocumentExport, ExportIngredient);
  // 99999 is no field: it has no row and is gone from the keys.
  model.SetSelectedKeys(CLongVector(QStringLiteral("1002,99999,10000,10090")));
  EXPECT_EQ(model.GetSelectedKeys().ToString(), QStringLiteral("1002,10000,10090"));
  ASSERT_EQ(model.GetPageCount(), 2);
  // Sorted by text; the export offers the computed field too.
  EXPECT_EQ(Keys(model.AvailableRows(0)), (std::vector<int>{10090, 10001, 10075, 10002}));
  // "PROTEIN" reads as the selected "Protein", so it is hidden as well.
  EXPECT_EQ(Keys(model.AvailableRows(1)), (std::vector<int>{1001, 1004}));
}

TEST_F(SelectFieldsModelTest, AnImportPageHidesWhatAnImportCannotRead) {
  SelectFieldsModel ingredient(lists, DocumentImport, IngredientCreate);
  ingredient.SetSelectedKeys(CLongVector());
  EXPECT_EQ(Keys(ingredient.AvailableRows(0)), (std::vector<int>{10090, 10001, 10000, 10002}));
  SelectFieldsModel recipe(lists, DocumentImport, RecipeCreate);
  recipe.SetSelectedKeys(CLongVector());
  EXPECT_EQ(Keys(recipe.AvailableRows(0)), (std::vector<int>{10000, 10010}));
  EXPECT_EQ(Keys(recipe.AvailableRows(1)), (std::vector<int>{10060}));
  EXPECT_EQ(Keys(recipe.AvailableRows(2)), (std::vector<int>{1004, 1002, 1003}));
}

TEST_F(SelectFieldsModelTest, AddingMovesTheHighlightedFieldsAndHighlightsTheNextRow) {
  SelectFieldsModel model(lists, DocumentExport, ExportIngredient);
  model.SetSelectedKeys(CLongVector(QStringLiteral("10000")));
  // Rows: Blank, Ingredient Code, Label Statement, Yield. Take the middle two.
  EXPECT_EQ(model.AddSelected(0, {2, 1}), 1);
  EXPECT_EQ(model.GetSelectedKeys().ToString(), QStringLiteral("10000,10001,10075"));
  EXPECT_EQ(Keys(model.AvailableRows(0)), (std::vector<int>{10090, 10002}));
  // The last rows: the highlight goes to the new last row.
  EXPECT_EQ(model.AddSelected(0, {1}), 0);
  EXPECT_EQ(model.AddSelected(0, {}), -1);
}

TEST_F(SelectFieldsModelTest, TheRepeatableFieldStaysOnOfferWithWhateverCameAlong) {
  SelectFieldsModel model(lists, DocumentExport, ExportIngredient);
  model.SetSelectedKeys(CLongVector());
  EXPECT_EQ(model.AddSelected(0, {0}), kKeepHighlight);
  EXPECT_EQ(model.AddSelected(0, {0}), kKeepHighlight);
  EXPECT_EQ(model.GetSelectedKeys().ToString(), QStringLiteral("10090,10090"));
  // Rows: Blank, Ingredient Code, Label Statement, Name, Yield. With Yield bottom-most the last
  // field found is not the repeatable one, so both leave.
  EXPECT_EQ(model.AddSelected(0, {0, 4}), 2);
  EXPECT_EQ(Keys(model.AvailableRows(0)), (std::vector<int>{10001, 10075, 10000}));
  // Until the next refill the repeatable field is gone; the refill brings it back.
  model.FillAvailable(0);
  EXPECT_EQ(Keys(model.AvailableRows(0)), (std::vector<int>{10090, 10001, 10075, 10000}));
}

TEST_F(SelectFieldsModelTest, ACreatingImportKeepsTheFieldsItNeeds) {
  SelectFieldsModel model(lists, DocumentImport, RecipeCreate);
  model.SetSelectedKeys(CLongVector(QStringLiteral("10010,10000,10060")));
  QStringList refusals;
  EXPECT_EQ(model.RemoveSelected({0, 1, 2}, refusals), 0);
  EXPECT_EQ(refusals,
            QStringList{QStringLiteral("For operation: Import - Recipe - Create you can not remove the Name field.")});
  EXPECT_EQ(model.GetSelectedKeys().ToString(), QStringLiteral("10000"));
  // Removed fields are on offer again.
  EXPECT_EQ(Keys(model.AvailableRows(0)), (std::vector<int>{10010}));
  EXPECT_EQ(Keys(model.AvailableRows(1)), (std::vector<int>{10060}));

  SelectFieldsModel ingredient(lists, DocumentImport, IngredientCreate);
  ingredient.SetSelectedKeys(CLongVector(QStringLiteral("1001,10001,10000")));
  refusals.clear();
  ingredient.RemoveSelected({0, 1, 2}, refusals);
  EXPECT_EQ(refusals.size(), 2);
  EXPECT_EQ(ingredient.GetSelectedKeys().ToString(), QStringLiteral("1001,10000"));
  // An update import may drop anything.
  SelectFieldsModel update(lists, DocumentImport, IngredientUpdate);
  update.SetSelectedKeys(CLongVector(QStringLiteral("10000")));
  refusals.clear();
  EXPECT_EQ(update.RemoveSelected({0}, refusals), -1);
  EXPECT_TRUE(refusals.isEmpty());
  EXPECT_TRUE(update.GetSelectedKeys().IsEmpty());
}

TEST_F(SelectFieldsModelTest, TheHighlightAfterRemovalFollowsTheBottomMostRow) {
  EXPECT_EQ(RowAfterRemoval(3, 2, 5), 2);
  EXPECT_EQ(RowAfterRemoval(4, 1, 4), 3);
  EXPECT_EQ(RowAfterRemoval(9, 1, 4), 3);  // beyond the end: the last row
  EXPECT_EQ(RowAfterRemoval(0, 1, 0), -1);
}

TEST_F(SelectFieldsModelTest, ADraggedOrderIsTakenAndUnknownKeysIgnored) {
  SelectFieldsModel model(lists, DocumentExport, ExportIngredient);
  model.SetSelectedKeys(CLongVector(QStringLiteral("10000,1001,1002")));
  model.SetSelectedOrder({1002, 10000, 4242, 1001});
  EXPECT_EQ(model.GetSelectedKeys().ToString(), QStringLiteral("1002,10000,1001"));
  EXPECT_EQ(model.FieldText(4242), QStringLiteral("not found"));
}

// A page's list model shows the model's rows of that page and nothing of its own: after a change
// of the model and a refresh it shows the new rows.
TEST_F(SelectFieldsModelTest, APageListModelShowsThePageRowsOfTheModel) {
  SelectFieldsModel model(lists, DocumentExport, ExportIngredient);
  model.SetSelectedKeys(CLongVector(QStringLiteral("10000")));
  SelectFieldsPageModel page(model, 0);
  QAbstractItemModelTester tester(&page, QAbstractItemModelTester::FailureReportingMode::Fatal);
  const auto shown = [&page] {
    std::vector<std::pair<QString, int>> rows;
    for (int row = 0; row < page.rowCount(); ++row)
      rows.emplace_back(page.index(row).data().toString(), page.index(row).data(Qt::UserRole).toInt());
    return rows;
  };
  using Rows = std::vector<std::pair<QString, int>>;
  EXPECT_EQ(shown(), (Rows{{QStringLiteral("Blank"), 10090},
                           {QStringLiteral("Ingredient Code"), 10001},
                           {QStringLiteral("Label Statement"), 10075},
                           {QStringLiteral("Yield"), 10002}}));
  model.AddSelected(0, {1, 2});
  page.Refresh();
  EXPECT_EQ(shown(), (Rows{{QStringLiteral("Blank"), 10090}, {QStringLiteral("Yield"), 10002}}));
  // Outside the rows, and for other roles, nothing.
  EXPECT_FALSE(page.index(5).data().isValid());
  EXPECT_FALSE(page.index(0).data(Qt::DecorationRole).isValid());
}

}  // namespace
