// The option logic of the analysis windows without widgets: the single nutrient list's choice
// (headings pass to the row below, the same nutrient twice does not refill, a refill keeps the
// row) and the label-rounded spreadsheet's boxes.
#include <gtest/gtest.h>

#include "report/analysis/AnalysisReportOptions.h"
#include "settings/AppContext.h"
#include "settings/Preferences.h"

using analysiswindow::SingleNutrientChoice;
using analysiswindow::SpreadsheetLabelRoundedOptions;

namespace {

// Two categories, each heading the nutrients below it.
constexpr int kEnergy = 60001;
constexpr int kMinerals = 60005;
const QList<int> kKeys = {kEnergy, 208, 203, kMinerals, 301, 307};

QString Name(int key) { return key > 60000 ? QStringLiteral("Category %1").arg(key) : QStringLiteral("N%1").arg(key); }

}  // namespace

TEST(single_nutrient_choice, AFirstFillSkipsTheHeadingAndAnalysesTheFirstNutrient) {
  SingleNutrientChoice choice;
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
  EXPECT_EQ(choice.SelectedRow(), 5);
  EXPECT_EQ(choice.SelectedKey(), 309);
  // Fewer rows: the last one.
  choice.Fill({208, 203}, Name);
  EXPECT_EQ(choice.SelectedRow(), 1);
  EXPECT_EQ(choice.SelectedKey(), 203);
  // No nutrients: nothing to choose, the analysed nutrient stays.
  choice.Fill({}, Name);
  EXPECT_EQ(choice.SelectedRow(), -1);
  EXPECT_EQ(choice.SelectedKey(), 203);
}

TEST(spreadsheet_label_rounded_options, TheBoxesFollowThePreferencesAndTheProfile) {
  CPreferences& prefs = util::GetAppContext().GetPreferences();
  const int saved[] = {prefs.ShowLabelNutrientsOnly, prefs.ShowTotalRow, prefs.ShowPercentRecommendationRow};
  bool profile = false;
  SpreadsheetLabelRoundedOptions options([&profile] { return profile; });
  options.SetLabelNutrientsOnly(true);
  options.SetTotalRow(false);
  options.SetPercentRecommendationRow(true);
  SpreadsheetLabelRoundedOptions::State state = options.Load();
  EXPECT_TRUE(state.labelNutrientsOnly);
  EXPECT_FALSE(state.noteShown);
  EXPECT_FALSE(state.totalRow);
  EXPECT_TRUE(state.percentRecommendationRow);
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
  CPreferences& prefs = util::GetAppContext().GetPreferences();
  const int saved = prefs.ShowDietAdequacy;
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
    EXPECT_EQ(state.dietAdequacy, c.preference != 0);
    EXPECT_EQ(state.dietAdequacyShown, c.boxShown);
    EXPECT_EQ(state.legendShown, c.legendShown);
  }
  EXPECT_EQ(analysiswindow::BarGraphOptions::PaneCaption(QStringLiteral("Stew"), QStringLiteral("Undefined")),
            QStringLiteral("Stew compared to Undefined"));
  prefs.ShowDietAdequacy = saved;
}
