/*
 * Keeps the choice as an index into a day list built once at construction and preselected from the
 * meal's intake key. The meal itself changes only in Accept.
 */
#include "app/ModifyMealPresenter.h"

#include "food/FoodlistItem.h"

CModifyMealPresenter::CModifyMealPresenter(CFoodlistItem& meal, const CFoodlist* dietLog)
    : m_meal(meal), m_hasDietLog(dietLog != nullptr), m_days(DietLogDayChoices(dietLog)) {
  m_selection = FindDayChoice(m_days, meal.GetIntakeKey());
}

void CModifyMealPresenter::Select(int index) {
  // An index outside the list, -1 included, leaves the earlier choice standing.
  if (index >= 0 && index < static_cast<int>(m_days.size())) m_selection = index;
}

void CModifyMealPresenter::Accept() {
  if (m_hasDietLog && m_selection >= 0) m_meal.SetIntakeKey(m_days[static_cast<size_t>(m_selection)].key);
}
