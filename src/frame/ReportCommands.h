#pragma once
// The report commands of the framework application: every report of the Reports menu and the
// task panel opens as a window of its view class on the active recipe or person, or, when the
// document shows that report already, its window comes forward. The bar graph and MyPlate
// reports of a recipe need a profile to compare with and ask for one first; Label Display needs
// a printer's page. The additional reports run through the same place, one window per report
// and document. The services that find, activate, close, print or read an open report window
// by its view class are windowbase::FindReportView's.
//
// What a command decides (which document, which window, whether to ask) is decided here without
// a window of its own; the windows come from the view registry (windowbase/ReportViewMakers.h)
// through the framework application's windows.
#include <QString>
#include <functional>
#include <vector>

#include "platform/CommandRouter.h"
#include "windowbase/ReportViewLookup.h"

class CBaseFoodDocument;
class CChildFrame;
class CTARQApp;
class CTARQView;

namespace frame {

class CTARQAppWindows;

// One report command: the view class it opens on a document of its type.
struct ReportCommand {
  int commandId = 0;
  // 2 recipes, 3 persons.
  int documentType = 0;
  const char* viewClass = "";
  // The spreadsheets are brought up to date once more when their window stands.
  bool updatedTwice = false;
  // The report compares a recipe with a profile: its name in the profile question; null else.
  const char* profileReport = nullptr;
  // The report lays out a printer's page (Label Display).
  bool needsPrinter = false;
};

// Every report command, in the order of the Reports menu's command ids.
const std::vector<ReportCommand>& ReportCommandTable();
// The command of the id; null for another id.
const ReportCommand* FindReportCommand(int commandId);

// The command of the MyPlate additional report of a person.
constexpr int kCommandMyPlateAdditionalReport = 10010;
// The view class of the additional report windows (each open once per report and document).
constexpr const char* kAdditionalReportViewClass = "reportoutput::CAdditionalReportView";

// Which export entry the Reports menu offers for the active view: the document's report
// sections ("E&xport Report...") for the views of a document report (the views that show a
// document's chosen sections, and no view at all), the view's own report ("E&xport Report") for
// every other view: analysis grids, pie charts, labels, cards, additional reports.
bool ExportsReportSections(CTARQView* activeView);

class CReportCommands {
 public:
  // windows: the framework application's windows, null while there are none (every report
  // command then does nothing).
  CReportCommands(CTARQApp& app, std::function<CTARQAppWindows*()> windows);

  // Registers the report commands and the MyPlate additional report on the target. A report is
  // offered while the active document is of its type.
  void Register(platform::CommandTarget& target);

  // The document that a new window of the view class is for: the active item document, unless
  // it shows a view of the class already (with the caption, when given), which then comes
  // forward. Null also without an active document.
  CBaseFoodDocument* GetReportTargetDocument(const QString& viewClass, const QString& caption = QString());

  // The report command: its window on the active document (a new one, or the open one brought
  // forward); null when none opened (no document of its type, the profile or printer question
  // answered so, or no window for the class).
  CChildFrame* ShowReport(int commandId);

  // 10010: the MyPlate additional report of the active person; another document does nothing.
  // Without the report: "Failed to open the MyPlate report.  The file <path> is missing."
  void ShowMyPlateAdditionalReport();
  // The additional report of the listing path on the document, under "Formatting report..."; an
  // open window of the same report on the document comes forward instead. False when nothing
  // opened or came forward.
  bool RunAdditionalReport(CBaseFoodDocument& document, const QString& reportPath);

  // The nutrient of the active document's single nutrient window; -1 when it has none open.
  int GetSingleNutrientReportKey() const;

 private:
  CTARQAppWindows* Windows() const { return m_windows ? m_windows() : nullptr; }
  CBaseFoodDocument* ActiveDocument() const;

  CTARQApp& m_app;
  std::function<CTARQAppWindows*()> m_windows;
};

}  // namespace frame
