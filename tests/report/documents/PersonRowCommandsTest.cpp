// The person window's row commands on the fixture person, the dialogs scripted: the diet log's
// delete by item key, the exercise entry's loop back to Select Activity, the clinical entries'
// loop on a taken date, their modify and delete, the exercise rows' modify and delete, and Modify
// Day on diet and exercise days.
#include <deque>

#include "PersonReportFixture.h"
#include "food/Foodlist.h"
#include "person/ExerciseList.h"
#include "person/PersonTracking.h"
#include "report/documents/PersonRowCommands.h"
#include "util/DateText.h"
#include "util/DisplayTexts.h"
#include "windowbase/ItemDialogs.h"

using namespace personreporttest;
using namespace reportdocuments;

namespace {

class person_row_commands : public ::testing::Test, public PersonReportEnvironment {
 protected:
  void SetUp() override { Install(); }
  void TearDown() override { Uninstall(); }
  CPerson& Open(testsupport::PersonBuilder builder) {
    document = std::make_unique<CPersonDoc>(builder.Build());
    return *document->GetPerson();
  }
  // The clinical dialog: each call takes the next step (none left: cancelled).
  void ScriptClinical(std::deque<std::function<bool(CPersonTrackingItem&)>> steps) {
    clinicalSteps = std::move(steps);
    windowbase::GetItemDialogs().ModifyClinicalItem = [this](CPersonTrackingItem& entry) {
      ++clinicalCalls;
      if (clinicalSteps.empty()) return false;
      auto step = clinicalSteps.front();
      clinicalSteps.pop_front();
      return step(entry);
    };
  }
  static std::function<bool(CPersonTrackingItem&)> Dated(const SYSTEMTIME& date) {
    return [date](CPersonTrackingItem& entry) {
      entry.SetCreateDate(date);
      return true;
    };
  }
  QStringList ClinicalDates() {
    QStringList dates;
    const CPersonTrackingList& list = *document->GetPerson()->GetTrackingList();
    for (int i = 0; i < list.GetItemCount(); ++i) {
      const SYSTEMTIME date = list.GetItem(i)->GetCreateDate();
      dates << QStringLiteral("%1/%2").arg(date.wMonth).arg(date.wDay);
    }
    return dates;
  }

  EmptiedItemDialogs emptiedDialogs;
  std::unique_ptr<CPersonDoc> document;
  std::deque<std::function<bool(CPersonTrackingItem&)>> clinicalSteps;
  int clinicalCalls = 0;
};

// The diet log as names, each nested list one '>' deeper.
void Outline(const CFoodlist& list, int depth, QStringList& lines) {
  for (int i = 0; i < list.GetItemCount(); ++i) {
    const CFoodlistItem* item = list.GetItem(i);
    lines << QString(depth, QLatin1Char('>')) + item->GetName();
    if (const CFoodlist* inner = item->GetFoodlist()) Outline(*inner, depth + 1, lines);
  }
}
QStringList Outline(const CFoodlist& list) {
  QStringList lines;
  Outline(list, 0, lines);
  return lines;
}

// The item key of the first item of the name, nested lists searched.
int KeyOf(const CFoodlist& list, const QString& name) {
  for (int i = 0; i < list.GetItemCount(); ++i) {
    const CFoodlistItem* item = list.GetItem(i);
    if (item->GetName() == name) return item->GetItemKey();
    if (const CFoodlist* inner = item->GetFoodlist())
      if (const int key = KeyOf(*inner, name); key != -1) return key;
  }
  return -1;
}

}  // namespace

TEST_F(person_row_commands, DeletingTheLastFoodOfAMealRemovesTheMealButNeverTheDay) {
  CPerson& ann = Open(Ann().Food(Meal(QStringLiteral("Toast"), 30, testsupport::mealtype::Breakfast, kDay1)));
  CFoodlist& log = *ann.GetDietLog();
  const QStringList before = Outline(log);
  SCOPED_TRACE(before.join(QLatin1Char('\n')).toStdString());

  // Oats shares its meal with Toast: the meal stays.
  ASSERT_TRUE(DeleteDietItemByKey(log, KeyOf(log, QStringLiteral("Oats"))));
  EXPECT_EQ(Outline(log).size(), before.size() - 1);
  // Toast was the meal's last food: the meal goes with it.
  ASSERT_TRUE(DeleteDietItemByKey(log, KeyOf(log, QStringLiteral("Toast"))));
  EXPECT_EQ(Outline(log).size(), before.size() - 3);
  // Rice was the third day's only food: its meal goes, the day stays.
  ASSERT_TRUE(DeleteDietItemByKey(log, KeyOf(log, QStringLiteral("Rice"))));
  EXPECT_EQ(ann.GetDietLogItemCount(), 3);
  EXPECT_EQ(Outline(log).size(), before.size() - 5);
  EXPECT_EQ(Outline(log).filter(QStringLiteral("Rice")), QStringList());

  // The key -1 succeeds at once; a key the log lacks fails.
  EXPECT_TRUE(DeleteDietItemByKey(log, -1));
  EXPECT_FALSE(DeleteDietItemByKey(log, 424242));
  EXPECT_EQ(ann.GetDietLogItemCount(), 3);
}

