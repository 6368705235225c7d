// The recipe and ingredient pages' controllers without widgets: the method page's limits and
// message, the HACCP list's lines on a fixed-width measure, the compare-to choice, the label
// serving texts and the statement lists' tabs, columns and order.
#include <gtest/gtest.h>

#include "dialogs/editing/IngredientStatementLists.h"
#include "dialogs/editing/LabelServingInfoController.h"
#include "dialogs/editing/RecipeCompareToController.h"
#include "dialogs/editing/RecipeHACCPController.h"
#include "dialogs/editing/RecipeMethodController.h"
#include "food/IngredientStatementInfo.h"
#include "food/Recipe.h"
#include "labeloptions/LabelOption.h"
#include "labeloptions/LabelOptionTypes.h"
#include "person/StandardProfiles.h"
#include "support/ItemBuilders.h"
#include "support/PersonBuilders.h"

using namespace testsupport;

namespace {

// Only the length matters to the method page's checks, so the filler is a single repeated letter.
// Zero gives an empty text, which passes the limits.
QString Chars(int n) { return QString(n, QLatin1Char('x')); }

// ---- Method page ------------------------------------------------------------------------------

struct MethodCase {
  const char* name;
  // Lengths in characters, not values: each is turned into a filler text of that size.
  int preparation, cook, temperature, method, pan;
  const char* message;  // empty: valid
  // The control expected to take the focus, 0 when the row is valid.
  int control;
};

// Check sorts the failing fields by limit: four fields share the limit of 15, the cook method has
// 30. Each group gets its own clause, singular or plural by its count, and "and" joins the two
// clauses.
TEST(RecipeMethodController, MessagesNameEveryTooLongFieldAndSelectTheFirst) {
  using C = CRecipeMethodController;
  // Rows sit on both sides of each limit: 15 and 30 still pass, 16 and 31 fail.
  const MethodCase cases[] = {
      {"at the limits", 15, 15, 15, 30, 15, "", 0},
      {"cook time alone", 0, 16, 0, 0, 0, "The length for field Cook Time is greater than 15.", C::kCookTime},
      {"two short fields and the method", 16, 0, 0, 31, 16,
       "The length for fields Preparation Time, Pan Size are greater than 15 and the length for field Cook Method is "
       "greater than 30.",
       C::kPreparationTime},
      {"cook method alone", 0, 0, 0, 31, 0, "The length for field Cook Method is greater than 30.", C::kCookMethod},
      {"cook time and method: focus on cook time", 0, 16, 0, 31, 0,
       "The length for field Cook Time is greater than 15 and the length for field Cook Method is greater than 30.",
       C::kCookTime},
      {"temperature one over", 0, 0, 16, 0, 0, "The length for field Cook Temperature is greater than 15.",
       C::kCookTemperature},
  };
  for (const MethodCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The braces fill the struct by position, so the order must follow its members. The last text
    // is the instructions: 20000 characters pass in the first row, so the two limits do not apply
    // to them.
    const RecipeMethodTexts texts{Chars(c.preparation), Chars(c.cook), Chars(c.temperature),
                                  Chars(c.method),      Chars(c.pan),  Chars(20000)};
    const PageProblem problem = C::Check(texts);
    // An empty expected message doubles as the mark of a valid row, so validity and message are
    // checked against the same column.
    EXPECT_EQ(problem.valid, QString::fromLatin1(c.message).isEmpty());
    EXPECT_EQ(problem.message, QString::fromLatin1(c.message));
    // With several failures the id is that of the first field in page order. In the third row
    // preparation time, method and pan size all fail, and preparation time is selected.
    EXPECT_EQ(problem.controlId, c.control);
  }
}

// Storing is all or nothing: one field that is too long keeps the other five out of the recipe
// too.
TEST(RecipeMethodController, StoresAllSixTextsOnlyWhenValid) {
  auto recipe = RecipeBuilder().Name("Stew").Build();
  recipe->SetCookTime(QStringLiteral("1 h"));
  // Only the cook time is wrong, by one character; the other five texts could be stored as they
  // are.
  RecipeMethodTexts texts{QStringLiteral("10 min"), Chars(16),  QStringLiteral("350 F"), QStringLiteral("Bake"),
                          QStringLiteral("9 x 13"), Chars(5000)};
  EXPECT_FALSE(CRecipeMethodController::ValidateAndStore(texts, *recipe).valid);
  EXPECT_EQ(recipe->GetCookTime(), QStringLiteral("1 h"));
  // The preparation time was valid and comes before the cook time, yet it is still empty, so
  // nothing is written before the whole page has passed.
  EXPECT_EQ(recipe->GetPreparationTime(), QString());

  // Correcting the one field is enough for the same texts to go through.
  texts.cookTime = QStringLiteral("45 min");
  EXPECT_TRUE(CRecipeMethodController::ValidateAndStore(texts, *recipe).valid);
  // Read back through From, so the check covers both directions between the recipe and the page's
  // texts.
  const RecipeMethodTexts stored = RecipeMethodTexts::From(*recipe);
  EXPECT_EQ(stored.preparationTime, QStringLiteral("10 min"));
  EXPECT_EQ(stored.cookTime, QStringLiteral("45 min"));
  EXPECT_EQ(stored.cookTemperature, QStringLiteral("350 F"));
  EXPECT_EQ(stored.cookMethod, QStringLiteral("Bake"));
  EXPECT_EQ(stored.panSize, QStringLiteral("9 x 13"));
  EXPECT_EQ(stored.instructions.size(), 5000);
}

// ---- HACCP list -------------------------------------------------------------------------------

// Ten units per character, twelve per line.
QSize TenPerCharacter(const QString&, int count) { return QSize(count * 10, 12); }

// SetHeadingLevel clamps the request and returns the level really used: -1 becomes 0 and 99
// becomes 5. The caller can show the returned value instead of its own.
TEST(RecipeHACCPController, LevelsStayWithinZeroToFive) {
  CSelectedHACCPsList list;
  CRecipeHACCPController controller(list, [](CSelectedHACCPsList&) { return true; });
  const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {2, 2}, {5, 5}, {6, 5}, {99, 5}};
  for (const auto& [asked, used] : cases) {
    EXPECT_EQ(controller.SetHeadingLevel(asked), used) << asked;
    EXPECT_EQ(list.GetHeadingLevel(), used);
    // A new level makes the built groups out of date, so the list has to be marked for a rebuild.
    EXPECT_TRUE(list.AreGroupsStale());
  }
}

