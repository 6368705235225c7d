#include "food/AllergenStatement.h"

#include <gtest/gtest.h>

#include "TestMeasures.h"
#include "food/Recipe.h"
#include "support/ItemBuilders.h"
#include "support/ReferenceFixtures.h"

using namespace testMeasures;

namespace {
constexpr int kSesame = 2000101;   // a user's allergen group with a French text only
constexpr int kMustard = 2000102;  // one with an English text only

// An ingredient holding exactly the major allergens named (free of the others) and the
// other allergen groups named.
std::unique_ptr<CIngredient> Holding(std::initializer_list<int> groups) {
  return IngredientBuilder()
      .Name(QStringLiteral("Item"))
      .Basis(100)
      .With([groups](CIngredient& item) {
        for (int key = 401; key <= 408; ++key) item.SetGroup(key, false);
        for (int key : groups) item.SetGroup(key, true);
      })
      .Build();
}

class AllergenStatement : public MeasureTest {
 protected:
  void SetUp() override {
    MeasureTest::SetUp();
    std::vector<testReference::Allergen> tree = testReference::MajorAllergens();
    tree.push_back({kMustard, QStringLiteral("Mustard"), QString(), QString()});
    tree.push_back({kSesame, QStringLiteral("Sesame"), QStringLiteral("Sésame"), QString()});
    testReference::FillAllergenTree(tree);
  }
  void TearDown() override {
    ClearAllergenGroupTree();
    MeasureTest::TearDown();
  }
};
}  // namespace

TEST_F(AllergenStatement, ContainsListsTheMajorAllergensInEachLanguage) {
  auto item = Holding({401, 405, kSesame});
  const CAllergenStatement statement(*item);
  const char* expected[] = {"Contains Milk, Tree Nuts.", "Contient Lait, Noix.", "Contiene Leche, Nueces de árbol."};
  for (int language = 1; language <= 3; ++language)
    for (int country : {0, 1})
      EXPECT_EQ(statement.GetContainsText(language, true, false, country), QString::fromUtf8(expected[language - 1]))
          << language << " " << country;
  EXPECT_EQ(statement.GetContainsText(1, false, true, 0), QStringLiteral("MILK, TREE NUTS."));
  EXPECT_EQ(item->BuildAllergenStatement(2, true, false), QStringLiteral("Contient Lait, Noix."));

  // No allergen at all: no text, and no heading on it.
  auto none = Holding({});
  EXPECT_EQ(CAllergenStatement(*none).GetContainsText(1, true, false, 0), QString());
  EXPECT_EQ(CAllergenStatement(*none).GetMayContainText(1, true, false), QString());
}

TEST_F(AllergenStatement, TheMajorAllergensAreReadAsTheUserSetsThem) {
  // A stored row of a major allergen means the item is free of it: an item without rows is
  // taken to hold all eight until the user clears them.
  auto unmarked = IngredientBuilder().Name(QStringLiteral("New")).Build();
  EXPECT_EQ(CAllergenStatement(*unmarked).GetContainsText(1, true, false, 0),
            QStringLiteral("Contains Milk, Eggs, Fish, Crustacean Shellfish, Tree Nuts, Peanuts, Wheat, Soybeans."));
  unmarked->SetGroupMembership(401, true);  // stored: free of milk
  EXPECT_FALSE(CAllergenStatement(*unmarked).GetContainsText(1, true, false, 0).contains(QStringLiteral("Milk")));

  // A recipe holds what its items hold.
  auto cake = RecipeBuilder()
                  .Name(QStringLiteral("Cake"))
                  .Servings(1)
                  .Item(Holding({402}), 100, Gram)
                  .Item(Holding({407, kMustard}), 100, Gram)
                  .With([](CRecipe& r) {
                    for (int key = 401; key <= 408; ++key) r.SetGroup(key, false, true);
                  })
                  .Build();
  EXPECT_EQ(CAllergenStatement(*cake).GetContainsText(1, true, false, 0), QStringLiteral("Contains Eggs, Wheat."));
  EXPECT_EQ(CAllergenStatement(*cake).GetMayContainText(1, true, false), QStringLiteral("May also contain Mustard."));
}

TEST_F(AllergenStatement, MayContainListsTheOtherGroups) {
  auto item = Holding({401, kMustard, kSesame});
  const CAllergenStatement statement(*item);
  EXPECT_EQ(statement.GetMayContainText(1, true, false), QStringLiteral("May also contain Mustard, Sesame."));
  // Groups without a text in the language show their English text.
  EXPECT_EQ(statement.GetMayContainText(2, true, false), QString::fromUtf8("Peut egalement contenir Mustard, Sésame."));
  EXPECT_EQ(statement.GetMayContainText(3, true, true), QStringLiteral("PUEDE TAMBIEN CONTENER MUSTARD, SESAME."));

  EXPECT_EQ(CAllergenStatement::GetContainsHeading(4), QString());
  EXPECT_EQ(CAllergenStatement::GetMayContainHeading(4), QString());
}

TEST_F(AllergenStatement, ARecipeChoosesStoredOrGeneratedStatements) {
  auto make = [] {
    return RecipeBuilder()
        .Name(QStringLiteral("Pesto"))
        .Servings(1)
        .Item(Holding({405, kMustard}), 100, Gram)
        .With([](CRecipe& r) {
          for (int key = 401; key <= 408; ++key) r.SetGroup(key, false, true);
          r.GetAllergenStatementInfo().SetText(QStringLiteral("Contains pine nuts.|May contain milk."), 1);
        })
        .Build();
  };
  struct Case {
    bool staticMain, staticAdditional;
    const char* text;
  } cases[] = {
      {true, true, "Contains pine nuts.|May contain milk."},
      {false, true, "Contains Tree Nuts.|May contain milk."},
      {false, false, "Contains Tree Nuts.|May also contain Mustard."},
      {true, false, "Contains pine nuts.|May also contain Mustard."},
  };
  for (const Case& c : cases) {
    auto pesto = make();
    pesto->SetUseStaticAllergenStmt(c.staticMain);
    pesto->SetUseStaticAdditionalAllergenStmt(c.staticAdditional);
    EXPECT_EQ(pesto->GetAllergenStatementText(1, false), QString::fromUtf8(c.text))
        << c.staticMain << c.staticAdditional;
  }
  // A stored text without an additional part is taken whole as the additional statement.
  auto pesto = make();
  pesto->SetUseStaticAdditionalAllergenStmt(true);
  pesto->GetAllergenStatementInfo().SetText(QStringLiteral("May contain milk."), 1);
  EXPECT_EQ(pesto->GetAllergenStatementText(1, true), QStringLiteral("CONTAINS TREE NUTS.|MAY CONTAIN MILK."));
}
