// The MyPlate report: a person of 2000 kcal against the 2000 kcal pattern (percentages, amounts,
// bars against the largest of the ten amounts), the energy level of profiles without an energy
// recommendation, the grid's rows, cells and bars, the group captions, the titles, a document of
// another kind, the heading and the advice as placed on a painter, the plate inside the heading
// block, and the grid's lines as painted.
#include <QImage>
#include <QPainter>

#include "AnalysisFixture.h"
#include "RecordingPainter.h"
#include "app/IngredientDoc.h"
#include "person/MyPyramidInfo.h"
#include "platform/Prompt.h"
#include "report/analysis/MyPyramidColumnProperties.h"
#include "report/analysis/MyPyramidReportHandler.h"
#include "report/framework/ReportColumn.h"
#include "report/framework/ReportFonts.h"
#include "report/framework/ReportPainter.h"

using analysistest::kGram;
using reportframework::ReportGrid;

namespace {

// The order here is the report's order of groups, numbered 1 to 5 from grains to protein, and not
// the numeric order of the keys. Group records are looked up by that number, not by key.
enum : int { kPlateGrains = 524, kPlateVegetables = 525, kPlateFruits = 510, kPlateDairy = 521, kPlateProtein = 526 };
using PlateAmounts = std::vector<std::pair<int, double>>;

// Values are given per 100 g and the callers eat or serve 100 g, so the numbers passed in are the
// ones that appear in the report. A group missing from the list gets no value at all, which the
// report treats differently from a value of 0.
std::unique_ptr<CBaseFoodInterface> PlateFood(const PlateAmounts& per100g) {
  IngredientBuilder food;
  food.Name(QStringLiteral("Plate")).Basis(100).Measure(1, kGram, 1);
  for (const auto& [key, value] : per100g) food.Nutrient(key, value);
  return food.Build();
}

// Ann Lee, 42, 61.9 kg, 167.6 cm, lightly active: a day of 100 g of the food; her own energy
// recommendation when one is given.
std::unique_ptr<CPerson> PlateEater(const PlateAmounts& per100g, double energy = 2000) {
  testsupport::PersonBuilder ann;
  ann.Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
      .Profile(testsupport::MakeProfile(42, 1, 61.9, 167.6, 2))
      .Day(2100001, QStringLiteral("Mon"), testsupport::Utc(2011, 5, 16))
      .Food(testsupport::MealFood(PlateFood(per100g), 100, kGram, testsupport::mealtype::Lunch, 2100001));
  if (energy >= 0) ann.Recommendation(0, energy);
  return ann.Build();
}

// Soup: one serving of 100 g of the food, compared with the standard profile of the key (none
// for -1).
std::unique_ptr<CRecipe> PlateSoup(const PlateAmounts& per100g, int profile = -1) {
  return RecipeBuilder()
      .Name(QStringLiteral("Soup"))
      .ServingWeight(100)
      .Item(PlateFood(per100g), 100, kGram)
      .With([profile](CRecipe& recipe) { recipe.SetCompareStandardProfile(ObjectKey(profile, 1, ObjStandardProfile)); })
      .Build();
}

QString PlateText(QString text) {
  text.replace(QLatin1Char('\t'), QLatin1Char('|'));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

class myplate_report : public analysistest::AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    StoreGroups(QStringLiteral("MyPlate - Grains"));
  }
  // Only the grains caption varies. A test that wants another one clears the nutrient list and
  // calls this again, as SetUp() has already stored the usual one.
  static void StoreGroups(const QString& grains) {
    testReference::StoreNutrient(kPlateGrains, grains, QStringLiteral("oz eq"));
    testReference::StoreNutrient(kPlateVegetables, QStringLiteral("MyPlate - Vegetables"), QStringLiteral("cup eq"));
    testReference::StoreNutrient(kPlateFruits, QStringLiteral("MyPlate - Fruits"), QStringLiteral("cup eq"));
    testReference::StoreNutrient(kPlateDairy, QStringLiteral("MyPlate - Dairy"), QStringLiteral("cup eq"));
    testReference::StoreNutrient(kPlateProtein, QStringLiteral("MyPlate - Protein Foods"), QStringLiteral("oz eq"));
  }

