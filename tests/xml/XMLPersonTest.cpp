// Persons in interchange files on both backends: a person with its diet log, tracking, exercise
// log, profile and recommendations leaves through a document export and comes back equal; the
// reader's rules for partial and faulty elements; days that keep their dates in every time zone;
// persons with a maker's key or arriving as update records; and a person's item data file opened
// as her document.
#include <QTemporaryDir>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "XmlDbFixture.h"
#include "app/AppTestSupport.h"
#include "app/BaseFoodDocument.h"
#include "app/DocManager.h"
#include "app/ItemLocks.h"
#include "app/VardolinApp.h"
#include "database/PersistDelete.h"
#include "person/PersonTracking.h"
#include "person/PersonTypes.h"
#include "reference/NutrientList.h"
#include "support/ConnectedApp.h"
#include "support/LocalTimeZone.h"
#include "support/PersonBuilders.h"
#include "support/PrintQString.h"
#include "support/ProfileBuilder.h"
#include "support/RecordingProgress.h"
#include "util/DateText.h"
#include "xml/FieldSelectionList.h"
#include "xml/FileKinds.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLDates.h"
#include "xml/XMLImportExport.h"
#include "xml/XMLItemDataFile.h"
#include "xml/XMLPerson.h"

using namespace xmltest;
using namespace testsupport;

namespace {

// These keys lie above 2,000,000, the range into which the import moves a person whose key is
// lower, as the test with key 150 shows. Ann is looked up again under this same key after her
// import.
constexpr int kAnnKey = 2000401;
constexpr int kBreakfastDay = 2100001;
constexpr int kSecondDay = 2100002;
constexpr int kExerciseDay = 2100101;
// The fixture's SetUp writes these two keys as literals in its SQL, so a change here has to be
// made there too, or the logged activities would name rows that do not exist.
constexpr int kRunning = 900001;
constexpr int kWalking = 900002;

QString Local(const SYSTEMTIME& utc) { return FormatItemDate(utc); }

// Everything a person holds that the interchange file carries, as comparable lines.
QStringList Facts(const CPerson& p) {
  // Each kind of line has its own start, and the tests pick lines out with filter(), which is case
  // sensitive and matches anywhere in a line: "  food" finds the foods, and "day " finds the diet
  // log days but not "exercise Day 1". A new kind of line must not contain these texts.
  QStringList facts;
  // The bar keeps the place of an empty field, so a text that moved from one field to its
  // neighbour, say from phone to fax, still makes the line differ.
  facts << QStringList{p.GetFirstName(),
                       p.GetLastName(),
                       p.GetAddressLine1(),
                       p.GetAddressLine2(),
                       p.GetCity(),
                       p.GetState(),
                       p.GetZIPCode(),
                       p.GetCountry(),
                       p.GetPhone(),
                       p.GetFax(),
                       p.GetAllergies(),
                       p.GetPhysicianNames(),
                       p.GetDietaryRestrictions()}
               .join('|');
  const CPersonProfile& profile = p.GetProfile();
  CSourceOfCalories sources = profile.GetSourceOfCalories();
  // %g prints six significant digits. The file carries these values as decimal text, the age even
  // in months, so a difference in the last bits after the way there and back does not count as a
  // change.
  facts << QString::asprintf("profile %g %d %d %g %g %g %g %s", profile.GetAge().GetYears(), profile.GetGender(),
                             profile.GetActivityLevel(), profile.GetHeight().GetHeight(1),
                             profile.GetCurrentWeight().GetValue(), profile.GetDesiredWeight().GetValue(),
                             profile.GetWeightChangePerWeek().GetValue(), qPrintable(sources.ToText()));
  for (int d = 0; d < p.GetDietLogItemCount(); ++d) {
    const CFoodlistItem* day = p.GetDietLogItem(d);
    SYSTEMTIME created;
    day->GetCreateDate(created, false);
    facts << QStringLiteral("day %1 %2 %3")
                 .arg(day->GetName(NameKindName), Local(created))
                 .arg(static_cast<int>(day->GetIncludeInAnalysis()));
    const CFoodlist* intake = day->GetFoodlist();
    // A day without a food list gives its day line and nothing more; the same guard on the meal
    // below leaves a meal without foods with its meal line alone.
    for (int m = 0; intake && m < intake->GetItemCount(); ++m) {
      const CFoodlist* meal = intake->GetItem(m)->GetFoodlist();
      facts << QStringLiteral(" meal %1").arg(intake->GetItem(m)->GetMealKeyType());
      for (int f = 0; meal && f < meal->GetItemCount(); ++f) {
        const CFoodlistItem* food = meal->GetItem(f);
        const CQuantityMeasure amount = food->GetAmount();
        facts << QString::asprintf("  food %d/%d/%d %s %g '%s' %d %d '%s'", food->GetKey(), food->GetYieldKey(),
                                   food->GetKeyType(), qPrintable(food->GetName(NameKindName)), amount.GetQuantity(),
                                   qPrintable(amount.GetQuantityValue().GetText()), amount.GetMeasureKey(),
                                   food->GetMealKeyType(), qPrintable(food->GetNote()));
      }
    }
  }
  const CPersonTrackingList* tracking = p.GetTrackingList();
  for (int t = 0; t < tracking->GetItemCount(); ++t) {
    const CPersonTrackingItem* entry = tracking->GetItem(t);
    // Medications and notes go into one arg() call at the end. Qt then replaces both in a single
    // pass, so a "%" with a digit in the medications is not taken for the place of the notes.
    QString line = QStringLiteral("tracking %1 %2/%3 %4 '%5' '%6'")
                       .arg(Local(entry->GetCreateDate()))
                       .arg(entry->GetBPSystolic())
                       .arg(entry->GetBPDiastolic())
                       .arg(entry->GetWeight())
                       .arg(entry->GetMedications(), entry->GetNotes());
    // All labs are listed by index, also those never set. A value that lands in the wrong lab, or
    // an unset one that comes back as a number, changes the line.
    for (int lab = 0; lab < CPersonTrackingItem::kLabCount; ++lab)
      line += QStringLiteral(" %1").arg(entry->GetLab(lab));
    facts << line;
  }
  for (int e = 0; e < p.GetExerciseLogItemCount(); ++e) {
    const CExerciseList* day = p.GetExerciseDay(e);
    facts << QStringLiteral("exercise %1 %2").arg(day->GetName(), Local(day->GetCreateDate()));
    for (int a = 0; a < day->GetItemCount(); ++a)
      facts << QStringLiteral(" activity %1 %2 %3")
                   .arg(day->GetItem(a)->GetKey())
                   .arg(day->GetItem(a)->GetName())
                   .arg(day->GetItem(a)->GetDuration());
  }
  const CNutrientList* recommendations = p.GetUserRecommendations();
  for (int r = 0; r < recommendations->GetCount(); ++r)
    facts << QStringLiteral("recommendation %1 %2")
                 .arg(recommendations->GetAt(r)->GetKey())
                 .arg(recommendations->GetAt(r)->GetAmount());
  return facts;
}

}  // namespace