TEST_F(person_row_commands, CancellingTheExerciseEntryReturnsToSelectActivity) {
  CPerson& ann = Open(Ann().ExerciseDay(kExerciseDay1, QStringLiteral("Exercise 1"), Utc(2011, 6, 1)));
  QStringList asked;
  std::deque<bool> entryAnswers{false, true};
  std::deque<int> activities{301, 302};
  auto& dialogs = windowbase::GetItemDialogs();
  dialogs.SelectActivity = [&](const QString& text, ObjectKey& key) {
    asked << QStringLiteral("select ") + text;
    if (activities.empty()) return false;
    key = ObjectKey(activities.front(), 1, ObjActivity);
    activities.pop_front();
    return true;
  };
  dialogs.ModifyExerciseItem = [&](CExerciseListItem& entry, const CExerciseList* log, bool modify) {
    asked << QStringLiteral("entry %1 in %2, duration %3%4")
                 .arg(entry.GetKey())
                 .arg(entry.GetParentKey())
                 .arg(entry.GetDuration())
                 .arg(modify ? QStringLiteral(", modify") : QString());
    EXPECT_EQ(log, ann.GetExerciseLog());
    const bool ok = entryAnswers.front();
    entryAnswers.pop_front();
    if (ok) entry.SetDuration(30);
    return ok;
  };
  const ExerciseEntryMaker make = [](const ObjectKey& activity) -> std::unique_ptr<CExerciseListItem> {
    CExerciseDayItemFactory factory;
    ObjectKey key = activity;
    return factory.AllocItem(key);
  };

  const int key = AddExercise(ann, QStringLiteral("walk"), kExerciseDay1, make);
  EXPECT_EQ(asked, (QStringList{"select walk", QStringLiteral("entry 301 in %1, duration -1").arg(kExerciseDay1),
                                "select walk", QStringLiteral("entry 302 in %1, duration -1").arg(kExerciseDay1)}));
  ASSERT_NE(key, -1);
  int index = -1;
  const CExerciseListItem* added = ann.GetExerciseLog()->FindItemByItemKey(key, index, true);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetKey(), 302);
  EXPECT_EQ(added->GetDuration(), 30);

  // Cancelling Select Activity adds nothing.
  asked.clear();
  EXPECT_EQ(AddExercise(ann, QString(), kExerciseDay1, make), -1);
  EXPECT_EQ(asked, QStringList{"select "});
  // Without the dialogs there is nothing to add with.
  dialogs.SelectActivity = nullptr;
  EXPECT_EQ(AddExercise(ann, QString(), kExerciseDay1, make), -1);
}

