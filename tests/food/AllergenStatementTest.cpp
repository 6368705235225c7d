#include "food/AllergenStatement.h"

#include <gtest/gtest.h>

#include <functional>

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

namespace {
constexpr int kCod = 2000201, kShrimp = 2000202, kAlmonds = 2000203, kWalnuts = 2000204;

// The major allergens with groups of food sources below fish, crustacean shellfish and tree nuts,
// as a user makes them under each in Modify Database.
std::vector<testReference::Allergen> AllergensWithSources() {
  std::vector<testReference::Allergen> tree = testReference::MajorAllergens();
  tree.push_back({kCod, QStringLiteral("Cod"), QStringLiteral("Morue"), QStringLiteral("Bacalao"), kFishGroupKey});
  tree.push_back({kShrimp, QStringLiteral("Shrimp"), QStringLiteral("Crevettes"), QStringLiteral("Camarones"),
                  kCrustaceanShellfishGroupKey});
  tree.push_back({kAlmonds, QStringLiteral("Almonds"), QStringLiteral("Amandes"), QString(), kTreeNutsGroupKey});
  tree.push_back({kWalnuts, QStringLiteral("Walnuts"), QString(), QString(), kTreeNutsGroupKey});
  return tree;
}

// A recipe of the ingredients, itself free of the eight of 2004 and marked with the groups given.
std::unique_ptr<CRecipe> RecipeOf(std::vector<std::unique_ptr<CIngredient>> items, const std::vector<int>& own = {}) {
  RecipeBuilder builder;
  builder.Name(QStringLiteral("Salad")).Servings(1);
  for (auto& item : items) builder.Item(std::move(item), 100, Gram);
  builder.With([own](CRecipe& r) {
    for (int key = 401; key <= 408; ++key) r.SetGroup(key, false, true);
    for (int key : own) r.SetGroup(key, true, true);
  });
  return builder.Build();
}
}  // namespace

// 21 U.S.C. 343(w)(2): "Contains" names a tree nut by its type and a fish or crustacean shellfish
// by its species (Canada's rule names the nut too): the groups of the sources below the allergen
// that the food holds. A part that holds the allergen without a source leaves the allergen's own
// text after the sources, and a notice names the recipe and the allergen. Every combination of
// the three allergens, each held by no part, by a part with its source, by a part without one,
// or by both, is compared with the rule read apart; milk beside them does not change.
TEST_F(AllergenStatement, ContainsNamesTheFoodSourceOfTreeNutsFishAndShellfish) {
  testReference::FillAllergenTree(AllergensWithSources());
  enum Held { kNone, kBySource, kWithoutSource, kBoth };
  const struct {
    int allergen, source;
    const char* english;  // the allergen's and its source's English texts
    const char* sourceText;
    const char* french;
    const char* frenchSource;
  } allergens[] = {{kFishGroupKey, kCod, "Fish", "Cod", "Poisson", "Morue"},
                   {kCrustaceanShellfishGroupKey, kShrimp, "Crustacean Shellfish", "Shrimp", "Crustacés", "Crevettes"},
                   {kTreeNutsGroupKey, kAlmonds, "Tree Nuts", "Almonds", "Noix", "Amandes"}};
  for (int combination = 0; combination < 64; ++combination) {
    const Held held[3] = {Held(combination % 4), Held(combination / 4 % 4), Held(combination / 16)};
    std::vector<std::unique_ptr<CIngredient>> items;
    items.push_back(Holding({401}, QStringLiteral("Milk")));
    QStringList english{QStringLiteral("Milk")}, french{QStringLiteral("Lait")};
    QStringList lacking;
    for (int i = 0; i < 3; ++i) {
      const auto& a = allergens[i];
      if (held[i] == kBySource || held[i] == kBoth) {
        items.push_back(Holding({a.allergen, a.source}));
        english << QString::fromUtf8(a.sourceText);
        french << QString::fromUtf8(a.frenchSource);
      }
      if (held[i] == kWithoutSource || held[i] == kBoth) {
        items.push_back(Holding({a.allergen}));
        english << QString::fromUtf8(a.english);
        french << QString::fromUtf8(a.french);
        lacking << QString::fromUtf8(a.english);
      }
    }
    auto salad = RecipeOf(std::move(items));
    SCOPED_TRACE(english.join(QStringLiteral(", ")).toStdString());
    const CAllergenStatement statement(*salad);
    EXPECT_EQ(statement.GetContainsText(1, true, false, 0), QStringLiteral("Contains ") + english.join(", ") + ".");
    EXPECT_EQ(statement.GetContainsText(2, true, false, 1), QString::fromUtf8("Contient ") + french.join(", ") + ".");
    EXPECT_EQ(statement.GetMayContainText(1, true, false), QString());
    const QStringList notices = statement.GetSourceNotices(QStringLiteral("Salad"));
    ASSERT_EQ(notices.size(), lacking.size()) << notices.join('\n').toStdString();
    for (qsizetype i = 0; i < notices.size(); ++i)
      EXPECT_TRUE(
          notices[i].startsWith(QStringLiteral("Salad : the allergen statement names ") + lacking[i] + ", not "))
          << notices[i].toStdString();
  }
}

