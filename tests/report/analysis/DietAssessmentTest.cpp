// The diet assessment of the bar graph against recommendations: the colour rule of the
// diet-adequacy column with the bar drawer's EAR marker and scale frame, as a table on fixed
// rows; and which reports assess at all (a person's, where the application offers it; never a
// recipe's).
#include "AnalysisFixture.h"
#include "BarFixture.h"
#include "report/analysis/PersonBarGraphReportHandler.h"
#include "report/analysis/RecipeBarGraphReportHandler.h"
#include "report/framework/NutrientListBarGraphColumnProperties.h"

using bartest::Color;
using bartest::DrawnCell;
using bartest::FixedBarGraphReport;
using reportframework::ReportGrid;

namespace {

using AdequacyCell = CBarGraphReportBarGraphColumnItemProperties;

class diet_assessment : public analysistest::AnalysisTest {};

// The colour of the bar in the last column of the row.
BarColor BarOfRow(ReportGrid& grid, int row) {
  const reportframework::ReportRecord* record = grid.GetModel().GetRecord(row);
  const IBarGraphColumnItemProperties* bar = record->GetItem(record->GetItemCount() - 1)->GetBarCell();
  return bar ? bar->GetBarColor() : BarColor{};
}

}  // namespace

TEST_F(diet_assessment, ColoursMarkersAndFrames) {
  const QColor notThePen(0, 0, 255);  // the 100 line's, apart from the marker's black
  const struct {
    const char* what;
    int key;
    double percent;  // of a recommendation of 100
    double ear;
    bool assessing;
    int showDietAdequacy;
    BarColor colour;
    bool marker;
  } cases[] = {
      {"100 % with an EAR", 5, 100, 80, true, 1, AdequacyCell::kLikelyAdequate, true},
      {"100 % without an EAR", 5, 100, -1, true, 1, AdequacyCell::kLikelyAdequate, false},
      {"100 % of a limit", 17, 100, -1, true, 1, AdequacyCell::kLikelyAdequate, false},
      {"100 % of a limit with an EAR", 17, 100, 80, true, 1, AdequacyCell::kLikelyAdequate, true},
      {"fat at 130 %", 17, 130, -1, true, 1, AdequacyCell::kNeedsImprovement, false},
      {"fat at 90 %", 17, 90, -1, true, 1, AdequacyCell::kLikelyAdequate, false},
      {"80 % without an EAR", 5, 80, -1, true, 1, AdequacyCell::kNoAssessment, false},
      {"below the EAR", 5, 50, 80, true, 1, AdequacyCell::kNeedsImprovement, true},
      {"between the EAR and 100 %", 5, 90, 80, true, 1, AdequacyCell::kProbablyNeedsImprovement, true},
      {"an EAR of 0, 90 %", 5, 90, 0, true, 1, AdequacyCell::kProbablyNeedsImprovement, false},
      {"an EAR of 0, 20 %", 5, 20, 0, true, 1, AdequacyCell::kProbablyNeedsImprovement, false},
      // Energy and carbohydrate keep the plain colour; the marker still shows the EAR.
      {"energy", 0, 50, 80, true, 1, AdequacyCell::kNoAssessment, true},
      {"carbohydrate", 2, 50, 80, true, 1, AdequacyCell::kNoAssessment, true},
      {"a report that does not assess", 5, 50, 80, false, 1, AdequacyCell::kNoAssessment, false},
      {"ShowDietAdequacy off", 5, 50, 80, true, 0, AdequacyCell::kNoAssessment, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs().ShowDietAdequacy = c.showDietAdequacy;
    FixedBarGraphReport report;
    report.rows[c.key] = {c.percent, 100, c.ear};
    report.assessing = c.assessing;
    EXPECT_EQ(AdequacyCell::BarColorOf(c.key, report), c.colour);

    CBarGraphReportViewColItemBarDrawer drawer(report);
    drawer.SetScaleMaximum(120);
    drawer.SetDivisionCount(6);
    DrawnCell cell(300, 24);
    const AdequacyCell bar(c.key, report);
    cell.Draw(drawer, &bar, false, notThePen);
    const int first = drawer.GetTickPosition(0);
    const int last = drawer.GetLastTickPosition();
    EXPECT_EQ(cell.At(first + 3, 12), Color(c.colour.color));
    const int black = cell.CountInRow(12, 0, 299, Qt::black);
    EXPECT_EQ(black, c.marker ? CBarGraphReportViewColItemBarDrawer::kEarMarkerWidth : 0);
    if (c.marker) {
      EXPECT_EQ(cell.At(first + drawer.GetBarLength(c.ear), 12), QColor(Qt::black));
    }
    // While the report assesses, the whole scale is framed around the bar.
    const bool assessed = c.assessing && c.showDietAdequacy == 1;
    EXPECT_EQ(cell.At(last - 1, 12) == Color(CBarGraphReportViewColItemBarDrawer::kScaleFrameColor), assessed);
  }
}

TEST_F(diet_assessment, OnlyAPersonsReportAssessesAndOnlyWhereTheApplicationOffersIt) {
  Prefs().ShowDietAdequacy = 1;
  View({analysistest::kFat});
  CPersonDoc ann(analysistest::Ann());
  CRecipeDoc chili(analysistest::Chili());
  // This product does not offer the assessment.
  {
    CPersonBarGraphReportHandler person;
    ReportGrid grid;
    analysistest::Refresh(person, grid, ann);
    EXPECT_EQ(person.IsDietAdequacyAvailable(), 0);
    EXPECT_EQ(BarOfRow(grid, 0), AdequacyCell::kNoAssessment);
  }
  bartest::FeatureFlagsContext offered(2);
  {
    // Ann's fat, 15.3 g a day of 65: within the limit.
    CPersonBarGraphReportHandler person;
    ReportGrid grid;
    analysistest::Refresh(person, grid, ann);
    EXPECT_EQ(person.IsDietAdequacyAvailable(), 1);
    EXPECT_EQ(BarOfRow(grid, 0), AdequacyCell::kLikelyAdequate);
    // Switching the preference off needs only the rows refreshed.
    Prefs().ShowDietAdequacy = 0;
    person.Populate(&grid, 0);
    EXPECT_EQ(BarOfRow(grid, 0), AdequacyCell::kNoAssessment);
    Prefs().ShowDietAdequacy = 1;
  }
  CRecipeBarGraphReportHandler recipe;
  ReportGrid grid;
  analysistest::Refresh(recipe, grid, chili);
  EXPECT_EQ(recipe.IsDietAdequacyAvailable(), 0);
  EXPECT_EQ(BarOfRow(grid, 0), AdequacyCell::kNoAssessment);
}
