/*
 * Checks exercise activities, days and logs in memory, without a database connection. The helpers
 * make objects through the factories: an activity holds minutes and METs, an entry wraps the
 * activity, and a day or a log takes the entry in. A day sums its entries, while a log uses the
 * entry's parent key to choose or make the day. The remaining tests cover validation messages, day
 * dates and names, fresh keys and cloning.
 */
#include <gtest/gtest.h>

#include "person/ExerciseList.h"
#include "support/PersonBuilders.h"
#include "util/DateText.h"

using testsupport::Utc;

namespace {

std::unique_ptr<CActivity> Activity(int minutes, double mets) {
  CBaseExerciseInterfaceFactory factory;
  // Key 0 asks the factory for a fresh key, so activities made here do not share one.
  ObjectKey key(0, 1, ObjActivity);
  std::unique_ptr<CBaseExerciseInterface> made = factory.Alloc(ObjActivity, key);
  std::unique_ptr<CActivity> activity(dynamic_cast<CActivity*>(made.release()));
  activity->SetName(QStringLiteral("Activity"));
  activity->SetDuration(minutes);
  activity->SetMETs(mets);
  return activity;
}

// Without an activity the entry gets a fixed key and no object, which is how a day sees an
// activity that was not loaded. A parent key is needed only when a log has to file the entry.
std::unique_ptr<CExerciseListItem> DayEntry(std::unique_ptr<CBaseExerciseInterface> activity, int parentKey = -1) {
  CExerciseDayItemFactory factory;
  ObjectKey key = activity ? activity->GetObjectKey() : ObjectKey(2100777, 1, ObjActivity);
  std::unique_ptr<CExerciseListItem> entry = factory.AllocItem(key);
  if (activity) entry->SetObject(std::move(activity));
  entry->SetParentKey(parentKey);
  return entry;
}

std::unique_ptr<CExerciseLog> Log(int key = 2500000) {
  CBaseExerciseInterfaceFactory factory;
  ObjectKey objectKey(key, -1, ObjExerciseLog);
  std::unique_ptr<CBaseExerciseInterface> made = factory.Alloc(ObjExerciseLog, objectKey);
  return std::unique_ptr<CExerciseLog>(dynamic_cast<CExerciseLog*>(made.release()));
}

TEST(ExerciseTest, EnergyOfAnActivityForARestingExpenditure) {
  // At 1440 a day, rest costs 1 a minute. Thirty minutes at 8 METs give 240 in total, 30 of it
  // rest and 210 activity. Below 1 MET the resting share shrinks to the total, so 60 minutes at
  // 0.5 give 30 and 30, and the activity part is 0 rather than negative.
  struct Case {
    int minutes;
    double mets;
    double ree, total, activity;
  } cases[] = {
      {30, 8.0, 30, 240, 210},
      {60, 0.5, 30, 30, 0},
      {60, 1.0, 60, 60, 0},
      {30, -1.0, -30, -30, 0},  // METs never loaded
  };
  for (const Case& c : cases) {
    auto a = Activity(c.minutes, c.mets);
    EXPECT_DOUBLE_EQ(a->GetREECalories(1440), c.ree) << c.mets;
    EXPECT_DOUBLE_EQ(a->GetTotalCalories(1440), c.total) << c.mets;
    EXPECT_DOUBLE_EQ(a->GetActivityCalories(1440), c.activity) << c.mets;
  }
}

TEST(ExerciseTest, ADaySumsItsActivitiesAndLeavesOutThoseNotLoaded) {
  CExerciseDay day(ObjectKey(2100001, 1, ObjExerciseDay));
  std::vector<std::unique_ptr<CExerciseListItem>> entries;
  entries.push_back(DayEntry(Activity(30, 8.0)));
  entries.push_back(DayEntry(Activity(60, 2.0)));
  entries.push_back(DayEntry(nullptr));  // its activity did not load
  entries.back()->SetDuration(15);
  for (auto& entry : entries) ASSERT_TRUE(day.AddItem(entry));
  ASSERT_EQ(day.GetItemCount(), 3);
  // The duration counts the unloaded entry too, 30 + 60 + 15, while the energy sums below leave
  // its 15 minutes out.
  EXPECT_EQ(day.GetDuration(), 105);
  // A day's METs are weighted by hours, not averaged: 8 x 0.5 + 2 x 1 = 6.
  EXPECT_DOUBLE_EQ(day.GetMETs(), 6.0);
  EXPECT_DOUBLE_EQ(day.GetTotalCalories(1440), 360.0);
  EXPECT_DOUBLE_EQ(day.GetREECalories(1440), 105.0 - 15);
  EXPECT_DOUBLE_EQ(day.GetActivityCalories(1440), 270.0);
  EXPECT_EQ(day.GetItem(2)->GetParentKey(), 2100001);
  EXPECT_EQ(day.GetItem(2)->GetDisplayOrder(), 3);
}

TEST(ExerciseTest, AddingInTheThreeModes) {
  CExerciseDay day(ObjectKey(2100001, 1, ObjExerciseDay));
  for (int i = 0; i < 3; ++i) {
    auto entry = DayEntry(Activity(10, 3));
    day.AddItem(entry, 1, -1);
  }
  // In this mode the third entry gets order 2, where the default call in the test above gave its
  // third entry 3.
  EXPECT_EQ(day.GetItem(2)->GetDisplayOrder(), 2);
  auto first = DayEntry(Activity(10, 3));
  day.AddItem(first, 1, 0);
  // An entry put in at position 0 gets -1, so it sorts ahead without needing a free number from 0
  // upwards.
  EXPECT_EQ(day.GetItem(0)->GetDisplayOrder(), -1);
  auto stranger = DayEntry(Activity(10, 3));
  // Mode 2 does not add an entry that the day does not hold yet, but still returns true.
  EXPECT_TRUE(day.AddItem(stranger, 2, -1));
  EXPECT_EQ(day.GetItemCount(), 4);
  auto negative = DayEntry(Activity(-5, 3));
  EXPECT_TRUE(day.AddItem(negative));
  // A negative duration keeps the entry out, yet the call returns true and the caller still owns
  // the entry. A true result is therefore no proof that something was added.
  EXPECT_TRUE(negative);
  EXPECT_EQ(day.GetItemCount(), 4);
  // A day refuses log entries.
  CExerciseLogItemFactory logEntries;
  auto logEntry = logEntries.CreateNewItem();
  EXPECT_FALSE(day.AddItem(logEntry));
}

TEST(ExerciseTest, TheLogFilesDayEntriesUnderTheirDaysAndMovesReplacedOnes) {
  auto log = Log();
  auto entry = DayEntry(Activity(30, 8.0), 2100001);
  const int itemKey = entry->GetItemKey();
  ASSERT_TRUE(log->AddItem(entry));
  ASSERT_EQ(log->GetItemCount(), 1);
  EXPECT_EQ(log->GetItem(0)->GetName(), "Day 1");
  EXPECT_EQ(log->GetItem(0)->GetKey(), 2100001);

  auto moved = DayEntry(Activity(45, 4.0), 2100002);
  // With the same item key this entry replaces the earlier one, although its day, minutes and METs
  // differ. The first day stays in the log, empty.
  moved->SetItemKey(itemKey);
  ASSERT_TRUE(log->AddItem(moved));
  ASSERT_EQ(log->GetItemCount(), 2);
  EXPECT_EQ(log->GetItem(0)->GetExerciseList()->GetItemCount(), 0);
  EXPECT_EQ(log->GetItem(1)->GetExerciseList()->GetItem(0)->GetDuration(), 45);
  EXPECT_EQ(log->RemoveItemByItemKey(itemKey, true), 1);
  EXPECT_EQ(log->RemoveItemByItemKey(itemKey, true), -1);
}

TEST(ExerciseTest, ValidationNamesEveryInvalidEntryByItsFullPosition) {
  CExerciseDay day(ObjectKey(2100001, 1, ObjExerciseDay));
  // The 1001 entries make the last position, counted from 0, four digits long, so a shortened
  // number in the message would show.
  for (int i = 0; i < 1001; ++i) {
    auto entry = DayEntry(Activity(10, 3));
    day.AddItem(entry);
  }
  day.GetItem(1)->SetItemKey(0);
  // The duration is spoiled after adding, because a day does not take in an entry with a negative
  // one.
  day.GetItem(1000)->SetDuration(-1);
  EXPECT_FALSE(day.Validate());
  EXPECT_EQ(day.GetMessage(), " ExerciseList item 1 is invalid. ExerciseList item 1000 is invalid.");
}

TEST(ExerciseTest, ALogKeepsDatesThatDoNotClashAndNamesItsNextDay) {
  auto log = Log();
  for (const SYSTEMTIME& date : {Utc(2008, 3, 4), Utc(2008, 3, 4), Utc(2008, 3, 4)}) {
    auto day = log->NewDayEntry(-1, QStringLiteral("Day"), date);
    log->AddItem(day);
  }
  EXPECT_TRUE(log->Validate());
  const SYSTEMTIME expected[] = {Utc(2008, 3, 4), Utc(2008, 3, 5), Utc(2008, 3, 6)};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(CompareSystemDates(log->GetItem(i)->GetCreateDate(), expected[i]), 0) << i;
  QString name;
  SYSTEMTIME date{};
  log->GetNextDayName(name, date);
  // The three clashing days end on 3/6, so the next is 3/7. The date is printed as it is, without
  // the change to local time that the diet log makes.
  EXPECT_EQ(name, "Day 4 (3/7/2008)");
  Log()->GetNextDayName(name, date);
  EXPECT_EQ(name, "Day 1 (" + FormatSystemDate(platform::NowUtc()) + ")");
}

TEST(ExerciseTest, FactoriesMakeObjectsByTypeWithFreshKeys) {
  CBaseExerciseInterfaceFactory factory;
  ObjectKey key(0, 7, ObjActivity);
  auto activity = factory.Alloc(ObjActivity, key);
  ASSERT_TRUE(activity);
  EXPECT_GE(activity->GetKey(), 2000001);
  // Alloc writes to the key passed in: the 7 it was built with has become 1.
  EXPECT_EQ(key.GetYieldKey(), 1);
  EXPECT_FALSE(factory.Alloc(ObjPersonDietLog, key));
  CExerciseLogItemFactory logEntries;
  EXPECT_EQ(logEntries.CreateNewItem()->GetObjectKey().GetType(), ObjExerciseDay);
  CExerciseDayItemFactory dayEntries;
  EXPECT_EQ(dayEntries.CreateNewItem()->GetObjectKey().GetType(), ObjActivity);

  ObjectKey missing(5, 1, ObjActivity);
  EXPECT_FALSE(factory.AllocAndLoadFromDB(30, missing, false, nullptr, nullptr));
  EXPECT_EQ(factory.GetErrorText(), "CBaseExerciseInterfaceFactory::AllocAndLoadFromDB Missing Connection. ");
  // With the third argument true, a failed load still yields an object; with false the same call
  // gave null and an error text.
  EXPECT_TRUE(factory.AllocAndLoadFromDB(30, missing, true, nullptr, nullptr));
}

TEST(ExerciseTest, NamesDatesAndClones) {
  auto a = Activity(30, 8.0);
  a->SetName(QStringLiteral("  Run  "));
  // Blanks are cut at the end of a name only; those in front stay.
  EXPECT_EQ(a->GetName(), "  Run");
  a->SetCreateDate(Utc(1890, 1, 1));
  // A date in 1890 is replaced by the present one, while the far future year 2999 below is
  // accepted.
  EXPECT_EQ(a->GetCreateDate().wYear, platform::NowUtc().wYear);
  a->SetCreateDate(Utc(2999, 1, 1));
  EXPECT_EQ(a->GetCreateDate().wYear, 2999);
  auto clone = a->Clone();
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->GetKey(), a->GetKey());
  EXPECT_EQ(clone->GetName(), "  Run");
  EXPECT_EQ(clone->GetDuration(), 30);
  EXPECT_EQ(clone->GetMETs(), 8.0);
  a->SetName(QString());
  EXPECT_FALSE(a->Validate());
  EXPECT_EQ(a->GetMessage(), "Name string is empty.");
}

}  // namespace
