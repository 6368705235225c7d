// The plain text of the ingredient, recipe and person report sections, block by block, over
// small items on both backends: a maker's ingredient and a user's, a recipe with a sub-recipe,
// HACCP points, measures and costs, and a person with client, medical and weight data, groups
// and three diet days.
#include <functional>

#include "ReportTextFixture.h"
#include "app/IngredientDoc.h"
#include "app/PersonDoc.h"
#include "app/RecipeDoc.h"
#include "app/TARQAuditList.h"
#include "database/DaxRecordset.h"
#include "food/AuditTrail.h"
#include "food/IngredientStatement.h"
#include "food/IngredientStatementInfo.h"
#include "person/Person.h"
#include "reference/ReferenceLoaders.h"
#include "report/output/ExportIngredientReport.h"
#include "report/output/ExportPersonReport.h"
#include "report/output/ExportRecipeReport.h"
#include "report/output/ReportTextBlocks.h"
#include "support/DbTest.h"
#include "support/ItemBuilders.h"
#include "support/PersonBuilders.h"
#include "support/ProfileBuilder.h"

using namespace reporttexttest;
using reportoutput::kLineEnd;
using testsupport::Utc;

namespace {

// Reference data keys: the groups "Fruits" and "Example Items", the yield "Cooked", HACCP
// points below "Receiving" and "Cooking", and the major allergens.
enum : int { kFruitsGroup = 103, kExampleItemsGroup = 11, kCookedYield = 3 };
enum : int { kColdFoodsPoint = 11, kFrozenFoodsPoint = 12, kPoultryPoint = 21 };
// These two keys are the ends of a run of eight, 401 to 408, that Apple walks with a plain loop,
// so they must stay the first and last major allergen.
enum : int { kMilk = 401, kSoybeans = 408 };

// An audit trail of one entry.
void AddAudit(CBaseFoodInterface& item, const QString& line) {
  // A new, empty list is installed before the entry is added, so the item ends up with exactly one
  // audit entry whatever it held before.
  item.GetAuditHandler().SetAuditList(std::make_unique<CTARQAuditList>());
  CAuditEntry entry(1, Utc(2011, 5, 14), QStringLiteral("ann"), QStringLiteral("Created"));
  // The line text carries its own CR LF from the caller. The Audit blocks expected below show this
  // line followed by blank lines, so a line passed without its line end would change the
  // comparison.
  entry.SetLineText(line);
  item.GetAuditHandler().AddAudit(entry);
}

// Apples with milk as their one major allergen; their serving measure lacks its gram weight.
IngredientBuilder Apple(int key, int makersCode) {
  // The builder is returned before Build, so a test can add to it, as MakersIngredient does with a
  // USDA code. Sodium is left out on purpose: a missing value is expected as an empty cell
  // ("Sodium||mg"), while the stored 0 for vegetables is expected as "0". The cup weighs 125 g as
  // it is and 110 g under the cooked yield, which tells the two yields apart in the text. The 8
  // percent refuse turns a cooked yield of 100% into a total yield of 92%.
  return IngredientBuilder(key)
      .Name(QStringLiteral("Apple"))
      .CommonName(QStringLiteral("Apples, raw"))
      .TarqCode(makersCode)
      .UserCode(QStringLiteral("APL"))
      .Basis(100)
      .Nutrient(kCalories, 52)
      .Nutrient(kFat, 0.17)
      .Nutrient(kVegetables, 0)
      .Nutrient(kFruits, 1.25)
      .Nutrient(kFruit, 1)
      .Measure(1, kCup, 125)
      .Measure(1, kServing, -1)
      .Cost(1, kCup, 0.75)
      .CookedYield(1, 100, 8)
      .Measure(1, kCup, 110, kCookedYield)
      .Group(kFruitsGroup)
      .Group(kExampleItemsGroup)
      .With([](CIngredient& apple) {
        // Each of the eight keys gets an explicit answer, true for 401 and false for 402 to 408.
        // An allergen without an answer is a different case: the pie of the offline test sets
        // none, and its statement names all eight.
        for (int allergen = kMilk; allergen <= kSoybeans; ++allergen) apple.SetGroup(allergen, allergen == kMilk);
        CIngredientStatementInfo statement;
        // The first argument picks the language: 1 comes out under the English headings and 2
        // under the French ones. The first text is the alternative name and the second is what
        // follows INGREDIENTS, hence the singular and the plural here.
        statement.SetStatement(1, true, QStringLiteral("Apple"), QStringLiteral("Apples"));
        statement.SetStatement(2, true, QStringLiteral("Pomme"), QStringLiteral("Pommes"));
        apple.SetIngredientStatementInfo(statement);
        // The memo holds CR LF because Golden turns every line break of an expected text into CR
        // LF. A bare line feed here would not match.
        apple.SetMemo(QStringLiteral("Crisp\r\nRed"));
        // The two dates differ so that a swap would show. They are expected in the info block of a
        // user's ingredient and are absent from that of a maker's.
        apple.SetCreateDate(Utc(2011, 5, 14));
        apple.SetModifyDate(Utc(2012, 6, 1));
        AddAudit(apple, QStringLiteral("05/14/2011 12:00 PM - ann - Created\r\n"));
      });
}

// Joins the database test with the report environment. Base classes are built before members and
// destroyed after them, so the application in ReportTextEnvironment outlives the handler below.
class report_text : public DbTest, public ReportTextEnvironment {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip or a fatal failure inside DbTest::SetUp returns from that function alone, so it has
    // to be checked here before the application is set up and connected.
    if (IsSkipped() || HasFatalFailure()) return;
    Install();
    // The application is given the test database's connection string, so the connections that the
    // loaders and the report blocks use lead to the same data. A failed ASSERT in SetUp keeps the
    // test body from running.
    ASSERT_TRUE(app.ConnectWithConnectionString(Settings().ToText(), false));
    const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
    QString error;
    // Yields and activity levels are read from the database, unlike the measures and nutrients
    // that Install stores by hand, so they can be loaded only once the connection is open. A
    // failure prints the loader's own message.
    ASSERT_TRUE(LoadYieldInfoList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadActivityLevelInfoList(conn, error)) << error.toStdString();
  }
  // GoogleTest calls TearDown even when SetUp skipped or failed, so this may run without Install
  // having been called. Uninstall allows for that: it just resets the display services and clears
  // lists. The order is the reverse of SetUp.
  void TearDown() override {
    Uninstall();
    DbTest::TearDown();
  }

