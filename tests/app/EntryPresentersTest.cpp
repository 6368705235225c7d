// The presenters of the person's entry dialogs: the day (its name follows its date), the meal
// (its day), the exercise entry (activity, duration, day) and the clinical entry (three pages
// in the user's units).
#include <gtest/gtest.h>

#include <cmath>

#include "app/ClinicalItemPresenter.h"
#include "app/ModifyDayPresenter.h"
#include "app/ModifyExercisePresenter.h"
#include "app/ModifyMealPresenter.h"
#include "food/TestMeasures.h"
#include "person/Exercise.h"
#include "person/ExerciseList.h"
#include "person/PersonTracking.h"
#include "person/ProfileValues.h"
#include "support/ItemBuilders.h"
#include "support/PersonBuilders.h"
#include "util/ObjectKey.h"

using namespace testsupport;

namespace {

// ---- Day ----------------------------------------------------------------------------------------

TEST(ModifyDayPresenterTest, TheNameFollowsTheDate) {
  struct Case {
    const char* name;
    std::vector<SYSTEMTIME> moves;
    const char* expected;
  };
  // The date is replaced inside the name and the text around it stays. In the second case 1/5/2024
  // becomes 1/12/2024 and then 2/3/2024, which works only if each move looks for the date set by
  // the previous one. A name without the date is left alone, and the last case loses its trailing
  // spaces.
  const std::vector<Case> cases = {
      {"Lunch 1/5/2024 out", {Utc(2024, 1, 12)}, "Lunch 1/12/2024 out"},
      {"1/5/2024", {Utc(2024, 1, 12), Utc(2024, 2, 3)}, "2/3/2024"},
      {"Feast day", {Utc(2024, 1, 12)}, "Feast day"},
      {"Day 1/5/2024   ", {Utc(2024, 1, 6)}, "Day 1/6/2024"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CModifyDayPresenter day(QString::fromLatin1(c.name), Utc(2024, 1, 5));
    for (const SYSTEMTIME& date : c.moves) day.DateChanged(date);
    EXPECT_EQ(day.GetName(), QString::fromLatin1(c.expected));
    EXPECT_EQ(day.GetDate().wDay, c.moves.back().wDay);
  }
}

TEST(ModifyDayPresenterTest, NamesUpToSixtyCharactersAndNotEmpty) {
  CModifyDayPresenter day(QString(), Utc(2024, 1, 5));
  QString message;
  EXPECT_FALSE(day.Accept(message));
  EXPECT_EQ(message, QStringLiteral("Name is Empty"));
  day.SetName(QString(60, QLatin1Char('a')));
  EXPECT_EQ(day.GetName().size(), 60);
  day.SetName(QString(61, QLatin1Char('a')));
  // All characters are alike, so this shows only that the limit of 60 holds, not whether the
  // longer name was cut or refused.
  EXPECT_EQ(day.GetName().size(), 60);
  EXPECT_TRUE(day.Accept(message));
}

// ---- Meal ---------------------------------------------------------------------------------------

class ModifyMealPresenterTest : public ::testing::Test {
 protected:
  // The measures are filled before the food is built in grams. The list they go into outlives the
  // fixture, so TearDown empties it for the next test. The meal starts on day key 2000302.
  void SetUp() override {
    testMeasures::Fill();
    RegisterPersonObjectTypes();
    meal = MealFood(IngredientBuilder(2000101).Name("Apple").Basis(100).Build(), 1, testMeasures::Gram, mealtype::Lunch,
                    2000302);
  }
  void TearDown() override { ClearMeasureInfoList(); }
  std::unique_ptr<CFoodlistItem> meal;
};

TEST_F(ModifyMealPresenterTest, OpensOnTheMealsDayAndGivesItTheChosenOne) {
  // The meal's key matches the second day, hence selection index 1. Choosing index 0 reaches the
  // meal only at Accept, which writes that day's key.
  auto log = DietLogBuilder().Day(2000301, "Monday", Utc(2024, 1, 5)).Day(2000302, "Tuesday", Utc(2024, 1, 6)).Build();
  CModifyMealPresenter p(*meal, log.get());
  ASSERT_EQ(p.GetDays().size(), 2u);
  EXPECT_EQ(p.GetSelection(), 1);
  p.Select(0);
  p.Accept();
  EXPECT_EQ(meal->GetIntakeKey(), 2000301);
}

TEST_F(ModifyMealPresenterTest, ALogWithoutDaysOffersDayOne) {
  auto log = DietLogBuilder().Build();
  CModifyMealPresenter p(*meal, log.get());
  ASSERT_EQ(p.GetDays().size(), 1u);
  EXPECT_EQ(p.GetDays()[0].name, QStringLiteral("Day 1"));
  // Only a lower bound is checked, as the key is made for the occasion; the meal must then receive
  // exactly the key that was offered.
  EXPECT_GE(p.GetDays()[0].key, 2000001);
  p.Accept();
  EXPECT_EQ(meal->GetIntakeKey(), p.GetDays()[0].key);

  CModifyMealPresenter none(*meal, nullptr);  // no log: nothing to choose, nothing written
  EXPECT_TRUE(none.GetDays().empty());
  // Read again here because the Accept above has already moved the meal to the made-up day.
  const int before = meal->GetIntakeKey();
  none.Accept();
  EXPECT_EQ(meal->GetIntakeKey(), before);
}

// ---- Exercise -----------------------------------------------------------------------------------

constexpr int kWalking = 900001, kRunning = 900002;

// Runs the exercise presenter against one entry held by the fixture, with callbacks in place of
// the dialogs. The chooser notes the search text and picks running whatever was typed, the loader
// is Load, and the last callback ignores what it is told.
class ModifyExercisePresenterTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterPersonObjectTypes(); }

