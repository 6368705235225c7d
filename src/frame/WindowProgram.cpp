#include "frame/WindowProgram.h"

#include "app/ItemLocks.h"
#include "app/VardolinApp.h"
#include "dialogs/editing/EditingDialogs.h"
#include "dialogs/maintenance/IncorrectDatabaseVersionDlg.h"
#include "dialogs/maintenance/ItemSelectionDialogs.h"
#include "dialogs/maintenance/ModifyDatabaseCommand.h"
#include "dialogs/maintenance/UserItemsWindowCommands.h"
#include "dialogs/maintenance/WindowImportPrompts.h"
#include "dialogs/settings/SettingsEditing.h"
#include "importexport/DocumentHost.h"
#include "importexport/ProgramServices.h"
#include "shell/MainFrame.h"
#include "shell/UserItemsCommands.h"
#include "shell/VardolinAppWindows.h"
#include "windowbase/ErrorMessageDialog.h"
#include "windowbase/Help.h"
#include "windowbase/ProgressDlg.h"
#include "xml/ImportPrompts.h"
#include "xml/XMLItemDataFile.h"

namespace frame {

WindowProgram::WindowProgram(CVardolinApp& app) : m_app(app) {
  m_app.SetErrorHandler(std::make_unique<CWindowErrorHandler>());
  m_app.SetIncorrectVersionDialog(CIncorrectDatabaseVersion::Ask);
  m_windows = std::make_unique<CVardolinAppWindows>(app);
  importexport::SetDocumentHost(m_windows.get());
  importexport::InstallProgramServices();
  settingsdialogs::InstallSettingsEditor();
  maintenance::InstallItemSelectionDialogs();
  editing::InstallEditingDialogs();
  // Item documents write and read their item data files through the XML interchange.
  InstallItemDataFile();
  // F1 and Help Topics show the help pages beside the program in its own help window.
  windowbase::SetHelpOpener([this](const QUrl& page) { m_help.Show(page); });
}

WindowProgram::~WindowProgram() {
  Finish();
  windowbase::SetHelpOpener(nullptr);
  importexport::RemoveProgramServices();
  importexport::SetDocumentHost(nullptr);
  m_windows.reset();
}

bool WindowProgram::Start() {
  // The splash shows the start-up's steps until the main window is there.
  m_windows->ShowSplash();
  if (!m_app.InitInstance()) {
    m_windows->CloseSplash();
    return false;
  }
  m_started = true;
  CProgressDlg::Install(m_app.GetProgressHolder());
  // Without a database the settings documents can still be opened and read.
  importexport::BuildProgramFieldLists(m_app);
  m_windows->CreateMainFrame();
  m_windows->CloseSplash();
  // The user items' import and export, and the import run's questions in windows.
  m_importPrompts = std::make_unique<CWindowImportPrompts>(m_windows->MainFrame());
  SetImportPrompts(m_importPrompts.get());
  shell::SetUserItemsCommands(RunImportUserItems, RunExportUserItems);
  RegisterModifyDatabaseCommand(m_windows->Commands(), m_windows->MainFrame());
  m_windows->ShowWelcome();
  return true;
}

void WindowProgram::Finish() {
  if (!m_started) return;
  m_started = false;
  shell::SetUserItemsCommands(nullptr, nullptr);
  SetImportPrompts(nullptr);
  m_importPrompts.reset();
  // The record locks of the closed documents are released; their session ends here.
  itemlocks::CloseLockConnection();
  m_app.ExitInstance();
}

}  // namespace frame