  ReportGrid grid;
};

}  // namespace

// Percentages are intake over recommendation: 4.5 of 6 oz is 75 %, 2.5 of 2.5 cups 100 %, and 11
// of 5.5 oz 200 %, with no cap at 100. The food has no value for fruits, so that intake shows
// dashes. Pattern index 5 belongs to 2000 kcal; with index 0 at 1000 and index 3 at 1600, that
// fits a step of 200 kcal per index.
TEST_F(myplate_report, APersonOf2000KcalAgainstThe2000KcalPattern) {
  CPersonDoc document(
      PlateEater({{kPlateGrains, 4.5}, {kPlateVegetables, 2.5}, {kPlateDairy, 3}, {kPlateProtein, 11}}));
  CPersonMyPyramidReportHandler handler;
  analysistest::Refresh(handler, grid, document);
  EXPECT_EQ(handler.GetPatternIndex(), 5);
  EXPECT_EQ(handler.GetPatternName(), QStringLiteral("2000 Calories Pattern"));
  EXPECT_EQ(PlateText(handler.ExportText(QLatin1Char('\t'))),
            QStringLiteral("MyPlate Report\n"
                           "Group|Percent of Rec.|Comparison|Amount (Daily)\n"
                           " Grains Intake|75 % || 4.50 oz equivalent\n"
                           " Grains Recommended||| 6 oz equivalent\n"
                           " Vegetables Intake|100 % || 2.50 cup equivalent\n"
                           " Vegetables Recommended||| 2.5 cup equivalent\n"
                           " Fruits Intake|-- || --\n"
                           " Fruits Recommended||| 2 cup equivalent\n"
                           " Dairy Intake|100 % || 3.00 cup equivalent\n"
                           " Dairy Recommended||| 3 cup equivalent\n"
                           " Protein Foods Intake|200 % || 11.00 oz equivalent\n"
                           " Protein Foods Recommended||| 5.5 oz equivalent\n"
                           "\n"
                           "\n"));
  // The largest of the ten amounts (11 oz of protein) is the scale; the 0.5 stays.
  const struct {
    int group;
    double intake, intakeBar, recommendedBar;
  } bars[] = {
      {1, 4.5, 4.5 / 11 * 100 + 0.5, 6.0 / 11 * 100 + 0.5},
      {3, 0, 0, 2.0 / 11 * 100 + 0.5},  // no food carries fruits: no bar
      {5, 11, 100, 5.5 / 11 * 100 + 0.5},
  };
  // A bar is the amount as a share of the scale plus 0.5: 6 of 11 gives 54.55 and so a bar of
  // 55.05. The largest amount would come to 100.5 but stays at 100, the end of the scale. The
  // intake of a group without data has a bar of 0, without the 0.5.
  for (const auto& c : bars) {
    SCOPED_TRACE(c.group);
    const MyPlateGroupRecord& record = handler.GetGroupRecord(c.group);
    EXPECT_EQ(record.intake, c.intake);
    EXPECT_DOUBLE_EQ(record.intakeBar, c.intakeBar);
    EXPECT_DOUBLE_EQ(record.recommendedBar, c.recommendedBar);
  }
  // Groups run from 1 to 5. A number just outside that range gives a record with blank texts, so
  // asking for one does no harm.
  EXPECT_EQ(handler.GetGroupRecord(0).intakeText, QString());
  EXPECT_EQ(handler.GetGroupRecord(6).percentText, QString());
}

