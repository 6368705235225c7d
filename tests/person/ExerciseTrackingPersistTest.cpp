/*
 * Saves exercise logs and tracking lists to a database and loads them into new objects with the
 * same key, so that the checks see what the tables hold and not what memory kept. The fixture
 * connects and puts two activities into UActivityInfo, whose METs the day sums depend on after
 * loading. Names and durations of entries are stored with the entries themselves, so they outlive
 * a deleted activity. Some tests also write or read rows by plain SQL, to set up nulls or look at
 * the stored keys.
 */
#include <gtest/gtest.h>

#include "person/ExerciseList.h"
#include "person/PersonTracking.h"
#include "support/DbTest.h"
#include "support/PersonBuilders.h"
#include "util/DateText.h"

using daxLayer::ExecuteSQLnoResults;
using daxLayer::ExecuteSQLwithResults;
using testsupport::Utc;

namespace {

class ExerciseTrackingPersist : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip in the base SetUp returns only from that function, so this one must stop by itself or
    // it would go on to connect.
    if (IsSkipped()) return;
    conn = Connect();
    // Rows left by an earlier run would collide with the inserts below, so they go first.
    ExecuteSQLnoResults(conn, "DELETE FROM UActivityInfo WHERE ActivityKey IN (900001, 900002)", {});
    ExecuteSQLnoResults(conn, "INSERT INTO UActivityInfo (ActivityKey, Name, METs) VALUES (900001, 'Running', 8.0)",
                        {});
    ExecuteSQLnoResults(conn, "INSERT INTO UActivityInfo (ActivityKey, Name, METs) VALUES (900002, 'Walking', 2.0)",
                        {});
  }
  daxLayer::ConnectionPtr conn;
};

// The entry gets a key, a name and minutes, but no METs. Those come from UActivityInfo when a
// saved log is loaded.
std::unique_ptr<CExerciseListItem> ActivityEntry(int activityKey, const char* name, int minutes, int dayKey) {
  CExerciseDayItemFactory factory;
  ObjectKey key(activityKey, 1, ObjActivity);
  std::unique_ptr<CExerciseListItem> entry = factory.AllocItem(key);
  entry->SetName(QString::fromLatin1(name));
  entry->SetDuration(minutes);
  entry->SetParentKey(dayKey);
  return entry;
}

TEST_P(ExerciseTrackingPersist, AnExerciseLogSavesAndReloadsWithItsDaysAndActivities) {
  CExerciseLog log(ObjectKey(2500000, -1, ObjExerciseLog));
  log.SetName(QStringLiteral("Ann Lee"));
  auto day = log.NewDayEntry(2100001, QStringLiteral("Day 1"), Utc(2011, 5, 14));
  // The day goes in before its activities. Otherwise the log would make a day of its own for the
  // key 2100001.
  log.AddItem(day);
  auto run = ActivityEntry(900001, "Running", 30, 2100001);
  auto walk = ActivityEntry(900002, "Walking", 60, 2100001);
  ASSERT_TRUE(log.AddItem(run));
  ASSERT_TRUE(log.AddItem(walk));
  QString error;
  ASSERT_EQ(log.SaveToDB(conn, error), 0) << error.toStdString();
  // Reads the entry keys from the table at the time of the call, so the same lambda serves before
  // and after the second save.
  auto keys = [&] {
    QList<int> all;
    auto rs = ExecuteSQLwithResults(conn, "SELECT ExerciseDayItemKey FROM ExerciseDayItem ORDER BY DisplayOrder", {});
    for (; !rs->IsEOF(); rs->MoveNext()) all << rs->Value(0).toInt();
    return all;
  };
  const QList<int> first = keys();
  ASSERT_EQ(first.size(), 2);
  EXPECT_GE(first[0], 2000001);
  ASSERT_EQ(log.SaveToDB(conn, error), 0) << error.toStdString();
  // Saving again gives the entries new keys, so nothing outside the log should hold on to an entry
  // key across a save.
  EXPECT_NE(keys(), first);

  CExerciseLog loaded(ObjectKey(2500000, -1, ObjExerciseLog));
  ASSERT_EQ(loaded.LoadFromDB(-1, conn, error, nullptr), 0) << error.toStdString();
  loaded.UpdateDayParentKeys();
  EXPECT_EQ(loaded.GetName(), "Ann Lee");
  ASSERT_EQ(loaded.GetItemCount(), 1);
  const CExerciseList* loadedDay = loaded.GetItem(0)->GetExerciseList();
  ASSERT_TRUE(loadedDay);
  EXPECT_EQ(loadedDay->GetName(), "Day 1");
  EXPECT_EQ(CompareSystemDates(loadedDay->GetCreateDate(), Utc(2011, 5, 14)), 0);
  EXPECT_EQ(loadedDay->GetDuration(), 90);
  // Running gives 8 x 0.5 hours and Walking 2 x 1 hour, together 6. At a resting rate of 1 a
  // minute that makes 6 x 60 = 360 for the total below.
  EXPECT_DOUBLE_EQ(loadedDay->GetMETs(), 6.0);
  EXPECT_DOUBLE_EQ(loaded.GetTotalCalories(1440), 360.0);
  EXPECT_EQ(loadedDay->GetItem(0)->GetName(), "Running");

  // An activity that left the table keeps its entry, its name and its duration.
  ExecuteSQLnoResults(conn, "DELETE FROM UActivityInfo WHERE ActivityKey = 900002", {});
  CExerciseLog again(ObjectKey(2500000, -1, ObjExerciseLog));
  QString againError;
  ASSERT_EQ(again.LoadFromDB(-1, conn, againError, nullptr), 0);
  const CExerciseList* againDay = again.GetItem(0)->GetExerciseList();
  ASSERT_EQ(againDay->GetItemCount(), 2);
  EXPECT_FALSE(againDay->GetItem(1)->IsLoaded());
  EXPECT_EQ(againDay->GetItem(1)->GetName(), "Walking");
  // The 60 minutes of Walking still count, but its METs are gone with the table row, so the sum
  // below falls from 6 to the 4 of Running.
  EXPECT_EQ(againDay->GetDuration(), 90);
  EXPECT_DOUBLE_EQ(againDay->GetMETs(), 4.0);
}

