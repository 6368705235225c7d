/*
 * Checks the ways one food becomes another item: a line in a recipe or list, or an ingredient copy
 * that stands on its own. The functions that make lines take over the caller's pointer when they
 * succeed and leave it alone when they make nothing, while copying only reads the food it is
 * given. RemoveReservedGroups is tested here as well, on a user's item and on a maker's item. The
 * fixture fills the nutrient and allergen lists for each test and clears them afterwards.
 */
#include "food/ItemCopies.h"

#include <gtest/gtest.h>

#include "TestMeasures.h"
#include "food/FoodlistItem.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "support/ItemBuilders.h"
#include "support/ReferenceFixtures.h"

using namespace testMeasures;

namespace {
double Weight(const CBaseFoodInterface& item, double quantity, int measure) {
  CNutrientFormatOption request(quantity, measure, 1, 1);
  return item.GetWeight(request);
}

class ItemCopies : public MeasureTest {
 protected:
  // The base class is set up first and torn down last, so its measures are there for as long as
  // the lists added here.
  void SetUp() override {
    MeasureTest::SetUp();
    testReference::StoreNutrient(0, QStringLiteral("Calories"), QStringLiteral("kcal"));
    testReference::StoreNutrient(17, QStringLiteral("Total Fat"));
    testReference::FillAllergenTree(testReference::MajorAllergens());
  }
  void TearDown() override {
    // Both lists are shared by the whole process; entries left here would reach the tests that run
    // later.
    ClearNutrientInfoList();
    ClearAllergenGroupTree();
    MeasureTest::TearDown();
  }
  // Each call builds a new item, because the functions under test may take it over.
  static std::unique_ptr<CBaseFoodInterface> Flour() {
    return IngredientBuilder().Name(QStringLiteral("Flour")).Basis(100).Nutrient(0, 364).Measure(1, Cup, 125).Build();
  }
};
}  // namespace

TEST_F(ItemCopies, ARecipeItemFromASearchResultTakesTheFoodAtItsAmount) {
  std::unique_ptr<CBaseFoodInterface> flour = Flour();
  // The key has to be read now: the call below empties flour.
  const ObjectKey key = flour->GetObjectKey();
  std::unique_ptr<CFoodlistItem> item = CreateRecipeItemFromProxy(2, Cup, flour);
  ASSERT_TRUE(item);
  EXPECT_FALSE(flour);
  EXPECT_EQ(item->GetObjectType(), ObjRecipeItem);
  EXPECT_EQ(item->GetObjectKey(), key);
  EXPECT_TRUE(item->IsLoaded());
  // Two cups of 125 g each.
  EXPECT_DOUBLE_EQ(item->GetItemWeightForFormat(1), 250.0);
}

TEST_F(ItemCopies, AListItemIsMadeByTheFoodsOwnListKind) {
  std::unique_ptr<CBaseFoodInterface> stew =
      RecipeBuilder().Name(QStringLiteral("Stew")).Servings(4).Item(Flour(), 400, Gram).Build();
  const int key = stew->GetKey();
  std::unique_ptr<CFoodlistItem> item = CreateFoodlistItemFromProxy(1, Serving, stew);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->GetObjectType(), ObjRecipeItem);
  EXPECT_EQ(item->GetItemKey(), key);
  // The stew weighs 400 g in four servings, so one serving is 100 g.
  EXPECT_DOUBLE_EQ(item->GetItemWeightForFormat(1), 100.0);

  // An ingredient makes no list items: it stays with the caller.
  std::unique_ptr<CBaseFoodInterface> flour = Flour();
  // The null result and the untouched pointer go together: a caller can still use the food after a
  // refusal.
  EXPECT_FALSE(CreateFoodlistItemFromProxy(1, Cup, flour));
  EXPECT_TRUE(flour);
}

TEST_F(ItemCopies, CopyAsIngredientTakesValuesStatementsAndAllergens) {
  auto milk = IngredientBuilder().Name(QStringLiteral("Milk")).Basis(100).Nutrient(0, 60).Nutrient(17, 3).Build();
  auto pie = RecipeBuilder()
                 .Name(QStringLiteral("Pie"))
                 .Servings(4)
                 .Item(Flour(), 300, Gram)
                 .Item(std::move(milk), 100, Gram)
                 .With([](CRecipe& r) {
                   r.SetUseStaticIngrStmt(true);
                   CIngredientStatementInfo info;
                   info.SetText(QStringLiteral("Flour, milk"), 1);
                   r.SetIngredientStatementInfo(info);
                   r.SetGroup(10, true, true);
                   // Stored membership of a major allergen means "free of it".
                   for (int key = 401; key <= 408; ++key) r.SetGroup(key, false, false);
                   r.GetItem(1)->GetFood()->SetGroup(401, true);
                 })
                 .Build();
  // Both groups were cleared on the pie itself, and only 401 was then set on its milk. The
  // different answers therefore come from the item inside the recipe.
  ASSERT_TRUE(pie->IsInGroup(401));
  ASSERT_FALSE(pie->IsInGroup(407));

  std::unique_ptr<CBaseFoodInterface> copy = CopyAsIngredient(1, Serving, pie.get(), true, false);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetObjectType(), ObjIngredient);
  EXPECT_NE(copy->GetKey(), pie->GetKey());
  // The copy is a new item with a key of its own from the range above 2000000, not another view of
  // the pie.
  EXPECT_GT(copy->GetKey(), 2000000);
  EXPECT_EQ(copy->GetName(), QStringLiteral("Pie(Copy)"));
  // One serving of 400 g: 100 g holding a quarter of 1092 + 60 kcal.
  EXPECT_DOUBLE_EQ(Weight(*copy, 1, WholeItem), 100.0);
  CNutrientFormatOption whole(1, WholeItem, 1, 1);
  // The flour gives 3 * 364 = 1092 and the milk 60; 1152 / 4 = 288. The copy's whole item is thus
  // one serving of the pie.
  EXPECT_DOUBLE_EQ(copy->GetNutrientValue(0, whole), 288.0);
  EXPECT_EQ(copy->GetIngredientStatementText(1, false), QStringLiteral("FLOUR, MILK"));
  // Group 10 was set on the pie and is dropped, group 12 is there although this test never set it,
  // and the answers for 401 and 407 match the pie's.
  EXPECT_FALSE(copy->IsInGroup(10));
  EXPECT_TRUE(copy->IsInGroup(12));
  EXPECT_TRUE(copy->IsInGroup(401));
  EXPECT_FALSE(copy->IsInGroup(407));

  EXPECT_FALSE(CopyAsIngredient(1, Serving, nullptr, false, false));
}

TEST_F(ItemCopies, RemoveReservedGroupsKeepsAMakersItem) {
  auto user =
      IngredientBuilder().Name(QStringLiteral("Mine")).Group(5).Group(10).Group(150).Group(12).Group(200).Build();
  RemoveReservedGroups(user.get());
  // Of the five groups only 5 and 150 are taken away. The maker's item below keeps its 5, so the
  // same group is treated by whose item it is.
  EXPECT_EQ(user->GetGroups().ToString(), QStringLiteral("10,12,200"));

  auto maker = IngredientBuilder(1234).TarqCode(9).Name(QStringLiteral("Maker's")).Group(5).Group(10).Build();
  RemoveReservedGroups(maker.get());
  EXPECT_EQ(maker->GetGroups().ToString(), QStringLiteral("5,10"));
  // A null item is accepted and nothing is done.
  RemoveReservedGroups(nullptr);
}