TEST_F(myplate_report, AGroupThatNoFoodCarriesSaysThereIsNoData) {
  // A 0 is a value; a group that no food of the day carries has no data, whatever the others.
  const struct {
    const char* variant;
    PlateAmounts amounts;
    const char* fruits;
    bool bar;
  } cases[] = {
      {"fruits of 0", {{kPlateFruits, 0}}, " Fruits Intake|0 % || 0 cup equivalent", true},
      {"fruits of 1.5", {{kPlateFruits, 1.5}}, " Fruits Intake|75 % || 1.50 cup equivalent", true},
      {"no fruits value", {{kPlateGrains, 6}}, " Fruits Intake|-- || --", false},
      {"no values at all", {}, " Fruits Intake|-- || --", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    CPersonDoc document(PlateEater(c.amounts));
    CPersonMyPyramidReportHandler handler;
    analysistest::Refresh(handler, grid, document);
    const QStringList lines = PlateText(handler.ExportText(QLatin1Char('\t'))).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(6), QString::fromLatin1(c.fruits));
    const MyPlateGroupRecord& fruits = handler.GetGroupRecord(3);
    EXPECT_EQ(fruits.hasIntake, c.bar);
    // An intake of 0 still has a bar, because 0.5 is added to its share of 0; without data the bar
    // is exactly 0. A bar above 0 therefore tells a stored 0 from a missing value.
    EXPECT_EQ(fruits.intakeBar > 0, c.bar);
  }
}

