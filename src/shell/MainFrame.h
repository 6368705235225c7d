#pragma once
// The product's main window: the settings documents in a multiple-document area, the menus of
// the window without a document and of a settings document, a toolbar and a status bar. Every
// menu and toolbar command goes through the program's one command chain (active view, its
// document, its frame, this window, the application); menus and toolbar show the state that
// the chain answers. The window runs its own commands (toolbar and status bar, the window
// arrangement) and accepts settings files dropped on it. Its status bar holds the message pane
// ("Ready", or the prompt of the menu command under the pointer) and the Caps Lock, Num Lock and
// Scroll Lock indicators, greyed while their lock is off.
#include <QKeySequence>
#include <QMainWindow>
#include <array>
#include <functional>
#include <map>

#include "platform/CommandRouter.h"
#include "platform/LockKeys.h"

class QLabel;
class QMdiArea;
class QMenu;
class QAction;

// The product's command ids.
namespace shellcmd {
constexpr int NewImport = 34000, NewExport = 34001, FileNew = 57600, FileOpen = 57601, FileClose = 57602,
              FileSave = 57603, FileSaveAs = 57604, AppExit = 57665, EditUndo = 57643, EditCut = 57635,
              EditCopy = 57634, EditPaste = 57637, ViewToolbar = 59392, ViewStatusBar = 59393, WindowCascade = 57650,
              WindowTile = 57651, WindowArrange = 57649, WindowNew = 57648, HelpTopics = 32974, WelcomeDialog = 32777,
              ProductUpdates = 33015, Information = 56022, About = 57664, FirstRecentFile = 57616,
              LastRecentFile = 57631, ImportUserItems = 32969, ExportUserItems = 32970, OpenSettings = 34002;

// The accelerator of a command of the main window (Ctrl+S for Save, F1 for Help Topics ...);
// empty for a command without one.
QKeySequence Accelerator(int id);
}  // namespace shellcmd

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit CMainFrame(platform::CommandRouter& router, QWidget* parent = nullptr);
  ~CMainFrame() override;

  QMdiArea* MdiArea() const { return m_mdi; }
  // Builds the menu bar: with a document the File menu gains Close and the Window menu shows.
  void BuildMenus(bool documentOpen, const QStringList& recentMenuTexts);
  QAction* Action(int id) const;
  // The window's own commands, its link of the command chain.
  platform::CommandTarget& Commands() { return m_commands; }
  // Sets the toolbar buttons to the state the command chain answers (a menu refreshes itself as
  // it opens); called whenever another document window becomes active.
  void UpdateControls();

  // The status bar's panes: 0 the message pane, 1 "CAP", 2 "NUM", 3 "SCRL".
  QLabel* StatusPane(int index) const;
  // Reads the lock keys again and shows them; the window does so as it becomes active and after
  // a lock key was pressed in it.
  void UpdateIndicators();
  // Replaces where the lock keys' states come from (tests); null: the keyboards' lights.
  void SetLockKeyReader(std::function<platform::LockKeyStates()> reader);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 Q_SIGNALS:
  // The window is asked to close (its close box): the application decides.
  void closeRequested();
  // Local files were dropped on the window, in the order given.
  void filesDropped(const QStringList& paths);

 private:
  // The command's action, made once with its text and accelerator.
  QAction* MakeAction(int id, const QString& text);
  // The Window menu's numbered list of the open document windows, the active one checked.
  void FillWindowList(QMenu* menu);
  void RegisterCommands();
  void BuildStatusBar();

  platform::CommandRouter& m_router;
  QMdiArea* m_mdi;
  std::map<int, QAction*> m_actions;
  platform::CommandTarget m_commands;
  std::array<QLabel*, 4> m_panes{};
  std::function<platform::LockKeyStates()> m_readLockKeys;
  bool m_closing = false;

 public:
  // Set by the application once it agreed to close.
  void AllowClose() { m_closing = true; }
};