// The shapes around the sources: a part holding a source without its allergen's own mark, two
// sources of one allergen, a source without a text in the language, a recipe marked itself, a
// sub-recipe, upper case, and a database where no source is made at all.
TEST_F(AllergenStatement, SourcesOfTheMajorAllergensInEveryShape) {
  testReference::FillAllergenTree(AllergensWithSources());
  // A recipe of ingredients holding the groups listed, itself marked with its own groups.
  auto recipeOf = [](const std::vector<std::vector<int>>& ingredients, const std::vector<int>& own = {}) {
    std::vector<std::unique_ptr<CIngredient>> items;
    for (const std::vector<int>& groups : ingredients) items.push_back(Holding(groups));
    return RecipeOf(std::move(items), own);
  };
  struct Case {
    const char* what;
    std::function<std::unique_ptr<CRecipe>()> make;
    const char* english;
    const char* spanish;
    bool notice;
  } cases[] = {
      // Marked with almonds, free of tree nuts by its row.
      {"a source held without the allergen's own mark", [&] { return recipeOf({{kAlmonds}}); }, "Contains Almonds.",
       "Contiene Almonds.", false},
      {"two sources of one allergen",
       [&] {
         return recipeOf({{kTreeNutsGroupKey, kWalnuts}, {kTreeNutsGroupKey, kAlmonds}});
       },
       "Contains Almonds, Walnuts.", "Contiene Almonds, Walnuts.", false},
      {"one part holding two sources",
       [&] {
         return recipeOf({{kTreeNutsGroupKey, kWalnuts, kAlmonds}});
       },
       "Contains Almonds, Walnuts.", "Contiene Almonds, Walnuts.", false},
      {"the recipe marked with tree nuts itself",
       [&] {
         return recipeOf({{kTreeNutsGroupKey, kAlmonds}}, {kTreeNutsGroupKey});
       },
       "Contains Almonds, Tree Nuts.", "Contiene Almonds, Nueces de árbol.", true},
      {"the recipe marked with a source itself", [&] { return recipeOf({{}}, {kShrimp}); }, "Contains Shrimp.",
       "Contiene Camarones.", false},
      {"a sub-recipe's cod",
       [&] {
         return RecipeBuilder()
             .Name(QStringLiteral("Chowder"))
             .Servings(1)
             .Item(recipeOf({{kFishGroupKey, kCod}}), 100, Gram)
             .Item(Holding({401}), 100, Gram)
             .With([](CRecipe& r) {
               for (int key = 401; key <= 408; ++key) r.SetGroup(key, false, true);
             })
             .Build();
       },
       "Contains Milk, Cod.", "Contiene Leche, Bacalao.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto recipe = c.make();
    const CAllergenStatement statement(*recipe);
    EXPECT_EQ(statement.GetContainsText(1, true, false, 0), QString::fromUtf8(c.english));
    EXPECT_EQ(statement.GetContainsText(3, true, false, 0), QString::fromUtf8(c.spanish));
    EXPECT_EQ(statement.GetContainsText(1, true, true, 0), QString::fromUtf8(c.english).toUpper());
    EXPECT_EQ(statement.GetSourceNotices(recipe->GetName()).isEmpty(), !c.notice);
  }
  // Without sources made, the statement is as before and every such allergen is said.
  testReference::FillAllergenTree(testReference::MajorAllergens());
  std::vector<std::unique_ptr<CIngredient>> items;
  items.push_back(Holding({kFishGroupKey, kTreeNutsGroupKey, 407}));
  auto salad = RecipeOf(std::move(items));
  const CAllergenStatement statement(*salad);
  EXPECT_EQ(statement.GetContainsText(1, true, false, 0), QStringLiteral("Contains Fish, Tree Nuts, Wheat."));
  EXPECT_EQ(
      statement.GetSourceNotices(QStringLiteral("Salad")),
      QStringList({QStringLiteral("Salad : the allergen statement names Fish, not the species of fish: mark the "
                                  "ingredient that holds it with the group of its source under Fish (Database > "
                                  "Modify Database, Allergens)."),
                   QStringLiteral("Salad : the allergen statement names Tree Nuts, not the type of tree nut: mark "
                                  "the ingredient that holds it with the group of its source under Tree Nuts "
                                  "(Database > Modify Database, Allergens).")}));
}