  // Loads an activity of the entry's key, as the application does for the entry's duration.
  static bool Load(CExerciseListItem& entry, QString&) {
    const int key = entry.GetObjectKey().GetKey();
    auto activity = std::make_unique<CActivity>(ObjectKey(key, 1, ObjActivity));
    activity->SetName(key == kWalking ? QStringLiteral("Walking") : QStringLiteral("Running"));
    activity->SetMETs(key == kWalking ? 3.5 : 8.0);
    // The new activity takes over the entry's duration, which is what lets a typed duration
    // survive a change of activity.
    activity->SetDuration(entry.GetDuration());
    entry.SetObject(std::move(activity));
    return true;
  }
  std::unique_ptr<CModifyExercisePresenter> Open(const CExerciseList* log = nullptr, bool modify = false) {
    QString error;
    // The entry needs its activity object before the presenter opens on it, since the presenter is
    // given an entry that is already loaded.
    Load(entry, error);
    return std::make_unique<CModifyExercisePresenter>(
        entry, log, modify,
        [this](const QString& text, ObjectKey& key) {
          chooserText = text;
          key = ObjectKey(kRunning, 1, ObjActivity);
          return true;
        },
        &ModifyExercisePresenterTest::Load, [](const QString&, const QString&) {});
  }

  CExerciseDayItem entry{ObjectKey(kWalking, 1, ObjActivity)};
  QString chooserText;
};

TEST_F(ModifyExercisePresenterTest, DurationsUpToTwentyFourHours) {
  struct Case {
    const char* hours;
    const char* minutes;
    bool accepted;
    int duration;
    bool ok;
  };
  // The limit is 1440 minutes in total, however it is split: 24 h 0 min gives 24 * 60 = 1440 and
  // passes, while 24 h 1 min and 1441 min alone are both refused. Blank fields count as zero, and
  // zero is a valid duration that enables OK. A refusal leaves the entry at -1, meaning no
  // duration.
  const std::vector<Case> cases = {
      {"24", "0", true, 1440, true}, {"24", "1", false, -1, false}, {"", "1441", false, -1, false},
      {"1", "30", true, 90, true},   {"", "", true, 0, true},       {"0", "", true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hours) + " h " + c.minutes + " min");
    // The entry is shared by all cases, so the result of the previous one is wiped first.
    entry.SetDuration(-1);
    auto p = Open();
    EXPECT_FALSE(p->IsOKEnabled());  // no duration yet
    QString message;
    // Gives the fields a known earlier state, 2 hours and blank minutes, that a refusal can be
    // seen to restore. Only the texts return: the entry ends at -1 and not at 120.
    EXPECT_TRUE(p->DurationChanged(QStringLiteral("2"), QString(), message));  // a first duration typed
    EXPECT_EQ(p->DurationChanged(QString::fromLatin1(c.hours), QString::fromLatin1(c.minutes), message), c.accepted);
    EXPECT_EQ(entry.GetDuration(), c.duration);
    EXPECT_EQ(p->IsOKEnabled(), c.ok);
    if (!c.accepted) {
      EXPECT_EQ(message, QString::fromLatin1(CModifyExercisePresenter::kTooLongText));
      EXPECT_EQ(p->GetHoursText(), QStringLiteral("2"));  // the texts go back
      EXPECT_TRUE(p->GetMinutesText().isEmpty());
    }
  }
}

