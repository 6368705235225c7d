/*
 * Keeps a table from menu id to menu entries, filled with the built-in report menus when it is
 * first used. ReportContextMenu reads a menu from it and RegisterReportContextMenu puts one in,
 * both through the same table, so a registered menu is found by the next lookup. The entries are
 * plain data: a command id and a text, from which the caller builds the real menu.
 */
#include "report/framework/ReportContextMenus.h"

#include <map>

namespace reportframework {

namespace {

// The table is a local static, so it exists whenever the first caller asks, even one that runs
// during the start-up of another source file. It is handed out by reference because registration
// changes it in place.
std::map<int, std::vector<ReportMenuEntry>>& Menus() {
  // In a text the ampersand marks the letter that picks the entry. What follows a tab is shown by
  // Qt in the shortcut column; it is display only and binds no key.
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
      // The item grid of a recipe window: the clipboard, the item commands, then the grid's.
      {kMenuRecipeReport,
       {{kCommandCut, QStringLiteral("Cu&t\tCtrl+X")},
        {kCommandCopy, QStringLiteral("&Copy\tCtrl+C")},
        {kCommandPaste, QStringLiteral("&Paste\tCtrl+V")},
        {0, {}},
        {kCommandAddItem, QStringLiteral("&Add Item...")},
        {kCommandModifyItem, QStringLiteral("&Modify Item...")},
        {kCommandInsertItem, QStringLiteral("&Insert Item...\tIns")},
        {kCommandDeleteItem, QStringLiteral("&Delete Item\tDel")},
        {kCommandPreviewItem, QStringLiteral("&Preview Item...\tF2")},
        {kCommandOpenItem, QStringLiteral("&Open Item...\tF12")},
        {0, {}},
        {windowbase::kCommandExportReportSections, QStringLiteral("E&xport Report...")},
        {0, {}},
        {kCommandExpandAll, QStringLiteral("Expand A&ll")},
        {kCommandCollapseAll, QStringLiteral("Collap&se All")},
        {0, {}},
        {kCommandDisplayColumns, QStringLiteral("Displa&y Columns...")},
        {kCommandClearSortOrder, QStringLiteral("Clear sort order")}}},
      // The Diet tab of a person window: as the recipe's, with Add Day.
      {kMenuPersonDiet,
       {{kCommandCut, QStringLiteral("Cu&t\tCtrl+X")},
        {kCommandCopy, QStringLiteral("&Copy\tCtrl+C")},
        {kCommandPaste, QStringLiteral("&Paste\tCtrl+V")},
        {0, {}},
        {kCommandAddItem, QStringLiteral("&Add Item...")},
        {kCommandModifyItem, QStringLiteral("&Modify Item...")},
        {kCommandInsertItem, QStringLiteral("&Insert Item      Ins")},
        {kCommandDeleteItem, QStringLiteral("&Delete Item     Del")},
        {kCommandPreviewItem, QStringLiteral("&Preview Item   F2")},
        {kCommandOpenItem, QStringLiteral("&Open Item       F12")},
        {kCommandAddDay, QStringLiteral("Add Da&y")},
        {0, {}},
        {windowbase::kCommandExportReportSections, QStringLiteral("E&xport Report...")},
        {0, {}},
        {kCommandExpandAll, QStringLiteral("&Expand All")},
        {kCommandCollapseAll, QStringLiteral("Collap&se All")},
        {0, {}},
        {kCommandDisplayColumns, QStringLiteral("Displa&y Columns...")},
        {kCommandClearSortOrder, QStringLiteral("Clear sort order")}}},
      // The Exercises tab of a person window.
      {kMenuPersonExercises,
       {{kCommandAddItem, QStringLiteral("&Add Item...")},
        {kCommandModifyItem, QStringLiteral("&Modify Item...")},
        {kCommandDeleteItem, QStringLiteral("&Delete Item\tDel")},
        {kCommandAddDay, QStringLiteral("Add Da&y")},
        {0, {}},
        {kCommandExpandAll, QStringLiteral("&Expand All")},
        {kCommandCollapseAll, QStringLiteral("&Collapse All")}}},
      // The Clinical tab of a person window.
      {kMenuPersonClinical,
       {{kCommandAddItem, QStringLiteral("&Add Item...")},
        {kCommandModifyItem, QStringLiteral("&Modify Item...")},
        {kCommandDeleteItem, QStringLiteral("&Delete Item\tDel")},
        {0, {}},
        {kCommandDisplayColumns, QStringLiteral("Di&splay Columns...")}}},
  };
  return menus;
}

}  // namespace

// The caller gets a copy, so a menu registered later does not change one that is being built.
std::vector<ReportMenuEntry> ReportContextMenu(int menuId) {
  // The lookup uses find, because the index operator would add an empty menu for each unknown id.
  const auto found = Menus().find(menuId);
  return found == Menus().end() ? std::vector<ReportMenuEntry>{} : found->second;
}

void RegisterReportContextMenu(int menuId, std::vector<ReportMenuEntry> entries) {
  // An id already in the table loses its whole former list; the new entries are not appended to
  // it. To extend a built-in menu, read it with ReportContextMenu, add to the copy and register
  // the result.
  Menus()[menuId] = std::move(entries);
}

}  // namespace reportframework