// The fixture adds to the XML database fixture what persons need: their object types, two
// activities, a fully filled person, and short ways to parse an element and read a person from it.
// Tests that also check the reader's warnings make their own CXMLPerson, as the one in Read() is
// gone when it returns.
class XmlPerson : public XmlDb {
 protected:
  void SetUp() override {
    XmlDb::SetUp();
    // A skip in the base SetUp returns from that function only. Without this line the SQL below
    // would still run in a test that is to be skipped.
    if (IsSkipped()) return;
    RegisterPersonObjectTypes();
    // The rows are deleted before they are inserted, so a repeated run meets no duplicate key, and
    // the name is 'Walking' again after the test that renames this activity in the table.
    daxLayer::ExecuteSQLnoResults(conn, "DELETE FROM UActivityInfo WHERE ActivityKey IN (900001, 900002)", {});
    daxLayer::ExecuteSQLnoResults(
        conn, "INSERT INTO UActivityInfo (ActivityKey, Name, METs) VALUES (900001, 'Running', 8.0)", {});
    daxLayer::ExecuteSQLnoResults(
        conn, "INSERT INTO UActivityInfo (ActivityKey, Name, METs) VALUES (900002, 'Walking', 2.0)", {});
  }

  // Ann, with two days (breakfast of two foods and lunch of one; a second day left out of
  // analyses), two tracking entries, an exercise day of two activities and two recommendations.
  // Her foods are the fixture's Flour and Salt, loaded from the database.
  std::unique_ptr<CPerson> Ann(int key = kAnnKey) {
    CPersonProfile profile = MakeProfile(30, 1, 60, 165, 2);
    profile.SetDesiredWeight(Kilograms(58));
    profile.SetWeightChangePerWeek(Kilograms(0.25));
    CSourceOfCalories sources;
    // The numbers have to balance: 12 + 8 + 10 make the 30 of fat, and 50 + 30 + 20 make 100. The
    // reader leaves a profile's sources alone when the fats do not add up, so unbalanced values
    // here would be lost on the way back.
    sources.Set(50, 30, 12, 8, 10, 20);
    profile.SetSourceOfCalories(sources);
    // This line and the salt are built ahead of the chain because each gets a text of its own
    // before it is moved into the builder. Flour stands in the diet log twice, here by the gram
    // for lunch and below by the cup for breakfast, which lets the export test see how a repeated
    // food is written.
    auto flourLine = MealFood(Load<CIngredient>(kFlourKey, ObjIngredient), 50, kGram, mealtype::Lunch, kBreakfastDay);
    flourLine->SetNote(QStringLiteral("for the soup"));
    auto saltLine =
        MealFood(Load<CIngredient>(kSaltKey, ObjIngredient), 1.5, kTeaspoon, mealtype::Breakfast, kBreakfastDay);
    // The amount is held as the number 1.5 and as the text typed for it. Facts() prints both, so a
    // file that kept the number and lost the fraction would be noticed.
    saltLine->SetAmountText(QStringLiteral("1 1/2"));
    return PersonBuilder(key)
        .Names("Ann", "Lee")
        .Profile(profile)
        .Day(kBreakfastDay, "Day 1", Utc(2011, 5, 14))
        .Day(kSecondDay, "Day 2", Utc(2011, 5, 15), false)
        .Food(MealFood(Load<CIngredient>(kFlourKey, ObjIngredient), 2, kCup, mealtype::Breakfast, kBreakfastDay))
        .Food(std::move(saltLine))
        .Food(std::move(flourLine))
        .Tracking(Utc(2011, 5, 1), 61,
                  [](CPersonTrackingItem& e) {
                    e.SetBPSystolic(120);
                    e.SetBPDiastolic(80);
                    e.SetGlucoseVenous(5.4);
                    e.SetCreatinine(0.9);
                    e.SetMedications(QStringLiteral("Iron tablets"));
                    // Angle brackets written raw would be read as markup, and an XML parser turns
                    // a raw CR LF into a single LF. The note therefore tests both the escaping and
                    // the line break.
                    e.SetNotes(QStringLiteral("Fasting <8 h>\r\nsecond line"));
                  })
        .Tracking(Utc(2011, 5, 8), 60.5)
        .ExerciseDay(kExerciseDay, "Day 1", Utc(2011, 5, 14))
        .Activity(kExerciseDay, kRunning, "Running", 30)
        .Activity(kExerciseDay, kWalking, "Walking", 60)
        .Recommendation(0, 2000)
        .Recommendation(53, 12.5)
        .With([](CPerson& p) {
          p.SetAddressLine1("1 Main St");
          p.SetAddressLine2("Apt 2");
          p.SetCity("Halifax");
          p.SetState("NS");
          p.SetZIPCode("B3H 1A1");
          p.SetCountry("Canada");
          p.SetPhone("555-0100");
          p.SetFax("555-0101");
          p.SetPhysicianNames("Dr. Who");
          p.SetAllergies("Peanuts");
          // The empty text is set on purpose: the export test expects a dietaryRestrictions
          // element even when there is nothing to put in it.
          p.SetDietaryRestrictions("");
          p.SetCreateDate(Date(2023, 4, 2));
          p.SetModifyDate(Date(2024, 1, 15));
        })
        .Build();
  }

  // The elements inside the document's own root become the children of the returned node, so
  // GetChildAt(0) is the first person. A function that returns a value cannot use ASSERT_TRUE;
  // after a failed parse the test is marked failed and the caller still gets the node.
  std::unique_ptr<CXMLDataNode> Parse(const QByteArray& xml) {
    auto root = std::make_unique<CXMLDataNode>(QStringLiteral("data"));
    QString error;
    EXPECT_TRUE(CXMLDataDocument().LoadBytes(xml, root.get(), {QStringLiteral("*")}, error)) << error.toStdString();
    return root;
  }

