#pragma once
// The Modify Meal dialog without its window: the diet-log day a meal belongs to. OK writes the
// chosen day's key into the meal; the caller files the meal under that day.
#include <vector>

#include "app/DayChoices.h"

class CFoodlist;
class CFoodlistItem;

class CModifyMealPresenter {
 public:
  // The meal is not owned; without a diet log the list stays empty and OK changes nothing.
  CModifyMealPresenter(CFoodlistItem& meal, const CFoodlist* dietLog);

  const std::vector<DayChoice>& GetDays() const { return m_days; }
  bool HasDays() const { return m_hasDietLog; }
  int GetSelection() const { return m_selection; }
  void Select(int index);
  // Gives the meal the chosen day's key.
  void Accept();

 private:
  CFoodlistItem& m_meal;
  bool m_hasDietLog;
  std::vector<DayChoice> m_days;
  int m_selection = -1;
};