TEST_F(ModifyExercisePresenterTest, AnotherActivityKeepsTheDurationTyped) {
  entry.SetDuration(-1);
  auto p = Open();
  EXPECT_EQ(p->GetCaption(), QStringLiteral("Create Exercise"));
  EXPECT_TRUE(p->IsDurationEnabled());
  QString message;
  p->DurationChanged(QStringLiteral("1"), QStringLiteral("15"), message);
  p->SearchTextChanged(QStringLiteral("run"));
  EXPECT_TRUE(p->IsSearchDefault());
  // The typed text goes to the chooser, whose key replaces the walking entry's; the search field
  // then shows the full name of the chosen activity.
  p->Search();
  EXPECT_EQ(chooserText, QStringLiteral("run"));
  EXPECT_EQ(entry.GetObjectKey().GetKey(), kRunning);
  // 1 h 15 min is 1 * 60 + 15 = 75, carried over from the walking activity.
  EXPECT_EQ(entry.GetDuration(), 75);
  EXPECT_EQ(p->GetSearchText(), QStringLiteral("Running"));
  EXPECT_EQ(p->GetHoursText(), QStringLiteral("1"));
  EXPECT_EQ(p->GetMinutesText(), QStringLiteral("15"));
  EXPECT_TRUE(p->IsOKEnabled());
}

TEST_F(ModifyExercisePresenterTest, AnEmptySearchTextDisablesTheDurationAndOK) {
  entry.SetDuration(30);
  auto p = Open(nullptr, true);
  EXPECT_EQ(p->GetCaption(), QStringLiteral("Modify Exercise"));
  EXPECT_EQ(p->GetOKText(), QStringLiteral("Modify"));
  EXPECT_TRUE(p->IsOKEnabled());
  // 30 minutes fill the minutes field only; the hours stay blank instead of showing a zero.
  EXPECT_EQ(p->GetMinutesText(), QStringLiteral("30"));
  EXPECT_TRUE(p->GetHoursText().isEmpty());
  // Clearing the text switches off the duration and OK even though the entry still has a valid
  // duration of 30.
  p->SearchTextChanged(QString());
  EXPECT_FALSE(p->IsDurationEnabled());
  EXPECT_FALSE(p->IsOKEnabled());
  EXPECT_FALSE(p->IsOKDefault());
}

TEST_F(ModifyExercisePresenterTest, TheEntryJoinsTheChosenDay) {
  entry.SetDuration(30);
  {
    auto p = Open();  // no log: "Day 1" under a fresh key
    ASSERT_EQ(p->GetDays().size(), 1u);
    EXPECT_EQ(p->GetDays()[0].name, QStringLiteral("Day 1"));
    EXPECT_GE(p->GetDays()[0].key, 2000001);
    p->Accept();
    EXPECT_EQ(entry.GetParentKey(), p->GetDays()[0].key);
  }
  CExerciseLog log(ObjectKey(2000400, 1, ObjExerciseLog));
  // Day keys double as numbers: 2000401 - 2000400 = 1 gives "Day 1" on 1 January 2024, and the
  // next key gives "Day 2" on the 2nd.
  for (int day : {2000401, 2000402}) {
    std::unique_ptr<CExerciseListItem> made =
        log.NewDayEntry(day, QStringLiteral("Day %1").arg(day - 2000400), Utc(2024, 1, day - 2000400));
    log.AddItem(made);
  }
  // The opening selection comes from the entry's parent key, so it has to be set before the
  // presenter is built; the second day gives index 1.
  entry.SetParentKey(2000402);
  auto p = Open(&log);
  EXPECT_EQ(p->GetDaySelection(), 1);
  p->SelectDay(0);
  p->Accept();
  EXPECT_EQ(entry.GetParentKey(), 2000401);
}

// ---- Clinical -----------------------------------------------------------------------------------

