// The item pages' logic without widgets: the Recipe and Ingredient pages' checks and stores, the
// Groups page's store and reserved groups, the audit entry of a save and the save-as checks.
#include <gtest/gtest.h>

#include <cstdlib>

#include "dialogs/editing/AuditTrailEntry.h"
#include "dialogs/editing/GroupsPageRules.h"
#include "dialogs/editing/IngredientInfoController.h"
#include "dialogs/editing/RecipeInfoController.h"
#include "dialogs/editing/RecipeItemsController.h"
#include "dialogs/editing/SaveAsChecks.h"
#include "food/AuditTrail.h"
#include "food/NutrientFormatOption.h"
#include "platform/Prompt.h"
#include "reference/NutrientList.h"
#include "reference/ReferenceLists.h"
#include "support/ItemBuilders.h"
#include "support/PersonBuilders.h"

using namespace editing;

namespace {

// Grams (8), ounces (6) and the serving (31), as the pages use them.
class PageMeasures : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMeasureInfoList();
    StoreMeasureInfo(CMeasureInfo(6, 1, 28.349523125, QStringLiteral("ounce"), QStringLiteral("oz")));
    StoreMeasureInfo(CMeasureInfo(8, 1, 1.0, QStringLiteral("gram"), QStringLiteral("g")));
    StoreMeasureInfo(CMeasureInfo(31, 3, 1.0, QStringLiteral("serving"), QStringLiteral("serving")));
    StoreMeasureInfo(CMeasureInfo(99, 3, 1.0, QStringLiteral("Whole Item"), QStringLiteral("item")));
  }
  void TearDown() override { ClearMeasureInfoList(); }

  // A name check that counts its calls and finds the names it holds (case-insensitive).
  ItemNameCheck Names(QStringList taken, int failWith = 0) {
    return [this, taken, failWith](const QString& name, int, int, QString& errorText) {
      ++checks;
      if (failWith) {
        errorText = QStringLiteral("connection lost");
        return failWith;
      }
      return taken.contains(name, Qt::CaseInsensitive) ? 2 : 0;
    };
  }

  int checks = 0;
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scope{&prompts};
};

std::unique_ptr<CRecipe> Pie() {
  return RecipeBuilder().Name(QStringLiteral("Apple Pie")).ServingWeight(100).Nutrient(0, 250).Build();
}

using RecipeInfoTest = PageMeasures;

TEST_F(RecipeInfoTest, ChecksTheFieldsInOrder) {
  struct Case {
    const char* name;
    std::function<void(RecipeInfoFields&)> edit;
    const char* message;
    int control;
  } cases[] = {
      {"blank name", [](RecipeInfoFields& f) { f.name = QStringLiteral("   "); }, "Name is empty.", 1003},
      {"61 characters", [](RecipeInfoFields& f) { f.name = QString(61, QLatin1Char('a')); }, "Name is empty.", 1003},
      {"a tab", [](RecipeInfoFields& f) { f.name = QStringLiteral("Apple\tPie"); },
       "The name cannot contain a tab char.", 1003},
      {"another recipe's name", [](RecipeInfoFields& f) { f.name = QStringLiteral("cherry PIE"); },
       "There is already a document with that name.", 1003},
      {"zero servings",
       [](RecipeInfoFields& f) {
         f.servingChoice = 0;
         f.servings = QStringLiteral("0");
       },
       "The serving size is invalid.", 1233},
      {"blank servings",
       [](RecipeInfoFields& f) {
         f.servingChoice = 0;
         f.servings.clear();
       },
       "The serving size is invalid.", 1233},
      {"letters for servings",
       [](RecipeInfoFields& f) {
         f.servingChoice = 0;
         f.servings = QStringLiteral("four");
       },
       "The serving size is invalid.", 1233},
      {"16 characters of weight",
       [](RecipeInfoFields& f) {
         f.servingChoice = 1;
         f.servingWeight = QStringLiteral("1234567890.12345");
       },
       "The serving size is invalid.", 1005},
      {"user code of 41", [](RecipeInfoFields& f) { f.userCode = QString(41, QLatin1Char('u')); },
       "User code must be 40 characters or less.", 1120},
      {"common name of 61", [](RecipeInfoFields& f) { f.commonName = QString(61, QLatin1Char('c')); },
       "Common name must be 60 characters or less.", 2141},
  };
  for (const Case& c : cases) {
    auto recipe = Pie();
    CRecipeInfoController controller(*recipe, false, Names({QStringLiteral("Cherry Pie")}));
    RecipeInfoFields fields = controller.Load();
    c.edit(fields);
    const PageProblem problem = controller.Store(fields);
    EXPECT_FALSE(problem.valid) << c.name;
    EXPECT_EQ(problem.message, QString::fromLatin1(c.message)) << c.name;
    EXPECT_EQ(problem.controlId, c.control) << c.name;
  }
}

