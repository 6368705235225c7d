#include "food/AllergenStatement.h"

#include <gtest/gtest.h>

#include "TestMeasures.h"
#include "food/Recipe.h"
#include "labeloptions/LabelOption.h"
#include "support/ItemBuilders.h"
#include "support/ReferenceFixtures.h"
#include "util/GroupKeys.h"

using namespace testMeasures;

namespace {
constexpr int kLupin = 2000101;    // a user's allergen group with a French text only
constexpr int kMustard = 2000102;  // one with an English text only
constexpr int kOwnSesame = 2000103;  // a user's own "Sesame" group, made before sesame was shipped

// An ingredient holding exactly the allergens named: free of the eight of 2004 that are not
// named, and in the other groups named.
std::unique_ptr<CIngredient> Holding(const std::vector<int>& groups, const QString& name = QStringLiteral("Item")) {
  return IngredientBuilder()
      .Name(name)
      .Basis(100)
      .With([groups](CIngredient& item) {
        for (int key = 401; key <= 408; ++key) item.SetGroup(key, false);
        for (int key : groups) item.SetGroup(key, true);
      })
      .Build();
}

// A recipe of the two ingredients, itself free of the eight of 2004 and marked with the groups
// given (the recipe alone, not its items).
std::unique_ptr<CRecipe> Dish(std::unique_ptr<CIngredient> first, std::unique_ptr<CIngredient> second,
                              const std::vector<int>& ownGroups = {}) {
  return RecipeBuilder()
      .Name(QStringLiteral("Dish"))
      .Servings(1)
      .Item(std::move(first), 100, Gram)
      .Item(std::move(second), 100, Gram)
      .With([ownGroups](CRecipe& r) {
        for (int key = 401; key <= 408; ++key) r.SetGroup(key, false, true);
        for (int key : ownGroups) r.SetGroup(key, true, true);
      })
      .Build();
}

class AllergenStatement : public MeasureTest {
 protected:
  void SetUp() override {
    MeasureTest::SetUp();
    std::vector<testReference::Allergen> tree = testReference::MajorAllergens();
    tree.push_back({kMustard, QStringLiteral("Mustard"), QString(), QString()});
    tree.push_back({kLupin, QStringLiteral("Lupin"), QString::fromUtf8("Lupin (fr)"), QString()});
    testReference::FillAllergenTree(tree);
  }
  void TearDown() override {
    ClearAllergenGroupTree();
    MeasureTest::TearDown();
  }
};
}  // namespace

TEST_F(AllergenStatement, ContainsListsTheMajorAllergensInEachLanguage) {
  auto item = Holding({401, 405, kSesameGroupKey});
  const CAllergenStatement statement(*item);
  const char* expected[] = {"Contains Milk, Tree Nuts, Sesame.", "Contient Lait, Noix, Sésame.",
                            "Contiene Leche, Nueces de árbol, Sésamo."};
  for (int language = 1; language <= 3; ++language)
    for (int country : {0, 1})
      EXPECT_EQ(statement.GetContainsText(language, true, false, country), QString::fromUtf8(expected[language - 1]))
          << language << " " << country;
  EXPECT_EQ(statement.GetContainsText(1, false, true, 0), QStringLiteral("MILK, TREE NUTS, SESAME."));
  EXPECT_EQ(item->BuildAllergenStatement(2, true, false), QString::fromUtf8("Contient Lait, Noix, Sésame."));

  // No allergen at all: no text, and no heading on it.
  auto none = Holding({});
  EXPECT_EQ(CAllergenStatement(*none).GetContainsText(1, true, false, 0), QString());
  EXPECT_EQ(CAllergenStatement(*none).GetMayContainText(1, true, false), QString());
}

TEST_F(AllergenStatement, TheMajorAllergensAreReadAsTheUserSetsThem) {
  // A stored row of one of the eight of 2004 means the item is free of it: an item without rows
  // is taken to hold all eight until the user clears them. Sesame is stored as it reads, so such
  // an item (one of before sesame was shipped) does not hold it.
  auto unmarked = IngredientBuilder().Name(QStringLiteral("New")).Build();
  EXPECT_EQ(CAllergenStatement(*unmarked).GetContainsText(1, true, false, 0),
            QStringLiteral("Contains Milk, Eggs, Fish, Crustacean Shellfish, Tree Nuts, Peanuts, Wheat, Soybeans."));
  unmarked->SetGroupMembership(401, true);  // stored: free of milk
  unmarked->SetGroupMembership(kSesameGroupKey, true);  // stored: holds sesame
  EXPECT_EQ(CAllergenStatement(*unmarked).GetContainsText(1, true, false, 0),
            QStringLiteral("Contains Eggs, Fish, Crustacean Shellfish, Tree Nuts, Peanuts, Wheat, Soybeans, Sesame."));
  unmarked->SetGroup(kSesameGroupKey, false);
  EXPECT_FALSE(unmarked->IsGroupMember(kSesameGroupKey));

  // A recipe holds what its items hold, at any depth.
  auto inner = Dish(Holding({407}), Holding({kMustard}));
  auto cake = RecipeBuilder()
                  .Name(QStringLiteral("Cake"))
                  .Servings(1)
                  .Item(Holding({402}), 100, Gram)
                  .Item(std::move(inner), 100, Gram)
                  .With([](CRecipe& r) {
                    for (int key = 401; key <= 408; ++key) r.SetGroup(key, false, true);
                  })
                  .Build();
  EXPECT_EQ(CAllergenStatement(*cake).GetContainsText(1, true, false, 0),
            QStringLiteral("Contains Eggs, Wheat, Mustard."));
  EXPECT_EQ(CAllergenStatement(*cake).GetMayContainText(1, true, false), QString());
}

