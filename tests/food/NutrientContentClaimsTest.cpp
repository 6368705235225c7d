#include "food/NutrientContentClaims.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TestMeasures.h"
#include "food/Recipe.h"
#include "labeloptions/LabelOption.h"
#include "support/ItemBuilders.h"
#include "support/ReferenceFixtures.h"

using namespace testMeasures;

namespace {
// A recipe of one 100 g serving whose values per serving are the ones given.
std::unique_ptr<CRecipe> Dish(std::vector<std::pair<int, double>> values) {
  return RecipeBuilder()
      .Name(QStringLiteral("Dish"))
      .Servings(1)
      .Item(IngredientBuilder()
                .Name(QStringLiteral("Base"))
                .Basis(100)
                .With([values](CIngredient& i) {
                  for (const auto& [key, value] : values) i.SetNutrientValue(key, value);
                })
                .Build(),
            100, Gram)
      .Build();
}

struct Outcome {
  int claimId;
  std::vector<int> flags;  // the groups whose flags are set
};

Outcome Evaluate(const CRecipe& recipe, int nutrientKey) {
  ClaimFlags flags;
  Outcome outcome{recipe.GetClaimId(nutrientKey, flags), {}};
  for (int group = 0; group <= 9; ++group)
    if (flags.Get(group)) outcome.flags.push_back(group);
  return outcome;
}

class Claims : public MeasureTest {
 protected:
  void TearDown() override {
    ClearNutrientInfoList();
    MeasureTest::TearDown();
  }
  // Makes the recipe refer to a reference recipe with the values.
  static void Reference(CRecipe& recipe, std::vector<std::pair<int, double>> values) {
    auto reference = Dish(std::move(values));
    recipe.SetReferenceAmtRecipeKey(reference->GetKey());
    recipe.GetNutrientContentClaims().TakeReferenceValues(reference.get());
  }
};
}  // namespace

TEST_F(Claims, SodiumTests) {
  struct Case {
    double sodium;
    double reference;  // -1: no reference recipe
    int claimId;
    std::vector<int> flags;
  } cases[] = {
      {4, -1, 2, {1, 2}},       // free (and so very low and low)
      {35, -1, 50, {2}},        // very low
      {36, -1, 52, {2}},        // low
      {141, -1, 0, {}},         // nothing without a reference
      {40, 80, 52, {2, 3, 4}},  // reduced and half against the reference
      {150, 160, 0, {}},
  };
  for (const Case& c : cases) {
    auto dish = Dish({{60, c.sodium}});
    if (c.reference >= 0) Reference(*dish, {{60, c.reference}});
    const Outcome outcome = Evaluate(*dish, 60);
    EXPECT_EQ(outcome.claimId, c.claimId) << c.sodium << " / " << c.reference;
    EXPECT_EQ(outcome.flags, c.flags) << c.sodium << " / " << c.reference;
  }
  auto light = Dish({{60, 40}, {0, 30}, {17, 2}});
  Reference(*light, {{60, 80}});
  EXPECT_EQ(Evaluate(*light, 60).claimId, 52);
  EXPECT_TRUE(light->GetNutrientContentClaims().GetSodiumTests(*light).half);
  EXPECT_FALSE(light->GetNutrientContentClaims().GetSodiumTests(*light).veryLow);
}

TEST_F(Claims, LevelsOfTheOtherNutrients) {
  struct Case {
    double iron;
    double reference;  // -1: no reference recipe
    int claimId;
    std::vector<int> flags;
  } cases[] = {
      {1.8, -1, 300, {7}},    // the good level exactly: a good source
      {1.8, 0, 300, {7, 8}},  // and 10 % of the daily value more than a reference without iron
      {2.0, 0.3, 300, {7}},   // but only 1.7 mg more than this one
      {3.6, -1, 250, {6}},    // high: no longer a good source at 20 %
      {1.79, -1, 0, {}},     {1.0, -1, 0, {}},
  };
  for (const Case& c : cases) {
    auto dish = Dish({{53, c.iron}});
    if (c.reference >= 0) Reference(*dish, {{53, c.reference}});
    const Outcome outcome = Evaluate(*dish, 53);
    EXPECT_EQ(outcome.claimId, c.claimId) << c.iron;
    EXPECT_EQ(outcome.flags, c.flags) << c.iron;
  }
  // A missing value fails every test that reads it; a key outside the 28 has no claim.
  EXPECT_EQ(Evaluate(*Dish({}), 53).claimId, 0);
  EXPECT_EQ(Evaluate(*Dish({{116, 5}}), 116).claimId, 0);
}