// Items keep the order given. An empty heading stands for a group without a heading line.
CHACCPGroup Group(const QString& heading, const QStringList& items) {
  CHACCPGroup group(heading);
  for (const QString& item : items) group.AddItem(item);
  return group;
}

// The list edit is 200 units wide: 19 characters fit on a line.
TEST(RecipeHACCPController, LinesWrapUnderHeadingsWithSixSpaceContinuations) {
  struct Case {
    const char* name;
    std::vector<CHACCPGroup> groups;
    QString text;
  };
  // The item mark "    - " and the continuation indent both take six characters, which leaves 13
  // of the 19 for text. "Hold hot food" is exactly 13, so "at 135 F" moves down and the space at
  // the break is dropped. The 34-letter word splits into 13, 13 and 8. A line of 20 characters
  // measures 200 and already counts as too wide.
  const Case cases[] = {
      {"level 0: one empty heading, no heading line",
       {Group(QString(), {QStringLiteral("Cook poultry"), QStringLiteral("Cool fast")})},
       QStringLiteral("    - Cook poultry\r\n    - Cool fast\r\n")},
      {"a heading line, then an item that continues indented by six",
       {Group(QStringLiteral("Cooking : "), {QStringLiteral("Hold hot food at 135 F")})},
       QStringLiteral("Cooking : \r\n    - Hold hot food\r\n      at 135 F\r\n")},
      {"a word without a space is broken where it stops fitting, and ends",
       {Group(QString(), {QStringLiteral("Supercalifragilisticexpialidocious")})},
       QStringLiteral("    - Supercalifrag\r\n      ilisticexpial\r\n      idocious\r\n")},
      {"no groups", {}, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wrap is static and gets its measure as an argument, so the expected breaks depend on no font
    // and no list.
    EXPECT_EQ(CRecipeHACCPController::Wrap(c.groups, 200, TenPerCharacter), c.text);
  }
}

TEST(RecipeHACCPController, AStaleListIsRebuiltAndAFailedRebuildKeepsTheText) {
  CSelectedHACCPsList list;
  int rebuilds = 0;
  // The callback stands in for the database load. It counts its calls and reports failure, leaving
  // the list without groups.
  CRecipeHACCPController controller(list, [&](CSelectedHACCPsList&) {
    ++rebuilds;
    return false;  // no database
  });
  // No text was built before, so the text kept after the failure is the empty one.
  EXPECT_EQ(controller.BuildText(200, TenPerCharacter), QString());
  EXPECT_EQ(rebuilds, 1);
  // Even a width narrower than one character gives every line a character and ends.
  EXPECT_EQ(CRecipeHACCPController::Wrap({Group(QStringLiteral("abc"), {})}, 5, TenPerCharacter),
            QStringLiteral("a\r\n      b\r\n      c\r\n"));
}

// ---- Compare To -------------------------------------------------------------------------------

class RecipeCompareToControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterPersonObjectTypes(); }
  // The second row is used because row 0 is what the controller selects by default; a stored
  // choice could not be told from that default otherwise.
  static int SecondProfileKey() { return CRecipeCompareToController::ProfileRows().at(1).key; }
};

