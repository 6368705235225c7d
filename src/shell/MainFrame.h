#pragma once
// The product's main window: the settings documents in a multiple-document area, the menus of
// the window without a document and of a settings document, a toolbar and a status bar. Every
// menu and toolbar command goes through the command router; the menus show the state that the
// router answers.
#include <QMainWindow>
#include <map>

#include "platform/CommandRouter.h"

class QMdiArea;
class QMenu;
class QAction;

// The product's command ids.
namespace shellcmd {
constexpr int NewImport = 34000, NewExport = 34001, FileNew = 57600, FileOpen = 57601, FileClose = 57602,
              FileSave = 57603, FileSaveAs = 57604, AppExit = 57665, EditUndo = 57643, EditCut = 57635,
              EditCopy = 57634, EditPaste = 57637, ViewToolbar = 59392, ViewStatusBar = 59393, WindowCascade = 57650,
              WindowTile = 57651, WindowArrange = 57649, HelpTopics = 32974, WelcomeDialog = 32777,
              ProductUpdates = 33015, About = 57664, FirstRecentFile = 57616, LastRecentFile = 57631,
              ImportUserItems = 32969, ExportUserItems = 32970;
}  // namespace shellcmd

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit CMainFrame(platform::CommandRouter& router, QWidget* parent = nullptr);

  QMdiArea* MdiArea() const { return m_mdi; }
  // Builds the menu bar: with a document the File menu gains Close and the Window menu shows.
  void BuildMenus(bool documentOpen, const QStringList& recentMenuTexts);
  QAction* Action(int id) const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 Q_SIGNALS:
  // The window is asked to close (its close box): the application decides.
  void closeRequested();

 private:
  QAction* MakeAction(int id, const QString& text, const QKeySequence& key = {});
  void RefreshStates(QMenu* menu);

  platform::CommandRouter& m_router;
  QMdiArea* m_mdi;
  std::map<int, QAction*> m_actions;
  bool m_closing = false;

 public:
  // Set by the application once it agreed to close.
  void AllowClose() { m_closing = true; }
};