// A day of many activities and a person of many tracking rows: the rows go in batches and come
// back as single rows stored them, each entry under a key of its own.
TEST_P(ExerciseTrackingPersist, ManyEntriesAndTrackingRowsSaveAndReloadWhole) {
  CExerciseLog log(ObjectKey(2500000, -1, ObjExerciseLog));
  log.SetName(QStringLiteral("Ann Lee"));
  auto day = log.NewDayEntry(2100001, QStringLiteral("Day 1"), Utc(2011, 5, 14));
  log.AddItem(day);
  constexpr int kActivities = 7;
  for (int i = 0; i < kActivities; ++i) {
    // Seven entries share two activity keys, so entries of the same activity must not be merged.
    // Even positions run and odd ones walk, for 10 to 16 minutes.
    auto entry = ActivityEntry(i % 2 ? 900002 : 900001, i % 2 ? "Walking" : "Running", 10 + i, 2100001);
    ASSERT_TRUE(log.AddItem(entry));
  }
  QString error;
  // The second save has to replace the rows of the first; if it added to them, the count below
  // would be 14.
  for (int save = 0; save < 2; ++save) ASSERT_EQ(log.SaveToDB(conn, error), 0) << error.toStdString();
  auto rs = ExecuteSQLwithResults(
      conn, "SELECT COUNT(*), COUNT(DISTINCT ExerciseDayItemKey), MIN(ExerciseDayItemKey) FROM ExerciseDayItem", {});
  EXPECT_EQ(rs->Value(0).toInt(), kActivities);
  EXPECT_EQ(rs->Value(1).toInt(), kActivities);
  EXPECT_GE(rs->Value(2).toInt(), 2000001);
  CExerciseLog loaded(ObjectKey(2500000, -1, ObjExerciseLog));
  ASSERT_EQ(loaded.LoadFromDB(-1, conn, error, nullptr), 0) << error.toStdString();
  const CExerciseList* loadedDay = loaded.GetItem(0)->GetExerciseList();
  ASSERT_TRUE(loadedDay);
  ASSERT_EQ(loadedDay->GetItemCount(), kActivities);
  // The formula is 70 + 21 = 91 minutes: seven times 10 plus the sum of 0 to 6.
  EXPECT_EQ(loadedDay->GetDuration(), 10 * kActivities + kActivities * (kActivities - 1) / 2);
  EXPECT_EQ(loadedDay->GetItem(1)->GetName(), "Walking");

  CPersonTrackingList list(2500000);
  for (int month = 1; month <= 6; ++month) {
    auto entry = std::make_unique<CPersonTrackingItem>();
    entry->SetCreateDate(Utc(2011, month, 2));
    entry->SetWeight(70.0 + month);
    // Tab, quote and backslash are characters that a batch written as text could damage, so they
    // must come back unchanged.
    if (month == 3) entry->SetNotes(QStringLiteral("tab\there, quote ' and \\ back"));
    list.Add(entry);
  }
  ASSERT_EQ(list.SaveToDB(conn, error), 0) << error.toStdString();
  CPersonTrackingList reloaded(2500000);
  ASSERT_EQ(reloaded.LoadFromDB(conn, error), 0) << error.toStdString();
  ASSERT_EQ(reloaded.GetItemCount(), 6);
  EXPECT_EQ(FormatSystemDate(reloaded.GetItem(5)->GetCreateDate()), "6/2/2011");
  EXPECT_EQ(reloaded.GetItem(2)->GetWeight(), 73.0);
  EXPECT_EQ(reloaded.GetItem(2)->GetNotes(), QStringLiteral("tab\there, quote ' and \\ back"));
  // A reading that was never set comes back as -1, and notes never set come back as an empty text.
  EXPECT_EQ(reloaded.GetItem(2)->GetBPSystolic(), -1);
  EXPECT_EQ(reloaded.GetItem(0)->GetNotes(), "");
}