TEST_F(person_row_commands, AClinicalEntryOnATakenDateOpensTheDialogAgain) {
  Open(Ann().Tracking(Utc(2011, 5, 14), 61.5));
  // The first answer takes a date in use after setting a weight; the dialog opens again on the
  // same entry, weight kept, and the second answer's date is free.
  double weightSeen = -1;
  ScriptClinical({[](CPersonTrackingItem& entry) {
                    entry.SetWeight(60);
                    entry.SetCreateDate(Utc(2011, 5, 14));
                    return true;
                  },
                  [&weightSeen](CPersonTrackingItem& entry) {
                    weightSeen = entry.GetWeight();
                    entry.SetCreateDate(Utc(2011, 5, 20));
                    return true;
                  }});
  EXPECT_EQ(AddClinicalEntry(*document->GetPerson()), GetDateSortValue(Utc(2011, 5, 20)));
  EXPECT_EQ(clinicalCalls, 2);
  EXPECT_EQ(weightSeen, 60);
  EXPECT_EQ(Shown(), QStringList{QString::fromLatin1(kClinicalDateTakenText)});
  EXPECT_EQ(ClinicalDates(), (QStringList{"5/14", "5/20"}));

  // Cancelled: nothing added.
  ScriptClinical({});
  EXPECT_EQ(AddClinicalEntry(*document->GetPerson()), -1);
  EXPECT_EQ(ClinicalDates(), (QStringList{"5/14", "5/20"}));
  EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(person_row_commands, ModifyingAClinicalEntryKeepsItsOwnDateAndRefusesAnEarlierTakenOne) {
  Open(Ann().Tracking(Utc(2011, 5, 14), 61.5).Tracking(Utc(2011, 5, 20), 61));
  CPerson& ann = *document->GetPerson();
  const int may20 = GetDateSortValue(Utc(2011, 5, 20));

  // Its own date is no conflict; the change goes in.
  ScriptClinical({[](CPersonTrackingItem& entry) {
    entry.SetWeight(59.5);
    return true;
  }});
  EXPECT_EQ(ModifyClinicalEntry(ann, may20), may20);
  EXPECT_EQ(ann.GetTrackingList()->GetItem(1)->GetWeight(), 59.5);
  EXPECT_TRUE(Shown().isEmpty());

  // Moved back onto the earlier entry's date: refused, the dialog again, then cancelled: the
  // entries stay as they were.
  ScriptClinical({Dated(Utc(2011, 5, 14))});
  clinicalCalls = 0;
  EXPECT_EQ(ModifyClinicalEntry(ann, may20), -1);
  EXPECT_EQ(clinicalCalls, 2);
  EXPECT_EQ(Shown(), QStringList{QString::fromLatin1(kClinicalDateTakenText)});
  EXPECT_EQ(ClinicalDates(), (QStringList{"5/14", "5/20"}));
  EXPECT_EQ(ann.GetTrackingList()->GetItem(1)->GetWeight(), 59.5);

  // Moved to a free date: the entry is found by its new date.
  ScriptClinical({Dated(Utc(2011, 5, 10))});
  EXPECT_EQ(ModifyClinicalEntry(ann, may20), GetDateSortValue(Utc(2011, 5, 10)));
  EXPECT_EQ(ClinicalDates(), (QStringList{"5/10", "5/14"}));
  // A row whose date has no entry changes nothing.
  EXPECT_EQ(ModifyClinicalEntry(ann, may20), -1);
}

TEST_F(person_row_commands, DeletingAClinicalEntryAsksFirst) {
  Open(Ann().Tracking(Utc(2011, 5, 14), 61.5).Tracking(Utc(2011, 5, 20), 61));
  CPerson& ann = *document->GetPerson();
  const int may14 = GetDateSortValue(Utc(2011, 5, 14));
  prompts.QueueAnswer(platform::PromptAnswer::No);
  EXPECT_FALSE(DeleteClinicalEntry(ann, may14));
  EXPECT_EQ(ClinicalDates(), (QStringList{"5/14", "5/20"}));
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  EXPECT_TRUE(DeleteClinicalEntry(ann, may14));
  EXPECT_EQ(ClinicalDates(), QStringList{"5/20"});
  EXPECT_EQ(Shown(),
            (QStringList{QString::fromLatin1(kDeleteItemsQuestion), QString::fromLatin1(kDeleteItemsQuestion)}));
}

TEST_F(person_row_commands, ModifyDayShowsTheLocalDateAndRefusesADateInUse) {
  CPerson& ann = Open(Ann()
                          .ExerciseDay(kExerciseDay1, QStringLiteral("Exercise 1"), Utc(2011, 6, 1))
                          .ExerciseDay(kExerciseDay2, QStringLiteral("Exercise 2"), Utc(2011, 6, 2)));
  CFoodlist& log = *ann.GetDietLog();
  CFoodlistItem& day1 = *log.GetItem(0);
  SYSTEMTIME shownFirst{};
  // The dialog's answer: ok, a name (empty keeps it) and a local date (year 0 keeps it).
  struct Answer {
    bool ok;
    const char* name;
    SYSTEMTIME date;
  };
  std::deque<Answer> answers;
  windowbase::GetItemDialogs().ModifyDay = [&](QString& name, SYSTEMTIME& date) {
    if (shownFirst.wYear == 0) shownFirst = date;
    const Answer answer = answers.front();
    answers.pop_front();
    if (*answer.name) name = QString::fromUtf8(answer.name);
    if (answer.date.wYear) {
      date.wYear = answer.date.wYear;
      date.wMonth = answer.date.wMonth;
      date.wDay = answer.date.wDay;
    }
    return answer.ok;
  };
  const auto localDate = [](const CFoodlistItem& day) {
    SYSTEMTIME local;
    day.GetCreateDate(local, true);
    return QStringLiteral("%1/%2").arg(local.wMonth).arg(local.wDay);
  };
  // The answers are local dates: the third day's as the dialog shows it, and a free one.
  const SYSTEMTIME may16 = UTCToLocalTime(Utc(2011, 5, 16));
  SYSTEMTIME june1{};
  june1.wYear = 2011;
  june1.wMonth = 6;
  june1.wDay = 1;
  // The first day's local date in this time zone (the fixture's days are noon UTC).
  const SYSTEMTIME first = UTCToLocalTime(Utc(2011, 5, 14));
  const QString firstDate = QStringLiteral("%1/%2").arg(first.wMonth).arg(first.wDay);
  const struct {
    const char* name;
    Answer answer;
    bool changed;
    const char* dayName;
    const char* date;  // null: the first day's own
    bool refused;
  } cases[] = {
      {"cancelled", {false, "Other", june1}, false, "Day 1", nullptr, false},
      {"unchanged", {true, "", {}}, false, "Day 1", nullptr, false},
      {"renamed", {true, "First", {}}, true, "First", nullptr, false},
      {"the third day's date", {true, "Third", may16}, false, "First", nullptr, true},
      {"a free date", {true, "", june1}, true, "First", "6/1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answers = {c.answer};
    EXPECT_EQ(ModifyDietDay(log, day1), c.changed);
    EXPECT_EQ(day1.GetName(), QString::fromUtf8(c.dayName));
    EXPECT_EQ(localDate(day1), c.date ? QString::fromUtf8(c.date) : firstDate);
    EXPECT_EQ(Shown(), c.refused ? QStringList{QString::fromLatin1(kDateInUseText)} : QStringList());
  }
  // The dialog was shown the day's local date.
  EXPECT_EQ(shownFirst.wDay, first.wDay);

  // An exercise day on its neighbour's date is refused the same way.
  CExerciseListItem& exercise2 = *ann.GetExerciseLog()->GetItem(1);
  answers = {{true, "", UTCToLocalTime(Utc(2011, 6, 1))}};
  EXPECT_FALSE(ModifyExerciseDay(*ann.GetExerciseLog(), exercise2));
  EXPECT_EQ(Shown(), QStringList{QString::fromLatin1(kDateInUseText)});
  EXPECT_EQ(UTCToLocalTime(exercise2.GetCreateDate()).wDay, UTCToLocalTime(Utc(2011, 6, 2)).wDay);
  answers = {{true, "Legs", Utc(2011, 6, 5)}};
  EXPECT_TRUE(ModifyExerciseDay(*ann.GetExerciseLog(), exercise2));
  EXPECT_EQ(exercise2.GetName(), QStringLiteral("Legs"));
}

TEST_F(person_row_commands, AnExerciseEntryIsChangedOnACopyAndDeletedOnlyWhenConfirmed) {
  CPerson& person = Open(Ann()
                             .ExerciseDay(kExerciseDay1, QStringLiteral("Exercise 1"), Utc(2011, 6, 1))
                             .Activity(kExerciseDay1, 3001, QStringLiteral("Cycling"), 30));
  CExerciseLog& log = *person.GetExerciseLog();
  const CExerciseList* day = log.GetItem(0)->GetExerciseList();
  ASSERT_NE(day, nullptr);
  const int key = day->GetItem(0)->GetItemKey();
  int index = -1;
  const auto minutes = [&] { return log.FindItemByItemKey(key, index, true)->GetDuration(); };

  // The dialog edits a copy: a cancelled one leaves the entry as it was.
  bool answer = false;
  const CExerciseListItem* edited = nullptr;
  windowbase::GetItemDialogs().ModifyExerciseItem = [&](CExerciseListItem& entry, const CExerciseList* shown,
                                                        bool modify) {
    EXPECT_TRUE(modify);
    EXPECT_EQ(shown, &log);
    edited = &entry;
    entry.SetDuration(45);
    return answer;
  };
  EXPECT_FALSE(ModifyExerciseRow(person, key));
  EXPECT_EQ(minutes(), 30);
  EXPECT_NE(edited, log.FindItemByItemKey(key, index, true));
  answer = true;
  EXPECT_TRUE(ModifyExerciseRow(person, key));
  EXPECT_EQ(minutes(), 45);
  EXPECT_FALSE(ModifyExerciseRow(person, 99));

  // Delete asks; No keeps the entry, Yes removes it.
  prompts.QueueAnswer(platform::PromptAnswer::No);
  EXPECT_FALSE(DeleteExerciseRow(person, key));
  EXPECT_NE(log.FindItemByItemKey(key, index, true), nullptr);
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  EXPECT_TRUE(DeleteExerciseRow(person, key));
  EXPECT_EQ(log.FindItemByItemKey(key, index, true), nullptr);
  EXPECT_EQ(Shown(),
            (QStringList{QString::fromLatin1(kDeleteItemsQuestion), QString::fromLatin1(kDeleteItemsQuestion)}));
}
