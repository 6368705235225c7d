#pragma once
// The window program as `vardolin` starts it without arguments, and its composition root: the
// application's window side (main window, splash, welcome dialog, settings documents) and every
// process-wide service and slot that the libraries below ask for, filled in one list (Wire).
// vardolin-window and vardolin-screenshots start it, and so do the tests, so each of them sees
// what a user sees.
#include <memory>

#include "frame/ReportCommands.h"
#include "frame/Wiring.h"
#include "windowbase/HelpWindows.h"

class CTARQMainFrame;
class CVardolinApp;
class CVardolinAppWindows;
class ObjectKey;
class QWidget;

namespace platform {
class IPromptService;
}

namespace frame {

class CTARQAppWindows;

class WindowProgram {
 public:
  // Wires the program (Wire); the application is not started yet. prompts answers its messages
  // and questions instead of the program's message boxes (not owned): the screenshots write
  // them to standard error, tests script them.
  explicit WindowProgram(CVardolinApp& app, platform::IPromptService* prompts = nullptr);
  // Finishes when started and takes every service and slot away again.
  ~WindowProgram();
  WindowProgram(const WindowProgram&) = delete;
  WindowProgram& operator=(const WindowProgram&) = delete;

  // Shows the splash, starts the application and, once started, builds the field lists,
  // registers the document templates of the families the settings offer and shows the main
  // window (with the recent files of the last run in its File menu): with item documents
  // offered the framework main frame, which holds the settings documents too; without them the
  // product's own window and the welcome dialog. False when the start-up failed; its reason has
  // been shown.
  bool Start();
  // After the event loop: the record locks of the closed documents are released and the
  // application ends (its settings saved).
  void Finish();

  CVardolinAppWindows& Windows() { return *m_windows; }
  // The framework application's windows; null when the program offers no item documents.
  CTARQAppWindows* ItemWindows() const { return m_itemWindows.get(); }
  // The window that the program's dialogs stand over.
  QWidget* MainWindow() const;
  CHelpWindows& Help() { return m_help; }

  // Fills the hooks of a framework main frame (the window of the item documents) with the
  // application's services; the program calls it for every such frame it makes.
  void InstallFrameHooks(CTARQMainFrame& frame);

 private:
  struct Services;

  // The composition root: every service, slot and hook of the window program, one line each.
  // It runs before the start, so nothing is wired later or elsewhere.
  void Wire();
  // The framework main frame as the program's window, the settings documents in it; what the
  // product's windows do for it.
  void ShowFrameworkFrame();
  // OpenItemByKey: the document of the key, the open one brought forward.
  bool OpenItemByKey(const ObjectKey& key);

  CVardolinApp& m_app;
  CHelpWindows m_help;
  std::unique_ptr<CVardolinAppWindows> m_windows;
  std::unique_ptr<Services> m_services;
  std::unique_ptr<CTARQAppWindows> m_itemWindows;
  platform::IPromptService* m_prompts;
  // The report commands, over the framework application's windows once they stand.
  CReportCommands m_reports;
  Wiring m_wiring;
  bool m_started = false;
};

}  // namespace frame