  // A new person read from the first element under the root; null when the read fails.
  std::unique_ptr<CPerson> Read(CXMLDataNode& element, QString& error) {
    // ReadItem hands back the item through the base interface. The cast gives the caller the
    // person itself, and ownership goes over to the new pointer. The error text is the caller's
    // and may already hold something, as one test below relies on.
    CXMLPerson reader;
    std::unique_ptr<CBaseFoodInterface> item;
    if (!reader.ReadItem(item, element, conn, error)) return nullptr;
    return std::unique_ptr<CPerson>(dynamic_cast<CPerson*>(item.release()));
  }

  QString TempPath(const QString& name) const { return dir.filePath(name); }

  // The directory belongs to one fixture object, so files of the same name from different tests do
  // not meet, and Qt removes it with its contents when the fixture is destroyed.
  QTemporaryDir dir;
};

// Ann goes from the builder to the database, from there into a file, is deleted, and is imported
// from that file. The facts taken before the export are then compared line by line with those of
// the person loaded at the end.
TEST_P(XmlPerson, APersonWithItsPartsTravelsThroughADocumentExportAndComesBackEqual) {
  SaveFixtureItems();
  auto ann = Ann();
  Save(*ann);
  auto stored = Load<CPerson>(kAnnKey, ObjPerson);
  ASSERT_TRUE(stored);
  // The facts are taken from the stored person, not from the one built in memory. What saving
  // itself may change is thus on both sides, and a difference at the end comes from the file.
  const QStringList before = Facts(*stored);
  // Two empty lists would also be equal. The three foods, Flour and Salt for breakfast and Flour
  // for lunch, prove that there is something to compare before the export starts.
  ASSERT_EQ(before.filter(QStringLiteral("  food")).size(), 3) << before.join('\n').toStdString();

  const QString file = TempPath(QStringLiteral("ann.xml"));
  CXMLImportExport exporter;
  QString error;
  ASSERT_TRUE(exporter.ExportDocument(stored.get(), conn, file, error)) << error.toStdString();
  // The person, then the foods of the diet log, each time it is met.
  const CXMLDataNode* root = exporter.GetRootNode();
  // Each tag is the element's name, a blank and its description. A nutrientNode has no
  // description, so its tag ends in the blank. The order follows the diet log: breakfast's Flour
  // and Salt, then lunch's Flour again, each followed by its nutrients.
  QStringList tags;
  for (int i = 0; i < root->GetChildCount(); ++i)
    tags << root->GetChildAt(i)->GetName() + QLatin1Char(' ') + root->GetChildAt(i)->GetAttribute("description");
  EXPECT_EQ(tags, (QStringList{"person Ann Lee", "ingredient Flour", "nutrientNode ", "ingredient Salt",
                               "nutrientNode ", "ingredient Flour", "nutrientNode "}));
  const CXMLDataNode& element = *root->GetChildAt(0);
  ASSERT_EQ(element.CountChildren("IntakeDay"), 2);
  // FindChild gives the first of the two days. Its first meal is breakfast with two foods, its
  // second is lunch with one.
  const CXMLDataNode* day = element.FindChild("IntakeDay");
  EXPECT_EQ(day->GetAttribute("createDate"), "05/14/2011");
  ASSERT_EQ(day->CountChildren("Meal"), 2);
  EXPECT_EQ(day->GetChildAt(0)->CountChildren("MealItem"), 2);
  EXPECT_EQ(day->GetChildAt(1)->CountChildren("MealItem"), 1);
  EXPECT_EQ(element.GetAttribute("country"), "Canada");
  // The file holds the age in months with six decimals: 30 years times 12 is 360.
  EXPECT_EQ(element.GetAttribute("age_months"), "360.000000");
  EXPECT_TRUE(element.FindChild("dietaryRestrictions"));
  // Flour met twice, the file is still her item data file: it holds her and her foods only.
  EXPECT_EQ(xml::JudgeXmlFile(file).Kind, xml::FileKind::ItemDataFile);

  // Gone from the database, the person comes back from the file; her foods are there already.
  ASSERT_EQ(CPersist::DeletePerson(conn, kAnnKey, error), 0) << error.toStdString();
  // A second object does the import, so nothing but the file carries data over from the export.
  CXMLImportExport importer;
  ASSERT_TRUE(importer.LoadFromFile(file, kAllTypes, error)) << error.toStdString();
  ASSERT_TRUE(importer.Import(ImportSkip, conn, nullptr)) << importer.GetLogLines().join('\n').toStdString();
  EXPECT_EQ(importer.GetCounts().Imported, 1);
  // The three skipped items are the foods as the file lists them, Flour, Salt and Flour again.
  // ImportSkip leaves an item alone that the database already holds, and the repeated Flour is
  // counted a second time.
  EXPECT_EQ(importer.GetCounts().Skipped, 3);
  EXPECT_EQ(importer.GetCounts().Errors, 0);
  auto back = Load<CPerson>(kAnnKey, ObjPerson);
  ASSERT_TRUE(back);
  EXPECT_EQ(Facts(*back), before);
}