TEST(ClinicalItemPresenterTest, WeightIsTypedInTheUsersUnitAndKeptInKilograms) {
  struct Case {
    int unit;
    const char* typed;
    double kilograms;
    const char* shownAgain;
  };
  // Pounds are divided down to kilograms for storage, and kilograms are kept as typed. Blank, zero
  // and the oversized 20001 all end as -1, the mark for no value, which is shown as an empty
  // field.
  const std::vector<Case> cases = {
      {profileunit::kPoundsInches, "154", 154 / profileunit::kPoundsPerKilogram, "154.00"},
      {profileunit::kKilogramsCentimetres, "70.5", 70.5, "70.50"},
      {profileunit::kPoundsInches, "", -1, ""},
      {profileunit::kPoundsInches, "0", -1, ""},
      {profileunit::kKilogramsCentimetres, "20001", -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CPersonTrackingItem entry;
    CClinicalItemPresenter page(entry, c.unit, 2);
    // The page is shown before its text is set, because showing it loads the field from the entry
    // and Accept leaves pages never shown alone.
    page.PageShown(CClinicalItemPresenter::kWeightPage);
    EXPECT_EQ(page.GetWeightUnitText(), c.unit ? QStringLiteral("kg") : QStringLiteral("lb."));
    page.weightText = QString::fromLatin1(c.typed);
    page.Accept();
    EXPECT_NEAR(entry.GetWeight(), c.kilograms, 1e-9);
    // A second presenter on the same entry proves the round trip: 154 lb is stored in kilograms
    // and must come back as "154.00", with two decimals.
    CClinicalItemPresenter again(entry, c.unit, 2);
    again.PageShown(CClinicalItemPresenter::kWeightPage);
    EXPECT_EQ(again.weightText, QString::fromLatin1(c.shownAgain));
  }
}

TEST(ClinicalItemPresenterTest, LabValuesAndBloodPressure) {
  CPersonTrackingItem entry;
  // The three values meet different fates: iron and systolic pressure are cleared on the glucose
  // page, while sodium sits on a page that is not opened.
  entry.SetLab(CPersonTrackingItem::kIron, 80);
  entry.SetLab(CPersonTrackingItem::kSodium, 140);
  entry.SetBPSystolic(120);
  {
    CClinicalItemPresenter p(entry, 0, 2);
    p.PageShown(CClinicalItemPresenter::kWeightPage);
    p.PageShown(CClinicalItemPresenter::kGlucosePage);
    EXPECT_EQ(p.systolicText, QStringLiteral("120"));
    EXPECT_TRUE(p.diastolicText.isEmpty());
    EXPECT_EQ(p.GetLabText(CPersonTrackingItem::kIron), QStringLiteral("80.00"));
    EXPECT_TRUE(p.GetLabText(CPersonTrackingItem::kMCV).isEmpty());
    p.SetLabText(CPersonTrackingItem::kIron, QString());  // cleared
    // A comma is accepted as the decimal separator, so this is stored as 90.5.
    p.SetLabText(CPersonTrackingItem::kMCV, QStringLiteral("90,5"));
    p.systolicText.clear();
    p.diastolicText = QStringLiteral("80");
    p.Accept();
  }
  // A cleared field overwrites the old value with -1 instead of leaving 80 in place.
  EXPECT_EQ(entry.GetLab(CPersonTrackingItem::kIron), -1);
  EXPECT_DOUBLE_EQ(entry.GetLab(CPersonTrackingItem::kMCV), 90.5);
  EXPECT_EQ(entry.GetBPSystolic(), -1);
  EXPECT_EQ(entry.GetBPDiastolic(), 80);
  // The page never shown keeps the entry's values.
  EXPECT_EQ(entry.GetLab(CPersonTrackingItem::kSodium), 140);
  // Reopening checks that the stored -1 is shown as blank and not as a number.
  CClinicalItemPresenter again(entry, 0, 2);
  again.PageShown(CClinicalItemPresenter::kGlucosePage);
  EXPECT_TRUE(again.GetLabText(CPersonTrackingItem::kIron).isEmpty());
}

TEST(ClinicalItemPresenterTest, NumberFieldsRefuseLetters) {
  struct Case {
    const char* previous;
    const char* typed;
    const char* kept;
  };
  // A refused edit returns the previous text whole: a letter, a second decimal point and a minus
  // sign are all turned down. An empty text is accepted, so the user can clear the field.
  for (const Case& c : std::vector<Case>{
           {"12", "12a", "12"}, {"", "1.5", "1.5"}, {"1.5", "1.5.", "1.5"}, {"7", "", ""}, {"", "-3", ""}}) {
    EXPECT_EQ(CClinicalItemPresenter::NumberFieldText(QString::fromLatin1(c.previous), QString::fromLatin1(c.typed)),
              QString::fromLatin1(c.kept))
        << c.typed;
  }
  // The digits-only variant refuses even one decimal point, which the number field would allow.
  EXPECT_EQ(CClinicalItemPresenter::DigitsFieldText(QStringLiteral("12"), QStringLiteral("12.")), QStringLiteral("12"));
  EXPECT_EQ(CClinicalItemPresenter::DigitsFieldText(QStringLiteral("12"), QStringLiteral("125")),
            QStringLiteral("125"));
}

TEST(ClinicalItemPresenterTest, EveryLabValueHasOneField) {
  // Counts how often each lab index appears across both pages. Comparing with a vector of ones
  // catches a value left out (0) as well as one placed twice (2). The index is used unchecked, so
  // each field's lab must lie below kLabCount.
  std::vector<int> seen(CPersonTrackingItem::kLabCount, 0);
  for (int page : {CClinicalItemPresenter::kGlucosePage, CClinicalItemPresenter::kMetabolitesPage})
    for (const auto& field : CClinicalItemPresenter::LabFields(page)) ++seen[static_cast<size_t>(field.lab)];
  EXPECT_EQ(seen, std::vector<int>(CPersonTrackingItem::kLabCount, 1));
}

}  // namespace