// A recommendation, when there is one, is taken as it is: 1800 stays 1800 even for profile 100.
// With -1 for none, profiles 100 and 4700 fall back to 2000, while 900 and -1 give -1, which means
// no level.
TEST_F(myplate_report, ProfilesWithoutAnEnergyRecommendation) {
  const struct {
    double recommendation;
    int profile;
    double level;
  } levels[] = {{-1, 100, 2000}, {-1, 4700, 2000}, {-1, 900, -1}, {-1, -1, -1}, {1800, 100, 1800}};
  for (const auto& c : levels)
    EXPECT_EQ(CMyPyramidReportHandler::EnergyLevelOf(c.recommendation, c.profile), c.level) << c.profile;

  // The adult label profiles have no energy value of their own; another profile without one
  // (here a compared person whose energy cannot be worked out) takes the first pattern. The
  // recipe is analysed on a copy: the document stays as it was.
  auto unknown = testsupport::PersonBuilder()
                     .Names(QStringLiteral("No"), QStringLiteral("Body"))
                     .Profile(testsupport::MakeProfile(30, gendercode::kNotSet))
                     .Build();
  auto byPerson = PlateSoup({{kPlateGrains, 1}});
  byPerson->SetComparePerson(std::move(unknown));
  // Level 2000 lands on pattern 5 and no level on pattern 0. Profile 900 has no fallback in
  // EnergyLevelOf(), so its pattern 8 has to come from an energy recommendation of its own.
  const struct {
    const char* what;
    std::unique_ptr<CRecipe> recipe;
    int pattern;
  } cases[] = {
      {"US label adult", PlateSoup({{kPlateGrains, 1}}, 100), 5},
      {"Canadian label adult", PlateSoup({{kPlateGrains, 1}}, 4700), 5},
      {"DRI Male (31-50 years)", PlateSoup({{kPlateGrains, 1}}, 900), 8},
      {"a person without energy", std::move(byPerson), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case is reached through a const reference and cannot give up its recipe, so the document
    // gets a clone that it can own.
    CRecipeDoc document(c.recipe->Clone());
    CRecipeMyPyramidReportHandler handler;
    handler.AttachReportControl(nullptr, &document);
    EXPECT_EQ(handler.GetPatternIndex(), c.pattern);
    EXPECT_FALSE(document.IsModified());
  }
}

TEST_F(myplate_report, TenRowsOfFourColumnsWithBarsInTheThird) {
  CPersonDoc document(PlateEater({{kPlateGrains, 4.5}, {kPlateFruits, 1}}));
  CPersonMyPyramidReportHandler handler;
  analysistest::Refresh(handler, grid, document);
  const reportframework::ReportModel& model = grid.GetModel();

  ASSERT_EQ(model.GetColumnCount(), 4);
  const struct {
    const char* caption;
    int width;
    int alignment;
  } columns[] = {{"Group", 220, 0}, {"Percent of Rec.", 100, 2}, {"Comparison", 150, 2}, {"Amount (Daily)", 150, 0}};
  for (int i = 0; i < 4; ++i) {
    const IColumnProperties* properties = handler.GetColumnProperties(i);
    EXPECT_EQ(properties->GetCaption(), QString::fromLatin1(columns[i].caption));
    EXPECT_EQ(properties->GetWidth(), columns[i].width);
    EXPECT_EQ(properties->GetAlignment(), columns[i].alignment);
    EXPECT_EQ(handler.GetColumnBarDrawer(i) != nullptr, i == 2) << i;
  }
  EXPECT_EQ(handler.GetBarDrawer().GetScaleMaximum(), 100);
  EXPECT_EQ(handler.GetBarDrawer().GetDivisionCount(), 5);

  ASSERT_EQ(model.GetRecordCount(), 10);
  const int keys[] = {kPlateGrains, kPlateVegetables, kPlateFruits, kPlateDairy, kPlateProtein};
  // COLORREF holds red in the lowest byte and blue in the third, so 0x2082F5 is red 0xF5, green
  // 0x82, blue 0x20. The order follows the keys above, one entry per group.
  const COLORREF colors[] = {0x2082F5, 0x6AB530, 0x2C25C9, 0xEFAE00, 0xA15069};
  for (int row = 0; row < 10; ++row) {
    SCOPED_TRACE(row);
    // Rows come in pairs: row 4 is 4 / 2 + 1 = group 3 and even, so it is the fruits intake; row 5
    // is the same group's recommendation.
    const int group = row / 2 + 1;
    const bool recommendation = row % 2 == 1;
    const reportframework::ReportRecord* record = model.GetRecord(row);
    ASSERT_EQ(record->GetItemCount(), 4);
    const auto* label = dynamic_cast<const CMyPyramidReportRecordItemText*>(record->GetItem(0));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->IsRecommendationRow(), recommendation);
    EXPECT_TRUE(label->GetCaption().endsWith(recommendation ? " Recommended" : " Intake"));
    EXPECT_EQ(record->GetItem(1)->GetCaption().isEmpty(), recommendation);
    for (int column = 0; column < 4; ++column) {
      // The grey of a recommendation row covers the label and the amount; the percent and bar
      // cells between them stay white.
      const bool grey = recommendation && (column == 0 || column == 3);
      EXPECT_EQ(record->GetItem(column)->GetBackgroundColor(), grey ? 0xC0C0C0u : 0xFFFFFFu) << column;
      EXPECT_EQ(record->GetItem(column)->GetTextColor(), 0u) << column;
      EXPECT_EQ(record->GetItem(column)->GetBarCell() != nullptr, column == 2) << column;
    }
    const IBarGraphColumnItemProperties* bar = record->GetItem(2)->GetBarCell();
    ASSERT_TRUE(bar);
    const MyPlateGroupRecord& values = handler.GetGroupRecord(group);
    EXPECT_EQ(bar->GetBarPercent(), recommendation ? values.recommendedBar : values.intakeBar);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(bar->GetBarColor(), (BarColor{colors[group - 1], 3}));
    EXPECT_EQ(bar->GetNutrientKey(), keys[group - 1]);
    EXPECT_TRUE(record->GetItem(2)->GetCaption().isEmpty());
  }

  // A refresh keeps ten rows and their bar cells.
  handler.Populate(&grid, IReportHandler::kRebuildColumns);
  handler.Populate(&grid, 0);
  EXPECT_EQ(model.GetRecordCount(), 10);
  // The column properties keep an entry per bar cell, apart from the model's rows, so they have to
  // be renewed along with the rows: if a refresh only added to them, the count would grow past 10
  // while the model still had ten records.
  EXPECT_EQ(dynamic_cast<CBarGraphColumnProperties*>(handler.GetColumnProperties(2))->GetItemPropertiesCount(), 10);
}

TEST_F(myplate_report, GroupCaptionsDropTenCharactersWhateverTheyAre) {
  ClearNutrientInfoList();
  // "MyPlate - " is exactly ten characters long, so nothing is left of the caption. The label is a
  // space, the rest of the caption and " Intake", which here puts two spaces in front.
  StoreGroups(QStringLiteral("MyPlate - "));
  EXPECT_EQ(CMyPyramidReportHandler::GetIntakeLabel(1), QStringLiteral("  Intake"));
  EXPECT_EQ(CMyPyramidReportHandler::GetRecommendedLabel(1), QStringLiteral("  Recommended"));
  EXPECT_EQ(CMyPyramidReportHandler::GetIntakeLabel(5), QStringLiteral(" Protein Foods Intake"));
  CPersonDoc document(PlateEater({}));
  CPersonMyPyramidReportHandler handler;
  analysistest::Refresh(handler, grid, document);
  EXPECT_EQ(grid.GetModel().GetRecord(0)->GetItem(0)->GetCaption(), QStringLiteral("  Intake"));
}

