#pragma once
// What the analysis report tests share: a few nutrients and measures, the application's
// nutrients to view, display texts whose no-data text a test may change, the run's preferences
// put back after each test, and the fixture items:
//
//   Chili, 4 servings: 300 g Beef and 200 g of the sub-recipe Tomato Sauce (190 g Tomato and
//   10 g Salt, 2 servings), with a cooked yield of 80 percent and a moisture loss of 10 percent,
//   compared with the standard profile 900, "DRI Male (31-50 years)".
//   Ann Lee: two included days (Day 1: Beef and Tomato; Day 2: Tomato) and an excluded third,
//   with her own recommendations of Calories, Total Fat and Sodium.
#include <gtest/gtest.h>

#include <memory>

#include "app/PersonDoc.h"
#include "app/RecipeDoc.h"
#include "app/VardolinApp.h"
#include "food/Recipe.h"
#include "person/PersonTypes.h"
#include "reference/ReferenceLists.h"
#include "report/framework/IReportHandler.h"
#include "report/framework/ReportGrid.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "support/PersonBuilders.h"
#include "support/PrintQString.h"
#include "support/ProfileBuilder.h"
#include "support/ReferenceFixtures.h"
#include "support/WindowStateOverride.h"
#include "util/DisplayTexts.h"

namespace analysistest {

// Measure keys as the reference data has them.
enum : int { kCup = 3, kGram = 8, kServing = 31, kWholeItem = 99 };
// Nutrient keys as the reference data has them.
enum : int { kCalories = 0, kFiber = 3, kFat = 17, kWater = 23, kSodium = 60, kCost = 1000, kWeight = 1001 };
// The standard profile the recipe is compared with.
constexpr int kMaleProfile = 900;

// The display texts of the program, with a no-data text the test may change.
class TestDisplay : public util::IDisplayServices {
 public:
  QString GetNoDataString() const override { return noData; }
  CMeasureInfo GetMeasureInfo(int measureKey) const override { return ::GetMeasureInfo(measureKey); }
  QString noData = QStringLiteral("--");
};

inline std::unique_ptr<CBaseFoodInterface> Food(const char* name, double calories, double fat, double water,
                                                double sodium) {
  return IngredientBuilder()
      .Name(QString::fromLatin1(name))
      .Basis(100)
      .Measure(1, kGram, 1)
      .Nutrient(kCalories, calories)
      .Nutrient(kFat, fat)
      .Nutrient(kWater, water)
      .Nutrient(kSodium, sodium)
      .Build();
}

// The chili's sub-recipe: 190 g of tomato and 10 g of salt, 2 servings.
inline std::unique_ptr<CRecipe> TomatoSauce() {
  return RecipeBuilder()
      .Name(QStringLiteral("Tomato Sauce"))
      .Servings(2)
      .Item(Food("Tomato", 18, 0.2, 94, 5), 190, kGram)
      .Item(Food("Salt", 0, 0, 0, 38000), 10, kGram)
      .Build();
}

// Make the person types known (RegisterPersonObjectTypes) first: a recipe's profile is theirs.
// The variants leave out the cooked yield of 80 % or the moisture loss of 10 % or both.
inline std::unique_ptr<CRecipe> Chili(bool cookedYield = true, bool moistureLoss = true) {
  RecipeBuilder chili;
  chili.Name(QStringLiteral("Chili"))
      .Servings(4)
      .Item(Food("Beef", 250, 20, 60, 70), 300, kGram)
      .Item(TomatoSauce(), 200, kGram);
  if (cookedYield) chili.CookedYield(1, 80, 0);
  if (moistureLoss) chili.YieldAdjustment(0, 0, 10, -2);
  return chili
      .With([](CRecipe& recipe) { recipe.SetCompareStandardProfile(ObjectKey(kMaleProfile, 1, ObjStandardProfile)); })
      .Recalculated()
      .Build();
}

inline std::unique_ptr<CPerson> Ann() {
  using testsupport::MealFood;
  using testsupport::Utc;
  namespace meal = testsupport::mealtype;
  return testsupport::PersonBuilder()
      .Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
      .Profile(testsupport::MakeProfile(30, 1, 60, 165))
      .Day(2100001, QStringLiteral("Day 1"), Utc(2011, 5, 14))
      .Day(2100002, QStringLiteral("Day 2"), Utc(2011, 5, 15))
      .Day(2100003, QStringLiteral("Day 3"), Utc(2011, 5, 16), false)
      .Food(MealFood(Food("Beef", 250, 20, 60, 70), 150, kGram, meal::Dinner, 2100001))
      .Food(MealFood(Food("Tomato", 18, 0.2, 94, 5), 200, kGram, meal::Lunch, 2100001))
      .Food(MealFood(Food("Tomato", 18, 0.2, 94, 5), 100, kGram, meal::Lunch, 2100002))
      .Food(MealFood(Food("Beef", 250, 20, 60, 70), 500, kGram, meal::Dinner, 2100003))
      .Recommendation(kCalories, 2000)
      .Recommendation(kFat, 65)
      .Recommendation(kSodium, 2300)
      .Build();
}

// The application, the reference lists and the display texts the reports read, set up for a
// test and put back after it.
class AnalysisEnvironment {
 public:
  void Install() {
    m_saved = Prefs().Clone();
    RegisterPersonObjectTypes();
    testReference::StoreCommonMeasures();
    ClearNutrientInfoList();
    testReference::StoreNutrient(kCalories, QStringLiteral("Calories"), QStringLiteral("kcal"));
    testReference::StoreNutrient(kFat, QStringLiteral("Total Fat"));
    testReference::StoreNutrient(kWater, QStringLiteral("Water"));
    testReference::StoreNutrient(kSodium, QStringLiteral("Sodium"), QStringLiteral("mg"));
    testReference::StoreNutrient(kCost, QStringLiteral("Cost"), QStringLiteral("$"));
    testReference::StoreNutrient(kWeight, QStringLiteral("Weight"));
    util::SetDisplayServices(&display);
    View({kCalories, kFat, kWater, kSodium});
  }
  void Uninstall() {
    util::SetDisplayServices(nullptr);
    if (m_saved) Prefs().Copy(*m_saved);
    ClearNutrientInfoList();
    ClearMeasureInfoList();
  }

  static CPreferences& Prefs() { return util::Preferences(); }

  // The nutrients to view, in order. leading: how many of them keep their place before the
  // rest, which stand under their category headings (all of them by default).
  void View(const std::vector<int>& keys, int leading = -1) {
    CNutrientSelection& selection = app.GetNutrientSelection();
    selection.Clear();
    for (const int key : keys) selection.AddNutrient(key);
    selection.SetMaxCount(leading < 0 ? static_cast<int>(keys.size()) : leading);
  }

  CVardolinApp app;
  // Placements, the profile request and the pies' legend, as the window program answers them.
  AppWindowStateScope windowState{app};
  TestDisplay display;

 private:
  std::unique_ptr<CPreferences> m_saved;
};

class AnalysisTest : public ::testing::Test, public AnalysisEnvironment {
 protected:
  void SetUp() override { Install(); }
  void TearDown() override { Uninstall(); }
};

// A handler's grid refreshed as a window's first update does; the grid outlives the handler.
template <class Handler>
void Refresh(Handler& handler, reportframework::ReportGrid& grid, CTARQDocument& document) {
  handler.AttachReportControl(&grid, &document);
  handler.Populate(&grid, IReportHandler::kRebuildColumns);
}

}  // namespace analysistest
