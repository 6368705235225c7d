// The person report's sections that read the reference lists, on both backends: the Personal
// line in either unit system, the person window's vital data, and the whole report's plain
// text.
#include "PersonReportFixture.h"
#include "app/TARQAuditList.h"
#include "food/AuditTrail.h"
#include "reference/ReferenceLoaders.h"
#include "report/documents/PersonWindowController.h"
#include "support/DbTest.h"

using namespace personreporttest;
using reporttexttest::Golden;
using reporttexttest::kSeparator;

namespace {

class person_report : public DbTest, public PersonReportEnvironment {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Install();
    ASSERT_TRUE(app.ConnectWithConnectionString(Settings().ToText(), false));
    const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
    QString error;
    ASSERT_TRUE(LoadGenderInfoList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadActivityLevelInfoList(conn, error)) << error.toStdString();
    Prefs().ShowNutrientCategories = 0;
  }
  void TearDown() override {
    handler.Initialize(nullptr);
    Uninstall();
    DbTest::TearDown();
  }
  void Open(testsupport::PersonBuilder builder) {
    document = std::make_unique<CPersonDoc>(builder.Build());
    handler.Initialize(document.get());
  }

  std::unique_ptr<CPersonDoc> document;
  PersonReportHandler handler;
};

}  // namespace