// The title is what follows the first colon of the window's caption, or the whole caption if it
// has none. Later colons stay, so "MyPlate: Ann: Lee" gives "Ann: Lee". A recipe with a standard
// profile or a compared person then gets "Compared to" and that name; a recipe with neither keeps
// the bare title.
TEST_F(myplate_report, TitlesFromTheWindowsCaption) {
  auto namedPerson = PlateEater({});
  auto byPerson = PlateSoup({});
  byPerson->SetComparePerson(PlateEater({}));
  const struct {
    const char* what;
    std::unique_ptr<CBaseFoodDocument> document;
    const char* caption;
    const char* title;
  } cases[] = {
      {"a standard profile", std::make_unique<CRecipeDoc>(PlateSoup({}, 900)), "MyPlate: Soup",
       "Soup Compared to DRI Male (31-50 years)"},
      {"a compared person", std::make_unique<CRecipeDoc>(std::move(byPerson)), "MyPlate: Soup",
       "Soup Compared to Ann Lee"},
      {"no profile", std::make_unique<CRecipeDoc>(PlateSoup({})), "MyPlate: Soup", "Soup"},
      {"a caption without a colon", std::make_unique<CRecipeDoc>(PlateSoup({})), "Soup", "Soup"},
      {"the first colon", std::make_unique<CPersonDoc>(std::move(namedPerson)), "MyPlate: Ann: Lee", "Ann: Lee"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CMyPyramidReportHandler> handler;
    if (dynamic_cast<CRecipeDoc*>(c.document.get()))
      handler = std::make_unique<CRecipeMyPyramidReportHandler>();
    else
      handler = std::make_unique<CPersonMyPyramidReportHandler>();
    // The document has to be set before the title is asked for, since the name after "Compared to"
    // comes from it.
    handler->SetDocument(c.document.get());
    EXPECT_EQ(handler->GetTitle(QString::fromLatin1(c.caption)), QString::fromLatin1(c.title));
  }
}

TEST_F(myplate_report, ADocumentOfAnotherKindIsNotCompared) {
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService scope(&prompts);
  CIngredientDoc document(PlateFood({{kPlateGrains, 4}}));
  CRecipeMyPyramidReportHandler handler;
  handler.SetDocument(&document);
  // An ingredient is neither a person nor a recipe, so there is no level to work out: the call
  // returns -1 and puts up a single prompt.
  EXPECT_EQ(handler.GetCalorieLevel(nullptr, nullptr), -1);
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown().front().text, QStringLiteral("Unknown document type"));
  EXPECT_EQ(prompts.Shown().front().buttons, platform::PromptButtons::Ok);
}

