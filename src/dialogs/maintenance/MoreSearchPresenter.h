#pragma once
// The logic of "More Search Options": which field the text is compared with (name, USDA code,
// maker's code, user code), which groups the items must belong to (all or any of them), and
// whether to search within items. The last choices are remembered for the rest of the run (not
// saved). A group matches its own items, not its subgroups'.
#include <QString>

#include "util/LongVector.h"
#include "util/SearchCriteria.h"

class CMoreSearchPresenter {
 public:
  // What the dialog remembers between its runs.
  struct Remembered {
    int kind = 0;
    int orFlag = 0;
    CLongVector groups;
    int within = 0;
  };
  static Remembered& Memory();

  // typeMask: the item kinds searched; firstType: the dialog's first kind (4 hides the
  // search-within box).
  CMoreSearchPresenter(const QString& text, int typeMask, int firstType);

  QString GetText() const { return m_text; }
  void SetText(const QString& text) { m_text = text; }
  int GetTypeMask() const { return m_typeMask; }
  // The radio of the search kind: 0 name, 1 USDA code, 2 maker's code, 3 user code.
  int GetSearchBy() const { return m_searchBy; }
  void SetSearchBy(int index) { m_searchBy = index; }
  // 0 all groups (AND), 1 any group (OR).
  int GetGroupRule() const { return m_groupRule; }
  void SetGroupRule(int rule) { m_groupRule = rule; }
  bool GetWithin() const { return m_within; }
  void SetWithin(bool on) { m_within = on; }
  bool IsWithinShown() const { return m_firstType != 4; }
  CLongVector GetGroups() const { return m_criteria.GetIncludedGroups(); }
  void SetGroups(const CLongVector& groups);
  // The names of the included groups joined with ", ".
  QString GetGroupsText() const { return GroupsText(m_criteria.GetIncludedGroups()); }
  // The names of groups of the base-food group tree joined with ", ".
  static QString GroupsText(const CLongVector& groups);

  // Search: the criteria from the choices, remembered for the next run.
  const SearchCriteria& Accept();
  const SearchCriteria& GetCriteria() const { return m_criteria; }

  static int SearchByOfKind(int kind);
  static int KindOfSearchBy(int index);

 private:
  void ShowCriteria();

  QString m_text;
  int m_typeMask;
  int m_firstType;
  int m_searchBy = -1;
  int m_groupRule = 0;
  bool m_within = false;
  SearchCriteria m_criteria;
};