TEST_F(RecipeInfoTest, StoresWhatPassesAndAsksTheDatabaseOnlyForANewName) {
  auto recipe = Pie();
  CRecipeInfoController controller(*recipe, false, Names({}));
  RecipeInfoFields fields = controller.Load();
  EXPECT_EQ(fields.servingChoice, 1);
  EXPECT_EQ(fields.servingWeight, QStringLiteral("100"));
  fields.name = QStringLiteral("  APPLE pie ");
  fields.userCode = QStringLiteral(" AP-1 ");
  ASSERT_TRUE(controller.Store(fields).valid);
  // Its own name in other letters is no rename: the database is not asked.
  EXPECT_EQ(checks, 0);
  EXPECT_EQ(recipe->GetName(), QStringLiteral("APPLE pie"));
  EXPECT_EQ(recipe->GetUserCode(), QStringLiteral("AP-1"));

  fields.name = QStringLiteral("Apple Tart");
  fields.servingChoice = 0;
  fields.servings = QStringLiteral("8");
  ASSERT_TRUE(controller.Store(fields).valid);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(recipe->GetServingSizeType(), CRecipe::kServingCount);
  EXPECT_EQ(recipe->GetName(), QStringLiteral("Apple Tart"));
}

// At a yield that states no serving the page shows the base yield's (8 servings); left as shown,
// the yield goes on taking the base yield's, while a serving typed there, a stated "1 serving"
// too, is the yield's own.
TEST_F(RecipeInfoTest, AYieldThatStatesNoServingKeepsTakingTheBaseYieldsUnlessOneIsTyped) {
  for (const char* typed : {"", "1", "3"}) {
    SCOPED_TRACE(typed);
    auto recipe = RecipeBuilder(-1, 3).Name(QStringLiteral("Stew")).Servings(8).CookedYield(3, 80, 0).Build();
    ASSERT_FALSE(recipe->GetCurrentProperty()->StatesServing());
    CRecipeInfoController controller(*recipe, false, Names({}));
    RecipeInfoFields fields = controller.Load();
    EXPECT_EQ(fields.servingChoice, 0);
    EXPECT_EQ(fields.servings, QStringLiteral("8"));
    if (*typed) fields.servings = QString::fromLatin1(typed);
    ASSERT_TRUE(controller.Store(fields).valid);
    EXPECT_EQ(recipe->GetCurrentProperty()->StatesServing(), *typed != 0);
    EXPECT_DOUBLE_EQ(recipe->GetServings(CNutrientFormatOption::kApplyBoth), *typed ? std::atof(typed) : 8.0);
    // The base yield's count reaches the yield that states none.
    recipe->GetProperty(1)->AddMeasure(StatedServings(4));
    EXPECT_DOUBLE_EQ(recipe->GetServings(CNutrientFormatOption::kApplyBoth), *typed ? std::atof(typed) : 4.0);
  }
}