TEST_F(myplate_report, TheHeadingAndTheAdviceWhereTheyBelong) {
  Prefs().StandardOfMeasure = 0;
  CPersonDoc person(PlateEater({}, 1600));
  CPersonMyPyramidReportHandler handler;
  handler.AttachReportControl(nullptr, &person);
  ASSERT_EQ(handler.GetPatternIndex(), 3);
  RecordingPaintDevice device;
  {
    QPainter painter(&device);
    handler.DrawHeader(painter, QStringLiteral("Ann Lee"), 10, 5);
    handler.DrawAdvice(painter, 10, 400);
  }
  const QFont report = reportframework::FontFromLogFont(Prefs().ReportFont);
  enum { kPlain, kBold, kLarge };
  // Positions are the origin passed in plus fixed offsets: the heading starts at (10, 5), so the
  // profile line at y 47 is 42 below it, and the advice starts at (10, 400), so its first line is
  // 20 below. The vegetable lines are indented by 20 and follow one another at 16. The height is
  // cut, not rounded: 167.6 cm is 65.98 inches and shows as 5 ft. 5 in.
  const struct {
    const char* text;
    int x, y, font;
  } texts[] = {
      {"Ann Lee", 10, 25, kLarge},
      {"Age: 42 Yrs.", 100, 47, kBold},
      {"Height: 5 ft. 5 in.", 190, 47, kBold},
      {"Weight: 136.47 lb.", 325, 47, kBold},
      {"BMI: 22.04", 650, 47, kBold},
      {"My Plate - Intake vs Recommendation", 145, 80, kLarge},
      {"1600 Calories Pattern", 145, 115, kLarge},
      {"Make at least half your grains whole grains.", 10, 420, kBold},
      {"Vary the vegetables that you eat:", 10, 450, kBold},
      {"Dark Green Vegetables = 2.00 cups weekly", 30, 467, kPlain},
      {"Red & Orange Vegetables = 1.50 cups weekly", 30, 483, kPlain},
      {"Beans and Peas = 2.50 cups weekly", 30, 499, kPlain},
      {"Starchy Vegetables = 2.00 cups weekly", 30, 515, kPlain},
      {"Other Vegetables = 5.50 cups weekly", 30, 531, kPlain},
  };
  for (const auto& c : texts) {
    SCOPED_TRACE(c.text);
    const RecordedText* text = device.Find(QString::fromLatin1(c.text));
    ASSERT_TRUE(text);
    // Find() also accepts part of a text, as the search for "Other Vegetables = " further down
    // shows, so the whole text is compared here.
    EXPECT_EQ(text->text, QString::fromLatin1(c.text));
    EXPECT_NEAR(text->topLeft.x(), c.x, 0.5);
    EXPECT_NEAR(text->topLeft.y(), c.y, 1.0);
    EXPECT_EQ(text->font.bold(), c.font != kPlain);
    EXPECT_EQ(text->font.pixelSize(), c.font == kLarge ? 20 : report.pixelSize());
  }

  // A recipe without a profile has no profile line; the rest stands. The first pattern's
  // vegetables.
  CRecipeDoc soup(PlateSoup({}));
  CRecipeMyPyramidReportHandler recipe;
  recipe.AttachReportControl(nullptr, &soup);
  EXPECT_TRUE(recipe.GetHeaderLines().isEmpty());
  RecordingPaintDevice plain;
  {
    QPainter painter(&plain);
    recipe.DrawHeader(painter, QStringLiteral("Soup"), 0, 0);
    recipe.DrawAdvice(painter, 0, 0);
  }
  EXPECT_FALSE(plain.Find(QStringLiteral("Age: ")));
  EXPECT_TRUE(plain.Find(QStringLiteral("1000 Calories Pattern")));
  ASSERT_TRUE(plain.Find(QStringLiteral("Other Vegetables = ")));
  EXPECT_EQ(plain.Find(QStringLiteral("Other Vegetables = "))->text,
            QStringLiteral("Other Vegetables = 3.50 cups weekly"));
}

TEST_F(myplate_report, ProfileLinesInEitherSystemOfMeasure) {
  // Centimetres are cut to whole numbers, so 167.6 shows as 167. 152.4 cm is exactly 60 inches and
  // has to give 5 ft. 0 in.; a conversion that came out a hair below would be cut to 4 ft. 11 in.
  // For a weight of -1 the number is left out and the unit stays.
  const struct {
    int system;
    double kilograms;
    double centimetres;
    const char* height;
    const char* weight;
  } cases[] = {
      {0, 61.9, 167.6, "5 ft. 5 in.", "136.47 lb."},
      {0, 61.9, 152.4, "5 ft. 0 in.", "136.47 lb."},  // exactly 5 feet
      {1, 61.9, 167.6, "167 cm", "61.90 kg"},
      {1, -1, 167.6, "167 cm", " kg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.system);
    Prefs().StandardOfMeasure = c.system;
    QStringList lines;
    CMyPyramidReportHandler::BuildHeaderLines(testsupport::MakeProfile(3.5, 1, c.kilograms, c.centimetres, 2), lines);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[1], QStringLiteral("3.50 Yrs."));
    EXPECT_EQ(lines[2], QString::fromLatin1(c.height));
    EXPECT_EQ(lines[3], QString::fromLatin1(c.weight));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("BMI: ")));
  }
}

