// The recipe report's sections that read the database, on both backends: the HACCP points under
// their parents, a claim the recipe qualifies for, and the whole report's plain text.
#include "RecipeReportFixture.h"
#include "food/NutrientContentClaims.h"
#include "person/PersonTypes.h"
#include "reference/ReferenceLoaders.h"
#include "support/DbTest.h"

using namespace recipereporttest;
using reporttexttest::Golden;
using reporttexttest::kSeparator;

namespace {

// Runs the report against a real database: DbTest supplies the connection settings of the backend
// under test, and RecipeReportEnvironment supplies the application around the report. SetUp
// connects the application and loads the lists, a test calls Open to pair a pie with the handler,
// and the handler then builds or exports sections.
class recipe_report : public DbTest, public RecipeReportEnvironment {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip or fatal failure inside DbTest::SetUp ends only that function, so it has to be
    // checked here. Otherwise the steps below would run without a usable database.
    if (IsSkipped() || HasFatalFailure()) return;
    Install();
    // The HACCP section reads through the application's own connection. Unconnected, it shows
    // "Failed to open the database connection." and has no rows.
    ASSERT_TRUE(app.ConnectWithConnectionString(Settings().ToText(), false));
    const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
    // One error text serves the three loaders. Each ASSERT leaves SetUp at the first failure, so
    // the text printed belongs to the loader that failed.
    QString error;
    ASSERT_TRUE(LoadYieldInfoList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadClaimNutrientsList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadClaimsList(conn, error)) << error.toStdString();
    // The fixture's nutrients have no categories, so the Nutrients section is expected as a plain
    // list without group rows.
    Prefs().ShowNutrientCategories = 0;
    // A recipe's compare-to profile is the person library's: known before the recipe is made.
    RegisterPersonObjectTypes();
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the application's environment goes first, while the database side
    // of the fixture is still up. GoogleTest also calls TearDown after a SetUp that returned
    // early.
    Uninstall();
    DbTest::TearDown();
  }
  // The report of the pie, its HACCP points given.
  void Open(std::initializer_list<int> haccpPoints) {
    // Call this before using the handler member. The points are always passed on, so an empty list
    // means a pie without points, not ApplePie's default of one cold foods point.
    document = std::make_unique<CRecipeDoc>(ApplePie(haccpPoints));
    // The handler gets a plain pointer and the fixture keeps ownership, so replacing the document
    // calls for a new Initialize.
    handler.Initialize(document.get());
  }

  // Declared before the handler so that it is destroyed after it: the handler's sections never
  // outlive the recipe they point to. Both are destroyed only after TearDown.
  std::unique_ptr<CRecipeDoc> document;
  RecipeReportHandler handler;
};

}  // namespace