TEST_F(RecipeCompareToControllerTest, ABoxClearedSetsKindNoneAndKeepsTheProfile) {
  auto recipe = RecipeBuilder().Name("Soup").Build();
  // A profile stored in the recipe is what makes the controller start with the box set and that
  // row selected.
  recipe->SetCompareStandardProfile(ObjectKey(SecondProfileKey(), 1, ObjStandardProfile));
  CRecipeCompareToController compare(*recipe, false);
  EXPECT_TRUE(compare.compare);
  EXPECT_EQ(compare.selectedRow, 1);
  compare.compare = false;
  EXPECT_TRUE(compare.ValidateAndStore().valid);
  // Starts at -1 to show that GetCompareKind writes the kind even when it returns false.
  int kind = -1;
  EXPECT_FALSE(recipe->GetCompareKind(kind));
  EXPECT_EQ(kind, 0);
  // Set as Default with the box cleared: the empty key.
  EXPECT_EQ(compare.DefaultKey().ToString(), QStringLiteral("-1|-1|0"));

  // Opened again, the box is clear and the held profile still selected; through the profile
  // request the box is set.
  EXPECT_FALSE(CRecipeCompareToController(*recipe, false).compare);
  // The second argument sets the box for this opening although the recipe's stored kind is still
  // none.
  CRecipeCompareToController asked(*recipe, true);
  EXPECT_TRUE(asked.compare);
  EXPECT_EQ(asked.selectedRow, 1);
  EXPECT_TRUE(asked.ChoiceEnabled(false));
  // The choice needs both the box set and a false argument; with the box cleared, false is not
  // enough either.
  EXPECT_FALSE(asked.ChoiceEnabled(true));
}

TEST_F(RecipeCompareToControllerTest, GenericStoresTheSelectedProfileAndPersonNeedsOne) {
  auto recipe = RecipeBuilder().Name("Soup").Build();
  CRecipeCompareToController compare(*recipe, false);
  EXPECT_FALSE(compare.compare);
  EXPECT_EQ(compare.selectedRow, 0);  // no comparison: the first profile
  EXPECT_FALSE(compare.ChoiceEnabled(false));
  EXPECT_EQ(compare.PersonName(), QStringLiteral("To chose a person click on the Select button..."));

  compare.compare = true;
  compare.selectedRow = 1;
  ASSERT_TRUE(compare.ValidateAndStore().valid);
  // Reset to 0 so that the 1 below can only come from the recipe.
  int kind = 0;
  EXPECT_TRUE(recipe->GetCompareKind(kind));
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(compare.DefaultKey(), ObjectKey(SecondProfileKey(), 1, ObjStandardProfile));

  // Person without a person held: invalid, pointing at Select...; nothing chosen keeps it so.
  compare.choice = CRecipeCompareToController::PersonChoice;
  // Check judges the current choice without storing it; ValidateAndStore refuses for the same
  // reason.
  const PageProblem problem = compare.Check();
  EXPECT_FALSE(problem.valid);
  EXPECT_EQ(problem.message, QStringLiteral("You must specify the Person that will be compared with this Recipe"));
  EXPECT_EQ(problem.controlId, CRecipeCompareToController::kSelect);
  EXPECT_FALSE(compare.SelectPerson());
  EXPECT_FALSE(compare.ValidateAndStore().valid);
  // The refused store leaves the profile comparison saved earlier in place.
  EXPECT_TRUE(recipe->GetCompareKind(kind));
  EXPECT_EQ(kind, 1);
}

// ---- Label serving ----------------------------------------------------------------------------

