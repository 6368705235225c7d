// The option logic of the analysis windows without widgets: the single nutrient list's choice
// (headings pass to the row below, the same nutrient twice does not refill, a refill keeps the
// row) and the label-rounded spreadsheet's boxes.
#include <gtest/gtest.h>

#include <QStringList>
#include <array>

#include "report/analysis/AnalysisReportOptions.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

using analysiswindow::SingleNutrientChoice;
using analysiswindow::SpreadsheetLabelRoundedOptions;

namespace {

// Two categories, each heading the nutrients below it.
constexpr int kEnergy = 60001;
constexpr int kMinerals = 60005;
// Row numbers in the tests index this list: the headings sit at rows 0 and 3, the nutrients at
// rows 1, 2, 4 and 5. Moving or adding a key shifts the expected rows below.
const QList<int> kKeys = {kEnergy, 208, 203, kMinerals, 301, 307};

// Keys above 60000 get the longer heading form, so "Category 60001" with 14 characters beats
// "N208" with 4 and decides the longest name.
QString Name(int key) { return key > 60000 ? QStringLiteral("Category %1").arg(key) : QStringLiteral("N%1").arg(key); }

}  // namespace

TEST(single_nutrient_choice, AFirstFillSkipsTheHeadingAndAnalysesTheFirstNutrient) {
  SingleNutrientChoice choice;
  // Before the first fill, -1 stands for no nutrient.
  EXPECT_EQ(choice.SelectedKey(), -1);
  choice.Fill(kKeys, Name);
  ASSERT_EQ(choice.Rows().size(), 6u);
  EXPECT_TRUE(choice.Rows()[0].category);
  EXPECT_FALSE(choice.Rows()[1].category);
  EXPECT_EQ(choice.SelectedRow(), 1);
  EXPECT_EQ(choice.SelectedKey(), 208);
  EXPECT_EQ(choice.LongestName(), QStringLiteral("Category 60001").size());
}

TEST(single_nutrient_choice, ClicksOnHeadingsAndOnTheCurrentNutrient) {
  SingleNutrientChoice choice;
  choice.Fill(kKeys, Name);
  // The cases run in order on one choice, each starting from the selection the previous one left.
  // Row 4 does not refill only because the click on heading row 3 has already moved the selection
  // there.
  const struct {
    int row;
    bool refills;
    int selectedRow;
    int key;
  } cases[] = {
      {1, false, 1, 208},   // the nutrient already analysed
      {2, true, 2, 203},    // another nutrient
      {3, true, 4, 301},    // a heading chooses the row below it
      {4, false, 4, 301},   // and that nutrient again does not refill
      {9, false, 4, 301},   // no such row
      {-1, false, 4, 301},  // no row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(choice.Choose(c.row), c.refills);
    EXPECT_EQ(choice.SelectedRow(), c.selectedRow);
    EXPECT_EQ(choice.SelectedKey(), c.key);
  }
}

TEST(single_nutrient_choice, ARefillKeepsTheRowAndAnEmptyListTheNutrient) {
  SingleNutrientChoice choice;
  choice.Fill(kKeys, Name);
  choice.Choose(5);
  EXPECT_EQ(choice.SelectedKey(), 307);
  // The selection changed: the nutrient at the same row is taken.
  choice.Fill({kEnergy, 208, 203, kMinerals, 301, 309, 310}, Name);
  // The row is kept, not the key: row 5 held 307 and now holds 309, although 310 was added behind
  // it.
  EXPECT_EQ(choice.SelectedRow(), 5);
  EXPECT_EQ(choice.SelectedKey(), 309);
  // Fewer rows: the last one.
  choice.Fill({208, 203}, Name);
  // Row 5 lies past the end of a two-row list, so the selection falls back to row 1.
  EXPECT_EQ(choice.SelectedRow(), 1);
  EXPECT_EQ(choice.SelectedKey(), 203);
  // No nutrients: nothing to choose, the analysed nutrient stays.
  choice.Fill({}, Name);
  // Row and key part ways here: no row is selected, yet the key still names the last analysed
  // nutrient. Neither can be derived from the other when the list is empty.
  EXPECT_EQ(choice.SelectedRow(), -1);
  EXPECT_EQ(choice.SelectedKey(), 203);
}

