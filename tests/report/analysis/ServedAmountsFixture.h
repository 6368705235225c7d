#pragma once
// What the tests of recipes used by weight and of grids that add up share: the chili's four
// variants, the nutrients they view (the spreadsheet's columns), a recipe's Per 100g as its
// multi-column report shows it, and the checks that a grid's rows add up.
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "AnalysisFixture.h"
#include "food/FoodlistItem.h"
#include "food/ItemCopies.h"
#include "report/analysis/RecipeMultiColumnReportHandler.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportRecord.h"

namespace servedtest {

using analysistest::kCalories;
using analysistest::kFat;
using analysistest::kSodium;
using analysistest::kWater;
using analysistest::kWeight;

struct ChiliVariant {
  const char* name;
  bool cookedYield;
  bool moistureLoss;
};

inline constexpr ChiliVariant kChiliVariants[] = {
    {"no yield", false, false},
    {"cooked yield 80 %", true, false},
    {"moisture loss 10 %", false, true},
    {"cooked yield and moisture loss", true, true},
};

// The chili of a variant, with a cup of it weighing 240 g as served.
inline std::unique_ptr<CRecipe> ServedChili(const ChiliVariant& variant) {
  std::unique_ptr<CRecipe> chili = analysistest::Chili(variant.cookedYield, variant.moistureLoss);
  chili->GetCurrentProperty()->AddMeasure(1, analysistest::kCup, 240, true);
  return chili;
}

// A bowl of one serving: the amount of the chili (scaled to it, as a recipe's item is when it
// is loaded) and 50 g of beef.
inline std::unique_ptr<CRecipe> Bowl(std::unique_ptr<CBaseFoodInterface> chili, double quantity, int measureKey) {
  return RecipeBuilder()
      .Name(QStringLiteral("Bowl"))
      .Servings(1)
      .With([&](CRecipe& bowl) {
        std::unique_ptr<CFoodlistItem> item = CreateRecipeItemFromProxy(quantity, measureKey, chili);
        bowl.AddItem(item);
      })
      .Item(analysistest::Food("Beef", 250, 20, 60, 70), 50, analysistest::kGram)
      .Recalculated()
      .Build();
}

// Ann eats the amount of the chili at lunch and 150 g of beef at dinner, on her one day.
inline std::unique_ptr<CPerson> Eater(std::unique_ptr<CBaseFoodInterface> chili, double quantity, int measureKey) {
  using testsupport::MealFood;
  namespace meal = testsupport::mealtype;
  std::unique_ptr<CFoodlistItem> lunch = MealFood(std::move(chili), quantity, measureKey, meal::Lunch, 2100001);
  lunch->ScaleToAmount(lunch->GetAmount());
  return testsupport::PersonBuilder()
      .Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
      .Profile(testsupport::MakeProfile(30, 1, 60, 165))
      .Day(2100001, QStringLiteral("Day 1"), testsupport::Utc(2011, 5, 14))
      .Food(std::move(lunch))
      .Food(testsupport::MealFood(analysistest::Food("Beef", 250, 20, 60, 70), 150, analysistest::kGram, meal::Dinner,
                                  2100001))
      .Build();
}

// The spreadsheet's nutrient columns (after name, quantity and measure) and their keys.
inline const std::vector<std::pair<int, int>> kServedColumns = {
    {3, kCalories}, {4, kFat}, {5, kWater}, {6, kSodium}, {7, kWeight}};
inline constexpr int kWeightColumn = 7;

inline void ViewServedNutrients(analysistest::AnalysisEnvironment& environment) {
  environment.View({kCalories, kFat, kWater, kSodium, kWeight});
}

// The number a cell shows: "- 8.96" is -8.96, "+ 2" is 2, "75.00%" is 75, "3,800.00" is 3800, an
// empty cell 0; NaN for a text that is no number.
inline double CellNumber(QString text) {
  text = text.trimmed().remove(QLatin1Char(','));
  if (text.isEmpty()) return 0.0;
  double sign = 1.0;
  if (text.startsWith(QLatin1String("- "))) {
    sign = -1.0;
    text = text.mid(2);
  } else if (text.startsWith(QLatin1String("+ "))) {
    text = text.mid(2);
  }
  if (text.endsWith(QLatin1Char('%'))) text.chop(1);
  bool number = false;
  const double value = text.toDouble(&number);
  return number ? sign * value : std::nan("");
}

// The first record, at any depth, whose caption starts with the text; null when none.
inline const reportframework::ReportRecord* FindRow(const reportframework::ReportModel& model, const QString& start) {
  std::function<const reportframework::ReportRecord*(const reportframework::ReportRecord&)> find =
      [&](const reportframework::ReportRecord& record) -> const reportframework::ReportRecord* {
    if (record.GetItem(0) && record.GetItem(0)->GetCaption().startsWith(start)) return &record;
    for (int i = 0; i < record.GetChildCount(); ++i)
      if (const reportframework::ReportRecord* found = find(*record.GetChild(i))) return found;
    return nullptr;
  };
  for (int i = 0; i < model.GetRecordCount(); ++i)
    if (const reportframework::ReportRecord* found = find(*model.GetRecord(i))) return found;
  return nullptr;
}

// The captions of the record's yield rows among its children, in order.
inline QStringList YieldRowNames(const reportframework::ReportRecord& record) {
  QStringList names;
  for (int i = 0; i < record.GetChildCount(); ++i) {
    const QString caption = record.GetChild(i)->GetItem(0)->GetCaption();
    if (caption == QLatin1String("Cooked Yield") || caption.contains(QLatin1String(" Adjustment: "))) names << caption;
  }
  return names;
}

// Total, Average and % Recommendation close a grid; they add nothing up.
inline bool IsClosingRow(const reportframework::ReportRecord& record) {
  const QString caption = record.GetItem(0)->GetCaption();
  return caption.startsWith(QLatin1String("Total")) || caption.startsWith(QLatin1String("Average")) ||
         caption.startsWith(QLatin1String("% "));
}

inline const reportframework::ReportRecord* TotalRecord(const reportframework::ReportModel& model) {
  for (int i = 0; i < model.GetRecordCount(); ++i)
    if (model.GetRecord(i)->GetItem(0)->GetCaption().startsWith(QLatin1String("Total"))) return model.GetRecord(i);
  return nullptr;
}

// Each row with children is the sum of its children (its yield rows among them) in each of the
// columns; a row whose cells are blank (a recipe's root row) stands for the grid's Total row.
inline void ExpectRowsAddUp(const reportframework::ReportModel& model,
                            const std::vector<int>& columns = {3, 4, 5, 6, 7}) {
  const reportframework::ReportRecord* total = TotalRecord(model);
  std::function<void(const reportframework::ReportRecord&)> check = [&](const reportframework::ReportRecord& row) {
    if (row.HasChildren()) {
      bool blank = true;
      for (const int column : columns) blank = blank && row.GetItem(column)->GetCaption().isEmpty();
      const reportframework::ReportRecord* whole = blank ? total : &row;
      if (whole) {
        for (const int column : columns) {
          double sum = 0.0;
          for (int i = 0; i < row.GetChildCount(); ++i)
            sum += CellNumber(row.GetChild(i)->GetItem(column)->GetCaption());
          EXPECT_NEAR(sum, CellNumber(whole->GetItem(column)->GetCaption()), 0.006 * (row.GetChildCount() + 1))
              << row.GetItem(0)->GetCaption().toStdString() << ", column " << column;
        }
      }
    }
    for (int i = 0; i < row.GetChildCount(); ++i) check(*row.GetChild(i));
  };
  for (int i = 0; i < model.GetRecordCount(); ++i)
    if (!IsClosingRow(*model.GetRecord(i))) check(*model.GetRecord(i));
}

// Every row's share in the single nutrient report is its amount over Total (the cells' two
// decimals allowing), at any depth.
inline void ExpectSharesOfTheTotal(const reportframework::ReportModel& model) {
  constexpr int kAmount = 3;
  constexpr int kPercent = 4;
  const reportframework::ReportRecord* total = TotalRecord(model);
  ASSERT_NE(total, nullptr);
  const double whole = CellNumber(total->GetItem(kAmount)->GetCaption());
  if (!(whole > 0.0)) return;
  std::function<void(const reportframework::ReportRecord&)> check = [&](const reportframework::ReportRecord& row) {
    if (IsClosingRow(row)) return;
    const QString share = row.GetItem(kPercent) ? row.GetItem(kPercent)->GetCaption() : QString();
    if (!share.isEmpty()) {
      const double amount = CellNumber(row.GetItem(kAmount)->GetCaption());
      const double slack = 0.006 + 0.5 / whole + 0.5 * std::fabs(amount) / (whole * whole);
      EXPECT_NEAR(CellNumber(share), amount / whole * 100.0, slack) << row.GetItem(0)->GetCaption().toStdString();
    }
    for (int i = 0; i < row.GetChildCount(); ++i) check(*row.GetChild(i));
  };
  for (int i = 0; i < model.GetRecordCount(); ++i) check(*model.GetRecord(i));
}

// The single nutrient report: its top-level rows (items and yield rows) add up to its Total
// and their shares to 100 %; each row with children adds up too, and every row's share is its
// amount over Total.
inline void ExpectSingleNutrientAddsUp(const reportframework::ReportModel& model) {
  constexpr int kAmount = 3;
  constexpr int kPercent = 4;
  const reportframework::ReportRecord* total = TotalRecord(model);
  ASSERT_NE(total, nullptr);
  double amounts = 0.0;
  double shares = 0.0;
  int rows = 0;
  for (int i = 0; i < model.GetRecordCount(); ++i) {
    const reportframework::ReportRecord& row = *model.GetRecord(i);
    if (IsClosingRow(row)) continue;
    amounts += CellNumber(row.GetItem(kAmount)->GetCaption());
    shares += CellNumber(row.GetItem(kPercent)->GetCaption());
    ++rows;
  }
  const double whole = CellNumber(total->GetItem(kAmount)->GetCaption());
  EXPECT_NEAR(amounts, whole, 0.006 * (rows + 1));
  if (whole > 0.0) {
    EXPECT_NEAR(shares, 100.0, 0.006 * rows);
  }
  ExpectRowsAddUp(model, {kAmount});
  ExpectSharesOfTheTotal(model);
}

// The single nutrient report's top-level rows (items and yield rows; Total and Average left
// out, unless the Total says that the recipe's own yield adjustments are not applied), or its
// rows at any depth: per row its name, amount and share as the cells show them (a Total has no
// share).
inline std::vector<QStringList> SingleNutrientRows(const reportframework::ReportModel& model, bool anyDepth = false) {
  std::vector<QStringList> rows;
  std::function<void(const reportframework::ReportRecord&)> walk = [&](const reportframework::ReportRecord& row) {
    const QString caption = row.GetItem(0)->GetCaption();
    if (!IsClosingRow(row))
      rows.push_back({caption, row.GetItem(3)->GetCaption(), row.GetItem(4)->GetCaption()});
    else if (caption.startsWith(QLatin1String("Total (")) && !anyDepth)
      rows.push_back({caption, row.GetItem(3)->GetCaption(), QString()});
    if (anyDepth && !IsClosingRow(row))
      for (int i = 0; i < row.GetChildCount(); ++i) walk(*row.GetChild(i));
  };
  for (int i = 0; i < model.GetRecordCount(); ++i) walk(*model.GetRecord(i));
  return rows;
}

// A column of the recipe's multi-column report, by viewed nutrient: its Per Serving (column 1) or
// its Per 100g (column 2).
inline std::map<int, double> MultiColumnFigures(std::unique_ptr<CBaseFoodInterface> recipe, int column) {
  CPreferences& prefs = analysistest::AnalysisEnvironment::Prefs();
  prefs.ReportColCount = 1;
  prefs.ShowPerServingCol = 1;
  prefs.ShowPer100gCol = 1;
  prefs.ShowRecommendationCol = 0;
  prefs.ShowPercentRecommendationCol = 0;
  CRecipeDoc document(std::move(recipe));
  CRecipeMultiColumnReportHandler handler;
  reportframework::ReportGrid grid;
  analysistest::Refresh(handler, grid, document);
  const std::pair<int, const char*> names[] = {
      {kCalories, "Calories"}, {kFat, "Total Fat"}, {kWater, "Water"}, {kSodium, "Sodium"}, {kWeight, "Weight"}};
  std::map<int, double> values;
  const reportframework::ReportModel& model = grid.GetModel();
  for (int row = 0; row < model.GetRecordCount(); ++row) {
    const reportframework::ReportRecord* record = model.GetRecord(row);
    if (record->GetItemCount() != 3) continue;
    for (const auto& [key, name] : names) {
      if (record->GetItem(0)->GetCaption().startsWith(QLatin1String(name)))
        values[key] = CellNumber(record->GetItem(column)->GetCaption());
    }
  }
  EXPECT_EQ(values.size(), std::size(names));
  return values;
}

// The recipe's Per 100g of the viewed nutrients as its multi-column report shows them.
inline std::map<int, double> Per100g(std::unique_ptr<CRecipe> recipe) {
  return MultiColumnFigures(std::move(recipe), 2);
}

}  // namespace servedtest