// One nutrient's claim and flags for values at each rule's edge. A nutrient left out has no
// value; the reference values, when given, come from a reference recipe.
constexpr double kNone = -1.0;  // in a table of numbers: no value

struct EdgeCase {
  std::vector<std::pair<int, double>> values;
  std::vector<std::pair<int, double>> reference;  // empty: no reference recipe
  bool special;
  int claimId;
  std::vector<int> flags;
};

// Calories from fat (1004) are no value of their own: 9 times the total fat (17), capped at the
// calories (0). The tables give them through those two.
TEST_F(Claims, SaturatedFatAndCholesterolAtTheirEdges) {
  // Saturated fat (18) with trans fat (21) and the calories (0): low is at most 1 g and at most
  // 15 % of the calories from saturated fat (9 kcal a gram), so 1 g needs 60 kcal.
  const EdgeCase saturated[] = {
      {{{18, 0.49}, {21, 0.49}, {0, 100}}, {}, false, 2, {1, 2}},
      {{{18, 0.49}, {21, 0.5}, {0, 100}}, {}, false, 52, {2}},  // trans fat at 0.5: not free
      {{{18, 0.5}, {21, 0}, {0, 100}}, {}, false, 52, {2}},
      {{{18, 0.49}, {0, 100}}, {}, false, 52, {2}},  // no trans fat value: not free
      {{{18, 1.0}, {21, 0}, {0, 100}}, {}, false, 52, {2}},
      {{{18, 1.01}, {21, 0}, {0, 100}}, {}, false, 0, {}},
      {{{18, 1.0}, {21, 0}, {0, 60}}, {}, false, 52, {2}},  // 15 % exactly
      {{{18, 1.0}, {21, 0}, {0, 59.9}}, {}, false, 0, {}},  // a little more
      {{{18, 1.0}, {21, 0}, {0, 20}}, {}, false, 0, {}},    // 45 % of the calories
      {{{18, 0.49}, {21, 0}}, {}, false, 2, {1}},           // no calories: free, not low
      {{{18, 0.1}, {21, 0}, {0, 100}}, {}, true, 0, {}},    // special processing: neither free nor low
      {{{18, 3}, {21, 0}, {0, 100}}, {{18, 4}}, false, 100, {3}},
      {{{18, 3.01}, {21, 0}, {0, 100}}, {{18, 4}}, false, 0, {}},
  };
  // Cholesterol (22), always with saturated fat at most 2.
  const EdgeCase cholesterol[] = {
      {{{22, 1.9}, {18, 2}}, {}, false, 2, {1, 2}},
      {{{22, 2}, {18, 2}}, {}, false, 52, {2}},
      {{{22, 20}, {18, 2}}, {}, false, 52, {2}},
      {{{22, 20.1}, {18, 2}}, {}, false, 0, {}},
      {{{22, 1}, {18, 2.1}}, {}, false, 0, {}},   // too much saturated fat fails every test
      {{{22, 1}}, {}, false, 0, {}},              // as does no saturated fat value
      {{{22, 1}, {18, 1}}, {}, true, 2, {1, 2}},  // special processing does not matter here
      {{{22, 30}, {18, 1}}, {{22, 40}}, false, 100, {3}},
      {{{22, 30.1}, {18, 1}}, {{22, 40}}, false, 0, {}},
      {{{22, 30}, {18, 2.1}}, {{22, 40}}, false, 0, {}},
  };
  for (const auto& [key, cases] :
       {std::pair{18, std::vector<EdgeCase>(std::begin(saturated), std::end(saturated))},
        std::pair{22, std::vector<EdgeCase>(std::begin(cholesterol), std::end(cholesterol))}}) {
    for (size_t i = 0; i < cases.size(); ++i) {
      const EdgeCase& c = cases[i];
      auto dish = Dish(c.values);
      if (!c.reference.empty()) Reference(*dish, c.reference);
      dish->SetHasSpecialProcessing(c.special);
      const Outcome outcome = Evaluate(*dish, key);
      EXPECT_EQ(outcome.claimId, c.claimId) << "nutrient " << key << ", case " << i;
      EXPECT_EQ(outcome.flags, c.flags) << "nutrient " << key << ", case " << i;
    }
  }
}