TEST_P(XmlPerson, DaysAndTrackingEntriesKeepTheirCalendarDayInEveryZone) {
  SaveFixtureItems();
  testsupport::LocalTimeZone localZone;
  // The zones reach from UTC+14 in Kiritimati to UTC-11 in Pago Pago, and Kathmandu adds an offset
  // that is no whole hour. An instant at 00:00 UTC on 14 May is still 13 May in Los Angeles, which
  // is how a day gets lost when a date is treated as a moment.
  for (const char* zone : {"Pacific/Kiritimati", "Pacific/Pago_Pago", "America/Los_Angeles", "Asia/Kathmandu", "UTC"}) {
    localZone.Set(zone);
    // Written in one zone, read in another: the file's dates are what every zone shows.
    auto ann = Ann();
    CXMLDataNode written;
    ASSERT_TRUE(CXMLPerson().WriteToNode(written, *ann)) << zone;
    QString error;
    auto read = Read(written, error);
    ASSERT_TRUE(read) << zone << ": " << error.toStdString();
    const QStringList facts = Facts(*read);
    EXPECT_TRUE(facts.contains("day Day 1 " + Local(Utc(2011, 5, 14)) + " 1")) << zone;
    CXMLDataNode again;
    ASSERT_TRUE(CXMLPerson().WriteToNode(again, *read));
    // The dates are collected tag by tag, as a tracking entry keeps its date in "date" and the two
    // kinds of days in "createDate". Comparing the first and the second writing shows a day that
    // slips by one on each way through the reader and writer.
    auto dates = [](const CXMLDataNode& node) {
      QStringList all;
      for (const char* tag : {"IntakeDay", "ExerciseDay"})
        for (const CXMLDataNode* child : node.FindChildren(QLatin1String(tag)))
          all << child->GetAttribute("createDate");
      for (const CXMLDataNode* child : node.FindChildren("personTracking")) all << child->GetAttribute("date");
      return all;
    };
    EXPECT_EQ(dates(again), dates(written)) << zone;
    // Two diet log days, one exercise day and two tracking entries make five. Without this count,
    // two empty lists would pass the comparison above.
    EXPECT_EQ(dates(written).size(), 5);

    // This element is literal text, so its dates do not depend on the writer. A writer and a
    // reader that were wrong by a day in opposite directions would agree with each other above,
    // but not with this text.
    const QByteArray fixed =
        "<person primaryKey=\"2000402\" firstName=\"Bo\" lastName=\"Ek\" age_months=\"240\" genderKey=\"0\" "
        "activityLevelKey=\"1\" weight_kg=\"70\" height_cm=\"180\">"
        "<personTracking date=\"05/01/2011\" weight_kg=\"71\"/>"
        "<IntakeDay name=\"Day 1\" createDate=\"05/14/2011\" IncludeIntake=\"true\"/>"
        "<ExerciseDay name=\"Day 1\" createDate=\"05/14/2011\" modifyDate=\"05/14/2011\"/></person>";
    auto root = Parse("<data>" + fixed + "</data>");
    auto bo = Read(*root->GetChildAt(0), error);
    ASSERT_TRUE(bo) << zone << ": " << error.toStdString();
    SYSTEMTIME created;
    bo->GetDietLogItem(0)->GetCreateDate(created, false);
    EXPECT_EQ(Local(created), "05/14/2011") << zone;
    EXPECT_EQ(Local(bo->GetTrackingList()->GetItem(0)->GetCreateDate()), "05/01/2011") << zone;
    EXPECT_EQ(Local(bo->GetExerciseDay(0)->GetCreateDate()), "05/14/2011") << zone;
    // Saved and loaded again, still the same days.
    Save(*bo);
    auto loaded = Load<CPerson>(2000402, ObjPerson);
    ASSERT_TRUE(loaded);
    loaded->GetDietLogItem(0)->GetCreateDate(created, false);
    EXPECT_EQ(Local(created), "05/14/2011") << zone;
    EXPECT_EQ(Local(loaded->GetTrackingList()->GetItem(0)->GetCreateDate()), "05/01/2011") << zone;
    EXPECT_EQ(Local(loaded->GetExerciseDay(0)->GetCreateDate()), "05/14/2011") << zone;
    // Bo is saved under the same key in every zone. Deleting him here makes the next round's save
    // a new person, so its loaded dates cannot be left over from the round before.
    ASSERT_EQ(CPersist::DeletePerson(conn, 2000402, error), 0) << error.toStdString();
  }
}