// A recipe of nothing (no items yet, no values entered) weighs nothing in any amount, but its page
// shows the serving it states, and takes it back as it is.
TEST_F(RecipeInfoTest, ARecipeOfNothingShowsTheServingItStates) {
  auto recipe = RecipeBuilder().Name(QStringLiteral("New Soup")).ServingWeight(250).Build();
  ASSERT_DOUBLE_EQ(recipe->GetWeightOfOneServing(CNutrientFormatOption::kApplyBoth), 0.0);
  CRecipeInfoController controller(*recipe, false, Names({}));
  RecipeInfoFields fields = controller.Load();
  EXPECT_EQ(fields.servingChoice, 1);
  EXPECT_EQ(fields.servingWeight, QStringLiteral("250"));
  ASSERT_TRUE(controller.Store(fields).valid);
  CBaseFoodMeasure serving;
  ASSERT_TRUE(recipe->FindMeasureByKey(CQuantityMeasure::kServingKey, serving));
  EXPECT_DOUBLE_EQ(serving.GetGramWeight(), 250.0);
}

TEST_F(RecipeInfoTest, AFailedNameCheckRefusesTheName) {
  auto recipe = Pie();
  CRecipeInfoController controller(*recipe, false, Names({}, 1));
  RecipeInfoFields fields = controller.Load();
  fields.name = QStringLiteral("Apple Tart");
  const PageProblem problem = controller.Store(fields);
  EXPECT_FALSE(problem.valid);
  EXPECT_EQ(problem.controlId, 1003);
  EXPECT_EQ(recipe->GetName(), QStringLiteral("Apple Pie"));
  // The failure is shown with its reason, not as a duplicate.
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_TRUE(prompts.Shown()[0].text.contains(QStringLiteral("connection lost")));
  EXPECT_FALSE(prompts.Shown()[0].text.contains(QStringLiteral("already")));
}

TEST_F(RecipeInfoTest, ReadOnlyPageIsValidAndWritesNothing) {
  auto recipe = Pie();
  CRecipeInfoController controller(*recipe, true, Names({}));
  RecipeInfoFields fields = controller.Load();
  fields.name = QStringLiteral("Something Else");
  fields.servingWeight = QStringLiteral("150");
  EXPECT_TRUE(controller.Store(fields).valid);
  EXPECT_EQ(checks, 0);
  EXPECT_EQ(recipe->GetName(), QStringLiteral("Apple Pie"));
  EXPECT_DOUBLE_EQ(recipe->GetWeightOfOneServing(1), 100.0);
}

// The recipe's own values are per 100 g of it as served: a serving of another weight holds them
// for its weight (250 kcal per 100 g: 375 kcal in 150 g), and the values stay as they are.
TEST_F(RecipeInfoTest, AServingOfAnotherWeightLeavesTheOwnValuesPer100g) {
  for (const auto& [weight, calories] : {std::pair{"150", 375.0}, {"100.5", 251.25}, {"50", 125.0}}) {
    SCOPED_TRACE(weight);
    auto recipe = Pie();
    CRecipeInfoController controller(*recipe, false, Names({}));
    RecipeInfoFields fields = controller.Load();
    fields.servingWeight = QString::fromLatin1(weight);
    ASSERT_TRUE(controller.Store(fields).valid);
    EXPECT_DOUBLE_EQ(recipe->GetNutrientList()->GetAmount(0), 250.0);
    CNutrientFormatOption serving(1.0, 31, CNutrientFormatOption::kApplyBoth,
                                  CNutrientFormatOption::kStoredElseComputed);
    EXPECT_DOUBLE_EQ(recipe->GetNutrientValue(0, serving), calories);
  }
}

