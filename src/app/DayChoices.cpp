/*
 * Turns a log's days into name and key pairs for a dialog and maps a key back to its position.
 * Both builders finish in OrFirstDay, so of the two only DietLogDayChoices, given a null log,
 * returns an empty list.
 */
#include "app/DayChoices.h"

#include "database/RandomKey.h"
#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "person/ExerciseList.h"

namespace {

std::vector<DayChoice> OrFirstDay(std::vector<DayChoice> days) {
  if (days.empty()) days.push_back({QStringLiteral("Day 1"), tarq::CRandomKey::GetKey()});
  return days;
}

}  // namespace

std::vector<DayChoice> DietLogDayChoices(const CFoodlist* dietLog) {
  if (!dietLog) return {};
  std::vector<DayChoice> days;
  for (int i = 0; i < dietLog->GetItemCount(); ++i) {
    const CFoodlistItem* day = dietLog->GetItem(i);
    days.push_back({day->GetName(0), day->GetIntakeKey()});
  }
  return OrFirstDay(std::move(days));
}

std::vector<DayChoice> ExerciseDayChoices(const CExerciseList* log) {
  std::vector<DayChoice> days;
  if (log) {
    for (int i = 0; i < log->GetItemCount(); ++i) {
      const CExerciseListItem* day = log->GetItem(i);
      days.push_back({day->GetName(), day->GetKey()});
    }
  }
  return OrFirstDay(std::move(days));
}

int FindDayChoice(const std::vector<DayChoice>& days, int key) {
  if (days.empty()) return -1;
  for (size_t i = 0; i < days.size(); ++i)
    if (days[i].key == key) return static_cast<int>(i);
  // An unknown key selects the first day: with keys 7 and 9, 9 gives 1, while 7 and 4 both give 0.
  return 0;
}