TEST_P(XmlPerson, TheReaderTakesWhatTheElementCarriesAndRefusesWhatCannotStand) {
  // The common start of the elements below: a valid profile and one day.
  const QByteArray profile =
      "age_months=\"42\" genderKey=\"1\" activityLevelKey=\"0\" weight_kg=\"15\" height_cm=\"95\"";
  // Attributes and children are put in by the caller, which lets each case below leave out or
  // spoil just the parts it is about.
  auto read = [&](const QByteArray& attributes, const QByteArray& children, QString& error) {
    auto root = Parse("<data><person primaryKey=\"2000403\" " + attributes + ">" + children + "</person></data>");
    return Read(*root->GetChildAt(0), error);
  };
  const QByteArray oneDay = "<IntakeDay name=\"D\" createDate=\"01/02/2020\" IncludeIntake=\"false\"/>";

  QString error;
  auto kid = read("description=\"Kim Park\" desiredWeight_kg=\"14\" " + profile,
                  "<personTracking date=\"abc\" weight_kg=\"9\"/><personTracking date=\"01/01/2020\" weight_kg=\"15\"/>"
                  "<SourceOfCalories carbs=\"50\" totalFat=\"30\" monoFat=\"10\" polyFat=\"10\" saturatedFat=\"5\" "
                  "protein=\"20\"/><nutrientData nutrientId=\"0\" value=\"1200\"/><nutrientData nutrientId=\"53\"/>" +
                      oneDay,
                  error);
  ASSERT_TRUE(kid) << error.toStdString();
  // Without first and last name the description is the name and the last name.
  EXPECT_EQ(kid->GetLastName(), "Kim Park");
  EXPECT_EQ(kid->GetName(), "Kim Park");
  // 42 months divided by 12 give 3.5 years, so the part of a year is kept.
  EXPECT_DOUBLE_EQ(kid->GetProfile().GetAge().GetYears(), 3.5);
  // A desired weight without its weekly change is read alone; sources whose fats do not add up
  // change nothing; a tracking entry whose date does not read keeps its weight, dated as the
  // import.
  EXPECT_EQ(kid->GetProfile().GetDesiredWeight().GetValue(), 14);
  // The three fats are 10 + 10 + 5 = 25, not the 30 given as total fat, so the element's 50 for
  // carbohydrates is not taken. 55 is what the profile had without it, and what the writer puts
  // out further down.
  EXPECT_EQ(kid->GetProfile().GetSourceOfCalories().GetCarbohydratePercent(), 55);
  EXPECT_EQ(kid->GetTrackingList()->GetItemCount(), 2);
  EXPECT_EQ(kid->GetUserRecommendation(0), 1200);
  // The recommendation for nutrient 53 has no value attribute. It adds no entry, not even one with
  // an amount of zero, so only the 1200 of nutrient 0 is counted.
  EXPECT_EQ(kid->GetUserRecommendations()->GetCount(), 1);
  EXPECT_FALSE(kid->GetDietLogItem(0)->GetIncludeInAnalysis());
  CXMLDataNode written;
  ASSERT_TRUE(CXMLPerson().WriteToNode(written, *kid));
  EXPECT_EQ(written.GetAttribute("age_months"), "42.000000");
  ASSERT_TRUE(written.FindChild("SourceOfCalories"));
  EXPECT_EQ(written.FindChild("SourceOfCalories")->GetAttribute("carbs"), "55");

  // The text put in beforehand shows that the reader adds its message to the error it is given and
  // does not overwrite it. The person itself fails because the element has neither an age nor an
  // activity level, so no valid profile can be made.
  error = QStringLiteral("before. ");
  EXPECT_FALSE(
      read("firstName=\"No\" lastName=\"Age\" genderKey=\"1\" weight_kg=\"15\" height_cm=\"95\"", oneDay, error));
  EXPECT_EQ(error, "before. PersonProfile returned invalid");

  // A meal item without its measure fails its day: that day is kept, the next is not read.
  SaveFixtureItems();
  auto ann = Ann();
  ASSERT_EQ(ann->GetDietLogItemCount(), 2);
  CXMLDataNode element;
  ASSERT_TRUE(CXMLPerson().WriteToNode(element, *ann));
  CXMLDataNode* firstDay = element.FindChild("IntakeDay");
  // The second meal of the first day is lunch, and its only item is the 50 g of Flour. Breakfast
  // comes before it and stays whole, which makes visible how far the reader got.
  CXMLDataNode* lunch = firstDay->GetChildAt(1)->GetChildAt(0);
  lunch->SetAttribute("itemMeasureKey", QString());
  error.clear();
  // Cy holds three days of his own.
  auto cy = [] {
    // Each call builds a fresh person. A read changes the person it is given even when it fails,
    // so no case could start from the result of another.
    return PersonBuilder(2000404)
        .Names("Cy", "Do")
        .Profile(MakeProfile(40, 0))
        .IntakeDay(Utc(2019, 1, 1))
        .IntakeDay(Utc(2019, 1, 2))
        .IntakeDay(Utc(2019, 1, 3))
        .Build();
  };
  auto other = cy();
  EXPECT_FALSE(CXMLPerson().ReadFromNode(element, *other, error));
  EXPECT_EQ(error, CXMLPerson::kIntakeFailedText);
  // Cy came with three days and has one left, even though the read failed: his own days are
  // replaced by those of the element, and the reading stops in the first of them.
  ASSERT_EQ(other->GetDietLogItemCount(), 1);
  EXPECT_EQ(other->GetDietLogItem(0)->GetName(NameKindName), "Day 1");
  // The two foods are those of breakfast, read before the faulty lunch item. That item is missing
  // from the day, while what came before it is kept.
  EXPECT_EQ(Facts(*other).filter("  food").size(), 2);

  // A meal's food in a measure the food does not hold, or of an item no database or file holds,
  // fails its day the same way, said.
  for (const auto& [attribute, value, said] :
       {std::tuple{"itemMeasureKey", 18, "names measure 18 (Each), which its food does not have at yield 1"},
        std::tuple{"itemKey", 2999999,
                   "names item 2999999 as an ingredient, which neither the database nor the "
                   "file holds"}}) {
    SCOPED_TRACE(attribute);
    // The fault is put into a copy, because the original element is read again after the loop,
    // once its measure has been restored.
    CXMLDataNode bad;
    bad.CopyFrom(element);
    bad.SetName(element.GetName());
    CXMLDataNode* badLunch = bad.FindChild("IntakeDay")->GetChildAt(1)->GetChildAt(0);
    // The copied element still has the emptied measure from above, so a good one is put back first
    // and then one attribute is spoiled. The order counts: in the first row both calls write
    // itemMeasureKey, and the faulty value has to be the last.
    badLunch->SetAttribute("itemMeasureKey", kGram);
    badLunch->SetAttribute(QLatin1String(attribute), value);
    CXMLPerson reader;
    reader.SetConnection(conn);
    // The reader looks for a food in the database and among the file's items. An empty set says
    // that the file holds none, so item 2999999 is found in neither. The set is handed over by
    // address and has to exist until the read is done.
    const std::set<std::pair<int, int>> none;
    reader.SetFileItems(&none);
    other = cy();
    error.clear();
    EXPECT_FALSE(reader.ReadFromNode(bad, *other, error));
    EXPECT_EQ(error, CXMLPerson::kIntakeFailedText);
    EXPECT_EQ(reader.GetReadWarnings().filter(QLatin1String(said)).size(), 1)
        << reader.GetReadWarnings().join('\n').toStdString();
  }

  // A whole element read into a person with three days leaves only the element's days.
  lunch->SetAttribute("itemMeasureKey", kGram);
  // Cy's own days are from 2019 and must all be gone, as the "day " lines are compared with Ann's
  // in full: name, date and whether the day counts in analyses.
  other = cy();
  EXPECT_TRUE(CXMLPerson().ReadIntoItem(*other, element));
  EXPECT_EQ(Facts(*other).filter("day "), Facts(*ann).filter("day "));
}