// The Recipe Items page lists what one serving holds, at any depth: a bowl of 2 servings holding
// the whole of a sauce (100 g of tomato), 0 g of a second sauce and 100 g of beef lists half the
// sauce's tomato (50 g), none of the second's, 50 g of beef.
TEST_F(RecipeInfoTest, TheItemsPageListsWhatOneServingHoldsAtAnyDepth) {
  const auto ingredient = [](const char* name) {
    return IngredientBuilder().Name(QLatin1String(name)).Basis(100).Measure(1, 8, 1).Nutrient(0, 100).Build();
  };
  const auto sauce = [&ingredient] {
    return RecipeBuilder().Name(QStringLiteral("Sauce")).Servings(1).Item(ingredient("Tomato"), 100, 8).Build();
  };
  auto bowl = RecipeBuilder()
                  .Name(QStringLiteral("Bowl"))
                  .Servings(2)
                  .Item(sauce(), 1, 99)
                  .Item(sauce(), 0, 8)
                  .Item(ingredient("Beef"), 100, 8)
                  .Build();
  std::unique_ptr<CFoodlistItem> serving = OneServingRecipeItem(*bowl);
  ASSERT_NE(serving, nullptr);
  const CFoodlist& lines = *serving->GetFoodlist();
  ASSERT_EQ(lines.GetItemCount(), 3);
  EXPECT_DOUBLE_EQ(lines.GetItem(0)->GetFoodlist()->GetItem(0)->GetAmountQuantity().GetValue(), 50.0);
  EXPECT_DOUBLE_EQ(lines.GetItem(1)->GetFoodlist()->GetItem(0)->GetAmountQuantity().GetValue(), 0.0);
  EXPECT_DOUBLE_EQ(lines.GetItem(2)->GetAmountQuantity().GetValue(), 50.0);
}

// The Recipe Items page's cost: the whole costs what its lines cost raw, whatever its cooked
// yield, and a serving of a stated weight its share of the whole as served: 400 g of lentils at
// 0.25 the 100 g, cooked to 80 % (320 g), a serving of 50 g: 1.00, 0.16 a serving (before, 1.25
// and 0.16 of 8 raw servings).
TEST_F(RecipeInfoTest, TheItemsPageCostsTheWholeAsItsLinesCostAndAServingItsShare) {
  auto stew =
      RecipeBuilder()
          .Name(QStringLiteral("Stew"))
          .CookedYield(1, 80, 0)
          .ServingWeight(50)
          .Item(IngredientBuilder().Name(QStringLiteral("Lentils")).Basis(100).Cost(100, 8, 0.25).Build(), 400, 8)
          .Build();
  EXPECT_EQ(RecipeCostText(*stew), QStringLiteral("Cost: 1.00 (0.16 per serving)"));
}

using IngredientInfoTest = PageMeasures;

std::unique_ptr<CIngredient> Flour() {
  return IngredientBuilder().Name(QStringLiteral("Flour")).Basis(100).Nutrient(0, 364).Build();
}

TEST_F(IngredientInfoTest, QuantityRules) {
  struct Case {
    const char* quantity;
    bool valid;
  } cases[] = {{"12345678901", true}, {"123456789012", false}, {"0", false},  {"-5", false}, {"1/2", false},
               {"", false},           {"2.5", true},           {"abc", false}};
  for (const Case& c : cases) {
    auto flour = Flour();
    CIngredientInfoController controller(*flour, false, Names({}));
    IngredientInfoFields fields = controller.Load();
    fields.quantity = QString::fromLatin1(c.quantity);
    const PageProblem problem = controller.Store(fields);
    EXPECT_EQ(problem.valid, c.valid) << c.quantity;
    if (!c.valid) {
      // Reported through the verdict like every other check: the page decides whether to show it.
      EXPECT_EQ(problem.message, QStringLiteral("Weight is invalid.")) << c.quantity;
      EXPECT_EQ(problem.controlId, 1005) << c.quantity;
    }
  }
  EXPECT_TRUE(prompts.Shown().empty());
}

TEST_F(IngredientInfoTest, StoresTheBasisWeightInGrams) {
  auto flour = Flour();
  CIngredientInfoController controller(*flour, false, Names({}));
  IngredientInfoFields fields = controller.Load();
  EXPECT_EQ(fields.quantity, QStringLiteral("100"));
  EXPECT_EQ(fields.measureKey, 8);
  fields.quantity = QStringLiteral("4");
  fields.measureKey = 6;
  ASSERT_TRUE(controller.Store(fields).valid);
  CNutrientFormatOption whole(1.0, 99, 1, 1);
  EXPECT_NEAR(flour->GetWeight(whole), 113.398, 0.001);
}

