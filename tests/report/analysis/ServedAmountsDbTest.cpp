// A stored recipe at a further yield, on both backends: a stew of 400 g of flour in 4 servings
// whose yield 3 ("Cooked") has a cooked yield of 80 %, loaded at that yield as the program
// loads it (as its own document, as an item of another recipe, in a person's day). Its own
// report says 364.00 kcal per serving, 455.00 kcal per 100 g and 320 g in all; 200 g of it in a
// bowl hold 910.00 kcal and show 200 g, 120 g of it in a day 546.00 kcal and 120 g; its single
// nutrient report of the weight shows the cooked yield's 25 % and adds up to 100 %.
//
// The single nutrient additional report lists the rows its window lists, with the same amounts
// and shares: the stew at its further yield, the chili's four variants on their own and in a
// bowl, and a person's day with the chili in it (whose foods' shares add up to 100 %).
#include "AnalysisFixture.h"
#include "ServedAmountsFixture.h"
#include "database/Persist.h"
#include "food/ItemCaptions.h"
#include "importexport/AdditionalReportData.h"
#include "importexport/DocumentHost.h"
#include "reference/ReferenceLoaders.h"
#include "report/analysis/PersonSingleNutrientReportHandler.h"
#include "report/analysis/PersonSpreadsheetReportHandler.h"
#include "report/analysis/RecipeSingleNutrientReportHandler.h"
#include "report/analysis/RecipeSpreadsheetReportHandler.h"
#include "support/DbTest.h"

using namespace analysistest;
using reportframework::ReportGrid;
using reportframework::ReportRecord;

namespace servedtest {

namespace {

constexpr int kCookedYield = 3;

class served_amounts_db : public DbTest, public AnalysisEnvironment {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Install();
    ViewServedNutrients(*this);
    CPersist::RegisterPersistProcedures();
    conn = Connect();
    QString error;
    ASSERT_TRUE(LoadYieldInfoList(conn, error)) << error.toStdString();
    host.Connection = conn;
    host.OwnerId = 2000001;
    importexport::SetDocumentHost(&host);
  }
  void TearDown() override {
    importexport::SetDocumentHost(nullptr);
    Uninstall();
    DbTest::TearDown();
  }

  void Save(CBaseFoodInterface& item) {
    QString error;
    ASSERT_EQ(item.SaveToDB(conn, error), 0) << error.toStdString();
  }
  // The stored item at the yield, loaded through the factory as the program loads it.
  template <class Item>
  std::unique_ptr<Item> LoadAt(ObjectKey key) {
    CBaseFoodInterfaceFactory factory;
    int status = -1;
    std::unique_ptr<CBaseFoodInterface> item = factory.AllocAndLoadFromDB(key, false, conn, &status, nullptr);
    EXPECT_EQ(status, 0) << factory.GetErrorText().toStdString();
    return std::unique_ptr<Item>(dynamic_cast<Item*>(item.release()));
  }

  // Saves the flour and the stew; the stew's key at its cooked yield.
  ObjectKey SaveStew() {
    auto flour = IngredientBuilder()
                     .Name(QStringLiteral("Flour"))
                     .Basis(100)
                     .Measure(1, kGram, 1)
                     .Nutrient(kCalories, 364)
                     .Nutrient(kFat, 1)
                     .Nutrient(kWater, 12)
                     .Nutrient(kSodium, 2)
                     .Build();
    Save(*flour);
    auto stew = RecipeBuilder()
                    .Name(QStringLiteral("Stew"))
                    .Servings(4)
                    .CookedYield(kCookedYield, 80, 0)
                    .Item(LoadAt<CIngredient>(flour->GetObjectKey()), 400, kGram)
                    .Build();
    Save(*stew);
    return ObjectKey(stew->GetKey(), kCookedYield, ObjRecipe);
  }

