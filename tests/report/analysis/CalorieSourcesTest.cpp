// The calories-and-fats bar graphs: the shares of a recipe without items, the rest of the fat
// above and below what the kinds of fat cover, the colours and ordinals of the preferences, and
// the bars as painted: a share of 50.0 against 50.1 on the 0 to 50 scale, a quarter of the
// calories from fat on the wide grid's 0 to 30 scale and on the narrow grid's 0 to 50, and the
// narrow grids' texts.
#include <QImage>
#include <QPainter>
#include <map>

#include "BarFixture.h"
#include "CalorieSourcesFixture.h"
#include "report/analysis/PersonCaloriesAndFatsBarGraphReportHandler.h"
#include "report/analysis/RecipeCaloriesAndFatsBarGraphReportHandler.h"
#include "report/framework/ReportPainter.h"

using analysistest::kCalories;
using analysistest::kGram;
using bartest::Color;
using reportframework::ReportGrid;
using namespace sourcestest;

namespace {

// 100 g of a food of these grams per 100 g (energy, protein, carbohydrate, fat and the rest).
std::unique_ptr<CRecipe> RecipeOf(const std::map<int, double>& nutrients) {
  IngredientBuilder food;
  food.Name(QStringLiteral("Mix")).Basis(100).Measure(1, kGram, 1);
  for (const auto& [key, value] : nutrients) food.Nutrient(key, value);
  return RecipeBuilder().Name(QStringLiteral("Dish")).Servings(1).Item(food.Build(), 100, kGram).Build();
}

// The report text with '|' for the tab and a line break for CR LF.
QString Readable(QString text) {
  text.replace(QLatin1Char('\t'), QLatin1Char('|'));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

// A handler's grid painted as an image and the centre line of a row's bars.
struct PaintedGrid {
  explicit PaintedGrid(ReportGrid& grid) {
    const reportframework::ReportPainter painter(grid.GetModel(), grid.GetPaintManager());
    image = QImage(painter.SizeHint() + QSize(20, 0), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    painter.Paint(p, QRect(QPoint(0, 0), painter.SizeHint()));
    int top = painter.HeaderHeight();
    for (int row = 0; row < static_cast<int>(painter.Rows().size()); ++row) {
      const int height = painter.RowHeight(row);
      bandMiddles.push_back(top + (height - CBarGraphReportColItemBarDrawer::kBandHeight) / 2 +
                            CBarGraphReportColItemBarDrawer::kBandHeight / 2);
      top += height;
    }
  }
  // The length of the bar that starts at tick 0 in the row: up to its dark right edge.
  int BarLength(int row, int tick0, int right) const {
    const QColor shadow = Color(CBarGraphReportColItemBarDrawer::kBarShadowColor);
    for (int x = right; x > tick0; --x)
      if (image.pixelColor(x, bandMiddles[static_cast<size_t>(row)]) == shadow) return x - tick0;
    return 0;
  }
  QImage image;
  std::vector<int> bandMiddles;
};

class calorie_sources : public CalorieSourcesTest {
 protected:
  template <class Handler>
  QString TextOf(Handler& handler, CTARQDocument& document) {
    analysistest::Refresh(handler, grid, document);
    return Readable(handler.GetReportText(QLatin1Char('\t')));
  }

  ReportGrid grid;
};

}  // namespace

TEST_F(calorie_sources, ARecipeWithoutItemsShowsZeroPercentAndNoBars) {
  CRecipeDoc document(RecipeBuilder().Name(QStringLiteral("Nothing")).Servings(1).Build());
  CRecipeCaloriesAndFatsBarGraphReportHandler handler;
  EXPECT_EQ(TextOf(handler, document), QStringLiteral("Calories and Fats Bar Graph:\n"
                                                      "Source of Total Calories||||Source of Calories from Fat||\n"
                                                      "Protein|0%|||Saturated Fat|0%|\n"
                                                      "Carbohydrate|0%|||Monounsaturated Fat|0%|\n"
                                                      "Total Fat|0%|||Polyunsaturated Fat|0%|\n"
                                                      "Alcohol|0%|||Trans Fat|0%|\n"
                                                      "||||Other|0%|\n"
                                                      "\n"
                                                      "\n"));
  const PaintedGrid painted(grid);
  for (CBarGraphReportColItemBarDrawer* drawer : {&handler.GetTotalCaloriesDrawer(), &handler.GetFatDrawer()}) {
    for (int row = 0; row < 5; ++row)
      EXPECT_EQ(painted.BarLength(row, drawer->GetTickPosition(0), drawer->GetLastTickPosition() + 10), 0) << row;
  }
}

TEST_F(calorie_sources, TheRestOfTheFatAboveAndBelowTheSumOfItsKinds) {
  // Half of the calories from fat (10 g, 90 kcal, beside 22.5 g of carbohydrate).
  const struct {
    const char* what;
    double saturated, mono, poly, trans;
    const char* rows;
  } cases[] = {
      {"the kinds cover 8 of 10 g", 3, 3, 2, 0,
       "Saturated Fat|15.00%|\nMonounsaturated Fat|15.00%|\nPolyunsaturated Fat|10.00%|\nTrans Fat|0%|\n"
       "Other|10.00%|\n"},
      {"the kinds add up to 11 of 10 g", 6, 5, 0, 0,
       "Saturated Fat|30.00%|\nMonounsaturated Fat|25.00%|\nPolyunsaturated Fat|0%|\nTrans Fat|0%|\nOther|0%|\n"},
  };
  Prefs().OtherColor = RGB(1, 2, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CRecipeDoc document(RecipeOf({{kCalories, 180},
                                  {kCarbohydrate, 22.5},
                                  {analysistest::kFat, 10},
                                  {kSaturated, c.saturated},
                                  {kMono, c.mono},
                                  {kPoly, c.poly},
                                  {kTrans, c.trans}}));
    CRecipeSourceOfCaloriesFromFatBarGraphReportHandler handler;
    EXPECT_EQ(TextOf(handler, document),
              QStringLiteral("Calories and Fats Bar Graph:\nSource of Calories from Fat||\n") +
                  QString::fromLatin1(c.rows) + QStringLiteral("\n\n"));
    // The rest is the row named Other (nutrient 17), in OtherColor with the ordinal 4.
    const auto* rest = grid.GetModel().GetRecord(4)->GetItem(2)->GetBarCell();
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->GetBarColor(), (BarColor{RGB(1, 2, 3), 4}));
  }
}

TEST_F(calorie_sources, ColoursAndOrdinalsComeFromThePreferences) {
  CPreferences& prefs = Prefs();
  prefs.ProteinColor = 0x000011;
  prefs.CarbohydratesColor = 0x000022;
  prefs.FatTotalColor = 0x000033;
  prefs.AlcoholColor = 0x000044;
  prefs.SatFatColor = 0x001100;
  prefs.MonoFatColor = 0x002200;
  prefs.PolyFatColor = 0x003300;
  prefs.TransFattyAcidsColor = 0x004400;
  prefs.OtherColor = 0x005500;
  CRecipeDoc document(RecipeOf({{kCalories, 100}, {kProtein, 5}}));
  CRecipeCaloriesAndFatsBarGraphReportHandler handler;
  analysistest::Refresh(handler, grid, document);
  const struct {
    int key;
    BarColor total, fat;
  } cases[] = {
      {kProtein, {0x000011, 0}, {0xFFFFFF, -1}},
      {kCarbohydrate, {0x000022, 1}, {0xFFFFFF, -1}},
      {analysistest::kFat, {0x000033, 2}, {0x005500, 4}},
      {kAlcohol, {0x000044, 3}, {0xFFFFFF, -1}},
      {kSaturated, {0xFFFFFF, -1}, {0x001100, 0}},
      {kMono, {0xFFFFFF, -1}, {0x002200, 1}},
      {kPoly, {0xFFFFFF, -1}, {0x003300, 2}},
      {kTrans, {0xFFFFFF, -1}, {0x004400, 3}},
      {analysistest::kSodium, {0xFFFFFF, -1}, {0xFFFFFF, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(handler.GetTotalCaloriesBarColor(c.key), c.total);
    EXPECT_EQ(handler.GetCaloriesFromFatBarColor(c.key), c.fat);
  }
  // Only protein gives calories here; a key that is no source has no share.
  EXPECT_DOUBLE_EQ(handler.GetPercentOfTotalCalories(kProtein), 100.0);
  EXPECT_EQ(handler.GetPercentOfTotalCalories(analysistest::kSodium), -1.0);
  EXPECT_EQ(handler.GetPercentOfCaloriesFromFat(analysistest::kSodium), 0.0);
  // The bars of the grid carry them: row 1 is carbohydrate and monounsaturated fat.
  const reportframework::ReportRecord* row = grid.GetModel().GetRecord(1);
  EXPECT_EQ(row->GetItem(2)->GetBarCell()->GetBarColor(), (BarColor{0x000022, 1}));
  EXPECT_EQ(row->GetItem(6)->GetBarCell()->GetBarColor(), (BarColor{0x002200, 1}));
}

TEST_F(calorie_sources, AShareOfFiftyEndsOnTheLastTickAndMoreShowsTheArrow) {
  Prefs().ProteinColor = RGB(200, 0, 0);
  for (const double protein : {50.0, 50.1}) {
    SCOPED_TRACE(protein);
    CRecipeDoc document(RecipeOf({{kCalories, 400}, {kProtein, protein}, {kCarbohydrate, 100 - protein}}));
    CRecipeCaloriesAndFatsBarGraphReportHandler handler;
    analysistest::Refresh(handler, grid, document);
    const PaintedGrid painted(grid);
    const CBarGraphReportColItemBarDrawer& drawer = handler.GetTotalCaloriesDrawer();
    const int last = drawer.GetLastTickPosition();
    const int y = painted.bandMiddles[0];
    // The bar fills the scale; past the last tick only the arrow head of a larger share.
    EXPECT_EQ(painted.image.pixelColor(last - 2, y), QColor(200, 0, 0));
    EXPECT_EQ(painted.image.pixelColor(last + 5, y) == QColor(200, 0, 0), protein > 50.0);
    if (protein == 50.0) {
      EXPECT_EQ(painted.BarLength(0, drawer.GetTickPosition(0), last + 20), last - drawer.GetTickPosition(0));
    }
  }
}

TEST_F(calorie_sources, AQuarterOfTheCaloriesFromFatFillsFiveSixthsOfTheWideBarAndHalfOfTheNarrow) {
  // Saturated fat gives 25 % of the calories: half of the fat, which gives half.
  CRecipeDoc document(RecipeOf({{kCalories, 180}, {kCarbohydrate, 22.5}, {analysistest::kFat, 10}, {kSaturated, 5}}));
  CRecipeCaloriesAndFatsBarGraphReportHandler wide;
  analysistest::Refresh(wide, grid, document);
  const PaintedGrid wideImage(grid);
  const CBarGraphReportColItemBarDrawer& fat = wide.GetFatDrawer();
  const int wideSpan = fat.GetLastTickPosition() - fat.GetTickPosition(0);
  EXPECT_EQ(wideImage.BarLength(0, fat.GetTickPosition(0), fat.GetLastTickPosition() + 1),
            static_cast<int>(wideSpan * 5.0 / 6.0 + 0.5));

  CRecipeSourceOfCaloriesFromFatBarGraphReportHandler narrow;
  ReportGrid narrowGrid;
  analysistest::Refresh(narrow, narrowGrid, document);
  const PaintedGrid narrowImage(narrowGrid);
  const CBarGraphReportColItemBarDrawer& total = narrow.GetTotalCaloriesDrawer();
  const int narrowSpan = total.GetLastTickPosition() - total.GetTickPosition(0);
  EXPECT_EQ(narrowImage.BarLength(0, total.GetTickPosition(0), total.GetLastTickPosition() + 1),
            static_cast<int>(narrowSpan / 2.0 + 0.5));
}

TEST_F(calorie_sources, TheNarrowGridsTexts) {
  CRecipeDoc document(RecipeOf({{kCalories, 180}, {kProtein, 10}, {kCarbohydrate, 12.5}, {analysistest::kFat, 10}}));
  CRecipeSourceOfTotalCaloriesBarGraphReportHandler total;
  // The fifth row has no source on this side: it stays blank and out of the text.
  EXPECT_EQ(TextOf(total, document), QStringLiteral("Calories and Fats Bar Graph:\n"
                                                    "Source of Total Calories||\n"
                                                    "Protein|22.22%|\n"
                                                    "Carbohydrate|27.78%|\n"
                                                    "Total Fat|50.00%|\n"
                                                    "Alcohol|0%|\n"
                                                    "\n"
                                                    "\n"));
  EXPECT_EQ(grid.GetModel().GetRecordCount(), 5);
  EXPECT_EQ(grid.GetModel().GetRecord(4)->GetItemCount(), 0);
  EXPECT_EQ(Readable(total.GetGridText(QLatin1Char('\t'))),
            QStringLiteral("Source of Total Calories||\nProtein|22.22%|\nCarbohydrate|27.78%|\nTotal Fat|50.00%|\n"
                           "Alcohol|0%|\n"));

  // A person's diet log: Ann's two included days hold only fat's calories.
  CPersonDoc ann(analysistest::Ann());
  CPersonSourceOfTotalCaloriesBarGraphReportHandler person;
  ReportGrid personGrid;
  analysistest::Refresh(person, personGrid, ann);
  EXPECT_EQ(Readable(person.GetGridText(QLatin1Char('\t'))),
            QStringLiteral("Source of Total Calories||\nProtein|0%|\nCarbohydrate|0%|\nTotal Fat|100.00%|\n"
                           "Alcohol|0%|\n"));
}
