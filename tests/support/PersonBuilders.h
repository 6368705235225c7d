#pragma once
// Builders of the diet items of a person, through the item factories as the program makes them
// (see ItemBuilders.h):
//
//   auto log = DietLogBuilder(personKey)
//                  .Day(intakeKey, "Day 1", Utc(2011, 5, 14))
//                  .Food(MealFood(std::move(apple), 1, testMeasures::Piece, mealtype::Lunch, intakeKey))
//                  .Build();
//
//   auto ann = PersonBuilder().Names("Ann", "Lee").Profile(MakeProfile(30, 1, 60, 165)).IntakeDay(Utc(2011, 5, 14))
//                  .Build();
//
// A person's own days take foods by intake key (Day, then Food with MealFood of that key); exercise
// days take activities by day key (ExerciseDay, then Activity).
//
// Header-only, like ItemBuilders.h; the tests that use it link the person library.
#include <QString>
#include <functional>
#include <memory>

#include "food/ItemFactory.h"
#include "person/DietLog.h"
#include "person/ExerciseList.h"
#include "person/MealItem.h"
#include "person/Person.h"
#include "person/PersonTracking.h"
#include "person/PersonTypes.h"
#include "platform/SystemTime.h"
#include "support/ItemBuilders.h"

namespace testsupport {

namespace mealtype {
enum : int { NoMeal = 0, Breakfast = 1, MorningSnack = 2, Lunch = 3, AfternoonSnack = 4, Dinner = 5, EveningSnack = 6 };
}

// A UTC date and time.
inline SYSTEMTIME Utc(int year, int month, int day, int hour = 12, int minute = 0) {
  SYSTEMTIME date{};
  date.wYear = static_cast<uint16_t>(year);
  date.wMonth = static_cast<uint16_t>(month);
  date.wDay = static_cast<uint16_t>(day);
  date.wHour = static_cast<uint16_t>(hour);
  date.wMinute = static_cast<uint16_t>(minute);
  return date;
}

// A food of a meal, standing for the food (which it then owns), for a diet log or an intake.
inline std::unique_ptr<CFoodlistItem> MealFood(std::unique_ptr<CBaseFoodInterface> food, double quantity,
                                               int measureKey, int mealKeyType, int intakeKey) {
  RegisterPersonObjectTypes();
  CPersonMealItemFactory factory;
  std::unique_ptr<CBaseFoodInterface> made = factory.AllocItem(food->GetObjectKey());
  std::unique_ptr<CFoodlistItem> item(dynamic_cast<CFoodlistItem*>(made.release()));
  if (!item) return nullptr;
  item->SetFood(std::move(food));
  item->SetAmount(CQuantityMeasure(quantity, measureKey));
  item->SetMealKeyType(mealKeyType);
  item->SetIntakeKey(intakeKey);
  return item;
}

// A person's diet log of the key: days, then foods routed into them, in the order given.
class DietLogBuilder : public ItemBuilder<DietLogBuilder, CPersonDietLog> {
 public:
  explicit DietLogBuilder(int personKey = -1) : ItemBuilder(ObjPersonDietLog, personKey) {
    RegisterPersonObjectTypes();
    Name(QStringLiteral("DietLog"));
  }

  DietLogBuilder& Day(int intakeKey, const QString& name, const SYSTEMTIME& date, bool included = true) {
    return Step([=](CPersonDietLog& log) {
      std::unique_ptr<CFoodlistItem> day = log.CreateDay(intakeKey, name, date);
      day->SetIncludeInAnalysis(included);
      log.AddItem(day);
    });
  }
  DietLogBuilder& Food(std::unique_ptr<CFoodlistItem> food) {
    auto held = std::make_shared<std::unique_ptr<CFoodlistItem>>(std::move(food));
    return Step([held](CPersonDietLog& log) { log.AddItem(*held); });
  }
};

// A person made by the factory: names, a profile (see ProfileBuilder.h) and intake days.
class PersonBuilder : public ItemBuilder<PersonBuilder, CPerson> {
 public:
  explicit PersonBuilder(int key = -1) : ItemBuilder(ObjPerson, key) { RegisterPersonObjectTypes(); }

  PersonBuilder& Names(const QString& first, const QString& last) {
    return Step([=](CPerson& person) {
      person.SetFirstName(first);
      person.SetLastName(last);
    });
  }
  PersonBuilder& Profile(const CPersonProfile& profile) {
    return Step([=](CPerson& person) { person.GetProfile() = profile; });
  }
  PersonBuilder& IntakeDay(const SYSTEMTIME& date, const QString& name = QStringLiteral("Day")) {
    return Step([=](CPerson& person) { person.AddIntakeDay(date, name); });
  }
  PersonBuilder& Recommendation(int nutrientKey, double amount) {
    return Step([=](CPerson& person) { person.SetRecommendation(nutrientKey, amount, -1.0); });
  }
  // A day of the intake key, so that foods (MealFood with that key) can be routed into it.
  PersonBuilder& Day(int intakeKey, const QString& name, const SYSTEMTIME& date, bool included = true) {
    return Step([=](CPerson& person) {
      std::unique_ptr<CFoodlistItem> day = person.GetDietLog()->CreateDay(intakeKey, name, date);
      day->SetIncludeInAnalysis(included);
      person.AddDietLogItem(day);
    });
  }
  PersonBuilder& Food(std::unique_ptr<CFoodlistItem> food) {
    auto held = std::make_shared<std::unique_ptr<CFoodlistItem>>(std::move(food));
    return Step([held](CPerson& person) { person.AddDietLogItem(*held); });
  }
  // A clinical tracking entry of the date with a weight; more values through With.
  PersonBuilder& Tracking(const SYSTEMTIME& date, double kilograms,
                          std::function<void(CPersonTrackingItem&)> more = nullptr) {
    return Step([=](CPerson& person) {
      auto entry = std::make_unique<CPersonTrackingItem>();
      entry->SetCreateDate(date);
      entry->SetWeight(kilograms);
      if (more) more(*entry);
      person.AddTrackingItem(entry);
    });
  }
  // An exercise day of the key; activities (rows of UActivityInfo) go into it by that key.
  PersonBuilder& ExerciseDay(int dayKey, const QString& name, const SYSTEMTIME& date) {
    return Step([=](CPerson& person) {
      std::unique_ptr<CExerciseListItem> day = person.GetExerciseLog()->NewDayEntry(dayKey, name, date);
      person.AddExerciseLogItem(day);
    });
  }
  PersonBuilder& Activity(int dayKey, int activityKey, const QString& name, int minutes) {
    return Step([=](CPerson& person) {
      CExerciseDayItemFactory factory;
      ObjectKey key(activityKey, 1, ObjActivity);
      std::unique_ptr<CExerciseListItem> entry = factory.AllocItem(key);
      entry->SetName(name);
      entry->SetDuration(minutes);
      entry->SetParentKey(dayKey);
      person.AddExerciseLogItem(entry);
    });
  }
};

}  // namespace testsupport
