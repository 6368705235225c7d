// The person report's sections that read the reference lists, on both backends: the Personal
// line in either unit system, the person window's vital data, and the whole report's plain
// text; and the days of a person's entries and logs, which are local days in every time zone.
#include <QDateTime>

#include "PersonReportFixture.h"
#include "app/ClinicalItemPresenter.h"
#include "app/TARQAuditList.h"
#include "database/Persist.h"
#include "food/AuditTrail.h"
#include "food/ItemFactory.h"
#include "person/DietLog.h"
#include "person/ExerciseList.h"
#include "person/PersonTracking.h"
#include "person/PersonTypes.h"
#include "reference/ReferenceLoaders.h"
#include "report/documents/PersonClinicalReportHandler.h"
#include "report/documents/PersonRowCommands.h"
#include "report/documents/PersonWindowController.h"
#include "support/DbTest.h"
#include "support/LocalTimeZone.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLDataNode.h"
#include "xml/XMLPerson.h"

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
                         "Activity Level:|Lightly Active\n"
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

namespace {

// The rule, written with QDateTime apart from the program: a local time of the zone as stored
// (UTC), and the local day of a stored time.
SYSTEMTIME StoredAtLocal(const QDate& day, const QTime& time) {
  return platform::FromDateTime(QDateTime(day, time, Qt::LocalTime).toUTC());
}
QDate LocalDayOfStored(const SYSTEMTIME& utc) {
  return QDateTime(QDate(utc.wYear, utc.wMonth, utc.wDay), QTime(utc.wHour, utc.wMinute), Qt::UTC).toLocalTime().date();
}
QDate DayOfFields(const SYSTEMTIME& day) { return QDate(day.wYear, day.wMonth, day.wDay); }

}  // namespace

