// The multi-column handlers: how nutrients fill the groups, which columns each member shows
// under its flags, the preferences and a profile, a category heading row, and the profile
// question of a recipe.
#include "AnalysisFixture.h"
#include "app/IngredientDoc.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLoaders.h"
#include "report/analysis/IngredientMultiColumnReportHandler.h"
#include "report/analysis/PersonMultiColumnReportHandler.h"
#include "report/analysis/RecipeMultiColumnReportHandler.h"
#include "report/analysis/RecipeNutrientsReportHandler.h"
#include "report/analysis/RecommendationsReportHandler.h"
#include "support/DbTest.h"

using namespace analysistest;
using reportframework::ReportGrid;
using reportframework::ReportModel;

namespace {

// The rows of a grid's text, '|' for the tab, one line per row.
QString MultiColumnRows(CMultiColumnReportHandler& handler) {
  // Line ends are reduced to one character before the cutting, because chopped(2) counts
  // characters: with CRLF still in place it would remove one line end, not two. section(..., 2)
  // drops all up to the second line feed, and the two line feeds after the last row go too, so
  // title, header, "A|1" and two blank lines come down to "A|1" with its own line end.
  QString text = handler.GetExportText(QLatin1Char('\t'));
  text.replace(QLatin1Char('\t'), QLatin1Char('|'));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text.section(QLatin1Char('\n'), 2).chopped(2);
}

QString HeaderOf(const ReportModel& grid) {
  QStringList captions;
  for (int i = 0; i < grid.GetColumnCount(); ++i) captions << grid.GetColumn(i)->GetCaption();
  return captions.join(QLatin1Char('|'));
}

class MultiColumnReportTest : public AnalysisTest {};

}  // namespace