// A tracking entry whose date does not read is dated as the import, and a person holds one entry
// a day: an entry that would so take a day another entry has (one of the file, dated or not, in
// any order) is not imported, and said, and the person and its other entries are, where two such
// entries refused the whole person.
TEST_P(XmlPerson, AnUndatedTrackingEntryTakesTheDayOfTheImportOnlyWhenItIsFree) {
  // The current day is needed in two forms. The reader's messages show the local date as
  // FormatSystemDate writes it, and an entry in the file has to carry the date as FormatItemDate
  // writes it.
  const QString today = FormatSystemDate(UTCToLocalTime(platform::NowUtc()));
  const QByteArray todayInFile = FormatItemDate(platform::NowUtc()).toUtf8();
  const QString rule = QStringLiteral("a date is month/day/year, the year in four digits from 1900 on (12/31/2026)");
  const QString kept = QStringLiteral("the entry was imported dated %1.").arg(today);
  const QString refused = QStringLiteral(
                              "the entry was not imported, as another entry is dated %1, the day of the "
                              "import.")
                              .arg(today);
  // A row gives the entries in file order, the notes of those kept in list order, and the complete
  // warnings. In the third row the dated entry wins although it comes after the undated one. In
  // the fourth, "c" with its date of 2005 comes out ahead of "a", and "b" is refused because "a"
  // has already taken the day of the import.
  const struct {
    std::vector<std::pair<QByteArray, const char*>> entries;  // date attribute ("-" none), notes
    QStringList notesKept;
    QStringList warnings;
  } rows[] = {
      {{{"13/45/2005", "a"}}, {"a"}, {"personTracking date \"13/45/2005\" is not a date; " + rule + "; " + kept}},
      {{{"13/45/2005", "a"}, {"1/1/05", "b"}},
       {"a"},
       {"personTracking date \"13/45/2005\" is not a date; " + rule + "; " + kept,
        "personTracking date \"1/1/05\" gives its year in fewer than four digits, whose century is not guessed; " +
            rule + "; " + refused}},
      {{{"abc", "a"}, {todayInFile, "b"}},
       {"b"},
       {"personTracking date \"abc\" is not a date; " + rule + "; " + refused}},
      {{{"-", "a"}, {"12/31/1899", "b"}, {"12/31/2005", "c"}},
       {"c", "a"},
       {"personTracking without its date; " + kept,
        "personTracking date \"12/31/1899\" lies before 1900; " + rule + "; " + refused}},
  };
  for (const auto& row : rows) {
    QByteArray children;
    // A "-" leaves the attribute out altogether. That gives the warning "personTracking without
    // its date", which differs from the one for a date that is there but cannot be read.
    for (const auto& [date, notes] : row.entries)
      children += "<personTracking" + (date == "-" ? QByteArray() : " date=\"" + date + "\"") +
                  " weight_kg=\"15\"><notes>" + notes + "</notes></personTracking>";
    SCOPED_TRACE(children.toStdString());
    auto root = Parse(
        "<data><person primaryKey=\"2000403\" description=\"Kim Park\" age_months=\"42\" genderKey=\"1\" "
        "activityLevelKey=\"0\" weight_kg=\"15\" height_cm=\"95\">" +
        children + "<IntakeDay name=\"D\" createDate=\"01/02/2020\" IncludeIntake=\"1\"/></person></data>");
    CXMLPerson reader;
    std::unique_ptr<CBaseFoodInterface> item;
    QString error;
    ASSERT_TRUE(reader.ReadItem(item, *root->GetChildAt(0), conn, error)) << error.toStdString();
    auto* person = dynamic_cast<CPerson*>(item.get());
    ASSERT_TRUE(person);
    // The notes serve as names for the entries, so one comparison shows which were kept and in
    // what order.
    QStringList notes;
    for (int i = 0; i < person->GetTrackingList()->GetItemCount(); ++i)
      notes << person->GetTrackingList()->GetItem(i)->GetNotes();
    EXPECT_EQ(notes, row.notesKept);
    EXPECT_EQ(reader.GetReadWarnings(), row.warnings);
  }
}

// A day's IncludeIntake is read as the writers write it ("true", "false") and as other programs
// write a flag (1, 0); "1" was read as not included without a word. A text that is neither leaves
// the day included, as a day without the flag is, and the reader says so. A number is read in
// every spelling of a number (a decimal comma, an exponent), and one that is none ("1,000": 1 or
// 1000) is not read and said.
TEST_P(XmlPerson, FlagsAndNumbersAreReadInEverySpellingOrSaid) {
  const QByteArray profile =
      "description=\"Kim Park\" age_months=\"42\" genderKey=\"1\" activityLevelKey=\"0\" weight_kg=\"15\" "
      "height_cm=\"95\"";
  // The person of one day with the flag and one tracking entry with the weight, and the warnings.
  const auto read = [&](const QByteArray& included, const QByteArray& weight, QStringList& warnings) {
    // Each text goes into an element that is otherwise valid. The flag cases use a good weight and
    // the weight cases a good flag, so the whole warning list can be compared and must hold one
    // line or none.
    auto root =
        Parse("<data><person primaryKey=\"2000403\" " + profile + "><personTracking date=\"01/01/2020\" weight_kg=\"" +
              weight + "\"/><IntakeDay name=\"D\" createDate=\"01/02/2020\" IncludeIntake=\"" + included +
              "\"/></person></data>");
    CXMLPerson reader;
    std::unique_ptr<CBaseFoodInterface> item;
    QString error;
    EXPECT_TRUE(reader.ReadItem(item, *root->GetChildAt(0), conn, error)) << error.toStdString();
    warnings = reader.GetReadWarnings();
    return std::unique_ptr<CPerson>(dynamic_cast<CPerson*>(item.release()));
  };
  // The rows cover upper and lower case and blanks around a value. "yes" and "2" are not guessed
  // at: the day stays included, and a warning tells the user that the text was not read.
  const struct {
    const char* text;
    bool included;
    bool said;
  } flags[] = {
      {"true", true, false}, {"TRUE", true, false},   {"1", true, false},
      {" 1 ", true, false},  {"false", false, false}, {"False", false, false},
      {"0", false, false},   {"yes", true, true},     {"2", true, true},
  };
  for (const auto& flag : flags) {
    SCOPED_TRACE(flag.text);
    QStringList warnings;
    const auto person = read(flag.text, "15.5", warnings);
    ASSERT_TRUE(person);
    EXPECT_EQ(person->GetDietLogItem(0)->GetIncludeInAnalysis(), flag.included);
    EXPECT_EQ(warnings, flag.said ? QStringList{QStringLiteral("IntakeDay IncludeIntake \"%1\" is neither true nor "
                                                               "false (nor 1 or 0); it was not read.")
                                                    .arg(QLatin1String(flag.text))}
                                  : QStringList());
  }
  // The first four texts all mean 15.5: with 1,55E+01 the comma is the decimal mark, and 1.55
  // times 10 gives the value. A text that is refused leaves the entry in place with a weight of
  // -1, so the entry and its date are not lost with the number.
  const struct {
    const char* text;
    double weight;  // -1: none
    const char* why;
  } weights[] = {
      {"15.500000", 15.5, nullptr},
      {"15,5", 15.5, nullptr},
      {"1.55e1", 15.5, nullptr},
      {"1,55E+01", 15.5, nullptr},
      {"1,000", -1, "is not a number: its comma may part thousands or decimals"},
      {"abc", -1, "is not a number"},
      {"15abc", -1, "is not a number"},
  };
  for (const auto& weight : weights) {
    SCOPED_TRACE(weight.text);
    QStringList warnings;
    const auto person = read("true", weight.text, warnings);
    ASSERT_TRUE(person);
    ASSERT_EQ(person->GetTrackingList()->GetItemCount(), 1);
    EXPECT_DOUBLE_EQ(person->GetTrackingList()->GetItem(0)->GetWeight(), weight.weight);
    EXPECT_EQ(warnings, weight.why ? QStringList{QStringLiteral("personTracking weight_kg \"%1\" %2; it was not read.")
                                                     .arg(QLatin1String(weight.text), QLatin1String(weight.why))}
                                   : QStringList());
  }
}

