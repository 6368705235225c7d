#pragma once
// The window side of the product application: the main window and its commands, the splash
// of the start-up, the welcome dialog, the settings documents open in their views (one or
// more windows each), the recent-file list, new, open, save and close. Its commands are the
// application's link of the program's one command chain (windowbase::ProgramCommands), whose
// active part follows the active document window. It is also the document host of the window
// program, so a settings document that closes as the last one brings the welcome dialog back.
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

#include "importexport/AppDocumentHost.h"
#include "platform/CommandRouter.h"
#include "shell/AppDocuments.h"
#include "shell/WelcomeDialog.h"
#include "windowbase/SplashDialog.h"
#include "xml/FileKinds.h"

class CChildFrame;
class QMainWindow;
class QMdiArea;
class CTARQDocument;
class CMainFrame;
class CVardolinApp;
class CVardolinDoc;
class CVardolinView;

class CVardolinAppWindows : public QObject, public importexport::AppDocumentHost {
  Q_OBJECT
 public:
  explicit CVardolinAppWindows(CVardolinApp& app);
  ~CVardolinAppWindows() override;

  CMainFrame* MainFrame() const { return m_mainFrame.get(); }
  // The window whose document area holds the settings documents: the product's main window, or
  // another main window the program shows instead (the framework's, with the item documents).
  void SetHostWindow(QMainWindow* window, QMdiArea* area);
  QMainWindow* HostWindow() const { return m_host; }
  // Whether the welcome dialog is offered (not beside a main window that has its own start).
  void SetWelcomeOffered(bool offered) { m_welcomeOffered = offered; }
  // The commands that a message names for a file that is no settings document: this main
  // window's own unless the host window offers others (the item documents' main window).
  void SetFileCommands(const xml::FileCommands& commands) { m_fileCommands = commands; }
  CWelcomeDialog* WelcomeDialog() const { return m_welcome; }
  platform::CommandRouter& Router();
  platform::CommandTarget& Commands() { return m_commands; }

  // The splash that shows the start-up's steps (none during a command-line run); it goes once
  // the main window is there.
  void ShowSplash();
  void CloseSplash();
  CAppSplashDialog* Splash() const { return m_splash; }
  // Shows the host window maximised (hidden during a command-line run), its File menu with the
  // recent files of the last run.
  void CreateMainFrame();
  // Nothing while a command line runs.
  void ShowWelcome();
  void DestroyWelcomeDialog();

  CVardolinDoc* OnNewImport();
  CVardolinDoc* OnNewExport();
  void OnFileNew();
  void OnFileOpen();
  // Opens the settings file in a new view; null after telling why it cannot be read: a file
  // of another kind is named as what it is (an item data file, XML of items, text).
  CVardolinDoc* OpenDocumentFile(const QString& path);
  // The open document of the path, brought forward; null when none.
  CVardolinDoc* ActivateOpenDocument(const QString& path);
  // Files dropped on the main window: each is brought forward when open, else opened.
  void OpenDroppedFiles(const QStringList& paths);
  // Another window of the active document; null without one.
  CChildFrame* OnWindowNew();
  // Closes the document as its close box and Ctrl+W do: a modified document asks to be saved
  // first. False when the user cancelled.
  bool CloseDocument(CVardolinDoc* document);
  bool SaveDocument(CVardolinDoc* document, bool saveAs);
  // Closes every document (each may ask to save) and ends the program; false when cancelled.
  bool ExitProgram();

  int DocumentCount() const { return m_model.Count(); }
  CVardolinDoc* DocumentAt(int index) const { return m_model.At(index); }
  CVardolinView* ViewOf(const CVardolinDoc* document) const;
  CChildFrame* FrameOf(const CVardolinDoc* document) const;
  // Every window of the document, its first one first.
  QList<CChildFrame*> FramesOf(const CVardolinDoc* document) const;
  CVardolinDoc* ActiveDocument() const;
  const RecentFileList& RecentFiles() const { return m_model.RecentFiles(); }
  // Moves the path to the top of the recent files and stores them.
  void AddRecentFile(const QString& path);
  // The entry of the path's item shows the path where it stands (a renamed item).
  void RenameRecentFile(const QString& path);
  // An entry that no longer opens leaves the list.
  void ForgetRecentFile(int index);
  // The documents and the decisions about them, headless.
  AppDocuments& Model() { return m_model; }

  // The icon of a document's window (the program draws one for each operation); none: the
  // toolkit's.
  std::function<QIcon(const CVardolinDoc& document)> WindowIcon;

  // Where the open and save dialogs' answers come from (tests script them).
  std::function<QString()> AskOpenPath;
  std::function<QString(const QString& proposed)> AskSavePath;

  // ---- Document host ----
  void ShowWelcomeDialog() override;

 private:
  CVardolinDoc* NewDocument(int kind);
  CVardolinDoc* ShowDocument(std::unique_ptr<CVardolinDoc> document);
  // A new window with a view of the document, shown and active.
  CChildFrame* AddWindow(CVardolinDoc* document);
  // Makes the active document window the active part of the command chain (none without one).
  void UpdateActiveChain();
  // Brings the window forward with the keyboard in it; it leads the command chain.
  void ActivateFrame(CChildFrame* frame);
  // The active document window: the main window's active one, else (another window is active)
  // the one active last, else the first window of the newest document; null without documents.
  CChildFrame* CurrentFrame() const;
  // The document closed (from its frame or from here): it is forgotten and deleted.
  void OnDocumentClosed(CTARQDocument* document);
  void RegisterCommands();
  void RefreshMenus();
  QString UpdatesAddress() const;
  // m_currentFrame while it is a live document window.
  CChildFrame* LastFrame() const;

  CVardolinApp& m_app;
  platform::CommandTarget m_commands;
  QPointer<CAppSplashDialog> m_splash;
  // The document window active last. Kept as a plain object: while a frame is destroyed the
  // window area still reports activations, and the dying frame is then no CChildFrame any more
  // (LastFrame gives none) long before the pointer is cleared.
  QPointer<QObject> m_currentFrame;
  std::unique_ptr<CMainFrame> m_mainFrame;
  QMainWindow* m_host = nullptr;
  QPointer<QMdiArea> m_area;
  bool m_welcomeOffered = true;
  xml::FileCommands m_fileCommands{QString(), QStringLiteral("File > Open"), QStringLiteral("File > Import User Items...")};
  QPointer<CWelcomeDialog> m_welcome;
  // A document's windows are the document windows whose view shows it (FramesOf).
  AppDocuments m_model;
};
