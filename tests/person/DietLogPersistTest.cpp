/*
 * Saves diet logs to a test database, reads them back and checks what survives the round trip.
 * Each case builds a log in memory, writes it with SaveToDB and loads it by key into a second
 * object, so the checks see what the tables gave back. Between the two steps some cases change
 * rows with plain SQL, to reach states that a save alone would not leave. The last case skips the
 * save and inserts its rows by hand. The connection comes from the fixture, and foods are stored
 * before the log that refers to them.
 */
#include <gtest/gtest.h>

#include "PersonDbTest.h"
#include "food/Ingredient.h"
#include "person/DietLog.h"
#include "person/Intake.h"
#include "support/PersonBuilders.h"
#include "util/DateText.h"

using daxLayer::ExecuteSQLnoResults;
using daxLayer::ExecuteSQLwithResults;
using namespace testsupport;
using testMeasures::Gram;

namespace {

class DietLogPersist : public PersonDbTest {
 protected:
  // A stored ingredient; the meal food stands for a copy of it.
  std::unique_ptr<CFoodlistItem> SavedFood(const char* name, int mealKeyType, int intakeKey, double grams) {
    // 100 of nutrient 0 per basis of 100 makes a food's value equal its grams: 250 g of tea counts
    // 250. The averages checked later can therefore be written as sums of weights.
    auto food = IngredientBuilder().Name(QString::fromLatin1(name)).Basis(100).Nutrient(0, 100).Build();
    QString error;
    EXPECT_EQ(food->SaveToDB(conn, error), 0) << error.toStdString();
    return MealFood(std::move(food), grams, Gram, mealKeyType, intakeKey);
  }