  // The single nutrient additional report of the item for the nutrient: per detail row in the
  // order it stands, its name (Component), amount (Col3) and share (Col4).
  std::vector<QStringList> AdditionalReportLines(CBaseFoodInterface& item, int nutrientKey) {
    CLongVector keys;
    keys.Add(nutrientKey);
    importexport::ReportHeaderSize size;
    EXPECT_TRUE(importexport::UpdateAdditionalReportData(item, kSingleNutrientData, size, &keys));
    importexport::AdditionalReportRows rows;
    QString error;
    EXPECT_TRUE(importexport::ReadAdditionalReportRows(item, kSingleNutrientData, rows, error)) << error.toStdString();
    using CPersist::ReportTable;
    std::vector<std::pair<int, QStringList>> details;
    for (int row = 0; row < rows.Table(ReportTable::Details).rows.size(); ++row) {
      const auto cell = [&](const char* column) {
        return rows.Value(ReportTable::Details, row, QLatin1String(column)).toString();
      };
      details.push_back({rows.Value(ReportTable::Details, row, QStringLiteral("RowOrder")).toInt(),
                         {cell("Component"), cell("Col3"), cell("Col4")}});
    }
    std::sort(details.begin(), details.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QStringList> out;
    for (const auto& [order, cells] : details) out.push_back(cells);
    return out;
  }

  // The recipe's single nutrient window and additional report list the same rows, which add up.
  void ExpectReportAgreesWithWindow(std::unique_ptr<CRecipe> recipe, int nutrientKey) {
    SCOPED_TRACE(nutrientKey);
    CRecipeDoc document(std::move(recipe));
    CRecipeSingleNutrientReportHandler window;
    ReportGrid grid;
    window.AttachReportControl(&grid, &document);
    window.FillForNutrient(grid, nutrientKey, IReportHandler::kRebuildColumns);
    ExpectSingleNutrientAddsUp(grid.GetModel());
    EXPECT_EQ(AdditionalReportLines(*document.GetRecipe(), nutrientKey), SingleNutrientRows(grid.GetModel()));
  }

  static constexpr int kSingleNutrientData = 3;
  daxLayer::ConnectionPtr conn;
  importexport::DefaultDocumentHost host;
};

}  // namespace

TEST_P(served_amounts_db, AStoredRecipeAtAFurtherYieldCountsAsServedWhereverItIsUsed) {
  const ObjectKey stewKey = SaveStew();

  // The stew's own figures at its cooked yield.
  std::unique_ptr<CRecipe> stew = LoadAt<CRecipe>(stewKey);
  ASSERT_NE(stew, nullptr);
  EXPECT_EQ(GetWeightText(*stew), QStringLiteral("Weight: 400.00 g  (Yield: 320.00 g)"));
  const std::map<int, double> per100g = Per100g(LoadAt<CRecipe>(stewKey));
  EXPECT_DOUBLE_EQ(per100g.at(kCalories), 455.0);

  // 200 g of it in a bowl, 120 g of it in a day: saved, and loaded again.
  auto bowl =
      RecipeBuilder().Name(QStringLiteral("Bowl")).Servings(1).Item(LoadAt<CRecipe>(stewKey), 200, kGram).Build();
  Save(*bowl);
  using testsupport::MealFood;
  auto person = testsupport::PersonBuilder()
                    .Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
                    .Profile(testsupport::MakeProfile(30, 1, 60, 165))
                    .Day(2100001, QStringLiteral("Day 1"), testsupport::Utc(2011, 5, 14))
                    .Food(MealFood(LoadAt<CRecipe>(stewKey), 120, kGram, testsupport::mealtype::Lunch, 2100001))
                    .Build();
  Save(*person);

  const struct {
    double grams;
    const char* calories;
  } expected[] = {{200, "910.00"}, {120, "546.00"}};
  CRecipeDoc bowlDocument(LoadAt<CRecipe>(bowl->GetObjectKey()));
  CRecipeSpreadsheetReportHandler recipeSheet(false);
  ReportGrid recipeGrid;
  Refresh(recipeSheet, recipeGrid, bowlDocument);
  CPersonDoc personDocument(LoadAt<CPerson>(person->GetObjectKey()));
  CPersonSpreadsheetReportHandler personSheet;
  ReportGrid personGrid;
  Refresh(personSheet, personGrid, personDocument);
  ReportGrid* grids[] = {&recipeGrid, &personGrid};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(expected[i].grams);
    const ReportRecord* row = FindRow(grids[i]->GetModel(), QStringLiteral("Stew (Cooked)"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetItem(3)->GetCaption(), QString::fromLatin1(expected[i].calories));
    EXPECT_NEAR(CellNumber(row->GetItem(kWeightColumn)->GetCaption()), expected[i].grams, 0.005);
    EXPECT_NEAR(CellNumber(row->GetItem(3)->GetCaption()), expected[i].grams * per100g.at(kCalories) / 100.0, 0.005);
    // The flour under it (250 g of flour make 200 g of stew) and the cooked yield's row add up to it.
    EXPECT_EQ(YieldRowNames(*row), QStringList{QStringLiteral("Cooked Yield")});
    ExpectRowsAddUp(grids[i]->GetModel());
  }

  // The stew's single nutrient report of the weight: one serving of 80 g, from 100 g of flour.
  CRecipeDoc stewDocument(std::move(stew));
  CRecipeSingleNutrientReportHandler single;
  ReportGrid singleGrid;
  single.AttachReportControl(&singleGrid, &stewDocument);
  single.FillForNutrient(singleGrid, kWeight, IReportHandler::kRebuildColumns);
  const ReportRecord* cooked = FindRow(singleGrid.GetModel(), QStringLiteral("Cooked Yield"));
  ASSERT_NE(cooked, nullptr);
  EXPECT_EQ(cooked->GetItem(3)->GetCaption(), QStringLiteral("- 20.00"));
  EXPECT_EQ(cooked->GetItem(4)->GetCaption(), QStringLiteral("- 25.00%"));
  ExpectSingleNutrientAddsUp(singleGrid.GetModel());
  ExpectReportAgreesWithWindow(LoadAt<CRecipe>(stewKey), kWeight);
  ExpectReportAgreesWithWindow(LoadAt<CRecipe>(stewKey), kCalories);
}

TEST_P(served_amounts_db, TheAnalysisReportOfABowlCountsTheChiliAsServed) {
  // The analysis additional report's values are the analysis export's: 200 g of the chili hold
  // 200 x its own Per 100g / 100 beside the 50 g of beef (125 kcal, 30 g of water).
  constexpr int kAnalysisData = 2;
  for (const ChiliVariant& variant : kChiliVariants) {
    SCOPED_TRACE(variant.name);
    const std::map<int, double> per100g = Per100g(ServedChili(variant));
    auto bowl = Bowl(ServedChili(variant), 200, kGram);
    importexport::ReportHeaderSize size;
    ASSERT_TRUE(importexport::UpdateAdditionalReportData(*bowl, kAnalysisData, size));
    importexport::AdditionalReportRows rows;
    QString error;
    ASSERT_TRUE(importexport::ReadAdditionalReportRows(*bowl, kAnalysisData, rows, error)) << error.toStdString();
    using CPersist::ReportTable;
    const std::pair<int, double> beef[] = {{kCalories, 125}, {kWater, 30}, {kWeight, 50}};
    int found = 0;
    for (int row = 0; row < rows.Table(ReportTable::Analysis).rows.size(); ++row) {
      const int key = rows.Value(ReportTable::Analysis, row, QStringLiteral("NutrientKey")).toInt();
      for (const auto& [nutrient, beefValue] : beef) {
        if (key != nutrient) continue;
        ++found;
        const double expected = 200.0 * per100g.at(nutrient) / 100.0 + beefValue;
        EXPECT_NEAR(CellNumber(rows.Value(ReportTable::Analysis, row, QStringLiteral("DisplayValue")).toString()),
                    expected, 0.016)
            << key;
        EXPECT_NEAR(CellNumber(rows.Value(ReportTable::Analysis, row, QStringLiteral("Per100gValue")).toString()),
                    expected / 250.0 * 100.0, 0.012)
            << key;
      }
    }
    EXPECT_EQ(found, 3);
  }
}

TEST_P(served_amounts_db, TheSingleNutrientAdditionalReportListsTheWindowsRowsThatAddUp) {
  for (const ChiliVariant& variant : kChiliVariants) {
    SCOPED_TRACE(variant.name);
    for (const int key : {kWeight, kCalories, kWater, kSodium}) {
      ExpectReportAgreesWithWindow(ServedChili(variant), key);
      {
        SCOPED_TRACE("200 g in a bowl");
        ExpectReportAgreesWithWindow(Bowl(ServedChili(variant), 200, kGram), key);
      }

      // A day with 200 g of it: the window's days and the report's foods are each the whole.
      SCOPED_TRACE("200 g in a day");
      CPersonDoc day(Eater(ServedChili(variant), 200, kGram));
      CPersonSingleNutrientReportHandler window;
      ReportGrid grid;
      window.AttachReportControl(&grid, &day);
      window.FillForNutrient(grid, key, IReportHandler::kRebuildColumns);
      ExpectSingleNutrientAddsUp(grid.GetModel());
      const ReportRecord* total = TotalRecord(grid.GetModel());
      ASSERT_NE(total, nullptr);
      double amounts = 0.0;
      double shares = 0.0;
      const std::vector<QStringList> rows = AdditionalReportLines(*day.GetPerson(), key);
      for (const QStringList& row : rows) {
        amounts += CellNumber(row[1]);
        shares += CellNumber(row[2]);
      }
      EXPECT_NEAR(amounts, CellNumber(total->GetItem(3)->GetCaption()), 0.006 * (rows.size() + 1));
      EXPECT_NEAR(shares, 100.0, 0.006 * rows.size());
    }
  }
}

VARDOLIN_DB_TEST_SUITE(served_amounts_db);

}  // namespace servedtest
