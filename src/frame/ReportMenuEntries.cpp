/*
 * Builds menus as plain lists of entries, without touching a widget. The Reports menu takes two
 * configurable lists in turn, each with its shown reports, a popup for the rest and a configure
 * command, and ends with one export entry. The nutrient files become a separate list in which the
 * selected file is checked.
 */
#include "frame/ReportMenuEntries.h"

#include "frame/TaskPanelModel.h"
#include "report/framework/ReportsGroups.h"

namespace frame {

namespace {

void AddShown(std::vector<MenuEntry>& entries, const reportframework::CReportsConfigurableGroup& list, int moreId,
              int configureId) {
  for (int i = 0; i < list.GetShownCount(); ++i) {
    // An index may give null, which is skipped, so the menu can hold fewer buttons than the count
    // says.
    if (const reportframework::CMenuData* entry = list.GetShownAt(i))
      entries.push_back({MenuEntry::Button, entry->GetCommandId(), entry->GetCaption(), list.GetIconId(), false, {}});
  }
  // The popup appears only when there is something to put in it, while Configure... stays even for
  // an empty list, so that reports can be brought back.
  if (list.GetMoreCount() > 0)
    entries.push_back({MenuEntry::Popup, moreId, QStringLiteral("More..."), 0, false, MoreMenuEntries(&list)});
  entries.push_back({MenuEntry::Button, configureId, QStringLiteral("Configure..."), 0, false, {}});
}

}  // namespace

std::vector<MenuEntry> ReportsMenuEntries(reportframework::CReportsGroups* group, bool exportsReportSections) {
  std::vector<MenuEntry> entries;
  // Without a group the menu consists of the export entry alone, with no separator before it.
  if (group) {
    AddShown(entries, group->GetOriginalGroup(), kCommandMoreReports, kCommandConfigureReports);
    entries.push_back({MenuEntry::Separator, 0, QString(), 0, false, {}});
    AddShown(entries, group->GetQornGroup(), kCommandMoreQorn, kCommandConfigureQorn);
    entries.push_back({MenuEntry::Separator, 0, QString(), 0, false, {}});
  }
  if (exportsReportSections)
    entries.push_back(
        {MenuEntry::Button, kCommandExportReportSections, QStringLiteral("E&xport Report..."), 0, false, {}});
  else
    entries.push_back({MenuEntry::Button, kCommandExportReport, QStringLiteral("E&xport Report"), 0, false, {}});
  return entries;
}

std::vector<MenuEntry> MoreMenuEntries(const reportframework::CReportsConfigurableGroup* list) {
  std::vector<MenuEntry> entries;
  if (!list) return entries;
  for (int i = 0; i < list->GetMoreCount(); ++i) {
    if (const reportframework::CMenuData* entry = list->GetMoreAt(i))
      entries.push_back({MenuEntry::Button, entry->GetCommandId(), entry->GetCaption(), list->GetIconId(), false, {}});
  }
  return entries;
}

std::vector<MenuEntry> NutrientFileMenuEntries(const std::vector<NutrientFileEntry>& files,
                                               const QString& selectedPath) {
  std::vector<MenuEntry> entries;
  for (const NutrientFileEntry& file : files) {
    // Ids outside the range reserved for nutrient files are left out, so that a long list cannot
    // run into the ids of other commands.
    if (file.commandId < kCommandFirstNutrientFile || file.commandId > kCommandLastNutrientFile) continue;
    // The separator is added with the first accepted file, so a list with none stays empty.
    if (entries.empty()) entries.push_back({MenuEntry::Separator, 0, QString(), 0, false, {}});
    entries.push_back(
        {MenuEntry::Button, file.commandId, file.name, 0, !selectedPath.isEmpty() && file.path == selectedPath, {}});
  }
  return entries;
}

}  // namespace frame
