// vardolin: the program. Without arguments it opens the main window with the welcome dialog.
// With the settings-document command line ("/File doc.vdp [DontClose] [overrides]") it runs the
// document unattended and headless: no window is created, every message goes to standard error
// (and to the run's error log while the document runs), and every question takes its safe
// answer. Exit status: 0 done with no error line, 1 done with error lines in the log, 2
// command-line or document error, 3 start-up or database failure.
#include <QApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/VardolinApp.h"
#include "dialogs/editing/EditingDialogs.h"
#include "dialogs/maintenance/ItemSelectionDialogs.h"
#include "frame/WindowProgram.h"
#include "importexport/AppDocumentHost.h"
#include "importexport/CommandLineRun.h"
#include "importexport/ProgramServices.h"
#include "report/framework/PrinterPageInstall.h"
#include "report/framework/ReplaceMergeAddDialog.h"
#include "report/framework/ReportSectionGridPrinter.h"
#include "shell/ShellPromptService.h"
#include "windowbase/FileChoiceDialogService.h"
#include "xml/PasteConflictChoices.h"

namespace {

constexpr int kStartupFailure = 3;

// A command-line run prints only its own messages. Qt notes on standard error that the session
// has no runtime folder (XDG_RUNTIME_DIR), which a run without a desktop session never has and
// which concerns nobody; every other message of Qt passes on as before.
QtMessageHandler g_qtMessages = nullptr;
void QuietHeadlessMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  if (g_qtMessages) g_qtMessages(type, context, message);
}

// The window program: the main window, the welcome dialog, and the settings documents the user
// opens from them.
int RunWindowProgram(int argc, char** argv) {
  QApplication qt(argc, argv);
  ShellPromptService prompts;
  platform::ScopedPromptService installed(&prompts);
  windowbase::FileChoiceDialogService fileChoices;
  platform::ScopedFileChoiceService fileChoicesInstalled(&fileChoices);
  reportframework::ReplaceMergeAddChoices pasteChoices;
  clipboard::SetPasteConflictChoices(&pasteChoices);

  CVardolinApp app;
  frame::WindowProgram program(app);
  // Report sections print their grids through the grid printer, on the default printer's paper.
  reportframework::InstallReportGridPrinter();
  reportframework::InstallDefaultPrinterPage();
  // The item selection and "Substitute Found" dialogs for the libraries below this one.
  maintenance::InstallItemSelectionDialogs();
  // The entry editing dialogs (foodlist item, day, meal, activity, exercise, clinical).
  editing::InstallEditingDialogs();
  int status = kStartupFailure;
  if (program.Start()) {
    status = qt.exec();
    program.Finish();
  }
  clipboard::SetPasteConflictChoices(nullptr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const CVDCommandLine commandLine = CVDCommandLine::Parse(arguments);
  if (commandLine.ParseState == -1) return RunWindowProgram(argc, argv);

  // A command-line run draws (panel images) without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  g_qtMessages = qInstallMessageHandler(QuietHeadlessMessages);
  QGuiApplication qt(argc, argv);

  CVardolinApp app;
  app.SetCommandLineRun(commandLine.FileSwitch == 1);
  importexport::AppDocumentHost host(app);
  importexport::SetDocumentHost(&host);
  // Label-rounded exports see each recipe as a label, with its nutrition facts panel.
  importexport::InstallProgramServices();

  if (!app.InitInstance()) {
    importexport::SetDocumentHost(nullptr);
    return kStartupFailure;
  }
  if (!importexport::BuildProgramFieldLists(app)) {
    app.ExitInstance();
    importexport::SetDocumentHost(nullptr);
    return kStartupFailure;
  }
  bool runHadErrors = false;
  const CommandLineResult result = RunCommandLine(commandLine, &runHadErrors);
  app.ExitInstance();
  importexport::SetDocumentHost(nullptr);
  return CommandLineExitStatus(result, runHadErrors);
}
