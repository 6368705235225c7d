/*
 * Builds a tree of report nodes from the additional-reports folder and splits them between the
 * shown and more lists. Both lists hold pointers to nodes inside m_root, so whatever replaces the
 * tree has to refill them. Build makes the tree, LoadSelection then turns the saved text into
 * shown flags and an order, and SaveSelection turns the flags back into text. Distribute is the
 * common step that derives both lists from the flags.
 */
#include "report/framework/ReportsQornGroup.h"

namespace reportframework {

CReportsQornGroup::CReportsQornGroup(int objectType, CPreferences* preferences)
    : CReportsConfigurableGroup(objectType, preferences) {
  // A type other than 2 or 3 excludes no folder name.
  if (objectType == 3) m_excluded = {QStringLiteral("Recipe")};
  if (objectType == 2) m_excluded = {QStringLiteral("Person")};
}

// Ignores a group of another class and the group itself. The deep copy makes new nodes, so the
// lists are refilled from the copied flags, which gives tree order, and the other group's order is
// applied last.
void CReportsQornGroup::CopyFrom(const CReportsConfigurableGroup& other) {
  const auto* qorn = dynamic_cast<const CReportsQornGroup*>(&other);
  if (!qorn || qorn == this) return;
  m_orderChanged = qorn->m_orderChanged;
  m_reportCount = qorn->m_reportCount;
  m_root.DeepCopy(qorn->m_root);
  m_excluded = qorn->m_excluded;
  Distribute(false);
  ReorderShown(qorn->m_shown);
}

void CReportsQornGroup::SaveSelection() {
  const qsizetype folderLength = GetAdditionalReportsFolder().size();
  // Keys lose the folder prefix, which LoadSelection puts back: below "D:/Rep", "D:/Rep/A/x.rpt"
  // is stored as "/A/x.rpt".
  StoreSelectionText(SelectionText([folderLength](const CMenuData& entry) {
                       return entry.GetShown() == 1 ? entry.GetKey().mid(folderLength) : QString();
                     }),
                     false);
}

bool CReportsQornGroup::IsDefaultOrder() const {
  std::vector<const CMenuData*> reports;
  const_cast<CMenuDataTreeNode&>(m_root).ForEachReport(
      [&reports](CMenuDataTreeNode& report) { reports.push_back(&report); });
  // A hidden report makes the counts differ, so the order counts as default only when every report
  // is shown in tree order.
  if (static_cast<int>(reports.size()) != m_shown.GetCount()) return false;
  for (int i = 0; i < m_shown.GetCount(); ++i)
    if (m_shown.GetAt(i) != reports[static_cast<size_t>(i)]) return false;
  return true;
}

// Refills both lists in tree order, so an order chosen by the user is lost here and must be
// applied again afterwards.
void CReportsQornGroup::Distribute(bool showAll) {
  m_shown.Clear();
  m_more.Clear();
  m_root.ForEachReport([&](CMenuDataTreeNode& report) {
    if (showAll) report.SetShown(1);
    if (report.GetShown() == 1)
      m_shown.Add(&report);
    else
      m_more.Add(&report);
  });
}

int CReportsQornGroup::Build() {
  // The lists go first because they point to nodes that the new root replaces.
  m_shown.Clear();
  m_more.Clear();
  m_root = CMenuDataTreeNode();
  m_reportCount = 0;
  m_root.SetFolder(true);
  const QString folder = GetAdditionalReportsFolder();
  const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
  // The caption is the last part of the path: "D:/Data/Rep" gives "Rep", and a path without a
  // slash is used whole.
  m_root.SetCaption(slash < 0 ? folder : folder.mid(slash + 1));
  m_root.SetKey(folder);
  m_root.SetPreviewFolder(folder + QStringLiteral("/Previews"));
  m_root.ScanFolder(GetListing(), folder, {QStringLiteral("rpt")}, kFirstCommandId, m_reportCount, true, true,
                    m_excluded);
  return m_reportCount;
}

// An empty text shows every report, while showing none needs the kShowNoReports text.
void CReportsQornGroup::LoadSelection(const QString& text) {
  if (text.isEmpty()) {
    Distribute(true);
    return;
  }
  // Only the text decides what is shown, whatever an earlier selection left in the flags.
  m_root.ForEachReport([](CMenuDataTreeNode& report) { report.SetShown(0); });
  if (text == QLatin1String(kShowNoReports)) {
    Distribute(false);
    return;
  }
  const QString folder = GetAdditionalReportsFolder();
  QStringList keys;
  for (const QString& item : SplitSelectionItems(text)) keys.append(folder + item);
  CMenuDataList collected;
  m_root.MarkShownByKeys(keys, collected);
  Distribute(false);
  // This has to follow Distribute, which would otherwise put the tree order back.
  ReorderShown(collected);
}

std::unique_ptr<CReportsConfigurableGroup> CReportsQornGroup::CreateEmpty() const {
  return std::make_unique<CReportsQornGroup>(m_type, m_preferences);
}

}  // namespace reportframework