TEST_P(recipe_report, HACCPPointsFollowTheirParentsPath) {
  const struct {
    // An initializer_list only refers to its elements. They live as long as the cases array
    // because the struct is an aggregate initialized in place; a constructor taking the list would
    // end that.
    std::initializer_list<int> points;
    QStringList rows;
  } cases[] = {
      {{kColdFoodsPoint}, {"Receiving : ", "    -Receive cold foods at 41 °F (5 °C) or below"}},
      {{kColdFoodsPoint, kPoultryPoint, kFrozenFoodsPoint},
       {"Receiving : ", "    -Receive cold foods at 41 °F (5 °C) or below", "    -Receive frozen foods frozen solid",
        "Cooking : ", "    -Cook poultry to 165 °F (74 °C) for less than 1 second (instantaneous)"}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows.join(QLatin1Char('/')).toStdString());
    // A new handler for each case starts without sections, so no rows can remain from the case
    // before.
    RecipeReportHandler report;
    auto pie = std::make_unique<CRecipeDoc>(ApplePie(c.points));
    report.Initialize(pie.get());
    report.Build({40});
    // The second case gives the keys as 11, 21, 12, yet 12 is expected beside 11 under
    // "Receiving", ahead of "Cooking": rows are grouped by parent, not kept in selection order.
    // The four blanks are part of the row's text; a real child row would start with '>'.
    EXPECT_EQ(Rows(*report.GridSection(40)->GetReportControl()), c.rows);
  }
  // Checked once after the loop, so a message from any of the three cases fails the test,
  // including the pie without points.
  EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(recipe_report, AClaimComesAfterTheEmptyDisclosureAndItsBreak) {
  Open({});
  CRecipe& pie = *document->GetRecipe();
  ClaimFlags flags;
  // A serving holds about 0.91 mg of sodium (7.25 mg in the pie, divided by 8), little enough for
  // the "sodium free" claim expected below.
  const int claim = pie.GetClaimId(reporttexttest::kSodium, flags);
  // Stops here when no claim was found, since the id is stored in the recipe next.
  ASSERT_GT(claim, 0);
  CNutrientContentClaims& claims = pie.GetNutrientContentClaims();
  claims.SetClaimId(reporttexttest::kSodium, claim);
  // Storing the claim's id and showing the claim are separate settings; the expected line needs
  // the claim shown.
  claims.SetShowClaim(reporttexttest::kSodium, true);
  // Build takes its ids directly, whatever sections the user has chosen.
  handler.Build({44});
  // No disclosure, the break after it, the claim's line and the last line of the layout.
  EXPECT_EQ(Rows(*handler.GridSection(44)->GetReportControl()), (QStringList{"", "", "Sodium: sodium free", ""}));

  // A label that takes no claims: the section says why instead, and the text report too.
  pie.SetLabelOption(CreateLabelOption(LabelCountryUS, LabelTypeChildInfants));
  // Building again refills the same section: the sodium line must be gone although the claim is
  // still set in the recipe.
  handler.Build({44});
  const QStringList rows = Rows(*handler.GridSection(44)->GetReportControl());
  // The message wraps to the page width over several rows. Joining them and collapsing the blanks
  // compares the wording without depending on where the lines break.
  EXPECT_EQ(rows.join(QLatin1Char(' ')).simplified(),
            QStringLiteral("Nutrient content claims are not allowed on foods for infants and children under 2 years "
                           "of age: no claim is made for this label."));
  pie.SetLabelOption(CreateLabelOption(LabelCountryCanada, LabelTypeStandard));
  // Unlike Build, ExportText takes its sections from the user's choice, so 44 must be chosen
  // first.
  Choose({44});
  reportframework::ReportPrintInfo info;
  EXPECT_EQ(handler.ExportText(&info, QRect(0, 0, RecipeReportHandler::kPageWidth, 1000), kSeparator.unicode()),
            Golden("Nutrient Content Claims\nNutrient content claims are made by the United States rules, which a "
                   "Canadian label does not follow: no claim is made for this label.\n\n"));
}

TEST_P(recipe_report, TheWholeReportAsPlainText) {
  Open({kColdFoodsPoint});
  // Section 46 needs a label page; without one it shows "Failed to create label", which the last
  // check of this test would catch.
  GiveLabel(*document->GetRecipe());
  // This profile is the source of the recommended amounts: 76.03 kcal against 2577.16 gives the
  // 2.95% in the spreadsheet and the bar graph.
  document->GetRecipe()->SetCompareStandardProfile(ObjectKey(kStandardMale31To50, 1, ObjStandardProfile));
  // The MyPlate groups are nutrients of their own.
  testReference::StoreNutrient(524, QStringLiteral("MyPlate - Grains"), QStringLiteral("oz eq"));
  // The pie's foods carry no amounts of these nutrients, so the MyPlate intake rows show "--"
  // while the recommended rows have values.
  testReference::StoreNutrient(525, QStringLiteral("MyPlate - Vegetables"), QStringLiteral("cup eq"));
  testReference::StoreNutrient(510, QStringLiteral("MyPlate - Fruits"), QStringLiteral("cup eq"));
  testReference::StoreNutrient(521, QStringLiteral("MyPlate - Dairy"), QStringLiteral("cup eq"));
  testReference::StoreNutrient(526, QStringLiteral("MyPlate - Protein Foods"), QStringLiteral("oz eq"));
  // These are all the ids the section factory accepts, and their order here is the order of the
  // expected text.
  Choose({31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56});
  reportframework::ReportPrintInfo info;
  // The amounts are per serving, 400 g / 8 = 50 g. Apple is 300 / 8 = 37.5 g at 52 kcal per 100 g,
  // or 19.50; flour gives 34.13 and butter 22.41, so the crust has 56.53 and the total is 76.03.
  // The crust's own rows are not added again. The second spreadsheet rounds each row for the
  // label, 56.53 to 60, and has no total.
  const QString text =
      handler.ExportText(&info, QRect(0, 0, RecipeReportHandler::kPageWidth, 1000), kSeparator.unicode());
  // In the chosen order; 38, 46, 54 and 55 write nothing of their own, and 53 stays 53. The
  // recommendations and MyPlate are those of the recipe's profile.
  EXPECT_EQ(
      text,
      Golden("Recipe Info\n"
             "Apple Pie\n"
             "\n"
             "User Code: \n"
             "Number of Servings: 8  (50 g per serving)\n"
             "Weight: 400.00 g \n"
             "\n"
             "\n"
             "Foodlist\n"
             "Item Name|Quantity|Measure|TARQ Code\n"
             "Apple|300|Gram|\n"
             "Crust|100|Gram|\n"
             "\n"
             "\n"
             "Recipe Items\n"
             "\n"
             "\n"
             "\n"
             "Nutrients\n"
             "Calories|76.03|kcal\n"
             "Total Fat|2.69|g\n"
             "Sodium|0.91|mg\n"
             "\n"
             "\n"
             "Yields And Measures\n"
             "Apple Pie\n"
             "    Total Yield: 100%\n"
             "        Cooked Yield: 100%\n"
             "        % Refuse: 0%\n"
             "\n"
             "    Measures:\n"
             "\n"
             "\n"
             "\n"
             "Groups\n"
             "\n"
             "\n"
             "Preparation Method\n"
             "\n"
             "\n"
             "\n"
             "\n"
             "\n"
             "\n"
             "\n"
             "\n"
             "Notes\n"
             "Serve warm.\n"
             "\n"
             "HACCPs\n"
             "Receiving : \n"
             "Receive cold foods at 41 °F (5 °C) or below\n"
             "\n"
             "\n"
             "Audit\n"
             "\n"
             "\n"
             "Ingredient Statement\n"
             "English Alt. Name: \n"
             "INGREDIENTS:  Apple, Crust (Flour, Butter).\n"
             "French Alt. Name: \n"
             "INGRÉDIENTS:  Apple, Crust (Flour, Butter).\n"
             "Spanish Alt. Name: \n"
             "INGREDIENTES:  Apple, Crust (Flour, Butter).\n"
             "\n"
             "Allergen Statement\n"
             "Contains Crustacean Shellfish, Eggs, Fish, Milk, Peanuts, Soybeans, Tree Nuts, Wheat.\n"
             "Contient Crustacés, Œufs, Poisson, Lait, Arachides, Soja, Noix, Blé.\n"
             "Contiene Mariscos crustáceos, Huevos, Pescado, Leche, Cacahuates, Soya, Nueces de árbol, Trigo.\n"
             "\n"
             // The items hold tree nuts, fish and crustacean shellfish, none by its source.
             "Apple Pie : the allergen statement names Crustacean Shellfish, not the species of crustacean shellfish: "
             "mark the ingredient that holds it with the group of its source under Crustacean Shellfish (Database > "
             "Modify Database, Allergens).\n"
             "Apple Pie : the allergen statement names Fish, not the species of fish: mark the ingredient that holds "
             "it with the group of its source under Fish (Database > Modify Database, Allergens).\n"
             "Apple Pie : the allergen statement names Tree Nuts, not the type of tree nut: mark the ingredient that "
             "holds it with the group of its source under Tree Nuts (Database > Modify Database, Allergens).\n"
             "\n"
             "Nutrient Content Claims\n"
             "\n"
             "\n"
             "Ingredients By Percent Weight\n"
             "Apple|75.000000\n"
             "Crust|25.000000\n"
             "     Flour|18.750000\n"
             "     Butter|6.250000\n"
             "\n"
             "\n"
             "Spreadsheet\n"
             "Item Name|Quantity|Measure|Calories (kcal)|Total Fat (g)|Sodium (mg)\n"
             "Apple Pie|||||\n"
             "Apple|37.5|Gram|19.50|0.06|0.38\n"
             "Crust|12.5|Gram|56.53|2.63|0.53\n"
             "Flour|9.375|Gram|34.13|0.09|0.19\n"
             "Butter|3.125|Gram|22.41|2.53|0.34\n"
             "Total|||76.03|2.69|0.91\n"
             "% Recommendation (DRI Male (31-50 years))|||2.95|3.35|0.06\n"
             "\n"
             "\n"
             "Spreadsheet\n"
             "Item Name|Quantity|Measure|Calories (kcal)|Total Fat (g)|Sodium (mg)\n"
             "Apple Pie|||||\n"
             "Apple|37.5|Gram|20|0|0\n"
             "Crust|12.5|Gram|60|2.5|0\n"
             "Flour|9.375|Gram|35|0|0\n"
             "Butter|3.125|Gram|20|2.5|0\n"
             "\n"
             "\n"
             "Multi-Column\n"
             "Nutrients|Per Serving|Per 100g||Nutrients|Per Serving|Per 100g\n"
             "Calories (kcal)|76.03|152.06||Sodium (mg)|0.91|1.81\n"
             "Total Fat (g)|2.69|5.38|\n"
             "\n"
             "\n"
             "Single Nutrient Report\n"
             "Item Name|Quantity|Measure|Calories (kcal)|Percent|\n"
             "Crust|12.5|Gram|56.53|74.35%|\n"
             "Flour|9.375|Gram|34.13|44.88%|\n"
             "Butter|3.125|Gram|22.41|29.47%|\n"
             "Apple|37.5|Gram|19.50|25.65%|\n"
             "Total|||76.03|\n"
             "\n"
             "\n"
             "Bar Graph Report\n"
             "Nutrients|Per Serving|Rcmd|% Rcmd|\n"
             "Calories (kcal)|76.03|2577.16|2.95%|\n"
             "Total Fat (g)|2.69|80.18|3.35%|\n"
             "Sodium (mg)|0.91|1500.00|0.06%|\n"
             "\n"
             "\n"
             "Calories and Fats Pie Chart:\n"
             "Source of Total Calories\n"
             "|0\n"
             "|0\n"
             "Total Fat|100.00\n"
             "|0\n"
             "\n"
             "Source of Calories from Fat\n"
             " (7-10%)|0\n"
             " (10-15%)|0\n"
             " (up to 10%)|0\n"
             "|0\n"
             "Other|100.00\n"
             "\n"
             "\n"
             "Calories and Fats Bar Graph:\n"
             "Source of Total Calories||||Source of Calories from Fat||\n"
             "|0%||||0%|\n"
             "|0%||||0%|\n"
             "Total Fat|100.00%||||0%|\n"
             "|0%||||0%|\n"
             "||||Other|100.00%|\n"
             "\n"
             "\n"
             "MyPlate Report\n"
             "Group|Percent of Rec.|Comparison|Amount (Daily)\n"
             " Grains Intake|-- || --\n"
             " Grains Recommended||| 9 oz equivalent\n"
             " Vegetables Intake|-- || --\n"
             " Vegetables Recommended||| 3.5 cup equivalent\n"
             " Fruits Intake|-- || --\n"
             " Fruits Recommended||| 2 cup equivalent\n"
             " Dairy Intake|-- || --\n"
             " Dairy Recommended||| 3 cup equivalent\n"
             " Protein Foods Intake|-- || --\n"
             " Protein Foods Recommended||| 6.5 oz equivalent\n"
             "\n"
             "\n"));
  // No section may have reported a problem, including those that add no text of their own, such as
  // the label in 46.
  EXPECT_EQ(Shown(), QStringList());
}

// TEST_P bodies run only through an instantiation of their suite, so a new TEST_P of recipe_report
// is covered by this line as well.
VARDOLIN_DB_TEST_SUITE(recipe_report);