// The list runs down a group before it moves on: seven nutrients in two groups need four rows, so
// N1 to N4 fill the first group and N5 starts the second. A group is two cells wide, caption and
// value, and an empty separator cell stands between groups, which is where the double bar in the
// expected rows comes from.
TEST_F(MultiColumnReportTest, NutrientsRunDownEachGroupAndOnIntoTheNext) {
  // Seven nutrients of an ingredient: N1 holds 1 g, N2 2 g and so on.
  std::vector<int> keys;
  IngredientBuilder beef;
  beef.Basis(100);
  for (int n = 1; n <= 7; ++n) {
    testReference::StoreNutrient(100 + n, QStringLiteral("N%1").arg(n));
    keys.push_back(100 + n);
    beef.Nutrient(100 + n, n);
  }
  CIngredientDoc document(beef.Build());
  // With six groups asked for and three nutrients, three groups appear, one nutrient in each. The
  // expected first group width is 2 where the rows have a second group, and 0 where there is a
  // single group or no row at all.
  const struct {
    int nutrients, groups;
    const char* rows;
    int firstGroupWidth;
  } cases[] = {
      // The fourth row has no cells for the second group.
      {7, 2,
       "N1 (g)|1.00||N5 (g)|5.00\n"
       "N2 (g)|2.00||N6 (g)|6.00\n"
       "N3 (g)|3.00||N7 (g)|7.00\n"
       "N4 (g)|4.00|\n",
       2},
      {3, 6, "N1 (g)|1.00||N2 (g)|2.00||N3 (g)|3.00\n", 2},
      {3, 1, "N1 (g)|1.00\nN2 (g)|2.00\nN3 (g)|3.00\n", 0},
      {3, 0, "", 0},
      {0, 2, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 nutrients, %2 groups").arg(c.nutrients).arg(c.groups).toStdString());
    View(std::vector<int>(keys.begin(), keys.begin() + c.nutrients));
    Prefs().ReportColCount = c.groups;
    CIngredientMultiColumnReportHandler handler;
    ReportGrid grid;
    Refresh(handler, grid, document);
    EXPECT_EQ(MultiColumnRows(handler), QString::fromLatin1(c.rows));
    EXPECT_EQ(handler.GetFirstGroupWidth(), c.firstGroupWidth);
  }
}

TEST_F(MultiColumnReportTest, EachMemberShowsItsColumns) {
  View({kCalories, kWeight, kCost});
  // One group keeps the header down to a single set of columns. The comparison of
  // GetColumnsPerGroup() with the model's column count below relies on it: a second group would
  // add its own columns and a separator.
  Prefs().ReportColCount = 1;
  using Handler = CMultiColumnReportHandler;
  const auto recipe = [](int flags) { return std::make_unique<CRecipeMultiColumnReportHandler>(flags); };
  const auto person = [](int flags) { return std::make_unique<CPersonMultiColumnReportHandler>(flags); };
  const int all = Handler::kPreferenceColumns;
  // The four numbers are the column preferences, which decide for a handler made with
  // kPreferenceColumns. Explicit bits win over them: with Per Serving and Rcmd switched on, the
  // handler made for Per 100g and % Rcmd still shows just those two. The recommendation columns of
  // a recipe also need a profile, so they vanish without one even when their preferences are on.
  const struct {
    const char* name;
    std::function<std::unique_ptr<Handler>()> make;
    bool profile;  // the document's item has a profile (a recipe) or is valid (a person)
    int perServing, per100g, rcmd, percentRcmd;
    const char* columns;
  } cases[] = {
      {"recipe, preferences' defaults", [&] { return recipe(all); }, true, 1, 1, 0, 0,
       "Nutrients|Per Serving|Per 100g"},
      {"recipe, every preference", [&] { return recipe(all); }, true, 1, 1, 1, 1,
       "Nutrients|Per Serving|Per 100g|Rcmd|% Rcmd"},
      {"recipe without a profile, every preference", [&] { return recipe(all); }, false, 1, 1, 1, 1,
       "Nutrients|Per Serving|Per 100g"},
      {"recipe, no preference", [&] { return recipe(all); }, true, 0, 0, 0, 0, "Nutrients"},
      {"recipe, bits 2 and 8", [&] { return recipe(Handler::kPer100gColumn | Handler::kPercentRecommendationColumn); },
       true, 1, 0, 1, 0, "Nutrients|Per 100g|% Rcmd"},
      {"recipe nutrients", [] { return std::make_unique<CRecipeNutrientsReportHandler>(); }, true, 0, 1, 1, 1,
       "Nutrients|Per Serving"},
      {"person", [&] { return person(all); }, true, 0, 0, 1, 1, "Nutrients|Value|Rcmd|% Rcmd"},
      {"person not valid", [&] { return person(all); }, false, 0, 0, 1, 1, "Nutrients|Value"},
      {"recommendations", [] { return std::make_unique<CRecommendationsReportHandler>(); }, true, 0, 0, 0, 1,
       "Nutrients|Rcmd"},
      {"ingredient", [] { return std::make_unique<CIngredientMultiColumnReportHandler>(); }, true, 1, 1, 1, 1,
       "Nutrients|Value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs().ShowPerServingCol = c.perServing;
    Prefs().ShowPer100gCol = c.per100g;
    Prefs().ShowRecommendationCol = c.rcmd;
    Prefs().ShowPercentRecommendationCol = c.percentRcmd;
    std::unique_ptr<Handler> handler = c.make();
    std::unique_ptr<CTARQDocument> document;
    // dynamic_cast also accepts classes derived from the two tested, so a specialised handler gets
    // the kind of document its base works on; whatever matches neither is given an ingredient.
    if (dynamic_cast<CRecipeMultiColumnReportHandler*>(handler.get())) {
      std::unique_ptr<CRecipe> chili = Chili();
      if (!c.profile) chili->SetCompareStandardProfile(ObjectKey(-1, 1, ObjStandardProfile));
      document = std::make_unique<CRecipeDoc>(std::move(chili));
    } else if (dynamic_cast<CPersonMultiColumnReportHandler*>(handler.get())) {
      std::unique_ptr<CPerson> ann = Ann();
      if (!c.profile) ann->SetFirstName(QString()), ann->SetLastName(QString());
      document = std::make_unique<CPersonDoc>(std::move(ann));
    } else {
      document = std::make_unique<CIngredientDoc>(Food("Beef", 250, 20, 60, 70));
    }
    ReportGrid grid;
    Refresh(*handler, grid, *document);
    EXPECT_EQ(HeaderOf(grid.GetModel()), QString::fromLatin1(c.columns));
    EXPECT_EQ(handler->GetColumnsPerGroup(), grid.GetModel().GetColumnCount());
    // Only the recommendations report leaves out the weight and the cost.
    const int rows = grid.GetModel().GetRecordCount();
    EXPECT_EQ(rows, dynamic_cast<CRecommendationsReportHandler*>(handler.get()) ? 1 : 3);
  }
}

// ConfirmProfile() gives 1 at once when the recipe has a profile and puts up no prompt. Without
// one it asks, and the answer No gives 0.
TEST_F(MultiColumnReportTest, ARecipeAsksForAProfileOnlyWhenItHasNone) {
  platform::HeadlessPromptService prompts(nullptr);
  // Declared after the service it installs, the scope is destroyed first, while the service it
  // refers to still exists.
  platform::ScopedPromptService scope(&prompts);
  CRecipeDoc compared(Chili());
  CRecipeMultiColumnReportHandler handler;
  handler.AttachReportControl(nullptr, &compared);
  EXPECT_EQ(handler.ConfirmProfile(QStringLiteral("Percent Recommendation Column")), 1);
  EXPECT_EQ(handler.GetProfileName(), QStringLiteral("DRI Male (31-50 years)"));
  EXPECT_TRUE(prompts.Shown().empty());

  std::unique_ptr<CRecipe> chili = Chili();
  chili->SetCompareStandardProfile(ObjectKey(-1, 1, ObjStandardProfile));
  CRecipeDoc alone(std::move(chili));
  CRecipeMultiColumnReportHandler without;
  without.AttachReportControl(nullptr, &alone);
  prompts.QueueAnswer(platform::PromptAnswer::No);
  EXPECT_EQ(without.ConfirmProfile(QStringLiteral("Percent Recommendation Column")), 0);
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown().front().text,
            QStringLiteral("You must select a profile to add the Percent Recommendation Column. Would you like to "
                           "select a profile?"));
  EXPECT_EQ(without.GetProfileName(), QStringLiteral("None Selected"));
}

// Category headings come from a created database.
class MultiColumnCategoryTest : public DbTest, public AnalysisEnvironment {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip or a fatal failure in DbTest::SetUp() returns only from that function, so it has to
    // be checked here before the database is used.
    if (IsSkipped() || HasFatalFailure()) return;
    Install();
    QString error;
    ASSERT_TRUE(kvb::LoadNutrientCategoryInfoList(Connect(), error)) << error.toStdString();
  }
  // Taken down in the reverse order of SetUp(). googletest calls this after a skipped or failed
  // SetUp() as well, so Uninstall() can run without an Install() before it.
  void TearDown() override {
    Uninstall();
    DbTest::TearDown();
  }
};

