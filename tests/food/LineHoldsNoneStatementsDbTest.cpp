// Every statement that names what a recipe holds names a line's food unless the line holds none
// of it (CFoodlistItem::HoldsNoneOfItsFood): the ingredient statement, "Contains" and the groups
// agree for a line of 0 g (none), of a measure stored as weighing nothing (a piece of butter: some)
// and of 5 g (some), directly and through a sub-recipe, in memory and stored and loaded again, on
// both backends.
#include <gtest/gtest.h>

#include "FoodDbTest.h"
#include "MajorAllergenItems.h"
#include "food/AllergenStatement.h"
#include "food/ItemCopies.h"
#include "food/Recipe.h"
#include "support/ItemBuilders.h"
#include "support/ReferenceFixtures.h"

using namespace testMeasures;

namespace holdsnone {

namespace {

using majorallergens::FreeOfTheMajorAllergens;
using majorallergens::kMilk;
using majorallergens::kWheat;

class line_holds_none_statements : public FoodDbTest {
 protected:
  void SetUp() override {
    FoodDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    testReference::FillAllergenTree(testReference::MajorAllergens());
  }
  void TearDown() override {
    ClearAllergenGroupTree();
    FoodDbTest::TearDown();
  }

  void Save(CBaseFoodInterface& item) {
    QString error;
    ASSERT_EQ(item.SaveToDB(conn, error), 0) << error.toStdString();
  }
};

}  // namespace

TEST_P(line_holds_none_statements, ALinesFoodIsInEveryStatementUnlessItHoldsNoneOfIt) {
  const struct {
    const char* name;
    double quantity;
    int measure;
    bool holds;
  } butters[] = {{"0 g of butter", 0, Gram, false},
                 {"a piece of butter stored as weighing nothing", 1, Piece, true},
                 {"5 g of butter", 5, Gram, true}};
  int key = 2600000;
  for (const auto& butter : butters) {
    for (const bool throughSeasoning : {false, true}) {
      SCOPED_TRACE(QStringLiteral("%1%2")
                       .arg(QLatin1String(butter.name), throughSeasoning ? QStringLiteral(", in a seasoning of one "
                                                                                          "serving used by the bread")
                                                                         : QString())
                       .toStdString());
      auto flour = majorallergens::Holding(kWheat, QStringLiteral("Flour"), ++key);
      auto butterFood = majorallergens::Holding(kMilk, QStringLiteral("Butter"), ++key);
      Save(*flour);
      Save(*butterFood);
      std::unique_ptr<CBaseFoodInterface> milkLine = std::move(butterFood);
      double quantity = butter.quantity;
      int measure = butter.measure;
      if (throughSeasoning) {
        auto seasoning = RecipeBuilder(++key)
                             .Name(QStringLiteral("Seasoning"))
                             .Servings(2)
                             .Item(std::move(milkLine), butter.quantity, butter.measure)
                             .With(FreeOfTheMajorAllergens)
                             .Build();
        Save(*seasoning);
        milkLine = std::move(seasoning);
        quantity = 1;
        measure = Serving;
      }
      // A serving of the seasoning appended to a recipe: its lines as a serving holds them (half a
      // piece of butter weighs nothing and is butter).
      if (throughSeasoning) {
        std::unique_ptr<CRecipe> seasoning = LoadStored<CRecipe>(conn, milkLine->GetKey(), ObjRecipe);
        ASSERT_NE(seasoning, nullptr);
        MakeListHoldAmount(*seasoning, CQuantityMeasure(1, Serving));
        ASSERT_EQ(seasoning->GetItemCount(), 1);
        EXPECT_DOUBLE_EQ(seasoning->GetItem(0)->GetAmountQuantity().GetValue(), butter.quantity / 2);
        EXPECT_EQ(seasoning->GetIngredientStatementText(1, false, false),
                  butter.holds ? QStringLiteral(" Butter.") : QString());
        EXPECT_EQ(seasoning->IsInGroup(kMilk), butter.holds);
      }
      auto bread = RecipeBuilder(++key)
                       .Name(QStringLiteral("Bread"))
                       .Servings(1)
                       .Item(std::move(flour), 100, Gram)
                       .Item(std::move(milkLine), quantity, measure)
                       .With(FreeOfTheMajorAllergens)
                       .Build();
      Save(*bread);
      std::unique_ptr<CRecipe> stored = LoadStored<CRecipe>(conn, bread->GetKey(), ObjRecipe);
      ASSERT_NE(stored, nullptr);
      for (const CRecipe* recipe : {bread.get(), stored.get()}) {
        SCOPED_TRACE(recipe == bread.get() ? "in memory" : "stored");
        EXPECT_EQ(recipe->GetIngredientStatementText(1, false, false),
                  butter.holds ? QStringLiteral(" Flour, Butter.") : QStringLiteral(" Flour."));
        EXPECT_EQ(CAllergenStatement(*recipe).GetContainsText(1, true, false, 0),
                  butter.holds ? QStringLiteral("Contains Milk, Wheat.") : QStringLiteral("Contains Wheat."));
        EXPECT_EQ(recipe->IsInGroup(kMilk), butter.holds);
        EXPECT_EQ(recipe->IngredientIsInGroup(kMilk), butter.holds);
        EXPECT_TRUE(recipe->IngredientIsInGroup(kWheat));
        // Appended to another recipe as one serving, the lines bring their foods as they hold them.
        std::unique_ptr<CBaseFoodInterface> copy = recipe->Clone();
        CFoodlist* list = copy->AsFoodlist();
        ASSERT_NE(list, nullptr);
        MakeListHoldAmount(*list, CQuantityMeasure(1, Serving));
        auto host = RecipeBuilder().Name(QStringLiteral("Host")).Servings(1).With(FreeOfTheMajorAllergens).Build();
        while (list->GetItemCount() > 0) {
          std::unique_ptr<CBaseFoodInterface> clone = list->GetItem(0)->Clone();
          std::unique_ptr<CFoodlistItem> line(dynamic_cast<CFoodlistItem*>(clone.release()));
          list->RemoveItemAt(0);
          ASSERT_TRUE(host->AddItem(line));
        }
        EXPECT_EQ(CAllergenStatement(*host).GetContainsText(1, true, false, 0),
                  butter.holds ? QStringLiteral("Contains Milk, Wheat.") : QStringLiteral("Contains Wheat."));
        EXPECT_EQ(host->GetIngredientStatementText(1, false, false),
                  butter.holds ? QStringLiteral(" Flour, Butter.") : QStringLiteral(" Flour."));
      }
    }
  }
}

VARDOLIN_DB_TEST_SUITE(line_holds_none_statements);

}  // namespace holdsnone