TEST_F(myplate_report, ThePlateStandsInTheHeadingBlockBesideItsTexts) {
  // The texts beside the plate start 135 to the right of the heading's origin, so the plate has to
  // end before 10 + 135. QRect::right() and bottom() give the last pixel inside, one less than
  // left plus width or top plus height.
  const QRect plate = CMyPyramidReportHandler::GetPlateRect(10, 5);
  EXPECT_EQ(plate.size(), QSize(110, 100));
  EXPECT_GE(plate.left(), 10);
  EXPECT_LT(plate.right(), 10 + 135);
  EXPECT_GT(plate.top(), 5 + 42 + 15);  // below the profile line
  EXPECT_LE(plate.bottom(), 5 + CMyPyramidReportHandler::kHeadingHeight);

  QImage image(900, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    CMyPyramidReportHandler::DrawPlate(painter, plate);
  }
  // Every group's colour shows inside the picture, nothing outside it.
  for (int group = 1; group <= 5; ++group) {
    const QColor color = platform::ColorFromColorRef(CMyPyramidReportHandler::GetGroupInfo(group).color);
    // Only exact matches of the colour are counted, so a pixel blended with its surroundings falls
    // out of both counts. A group has to show on more than 100 pixels inside the plate and on none
    // elsewhere in the picture.
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == color) ++(plate.contains(x, y) ? inside : outside);
    EXPECT_GT(inside, 100) << group;
    EXPECT_EQ(outside, 0) << group;
  }
}

TEST_F(myplate_report, ALinePerGroupUnderItsRecommendationRow) {
  CPersonDoc document(PlateEater({{kPlateGrains, 6}}));
  CPersonMyPyramidReportHandler handler;
  analysistest::Refresh(handler, grid, document);
  grid.GetPaintManager().SetGridLines(true, false);
  const reportframework::ReportPainter painter(grid.GetModel(), grid.GetPaintManager());
  QImage image(painter.SizeHint(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    painter.Paint(p, QRect(QPoint(0, 0), painter.SizeHint()));
  }
  const QColor line = platform::ColorFromColorRef(grid.GetPaintManager().GetGridColor());
  const std::vector<int>& widths = painter.ColumnWidths();
  // bottom is the last pixel line of the row at hand. It starts at the header's last line, and
  // adding a row's height moves it to the last line of that row: a header of 20 and a first row of
  // 18 would give 19, then 37.
  int bottom = painter.HeaderHeight() - 1;
  for (int row = 0; row < 10; ++row) {
    SCOPED_TRACE(row);
    bottom += painter.RowHeight(row);
    // Across the label, the percent and the amount; the bar cell draws its own scale lines.
    for (const int x : {widths[0] / 2, widths[0] + widths[1] / 2, widths[0] + widths[1] + widths[2] + 20})
      EXPECT_EQ(image.pixelColor(x, bottom) == line, row % 2 == 1) << x;
    // The column lines, also right of the bars.
    const int middle = bottom - painter.RowHeight(row) / 2;
    for (const int x : {widths[0] - 1, widths[0] + widths[1] + widths[2] - 1})
      EXPECT_EQ(image.pixelColor(x, middle), line) << x;
  }
  // The grains bar fills the scale in the group's colour (6 oz of 6: 100).
  const CBarGraphReportColItemBarDrawer& drawer = handler.GetBarDrawer();
  // The sample point lies halfway along the scale, at 50. With five divisions the nearest scale
  // lines stand at 40 and 60, so the point meets the bar's colour and not a line.
  const int middle = painter.HeaderHeight() + painter.RowHeight(0) / 2;
  EXPECT_EQ(image.pixelColor((drawer.GetTickPosition(0) + drawer.GetLastTickPosition()) / 2, middle),
            platform::ColorFromColorRef(0x2082F5));
}
