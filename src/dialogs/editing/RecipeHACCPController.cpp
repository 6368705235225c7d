/*
 * Turns a recipe's HACCP selection into wrapped text. Changing the heading level only marks the
 * groups stale; the next BuildText rebuilds them, copies them out of the list and wraps the copy.
 */
#include "dialogs/editing/RecipeHACCPController.h"

#include <QStringList>

#include "app/HACCPSelectionService.h"

CRecipeHACCPController::CRecipeHACCPController(CSelectedHACCPsList& list, Rebuild rebuild)
    : m_list(list), m_rebuild(rebuild ? std::move(rebuild) : Rebuild(&haccp::RebuildGroups)) {}

int CRecipeHACCPController::SetHeadingLevel(int level) {
  // With the range 0 to 5, a level of 7 becomes 5 and -1 becomes 0.
  const int used = ClampLevel(level);
  m_list.SetHeadingLevel(used);
  m_list.SetGroupsStale();
  return used;
}

QString CRecipeHACCPController::BuildText(int width, const CSelectedHACCPsList::MeasureText& measure) {
  if (m_list.AreGroupsStale()) m_rebuild(m_list);
  return Wrap(GroupsOf(m_list), width, measure);
}

std::vector<CHACCPGroup> CRecipeHACCPController::GroupsOf(const CSelectedHACCPsList& list) {
  std::vector<CHACCPGroup> groups;
  for (int i = 0; i < list.GetGroupCount(); ++i) {
    groups.emplace_back(list.GetGroupHeading(i));
    for (int j = 0; j < list.GetGroupItemCount(i); ++j) groups.back().AddItem(list.GetGroupItem(i, j));
  }
  return groups;
}

QString CRecipeHACCPController::Wrap(const std::vector<CHACCPGroup>& groups, int width,
                                     const CSelectedHACCPsList::MeasureText& measure) {
  QStringList lines;
  // The height is carried through the WrapText calls but not used afterwards; only the lines make
  // up the text.
  int height = 0;
  for (const CHACCPGroup& group : groups) {
    CSelectedHACCPsList::WrapText(group.GetHeading(), true, width, height, lines, measure);
    for (int j = 0; j < group.GetItemCount(); ++j)
      CSelectedHACCPsList::WrapText(group.GetItem(j), false, width, height, lines, measure);
  }
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  return text;
}