TEST_P(MultiColumnCategoryTest, ACategoryRowShowsItsNameAndBlankValuesInTheHeadingColours) {
  ClearNutrientInfoList();
  CNutrientInfo calories;
  calories.Set(kCalories, false, false, QStringLiteral("Calories"), QString(), QStringLiteral("kcal"), 60001, 0);
  StoreNutrientInfo(calories);
  View({kCalories}, 0);
  Prefs().ShowNutrientCategories = 1;
  Prefs().MultiColCategoryHeadingTextColor = 0x010203;
  Prefs().MultiColCategoryHeadingBkgrndColor = 0x040506;
  CIngredientDoc document(Food("Beef", 250, 20, 60, 70));
  CIngredientMultiColumnReportHandler handler;
  ReportGrid grid;
  Refresh(handler, grid, document);
  // The heading takes a place in the run of entries as a nutrient does. The two entries share one
  // row of five cells: name, blank value, separator, caption, value.
  EXPECT_EQ(MultiColumnRows(handler), QStringLiteral("Energy|||Calories (kcal)|250.00\n"));
  // The heading fills the first group of the one row; Calories the second.
  const reportframework::ReportRecord* row = grid.GetModel().GetRecord(0);
  ASSERT_EQ(row->GetItemCount(), 5);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(row->GetItem(i)->GetTextColor(), 0x010203u);
    EXPECT_EQ(row->GetItem(i)->GetBackgroundColor(), 0x040506u);
  }
  EXPECT_NE(row->GetItem(4)->GetBackgroundColor(), 0x040506u);
  // With the preference off the heading's place is gone. One entry is left, so the columns have to
  // be rebuilt along with the rows: the row shrinks from five cells to two.
  Prefs().ShowNutrientCategories = 0;
  handler.Populate(&grid, IReportHandler::kRebuildColumns);
  EXPECT_EQ(MultiColumnRows(handler), QStringLiteral("Calories (kcal)|250.00\n"));
}

VARDOLIN_DB_TEST_SUITE(MultiColumnCategoryTest);