// An import that only added 2,000,000 to the file's key would turn 150 into 2000150, the
// ingredient's key. The person has to get another free key, and the ingredient has to stay as it
// was, even though the import runs with ImportReplace.
TEST_P(XmlPerson, APersonWithAMakersKeyMovesToAKeyNoStoredItemHolds) {
  // The key the file's key plus 2,000,000 would give is an ingredient's.
  auto taken = IngredientBuilder(2000150).Name(QStringLiteral("Taken")).Basis(100).Measure(1, kGram, 1).Build();
  Save(*taken);
  const QByteArray xml =
      "<data><person primaryKey=\"150\" nutrientRefNum=\"150\" description=\"Max Moved\" firstName=\"Max\" "
      "lastName=\"Moved\" "
      "age_months=\"480\" genderKey=\"0\" activityLevelKey=\"1\" weight_kg=\"80\" height_cm=\"180\">"
      "<IntakeDay name=\"Day 1\" createDate=\"03/04/2022\" IncludeIntake=\"true\"/></person></data>";
  CXMLImportExport importer;
  QString error;
  ASSERT_TRUE(CXMLDataDocument().LoadBytes(xml, importer.GetRootNode(), kAllTypes, error)) << error.toStdString();
  ASSERT_TRUE(importer.Import(ImportReplace, conn, nullptr)) << importer.GetLogLines().join('\n').toStdString();
  EXPECT_EQ(importer.GetCounts().Imported, 1);

  // The new key is the importer's choice and cannot be written into the test, so it is read from
  // the Person table, whose first row is taken to be Max.
  auto rs = daxLayer::ExecuteSQLwithResults(conn, "SELECT PrimaryKey FROM Person", {});
  ASSERT_FALSE(rs->IsEOF());
  const int key = rs->Value(0).toInt();
  EXPECT_GT(key, 2000000);
  EXPECT_NE(key, 2000150);
  auto max = Load<CPerson>(key, ObjPerson);
  ASSERT_TRUE(max);
  EXPECT_EQ(max->GetName(), "Max Moved");
  // The file gives 150 both as the key and as the reference number. After the move the two must
  // still be the same number, so the reference follows the new key.
  EXPECT_EQ(max->GetNutrientRefNum(), key);
  auto ingredient = Load<CIngredient>(2000150, ObjIngredient);
  ASSERT_TRUE(ingredient);
  EXPECT_EQ(ingredient->GetName(), "Taken");
}

TEST_P(XmlPerson, AnUpdateRecordOfAPersonKeepsHerDays) {
  SaveFixtureItems();
  auto ann = Ann();
  Save(*ann);
  // The memo is set after the save, so the stored person does not have it yet. It can reach the
  // database only through the update record.
  ann->SetMemo(QStringLiteral("Seen in May."));
  CBaseFoodFieldSelectionList fields;
  fields.SetSelected(FieldNotes, true);
  // The record carries her description, but no first and last name.
  fields.SetSelected(FieldDescription, true);
  CXMLImportExport exporter;
  // An update record holds just the selected fields, here the notes and the description. Her days
  // and foods are not in it, and the import has to leave them as stored and not take their absence
  // for an empty diet log.
  ASSERT_TRUE(exporter.AddUpdateRecord(ann.get(), &fields, conn));
  const QString file = TempPath(QStringLiteral("update.xml"));
  QString error;
  ASSERT_TRUE(exporter.SaveToFile(file, error)) << error.toStdString();

  CXMLImportExport importer;
  ASSERT_TRUE(importer.LoadFromFile(file, kAllTypes, error)) << error.toStdString();
  ASSERT_TRUE(importer.Import(ImportReplace, conn, nullptr)) << importer.GetLogLines().join('\n').toStdString();
  EXPECT_EQ(importer.GetCounts().Updated, 1);
  auto back = Load<CPerson>(kAnnKey, ObjPerson);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetMemo(), "Seen in May.");
  EXPECT_EQ(back->GetName(), "Ann Lee");
  // In a full element without first and last name the reader takes the description as the last
  // name. An update must not do that: "Ann Lee" would become the last name and the first name
  // would be lost.
  EXPECT_EQ(back->GetFirstName(), "Ann");
  EXPECT_EQ(back->GetDietLogItemCount(), 2);
  EXPECT_EQ(Facts(*back).filter("  food").size(), 3);
}

VARDOLIN_DB_TEST_SUITE(XmlPerson);

// A person's item data file opened as her document, through the installed file and the
// application's document manager, with windows that show every document.
class XmlPersonFromDisk : public XmlPerson {
 protected:
  // These windows accept every document and report it as shown without drawing anything, so
  // opening a file runs to its end in a test that has no user interface.
  class Windows : public IDocumentWindows {
   public:
    bool CanShow(const CDocTemplate&) const override { return true; }
    bool ShowDocument(CBaseFoodDocument&, const CDocTemplate&) override { return true; }
    void ActivateFirstView(CBaseFoodDocument&) override {}
    void PostCommand(int) override {}
  };
  // The open's progress: every text is kept where the test reads it, and the user cancels at
  // the text given.
  class Progress : public RecordingProgress {
   public:
    // The texts go into a list of the test by reference, as the factory gives the progress object
    // away and the test has no hold on it later. The cancel text is copied when the object is
    // made, so it has to be set before the open starts.
    Progress(QStringList& seen, const QString& cancelAt) : m_seen(seen), m_cancelAt(cancelAt) {}
    bool CheckCancel(QString text) override {
      m_seen << text;
      return text == m_cancelAt;
    }

   private:
    QStringList& m_seen;
    QString m_cancelAt;
  };

