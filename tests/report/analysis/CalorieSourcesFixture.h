#pragma once
// What the calories-and-fats tests share (bars and pies): the names of the calorie-source
// nutrients, and a food whose calorie sources give round shares, with a recipe and a person's
// diet log of it.
//
//   Stew: protein 4 g, carbohydrate 10 g, fat 4 g and alcohol 8/7 g per 100 g give 16, 40, 36
//   and 8 kcal, so 16, 40, 36 and 8 % of the calories. Its fat splits as a FatSplit says.
#include "AnalysisFixture.h"
#include "person/DietLog.h"

namespace sourcestest {

using namespace analysistest;

// Nutrient keys of the calorie sources.
enum : int { kProtein = 1, kCarbohydrate = 2, kSaturated = 18, kMono = 19, kPoly = 20, kTrans = 21, kAlcohol = 111 };

// Grams of each kind of fat per 100 g.
struct FatSplit {
  double saturated, mono, poly, trans;
};
// 1, 1.5, 0.5 and 0.5 g of the 4 g of fat: 9, 13.5, 4.5 and 4.5 % of the calories, 4.5 % left.
constexpr FatSplit kUsualFats{1, 1.5, 0.5, 0.5};
// More fat by kind than fat in all: nothing is left for the rest.
constexpr FatSplit kTooManyFats{2, 2, 1, 0};

inline std::unique_ptr<CBaseFoodInterface> SourcesFood(const FatSplit& fats) {
  return IngredientBuilder()
      .Name(QStringLiteral("Stew"))
      .Basis(100)
      .Measure(1, kGram, 1)
      .Nutrient(kCalories, 100)
      .Nutrient(kProtein, 4)
      .Nutrient(kCarbohydrate, 10)
      .Nutrient(kFat, 4)
      .Nutrient(kAlcohol, 8.0 / 7.0)
      .Nutrient(kSaturated, fats.saturated)
      .Nutrient(kMono, fats.mono)
      .Nutrient(kPoly, fats.poly)
      .Nutrient(kTrans, fats.trans)
      .Build();
}

inline std::unique_ptr<CRecipe> SourcesRecipe(const FatSplit& fats) {
  return RecipeBuilder().Name(QStringLiteral("Stew")).Servings(2).Item(SourcesFood(fats), 250, kGram).Build();
}

inline std::unique_ptr<CRecipe> EmptyRecipe() {
  return RecipeBuilder().Name(QStringLiteral("Empty")).Servings(1).Build();
}

inline std::unique_ptr<CPerson> SourcesPerson() {
  using testsupport::MealFood;
  return testsupport::PersonBuilder()
      .Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
      .Profile(testsupport::MakeProfile(30, 1, 60, 165))
      .Day(2100001, QStringLiteral("Day 1"), testsupport::Utc(2011, 5, 14))
      .Food(MealFood(SourcesFood(kUsualFats), 300, kGram, testsupport::mealtype::Dinner, 2100001))
      .Build();
}

// The analysis environment with the calorie sources' names.
class CalorieSourcesTest : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    testReference::StoreNutrient(kProtein, QStringLiteral("Protein"));
    testReference::StoreNutrient(kCarbohydrate, QStringLiteral("Carbohydrate"));
    testReference::StoreNutrient(kSaturated, QStringLiteral("Saturated Fat"));
    testReference::StoreNutrient(kMono, QStringLiteral("Monounsaturated Fat"));
    testReference::StoreNutrient(kPoly, QStringLiteral("Polyunsaturated Fat"));
    testReference::StoreNutrient(kTrans, QStringLiteral("Trans Fat"));
    testReference::StoreNutrient(kAlcohol, QStringLiteral("Alcohol"));
  }
};

}  // namespace sourcestest
