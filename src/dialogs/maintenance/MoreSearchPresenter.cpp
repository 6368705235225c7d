/*
 * Translates between the dialog's choices and a SearchCriteria, and carries the choices from one
 * run to the next. The constructor loads the shared memory into the criteria and derives the radio
 * values from them; Accept goes the other way and writes the memory again. Groups are the
 * exception: they live in the criteria throughout.
 */
#include "dialogs/maintenance/MoreSearchPresenter.h"

#include "reference/GroupInfo.h"
#include "reference/ReferenceLookups.h"
#include "settings/InitSearchCriteria.h"
#include "util/DisplayTexts.h"

CMoreSearchPresenter::Remembered& CMoreSearchPresenter::Memory() {
  // Created on the first call and shared by every presenter; callers get a reference, so Accept
  // changes it in place.
  static Remembered remembered;
  return remembered;
}

CMoreSearchPresenter::CMoreSearchPresenter(const QString& text, int typeMask, int firstType)
    : m_text(text), m_typeMask(typeMask), m_firstType(firstType) {
  // Runs before the remembered choices are applied, so that those have the last word.
  InitSearchCriteria(m_criteria, SearchKindNames, typeMask);
  const Remembered& memory = Memory();
  m_criteria.SetSearchKind(memory.kind);
  m_criteria.SetIncludedGroups(memory.groups);
  m_criteria.SetUseItemSearch(memory.within == 1);
  m_criteria.SetOrSearch(memory.orFlag);
  ShowCriteria();
}

int CMoreSearchPresenter::SearchByOfKind(int kind) {
  switch (kind) {
    case SearchKindUSDACode:
      return 1;
    case SearchKindTarqCode:
      return 2;
    case SearchKindUserCode:
      return 3;
    // A kind without a radio of its own shows as 0, which KindOfSearchBy turns into
    // SearchKindNames on Accept.
    default:
      return 0;
  }
}

int CMoreSearchPresenter::KindOfSearchBy(int index) {
  switch (index) {
    case 1:
      return SearchKindUSDACode;
    case 2:
      return SearchKindTarqCode;
    case 3:
      return SearchKindUserCode;
    default:
      return SearchKindNames;
  }
}

void CMoreSearchPresenter::ShowCriteria() {
  m_searchBy = SearchByOfKind(m_criteria.GetSearchKind());
  m_groupRule = m_criteria.IsOrSearch() == 1 ? 1 : 0;
  m_within = m_criteria.UsesItemSearch();
}

void CMoreSearchPresenter::SetGroups(const CLongVector& groups) { m_criteria.SetIncludedGroups(groups); }

QString CMoreSearchPresenter::GroupsText(const CLongVector& groups) {
  return GetGroupNamesText(groups, [](int key) -> std::optional<QString> {
    const CBaseFoodGroupInfo* group = LookupGroupInTree(GetBaseFoodGroupTree(), key);
    // A key that is not in the tree gives no value, as distinct from an empty name.
    if (!group) return std::nullopt;
    return group->GetName();
  });
}

// The included groups need no copying into the criteria, as SetGroups put them there. The text is
// not remembered.
const SearchCriteria& CMoreSearchPresenter::Accept() {
  m_criteria.SetSearchKind(KindOfSearchBy(m_searchBy));
  m_criteria.SetOrSearch(m_groupRule == 1 ? 1 : 0);
  m_criteria.SetUseItemSearch(m_within);
  Remembered& memory = Memory();
  memory.groups = m_criteria.GetIncludedGroups();
  memory.kind = m_criteria.GetSearchKind();
  memory.within = m_within ? 1 : 0;
  memory.orFlag = m_criteria.IsOrSearch();
  return m_criteria;
}
