#pragma once
// The context menus of the report grids, by menu id, and the commands they send. A grid names
// its menu (CReportControl::GetContextMenuId); the commands go through the program's command
// chain to the report views that handle them. Grids of other windows register their menus.
#include <QString>
#include <vector>

#include "windowbase/CommandIds.h"

namespace reportframework {

constexpr int kMenuNutrientListReport = 196;
constexpr int kMenuFoodlistReport = 259;
constexpr int kMenuRecipeReport = 258;
// The person window's tabs: Diet, Exercises, Clinical.
constexpr int kMenuPersonDiet = 257;
constexpr int kMenuPersonExercises = 275;
constexpr int kMenuPersonClinical = 276;

// The commands of the menus: the clipboard's, the item grids' item commands, then the grids' own.
constexpr int kCommandCut = 57635;
constexpr int kCommandCopy = 57634;
constexpr int kCommandPaste = 57637;
constexpr int kCommandPreviewItem = 32852;
constexpr int kCommandOpenItem = 32853;
constexpr int kCommandInsertItem = 32855;
constexpr int kCommandDeleteItem = 32856;
constexpr int kCommandModifyItem = 32929;
constexpr int kCommandAddItem = 32930;
constexpr int kCommandExpandAll = 32963;
constexpr int kCommandCollapseAll = 32964;
constexpr int kCommandClearSortOrder = 33240;
constexpr int kCommandDisplayColumns = 32993;
constexpr int kCommandAddDay = 32936;
constexpr int kCommandExportReportToFile = windowbase::kCommandExportReportToFile;
constexpr int kCommandExportReportToClipboard = windowbase::kCommandExportReportToClipboard;

// One entry of a menu; id 0 is a separator.
struct ReportMenuEntry {
  int id = 0;
  QString text;
};

// The entries of a menu; empty for a menu id that names none.
std::vector<ReportMenuEntry> ReportContextMenu(int menuId);
// Adds or replaces a menu.
void RegisterReportContextMenu(int menuId, std::vector<ReportMenuEntry> entries);

}  // namespace reportframework
