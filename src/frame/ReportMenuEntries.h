#pragma once
// What the placeholder controls of the menus expand into when their popup opens, as plain
// entries: the Reports menu (the reports of the active kind and the one export entry that fits
// the active view), the hidden reports of a list ("More..."), and the nutrients-to-view files
// with the check on the selected one. The frame turns them into menu actions.
#include <QString>
#include <vector>

#include "windowbase/CommandIds.h"

namespace reportframework {
class CMenuData;
class CReportsConfigurableGroup;
class CReportsGroups;
}  // namespace reportframework

namespace frame {

// The two export entries of the Reports menu: a document report's view exports the document's
// report sections, any other view its own report (ExportsReportSections decides which the
// active view offers); the active view runs them (CTARQView).
constexpr int kCommandExportReportSections = windowbase::kCommandExportReportSections;  // "E&xport Report..."
constexpr int kCommandExportReport = windowbase::kCommandExportReport;                  // "E&xport Report"
// The nutrients-to-view files answer 56232 and on.
constexpr int kCommandFirstNutrientFile = 56232;
constexpr int kCommandLastNutrientFile = 56432;

struct MenuEntry {
  enum Kind { Button, Separator, Popup };
  Kind kind = Button;
  int commandId = 0;
  QString caption;
  int iconId = 0;
  bool checked = false;
  std::vector<MenuEntry> children;  // a popup's entries
};

// The Reports menu: with a report group the shown reports of its built-in list, "More..." when
// that list hides some, "Configure...", then (a new section) the shown additional reports with
// their "More..." and "Configure..."; then the one export entry: "E&xport Report..." when the
// report sections are exported, else "E&xport Report".
std::vector<MenuEntry> ReportsMenuEntries(reportframework::CReportsGroups* group, bool exportsReportSections);

// The hidden reports of a list.
std::vector<MenuEntry> MoreMenuEntries(const reportframework::CReportsConfigurableGroup* list);

// A nutrients-to-view file as the application lists it.
struct NutrientFileEntry {
  int commandId = 0;
  QString name;
  QString path;
};

// One button per file (the first starting a section), checked where the path is the selected
// one; files whose command lies outside 56232..56432 are left out.
std::vector<MenuEntry> NutrientFileMenuEntries(const std::vector<NutrientFileEntry>& files,
                                               const QString& selectedPath);

}  // namespace frame