TEST_F(IngredientInfoTest, NameChecks) {
  auto flour = Flour();
  CIngredientInfoController controller(*flour, false, Names({QStringLiteral("Sugar")}));
  IngredientInfoFields fields = controller.Load();
  fields.name = QStringLiteral("FLOUR");
  EXPECT_TRUE(controller.Store(fields).valid);
  EXPECT_EQ(checks, 0);
  EXPECT_EQ(flour->GetName(), QStringLiteral("FLOUR"));
  fields.name = QStringLiteral("sugar");
  EXPECT_EQ(controller.Store(fields).message, QStringLiteral("There is already a document with that name."));
  fields.name = QStringLiteral("Bread\tFlour");
  EXPECT_EQ(controller.Store(fields).message, QStringLiteral("The name cannot contain a tab char."));
  EXPECT_EQ(checks, 1);
}

TEST_F(IngredientInfoTest, ReadOnlyPageIsValidAndWritesNothing) {
  auto flour = Flour();
  CIngredientInfoController controller(*flour, true, Names({}));
  IngredientInfoFields fields = controller.Load();
  fields.name.clear();
  fields.quantity = QStringLiteral("0");
  EXPECT_TRUE(controller.Store(fields).valid);
  EXPECT_EQ(flour->GetName(), QStringLiteral("Flour"));
}

TEST_F(IngredientInfoTest, DatesOfTheMakersIngredients) {
  const SYSTEMTIME created = testsupport::Utc(2020, 3, 1, 8, 0);
  struct Case {
    const char* name;
    bool makers;
    SYSTEMTIME modified;
    bool showCreated, showModified;
  } cases[] = {
      {"maker's, modified on its creation day", true, testsupport::Utc(2020, 3, 1, 17, 0), false, false},
      {"maker's, modified later", true, testsupport::Utc(2021, 5, 2, 9, 0), false, true},
      {"user's, same day", false, testsupport::Utc(2020, 3, 1, 17, 0), true, true},
  };
  for (const Case& c : cases) {
    // The maker's items have keys below the users' and a code of the maker.
    auto flour = IngredientBuilder(c.makers ? 1234 : -1).Name(QStringLiteral("Flour")).Basis(100).Build();
    if (c.makers) flour->SetTarqCode(1234);
    flour->SetCreateDate(created);
    flour->SetModifyDate(c.modified);
    const IngredientInfoFields fields = CIngredientInfoController(*flour, false, Names({})).Load();
    EXPECT_EQ(fields.showCreated, c.showCreated) << c.name;
    EXPECT_EQ(fields.showModified, c.showModified) << c.name;
  }
}

TEST(GroupsPageRulesTest, StoresTheCheckedSetOnlyWhenItDiffers) {
  auto flour = IngredientBuilder().Name(QStringLiteral("Flour")).Group(10).Group(2000300).Build();
  struct Case {
    const char* name;
    std::vector<int> checked;
    bool stored;
  } cases[] = {
      {"the same groups in another order", {2000300, 10}, false},
      {"as many groups, one other", {10, 2000301}, true},
      {"one more", {10, 2000300, 12}, true},
      {"none", {}, true},
  };
  for (const Case& c : cases) {
    auto item = flour->Clone();
    CLongVector checked;
    for (int key : c.checked) checked.Add(key);
    EXPECT_EQ(StoreCheckedGroups(*item, checked), c.stored) << c.name;
    CLongVector groups = item->GetGroups();
    EXPECT_EQ(groups.GetCount(), c.stored ? checked.GetCount() : 2) << c.name;
  }
  // A toggle undone: the item's groups come back to where they were.
  auto item = flour->Clone();
  CLongVector more = item->GetGroups();
  more.Add(13);
  EXPECT_TRUE(StoreCheckedGroups(*item, more));
  more.Remove(13);
  EXPECT_TRUE(StoreCheckedGroups(*item, more));
  EXPECT_FALSE(StoreCheckedGroups(*item, flour->GetGroups()));
}

class TestAudits : public CAuditList {
 public:
  QString GetDateFormat() const override { return QStringLiteral("%m/%d/%Y"); }
  QString FormatDate(const SYSTEMTIME&, const QString&) const override { return QStringLiteral("01/02/2024"); }
  std::unique_ptr<CAuditList> Create() const override { return std::make_unique<TestAudits>(); }
};