TEST(spreadsheet_label_rounded_options, TheBoxesFollowThePreferencesAndTheProfile) {
  CPreferences& prefs = util::Preferences();
  // The setters write to the shared preferences, so the old values are kept and put back at the
  // end. The checks are EXPECT, which lets a failed one still reach the restoring lines.
  const int saved[] = {prefs.ShowLabelNutrientsOnly, prefs.ShowTotalRow, prefs.ShowPercentRecommendationRow};
  bool profile = false;
  // The profile is captured by reference, so flipping the variable later changes what the next
  // Load sees without building new options.
  SpreadsheetLabelRoundedOptions options([&profile] { return profile; });
  options.SetLabelNutrientsOnly(true);
  options.SetTotalRow(false);
  options.SetPercentRecommendationRow(true);
  SpreadsheetLabelRoundedOptions::State state = options.Load();
  EXPECT_TRUE(state.labelNutrientsOnly);
  EXPECT_FALSE(state.noteShown);
  EXPECT_FALSE(state.totalRow);
  EXPECT_TRUE(state.percentRecommendationRow);
  // The box is ticked but not shown, because the preference is stored independently of whether a
  // profile exists.
  EXPECT_FALSE(state.percentRowShown);

  options.SetLabelNutrientsOnly(false);
  profile = true;
  state = options.Load();
  EXPECT_EQ(prefs.ShowLabelNutrientsOnly, 0);
  EXPECT_TRUE(state.noteShown);
  EXPECT_TRUE(state.percentRowShown);
  prefs.ShowLabelNutrientsOnly = saved[0];
  prefs.ShowTotalRow = saved[1];
  prefs.ShowPercentRecommendationRow = saved[2];
}

TEST(bar_graph_options, TheCaptionSaysDietAdequacyOnlyWhileTheAssessmentShows) {
  CPreferences& prefs = util::Preferences();
  const int saved = prefs.ShowDietAdequacy;
  // The box follows availability alone, while the legend and the Diet Adequacy caption need both
  // availability and the preference. That is why a set preference in the first row still gives the
  // RDA/AI caption.
  const struct {
    bool available;
    int preference;
    const char* format;
    bool boxShown;
    bool legendShown;
  } cases[] = {
      {false, 1, "Bar Graph - RDA/AI: %1", false, false},  // no assessment in this product
      {false, 0, "Bar Graph - RDA/AI: %1", false, false},
      {true, 1, "Bar Graph - Diet Adequacy Report: %1", true, true},
      {true, 0, "Bar Graph - RDA/AI: %1", true, false},  // and back again
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.available << " " << c.preference);
    analysiswindow::BarGraphOptions::SetDietAdequacy(c.preference != 0);
    EXPECT_EQ(analysiswindow::BarGraphOptions::CaptionFormat(c.available), QString::fromLatin1(c.format));
    const analysiswindow::BarGraphOptions::State state = analysiswindow::BarGraphOptions::Load(c.available);
    // The stored preference is reported even where the assessment is unavailable; only the two
    // shown flags take availability into account.
    EXPECT_EQ(state.dietAdequacy, c.preference != 0);
    EXPECT_EQ(state.dietAdequacyShown, c.boxShown);
    EXPECT_EQ(state.legendShown, c.legendShown);
  }
  EXPECT_EQ(analysiswindow::BarGraphOptions::PaneCaption(QStringLiteral("Stew"), QStringLiteral("Undefined")),
            QStringLiteral("Stew compared to Undefined"));
  prefs.ShowDietAdequacy = saved;
}

namespace {

// The multi-column preferences as a test leaves them.
class multi_column_options : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order here is the index order TearDown restores by; a column added to one must be added
    // at the same place in the other.
    saved = {prefs.ReportColCount, prefs.ShowPerServingCol, prefs.ShowPer100gCol, prefs.ShowRecommendationCol,
             prefs.ShowPercentRecommendationCol};
  }
  // GoogleTest runs this even after a failed assertion in the test body, so changed preferences do
  // not leak into later tests.
  void TearDown() override {
    prefs.ReportColCount = saved[0];
    prefs.ShowPerServingCol = saved[1];
    prefs.ShowPer100gCol = saved[2];
    prefs.ShowRecommendationCol = saved[3];
    prefs.ShowPercentRecommendationCol = saved[4];
  }
  // A recipe's questions: serving basis, the profile as the test says, the question answered.
  analysiswindow::MultiColumnOptions::Questions Recipe() {
    // The lambdas hold the fixture's this pointer and read its fields when called, so a test can
    // change profile or answerYes after building the options.
    return {[] { return true; }, [] { return true; }, [this] { return profile; },
            [this] { return profile ? QStringLiteral("DRI Male") : QStringLiteral("None Selected"); },
            [this](const QString& what) {
              asked << what;
              // A yes also sets the profile, so the callbacks above report it from then on; a no
              // leaves everything as it was and returns false.
              if (answerYes) profile = true;
              return profile;
            }};
  }

  // This refers to the shared preferences, unlike the fields below, which start afresh because
  // each test gets its own fixture object.
  CPreferences& prefs = util::Preferences();
  std::array<int, 5> saved{};
  bool profile = false;
  bool answerYes = false;
  QStringList asked;
};

}  // namespace

