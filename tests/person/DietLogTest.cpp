/*
 * Builds diet logs in memory and checks how a food finds its place in them. A food carries the key
 * of its day and the type of its meal; the log looks up or makes both, and later finds the food
 * again by its item key. The fixture registers the person object types first, and its helpers then
 * make foods and read meals back by position. Further tests cover the dates and names of days,
 * meal types out of range, menu plans from the factory and a log turned into a list line.
 */
#include <gtest/gtest.h>

#include "food/Ingredient.h"
#include "food/ItemCopies.h"
#include "food/TestMeasures.h"
#include "person/DietLog.h"
#include "person/Intake.h"
#include "person/IntakeItem.h"
#include "person/Meal.h"
#include "person/MenuPlan.h"
#include "support/PersonBuilders.h"
#include "util/DateText.h"

using namespace testsupport;
using testMeasures::Gram;

namespace {

class DietLogTest : public testMeasures::MeasureTest {
 protected:
  void SetUp() override {
    MeasureTest::SetUp();
    RegisterPersonObjectTypes();
  }
  static std::unique_ptr<CFoodlistItem> Food(const char* name, int mealKeyType, int intakeKey) {
    return MealFood(IngredientBuilder().Name(QString::fromLatin1(name)).Basis(100).Nutrient(0, 50).Build(), 30, Gram,
                    mealKeyType, intakeKey);
  }
  // The loop condition also tests the intake, so a day without one gives an empty list instead of
  // a null access.
  static QStringList MealNames(const CPersonDietLog& log, int day) {
    QStringList names;
    const CIntake* intake = CDietLog::IntakeOf(log.GetItem(day));
    for (int i = 0; intake && i < intake->GetItemCount(); ++i) names << intake->GetItem(i)->GetName(NameKindName);
    return names;
  }
  // The meal is a position within the day, not a meal type: position 0 is "No Meal" in one test
  // and "Lunch" in another. Nothing is checked for null, so the caller must know that the day and
  // the meal exist.
  static CFoodlist* Meal(const CPersonDietLog& log, int day, int meal) {
    return CDietLog::IntakeOf(log.GetItem(day))->GetItem(meal)->GetFoodlist();
  }
};

TEST_F(DietLogTest, FoodsFindOrMakeTheirMealAndMealsStayInMealOrder) {
  auto log = DietLogBuilder()
                 .Day(2100001, QStringLiteral("Day 1"), Utc(2011, 5, 14))
                 .Food(Food("Steak", mealtype::Dinner, 2100001))
                 .Food(Food("Toast", mealtype::Breakfast, 2100001))
                 .Food(Food("Soup", mealtype::Lunch, 2100001))
                 .Food(Food("Egg", mealtype::Breakfast, 2100001))
                 .Food(Food("Water", mealtype::NoMeal, 2100001))
                 .Build();
  ASSERT_EQ(log->GetItemCount(), 1);
  EXPECT_EQ(MealNames(*log, 0), (QStringList{"No Meal", "Breakfast", "Lunch", "Dinner"}));
  const CFoodlist* breakfast = Meal(*log, 0, 1);
  ASSERT_EQ(breakfast->GetItemCount(), 2);
  EXPECT_EQ(breakfast->GetItem(0)->GetName(NameKindName), "Toast");
  EXPECT_EQ(breakfast->GetItem(1)->GetDisplayOrder(), 1);
  // Report trees show the foods of "No Meal" straight under the day.
  EXPECT_EQ(Meal(*log, 0, 0)->GetDisplayMode(), 1);
  EXPECT_EQ(breakfast->GetDisplayMode(), 0);
  // Keys run down the tree.
  const CFoodlistItem* egg = breakfast->GetItem(1);
  // The intake key is that of the day, while the meal key and the foodlist key both name the
  // meal's own list.
  EXPECT_EQ(egg->GetIntakeKey(), 2100001);
  EXPECT_EQ(egg->GetMealKey(), breakfast->GetKey());
  EXPECT_EQ(egg->GetFoodlistKey(), breakfast->GetKey());
}

TEST_F(DietLogTest, AFoodOfAnUnknownDayMakesDayOneDatedNow) {
  auto log = DietLogBuilder().Day(2100001, QStringLiteral("Day 1 (5/14/2011)"), Utc(2011, 5, 14)).Build();
  auto food = Food("Apple", mealtype::Lunch, 2100999);
  ASSERT_TRUE(log->AddItem(food));
  // No day has the key 2100999, so a second day is appended behind the existing one.
  ASSERT_EQ(log->GetItemCount(), 2);
  const CFoodlistItem* day = log->GetItem(1);
  // The new day gets the plain name "Day 1" although the log already has a first day, and it takes
  // its key from the food's intake key.
  EXPECT_EQ(day->GetName(NameKindName), "Day 1");
  EXPECT_EQ(day->GetKey(), 2100999);
  SYSTEMTIME date{};
  day->GetCreateDate(date, false);
  EXPECT_EQ(CompareSystemDates(date, platform::NowUtc()), 0);
  EXPECT_EQ(MealNames(*log, 1), QStringList{"Lunch"});
}

TEST_F(DietLogTest, AFoodMovedToAnotherMealLeavesItsOldPlace) {
  auto log = DietLogBuilder()
                 .Day(2100001, QStringLiteral("Day 1"), Utc(2011, 5, 14))
                 .Day(2100002, QStringLiteral("Day 2"), Utc(2011, 5, 15))
                 .Food(Food("Apple", mealtype::Lunch, 2100001))
                 .Build();
  const int itemKey = Meal(*log, 0, 0)->GetItem(0)->GetItemKey();

  // The same item again in the same place changes nothing.
  std::unique_ptr<CFoodlistItem> same = Meal(*log, 0, 0)->GetItem(0)->CloneWithNewKeys(nullptr);
  // The log recognises a food by its item key, so the clone needs the old one back to count as the
  // food already held.
  same->SetItemKey(itemKey);
  EXPECT_FALSE(log->DetachExistingItem(*same));

  // Moved to the dinner of the second day.
  std::unique_ptr<CFoodlistItem> moved = Meal(*log, 0, 0)->GetItem(0)->CloneWithNewKeys(nullptr);
  moved->SetItemKey(itemKey);
  moved->SetMealKeyType(mealtype::Dinner);
  moved->SetIntakeKey(2100002);
  ASSERT_TRUE(log->AddItem(moved));
  // The emptied lunch stays in the first day. The second day had no dinner, so the add makes it.
  EXPECT_EQ(Meal(*log, 0, 0)->GetItemCount(), 0);
  EXPECT_EQ(MealNames(*log, 1), QStringList{"Dinner"});
  EXPECT_EQ(log->FindDayByItemKey(itemKey), log->GetItem(1));
  EXPECT_EQ(log->FindMealByItemKey(itemKey)->GetName(NameKindName), "Dinner");
}

TEST_F(DietLogTest, NextDayIsNumberedAfterTheLastAndDatedTheDayAfter) {
  QString name;
  SYSTEMTIME date{};
  auto empty = DietLogBuilder().Build();
  empty->GetNextDayName(name, date);
  // The name shows the date in local time, although the log works with UTC dates.
  EXPECT_EQ(name, "Day 1 (" + FormatSystemDate(UTCToLocalTime(platform::NowUtc())) + ")");

  auto log = DietLogBuilder()
                 .Day(-1, QStringLiteral("Day 1"), Utc(2011, 5, 12))
                 .Day(-1, QStringLiteral("Day 2"), Utc(2011, 5, 14))
                 .Day(-1, QStringLiteral("Day 3"), Utc(2011, 5, 13))
                 .Build();
  log->GetNextDayName(name, date);
  // The new date follows the latest date, not the last day in the list: 5/14 on the second day
  // gives 5/15, where the last day's 5/13 would have given 5/14.
  EXPECT_EQ(CompareSystemDates(date, Utc(2011, 5, 15)), 0);
  EXPECT_EQ(name, "Day 4 (" + FormatSystemDate(UTCToLocalTime(date)) + ")");
}

// Days that share a date with an earlier day move to the next free date; the others keep theirs.
TEST_F(DietLogTest, ClashingDaysMoveToTheNextFreeDate) {
  // In the first case the second day moves to 3/5, and the third finds 3/4 and 3/5 taken and moves
  // to 3/6; both keep their hours. In the second case 3/5 belongs to a later day, so the clashing
  // day skips it and lands on 3/6. The last case crosses the end of the year.
  struct Case {
    std::vector<SYSTEMTIME> before;
    std::vector<SYSTEMTIME> after;
  } cases[] = {
      {{Utc(2008, 3, 4), Utc(2008, 3, 4, 18), Utc(2008, 3, 4, 20)},
       {Utc(2008, 3, 4), Utc(2008, 3, 5, 18), Utc(2008, 3, 6, 20)}},
      {{Utc(2008, 3, 4), Utc(2008, 3, 4), Utc(2008, 3, 5)}, {Utc(2008, 3, 4), Utc(2008, 3, 6), Utc(2008, 3, 5)}},
      {{Utc(2008, 3, 4), Utc(2008, 3, 9)}, {Utc(2008, 3, 4), Utc(2008, 3, 9)}},
      {{Utc(2008, 12, 31), Utc(2008, 12, 31)}, {Utc(2008, 12, 31), Utc(2009, 1, 1)}},
  };
  for (const Case& c : cases) {
    DietLogBuilder builder;
    for (const SYSTEMTIME& date : c.before) builder.Day(-1, QStringLiteral("Day"), date);
    auto log = builder.Build();
    EXPECT_TRUE(log->IsValid());
    for (size_t i = 0; i < c.after.size(); ++i) {
      SYSTEMTIME date{};
      log->GetItem(static_cast<int>(i))->GetCreateDate(date, false);
      EXPECT_EQ(CompareSystemDateTimes(date, c.after[i]), 0)
          << "day " << i << ": " << FormatSystemDate(date).toStdString();
    }
  }
}

TEST_F(DietLogTest, MealKeyTypesOutsideTheSevenMeals) {
  auto food = Food("Apple", 9, 2100001);
  EXPECT_TRUE(food->IsValid());
  // A food with meal type 9 falls back to 0 and stays valid. A meal made with the same type,
  // below, does come back but is invalid.
  EXPECT_EQ(food->GetMealKeyType(), 0);

  CPersonIntake intake(2100001, 1, ObjPersonIntake);
  std::unique_ptr<CFoodlistItem> meal = intake.CreateMealItem(9, 2100001);
  ASSERT_TRUE(meal);
  EXPECT_FALSE(meal->IsValid());
  EXPECT_EQ(GetMealName(9), "Undefined");
  EXPECT_EQ(GetMealName(6), "Evening Snack");
}

TEST_F(DietLogTest, TheFactoryMakesMenuPlansWithTheirConstantAnswers) {
  RegisterPersonObjectTypes();
  CBaseFoodInterfaceFactory factory;
  ObjectKey key(-1, 3, ObjMenuPlan);
  std::unique_ptr<CBaseFoodInterface> plan = factory.Alloc(ObjMenuPlan, key);
  ASSERT_TRUE(plan);
  // The key passed in was -1, so the factory has given the plan a new key above 2000000.
  EXPECT_GT(plan->GetKey(), 2000000);
  EXPECT_EQ(plan->GetObjectType(), ObjMenuPlan);
  EXPECT_FALSE(plan->IsFoodlist());
  EXPECT_EQ(plan->AsFoodlist(), nullptr);
  EXPECT_FALSE(plan->HasCost());
  EXPECT_EQ(plan->GetCostValue(), 0.0);
  EXPECT_TRUE(plan->GetUseStaticIngrStmt());
}

}  // namespace

TEST_F(DietLogTest, ADietLogChosenAsAListLineStandsAsAnIntakeDay) {
  std::unique_ptr<CBaseFoodInterface> log = DietLogBuilder()
                                                .Day(2100001, QStringLiteral("Day 1"), Utc(2011, 5, 14))
                                                .Food(Food("Toast", mealtype::Breakfast, 2100001))
                                                .Build();
  // The key has to be read now, because the next call takes the log over and leaves this pointer
  // empty.
  const int key = log->GetKey();
  std::unique_ptr<CFoodlistItem> line = CreateFoodlistItemFromProxy(1, 99, log);
  ASSERT_TRUE(line);
  EXPECT_FALSE(log);
  EXPECT_EQ(line->GetObjectType(), ObjPersonDietLogItem);
  EXPECT_EQ(line->GetObjectKey().GetType(), ObjPersonIntake);
  EXPECT_EQ(line->GetItemKey(), key);
  EXPECT_TRUE(line->IsLoaded());
}