TEST(LabelServingInfoController, StoresIntoTheLanguageShown) {
  auto option = CreateLabelOption(LabelCountryCanada, 1);
  // The first language becomes the primary one, which is the language the controller below is
  // opened for.
  option->SetLanguage(2, 1, LabelCountryCanada);  // French first
  ASSERT_EQ(option->GetPrimaryLanguage(), 2);
  option->SetServingSizeText(QStringLiteral("1 cup"), 1);
  option->SetServingsPerContainerText(QStringLiteral("4"), 1);
  option->SetServingSizeText(QStringLiteral("1 tasse"), 2);

  // The controller is tied to one language when it is made, and Load and Store touch only that
  // language's texts. It gets a plain pointer, so the option must outlive it.
  CLabelServingInfoController french(option.get(), option->GetPrimaryLanguage());
  LabelServingInfo shown = french.Load();
  EXPECT_EQ(shown.householdMeasure, QStringLiteral("1 tasse"));
  EXPECT_FALSE(shown.hideGramWeight);
  shown.householdMeasure = QStringLiteral("250 ml");
  shown.servingsPerContainer = QString();
  shown.hideGramWeight = true;
  french.Store(shown);
  EXPECT_EQ(option->GetServingSizeText(2), QStringLiteral("250 ml"));
  EXPECT_EQ(option->GetServingsPerContainerText(2), QString());
  // The gram weight flag is kept as boolean option 501 of the label option, not as a text of one
  // language.
  EXPECT_TRUE(option->GetBooleanOption(501));
  // The English texts stay.
  EXPECT_EQ(option->GetServingSizeText(1), QStringLiteral("1 cup"));
  EXPECT_EQ(option->GetServingsPerContainerText(1), QStringLiteral("4"));
  EXPECT_EQ(french.Load().householdMeasure, QStringLiteral("250 ml"));

  CLabelServingInfoController none(nullptr, 1);
  none.Store(shown);  // no option: nothing to store, no crash
  // Load without an option gives empty texts, even after a Store.
  EXPECT_EQ(none.Load().householdMeasure, QString());
}

// ---- Statement lists --------------------------------------------------------------------------

TEST(IngredientStatementLists, TabsColumnsAndOrder) {
  using namespace statementlists;
  EXPECT_EQ(LanguageTabs(false, false), QStringList{QStringLiteral("English")});
  EXPECT_EQ(LanguageTabs(false, true), (QStringList{QStringLiteral("English"), QStringLiteral("Spanish")}));
  // Tab captions match whatever their case, and an empty or unknown caption falls back to language
  // 1.
  const std::pair<const char*, int> tabs[] = {{"French", 2}, {"SPANISH", 3}, {"English", 1}, {"", 1}, {"Other", 1}};
  for (const auto& [text, language] : tabs) EXPECT_EQ(TabLanguage(QString::fromLatin1(text)), language) << text;

  // Each language gets an equal share of the width, a quarter for the name and three quarters for
  // the text, rounded down: 401 gives 100 and 300.
  const std::vector<Column> one = Columns(401, false, false);
  ASSERT_EQ(one.size(), 2u);
  EXPECT_EQ(one[0].caption, QStringLiteral("Alternate Name"));
  EXPECT_EQ(one[0].width, 100);
  EXPECT_EQ(one[1].caption, QStringLiteral("Ingredient Statement Text"));
  EXPECT_EQ(one[1].width, 300);
  const std::vector<Column> three = Columns(400, true, true);
  ASSERT_EQ(three.size(), 6u);
  EXPECT_EQ(three[2].caption, QStringLiteral("French Alternate"));
  EXPECT_EQ(three[5].caption, QStringLiteral("Spanish Text"));
  // A third of 400 times three quarters is 100. Rounding the quarter first would give 33 * 3 = 99.
  EXPECT_EQ(three[1].width, 100);

  CIngredientStatementInfo a, b, c;
  a.SetStatement(1, true, QStringLiteral("flour"), QStringLiteral("wheat"));
  b.SetStatement(1, true, QStringLiteral("Flour"), QStringLiteral("Barley"));
  c.SetStatement(1, true, QStringLiteral("Apple"), QStringLiteral("z"));
  c.SetStatement(2, true, QStringLiteral("Pomme"), QStringLiteral("pomme"));
  // The names differ only in case, and "Barley" comes before "wheat".
  EXPECT_TRUE(RowLess(b, a));
  // The name decides before the text: "Apple" goes first although its text is "z".
  EXPECT_TRUE(RowLess(c, b));
  // A row is not less than itself, as sorting requires of its comparison.
  EXPECT_FALSE(RowLess(a, a));
  // The cells must come in the order of Columns for the same flags: name and text for English,
  // then for French.
  EXPECT_EQ(Cells(c, true, false), (QStringList{QStringLiteral("Apple"), QStringLiteral("z"), QStringLiteral("Pomme"),
                                                QStringLiteral("pomme")}));
}

}  // namespace