TEST_F(multi_column_options, TheSpinStaysWithinOneToSix) {
  analysiswindow::MultiColumnOptions options(Recipe());
  // The new count is position plus delta, not the stored count plus delta: {1, 0} stores 1 over a
  // stored 3. Sums outside the range, such as 6 + 1 = 7 or 6 - 7 = -1, return false and leave the
  // earlier count.
  const struct {
    int position;
    int delta;
    bool stored;
    int count;
  } steps[] = {{1, -1, false, 3}, {6, 1, false, 3}, {2, 1, true, 3}, {1, 0, true, 1}, {5, 1, true, 6}, {6, -7, false, 6}};
  prefs.ReportColCount = 3;
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message() << step.position << " " << step.delta);
    EXPECT_EQ(options.StepColumns(step.position, step.delta), step.stored);
    EXPECT_EQ(prefs.ReportColCount, step.count);
  }
}

TEST_F(multi_column_options, ARecommendationColumnOfARecipeWithoutProfileAsksAndBacksOutOnNo) {
  analysiswindow::MultiColumnOptions options(Recipe());
  prefs.ShowRecommendationCol = 0;
  // The refusal comes back as false, and the preference is left unwritten, so the box can return
  // to its old state.
  EXPECT_FALSE(options.SetRecommendation(true));
  EXPECT_EQ(asked, QStringList{QStringLiteral("Recommendation Column")});
  EXPECT_EQ(prefs.ShowRecommendationCol, 0);
  EXPECT_FALSE(options.Load().recommendation);

  // Yes: the profile chosen, the column shown.
  answerYes = true;
  EXPECT_TRUE(options.SetPercentRecommendation(true));
  EXPECT_EQ(asked.last(), QStringLiteral("Percent Recommendation Column"));
  EXPECT_EQ(prefs.ShowPercentRecommendationCol, 1);
  const analysiswindow::MultiColumnOptions::State state = options.Load();
  EXPECT_TRUE(state.percentRecommendation);
  // The name appears because answering yes set the profile, which the name callback reads.
  EXPECT_EQ(state.profileName, QStringLiteral("DRI Male"));
  // Off never asks.
  asked.clear();
  EXPECT_TRUE(options.SetPercentRecommendation(false));
  EXPECT_TRUE(asked.isEmpty());
}

TEST_F(multi_column_options, UnsetColumnsTakeTheWindowsDefaultsAndTheRecommendationsWindowHasNoBoxes) {
  prefs.ShowPerServingCol = -1;
  prefs.ShowPer100gCol = 0;
  prefs.ShowRecommendationCol = -1;
  prefs.ShowPercentRecommendationCol = 1;
  // Only -1 counts as unset. The arguments give the defaults in column order: the first -1 becomes
  // 1 and the third becomes 0, while the stored 0 and 1 survive defaults that say the opposite.
  analysiswindow::MultiColumnOptions::SettleUnsetColumns(true, true, false, false);
  EXPECT_EQ(prefs.ShowPerServingCol, 1);
  EXPECT_EQ(prefs.ShowPer100gCol, 0);
  EXPECT_EQ(prefs.ShowRecommendationCol, 0);
  EXPECT_EQ(prefs.ShowPercentRecommendationCol, 1);

  // The question callback can be null here because the test only loads the state and switches no
  // column on.
  analysiswindow::MultiColumnOptions recommendations({[] { return false; }, [] { return false; }, [] { return true; },
                                                      [] { return QStringLiteral("Ann"); }, nullptr});
  const analysiswindow::MultiColumnOptions::State state = recommendations.Load();
  EXPECT_FALSE(state.servingShown);
  EXPECT_FALSE(state.recommendationShown);
  // The name stays empty although the callbacks report a profile and supply a name for it.
  EXPECT_TRUE(state.profileName.isEmpty());
}
