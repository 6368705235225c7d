#include "food/NutrientContentClaims.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TestMeasures.h"
#include "food/Recipe.h"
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
    int claimId;
    std::vector<int> flags;
  } cases[] = {
      {1.8, 350, {8}},     // the good level exactly: more, not a good source
      {2.0, 300, {7, 8}},  // good source
      {3.6, 250, {6, 8}},  // high
      {1.0, 0, {}},
  };
  for (const Case& c : cases) {
    auto dish = Dish({{53, c.iron}});
    const Outcome outcome = Evaluate(*dish, 53);
    EXPECT_EQ(outcome.claimId, c.claimId) << c.iron;
    EXPECT_EQ(outcome.flags, c.flags) << c.iron;
  }
  // A missing value fails every test that reads it; a key outside the 28 has no claim.
  EXPECT_EQ(Evaluate(*Dish({}), 53).claimId, 0);
  EXPECT_EQ(Evaluate(*Dish({{116, 5}}), 116).claimId, 0);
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

TEST_F(Claims, EntriesAndValidity) {
  testReference::StoreNutrient(53, QStringLiteral("Iron"), QStringLiteral("mg"));
  testReference::StoreNutrient(1, QStringLiteral("Protein"));
  auto dish = Dish({{53, 2.0}, {1, 1.0}});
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
