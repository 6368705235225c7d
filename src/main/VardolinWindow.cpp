// vardolin-window: the window program, the main window with the welcome dialog and the settings
// documents the user opens from them. `vardolin` without a document command line becomes this
// program, so that its unattended runs load no window libraries.
#include <QApplication>

#include "app/VardolinApp.h"
#include "dialogs/editing/EditingDialogs.h"
#include "dialogs/maintenance/ItemSelectionDialogs.h"
#include "frame/WindowProgram.h"
#include "platform/FileChoice.h"
#include "platform/Prompt.h"
#include "report/framework/PrinterPageInstall.h"
#include "report/framework/ReplaceMergeAddDialog.h"
#include "report/framework/ReportSectionGridPrinter.h"
#include "shell/ShellPromptService.h"
#include "windowbase/FileChoiceDialogService.h"
#include "xml/PasteConflictChoices.h"

namespace {
constexpr int kStartupFailure = 3;
}  // namespace

int main(int argc, char** argv) {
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