  void SetUp() override {
    XmlPerson::SetUp();
    // A failed ASSERT in the base SetUp leaves only that function, just as a skip does, so both
    // are checked before the application is connected to a database that may not be ready.
    if (IsSkipped() || HasFatalFailure()) return;
    SaveFixtureItems();
    ASSERT_NE(ConnectRecordingApp(app, Settings().ToText(), titles), nullptr);
    // The factory captures the fixture and reads cancelAt each time a progress is asked for, which
    // lets each case choose its own point to cancel without a new factory. It also notes the title
    // of every progress that is opened.
    app.GetProgressHolder().SetFactory([this](const QString& title) {
      titles << title;
      return std::make_unique<Progress>(progressTexts, cancelAt);
    });
    app.GetDocManager().RegisterDocTemplates(1);
    app.GetDocManager().SetWindows(&windows);
    SetItemDataFile(&file);
  }
  void TearDown() override {
    // The documents are marked unmodified first, so none of them counts as changed when all are
    // closed, and they are closed while the windows are still registered.
    for (CBaseFoodDocument* open : app.GetDocManager().GetOpenDocuments()) open->SetModifiedFlag(false);
    app.GetDocManager().CloseAllDocuments();
    // The windows and the item data file are members declared after the application, so C++
    // destroys them before it. The pointers to them are therefore taken back here, while the
    // objects still exist.
    app.GetDocManager().SetWindows(nullptr);
    SetItemDataFile(nullptr);
    itemlocks::CloseLockConnection();
    XmlPerson::TearDown();
  }

  QuietPrompts prompts;
  CVardolinApp app;
  Windows windows;
  CXMLItemDataFile file;
  QStringList titles, progressTexts;
  QString cancelAt;
};

TEST_P(XmlPersonFromDisk, APersonsFileOpensWithHerActivitiesFromTheDatabaseOnlyWherePersonsAreOffered) {
  auto ann = Ann();
  Save(*ann);
  const QString path = TempPath(QStringLiteral("ann.tqx"));
  QString error;
  ASSERT_TRUE(file.Write(*Load<CPerson>(kAnnKey, ObjPerson), conn, path, error)) << error.toStdString();
  // The file names her activities; their names and METs are this database's.
  daxLayer::ExecuteSQLnoResults(conn, "UPDATE UActivityInfo SET Name = 'Brisk walking' WHERE ActivityKey = 900002", {});

  // The same file is opened three times. The two cases that must not open it come first, so the
  // count of open documents can be checked against zero, and the last one proves that a refused
  // and a cancelled open did no lasting harm.
  const struct Case {
    const char* name;
    int documentKinds;  // the persons' family is bit 1; the product itself has no persons
    const char* cancelAt;
    QStringList shown;
    bool opens;
  } cases[] = {
      {"persons not offered", 0, "", {"File contains document type not supported by this application"}, false},
      {"cancelled among the activities", 1, "Loading: Walking", {}, false},
      {"persons offered", 1, "", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The prompts, titles and progress texts belong to the fixture and gather over the whole test.
    // Each case starts them empty, or it would be compared with what earlier ones left behind.
    prompts.service.ClearShown();
    titles.clear();
    progressTexts.clear();
    cancelAt = QLatin1String(c.cancelAt);
    app.SetDocumentKindFlags(c.documentKinds);
    CBaseFoodDocument* document = app.GetDocManager().OpenItemFromDiskFile(path);
    EXPECT_EQ(prompts.Texts(), c.shown);
    EXPECT_EQ(titles, QStringList{"Opening File Document"});
    // Whether the open succeeds, is refused or is cancelled, no item may be left waiting, as it
    // could otherwise turn up in the next document.
    EXPECT_FALSE(CBaseFoodDocument::HasPendingItem());
    ASSERT_EQ(document != nullptr, c.opens) << prompts.All().toStdString();
    if (!c.opens) {
      EXPECT_EQ(app.GetDocManager().GetOpenDocumentCount(), 0);
      continue;
    }
    // The text still says "Walking" although the table now says 'Brisk walking': the progress
    // shows the name from the file, before the database's own takes its place. That is also why
    // the second case cancels at "Loading: Walking".
    EXPECT_EQ(progressTexts.filter(QStringLiteral("Loading: ")), (QStringList{"Loading: Running", "Loading: Walking"}));
    EXPECT_TRUE(document->IsFromDiskFile());
    EXPECT_EQ(document->GetTitle(), path);
    const auto* person = dynamic_cast<const CPerson*>(document->GetBaseFood());
    ASSERT_NE(person, nullptr);
    ASSERT_EQ(person->GetExerciseLogItemCount(), 1);
    const CExerciseList* day = person->GetExerciseDay(0);
    QStringList activities;
    for (int a = 0; a < day->GetItemCount(); ++a) {
      const CExerciseListItem* entry = day->GetItem(a);
      EXPECT_TRUE(entry->IsLoaded()) << a;
      activities
          << QStringLiteral("%1 %2 min %3 METs").arg(entry->GetName()).arg(entry->GetDuration()).arg(entry->GetMETs());
    }
    // Each line mixes both sources: the 30 and 60 minutes are Ann's and come from the file, while
    // the names and METs are those of the activity table.
    EXPECT_EQ(activities, (QStringList{"Running 30 min 8 METs", "Brisk walking 60 min 2 METs"}));
    // Her foods are there too.
    QStringList foods;
    // Only foods that are loaded are gathered, so a food that the file names but that was not
    // fetched makes the list shorter than the expected three.
    for (int d = 0; d < person->GetDietLogItemCount(); ++d) {
      const CFoodlist* intake = person->GetDietLogItem(d)->GetFoodlist();
      for (int m = 0; intake && m < intake->GetItemCount(); ++m)
        if (const CFoodlist* meal = intake->GetItem(m)->GetFoodlist())
          for (int f = 0; f < meal->GetItemCount(); ++f)
            if (meal->GetItem(f)->IsLoaded()) foods << meal->GetItem(f)->GetName(NameKindName);
    }
    EXPECT_EQ(foods, (QStringList{"Flour", "Salt", "Flour"}));
  }
}

// A derived fixture is a test suite with its own name in GoogleTest. The line for XmlPerson does
// not cover it, and without this one its test would not be run on the backends.
VARDOLIN_DB_TEST_SUITE(XmlPersonFromDisk);
