#pragma once
// The logic of "Nutrient Search", without widgets: up to three nutrients, each with an operator
// and an amount, the groups the items must belong to (all or any), the search text and the
// limit on the results. Search leaves the criteria (the high/low nutrient search), the nutrient
// conditions and the text for the item selection, and remembers the choices in the run's
// preferences for the next time in the same run (never saved).
//
// Search waits while an amount cannot be read: an empty or unreadable amount is -1, and the
// search would look for items holding -1 of the nutrient.
#include <QString>

#include "reference/NutrientSelection.h"
#include "util/NutrientSearchCriteria.h"
#include "util/SearchCriteria.h"

class CNutrientSearchPresenter {
 public:
  static constexpr int kMaxNutrients = 3;
  // The limit of a search whose limit text is not a whole number above 0.
  static constexpr int kUnlimited = 65000;

  CNutrientSearchPresenter(const QString& text, int typeMask);

  QString GetText() const { return m_text; }
  void SetText(const QString& text) { m_text = text; }
  int GetTypeMask() const { return m_typeMask; }

  // The nutrient conditions, one grid row each.
  const CNutrientSearchCriteria& GetNutrients() const { return m_nutrients; }
  // The conditions' nutrients as a selection for the nutrient selection dialog (with a top
  // group; nutrients that no longer exist are left out).
  CNutrientSelection GetNutrientSelection() const;
  // The nutrients chosen there: the first three, in order, with the operator and amount they
  // had, new ones with "=" and 0. A fourth shows "You can only select a maximum of 3
  // nutrients." and the rest are dropped.
  void SetNutrientSelection(const CNutrientSelection& chosen);
  void ClearNutrients() { m_nutrients.Clear(); }
  // The grid's edits of a row: an operator code (0 to 4), a typed amount (a decimal or a
  // fraction such as 1/4; -1 when it cannot be read or is empty).
  void SetOperator(int row, int op);
  void SetAmountText(int row, const QString& text);
  bool CanSearch() const;

  CLongVector GetGroups() const { return m_criteria.GetIncludedGroups(); }
  void SetGroups(const CLongVector& groups) { m_criteria.SetIncludedGroups(groups); }
  QString GetGroupsText() const;
  // 0 all groups (AND), 1 any group (OR).
  int GetGroupRule() const { return m_groupRule; }
  void SetGroupRule(int rule) { m_groupRule = rule == 1 ? 1 : 0; }
  QString GetLimitText() const { return m_limitText; }
  void SetLimitText(const QString& text) { m_limitText = text; }

  // Search: the criteria from the choices, remembered for the rest of the run.
  const SearchCriteria& Accept();
  const SearchCriteria& GetCriteria() const { return m_criteria; }

 private:
  QString m_text;
  int m_typeMask;
  SearchCriteria m_criteria;
  CNutrientSearchCriteria m_nutrients;
  int m_groupRule = 0;
  QString m_limitText;
};