  std::unique_ptr<CPersonDietLog> Load(int key, QString* error = nullptr) {
    return PersonDbTest::Load<CPersonDietLog>(key, ObjPersonDietLog, error);
  }
};

// What a day holds, as text: "Breakfast: Toast 0, Egg 1 | Dinner: Steak 0".
QString Describe(const CFoodlistItem* day) {
  // A day without an intake gives an empty string, and a meal without a food list still shows its
  // name. The number after each food is its display order.
  QStringList meals;
  const CIntake* intake = CDietLog::IntakeOf(day);
  for (int m = 0; intake && m < intake->GetItemCount(); ++m) {
    const CFoodlist* meal = intake->GetItem(m)->GetFoodlist();
    QStringList foods;
    for (int f = 0; meal && f < meal->GetItemCount(); ++f)
      foods << meal->GetItem(f)->GetName(NameKindName) + ' ' + QString::number(meal->GetItem(f)->GetDisplayOrder());
    meals << intake->GetItem(m)->GetName(NameKindName) + ": " + foods.join(", ");
  }
  return meals.join(" | ");
}

TEST_P(DietLogPersist, ATwoDayLogReloadsInDateAndMealOrderWithDisplayOrdersRenumbered) {
  // The later day is added first and its foods are mixed with the other day's, so the order after
  // loading cannot come from the order of adding.
  const int later = 2100002;
  const int earlier = 2100001;
  auto log = DietLogBuilder(2500000)
                 .Day(later, QStringLiteral("Day 2"), Utc(2011, 5, 15))
                 .Day(earlier, QStringLiteral("Day 1"), Utc(2011, 5, 14), false)
                 .Food(SavedFood("Steak", mealtype::Dinner, later, 200))
                 .Food(SavedFood("Toast", mealtype::Breakfast, earlier, 40))
                 .Food(SavedFood("Soup", mealtype::Lunch, later, 300))
                 .Food(SavedFood("Egg", mealtype::Breakfast, earlier, 50))
                 .Food(SavedFood("Tea", mealtype::Breakfast, later, 250))
                 .Build();
  ASSERT_TRUE(log);
  // The foods of a meal are stored with gaps in their order; the reload numbers them afresh.
  CFoodlist* breakfast = CDietLog::IntakeOf(log->GetItem(1))->GetItem(0)->GetFoodlist();
  // Item 1 of the unsaved log is the earlier day, because it was added second. Toast gets 4 and
  // Egg 9, which must come back as 0 and 1 with Toast still first.
  breakfast->GetItem(0)->SetDisplayOrder(4);
  breakfast->GetItem(1)->SetDisplayOrder(9);

  QString error;
  ASSERT_EQ(log->SaveToDB(conn, error), 0) << error.toStdString();
  auto loaded = Load(2500000, &error);
  ASSERT_TRUE(loaded) << error.toStdString();

  EXPECT_EQ(loaded->GetName(NameKindName), "DietLog");
  ASSERT_EQ(loaded->GetItemCount(), 2);
  EXPECT_EQ(loaded->GetItem(0)->GetKey(), earlier);
  EXPECT_EQ(loaded->GetItem(0)->GetName(NameKindName), "Day 1");
  EXPECT_FALSE(loaded->GetItem(0)->GetIncludeInAnalysis());
  EXPECT_EQ(Describe(loaded->GetItem(0)), "Breakfast: Toast 0, Egg 1");
  EXPECT_EQ(loaded->GetItem(1)->GetKey(), later);
  EXPECT_TRUE(loaded->GetItem(1)->GetIncludeInAnalysis());
  EXPECT_EQ(Describe(loaded->GetItem(1)), "Breakfast: Tea 0 | Lunch: Soup 0 | Dinner: Steak 0");
  SYSTEMTIME date{};
  loaded->GetItem(1)->GetCreateDate(date, false);
  EXPECT_EQ(CompareSystemDateTimes(date, Utc(2011, 5, 15)), 0);

  // The foods load with their amounts; the day's keys reach the foods once re-parented.
  loaded->UpdateChildKeys();
  // Item 1 is lunch here because this day's meals are breakfast, lunch and dinner.
  const CFoodlistItem* soup = CDietLog::IntakeOf(loaded->GetItem(1))->GetItem(1)->GetFoodlist()->GetItem(0);
  EXPECT_TRUE(soup->IsLoaded());
  EXPECT_EQ(soup->GetAmount().GetQuantity(), 300);
  EXPECT_EQ(soup->GetIntakeKey(), later);
  // Only the included day counts in the average per day.
  EXPECT_DOUBLE_EQ(loaded->GetAverageNutrientValue(0, 1), 250 + 300 + 200);

  // Saving again rewrites the rows: none accumulate.
  ASSERT_EQ(loaded->SaveToDB(conn, error), 0) << error.toStdString();
  // Five foods and two days were saved, so a second save that only added rows would leave ten and
  // four.
  EXPECT_EQ(ExecuteSQLwithResults(conn, "SELECT MealItemKey FROM MealItem", {})->RecordCount(), 5);
  EXPECT_EQ(ExecuteSQLwithResults(conn, "SELECT DietLogItemKey FROM DietLogItem", {})->RecordCount(), 2);
}

TEST_P(DietLogPersist, MealRowsKeepTypedFractionsAndFallBackToTheNumber) {
  auto log = DietLogBuilder(2500000).Day(2100001, QStringLiteral("Day 1"), Utc(2011, 5, 14)).Build();
  // Dereferencing the temporary holder gives an lvalue pointer, which lives until the end of the
  // statement.
  log->AddItem(*std::make_unique<std::unique_ptr<CFoodlistItem>>(SavedFood("Rice", mealtype::Lunch, 2100001, 1)));
  log->AddItem(*std::make_unique<std::unique_ptr<CFoodlistItem>>(SavedFood("Beans", mealtype::Lunch, 2100001, 2)));
  QString error;
  ASSERT_EQ(log->SaveToDB(conn, error), 0) << error.toStdString();
  // The Quantity column is left alone, so 1.5 can only come from reading the text.
  ExecuteSQLnoResults(conn, "UPDATE MealItem SET QuantityText = '1 1/2' WHERE ItemName = 'Rice'", {});
  // The text is no number, and 7 differs from the saved 2, so the result shows that the column was
  // read.
  ExecuteSQLnoResults(conn, "UPDATE MealItem SET QuantityText = 'lots', Quantity = 7 WHERE ItemName = 'Beans'", {});

  auto loaded = Load(2500000, &error);
  ASSERT_TRUE(loaded) << error.toStdString();
  // Only meals with foods take a place in the intake, so lunch is item 0 here.
  const CFoodlist* lunch = CDietLog::IntakeOf(loaded->GetItem(0))->GetItem(0)->GetFoodlist();
  ASSERT_EQ(lunch->GetItemCount(), 2);
  EXPECT_DOUBLE_EQ(lunch->GetItem(0)->GetAmount().GetQuantity(), 1.5);
  EXPECT_EQ(lunch->GetItem(0)->GetAmount().GetQuantityValue().GetText(), "1 1/2");
  EXPECT_DOUBLE_EQ(lunch->GetItem(1)->GetAmount().GetQuantity(), 7);
}

TEST_P(DietLogPersist, AnIntakeSavedTwiceKeepsItsCreateDate) {
  auto log = DietLogBuilder(2500000).Day(2100001, QStringLiteral("Day 1"), Utc(2011, 5, 14)).Build();
  QString error;
  ASSERT_EQ(log->SaveToDB(conn, error), 0) << error.toStdString();
  // Sets ModifyDate back to 2011, so today's date below must come from the second save.
  ExecuteSQLnoResults(conn, "UPDATE Intake SET ModifyDate = CreateDate", {});
  ASSERT_EQ(log->SaveToDB(conn, error), 0) << error.toStdString();
  auto rs = ExecuteSQLwithResults(conn, "SELECT CreateDate, ModifyDate FROM Intake", {});
  ASSERT_EQ(rs->RecordCount(), 1);
  SYSTEMTIME created{};
  SYSTEMTIME modified{};
  daxLayer::GetField(rs, "CreateDate", created);
  daxLayer::GetField(rs, "ModifyDate", modified);
  EXPECT_EQ(CompareSystemDateTimes(created, Utc(2011, 5, 14)), 0);
  EXPECT_EQ(CompareSystemDates(modified, platform::NowUtc()), 0);
}

TEST_P(DietLogPersist, ADayWithoutItsIntakeRowIsNotRead) {
  // The day row points to intake 2100001, for which no Intake row is inserted.
  ExecuteSQLnoResults(conn, "INSERT INTO DietLog (DietLogKey, Name) VALUES (2500000, 'DietLog')", {});
  ExecuteSQLnoResults(
      conn, "INSERT INTO DietLogItem (DietLogItemKey, DietLogKey, IntakeKey) VALUES (2100100, 2500000, 2100001)", {});
  QString error;
  auto loaded = Load(2500000, &error);
  ASSERT_TRUE(loaded) << error.toStdString();
  EXPECT_EQ(loaded->GetItemCount(), 0);
  // A key with no DietLog row loads as null, unlike the log above, which exists but has no days.
  EXPECT_FALSE(Load(2500001));
}

VARDOLIN_DB_TEST_SUITE(DietLogPersist);

}  // namespace
