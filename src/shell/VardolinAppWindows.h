#pragma once
// The window side of the product application: the main window and its commands, the welcome
// dialog, the settings documents open in their views, the recent-file list, new, open, save
// and close. It is also the document host of the window program, so a settings document that
// closes as the last one brings the welcome dialog back.
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

#include "importexport/AppDocumentHost.h"
#include "platform/CommandRouter.h"
#include "shell/RecentFileList.h"
#include "shell/WelcomeDialog.h"

class CChildFrame;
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
  CWelcomeDialog* WelcomeDialog() const { return m_welcome; }
  platform::CommandRouter& Router() { return m_router; }

  // Shows the main window maximised (hidden during a command-line run).
  void CreateMainFrame();
  // Nothing while a command line runs.
  void ShowWelcome();
  void DestroyWelcomeDialog();

  CVardolinDoc* OnNewImport();
  CVardolinDoc* OnNewExport();
  void OnFileNew();
  void OnFileOpen();
  // Opens the settings file in a new view; null after telling why it cannot be read.
  CVardolinDoc* OpenDocumentFile(const QString& path);
  // The open document of the path, brought forward; null when none.
  CVardolinDoc* ActivateOpenDocument(const QString& path);
  // Closes the document as its close box and Ctrl+W do: a modified document asks to be saved
  // first. False when the user cancelled.
  bool CloseDocument(CVardolinDoc* document);
  bool SaveDocument(CVardolinDoc* document, bool saveAs);
  // Closes every document (each may ask to save) and ends the program; false when cancelled.
  bool ExitProgram();

  int DocumentCount() const { return static_cast<int>(m_documents.size()); }
  CVardolinDoc* DocumentAt(int index) const;
  CVardolinView* ViewOf(const CVardolinDoc* document) const;
  CChildFrame* FrameOf(const CVardolinDoc* document) const;
  CVardolinDoc* ActiveDocument() const;
  const RecentFileList& RecentFiles() const { return m_recent; }

  // Where the open and save dialogs' answers come from (tests script them).
  std::function<QString()> AskOpenPath;
  std::function<QString(const QString& proposed)> AskSavePath;

  // ---- Document host ----
  void ShowWelcomeDialog() override;

 private:
  struct OpenDocument {
    std::unique_ptr<CVardolinDoc> document;
    QPointer<CChildFrame> frame;
    CVardolinView* view = nullptr;
  };
  CVardolinDoc* NewDocument(int kind);
  CVardolinDoc* ShowDocument(std::unique_ptr<CVardolinDoc> document);
  // The document closed (from its frame or from here): it is forgotten and deleted.
  void OnDocumentClosed(CTARQDocument* document);
  void RegisterCommands();
  void RefreshMenus();
  void AddRecentFile(const QString& path);
  std::vector<OpenDocument>::iterator Find(const CVardolinDoc* document);

  CVardolinApp& m_app;
  platform::CommandRouter m_router;
  platform::CommandTarget m_commands;
  std::unique_ptr<CMainFrame> m_mainFrame;
  QPointer<CWelcomeDialog> m_welcome;
  std::vector<OpenDocument> m_documents;
  RecentFileList m_recent;
  int m_nextDocumentKind = 1;
};