TEST_P(person_report, ThePersonalLineInTheUnitsOfStandardOfMeasure) {
  const struct {
    int standardOfMeasure;
    double centimetres;
    int activityLevel;
    const char* line;
  } cases[] = {
      // 170.18 cm are 5 feet 7 inches.
      {0, 170.18, 1, "Female    30 Yrs.    5 ft. 7 in.    132.28 lb.    Low Active    BMI: 20.72"},
      {1, 170.18, 1, "Female    30 Yrs.    170 cm    60.00 kg    Low Active    BMI: 20.72"},
      {0, 152.4, 3, "Female    30 Yrs.    5 ft. 0 in.    132.28 lb.    Very Active    BMI: 25.83"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Prefs().StandardOfMeasure = c.standardOfMeasure;
    Open(Ann().Profile(testsupport::MakeProfile(30, 1, 60, c.centimetres, c.activityLevel)));
    handler.Build({4});
    EXPECT_EQ(Rows(handler.Grid(4)), QStringList{QString::fromUtf8(c.line)});
  }
  EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(person_report, TheWindowsVitalDataInTheUnitsOfStandardOfMeasure) {
  const struct {
    int unit;
    double years;
    double kilograms;
    double centimetres;
    int activityLevel;
    // gender|age|height|weight|activity level|BMI
    const char* texts;
  } cases[] = {
      {1, 55, 70, 170, 1, "Female|55 Yrs.|170 cm|70.00 kg|Low Active|24.22"},
      // 170.18 cm are 5 feet 7 inches; a stored level 4 reads as 3.
      {0, 55, 60, 170.18, 4, "Female|55 Yrs.|5 ft. 7 in.|132.28 lb.|Very Active|20.72"},
      // No BMI under 2 years, nor without a height.
      {1, 1.5, 11, 80, 2, "Female|1.50 Yrs.|80 cm|11.00 kg|Active|"},
      // Exactly 6 feet shows its 0 inches; no height shows nothing.
      {0, 30, 60, 182.88, 1, "Female|30 Yrs.|6 ft. 0 in.|132.28 lb.|Low Active|17.94"},
      {0, 30, 60, 0, 1, "Female|30 Yrs.||132.28 lb.|Low Active|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.texts);
    const CPersonProfile profile = testsupport::MakeProfile(c.years, 1, c.kilograms, c.centimetres, c.activityLevel);
    const reportdocuments::PersonHeaderTexts texts = reportdocuments::ReadPersonHeader(profile, c.unit);
    EXPECT_EQ(QStringList({texts.gender, texts.age, texts.height, texts.weight, texts.activityLevel, texts.bmi})
                  .join(QLatin1Char('|')),
              QString::fromUtf8(c.texts));
  }
}

TEST_P(person_report, TheWholeReportAsPlainText) {
  CPrimaryDisplayColsInfo& columns = Prefs().PrimaryDisplayColsInfo;
  for (int i = 0; i < columns.GetDefinitionCount(); ++i) columns.SetShown(i, i == 0);
  Prefs().NutrientsDisplayColsInfo.ClearOrder();
  Prefs().StandardOfMeasure = 1;
  Open(Ann()
           .Tracking(Utc(2011, 5, 14), 61.5)
           .ExerciseDay(kExerciseDay1, QStringLiteral("Exercise 1"), Utc(2011, 6, 1))
           .With(Activity(kExerciseDay1, 301, QStringLiteral("Walking"), 4, 30))
           .With([](CPerson& p) {
             p.SetPhone(QStringLiteral("555-0100"));
             p.SetAllergies(QStringLiteral("Peanuts"));
             p.SetMemo(QStringLiteral("Walks daily"));
             p.SetCreateDate(Utc(2011, 5, 14));
             p.SetModifyDate(Utc(2012, 6, 1));
             p.GetAuditHandler().SetAuditList(std::make_unique<CTARQAuditList>());
             CAuditEntry entry(1, Utc(2011, 5, 14), QStringLiteral("ann"), QStringLiteral("Created"));
             entry.SetLineText(QStringLiteral("05/14/2011 12:00 PM - ann - Created\r\n"));
             p.GetAuditHandler().AddAudit(entry);
           }));
  Prefs().ShowAuditTrail = 1;
  Choose({2, 3, 4, 5, 6, 7, 9, 10, 11, 12});
  reportframework::ReportPrintInfo info;
  const QString text =
      handler.ExportText(&info, QRect(0, 0, PersonReportHandler::kPageWidth, 1000), kSeparator.unicode());
  // The client's, medical and personal blocks hold every value; the grids as they show:
  // the diet days with the (empty) check box cell first, the exercise days and their Average.
  EXPECT_EQ(text, Golden("Person - Client\n"
                         "Address 1:|\n"
                         "Address 2:|\n"
                         "City:|\n"
                         "State/Province/Territory:|\n"
                         "Zip/Postal Code:|\n"
                         "Country:|\n"
                         "Phone:|555-0100\n"
                         "Fax:|\n"
                         "Email:|\n"
                         "Birth Date:|\n"
                         "\n"
                         "Person - Medical\n"
                         "Physician(s) Name:|\n"
                         "Allergies:|Peanuts\n"
                         "Dietary Restrictions:|\n"
                         "\n"
                         "Person - Personal\n"
                         "Ann Lee\n"
                         "Age:|30.00\n"
                         "Gender:|Female\n"
                         "Activity Level:|Low Active\n"
                         "Height:|170 cm\n"
                         "Current Weight:|60.00 kg\n"
                         "User Code:|\n"
                         "Created:|5/14/2011\n"
                         "Modified:|6/1/2012\n"
                         "\n"
                         "Person - Diet\n"
                         "|Item Name\n"
                         "|Day 1\n"
                         "|Day 2\n"
                         "|Day 3\n"
                         "\n"
                         "\n"
                         "Person - Exercises\n"
                         "Item Name|METs|Duration|REE Calories|Activity Calories|Total Calories\n"
                         "Exercise 1|2.00|0:30|28.19|84.58|112.77\n"
                         "Average|2.00|0:30|28.19|84.58|112.77\n"
                         "\n"
                         "\n"
                         "Person - Clinical\n"
                         "Modify Date|Weight (kg)|BP - Systolic (mmHg)|BP - Diastolic (mmHg)|"
                         "Glucose - Venous (mg/dl)|Glucose - Capillary (mg/dl)\n"
                         "05/14/2011|61.50||||\n"
                         "\n"
                         "\n"
                         "Person - Weight Gain/Loss\n"
                         "Desired Weight:| kg\n"
                         "No weight gain or loss per week\n"
                         "\n"
                         "Person - Groups\n"
                         "\n"
                         "\n"
                         "Person - Notes\n"
                         "Walks daily\n"
                         "\n"
                         "Person - Audit\n"
                         "05/14/2011 12:00 PM - ann - Created\n"
                         "\n"
                         "\n"));
  EXPECT_TRUE(Shown().isEmpty());
}

VARDOLIN_DB_TEST_SUITE(person_report);