// A stored date (UTC) is shown, defaulted, compared and written as its local day: an imported
// "12/31/2005" showed as 12/30/2005 east of UTC+12, a new entry after 4 pm in Los Angeles took
// tomorrow, and two entries of one local day on two UTC days were both let in.
TEST_P(person_report, EveryDayOfAPersonIsItsLocalDayInEveryZone) {
  testsupport::LocalTimeZone zone;
  const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
  RegisterPersonObjectTypes();
  CPersist::RegisterPersistProcedures();
  const QDate dec31(2005, 12, 31), jan1(2006, 1, 1);
  int key = 2000402;
  QString error;
  for (const char* name : {"UTC", "America/Los_Angeles", "Pacific/Kiritimati"}) {
    SCOPED_TRACE(name);
    zone.Set(name);
    ++key;

    // The file's days through the import, the database, the Clinical grid, the next day of each
    // log and the export.
    auto root = std::make_unique<CXMLDataNode>(QStringLiteral("data"));
    ASSERT_TRUE(CXMLDataDocument().LoadBytes(
        "<data><person primaryKey=\"" + QByteArray::number(key) +
            "\" firstName=\"Bo\" lastName=\"Ek\" age_months=\"240\" "
            "genderKey=\"0\" activityLevelKey=\"1\" weight_kg=\"70\" height_cm=\"180\"><SourceOfCalories carbs=\"50\" "
            "monoFat=\"12\" polyFat=\"8\" saturatedFat=\"10\" totalFat=\"30\" protein=\"20\"/>"
            "<personTracking date=\"12/31/2005\" weight_kg=\"71\"/><personTracking date=\"01/01/2006\" "
            "weight_kg=\"70\"/><IntakeDay name=\"Day 1\" createDate=\"12/31/2005\" IncludeIntake=\"true\"/>"
            "<ExerciseDay name=\"Day 1\" createDate=\"12/31/2005\" modifyDate=\"12/31/2005\"/></person></data>",
        root.get(), {QStringLiteral("*")}, error))
        << error.toStdString();
    std::unique_ptr<CBaseFoodInterface> read;
    ASSERT_TRUE(CXMLPerson().ReadItem(read, *root->GetChildAt(0), conn, error)) << error.toStdString();
    ASSERT_EQ(read->SaveToDB(conn, error), 0) << error.toStdString();
    CBaseFoodInterfaceFactory factory;
    int status = -1;
    ObjectKey objectKey(key, 1, ObjPerson);
    std::unique_ptr<CBaseFoodInterface> loaded = factory.AllocAndLoadFromDB(objectKey, false, conn, &status, nullptr);
    auto* bo = dynamic_cast<CPerson*>(loaded.get());
    ASSERT_NE(bo, nullptr) << factory.GetErrorText().toStdString();
    const CPersonTrackingList& tracking = *bo->GetTrackingList();
    ASSERT_EQ(tracking.GetItemCount(), 2);
    EXPECT_EQ(LocalDayOfStored(tracking.GetItem(0)->GetCreateDate()), dec31);
    document = std::make_unique<CPersonDoc>(std::move(loaded));
    handler.Initialize(document.get());
    handler.Build({7});
    reportframework::ReportModel& grid = handler.Grid(7).GetModel();
    ASSERT_EQ(grid.GetRecordCount(), 2);
    EXPECT_EQ(grid.GetRecord(0)->GetItem(0)->GetCaption(), "12/31/2005");
    EXPECT_EQ(grid.GetRecord(1)->GetItem(0)->GetCaption(), "01/01/2006");
    EXPECT_EQ(CPersonClinicalReportHandler::FindRowByDate(grid, tracking.GetItem(1)->GetCreateDate()),
              grid.GetRecord(1));
    QString nextName;
    SYSTEMTIME next{};
    bo->GetExerciseLog()->GetNextDayName(nextName, next);
    EXPECT_EQ(nextName, "Day 2 (1/1/2006)");
    EXPECT_EQ(LocalDayOfStored(next), jan1);
    bo->GetDietLog()->GetNextDayName(nextName, next);
    EXPECT_EQ(nextName, "Day 2 (1/1/2006)");
    EXPECT_EQ(LocalDayOfStored(next), jan1);
    CXMLDataNode written;
    ASSERT_TRUE(CXMLPerson().WriteToNode(written, *bo));
    QStringList dates;
    for (const CXMLDataNode* node : written.FindChildren(QStringLiteral("personTracking")))
      dates << node->GetAttribute(QStringLiteral("date"));
    for (const char* tag : {"IntakeDay", "ExerciseDay"})
      dates << written.FindChild(QLatin1String(tag))->GetAttribute(QStringLiteral("createDate"));
    EXPECT_EQ(dates, (QStringList{"12/31/2005", "01/01/2006", "12/31/2005", "12/31/2005"}));
    handler.Initialize(nullptr);
    document.reset();

    // A new entry is dated now, shown as the local day in the entry dialog on either side of
    // midnight; kept as it was unless another day is picked, which is kept as its local noon.
    for (const QTime& now : {QTime(23, 30), QTime(0, 30)}) {
      const SYSTEMTIME stored = StoredAtLocal(dec31, now);
      CPersonTrackingItem entry;
      entry.SetCreateDate(stored);
      CClinicalItemPresenter presenter(entry, 1, 2);
      presenter.PageShown(CClinicalItemPresenter::kWeightPage);
      EXPECT_EQ(DayOfFields(presenter.date), dec31) << now.toString().toStdString();
      presenter.Accept();
      EXPECT_EQ(entry.GetCreateDate(), stored);
      presenter.date.wYear = 2006;
      presenter.date.wMonth = 1;
      presenter.date.wDay = 1;
      presenter.Accept();
      EXPECT_EQ(entry.GetCreateDate(), StoredAtLocal(jan1, QTime(12, 0)));
    }

    // One entry, diet day and exercise day a local day: two times of one local day (on two UTC
    // days where the zone is not UTC) clash, two of neighbouring local days (on one UTC day) do
    // not.
    const struct {
      QTime firstTime;
      QDate secondDay;
      QTime secondTime;
    } pairs[] = {{QTime(1, 0), dec31, QTime(23, 0)}, {QTime(23, 0), jan1, QTime(1, 0)}};
    for (const auto& pair : pairs) {
      const SYSTEMTIME first = StoredAtLocal(dec31, pair.firstTime);
      const SYSTEMTIME second = StoredAtLocal(pair.secondDay, pair.secondTime);
      const bool clash = pair.secondDay == dec31;
      SCOPED_TRACE(clash ? "one local day" : "two local days");
      std::unique_ptr<CPerson> person = testsupport::PersonBuilder()
                                            .Tracking(first, 60)
                                            .Day(kDay1, QStringLiteral("Day 1"), first)
                                            .Day(kDay2, QStringLiteral("Day 2"), second)
                                            .ExerciseDay(kExerciseDay1, QStringLiteral("Day 1"), first)
                                            .Build();
      EXPECT_EQ(person->GetTrackingList()->IsDateFree(second, 0, false), !clash);
      EmptiedItemDialogs dialogs;
      int asked = 0;
      windowbase::GetItemDialogs().ModifyClinicalItem = [&](CPersonTrackingItem& entry) {
        entry.SetCreateDate(second);
        return ++asked == 1;
      };
      EXPECT_EQ(reportdocuments::AddClinicalEntry(*person) != -1, !clash);
      EXPECT_EQ(Shown().size(), clash ? 1 : 0);
      EXPECT_EQ(person->GetExerciseLog()->IsDateUnique(second, 0, false), !clash);
      person->GetDietLog()->IsValid();
      SYSTEMTIME secondDay{};
      person->GetDietLogItem(1)->GetCreateDate(secondDay, false);
      EXPECT_EQ(LocalDayOfStored(secondDay), clash ? jan1 : pair.secondDay);

      // Stored so by a release that told days apart by their UTC days: loaded, the later entry
      // takes the next free local day, the earlier keeps its date, and the person can be saved.
      CPersonTrackingList stored(++key);
      for (const SYSTEMTIME& date : {first, second}) {
        auto entry = std::make_unique<CPersonTrackingItem>();
        entry->SetCreateDate(date);
        ASSERT_TRUE(stored.Add(entry));
      }
      ASSERT_EQ(stored.SaveToDB(conn, error), 0) << error.toStdString();
      CPersonTrackingList loadedList(key);
      ASSERT_EQ(loadedList.LoadFromDB(conn, error), 0) << error.toStdString();
      ASSERT_EQ(loadedList.GetItemCount(), 2);
      EXPECT_EQ(loadedList.GetItem(0)->GetCreateDate(), first);
      EXPECT_EQ(LocalDayOfStored(loadedList.GetItem(1)->GetCreateDate()), jan1);
      EXPECT_TRUE(loadedList.IsValid());
    }
  }
}

VARDOLIN_DB_TEST_SUITE(person_report);
