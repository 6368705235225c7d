/*
 * Saves a filled person to the database, reads its raw rows back as text and reloads it through
 * the factory, so that both the stored columns and the rebuilt object are checked. The tests start
 * from the same built person and then change single columns by SQL, or the key in memory, to reach
 * the failing paths. The fixture's connection is shared by the save, the row dump and the load,
 * and the suite runs as a parameterized database test.
 */
#include <gtest/gtest.h>

#include "PersonDbTest.h"
#include "person/DietLog.h"
#include "person/ExerciseList.h"
#include "person/PersonTracking.h"
#include "reference/NutrientList.h"
#include "support/PersonBuilders.h"
#include "support/ProfileBuilder.h"
#include "util/DateText.h"

using daxLayer::ExecuteSQLnoResults;
using daxLayer::ExecuteSQLwithResults;
using namespace testsupport;

namespace {

class PersonPersist : public PersonDbTest {
 protected:
  // This overload hides the template of the same name in the base, hence the qualified call; it
  // fixes the object type to ObjPerson.
  std::unique_ptr<CPerson> Load(int key, QString* error = nullptr) {
    return PersonDbTest::Load<CPerson>(key, ObjPerson, error);
  }

  // Every column of the person's own rows, as text.
  QStringList Rows(int key) {
    QStringList rows;
    // A person has one row in the first table but several in the second, so the second query is
    // ordered by nutrient; without a fixed order two dumps of equal data could differ.
    for (const char* sql : {"SELECT * FROM Person WHERE PrimaryKey = ?",
                            "SELECT * FROM PersonRecommendations WHERE PrimaryKey = ? ORDER BY NutrientKey"}) {
      auto rs = ExecuteSQLwithResults(conn, sql, {key});
      for (; !rs->IsEOF(); rs->MoveNext())
        for (int i = 0; i < rs->FieldCount(); ++i) rows << rs->FieldName(i).toLower() + "=" + rs->Value(i).toString();
    }
    return rows;
  }
};

// Sets values that mostly differ from those of a new profile, such as activity level 2 and protein
// not by weight, so that a column lost on the way shows up as a default after the reload.
std::unique_ptr<CPerson> FilledPerson() {
  CPersonProfile profile = MakeProfile(30, 1, 60, 165, 2);
  profile.SetDesiredWeight(Kilograms(58));
  profile.SetWeightChangePerWeek(Kilograms(0.25));
  profile.SetGainLossIsGain(false);
  profile.SetCalcProteinByWeight(false);
  CSourceOfCalories sources;
  // The figures have to balance: 50 + 30 + 20 = 100, and the third to fifth make up the second, 12
  // + 8 + 10 = 30.
  sources.Set(50, 30, 12, 8, 10, 20);
  profile.SetSourceOfCalories(sources);
  return PersonBuilder()
      .Names("Ann", "Lee")
      .Profile(profile)
      .IntakeDay(Utc(2011, 5, 14), "Day 1")
      .Recommendation(0, 2000)
      .Recommendation(53, 12.5)
      .With([](CPerson& p) {
        p.SetAddressLine1("1 Main St");
        p.SetAddressLine2("Apt 2");
        p.SetCity("Springfield");
        p.SetState("IL");
        p.SetZIPCode("62701");
        p.SetCountry("USA");
        p.SetPhone("555-0100");
        p.SetFax("555-0101");
        p.SetEmail("ann@example.org");
        p.SetPhysicianNames("Dr. Who");
        p.SetAllergies("Peanuts");
        p.SetDietaryRestrictions("Low salt");
        p.SetBirthDate(Utc(1981, 2, 3, 0));
        // One tracking entry and one exercise day, beside the intake day, give each child list a
        // count of 1 to check after the reload.
        auto entry = std::make_unique<CPersonTrackingItem>();
        entry->SetCreateDate(Utc(2011, 5, 1));
        entry->SetWeight(61);
        p.AddTrackingItem(entry);
        p.AddNewExerciseDay();
      })
      .Build();
}

TEST_P(PersonPersist, APersonSavedInATransactionReloadsEqualInEveryColumn) {
  auto person = FilledPerson();
  ASSERT_TRUE(person);
  const int key = person->GetKey();
  // User-added persons have keys above 2000000; that key itself is refused on saving, as a later
  // test shows.
  EXPECT_GE(key, 2000001);
  QString error;
  conn->BeginTrans();
  ASSERT_EQ(person->SaveToDB(conn, error), 0) << error.toStdString();
  conn->CommitTrans();
  // The method's name is added to the text even when the save succeeds, so the returned 0 tells
  // success, not an empty text.
  EXPECT_TRUE(error.startsWith("CPerson::SaveToDB "));
  const QStringList saved = Rows(key);
  // Either text form of the date passes, as long as the day itself is unchanged.
  EXPECT_TRUE(saved.contains("birthdate=1981-02-03T00:00:00.000") || saved.join(' ').contains("1981-02-03"));

  auto loaded = Load(key, &error);
  ASSERT_TRUE(loaded) << error.toStdString();
  EXPECT_EQ(loaded->GetName(), "Ann Lee");
  EXPECT_EQ(loaded->GetEmail(), "ann@example.org");
  EXPECT_EQ(loaded->GetDietaryRestrictions(), "Low salt");
  EXPECT_EQ(FormatSystemDate(loaded->GetBirthDate()), "2/3/1981");
  const CPersonProfile& profile = loaded->GetProfile();
  EXPECT_DOUBLE_EQ(profile.GetAge().GetYears(), 30);
  EXPECT_EQ(profile.GetGender(), 1);
  EXPECT_EQ(profile.GetActivityLevel(), 2);
  EXPECT_DOUBLE_EQ(profile.GetDesiredWeight().GetValue(), 58);
  EXPECT_FALSE(profile.GetCalcProteinByWeight());
  EXPECT_EQ(profile.GetSourceOfCalories().GetProteinPercent(), 20);
  EXPECT_EQ(loaded->GetRecommendation(53, RecommendUserOnly), 12.5);
  EXPECT_EQ(loaded->GetDietLogItemCount(), 1);
  EXPECT_EQ(loaded->GetExerciseLogItemCount(), 1);
  EXPECT_EQ(loaded->GetTrackingList()->GetItemCount(), 1);

  // Saved again, every column and row stays as it was; no rows accumulate.
  ASSERT_EQ(loaded->SaveToDB(conn, error), 0) << error.toStdString();
  EXPECT_EQ(Rows(key), saved);
  // These counts take in whole tables, so they hold only while this person is the only one with
  // rows there.
  EXPECT_EQ(ExecuteSQLwithResults(conn, "SELECT * FROM DietLogItem", {})->RecordCount(), 1);
  EXPECT_EQ(ExecuteSQLwithResults(conn, "SELECT * FROM ExerciseLogItem", {})->RecordCount(), 1);
  EXPECT_EQ(ExecuteSQLwithResults(conn, "SELECT * FROM PersonTracking", {})->RecordCount(), 1);
}

TEST_P(PersonPersist, LoadFailuresAndNullColumns) {
  QString error;
  EXPECT_FALSE(Load(2600000, &error));
  EXPECT_TRUE(error.contains("PrimaryKey not found")) << error.toStdString();

  auto person = FilledPerson();
  const int key = person->GetKey();
  // Saved here without a transaction opened by the caller, unlike in the test above.
  ASSERT_EQ(person->SaveToDB(conn, error), 0) << error.toStdString();
  // A null birth date loads as year 0. Both flags were saved as false and load as true when null,
  // so for GainLossIsGain null does not mean the false of a new profile.
  ExecuteSQLnoResults(conn,
                      "UPDATE Person SET BirthDate = NULL, GainLossIsGain = NULL, CalcProteinByWeight = NULL WHERE "
                      "PrimaryKey = ?",
                      {key});
  // A negative stored amount does not fail the load; it reads as -1, the value for no
  // recommendation.
  ExecuteSQLnoResults(conn, "UPDATE PersonRecommendations SET NutrientValue = -3 WHERE NutrientKey = 53", {});
  auto loaded = Load(key, &error);
  ASSERT_TRUE(loaded) << error.toStdString();
  EXPECT_EQ(loaded->GetBirthDate().wYear, 0);
  EXPECT_TRUE(loaded->GetProfile().GetGainLossIsGain());
  EXPECT_TRUE(loaded->GetProfile().GetCalcProteinByWeight());
  EXPECT_EQ(loaded->GetRecommendation(53, RecommendUserOnly), -1.0);

  // A key that was saved and then lost its Person row fails with another text than a key never
  // saved.
  ExecuteSQLnoResults(conn, "DELETE FROM Person WHERE PrimaryKey = ?", {key});
  EXPECT_FALSE(Load(key, &error));
  EXPECT_TRUE(error.contains("TARQ Error: Person record count does not equal 1")) << error.toStdString();
}

TEST_P(PersonPersist, SavesThatAreRefused) {
  auto person = FilledPerson();
  person->SetKey(2000000);
  // The save appends to the caller's text and keeps what was there, which is why the text is
  // cleared before the next save.
  QString error = "before ";
  EXPECT_EQ(person->SaveToDB(conn, error), 1);
  EXPECT_TRUE(error.startsWith("before CPerson::SaveToDB ")) << error.toStdString();
  EXPECT_TRUE(error.endsWith(" TARQ Error: User Added key is in range of TARQ codes.")) << error.toStdString();

  // This person has a valid key and profile but no intake day, so validation alone stops the save
  // and its reason is passed on in the text.
  auto empty = PersonBuilder().Names("Ann", "Lee").Profile(MakeProfile(30, 1)).Build();
  error.clear();
  EXPECT_EQ(empty->SaveToDB(conn, error), 1);
  EXPECT_TRUE(error.startsWith("CPerson::SaveToDB Invalid Person ")) << error.toStdString();
  EXPECT_TRUE(error.contains(" Person intake count is zero.\n"));
}

VARDOLIN_DB_TEST_SUITE(PersonPersist);

}  // namespace
