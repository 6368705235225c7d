/*
 * Checks a person in memory, without a database: how names, keys and codes pass down to its logs
 * and tracking list, how the user's recommendations take precedence over calculated ones, and
 * which reasons make it invalid. Later tests hand persons to a comparison profile and to a recipe,
 * and check that copies own their person. The fixture registers the person object types on top of
 * the base set-up, and tests build their own persons, so changes do not carry over.
 */
#include <gtest/gtest.h>

#include "food/NutrientFormatOption.h"
#include "food/TestMeasures.h"
#include "person/CompareToProfile.h"
#include "person/DietLog.h"
#include "person/ExerciseList.h"
#include "person/PersonTracking.h"
#include "person/RecommendationCalculator.h"
#include "reference/NutrientList.h"
#include "support/PersonBuilders.h"
#include "support/ProfileBuilder.h"

using namespace testsupport;

namespace {

class PersonTest : public testMeasures::MeasureTest {
 protected:
  void SetUp() override {
    MeasureTest::SetUp();
    RegisterPersonObjectTypes();
  }
  // The smallest person the tests treat as valid: names, a full profile and one intake day. It has
  // no recommendation set by the user, so its values start out as the calculated ones.
  static std::unique_ptr<CPerson> Ann() {
    return PersonBuilder().Names("Ann", "Lee").Profile(MakeProfile(30, 1, 60, 165)).IntakeDay(Utc(2011, 5, 14)).Build();
  }
};

TEST_F(PersonTest, DisplayNamesAndTheNamesOfItsLogs) {
  // A missing first name leaves no space before the last one, and a comma at the start of a name
  // is dropped: ",Ann" and "Lee" give "Ann Lee".
  struct Case {
    const char *first, *last, *display;
  } cases[] = {{"Ann", "Lee", "Ann Lee"}, {"", "Lee", "Lee"}, {"", "", ""}, {",Ann", "Lee", "Ann Lee"}};
  for (const Case& c : cases)
    EXPECT_EQ(PersonBuilder().Names(c.first, c.last).Build()->GetName(), c.display) << c.first << "|" << c.last;

  auto person = PersonBuilder().Names("  Ann  ", "Lee").Build();
  EXPECT_EQ(person->GetFirstName(), "Ann");
  EXPECT_EQ(person->GetDietLog()->GetName(NameKindName), "Ann Lee");
  EXPECT_EQ(person->GetExerciseLog()->GetName(), "Ann Lee");
  // Outer spaces go first, then outer commas, and the result is not trimmed again. " ,Smith, "
  // becomes ",Smith," and then "Smith", while " , Smith" becomes ", Smith" and then " Smith", with
  // its space kept.
  person->SetName(" ,Smith, ");
  EXPECT_EQ(person->CBaseFood::GetName(NameKindName), "Smith");
  person->SetName(" , Smith");
  EXPECT_EQ(person->GetExerciseLog()->GetName(), " Smith");
}

TEST_F(PersonTest, ChildrenCarryThePersonsKey) {
  auto person = Ann();
  ASSERT_TRUE(person);
  EXPECT_EQ(person->GetDietLog()->GetKey(), person->GetKey());
  // A new key must reach both logs, the tracking list and even the items within the diet log; a
  // child left behind would carry the key of another person.
  person->SetKey(2500000);
  EXPECT_EQ(person->GetDietLog()->GetKey(), 2500000);
  EXPECT_EQ(person->GetExerciseLog()->GetKey(), 2500000);
  EXPECT_EQ(person->GetTrackingList()->GetPersonKey(), 2500000);
  EXPECT_EQ(person->GetDietLogItem(0)->GetFoodlistKey(), 2500000);
  person->SetTarqCode(5);
  EXPECT_EQ(person->GetDietLog()->GetTarqCode(), 5);
  // The person is not a food list itself but hands out its diet log as one, so callers should ask
  // AsFoodlist and not rely on IsFoodlist.
  EXPECT_EQ(person->AsFoodlist(), person->GetDietLog());
  EXPECT_FALSE(person->IsFoodlist());
}

TEST_F(PersonTest, DietAndExerciseHelpers) {
  auto person = Ann();
  // With one intake day only index 0 exists; other indexes give null, and removing one gives -1,
  // without touching the list.
  EXPECT_EQ(person->GetIntake(-1), nullptr);
  EXPECT_EQ(person->GetIntake(1), nullptr);
  EXPECT_NE(person->GetIntake(0), nullptr);
  EXPECT_EQ(person->RemoveDietLogItem(1), -1);
  CFoodlistItem* next = person->AddNewIntakeDay();
  ASSERT_TRUE(next);
  // The number in the name follows the days already there: one day exists, so the new one is day
  // 2.
  EXPECT_TRUE(next->GetName(NameKindName).startsWith("Day 2 ("));
  CNutrientFormatOption option(1.0, 99, 0, 1);
  EXPECT_EQ(person->GetDietLogNutrientValue(0, -1, option), -1.0);  // no food, nothing eaten
  // Leaving out the first of two days leaves one in the count; the day itself stays in the log.
  person->GetDietLogItem(0)->SetIncludeInAnalysis(false);
  EXPECT_EQ(person->GetIncludedIntakeCount(), 1);
  EXPECT_EQ(PersonBuilder().Build()->GetDietLogNutrientValue(0, -1, option), -1.0);

  ASSERT_TRUE(person->AddNewExerciseDay());
  EXPECT_EQ(person->GetExerciseLogItemCount(), 1);
  EXPECT_NE(person->GetExerciseDay(0), nullptr);
  EXPECT_EQ(person->GetExerciseDay(1), nullptr);
}

TEST_F(PersonTest, RecommendationsFromTheUserOrTheCalculator) {
  auto person = Ann();
  // Taken straight from the calculator, so that the person's own answer below is compared with an
  // independent one.
  const double calculated = CRecommendationCalculator(&person->GetProfile()).GetValue(0);
  ASSERT_GT(calculated, 0);
  ASSERT_TRUE(person->SetRecommendation(0, 2000, 0));
  int origin = 0;
  EXPECT_EQ(person->GetRecommendation(0, RecommendUserElseCalculated, &origin), 2000);
  EXPECT_EQ(origin, RecommendationUserSet);
  EXPECT_EQ(person->GetRecommendation(0, RecommendCalculatedOnly, &origin), calculated);
  EXPECT_EQ(origin, RecommendationCalculated);
  EXPECT_EQ(person->GetRecommendation(0, RecommendUserOnly), 2000);
  // Only nutrient 0 was set, yet 129 has a user value too: it is derived as 2000 * 4.184 = 8368,
  // the same energy in kilojoules.
  EXPECT_NEAR(person->GetRecommendation(129, RecommendUserOnly), 8368, 1e-9);
  EXPECT_EQ(person->GetRecommendation(1, RecommendUserOnly), -1.0);
  // A source that is none of the known three gives -1, not a default choice.
  for (int source : {0, 3}) EXPECT_EQ(person->GetRecommendation(0, source), -1.0);
  EXPECT_FALSE(person->SetRecommendation(5, -5, 0));
  // True does not mean stored: the amount for 1015 is accepted, but the count stays at 1, the
  // entry for nutrient 0. A negative amount is refused with false.
  EXPECT_TRUE(person->SetRecommendation(1015, 10, 0));
  EXPECT_EQ(person->GetUserRecommendations()->GetCount(), 1);
  EXPECT_EQ(person->GetEARRecommendation(0), -1.0);
  EXPECT_NEAR(person->GetEARRecommendation(53), 8.1, 1e-9);
}

TEST_F(PersonTest, AValueWithinTheToleranceOfTheCalculatedOneIsDropped) {
  auto person = Ann();
  const double calculated = person->GetRecommendation(0, RecommendCalculatedOnly);
  // The tolerance is a percentage: for a calculated 2000, 0.05 allows a difference of 1. A value
  // of 2005 is then kept, while 2000.5 counts as the calculated one and also removes the 2005 set
  // before.
  const double band = calculated * 0.05 / 100;
  person->SetRecommendation(0, calculated + 5 * band, 0.05);
  EXPECT_EQ(person->GetRecommendation(0, RecommendUserOnly), calculated + 5 * band);
  person->SetRecommendation(0, calculated + band / 2, 0.05);
  EXPECT_EQ(person->GetRecommendation(0, RecommendUserOnly), -1.0);

  // Without a user value for nutrient 0 the derived values match the calculated ones and nothing
  // is stored. Once it is raised by half, the value for nutrient 2 rises with it, past the
  // tolerance, and is stored.
  person->SetMacroRecommendations(0.05);
  EXPECT_EQ(person->GetUserRecommendations()->GetCount(), 0);
  person->SetRecommendation(0, calculated * 1.5, 0.05);
  person->SetMacroRecommendations(0.05);
  EXPECT_GT(person->GetRecommendation(2, RecommendUserOnly), person->GetRecommendation(2, RecommendCalculatedOnly));
}

TEST_F(PersonTest, ValidityNamesEveryReason) {
  // Neither profile nor intake day is given, and both reasons are in the text, so the check does
  // not stop at the first one.
  auto person = PersonBuilder().Names("Ann", "Lee").Build();
  EXPECT_FALSE(person->IsValid());
  EXPECT_TRUE(person->GetErrorText().contains(" Person profile is invalid."));
  EXPECT_TRUE(person->GetErrorText().contains(" Person intake count is zero.\n"));

  auto ann = Ann();
  EXPECT_TRUE(ann->IsValid()) << ann->GetErrorText().toStdString();
  // Changed on the list directly, because setting the person's key would move the list's key along
  // with it.
  ann->GetTrackingList()->SetPersonKey(ann->GetKey() + 1);
  EXPECT_FALSE(ann->IsValid());
  EXPECT_TRUE(ann->GetErrorText().endsWith(" Tracking list key not the same as Person Key."));
}

TEST_F(PersonTest, ACopyIsDeepAndComparesToProfiles) {
  auto ann = Ann();
  ann->SetRecommendation(0, 2000, 0);
  auto copy = ann->Clone();
  ASSERT_TRUE(copy);
  // Borrowed from the copy, which is moved into the comparison profile further down and owned
  // there from then on.
  auto* person = dynamic_cast<CPerson*>(copy.get());
  ASSERT_TRUE(person);
  EXPECT_NE(person->GetDietLog(), ann->GetDietLog());
  EXPECT_EQ(person->GetDietLogItemCount(), 1);
  EXPECT_EQ(person->GetRecommendation(0, RecommendUserOnly), 2000);

  CCompareToProfile profile;
  EXPECT_EQ(profile.GetName(), "Undefined");
  EXPECT_EQ(profile.GetObjectKey().GetKey(), -1);
  EXPECT_EQ(profile.GetRecommendation(0), -1.0);
  EXPECT_TRUE(profile.IsValid());
  int kind = -1;
  EXPECT_FALSE(profile.GetKind(kind));

  profile.SetPerson(std::move(copy));
  EXPECT_EQ(profile.GetName(), "Ann Lee");
  EXPECT_EQ(profile.GetRecommendation(0), 2000);
  // Choosing a standard profile changes what is compared with but keeps the person, so that the
  // choice can be switched back later. A key of 2000000 is ignored and 4700 stays; a negative key
  // resets the choice to undefined, again keeping the person.
  profile.SetStandardProfile(ObjectKey(4700, 1, ObjStandardProfile));
  EXPECT_EQ(profile.GetName(), "Canadian Label Adult");
  EXPECT_EQ(profile.GetObjectKey(), ObjectKey(4700, 1, ObjStandardProfile));
  EXPECT_NE(profile.GetPerson(), nullptr);
  profile.SetStandardProfile(ObjectKey(2000000, 1, ObjStandardProfile));
  EXPECT_EQ(profile.GetProfileKey(), 4700);
  profile.SetStandardProfile(ObjectKey(-5, 1, ObjStandardProfile));
  EXPECT_EQ(profile.GetName(), "Undefined");
  EXPECT_NE(profile.GetPerson(), nullptr);

  CCompareToProfile other;
  // The copy gets a person of its own. It must outlive the release of the source, and kind 2 then
  // selects it although the copied choice was undefined.
  other.Copy(profile);
  EXPECT_NE(other.GetPerson(), profile.GetPerson());
  profile.Release();
  other.SetKind(2);
  EXPECT_EQ(other.GetName(), "Ann Lee");
}

TEST_F(PersonTest, ARecipeComparesToAPersonOrAStandardProfile) {
  auto recipe = RecipeBuilder().Name("Bread").Build();
  ASSERT_TRUE(recipe);
  recipe->SetCompareStandardProfile(ObjectKey(4700, 1, ObjStandardProfile));
  EXPECT_EQ(recipe->GetCompareName(), "Canadian Label Adult");
  const double canadaFat = recipe->GetCompareValue(17);
  EXPECT_GT(canadaFat, 0);
  recipe->SetCompareStandardProfile(ObjectKey(100, 1, ObjStandardProfile));
  EXPECT_NE(recipe->GetCompareName(), "Canadian Label Adult");

  auto ann = Ann();
  ann->SetRecommendation(0, 1800, 0);
  // The recipe takes over the person, and the comparison moves from the standard profile to it;
  // the 1800 set by the user is what it compares with.
  recipe->SetComparePerson(std::move(ann));
  EXPECT_EQ(recipe->GetCompareName(), "Ann Lee");
  EXPECT_EQ(recipe->GetCompareValue(0), 1800);
  int kind = 0;
  EXPECT_TRUE(recipe->GetCompareKind(kind));
  EXPECT_EQ(kind, 2);
  auto copy = recipe->Clone();
  auto* copied = dynamic_cast<CRecipe*>(copy.get());
  ASSERT_TRUE(copied);
  // Destroying the source shows that the copied recipe has its own person; a shared pointer to the
  // old one would now dangle.
  recipe.reset();
  EXPECT_EQ(copied->GetCompareName(), "Ann Lee");

  // Lists other than recipes compare with nothing.
  auto log = DietLogBuilder().Build();
  EXPECT_EQ(log->GetCompareName(), "No Compare");
  EXPECT_EQ(log->GetCompareValue(0), -1.0);
}

}  // namespace
