#include "report/framework/ReportContextMenus.h"

#include <map>

namespace reportframework {

namespace {

std::map<int, std::vector<ReportMenuEntry>>& Menus() {
  static std::map<int, std::vector<ReportMenuEntry>> menus = {
      {kMenuNutrientListReport,
       {{kCommandExportReportToFile, QStringLiteral("&Export Report to File...")},
        {kCommandExportReportToClipboard, QStringLiteral("&Export Report to Clipboard")}}},
      {kMenuFoodlistReport,
       {{kCommandExpandAll, QStringLiteral("Expand All")},
        {kCommandCollapseAll, QStringLiteral("Collapse All")},
        {0, {}},
        {kCommandExportReportToFile, QStringLiteral("&Export Report to File...")},
        {kCommandExportReportToClipboard, QStringLiteral("&Export Report to Clipboard")},
        {0, {}},
        {kCommandClearSortOrder, QStringLiteral("Clear Sort Order")}}},
  };
  return menus;
}

}  // namespace

std::vector<ReportMenuEntry> ReportContextMenu(int menuId) {
  const auto found = Menus().find(menuId);
  return found == Menus().end() ? std::vector<ReportMenuEntry>{} : found->second;
}

void RegisterReportContextMenu(int menuId, std::vector<ReportMenuEntry> entries) {
  Menus()[menuId] = std::move(entries);
}

}  // namespace reportframework