  // GoogleTest makes a new fixture object for each test, so the handler starts with no document
  // and no grid content. A test points it at its document with Initialize before it exports.
  TestReportHandler handler;
};

}  // namespace

TEST_P(report_text, MakersIngredient) {
  // The apple has statements for languages 1 and 2 alone. With Spanish off, the statement and
  // allergen blocks are expected in English and French.
  Prefs().ShowSpanish = 0;
  // The maker's code and the USDA code are both 9003 here, and both lines of the info block must
  // show it. The With step comes on top of the one in Apple, whose memo, dates and audit line
  // still apply.
  CIngredientDoc document(Apple(1001, 9003).With([](CIngredient& apple) { apple.SetUSDACode(9003); }).Build());
  handler.Initialize(&document);
  CExportIngredientReport report(&handler);
  // The blocks are joined into one string, so the blank lines that close each block are compared
  // as well as its content. The Nutrients block lists the three nutrients Install selects, with
  // sodium empty. Vegetables, Fruits, Starch and Fruit are not in that selection and turn up under
  // MyPlate and Exchanges instead. The serving measure, stored with -1 for its weight, gets no
  // line among the measures.
  EXPECT_EQ(report.ExportIngredientInfo() + report.ExportNutrients(kSeparator) + report.ExportIngredientStatement() +
                report.ExportAllergenStatement() + report.ExportYieldsMeasuresCosts(1, 1) + report.ExportGroups() +
                report.ExportNotes() + report.ExportAudit() + report.ExportMyPlate(kSeparator) +
                report.ExportExchanges(kSeparator),
            Golden("Ingredient Info\n"
                   "Apple\n"
                   "Apples, raw\n"
                   "User Code: APL\n"
                   "TARQ Code: 9003\n"
                   "USDA Code: 9003\n"
                   "Product: \n"
                   "Supplier: \n"
                   "Gram weight: 100.00\n"
                   "\n"
                   "Nutrients\n"
                   "Calories|52.00|kcal\n"
                   "Total Fat|0.17|g\n"
                   "Sodium||mg\n"
                   "\n"
                   "\n"
                   "Ingredient Statement\n"
                   "English Alt. Name: Apple\n"
                   "INGREDIENTS: Apples\n"
                   "French Alt. Name: Pomme\n"
                   "INGRÉDIENTS: Pommes\n"
                   "\n"
                   "Allergen Statement\n"
                   "Contains Milk.\n"
                   "Contient Lait.\n"
                   "\n"
                   "Yields, Measures and Costs\n"
                   "Apple\n"
                   "    Total Yield: 92%\n"
                   "        Cooked Yield: 100%\n"
                   "        % Refuse: 8%\n"
                   "\n"
                   "    Measures:\n"
                   "        1 Cup = 125 g\n"
                   "\n"
                   "    Cost: 0.75 per 1.00 Cup\n"
                   "Cooked\n"
                   "    Total Yield: 100%\n"
                   "        Cooked Yield: 100%\n"
                   "        % Refuse: 0%\n"
                   "\n"
                   "    Measures:\n"
                   "        1 Cup = 110 g\n"
                   "\n"
                   "    Cost: \n"
                   "\n"
                   "\n"
                   "Groups\n"
                   "Fruits\n"
                   "Example Items\n"
                   "\n"
                   "\n"
                   "Notes\n"
                   "Crisp\n"
                   "Red\n"
                   "\n"
                   "Audit\n"
                   "05/14/2011 12:00 PM - ann - Created\n"
                   "\n"
                   "\n"
                   "MyPlate\n"
                   "Vegetables|0\n"
                   "Fruits|1.25\n"
                   "\n"
                   "\n"
                   "Exchanges\n"
                   "Starch|\n"
                   "Fruit|1.00\n"
                   "|\n|\n|\n|\n|\n|\n|\n|\n|\n|\n|\n"
                   "\n"
                   "\n"));
  // Comparing the text alone would miss an error prompt shown along the way, so the list of
  // prompts must be empty too.
  EXPECT_TRUE(Shown().isEmpty());
}

