#pragma once
// The window program as `vardolin` starts it without arguments: the application's window
// side (main window, splash, welcome dialog, settings documents), the services the libraries
// below ask for (error boxes, the settings editor, item data files, the progress dialog, the
// import prompts, the user items' commands, the Modify Database command, the help window) and
// those it shares with the unattended run (the label objects of the exports, the field lists). The program and
// its tests start it through this one class, so a test sees what a user sees.
#include <memory>

#include "windowbase/HelpWindows.h"

class CVardolinApp;
class CVardolinAppWindows;
class CWindowImportPrompts;

namespace frame {

class WindowProgram {
 public:
  // Installs the services that need no database; the application is not started yet.
  explicit WindowProgram(CVardolinApp& app);
  // Takes every service away again (Finish first when started).
  ~WindowProgram();
  WindowProgram(const WindowProgram&) = delete;
  WindowProgram& operator=(const WindowProgram&) = delete;

  // Shows the splash, starts the application and, once started, builds the field lists, shows
  // the main window (with the recent files of the last run in its File menu) and the welcome
  // dialog. False when the start-up failed; its reason has been shown.
  bool Start();
  // After the event loop: the installed commands and prompts go, the record locks of the
  // closed documents are released and the application ends (its settings saved).
  void Finish();

  CVardolinAppWindows& Windows() { return *m_windows; }
  CHelpWindows& Help() { return m_help; }

 private:
  CVardolinApp& m_app;
  CHelpWindows m_help;
  std::unique_ptr<CVardolinAppWindows> m_windows;
  std::unique_ptr<CWindowImportPrompts> m_importPrompts;
  bool m_started = false;
};

}  // namespace frame