// The light rule of calories and total fat: with calories from fat (9 x fat, at most the
// calories) at least half the calories, only half the reference fat passes; below that, a third
// fewer calories than the reference (two thirds of them) passes too.
TEST_F(Claims, TheLightRule) {
  struct Case {
    double calories, fat, referenceCalories, referenceFat;  // reference -1: no reference recipe
    int claimId;
    std::vector<int> flags;
  } cases[] = {
      {100, 6, 120, 12, 150, {4}},       // 54 from fat; half the reference fat exactly
      {100, 6.1, 120, 12, 0, {}},        // a little more fat
      {100, 6.1, 160, 12, 100, {3}},     // fat-rich: the calories do not help
      {100, 5.5, 160, 10, 100, {3, 4}},  // 49.5 from fat, below half: 100 <= 2/3 x 160
      {100, 5.5, 150, 10, 100, {3, 4}},  // 100 = 2/3 x 150 exactly
      {100, 5.5, 149, 10, 100, {3}},     // 100 > 2/3 x 149
      {100, 5.5, 120, 11, 150, {4}},     // below half from fat, half the reference fat
      {45, 2.5, 100, 4, 100, {3}},       // 22.5 from fat, exactly half: fat-rich
      {45.1, 2.5, 100, 4, 100, {3, 4}},  // just below half: 45.1 <= 2/3 x 100
      {100, 5.5, -1, -1, 0, {}},         // no reference recipe
      {100, kNone, 120, 12, 0, {}},      // no total fat
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, double>> values{{0, c.calories}};
    if (c.fat != kNone) values.emplace_back(17, c.fat);
    auto dish = Dish(values);
    if (c.referenceCalories >= 0) Reference(*dish, {{0, c.referenceCalories}, {17, c.referenceFat}});
    const Outcome outcome = Evaluate(*dish, 0);
    EXPECT_EQ(outcome.claimId, c.claimId)
        << c.calories << " " << c.fat << " / " << c.referenceCalories << " " << c.referenceFat;
    EXPECT_EQ(outcome.flags, c.flags) << c.calories << " " << c.fat << " / " << c.referenceCalories << " "
                                      << c.referenceFat;
  }
  // Total fat follows the same rule, after its own reduced test.
  auto fat = Dish({{0, 100}, {17, 6}});
  Reference(*fat, {{0, 120}, {17, 12}});
  EXPECT_EQ(Evaluate(*fat, 17).claimId, 100);
  EXPECT_EQ(Evaluate(*fat, 17).flags, (std::vector<int>{3, 4}));
}

// Protein, fibre and the vitamins and minerals: good source from the good level (10 % of the daily
// value) to below twice it, high from twice it; more at the good level above a reference without
// the nutrient. The levels are the published ones, per nutrient.
TEST_F(Claims, LevelsOfEveryNutrientClaimedByLevel) {
  const std::pair<int, double> goodLevels[] = {
      {1, 5},    {3, 2.5},  {25, 500}, {30, 0.15}, {31, 0.17}, {32, 2},   {34, 0.2}, {35, 0.6},
      {36, 30},  {37, 6},   {38, 40},  {43, 40},   {54, 40},   {41, 3},   {45, 1},   {47, 100},
      {57, 100}, {50, 0.2}, {52, 15},  {53, 1.8},  {58, 350},  {61, 1.5},
  };
  for (const auto& [key, good] : goodLevels) {
    const struct {
      double value;
      int claimId;
      std::vector<int> flags;
    } levels[] = {
        {good * 0.99, 0, {}},       {good, 300, {7, 8}},     {good * 1.5, 300, {7, 8}},
        {good * 1.99, 300, {7, 8}}, {good * 2, 250, {6, 8}},
    };
    for (const auto& level : levels) {
      auto dish = Dish({{key, level.value}});
      Reference(*dish, {{key, 0}});
      const Outcome outcome = Evaluate(*dish, key);
      EXPECT_EQ(outcome.claimId, level.claimId) << "nutrient " << key << " at " << level.value;
      EXPECT_EQ(outcome.flags, level.flags) << "nutrient " << key << " at " << level.value;
    }
  }
}

