#pragma once
// The command ids that the window bases handle or send, and the command chain of the program.
#include "platform/CommandRouter.h"

namespace windowbase {

constexpr int kCommandOkIfValid = 32802;  // Enter on a property page
constexpr int kCommandCloseView = 32854;  // Ctrl+W
constexpr int kCommandHelp = 33004;       // F1
constexpr int kCommandCheckForUpdates = 33015;
constexpr int kCommandWindowsDialog = 45097;
constexpr int kCommandTaskPanelFirst = 56450;
constexpr int kCommandTaskPanelLast = 56650;
constexpr int kCommandHelpTopics = 32974;
constexpr int kCommandFileNew = 57600;
constexpr int kCommandFileOpen = 57601;
constexpr int kCommandFileSave = 57603;
constexpr int kCommandFileSaveAs = 57604;
constexpr int kCommandAppExit = 57665;
constexpr int kCommandEditCut = 57635;
constexpr int kCommandEditCopy = 57634;
constexpr int kCommandEditPaste = 57637;
// Printing: the paper of the current printer, the print dialog, the current printer without
// it, the preview, a PDF file.
constexpr int kCommandFilePageSetup = 57605;
constexpr int kCommandFilePrint = 57607;
constexpr int kCommandFilePrintDirect = 57608;
constexpr int kCommandFilePrintPreview = 57609;
constexpr int kCommandFilePrintToPdf = 32804;
constexpr int kCommandWindowCascade = 57650;
constexpr int kCommandWindowTile = 57651;
constexpr int kCommandViewToolbar = 59392;
constexpr int kCommandViewStatusBar = 59393;
// The plain-text exports of a view (CTARQView): its report to a file or the clipboard (the
// report grids' context menus), the report sections of its document (the Reports menu's entry,
// "E&xport Report..." on a document's first view, "E&xport Report" on the others) and the
// analysis of its item as one comma-separated row.
constexpr int kCommandExportReportToFile = 56019;
constexpr int kCommandExportReportToClipboard = 56020;
constexpr int kCommandExportReportSections = 32849;
constexpr int kCommandExportReport = 46;
constexpr int kCommandExportAnalysis = 32985;

// The command chain of the window program: the main window sets the application and itself,
// a child frame sets its view, document and itself when it becomes active.
platform::CommandRouter& ProgramCommands();
// A view's command as the user runs it: through the program's chain while the view's frame is
// active, else by the view's own commands when they enable it.
void RunViewCommand(platform::CommandTarget& viewCommands, int id);
platform::CommandState QueryViewCommand(platform::CommandTarget& viewCommands, int id);

}  // namespace windowbase