// A user's own ingredient, whether its maker's code is 0 or -1, shows its dates and no codes.
TEST_P(report_text, UsersIngredient) {
  // Both codes must give the same block: empty TARQ and USDA lines, then the two date lines that a
  // maker's ingredient does not have.
  for (const int code : {0, -1}) {
    CIngredientDoc document(Apple(2000101, code).Build());
    // The document is a new object in each pass, so the handler has to be pointed at it again
    // before the export.
    handler.Initialize(&document);
    EXPECT_EQ(CExportIngredientReport(&handler).ExportIngredientInfo(), Golden("Ingredient Info\n"
                                                                               "Apple\n"
                                                                               "Apples, raw\n"
                                                                               "User Code: APL\n"
                                                                               "TARQ Code: \n"
                                                                               "USDA Code: \n"
                                                                               "Product: \n"
                                                                               "Supplier: \n"
                                                                               "Creation Date: 05/14/2011\n"
                                                                               "Modification Date: 06/01/2012\n"
                                                                               "Gram weight: 100.00\n"
                                                                               "\n"))
        << "code " << code;
  }
}

TEST_P(report_text, RecipeWithASubRecipe) {
  // The Recipe Info block is expected with its cost line: 1.5 per serving times 8 servings gives
  // "12.00 (1.50 per serving)".
  Prefs().ShowCost = 1;
  // Flour at 150 g and butter at 50 g make the 200 g of crust that the pie uses, so their shares
  // of the crust are 75 and 25 percent.
  auto crust = RecipeBuilder()
                   .Name(QStringLiteral("Crust"))
                   .Servings(1)
                   .Item(IngredientBuilder().Name(QStringLiteral("Flour")).Basis(100).Build(), 150, kGram)
                   .Item(IngredientBuilder().Name(QStringLiteral("Butter")).Basis(100).Build(), 50, kGram)
                   .Build();
  // 600 g of apples and 200 g of crust make 800 g, or 100 g for each of the 8 servings. By weight
  // the apples are 75 percent and the crust 25. The crust's share is divided among its own
  // ingredients: 25 times 0.75 gives 18.75 for the flour and 25 times 0.25 gives 6.25 for the
  // butter.
  CRecipeDoc document(RecipeBuilder()
                          .Name(QStringLiteral("Apple Pie"))
                          .CommonName(QStringLiteral("Pie"))
                          .UserCode(QStringLiteral("PIE-1"))
                          .Servings(8)
                          .Item(IngredientBuilder().Name(QStringLiteral("Apple")).Basis(100).Build(), 600, kGram)
                          .Item(std::move(crust), 200, kGram)
                          .Cost(1, kServing, 1.5)
                          .With([](CRecipe& pie) {
                            // The six preparation texts come out without labels, one after
                            // another, so their different wording is what lets the comparison
                            // catch a swapped or dropped field.
                            pie.SetPreparationTime(QStringLiteral("20 min"));
                            pie.SetCookTime(QStringLiteral("45 min"));
                            pie.SetCookTemperature(QStringLiteral("375 °F"));
                            pie.SetCookMethod(QStringLiteral("Bake"));
                            pie.SetPanSize(QStringLiteral("9 in"));
                            pie.SetPreparationInstructions(QStringLiteral("Fill the crust.\r\nBake."));
                            // The block prints a heading when the parent point changes: keys 11
                            // and 12 share "Receiving" and key 21 stands under "Cooking".
                            CLongVector points;
                            for (const int key : {kColdFoodsPoint, kFrozenFoodsPoint, kPoultryPoint}) points.Add(key);
                            pie.GetSelectedHACCPs().SetKeys(points);
                            // The crust's ingredients follow it, one step in.
                            pie.GetItem(1)->SetIngredientStatementStyle(StatementStyleNested);
                          })
                          .Build());
  handler.Initialize(&document);
  // ContentSection copies its content when it is created, so the entry has to be in place before
  // SectionGrid is first asked for that id. The keys 32 and 33 are the ids handed to SectionGrid
  // below.
  handler.grids[32] = {{QStringLiteral("Item Name"), QStringLiteral("Quantity"), QStringLiteral("Measure")},
                       {QStringLiteral("Apple|600|Gram"), QStringLiteral("Crust|200|Gram")}};
  // "Apple|" splits into two cells, the second one empty, because QString::split keeps empty
  // parts. The expected line therefore still ends with a separator.
  handler.grids[33] = {{QStringLiteral("Item Name"), QStringLiteral("Cost")},
                       {QStringLiteral("Apple|"), QStringLiteral("Crust|")}};
  CExportRecipeReport report(&handler);
  // The grid blocks take their rows from the two test grids, while the other blocks read the
  // recipe itself. The arguments 1 and 0 ask for yields and measures without costs, which also
  // changes the heading to "Yields And Measures".
  EXPECT_EQ(report.ExportRecipeInfo() + report.ExportFoodlist(handler.SectionGrid(32), kSeparator) +
                report.ExportRecipeItems(handler.SectionGrid(33), kSeparator) + report.ExportPreparationMethod() +
                report.ExportHACCPs() + report.ExportNutrientContentClaims() +
                report.ExportIngredientsByPercentWeight(kSeparator) + report.ExportYieldsMeasuresCosts(1, 0),
            Golden("Recipe Info\n"
                   "Apple Pie\n"
                   "Pie\n"
                   "User Code: PIE-1\n"
                   "Number of Servings: 8  (100 g per serving)\n"
                   "Weight: 800.00 g \n"
                   "Cost: 12.00 (1.50 per serving)\n"
                   "\n"
                   "\n"
                   "Foodlist\n"
                   "Item Name|Quantity|Measure\n"
                   "Apple|600|Gram\n"
                   "Crust|200|Gram\n"
                   "\n"
                   "\n"
                   "Recipe Items\n"
                   "Item Name|Cost\n"
                   "Apple|\n"
                   "Crust|\n"
                   "\n"
                   "\n"
                   "Preparation Method\n"
                   "20 min\n"
                   "45 min\n"
                   "375 °F\n"
                   "Bake\n"
                   "9 in\n"
                   "Fill the crust.\n"
                   "Bake.\n"
                   "\n"
                   "\n"
                   "HACCPs\n"
                   "Receiving : \n"
                   "Receive cold foods at 41 °F (5 °C) or below\n"
                   "Receive frozen foods frozen solid\n"
                   "Cooking : \n"
                   "Cook poultry to 165 °F (74 °C) for less than 1 second (instantaneous)\n"
                   "\n"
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
                   // The serving measure is the recipe's only one and has no gram weight.
                   "Yields And Measures\n"
                   "Apple Pie\n"
                   "    Total Yield: 100%\n"
                   "        Cooked Yield: 100%\n"
                   "        % Refuse: 0%\n"
                   "\n"
                   "    Measures:\n"
                   "\n"
                   "\n"
                   "\n"));
  EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(report_text, PersonWithClientMedicalAndWeightData) {
  // The value 1 gives centimetres and kilograms. The cases test further down uses 0 for feet and
  // pounds.
  Prefs().StandardOfMeasure = 1;
  // The profile arguments are age 30, gender 1 (expected as Female), 60 kg, 165 cm and activity
  // level 2 (expected as Moderately Active). Groups 300 and 301 are expected by their names,
  // Clients and Patients.
  auto ann = testsupport::PersonBuilder()
                 .Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
                 .UserCode(QStringLiteral("P-7"))
                 .Profile(testsupport::MakeProfile(30, 1, 60, 165, 2))
                 .Day(2100001, QStringLiteral("Day 1"), Utc(2011, 5, 14))
                 .Day(2100002, QStringLiteral("Day 2"), Utc(2011, 5, 15))
                 .Day(2100003, QStringLiteral("Day 3"), Utc(2011, 5, 16))
                 .Group(300)
                 .Group(301)
                 .With([](CPerson& person) {
                   // The second address line and the fax number are never set. Their labels are
                   // still expected, each with nothing after the separator.
                   person.SetAddressLine1(QStringLiteral("1 Main St"));
                   person.SetCity(QStringLiteral("Salem"));
                   person.SetState(QStringLiteral("OR"));
                   person.SetZIPCode(QStringLiteral("97301"));
                   person.SetCountry(QStringLiteral("USA"));
                   person.SetPhone(QStringLiteral("555-0100"));
                   person.SetEmail(QStringLiteral("ann@example.org"));
                   // The person blocks write dates without leading zeros, 3/9/1981, where the
                   // ingredient's info block writes 05/14/2011.
                   person.SetBirthDate(Utc(1981, 3, 9));
                   person.SetPhysicianNames(QStringLiteral("Dr. Moss"));
                   person.SetAllergies(QStringLiteral("Peanuts"));
                   person.SetDietaryRestrictions(QStringLiteral("Low sodium"));
                   person.GetProfile().SetDesiredWeight(testsupport::Kilograms(55));
                   // The weekly change is a positive amount and the flag on the next line gives
                   // its direction: 0.5 with false reads "Loss at a rate of 0.50  kg per week",
                   // with the two spaces the block puts before the unit.
                   person.GetProfile().SetWeightChangePerWeek(testsupport::Kilograms(0.5));
                   person.GetProfile().SetGainLossIsGain(false);
                   person.SetMemo(QStringLiteral("Walks daily"));
                   person.SetCreateDate(Utc(2011, 5, 14));
                   person.SetModifyDate(Utc(2012, 6, 1));
                   // AddAudit takes the common base class, so the helper used for the apple serves
                   // a person too.
                   AddAudit(person, QStringLiteral("05/14/2011 12:00 PM - ann - Created\r\n"));
                 })
                 .Build();
  CPersonDoc document(std::move(ann));
  handler.Initialize(&document);
  // These rows are the test's own text and are not derived from the three days added to the
  // person. The Diet block is checked for how it writes a grid, not for how the grid is filled.
  handler.grids[5] = {{QStringLiteral("Item Name"), QStringLiteral("Quantity")},
                      {QStringLiteral("Day 1|"), QStringLiteral("Day 2|"), QStringLiteral("Day 3|")}};
  handler.grids[6] = {{QStringLiteral("Activity"), QStringLiteral("Minutes")}, {QStringLiteral("Walking|30")}};
  // The cell is plain text and has to come out unchanged, so neither the date nor the weight is
  // formatted on the way.
  handler.grids[7] = {{QStringLiteral("Date"), QStringLiteral("Weight")}, {QStringLiteral("5/14/2011|60")}};
  CExportPersonReport report(&handler);
  // The separator is passed to each block here, even to Groups, Notes and Audit, whose expected
  // lines have none in them.
  EXPECT_EQ(report.ExportPersonal(kSeparator) + report.ExportClient(kSeparator) + report.ExportMedical(kSeparator) +
                report.ExportWeightGainLoss(kSeparator) + report.ExportGroups(kSeparator) +
                report.ExportNotes(kSeparator) + report.ExportAudit(kSeparator) +
                report.ExportDiet(handler.SectionGrid(5), kSeparator) +
                report.ExportExercises(handler.SectionGrid(6), kSeparator) +
                report.ExportClinical(handler.SectionGrid(7), kSeparator),
            Golden("Person - Personal\n"
                   "Ann Lee\n"
                   "Age:|30.00\n"
                   "Gender:|Female\n"
                   "Activity Level:|Moderately Active\n"
                   "Height:|165 cm\n"
                   "Current Weight:|60.00 kg\n"
                   "User Code:|P-7\n"
                   "Created:|5/14/2011\n"
                   "Modified:|6/1/2012\n"
                   "\n"
                   "Person - Client\n"
                   "Address 1:|1 Main St\n"
                   "Address 2:|\n"
                   "City:|Salem\n"
                   "State/Province/Territory:|OR\n"
                   "Zip/Postal Code:|97301\n"
                   "Country:|USA\n"
                   "Phone:|555-0100\n"
                   "Fax:|\n"
                   "Email:|ann@example.org\n"
                   "Birth Date:|3/9/1981\n"
                   "\n"
                   "Person - Medical\n"
                   "Physician(s) Name:|Dr. Moss\n"
                   "Allergies:|Peanuts\n"
                   "Dietary Restrictions:|Low sodium\n"
                   "\n"
                   "Person - Weight Gain/Loss\n"
                   "Desired Weight:|55.00 kg\n"
                   "Loss at a rate of 0.50  kg per week\n"
                   "\n"
                   "Person - Groups\n"
                   "Clients\n"
                   "Patients\n"
                   "\n"
                   "\n"
                   "Person - Notes\n"
                   "Walks daily\n"
                   "\n"
                   "Person - Audit\n"
                   "05/14/2011 12:00 PM - ann - Created\n"
                   "\n"
                   "\n"
                   "Person - Diet\n"
                   "Item Name|Quantity\n"
                   "Day 1|\n"
                   "Day 2|\n"
                   "Day 3|\n"
                   "\n"
                   "\n"
                   "Person - Exercises\n"
                   "Activity|Minutes\n"
                   "Walking|30\n"
                   "\n"
                   "\n"
                   "Person - Clinical\n"
                   "Date|Weight\n"
                   "5/14/2011|60\n"
                   "\n"
                   "\n"));
  EXPECT_TRUE(Shown().isEmpty());
}

// The cases of the blocks that a slip would get wrong, each as the line or block it gives.
TEST_P(report_text, TheCasesOfTheBlocks) {
  // Both documents are declared ahead of the case table because its functions capture them by
  // reference and run later, in the loop.
  CIngredientDoc apple(Apple(1001, 9003).Build());
  // Salt has one yield and no measure, cost, group or memo, which makes it the item for the empty
  // forms of the blocks.
  CIngredientDoc plain(IngredientBuilder().Name(QStringLiteral("Salt")).Basis(100).CookedYield(1, 100, 0).Build());
  // The Personal block of a person with the profile, in the unit system.
  const auto personal = [this](const CPersonProfile& profile, int unit, double ownEnergy = -1) {
    // The preference stays as the last call left it, so every call sets the unit system it needs:
    // 1 for centimetres and kilograms, 0 for feet and pounds.
    Prefs().StandardOfMeasure = unit;
    testsupport::PersonBuilder builder;
    builder.Names(QStringLiteral("Bo"), QStringLiteral("Ek")).Profile(profile);
    // A negative energy, the default, means that the person has no energy recommendation of her
    // own. The 0 in the call is the key of Calories.
    if (ownEnergy >= 0) builder.Recommendation(0, ownEnergy);
    CPersonDoc document(builder.Build());
    handler.Initialize(&document);
    const QString text = CExportPersonReport(&handler).ExportPersonal(kSeparator);
    // The document is local to this function, so the handler lets go of it before it is destroyed.
    // The text has been taken by then.
    handler.Initialize(nullptr);
    return text;
  };
  // The report of the document (which outlives the cases).
  const auto ingredient = [this](CIngredientDoc& document) {
    // The handler is shared by all the cases and personal leaves it without a document, so the
    // document is set again on every call. In the cases below, the first argument of
    // ExportYieldsMeasuresCosts asks for yields and measures and the second for costs; with both
    // at 0 the block is empty, heading included.
    handler.Initialize(&document);
    return CExportIngredientReport(&handler);
  };
  using testsupport::MakeProfile;
  // Each case holds a function, so its block is exported when the loop reaches it, under the
  // preferences that call sets. Exactly one of block and line is given and the other is null. Two
  // of the heights are chosen for rounding: 172.4 cm is shown as 172 cm, and 152.4 cm is exactly
  // 60 inches, so it must read 5 ft. 0 in. and keep its zero inches.
  const struct {
    const char* name;
    std::function<QString()> text;
    const char* block;  // the whole block, or
    const char* line;   // one of its lines
  } cases[] = {
      {"no part asked gives no block", [&] { return ingredient(apple).ExportYieldsMeasuresCosts(0, 0); }, "", nullptr},
      {"costs alone: name and cost lines", [&] { return ingredient(apple).ExportYieldsMeasuresCosts(0, 1); },
       "Costs\nApple\n    Cost: 0.75 per 1.00 Cup\nCooked\n    Cost: \n\n\n", nullptr},
      {"a yield without measures has no measures line",
       [&] { return ingredient(plain).ExportYieldsMeasuresCosts(1, 0); },
       "Yields And Measures\nSalt\n    Total Yield: 100%\n        Cooked Yield: 100%\n        % Refuse: 0%\n\n\n\n",
       nullptr},
      {"an item without groups", [&] { return ingredient(plain).ExportGroups(); }, "Groups\n\n\n", nullptr},
      {"no notes", [&] { return ingredient(plain).ExportNotes(); }, "Notes\n\n\n", nullptr},
      {"whole centimetres", [&] { return personal(MakeProfile(30, 1, 60, 172.4), 1); }, nullptr, "Height:|172 cm"},
      {"whole feet show 0 inches", [&] { return personal(MakeProfile(30, 1, 60, 152.4), 0); }, nullptr,
       "Height:|5 ft. 0 in."},
      {"an unknown gender", [&] { return personal(MakeProfile(30, 7), 0); }, nullptr, "Gender:|Undefined"},
      // A profile states no stage of a pregnancy or lactation: the stage her energy is estimated
      // for is named under the gender.
      {"a pregnant woman's energy stage", [&] { return personal(MakeProfile(30, 2, 60, 165), 1); }, nullptr,
       "Gender:|Pregnant\nEnergy:|estimated for the second trimester of pregnancy (her own requirement + 340 kcal)"},
      {"a lactating woman's energy stage", [&] { return personal(MakeProfile(30, 3, 60, 165), 1); }, nullptr,
       "Gender:|Nursing\nEnergy:|estimated for the first six months of lactation (her own requirement + 330 kcal)"},
      {"a weight that is not valid leaves the unit", [&] { return personal(MakeProfile(30, 1, -1), 0); }, nullptr,
       "Current Weight:| lbs."},
      {"activity level 1 by the report's word for it", [&] { return personal(MakeProfile(30, 1, 60, 170, 1), 1); },
       nullptr, "Activity Level:|Lightly Active"},
      {"a stored 4 is level 3", [&] { return personal(MakeProfile(30, 1, 60, 170, 4), 1); }, nullptr,
       "Activity Level:|Very Active"},
      {"a level the list lacks", [&] { return personal(MakeProfile(30, 1, 60, 170, 9), 1); }, nullptr,
       "Activity Level:|Undefined"},
      {"an empty diet grid",
       [&] {
         // The grid has captions and no rows, so the caption line is all that may stand between
         // the heading and the closing line ends. The content is set before SectionGrid creates
         // the section from it.
         handler.grids[5] = {{QStringLiteral("Item Name"), QStringLiteral("Quantity")}, {}};
         return CExportPersonReport(&handler).ExportDiet(handler.SectionGrid(5), kSeparator);
       },
       "Person - Diet\nItem Name|Quantity\n\n\n", nullptr},
  };
  for (const auto& c : cases) {
    const QString text = c.text();
    // The test is for a null pointer, not for empty text: the first case gives "" and so demands
    // an empty result. A line is searched for with a line end on both sides, so a longer line that
    // merely contains it does not pass.
    if (c.block)
      EXPECT_EQ(text, Golden(c.block)) << c.name;
    else
      EXPECT_TRUE(text.contains(kLineEnd + Golden(c.line) + kLineEnd)) << c.name << "\n" << text.toStdString();
  }
  // Energy of her own is no estimate: no stage is named for it.
  for (const int gender : {2, 3}) {
    // Genders 2 and 3 are the ones that get an Energy line in the cases above. With 2400 kcal set
    // as the person's own requirement, the label must be missing altogether.
    const QString text = personal(MakeProfile(30, gender, 60, 165), 1, 2400);
    EXPECT_FALSE(text.contains(QStringLiteral("Energy:"))) << text.toStdString();
  }
  EXPECT_TRUE(Shown().isEmpty());
}

// A group that cannot be read is shown, then listed by its key.
TEST_P(report_text, AGroupThatCannotBeReadIsShownAndNamedByItsKey) {
  // The item has a single group, so one failed lookup is expected, with one line in the block and
  // one prompt.
  CIngredientDoc document(IngredientBuilder().Name(QStringLiteral("Salt")).Group(kFruitsGroup).Build());
  handler.Initialize(&document);
  // Renaming the table makes the group query fail while the connection still opens. That sets this
  // case apart from the offline test below, where opening the connection is what fails.
  daxLayer::ExecuteSQLnoResults(app.OpenDatabaseConnection(),
                                QStringLiteral("ALTER TABLE UBaseFoodGroupInfo RENAME TO UBaseFoodGroupInfoGone"));
  EXPECT_EQ(CExportIngredientReport(&handler).ExportGroups(),
            Golden("Groups\nError Loading Group Info with id:103\n\n\n"));
  // Shown empties the list of prompts as it returns them, so the result is kept for both checks.
  const QStringList shown = Shown();
  // This has to be an ASSERT: the next check reads shown[0], which needs an entry to exist.
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("Reason: Error Loading Group Info with id:103")))
      << shown[0].toStdString();
}