// A shown claim is allowed when the recipe's values (and its reference recipe's) meet the claim's
// rule and its label takes claims: the rules' bounds, and the labels that take none (a label
// country of -1: the recipe has no label option).
TEST_F(Claims, WhatALabelMayClaim) {
  constexpr int kNoLabel = -1;
  struct Case {
    const char* what;
    std::vector<std::pair<int, double>> values;
    std::vector<std::pair<int, double>> reference;  // empty: no reference recipe
    int country, labelType;
    int nutrient, claimId;
    bool allowed;
  } cases[] = {
      {"good source at 10 %", {{53, 1.8}}, {}, LabelCountryUS, LabelTypeStandard, 53, 300, true},
      {"good source below 10 %", {{53, 1.79}}, {}, LabelCountryUS, LabelTypeStandard, 53, 300, false},
      {"good source at 20 %", {{53, 3.6}}, {}, LabelCountryUS, LabelTypeStandard, 53, 300, false},
      {"high at 20 %", {{53, 3.6}}, {}, LabelCountryUS, LabelTypeStandard, 53, 250, true},
      {"high below 20 %", {{37, 11.9}}, {}, LabelCountryUS, LabelTypeStandard, 37, 250, false},
      {"low saturated fat, 1 g in 20 kcal", {{18, 1}, {0, 20}}, {}, LabelCountryUS, LabelTypeStandard, 18, 52, false},
      {"low saturated fat, 1 g in 80 kcal", {{18, 1}, {0, 80}}, {}, LabelCountryUS, LabelTypeStandard, 18, 52, true},
      {"more without a reference", {{37, 12}}, {}, LabelCountryUS, LabelTypeStandard, 37, 350, false},
      {"more, 10 % above the reference", {{37, 12}}, {{37, 6}}, LabelCountryUS, LabelTypeStandard, 37, 350, true},
      {"more, less than 10 % above", {{37, 12}}, {{37, 6.5}}, LabelCountryUS, LabelTypeStandard, 37, 350, false},
      // 0.3 - 0.1 is below 0.2 in binary fractions: exactly 10 % more all the same.
      {"more, exactly 10 % above in tenths",
       {{34, 0.3}},
       {{34, 0.1}},
       LabelCountryUS,
       LabelTypeStandard,
       34,
       350,
       true},
      // 0.75 x 1.2 is below 0.9 in binary fractions: exactly 25 % less all the same.
      {"reduced saturated fat, exactly 25 % less",
       {{18, 0.9}},
       {{18, 1.2}},
       LabelCountryUS,
       LabelTypeStandard,
       18,
       100,
       true},
      {"reduced saturated fat, less than 25 % less",
       {{18, 0.91}},
       {{18, 1.2}},
       LabelCountryUS,
       LabelTypeStandard,
       18,
       100,
       false},
      {"light at 66.5 kcal of 100",
       {{0, 66.5}, {17, 1}},
       {{0, 100}, {17, 1}},
       LabelCountryUS,
       LabelTypeStandard,
       0,
       150,
       true},
      {"light at 66 kcal of 100",
       {{0, 66}, {17, 1}},
       {{0, 100}, {17, 1}},
       LabelCountryUS,
       LabelTypeStandard,
       0,
       150,
       true},
      {"light at 66.7 kcal of 100",
       {{0, 66.7}, {17, 1}},
       {{0, 100}, {17, 1}},
       LabelCountryUS,
       LabelTypeStandard,
       0,
       150,
       false},
      {"no label option", {{53, 2}}, {}, kNoLabel, 0, 53, 300, true},
      // 21 CFR 101.13(b)(3): no claim on foods for children under 2, whom the label for children 1
      // to 3 years includes; Canada's labels take none of the United States claims.
      {"a toddlers label", {{53, 2}}, {}, LabelCountryUS, LabelTypeChildToddlers, 53, 300, false},
      {"a toddlers label, sodium free", {{60, 2}}, {}, LabelCountryUS, LabelTypeChildToddlers, 60, 2, false},
      {"a Canadian toddlers label", {{53, 2}}, {}, LabelCountryCanada, LabelTypeChildToddlers, 53, 300, false},
      {"a supplement label for adults", {{53, 2}}, {}, LabelCountryUS, LabelTypeSupplementStandard, 53, 300, true},
      {"an infants label", {{53, 2}}, {}, LabelCountryUS, LabelTypeChildInfants, 53, 300, false},
      {"a label with an infants column", {{53, 2}}, {}, LabelCountryUS, LabelTypeChildCombined, 53, 300, false},
      {"an infants label, sodium free", {{60, 2}}, {}, LabelCountryUS, LabelTypeChildInfants, 60, 2, false},
      {"a Canadian label", {{3, 2.5}}, {}, LabelCountryCanada, LabelTypeStandard, 3, 300, false},
      {"a Canadian label, low fat", {{17, 2}, {0, 50}}, {}, LabelCountryCanada, LabelTypeStandard, 17, 52, false},
  };
  testReference::StoreNutrient(53, QStringLiteral("Iron"), QStringLiteral("mg"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dish = Dish(c.values);
    if (!c.reference.empty()) Reference(*dish, c.reference);
    if (c.country != kNoLabel) dish->SetLabelOption(CreateLabelOption(c.country, c.labelType));
    CNutrientContentClaims& claims = dish->GetNutrientContentClaims();
    claims.SetClaimId(c.nutrient, c.claimId);
    claims.SetShowClaim(c.nutrient, true);
    EXPECT_EQ(dish->IsClaimAllowed(c.nutrient), c.allowed);
    if (c.nutrient == 53) {
      EXPECT_EQ(dish->GetClaimsText().isEmpty(), !c.allowed);
    }
  }
  // A label that takes no claims says why.
  const struct {
    int country, labelType;
    const char* refusal;
  } labels[] = {
      {LabelCountryUS, LabelTypeStandard, ""},
      {LabelCountryUS, LabelTypeChildInfants,
       "Nutrient content claims are not allowed on foods for infants and children under 2 years of age: no claim is "
       "made for this label."},
      {LabelCountryUS, LabelTypeChildCombined,
       "Nutrient content claims are not allowed on foods for infants and children under 2 years of age: no claim is "
       "made for this label."},
      {LabelCountryUS, LabelTypeChildToddlers,
       "Nutrient content claims are not allowed on foods for infants and children under 2 years of age, whom the "
       "label for children 1 to 3 years includes: no claim is made for this label."},
      {LabelCountryUS, LabelTypeDual, ""},
      {LabelCountryUS, LabelTypeSupplementDualRecommendation, ""},
      {LabelCountryCanada, LabelTypeStandard,
       "Nutrient content claims are made by the United States rules, which a Canadian label does not follow: no claim "
       "is made for this label."},
      // Canada has no label of its own for children 1 to 3 years: the adults' one is made.
      {LabelCountryCanada, LabelTypeChildToddlers,
       "Nutrient content claims are made by the United States rules, which a Canadian label does not follow: no claim "
       "is made for this label."},
  };
  for (const auto& label : labels) {
    auto dish = Dish({{53, 2}});
    dish->SetLabelOption(CreateLabelOption(label.country, label.labelType));
    EXPECT_EQ(dish->GetClaimsRefusal(), QString::fromUtf8(label.refusal)) << label.country << " " << label.labelType;
    EXPECT_EQ(dish->GetClaimsTextOrRefusal(), QString::fromUtf8(label.refusal))
        << label.country << " " << label.labelType;
  }
  // A supplement panel with a column of daily values for infants or for children under 4 years
  // is for children under 2 too; one for adults and children from 4 years in both takes claims.
  constexpr int kFirstColumn = 1020, kSecondColumn = 1021;
  constexpr int kAdults = 0, kInfants = 1, kUnder4 = 2;
  const struct {
    int first, second;
    bool refused;
  } columns[] = {
      {kAdults, kAdults, false}, {kAdults, kInfants, true}, {kUnder4, kAdults, true}, {kInfants, kUnder4, true}};
  for (const auto& column : columns) {
    auto dish = Dish({{53, 2}});
    dish->SetLabelOption(CreateLabelOption(LabelCountryUS, LabelTypeSupplementDualRecommendation));
    dish->GetLabelOption()->SetEnumOption(kFirstColumn, column.first);
    dish->GetLabelOption()->SetEnumOption(kSecondColumn, column.second);
    EXPECT_EQ(dish->GetClaimsRefusal().isEmpty(), !column.refused) << column.first << " " << column.second;
  }
}

// Every limit of the claim rules, reached exactly through the sum of three recipe lines whose
// decimals binary fractions hold only nearly (12.8 + 19.6 + 7.6 kcal is a little above 40), and
// one hundredth on either side of it. The program's outcome is compared with the rule read in
// whole hundredths: "at most" and "at least" include the limit, "less than" leaves it out.
TEST_F(Claims, LimitsReachedThroughARecipesSum) {
  enum Kind { kAtMost, kLessThan, kAtLeast, kMoreThan };
  enum Probe { kFlag, kClaimId, kDisclosure };
  struct Row {
    const char* rule;
    int nutrient;  // the nutrient whose claims are evaluated
    Probe probe;
    int expected;  // the flag's group or the claim id
    int summed;    // the nutrient the three lines add up
    int parts[3];  // in hundredths
    Kind kind;
    int limit;                                      // in hundredths
    std::vector<std::pair<int, double>> others;     // on the first line
    std::vector<std::pair<int, double>> reference;  // empty: no reference recipe
  } rows[] = {
      {"calorie free: less than 5 kcal, 101.60(b)(1)", 0, kClaimId, 2, 0, {10, 410, 80}, kLessThan, 500, {{17, 0}}, {}},
      {"low calorie: at most 40 kcal, 101.60(b)(2)", 0, kFlag, 2, 0, {1280, 1960, 760}, kAtMost, 4000, {{17, 0}}, {}},
      {"light: a third fewer calories, 101.56(b)(1)",
       0,
       kFlag,
       4,
       0,
       {10, 5220, 770},
       kAtMost,
       6000,
       {{17, 0.1}},
       {{0, 90}, {17, 0.1}}},
      {"fat free: less than 0.5 g, 101.62(b)(1)", 17, kClaimId, 2, 17, {3, 29, 18}, kLessThan, 50, {{0, 100}}, {}},
      {"low fat: at most 3 g, 101.62(b)(2)", 17, kFlag, 2, 17, {110, 130, 60}, kAtMost, 300, {{0, 100}}, {}},
      {"light: half the fat, 101.56(b)(1)",
       17,
       kFlag,
       4,
       17,
       {110, 130, 60},
       kAtMost,
       300,
       {{0, 100}},
       {{0, 100}, {17, 6}}},
      {"saturated fat free: less than 0.5 g, 101.62(c)(1)",
       18,
       kClaimId,
       2,
       18,
       {3, 29, 18},
       kLessThan,
       50,
       {{21, 0}, {0, 100}},
       {}},
      {"low saturated fat: at most 1 g, 101.62(c)(2)",
       18,
       kFlag,
       2,
       18,
       {33, 56, 11},
       kAtMost,
       100,
       {{21, 0}, {0, 100}},
       {}},
      {"low saturated fat: at most 15 % of the calories, 101.62(c)(2)",
       18,
       kFlag,
       2,
       0,
       {30, 3230, 2740},
       kAtLeast,
       6000,
       {{18, 1}, {21, 0}},
       {}},
      {"cholesterol free: less than 2 mg, 101.62(d)(1)",
       22,
       kClaimId,
       2,
       22,
       {40, 140, 20},
       kLessThan,
       200,
       {{18, 1}},
       {}},
      {"low cholesterol: at most 20 mg, 101.62(d)(2)", 22, kFlag, 2, 22, {740, 880, 380}, kAtMost, 2000, {{18, 2}}, {}},
      {"sodium free: less than 5 mg, 101.61(b)(1)", 60, kClaimId, 2, 60, {10, 410, 80}, kLessThan, 500, {}, {}},
      {"very low sodium: at most 35 mg, 101.61(b)(2)", 60, kClaimId, 50, 60, {10, 3220, 270}, kAtMost, 3500, {}, {}},
      {"low sodium: at most 140 mg, 101.61(b)(4)", 60, kFlag, 2, 60, {5820, 6990, 1190}, kAtMost, 14000, {}, {}},
      {"reduced sodium: 25 % less, 101.61(b)(6)", 60, kFlag, 3, 60, {20, 8890, 1590}, kAtMost, 10500, {}, {{60, 140}}},
      {"light in sodium: half the sodium, 101.56(c)",
       60,
       kFlag,
       4,
       60,
       {20, 6440, 540},
       kAtMost,
       7000,
       {{0, 100}, {17, 5}},
       {{60, 140}}},
      {"sugar free: less than 0.5 g, 101.60(c)(1)", 6, kClaimId, 2, 6, {3, 29, 18}, kLessThan, 50, {}, {}},
      {"good source: at least 10 % of the daily value, 101.54(c)",
       37,
       kFlag,
       7,
       37,
       {10, 410, 180},
       kAtLeast,
       600,
       {},
       {}},
      {"good source: less than 20 % of the daily value, 101.54(c)",
       37,
       kFlag,
       7,
       37,
       {10, 1020, 170},
       kLessThan,
       1200,
       {},
       {}},
      {"high: at least 20 % of the daily value, 101.54(b)", 37, kFlag, 6, 37, {10, 1020, 170}, kAtLeast, 1200, {}, {}},
      {"more: at least 10 % of the daily value more, 101.54(e)",
       53,
       kFlag,
       8,
       53,
       {70, 140, 30},
       kAtLeast,
       240,
       {},
       {{53, 0.6}}},
      {"disclosure: more than 13 g of fat, 101.13(h)(1)",
       17,
       kDisclosure,
       0,
       17,
       {30, 830, 440},
       kMoreThan,
       1300,
       {},
       {}},
  };
  testReference::StoreNutrient(17, QStringLiteral("Total Fat"));
  // The recipe of the three lines, the third moved by the offset (in hundredths).
  auto make = [this](const Row& row, const int(&parts)[3], int offset) {
    RecipeBuilder builder;
    builder.Name(QStringLiteral("Three lines")).Servings(1);
    for (int line = 0; line < 3; ++line) {
      std::vector<std::pair<int, double>> values{{row.summed, (parts[line] + (line == 2 ? offset : 0)) / 100.0}};
      if (line == 0) values.insert(values.end(), row.others.begin(), row.others.end());
      builder.Item(IngredientBuilder()
                       .Name(QStringLiteral("Line %1").arg(line + 1))
                       .Basis(100)
                       .With([values](CIngredient& i) {
                         for (const auto& [key, value] : values) i.SetNutrientValue(key, value);
                       })
                       .Build(),
                   100, Gram);
    }
    auto dish = builder.Build();
    if (!row.reference.empty()) Reference(*dish, row.reference);
    return dish;
  };
  for (const Row& row : rows) {
    // The lines are split so that the recipe's own sum falls on the side of the limit that the
    // rule refuses (above an "at most", below an "at least"): the first split from the row's on.
    const bool above = row.kind == kAtMost || row.kind == kMoreThan;
    const int total = row.parts[0] + row.parts[1] + row.parts[2];
    int parts[3] = {row.parts[0], row.parts[1], row.parts[2]};
    bool split = false;
    for (int first = row.parts[0]; first < total - 1 && !split; ++first) {
      for (int second = first == row.parts[0] ? row.parts[1] : 1; first + second < total && !split; ++second) {
        parts[0] = first;
        parts[1] = second;
        parts[2] = total - first - second;
        bool stored = false;
        const double sum = make(row, parts, 0)->GetNutrientValue(row.summed, 1, stored);
        split = above ? sum > row.limit / 100.0 : sum < row.limit / 100.0;
      }
    }
    ASSERT_TRUE(split) << row.rule;
    for (const int offset : {-1, 0, 1}) {
      SCOPED_TRACE(testing::Message() << row.rule << ", " << parts[0] << " + " << parts[1] << " + " << parts[2]
                                      << " hundredths, " << offset << " hundredth");
      const int exact = parts[0] + parts[1] + parts[2] + offset;
      bool expected = false;
      switch (row.kind) {
        case kAtMost:
          expected = exact <= row.limit;
          break;
        case kLessThan:
          expected = exact < row.limit;
          break;
        case kAtLeast:
          expected = exact >= row.limit;
          break;
        case kMoreThan:
          expected = exact > row.limit;
          break;
      }
      auto dish = make(row, parts, offset);
      bool passed = false;
      if (row.probe == kDisclosure) {
        passed = !dish->GetDisclosureStatement().isEmpty();
      } else {
        ClaimFlags flags;
        const int claimId = dish->GetClaimId(row.nutrient, flags);
        passed = row.probe == kFlag ? flags.Get(row.expected) : claimId == row.expected;
      }
      EXPECT_EQ(passed, expected);
    }
  }
}

TEST_F(Claims, SpecialProcessingAndTheReference) {
  auto dish = Dish({{0, 4.9}, {17, 0.1}});
  EXPECT_EQ(Evaluate(*dish, 0).claimId, 2);
  dish->SetHasSpecialProcessing(true);
  // Without a reference every comparison fails.
  EXPECT_EQ(Evaluate(*dish, 0).claimId, 0);
  Reference(*dish, {{0, 100}, {17, 5}});
  EXPECT_EQ(Evaluate(*dish, 0).claimId, 100);
  EXPECT_EQ(Evaluate(*dish, 0).flags, (std::vector<int>{3, 4}));

  // Sugars always set their fifth group.
  EXPECT_EQ(Evaluate(*Dish({{6, 10}, {116, 0}}), 6).flags, (std::vector<int>{5}));
  EXPECT_EQ(Evaluate(*Dish({{6, 0.2}, {116, 0}}), 6).claimId, 2);
}

// 21 CFR 101.60(c): "sugar free" and "reduced sugar" count the sugars alone; sugar alcohols are no
// sugars, and a food without a value of them is judged by its sugars all the same.
TEST_F(Claims, SugarClaimsCountSugarsAlone) {
  const struct {
    double sugars, alcohol, reference;  // alcohol or reference -1: none
    int claimId;
    std::vector<int> flags;
  } cases[] = {
      {0.2, 5, -1, 2, {1, 5}}, {0.2, -1, -1, 2, {1, 5}}, {0.5, 0, -1, 0, {5}},
      {3, 5, 4, 100, {3, 5}},  {3, -1, 4, 100, {3, 5}},  {3.1, 0, 4, 0, {5}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<int, double>> values{{6, c.sugars}};
    if (c.alcohol >= 0) values.emplace_back(116, c.alcohol);
    auto dish = Dish(values);
    if (c.reference >= 0) Reference(*dish, {{6, c.reference}});
    const Outcome outcome = Evaluate(*dish, 6);
    EXPECT_EQ(outcome.claimId, c.claimId) << c.sugars << " " << c.alcohol << " / " << c.reference;
    EXPECT_EQ(outcome.flags, c.flags) << c.sugars << " " << c.alcohol << " / " << c.reference;
  }
}

TEST_F(Claims, EntriesAndValidity) {
  testReference::StoreNutrient(53, QStringLiteral("Iron"), QStringLiteral("mg"));
  testReference::StoreNutrient(1, QStringLiteral("Protein"));
  auto dish = Dish({{53, 2.0}, {1, 1.0}});
  Reference(*dish, {{53, 0}});
  CNutrientContentClaims& claims = dish->GetNutrientContentClaims();

  // "Plus" (355) is a "more" claim the groups offer: an entry may hold it.
  claims.SetClaimId(53, CNutrientContentClaims::kHighestClaimId);
  claims.SetShowClaim(53, true);
  EXPECT_TRUE(claims.IsValid());
  EXPECT_TRUE(dish->IsClaimAllowed(53));
  claims.SetClaimId(53, 356);
  EXPECT_FALSE(claims.IsValid());
  EXPECT_FALSE(dish->IsValid());
  EXPECT_EQ(dish->GetErrorText(), QStringLiteral("m_NutrientContentClaims is invalid"));

  // A shown claim that the values no longer meet is not allowed.
  claims.SetClaimId(53, 300);
  claims.SetClaimId(1, 250);
  claims.SetShowClaim(1, true);
  EXPECT_FALSE(dish->IsClaimAllowed(1));
  EXPECT_TRUE(claims.IsValid());
  // A shown entry without a claim is not valid.
  claims.SetClaimId(1, 0);
  EXPECT_FALSE(claims.IsValid());
  claims.SetShowClaim(1, false);

  // Recomputing fills the other nutrients with their computed claims, not shown.
  dish->RecomputeClaims();
  EXPECT_EQ(claims.GetEntryCount(), CNutrientContentClaims::kClaimNutrientCount);
  ContentClaimEntry protein;
  ASSERT_TRUE(claims.GetClaim(1, protein));
  EXPECT_EQ(protein.ContentClaimId, 0);
  EXPECT_FALSE(protein.ShowClaim);
  EXPECT_EQ(claims.GetStoredClaimId(53), 300);

  claims.SetReferenceRecipeKey(0);
  EXPECT_FALSE(claims.IsValid());
}

TEST_F(Claims, DisclosureStatement) {
  testReference::StoreNutrient(17, QStringLiteral("Total Fat"));
  testReference::StoreNutrient(18, QStringLiteral("Saturated Fat"));
  testReference::StoreNutrient(22, QStringLiteral("Cholesterol"), QStringLiteral("mg"));
  testReference::StoreNutrient(60, QStringLiteral("Sodium"), QStringLiteral("mg"));
  EXPECT_EQ(Dish({{17, 13}, {60, 480}})->GetDisclosureStatement(), QString());
  EXPECT_EQ(Dish({{17, 14}, {60, 500}})->GetDisclosureStatement(),
            QStringLiteral("A disclosure statement is required as part of the claim - i.e.\"See nutrition information "
                           "for total fat and sodium content\"."));
  EXPECT_EQ(Dish({{17, 14}, {18, 5}, {22, 61}})->GetDisclosureStatement(),
            QStringLiteral("A disclosure statement is required as part of the claim - i.e.\"See nutrition information "
                           "for total fat, saturated fat and cholesterol content\"."));
}