TEST(AuditEntryTest, AFailedSavesCommentIsOfferedAgainAndAddedOnce) {
  auto flour = IngredientBuilder().Name(QStringLiteral("Flour")).Build();
  CAuditHandler& audits = flour->GetAuditHandler();
  audits.SetAuditList(std::make_unique<TestAudits>());
  CAuditEntry stored(flour->GetKey(), testsupport::Utc(2023, 1, 1, 0, 0), QStringLiteral("ann"),
                     QStringLiteral("first"));
  stored.SetStored(true);
  audits.AddAudit(stored);
  const SYSTEMTIME now = testsupport::Utc(2024, 1, 2, 10, 0);

  // A first save: no comment waiting.
  AuditEntryDraft draft = PrepareAuditEntry(*flour, QStringLiteral("bob"), now);
  EXPECT_TRUE(draft.comment.isEmpty());
  EXPECT_TRUE(draft.header.contains(QStringLiteral("bob")));
  // The save adds its entry and fails before the database took it.
  CAuditEntry pending(flour->GetKey(), now, QStringLiteral("bob"), QStringLiteral("fixed the fibre"));
  audits.AddAudit(pending);
  ASSERT_EQ(audits.GetAuditCount(), 2);

  // The second attempt shows the same comment and takes the waiting entry out.
  draft = PrepareAuditEntry(*flour, QStringLiteral("bob"), now);
  EXPECT_EQ(draft.comment, QStringLiteral("fixed the fibre"));
  EXPECT_EQ(audits.GetAuditCount(), 1);
  audits.AddAudit(CAuditEntry(flour->GetKey(), now, QStringLiteral("bob"), draft.comment));
  EXPECT_EQ(audits.GetAuditCount(), 2);
  const std::vector<AuditRow> rows = AuditRows(audits);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].comment, QStringLiteral("first"));
  EXPECT_EQ(rows[1].comment, QStringLiteral("fixed the fibre"));
}

TEST(AuditEntryTest, AuditsOffGiveNoRowsAndNoHeader) {
  auto flour = IngredientBuilder().Name(QStringLiteral("Flour")).Build();
  flour->GetAuditHandler().DeleteAuditList();
  EXPECT_TRUE(AuditRows(flour->GetAuditHandler()).empty());
  EXPECT_TRUE(PrepareAuditEntry(*flour, QStringLiteral("bob"), platform::NowUtc()).header.isEmpty());
}

TEST(SaveAsChecksTest, WhatEachAnswerOfTheCheckMeans) {
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scope{&prompts};
  const auto answer = [](int result) {
    return [result](const QString&, int, int, QString& errorText) {
      errorText = QStringLiteral("no server");
      return result;
    };
  };
  EXPECT_FALSE(CanSaveAs(QStringLiteral("   ")));
  EXPECT_TRUE(CanSaveAs(QStringLiteral(" a ")));
  EXPECT_FALSE(IsItemNameTaken(QStringLiteral("Pie"), -1, -1, answer(0)));
  EXPECT_TRUE(prompts.Shown().empty());
  EXPECT_TRUE(IsItemNameTaken(QStringLiteral("Pie"), -1, -1, answer(2)));
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("There is already a document with the same name."));
  // A failed check says why instead of refusing in silence.
  EXPECT_TRUE(IsItemNameTaken(QStringLiteral("Pie"), -1, -1, answer(1)));
  ASSERT_EQ(prompts.Shown().size(), 2u);
  EXPECT_TRUE(prompts.Shown()[1].text.contains(QStringLiteral("no server")));

  prompts.ClearShown();
  const PersonNameCheck none = [](const QString&, const QString&, QString&) { return 0; };
  EXPECT_TRUE(IsPersonNameRefused(QString(), QString(), none));
  EXPECT_EQ(prompts.Shown().at(0).text, QStringLiteral("Enter a first and/or last name"));
  EXPECT_FALSE(IsPersonNameRefused(QString(), QStringLiteral("Lee"), none));
}

}  // namespace