// Whether an allergen group the food belongs to is listed in "Contains" or in "May also
// contain", for both countries: a major allergen (sesame among them) always in "Contains"; any
// other group in "Contains" when an ingredient of the food belongs to it (the hummus's tahini),
// and in "May also contain" only when the recipe alone is marked with it.
TEST_F(AllergenStatement, ContainsOrMayAlsoContainByGroupAndCountry) {
  enum Marked { kIngredient, kRecipeAlone, kInnerRecipeAlone };
  struct Case {
    const char* group;
    int key;
    Marked marked;
    const char* contains;
    const char* mayContain;
  } cases[] = {
      {"milk", 401, kIngredient, "Contains Milk.", ""},
      {"milk", 401, kRecipeAlone, "Contains Milk.", ""},
      {"sesame", kSesameGroupKey, kIngredient, "Contains Sesame.", ""},
      {"sesame", kSesameGroupKey, kRecipeAlone, "Contains Sesame.", ""},
      {"a user's own sesame group", kOwnSesame, kIngredient, "Contains Sesame.", ""},
      {"a user's own sesame group", kOwnSesame, kRecipeAlone, "", "May also contain Sesame."},
      {"a user's group", kMustard, kIngredient, "Contains Mustard.", ""},
      {"a user's group", kMustard, kRecipeAlone, "", "May also contain Mustard."},
      // A sub-recipe marked alone (a contact in its making) stays a contact in the recipe using it.
      {"a user's group", kMustard, kInnerRecipeAlone, "", "May also contain Mustard."},
  };
  for (const Case& c : cases) {
    // A database that held a user's own "Sesame" allergen group keeps it in place of the shipped
    // one (the upgrade adds none beside it).
    std::vector<testReference::Allergen> tree = testReference::MajorAllergens();
    if (c.key == kOwnSesame) {
      tree.pop_back();
      tree.push_back({kOwnSesame, QStringLiteral("Sesame"), QString(), QString()});
    }
    tree.push_back({kMustard, QStringLiteral("Mustard"), QString(), QString()});
    testReference::FillAllergenTree(tree);
    const std::vector<int> marked{c.key}, none;
    for (int country : {0, 1}) {
      SCOPED_TRACE(testing::Message() << c.group << ", marked " << c.marked << ", country " << country);
      auto tahini = Holding(c.marked == kIngredient ? marked : none, QStringLiteral("Tahini"));
      std::unique_ptr<CRecipe> hummus;
      if (c.marked == kInnerRecipeAlone) {
        auto paste = Dish(std::move(tahini), Holding({}), {c.key});
        hummus = RecipeBuilder()
                     .Name(QStringLiteral("Hummus"))
                     .Servings(1)
                     .Item(std::move(paste), 100, Gram)
                     .With([](CRecipe& r) {
                       for (int key = 401; key <= 408; ++key) r.SetGroup(key, false, true);
                     })
                     .Build();
      } else {
        hummus =
            Dish(std::move(tahini), Holding({}, QStringLiteral("Chickpeas")), c.marked == kRecipeAlone ? marked : none);
      }
      hummus->SetLabelOption(CreateLabelOption(country, 1));
      const CAllergenStatement statement(*hummus);
      EXPECT_EQ(statement.GetContainsText(1, true, false, country), QString::fromUtf8(c.contains));
      EXPECT_EQ(statement.GetMayContainText(1, true, false), QString::fromUtf8(c.mayContain));
    }
  }
}

TEST_F(AllergenStatement, GroupsWithoutATextInTheLanguageShowTheirEnglishText) {
  auto item = Dish(Holding({}), Holding({}), {kMustard, kLupin});
  const CAllergenStatement statement(*item);
  EXPECT_EQ(statement.GetMayContainText(1, true, false), QStringLiteral("May also contain Mustard, Lupin."));
  EXPECT_EQ(statement.GetMayContainText(2, true, false),
            QString::fromUtf8("Peut également contenir Mustard, Lupin (fr)."));
  EXPECT_EQ(statement.GetMayContainText(3, true, true), QString::fromUtf8("PUEDE TAMBIÉN CONTENER MUSTARD, LUPIN."));
  auto held = Holding({kMustard});
  EXPECT_EQ(CAllergenStatement(*held).GetContainsText(2, true, false, 1), QStringLiteral("Contient Mustard."));

  EXPECT_EQ(CAllergenStatement::GetContainsHeading(4), QString());
  EXPECT_EQ(CAllergenStatement::GetMayContainHeading(4), QString());
}

TEST_F(AllergenStatement, ARecipeChoosesStoredOrGeneratedStatements) {
  auto make = [] {
    auto pesto = Dish(Holding({405}), Holding({}), {kMustard});
    pesto->GetAllergenStatementInfo().SetText(QStringLiteral("Contains pine nuts.|May contain milk."), 1);
    return pesto;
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
