/*
 * Builds the task panel's content as plain data: the Open links, the open documents, and up to two
 * report groups. Rebuild makes the whole list anew, carrying over which groups were expanded
 * through m_expanded, which is indexed by group id. A document's command is the first document
 * command plus its position in m_documents, and OnDocumentItem takes that position back to find
 * the document. The order of m_documents must therefore stay as it is between two rebuilds.
 */
#include "frame/TaskPanelModel.h"

#include <algorithm>

#include "report/framework/ReportsGroups.h"

namespace frame {

namespace {

// The order of the kinds in the Documents group.
int KindRank(int documentType) {
  // Rank 4 marks a kind that the Documents group does not list; Rebuild drops those entries.
  switch (documentType) {
    case 3:
      return 0;
    case 2:
      return 1;
    case 1:
      return 2;
    case 18:
      return 3;
    default:
      return 4;
  }
}

// The four commands must be consecutive in this order: 32777 gives 32777 for Person up to 32780
// for Advanced Labels.
std::vector<TaskPanelItem> KindItems(int firstCommand) {
  return {{firstCommand, QStringLiteral("Person"), kIconPerson, nullptr},
          {firstCommand + 1, QStringLiteral("Recipe/Formula"), kIconRecipe, nullptr},
          {firstCommand + 2, QStringLiteral("Ingredient"), kIconIngredient, nullptr},
          {firstCommand + 3, QStringLiteral("Advanced Labels"), kIconLabel, nullptr}};
}

}  // namespace

int DocumentIconId(int documentType) {
  switch (documentType) {
    case 3:
      return kIconPerson;
    case 2:
      return kIconRecipe;
    case 1:
      return kIconIngredient;
    case 18:
      return kIconLabel;
    default:
      return 0;
  }
}

CTaskPanelModel::CTaskPanelModel() { m_expanded.fill(true); }

TaskPanelGroup CTaskPanelModel::NewGroup() { return {kGroupNew, QStringLiteral("New"), true, KindItems(32771)}; }

void CTaskPanelModel::Rebuild(reportframework::CReportsGroups* reportGroup) {
  // Must run before the groups are cleared, since their expanded flags are copied from them here.
  for (const TaskPanelGroup& group : m_groups)
    if (group.id >= 0 && group.id < static_cast<int>(m_expanded.size())) m_expanded[group.id] = group.expanded;
  m_groups.clear();
  m_documents.clear();

  m_groups.push_back({kGroupOpen, QStringLiteral("Open"), m_expanded[kGroupOpen], KindItems(32777)});

  if (m_openDocuments) {
    // Types arriving as 1, 3, 2, 3 end as 3, 3, 2, 1, with the two persons still in the order they
    // came.
    m_documents = m_openDocuments();
    // Persons, recipes, ingredients, labels; each kind in the order it came.
    std::stable_sort(m_documents.begin(), m_documents.end(),
                     [](const OpenDocumentEntry& a, const OpenDocumentEntry& b) {
                       return KindRank(a.documentType) < KindRank(b.documentType);
                     });
    // Unlisted kinds go before commands are given out, so that positions and commands agree.
    m_documents.erase(std::remove_if(m_documents.begin(), m_documents.end(),
                                     [](const OpenDocumentEntry& e) { return KindRank(e.documentType) > 3; }),
                      m_documents.end());
  }
  if (!m_documents.empty()) {
    TaskPanelGroup documents{kGroupDocuments, QStringLiteral("Documents"), m_expanded[kGroupDocuments], {}};
    // Commands stop at 56650. Counting from 56450, the document at index 200 is the last to get a
    // row; later ones stay in m_documents without one.
    for (size_t i = 0; i < m_documents.size() && kCommandFirstDocument + static_cast<int>(i) <= 56650; ++i)
      documents.items.push_back({kCommandFirstDocument + static_cast<int>(i), m_documents[i].itemName,
                                 DocumentIconId(m_documents[i].documentType), nullptr});
    m_groups.push_back(std::move(documents));
  }

  if (reportGroup) {
    AddReportGroup(kGroupReports, QStringLiteral("Reports"), reportGroup->GetOriginalGroup(), kCommandMoreReports,
                   kCommandConfigureReports);
    AddReportGroup(kGroupReportsQorn, QStringLiteral("Reports QORN"), reportGroup->GetQornGroup(), kCommandMoreQorn,
                   kCommandConfigureQorn);
  }
}

void CTaskPanelModel::AddReportGroup(int id, const QString& caption,
                                     const reportframework::CReportsConfigurableGroup& list, int moreId,
                                     int configureId) {
  // A list with nothing shown and nothing hidden gets no group, not even "Configure...". With none
  // shown and two hidden, the group holds "More..." and "Configure...".
  if (list.GetShownCount() == 0 && list.GetMoreCount() == 0) return;
  TaskPanelGroup group{id, caption, m_expanded[id], {}};
  for (int i = 0; i < list.GetShownCount(); ++i) {
    const reportframework::CMenuData* entry = list.GetShownAt(i);
    // The item keeps the entry itself, and the panel reads its tooltip from there, so the entry
    // must live as long as the item is shown.
    if (entry) group.items.push_back({entry->GetCommandId(), entry->GetCaption(), list.GetIconId(), entry});
  }
  if (list.GetMoreCount() > 0) group.items.push_back({moreId, QStringLiteral("More..."), 0, nullptr});
  group.items.push_back({configureId, QStringLiteral("Configure..."), 0, nullptr});
  m_groups.push_back(std::move(group));
}

// The pointer leads into m_groups and is stale after the next Rebuild.
const TaskPanelGroup* CTaskPanelModel::FindGroup(int id) const {
  for (const TaskPanelGroup& group : m_groups)
    if (group.id == id) return &group;
  return nullptr;
}

void CTaskPanelModel::SetExpanded(int groupId, bool expanded) {
  for (TaskPanelGroup& group : m_groups)
    if (group.id == groupId) group.expanded = expanded;
  // Remembered even when the group is absent, so it comes back in this state when a later Rebuild
  // adds it.
  if (groupId >= 0 && groupId < static_cast<int>(m_expanded.size())) m_expanded[groupId] = expanded;
}

bool CTaskPanelModel::IsExpanded(int groupId) const {
  if (const TaskPanelGroup* group = FindGroup(groupId)) return group->expanded;
  return groupId >= 0 && groupId < static_cast<int>(m_expanded.size()) && m_expanded[groupId];
}

bool CTaskPanelModel::OnDocumentItem(int index) {
  // The result tells only whether the index names a document; it is true even when no activate
  // function is set.
  if (index < 0 || index >= static_cast<int>(m_documents.size())) return false;
  const OpenDocumentEntry& entry = m_documents[index];
  // A document with a path is named by that path alone, and its key is replaced by the blank one
  // (-1, -1, 0).
  const ObjectKey key = entry.pathText.isEmpty() ? entry.key : ObjectKey(-1, -1, 0);
  if (m_activate) m_activate(key, entry.pathText);
  return true;
}

}  // namespace frame
