// The calories-and-fats pie chart handler over a recipe and a person's diet log: its slice
// tables, the shares it takes from the calorie sources, its one-time set-up, its printed body
// and its plain text.
#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>

#include "CalorieSourcesFixture.h"
#include "report/analysis/CaloriesAndFatsPieChartReportHandler.h"

using namespace sourcestest;

namespace {

// The values come out in slice order, so an expected list is compared by position: protein,
// carbohydrate, total fat, alcohol for the first pie.
std::vector<double> ValuesOf(const CPieChartGraph& graph) {
  std::vector<double> values;
  for (const PieSlice& slice : graph.GetSlices()) values.push_back(slice.value);
  return values;
}

// Compares element by element within an absolute 1e-9, because the shares are floating-point
// results. The sizes are checked first, which keeps the loop inside both lists and makes a missing
// or doubled slice a mismatch.
MATCHER_P(ValuesNear, expected, "") {
  if (arg.size() != expected.size()) return false;
  for (std::size_t i = 0; i < arg.size(); ++i)
    if (std::abs(arg[i] - expected[i]) > 1e-9) return false;
  return true;
}

class pie_report : public CalorieSourcesTest {
 protected:
  // Handed to each handler, which reports its slice counts into it. As a fixture member it starts
  // afresh for each test and outlives the handlers local to the test body.
  windowbase::PieSliceCount run;
  const QRect client{0, 0, 630, 450};
};

}  // namespace

TEST_F(pie_report, SliceTablesTakeNutrientNamesAndTheColoursOfTheirConstruction) {
  Prefs().ProteinColor = RGB(1, 2, 3);
  Prefs().OtherColor = RGB(4, 5, 6);
  CRecipeCaloriesAndFatsPieChartReportHandler handler(run);
  // Changed after construction but before the graphs exist. The first slice must still be RGB(1,
  // 2, 3), which shows that the colours are taken in the constructor and not in CreateGraphs.
  Prefs().ProteinColor = RGB(9, 9, 9);
  CRecipeDoc document(SourcesRecipe(kUsualFats));
  handler.CreateGraphs(&document, client);

  const struct {
    CPieChartGraph* graph;
    QStringList labels;
  } graphs[] = {
      {&handler.GetTotalCaloriesGraph(), {"Protein", "Carbohydrate", "Total Fat", "Alcohol"}},
      {&handler.GetFatGraph(),
       {"Saturated Fat (7-10%)", "Monounsaturated Fat (10-15%)", "Polyunsaturated Fat (up to 10%)", "Trans Fat",
        "Other"}},
  };
  for (const auto& g : graphs) {
    const std::vector<PieSlice>& slices = g.graph->GetSlices();
    // An assertion that stops the test, since the loop below indexes the labels by slice position.
    ASSERT_EQ(static_cast<int>(slices.size()), g.labels.size());
    for (std::size_t i = 0; i < slices.size(); ++i) {
      EXPECT_EQ(slices[i].label, g.labels[static_cast<int>(i)]);
      // The code of a slice equals its position in its own pie, so both pies count from 0.
      EXPECT_EQ(slices[i].code, static_cast<int>(i));
    }
    EXPECT_EQ(g.graph->GetRenderer().GetDecimals(), 1);
  }
  EXPECT_EQ(handler.GetTotalCaloriesGraph().GetTitle(), QStringLiteral("Source of Total Calories"));
  EXPECT_EQ(handler.GetFatGraph().GetTitle(), QStringLiteral("Source of Calories from Fat"));
  EXPECT_EQ(handler.GetTotalCaloriesGraph().GetSlices()[0].colour, RGB(1, 2, 3));
  // This colour was left alone after construction, so the current preference is still the one the
  // handler took.
  EXPECT_EQ(handler.GetTotalCaloriesGraph().GetSlices()[2].colour, Prefs().FatTotalColor);
  EXPECT_EQ(handler.GetFatGraph().GetSlices()[4].colour, RGB(4, 5, 6));
}