// GoogleTest runs a TEST_P only for the parameters its suite is instantiated with, so the tests
// above depend on this line. The offline fixture below uses TEST_F and takes no parameter.
VARDOLIN_DB_TEST_SUITE(report_text);

namespace {

// The application never connected.
class report_text_offline : public ::testing::Test, public ReportTextEnvironment {
 protected:
  // The same environment as above without the connection. Measures and nutrients are there because
  // Install stores them itself, while yields and activity levels are not loaded.
  void SetUp() override { Install(); }
  void TearDown() override { Uninstall(); }
  TestReportHandler handler;
};

}  // namespace

// Without a connection the blocks that read the database say so after the error was shown, and
// keep their closing line ends.
TEST_F(report_text_offline, GroupsHACCPsAndAllergensShowTheErrorAndStayWhole) {
  // The pie gets one group and one HACCP point so that both blocks have something to look up. It
  // has no answer for any allergen, and the expected statement names all eight.
  CRecipeDoc document(RecipeBuilder()
                          .Name(QStringLiteral("Pie"))
                          .Group(kFruitsGroup)
                          .With([](CRecipe& pie) {
                            CLongVector points;
                            points.Add(kColdFoodsPoint);
                            pie.GetSelectedHACCPs().SetKeys(points);
                          })
                          .Build());
  handler.Initialize(&document);
  // With French and Spanish off, the allergen statement is expected in English alone.
  Prefs().ShowFrench = 0;
  Prefs().ShowSpanish = 0;
  // The allergen groups as they were read before the connection went.
  testReference::FillAllergenTree(testReference::MajorAllergens());
  CExportRecipeReport report(&handler);
  // The texts are exported while this table is being filled, in the order written, so all three
  // exports are over before the prompts are counted. Fish, crustacean shellfish and tree nuts each
  // add a line asking for the exact source; the other five allergens add none.
  const struct {
    QString text;
    const char* expected;
  } blocks[] = {
      {report.ExportGroups(), "Groups\nFailed to load groups.\n\n\n"},
      {report.ExportHACCPs(), "HACCPs\nFailed to load HACCPs.\n\n\n"},
      {report.ExportAllergenStatement(),
       "Allergen Statement\nContains Milk, Eggs, Fish, Crustacean Shellfish, "
       "Tree Nuts, Peanuts, Wheat, Soybeans.\n\n"
       "Pie : the allergen statement names Fish, not the species of fish: mark the ingredient that holds it with the "
       "group of its source under Fish (Database > Modify Database, Allergens).\n"
       "Pie : the allergen statement names Crustacean Shellfish, not the species of crustacean shellfish: mark the "
       "ingredient that holds it with the group of its source under Crustacean Shellfish (Database > Modify Database, "
       "Allergens).\n"
       "Pie : the allergen statement names Tree Nuts, not the type of tree nut: mark the ingredient that holds it with "
       "the group of its source under Tree Nuts (Database > Modify Database, Allergens).\n\n"},
  };
  for (const auto& block : blocks) {
    EXPECT_EQ(block.text, Golden(block.expected));
  }
  // QuietConnections opens connections without showing anything itself, so the prompts counted
  // here come from the report blocks: three for the three exports.
  const QStringList shown = Shown();
  ASSERT_EQ(shown.size(), 3) << shown.join(QLatin1Char('\n')).toStdString();
  for (const QString& text : shown)
    EXPECT_TRUE(text.contains(QStringLiteral("Failed to open the database connection."))) << text.toStdString();
  // Uninstall clears the nutrient and measure lists but not the allergen tree this test filled, so
  // the tree is cleared here to keep it from reaching later tests.
  ClearAllergenGroupTree();
}