TEST_P(ExerciseTrackingPersist, ActivitiesLoadByKey) {
  CBaseExerciseInterfaceFactory factory;
  ObjectKey key(900001, 1, ObjActivity);
  auto activity = factory.AllocAndLoadFromDB(30, key, false, conn, nullptr);
  ASSERT_TRUE(activity) << factory.GetErrorText().toStdString();
  EXPECT_EQ(activity->GetMETs(), 8.0);
  // The minutes come from the first argument of the load call, the METs from the table.
  EXPECT_EQ(activity->GetDuration(), 30);
  ObjectKey missing(900009, 1, ObjActivity);
  EXPECT_FALSE(factory.AllocAndLoadFromDB(30, missing, false, conn, nullptr));
  // The factory puts its own name in front of the message from the activity's load, so the text
  // shows both levels.
  EXPECT_EQ(
      factory.GetErrorText(),
      "CBaseExerciseInterfaceFactory::AllocAndLoadFromDB CActivity::LoadFromDB TARQ Error: ActivityKey not found");
  CActivity negative(ObjectKey(-1, 1, ObjActivity));
  negative.SetKey(-1);
  QString error = "before ";
  EXPECT_EQ(negative.LoadFromDB(30, conn, error, nullptr), 1);
  // The load adds its message to the text already there. Callers that reuse one error string
  // collect messages in it.
  EXPECT_EQ(error, "before CActivity::LoadFromDB Object key is invalid.");
}

TEST_P(ExerciseTrackingPersist, TrackingRowsLoadInDateOrderAndOneEntryPerDate) {
  CPersonTrackingList list(2500000);
  // The dates are out of order on purpose: the load must return January, February, March.
  for (const SYSTEMTIME& date : {Utc(2011, 3, 2), Utc(2011, 1, 5), Utc(2011, 2, 9)}) {
    auto entry = std::make_unique<CPersonTrackingItem>();
    entry->SetCreateDate(date);
    entry->SetWeight(70.5);
    entry->SetCholesterolHDL(55);
    entry->SetNotes(QStringLiteral("fasting"));
    list.Add(entry);
  }
  QString error;
  ASSERT_EQ(list.SaveToDB(conn, error), 0) << error.toStdString();
  // This row belongs to another person, so the first list does not see it. Its empty columns show
  // how nulls are read.
  ExecuteSQLnoResults(conn, "INSERT INTO PersonTracking (PersonKey, CreateDate) VALUES (2500001, NULL)", {});

  CPersonTrackingList loaded(2500000);
  ASSERT_EQ(loaded.LoadFromDB(conn, error), 0) << error.toStdString();
  ASSERT_EQ(loaded.GetItemCount(), 3);
  EXPECT_EQ(FormatSystemDate(loaded.GetItem(0)->GetCreateDate()), "1/5/2011");
  EXPECT_EQ(FormatSystemDate(loaded.GetItem(2)->GetCreateDate()), "3/2/2011");
  EXPECT_EQ(loaded.GetItem(1)->GetWeight(), 70.5);
  EXPECT_EQ(loaded.GetItem(1)->GetCholesterolHDL(), 55);
  EXPECT_EQ(loaded.GetItem(1)->GetBPSystolic(), -1);
  EXPECT_EQ(loaded.GetItem(1)->GetCreatinine(), -1.0);
  EXPECT_TRUE(loaded.IsValid());

  CPersonTrackingList nulls(2500001);
  ASSERT_EQ(nulls.LoadFromDB(conn, error), 0);
  ASSERT_EQ(nulls.GetItemCount(), 1);
  EXPECT_EQ(nulls.GetItem(0)->GetNotes(), "");
  EXPECT_EQ(nulls.GetItem(0)->GetWeight(), -1.0);

  // Two entries on one day make the list invalid.
  auto sameDay = std::make_unique<CPersonTrackingItem>();
  // The hour differs from the stored entry of 2/9, but a clash is decided by the date alone.
  sameDay->SetCreateDate(Utc(2011, 2, 9, 18));
  EXPECT_FALSE(loaded.IsDateFree(sameDay->GetCreateDate(), 0, false));
  // Add takes the clashing entry without complaint; the clash shows up in IsValid, so callers
  // should ask IsDateFree first.
  loaded.Add(sameDay);
  EXPECT_FALSE(loaded.IsValid());
  // For an empty list -1 is a valid person key, while 0 and other negative keys such as -2 are
  // not.
  for (int key : {0, -2}) EXPECT_FALSE(CPersonTrackingList(key).IsValid()) << key;
  EXPECT_TRUE(CPersonTrackingList(-1).IsValid());
}

// Tests written with TEST_P run only once their suite is instantiated, which is done here.
VARDOLIN_DB_TEST_SUITE(ExerciseTrackingPersist);

}  // namespace