// The totals add up to 100, and the fat pie splits the 36 of Total Fat. With the usual fats the
// kinds make 9 + 13.5 + 4.5 + 4.5 = 31.5, leaving 4.5 for Other. With too many they make 18 + 18 +
// 9 = 45, which would leave -9, so Other stops at 0.
TEST_F(pie_report, SharesComeFromTheCalorieSourcesAndTheRestOfTheFatIsNeverNegative) {
  const struct {
    const char* name;
    // A factory instead of a document, so that recipes and diet logs fit in one table and each
    // case builds its own.
    std::function<std::unique_ptr<CTARQDocument>()> document;
    bool person;
    std::vector<double> total, fat;
  } cases[] = {
      {"recipe",
       [] { return std::make_unique<CRecipeDoc>(SourcesRecipe(kUsualFats)); },
       false,
       {16, 40, 36, 8},
       {9, 13.5, 4.5, 4.5, 4.5}},
      {"fat kinds above the fat",
       [] { return std::make_unique<CRecipeDoc>(SourcesRecipe(kTooManyFats)); },
       false,
       {16, 40, 36, 8},
       {18, 18, 9, 0, 0}},
      {"recipe without items",
       [] { return std::make_unique<CRecipeDoc>(EmptyRecipe()); },
       false,
       {0, 0, 0, 0},
       {0, 0, 0, 0, 0}},
      {"diet log",
       [] { return std::make_unique<CPersonDoc>(SourcesPerson()); },
       true,
       {16, 40, 36, 8},
       {9, 13.5, 4.5, 4.5, 4.5}},
      {"a person's pies over a recipe",
       [] { return std::make_unique<CRecipeDoc>(SourcesRecipe(kUsualFats)); },
       true,
       {0, 0, 0, 0},
       {0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // Declared before the handler so that it is destroyed after it: the handler keeps a pointer to
    // the document, not a copy.
    const std::unique_ptr<CTARQDocument> document = c.document();
    std::unique_ptr<CCaloriesAndFatsPieChartReportHandler> handler;
    // The flag picks the handler, not the document. The last case pairs a person's handler with a
    // recipe on purpose: the slices are still there, but all their values are 0.
    if (c.person)
      handler = std::make_unique<CPersonCaloriesAndFatsPieChartReportHandler>(run);
    else
      handler = std::make_unique<CRecipeCaloriesAndFatsPieChartReportHandler>(run);
    handler->CreateGraphs(document.get(), client);
    EXPECT_THAT(ValuesOf(handler->GetTotalCaloriesGraph()), ValuesNear(c.total)) << c.name;
    EXPECT_THAT(ValuesOf(handler->GetFatGraph()), ValuesNear(c.fat)) << c.name;
  }
}

TEST_F(pie_report, PopulateFollowsTheDocumentOnceTheGraphsExist) {
  CRecipeDoc document(SourcesRecipe(kUsualFats));
  CRecipeCaloriesAndFatsPieChartReportHandler handler(run);
  handler.Populate();  // before the graphs: nothing to fill
  // The slices are added by CreateGraphs, so a handler that is only constructed has none, and an
  // early Populate must not add them.
  EXPECT_TRUE(handler.GetTotalCaloriesGraph().GetSlices().empty());
  handler.CreateGraphs(&document, client);
  document.GetRecipe()->RemoveItemAt(0);
  // The slices hold values copied at the last fill. Removing the item leaves the 40 in place until
  // Refresh reads the document again.
  EXPECT_EQ(handler.GetTotalCaloriesGraph().GetSlices()[1].value, 40.0);
  handler.Refresh(0);
  EXPECT_THAT(ValuesOf(handler.GetTotalCaloriesGraph()), ValuesNear(std::vector<double>{0, 0, 0, 0}));
}

TEST_F(pie_report, GraphsAreCreatedOnceAndPlacedSideBySide) {
  CRecipeDoc document(SourcesRecipe(kUsualFats));
  CRecipeDoc other(SourcesRecipe(kTooManyFats));
  CRecipeCaloriesAndFatsPieChartReportHandler handler(run);
  handler.LayoutGraphs(client);  // before the graphs: nothing to place
  EXPECT_FALSE(handler.AreGraphsCreated());
  EXPECT_EQ(handler.GetTotalCaloriesRect(), QRect());

  handler.CreateGraphs(&document, client);
  ASSERT_TRUE(handler.AreGraphsCreated());
  // (630 - 30) / 2 = 300 wide each, 10 apart, the full height.
  EXPECT_EQ(handler.GetTotalCaloriesRect(), QRect(10, 0, 300, 450));
  // The second pie starts at 10 + 300 + 10 = 320 and ends at 620, which leaves 10 free at the
  // right as well.
  EXPECT_EQ(handler.GetFatRect(), QRect(320, 0, 300, 450));
  // Both pies reserve the fat pie's legend rows at once.
  EXPECT_EQ(run.Largest(), 5);

  // A second call must change nothing, though both its arguments differ. Taking the new area would
  // make the graphs (200 - 30) / 2 = 85 wide.
  handler.CreateGraphs(&other, QRect(0, 0, 200, 200));
  EXPECT_EQ(handler.GetDocument(), &document);
  EXPECT_EQ(handler.GetTotalCaloriesRect(), QRect(10, 0, 300, 450));
  // Repeating the set-up on the same graphs would add the slices again, giving 8 here and 10 in
  // the fat pie.
  EXPECT_EQ(handler.GetTotalCaloriesGraph().GetSlices().size(), 4u);
  EXPECT_EQ(handler.GetFatGraph().GetSlices().size(), 5u);
  // The other recipe has 0 for Other, so 4.5 shows that the values still come from the first
  // document.
  EXPECT_EQ(handler.GetFatGraph().GetSlices()[4].value, 4.5);

  // A resize keeps 10 above and 30 below the graphs.
  handler.LayoutGraphs(QRect(0, 0, 830, 600));
  // (830 - 30) / 2 = 400 wide and 600 - 10 - 30 = 560 high. CreateGraphs applied no such margins
  // above and below: it used the full 450.
  EXPECT_EQ(handler.GetTotalCaloriesRect(), QRect(10, 10, 400, 560));
  EXPECT_EQ(handler.GetFatRect(), QRect(420, 10, 400, 560));
  // An area without width or without height is ignored and the last usable rectangles stay.
  for (const QRect& empty : {QRect(0, 0, 0, 600), QRect(0, 0, 830, 0)}) {
    handler.LayoutGraphs(empty);
    EXPECT_EQ(handler.GetTotalCaloriesRect(), QRect(10, 10, 400, 560));
  }
}

TEST_F(pie_report, ThePrintedPiesEndNineLinesAboveTheBottomOfTheBody) {
  CRecipeDoc document(SourcesRecipe(kUsualFats));
  CRecipeCaloriesAndFatsPieChartReportHandler handler(run);
  handler.CreateGraphs(&document, client);
  QImage page(800, 1000, QImage::Format_RGB32);
  QPainter painter(&page);
  // Body 700 x 800 at (50, 100), lines 20 high: the graphs end at 900 - 9 x 20 - 10 = 710 and are
  // (700 - 30) / 2 = 335 wide, 10 apart; each chart starts 33 below its graph's top.
  handler.PrintBody(painter, QRect(50, 100, 700, 800), 20);
  // Read from the layout the renderer kept while printing, not from pixels. The graph's top is 100
  // + 10 = 110, so the chart starts at 143; its left is 50 + 10 = 60.
  EXPECT_EQ(handler.GetTotalCaloriesGraph().GetRenderer().GetLayout().client, QRect(60, 143, 335, 710 - 143));
  // 60 + 335 + 10 = 405, and the right side at 740 stays 10 inside the body's 750.
  EXPECT_EQ(handler.GetFatGraph().GetRenderer().GetLayout().client, QRect(405, 143, 335, 710 - 143));
}

TEST_F(pie_report, TheTextsListTheSlicesUnderTheirTitles) {
  CRecipeDoc document(SourcesRecipe(kUsualFats));
  CRecipeCaloriesAndFatsPieChartReportHandler handler(run);
  handler.CreateGraphs(&document, client);
  // The text has two decimals although the renderers are set to one, so 13.5 reads 13.50 here. A
  // blank line parts the two pies.
  const QString graphs = QStringLiteral(
      "Source of Total Calories\r\n"
      "Protein\t16.00\r\n"
      "Carbohydrate\t40.00\r\n"
      "Total Fat\t36.00\r\n"
      "Alcohol\t8.00\r\n"
      "\r\n"
      "Source of Calories from Fat\r\n"
      "Saturated Fat (7-10%)\t9.00\r\n"
      "Monounsaturated Fat (10-15%)\t13.50\r\n"
      "Polyunsaturated Fat (up to 10%)\t4.50\r\n"
      "Trans Fat\t4.50\r\n"
      "Other\t4.50\r\n");
  EXPECT_EQ(handler.GetGraphsText(QLatin1Char('\t')), graphs);
  // The report text is the graphs' text between a heading line and two blank lines.
  EXPECT_EQ(handler.GetReportText(QLatin1Char('\t')),
            QStringLiteral("Calories and Fats Pie Chart:\r\n") + graphs + QStringLiteral("\r\n\r\n"));

  CRecipeDoc empty(EmptyRecipe());
  CRecipeCaloriesAndFatsPieChartReportHandler none(run);
  none.CreateGraphs(&empty, client);
  // Without items every slice is still listed, and a zero is written as a bare 0, without
  // decimals. The separator passed in stands only between label and value.
  EXPECT_EQ(none.GetReportText(QLatin1Char(',')), QStringLiteral("Calories and Fats Pie Chart:\r\n"
                                                                 "Source of Total Calories\r\n"
                                                                 "Protein,0\r\n"
                                                                 "Carbohydrate,0\r\n"
                                                                 "Total Fat,0\r\n"
                                                                 "Alcohol,0\r\n"
                                                                 "\r\n"
                                                                 "Source of Calories from Fat\r\n"
                                                                 "Saturated Fat (7-10%),0\r\n"
                                                                 "Monounsaturated Fat (10-15%),0\r\n"
                                                                 "Polyunsaturated Fat (up to 10%),0\r\n"
                                                                 "Trans Fat,0\r\n"
                                                                 "Other,0\r\n"
                                                                 "\r\n\r\n"));
}
