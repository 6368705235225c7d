#include "shell/VardolinAppWindows.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUrl>
#include <algorithm>

#include "app/VardolinApp.h"
#include "importexport/VardolinDoc.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "settings/Preferences.h"
#include "shell/AboutDialog.h"
#include "shell/FileNewDialog.h"
#include "shell/InformationDialog.h"
#include "shell/MainFrame.h"
#include "shell/SettingsEditor.h"
#include "shell/UserItemsCommands.h"
#include "shell/VardolinView.h"
#include "shell/WelcomeDialog.h"
#include "windowbase/BrowseFileDialog.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/CommandIds.h"
#include "windowbase/Help.h"
#include "windowbase/NeedsConnection.h"
#include "windowbase/TextEditCommands.h"

using namespace shellcmd;

namespace {
const char* const kFilter = "Vardolin File (*.vdp)|*.vdp|All Files (*.*)|*.*||";

// The edit of an Edit menu command.
windowbase::TextEdit EditOf(int id) {
  switch (id) {
    case EditUndo:
      return windowbase::TextEdit::Undo;
    case EditCut:
      return windowbase::TextEdit::Cut;
    case EditCopy:
      return windowbase::TextEdit::Copy;
    default:
      return windowbase::TextEdit::Paste;
  }
}
}  // namespace

CVardolinAppWindows::CVardolinAppWindows(CVardolinApp& app) : AppDocumentHost(app), m_app(app) {
  m_model.LoadRecentFiles(app.GetRecentFileList());
  m_model.StoreRecentFiles = [this](const QStringList& files) {
    if (CPreferences* prefs = m_app.GetPreferences()) prefs->SaveRecentFileList(files);
  };
  m_mainFrame = std::make_unique<CMainFrame>(Router());
  Router().SetApplication(&m_commands);
  RegisterCommands();
  connect(m_mainFrame.get(), &CMainFrame::closeRequested, this, [this] { ExitProgram(); });
  connect(m_mainFrame.get(), &CMainFrame::filesDropped, this, &CVardolinAppWindows::OpenDroppedFiles);
  SetHostWindow(m_mainFrame.get(), m_mainFrame->MdiArea());
  // The program's own file dialog: its detail columns (the dates) show whole.
  const auto askPath = [this](bool open, const QString& proposed) {
    CBrowseFileDialog dialog(open, QString(), proposed, QString::fromLatin1(kFilter), HostWindow());
    dialog.setWindowTitle(open ? QStringLiteral("Open") : QStringLiteral("Save As"));
    dialog.setLabelText(QFileDialog::Accept, open ? QStringLiteral("&Open") : QStringLiteral("&Save"));
    return dialog.exec() == QDialog::Accepted ? dialog.GetPathName() : QString();
  };
  AskOpenPath = [askPath] { return askPath(true, QString()); };
  AskSavePath = [askPath](const QString& proposed) { return AppDocuments::SavePathOf(askPath(false, proposed)); };
  // The save a document asks for as it closes picks its path here too.
  CTARQDocument::SetSavePathPrompt(
      [this](const QString& proposed) { return AskSavePath ? AskSavePath(proposed) : QString(); });
  RefreshMenus();
}

CVardolinAppWindows::~CVardolinAppWindows() {
  CTARQDocument::SetSavePathPrompt(nullptr);
  DestroyWelcomeDialog();
  CloseSplash();
  // The windows go with the program: none of them is to become active on the way.
  if (m_area) m_area->disconnect(this);
  Router().ClearActive();
  while (std::unique_ptr<CVardolinDoc> open = m_model.Take(m_model.Newest())) {
    open->SetClosedHandler(nullptr);
    for (CChildFrame* frame : FramesOf(open.get())) delete frame;
  }
  Router().SetApplication(nullptr);
}

platform::CommandRouter& CVardolinAppWindows::Router() { return windowbase::ProgramCommands(); }

void CVardolinAppWindows::SetHostWindow(QMainWindow* window, QMdiArea* area) {
  if (m_area) disconnect(m_area, &QMdiArea::subWindowActivated, this, nullptr);
  m_host = window;
  m_area = area;
  connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* activated) {
    // The other windows of a shared area (item documents) lead the command chain themselves.
    auto* current = qobject_cast<CChildFrame*>(m_area->currentSubWindow());
    if (current && !m_model.Find(current->GetActiveView() ? current->GetActiveView()->GetViewDocument() : nullptr)) {
      RefreshMenus();
      return;
    }
    if (auto* frame = qobject_cast<CChildFrame*>(activated)) m_currentFrame = frame;
    UpdateActiveChain();
    RefreshMenus();
  });
}

QString CVardolinAppWindows::UpdatesAddress() const {
  const CPreferences* preferences = m_app.GetPreferences();
  return preferences ? preferences->ProductUpdatesAddress : QString();
}

void CVardolinAppWindows::RegisterCommands() {
  auto needsDocument = [this](int, platform::CommandState& state) { state.enabled = ActiveDocument() != nullptr; };
  m_commands.On(NewImport, [this] { OnNewImport(); });
  m_commands.On(NewExport, [this] { OnNewExport(); });
  m_commands.On(FileNew, [this] { OnFileNew(); });
  m_commands.On(FileOpen, [this] { OnFileOpen(); });
  m_commands.On(OpenSettings, [this] { OnFileOpen(); });
  m_commands.On(
      FileClose, [this] { CloseDocument(ActiveDocument()); }, needsDocument);
  m_commands.On(
      FileSave, [this] { SaveDocument(ActiveDocument(), false); }, needsDocument);
  m_commands.On(
      FileSaveAs, [this] { SaveDocument(ActiveDocument(), true); }, needsDocument);
  m_commands.On(AppExit, [this] { ExitProgram(); });
  // The Edit menu works on the text control that has the focus, and is greyed without one (nothing
  // open, the focus elsewhere). A window with more to edit (an item grid) answers first.
  for (int id : {EditUndo, EditCut, EditCopy, EditPaste})
    m_commands.On(
        id, [id] { windowbase::EditText(windowbase::FocusedTextControl(), EditOf(id)); },
        [](int command, platform::CommandState& state) {
          state.enabled = windowbase::CanEditText(windowbase::FocusedTextControl(), EditOf(command));
        });
  m_commands.On(
      WindowNew, [this] { OnWindowNew(); }, needsDocument);
  // The user items' import and export, installed by the program; they need the database.
  auto userItems = [](const shell::UserItemsCommandFunction& command) {
    return [&command](int id, platform::CommandState& state) {
      windowbase::UpdateNeedsConnection(id, state);
      state.enabled = state.enabled && command;
    };
  };
  m_commands.On(
      shellcmd::ImportUserItems,
      [this] {
        if (const auto& command = shell::GetImportUserItemsCommand()) command(HostWindow());
      },
      userItems(shell::GetImportUserItemsCommand()));
  m_commands.On(
      shellcmd::ExportUserItems,
      [this] {
        if (const auto& command = shell::GetExportUserItemsCommand()) command(HostWindow());
      },
      userItems(shell::GetExportUserItemsCommand()));
  m_commands.On(HelpTopics, [this] {
    // The active document window shows its own topic; without one, the default topic.
    CChildFrame* frame = CurrentFrame();
    if (frame && frame->GetActiveView() && frame->GetActiveView()->Commands().OnCommand(windowbase::kCommandHelp))
      return;
    windowbase::OpenHelpTopic(0);
  });
  m_commands.On(shellcmd::WelcomeDialog, [this] { ShowWelcome(); });
  m_commands.On(
      ProductUpdates, [this] { QDesktopServices::openUrl(QUrl(UpdatesAddress())); },
      [this](int, platform::CommandState& state) {
        state.enabled = m_app.IsCheckForUpdatesEnabled() && !UpdatesAddress().isEmpty();
      });
  m_commands.On(Information, [this] {
    CInformationDialog information(m_app, HostWindow());
    information.exec();
  });
  m_commands.On(About, [this] {
    CVDAboutDlg about(HostWindow());
    about.exec();
  });
  // The File menu's n-th recent file is the n-th entry this window lists.
  m_commands.OnRange(FirstRecentFile, LastRecentFile, [this](int id) {
    const int index = m_model.ListedRecentFiles().value(id - FirstRecentFile, -1);
    const QString path = m_model.RecentFile(index);
    if (!path.isEmpty() && !OpenDocumentFile(path)) ForgetRecentFile(index);
  });
}

void CVardolinAppWindows::RefreshMenus() {
  m_mainFrame->BuildMenus(!m_model.IsEmpty(), m_model.RecentMenuTexts());
  // Without an address the settings name, there is nothing to check with.
  if (QAction* updates = m_mainFrame->Action(ProductUpdates)) updates->setVisible(!UpdatesAddress().isEmpty());
  m_mainFrame->UpdateControls();
  CVardolinDoc* active = ActiveDocument();
  m_mainFrame->setWindowTitle(active ? QStringLiteral("Vardolin SQL - %1").arg(active->GetTitle())
                                     : QStringLiteral("Vardolin SQL"));
}

void CVardolinAppWindows::ForgetRecentFile(int index) {
  m_model.ForgetRecentFile(index);
  RefreshMenus();
}

void CVardolinAppWindows::AddRecentFile(const QString& path) {
  m_model.AddRecentFile(path);
  RefreshMenus();
}

void CVardolinAppWindows::RenameRecentFile(const QString& path) {
  if (m_model.RenameRecentFile(path)) RefreshMenus();
}

void CVardolinAppWindows::ShowSplash() {
  if (IsCommandLineRun() || m_splash) return;
  m_splash = new CAppSplashDialog;
  m_splash->setAttribute(Qt::WA_DeleteOnClose);
  m_splash->LoadPicture(QDir(platform::ProgramFolder()).filePath(QStringLiteral("VardolinSplash.bmp")));
  m_splash->Create();
  m_splash->raise();
  m_app.SetStartupDisplay(m_splash);
}

void CVardolinAppWindows::CloseSplash() {
  if (m_app.GetStartupDisplay() == m_splash.data()) m_app.CloseSplash();
  if (!m_splash) return;
  CAppSplashDialog* splash = m_splash;
  m_splash = nullptr;
  splash->CloseSplash();
  delete splash;
}

void CVardolinAppWindows::CreateMainFrame() {
  // The application read the recent files of the last run as it started, after this object was
  // made: the File menu shows them from now on, and what exit saves begins with them.
  m_model.LoadRecentFiles(m_app.GetRecentFileList());
  RefreshMenus();
  if (IsCommandLineRun())
    HostWindow()->hide();
  else
    HostWindow()->showMaximized();
}

void CVardolinAppWindows::ShowWelcome() {
  if (!m_welcomeOffered || !AppDocuments::ShowsWelcome(IsCommandLineRun(), 0)) return;
  if (!m_welcome) {
    m_welcome = new CWelcomeDialog(HostWindow());
    connect(m_welcome, &CWelcomeDialog::newExport, this, [this] {
      DestroyWelcomeDialog();
      OnNewExport();
    });
    connect(m_welcome, &CWelcomeDialog::newImport, this, [this] {
      DestroyWelcomeDialog();
      OnNewImport();
    });
    connect(m_welcome, &CWelcomeDialog::openDocument, this, [this] {
      DestroyWelcomeDialog();
      OnFileOpen();
    });
    connect(m_welcome, &CWelcomeDialog::exitProgram, this, [this] { ExitProgram(); });
    connect(m_welcome, &CWelcomeDialog::closed, this, [this] { DestroyWelcomeDialog(); });
  }
  m_welcome->show();
  m_welcome->adjustSize();
  const QRect frame = HostWindow()->geometry();
  m_welcome->move(frame.center() - m_welcome->rect().center());
  m_welcome->raise();
  m_welcome->activateWindow();
}

void CVardolinAppWindows::DestroyWelcomeDialog() {
  if (!m_welcome) return;
  CWelcomeDialog* welcome = m_welcome;
  m_welcome = nullptr;
  welcome->hide();
  welcome->deleteLater();
}

void CVardolinAppWindows::ShowWelcomeDialog() {
  if (AppDocuments::ShowsWelcome(IsCommandLineRun(), m_model.Count())) ShowWelcome();
}

CVardolinDoc* CVardolinAppWindows::NewDocument(int kind) {
  m_model.NextDocumentKind = kind;
  auto document = std::make_unique<CVardolinDoc>();
  document->SetDocumentOperation(kind);
  document->InitNewDocument();
  const shell::SettingsEditorFunction& editor = shell::GetSettingsEditor();
  if (editor && !editor(*document, true)) return nullptr;  // the wizard was cancelled
  document->SetNew(true);
  return ShowDocument(std::move(document));
}

CVardolinDoc* CVardolinAppWindows::OnNewImport() { return NewDocument(DocumentImport); }
CVardolinDoc* CVardolinAppWindows::OnNewExport() { return NewDocument(DocumentExport); }

void CVardolinAppWindows::OnFileNew() {
  DestroyWelcomeDialog();
  CFileNewDialog dialog(HostWindow());
  if (dialog.exec() != QDialog::Accepted) return;
  if (dialog.NewDocumentChoice == 0)
    OnNewExport();
  else
    OnNewImport();
}

void CVardolinAppWindows::OnFileOpen() {
  const QString path = AskOpenPath ? AskOpenPath() : QString();
  if (!path.isEmpty()) OpenDocumentFile(path);
}

CVardolinDoc* CVardolinAppWindows::OpenDocumentFile(const QString& path) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto document = std::make_unique<CVardolinDoc>();
  QString error;
  const bool opened = document->OnOpenDocument(path, error);
  QApplication::restoreOverrideCursor();
  if (!opened) {
    // A file of another kind says what it is rather than where the settings reader stopped.
    const xml::FileKindInfo kind = xml::JudgeFile(path);
    if (kind.Kind == xml::FileKind::SettingsDocument)
      platform::ShowMessage(error, platform::PromptIcon::Error);
    else
      platform::ShowMessage(xml::DescribeFile(path, kind, m_fileCommands), platform::PromptIcon::Error);
    return nullptr;
  }
  document->SetPathName(path);
  CVardolinDoc* shown = ShowDocument(std::move(document));
  AddRecentFile(path);
  return shown;
}

CVardolinDoc* CVardolinAppWindows::ShowDocument(std::unique_ptr<CVardolinDoc> document) {
  DestroyWelcomeDialog();
  CVardolinDoc* raw = document.get();
  raw->SetClosedHandler([this](CTARQDocument* closed) { OnDocumentClosed(closed); });
  m_model.Add(std::move(document));
  AddWindow(raw);
  RefreshMenus();
  return raw;
}

CChildFrame* CVardolinAppWindows::AddWindow(CVardolinDoc* document) {
  auto* view = new CVardolinView(*document);
  auto* frame = new CChildFrame;
  if (WindowIcon) frame->setWindowIcon(WindowIcon(*document));
  m_area->addSubWindow(frame);
  frame->SetView(view);
  connect(view, &CVardolinView::saveRequested, this, [this, document] { SaveDocument(document, false); });
  connect(view, &CVardolinView::saveAsRequested, this, [this, document] { SaveDocument(document, true); });
  connect(view, &CVardolinView::frameActivated, m_mainFrame.get(), &CMainFrame::UpdateControls);
  frame->show();
  // The first update builds the sheet and places the frame where its last one was left. A
  // frame shown inside a hidden main window gets no show event, so it runs here too.
  view->InitialUpdate();
  ActivateFrame(frame);
  return frame;
}

void CVardolinAppWindows::ActivateFrame(CChildFrame* frame) {
  m_currentFrame = frame;
  frame->BringForward();
}

CChildFrame* CVardolinAppWindows::LastFrame() const { return qobject_cast<CChildFrame*>(m_currentFrame.data()); }

CChildFrame* CVardolinAppWindows::CurrentFrame() const {
  auto showsOpenDocument = [this](const CChildFrame* frame) {
    const CTARQDocument* document =
        frame && frame->GetActiveView() ? frame->GetActiveView()->GetViewDocument() : nullptr;
    return document && m_model.Find(document);
  };
  auto* active = qobject_cast<CChildFrame*>(m_area->activeSubWindow());
  if (showsOpenDocument(active)) return active;
  // A dialog or another program is the active window: the document window active last counts.
  if (CChildFrame* last = LastFrame(); showsOpenDocument(last)) return last;
  return FrameOf(m_model.Newest());
}

CChildFrame* CVardolinAppWindows::OnWindowNew() {
  CVardolinDoc* document = ActiveDocument();
  if (!document) return nullptr;
  CChildFrame* frame = AddWindow(document);
  RefreshMenus();
  return frame;
}

void CVardolinAppWindows::UpdateActiveChain() {
  // A window of another kind in front (an item document's) leads the chain: it keeps its
  // commands when a settings document behind it, or the one that just closed, changes.
  auto* front = qobject_cast<CChildFrame*>(m_area->currentSubWindow());
  const CTARQDocument* shown = front && front->GetActiveView() ? front->GetActiveView()->GetViewDocument() : nullptr;
  if (shown && !m_model.Find(shown)) {
    front->Activate();
    return;
  }
  CChildFrame* frame = CurrentFrame();
  if (frame)
    frame->Activate();
  else
    Router().ClearActive();
}

void CVardolinAppWindows::OpenDroppedFiles(const QStringList& paths) {
  HostWindow()->activateWindow();
  for (const QString& path : paths) {
    if (!ActivateOpenDocument(path)) OpenDocumentFile(path);
  }
}

void CVardolinAppWindows::OnDocumentClosed(CTARQDocument* document) {
  // Its windows have closed themselves (each deletes itself once its close event is over).
  std::unique_ptr<CVardolinDoc> closing = m_model.Take(document);
  if (!closing) return;
  // The command chain must not keep the document that goes now.
  const std::vector<platform::ICommandTarget*> chain = Router().Chain();
  if (std::find(chain.begin(), chain.end(), &closing->Commands()) != chain.end()) Router().ClearActive();
  UpdateActiveChain();
  // A document first saved as it closed joins the recent files, as one saved from the menu does;
  // a new one closed unsaved has no file to join them with (its path is only "Untitled").
  const QString path = closing->GetPathName();
  if (!closing->IsNew() && !path.isEmpty() && !m_model.RecentFiles().Files().contains(path))
    AddRecentFile(path);
  else
    RefreshMenus();
  // The document goes at once: it returns from its close without touching itself again.
}

CVardolinView* CVardolinAppWindows::ViewOf(const CVardolinDoc* document) const {
  CChildFrame* frame = FrameOf(document);
  return frame ? dynamic_cast<CVardolinView*>(frame->GetActiveView()) : nullptr;
}

CChildFrame* CVardolinAppWindows::FrameOf(const CVardolinDoc* document) const {
  return FramesOf(document).value(0, nullptr);
}

QList<CChildFrame*> CVardolinAppWindows::FramesOf(const CVardolinDoc* document) const {
  QList<CChildFrame*> frames;
  if (!document) return frames;
  for (QMdiSubWindow* window : m_area->subWindowList(QMdiArea::CreationOrder)) {
    auto* frame = qobject_cast<CChildFrame*>(window);
    if (frame && frame->GetActiveView() && frame->GetActiveView()->GetViewDocument() == document) frames << frame;
  }
  return frames;
}

CVardolinDoc* CVardolinAppWindows::ActiveDocument() const {
  const CChildFrame* frame = CurrentFrame();
  return frame ? m_model.Find(frame->GetActiveView()->GetViewDocument()) : nullptr;
}

CVardolinDoc* CVardolinAppWindows::ActivateOpenDocument(const QString& path) {
  CVardolinDoc* open = m_model.FindByPath(path);
  if (!open) return nullptr;
  if (CChildFrame* frame = FrameOf(open)) ActivateFrame(frame);
  AddRecentFile(path);
  return open;
}

bool CVardolinAppWindows::SaveDocument(CVardolinDoc* document, bool saveAs) {
  if (!document) return false;
  QString error;
  const auto ask = [this](const QString& proposed) { return AskSavePath ? AskSavePath(proposed) : QString(); };
  const bool saved = saveAs ? document->SaveAs(ask, error) : document->Save(ask, error);
  if (!saved) {
    if (!error.isEmpty()) platform::ShowMessage(error, platform::PromptIcon::Error);
    return false;
  }
  AddRecentFile(document->GetPathName());
  if (CVardolinView* view = ViewOf(document)) view->OnUpdate();
  RefreshMenus();
  return true;
}

bool CVardolinAppWindows::CloseDocument(CVardolinDoc* document) {
  if (!m_model.Find(document)) return true;
  if (!document->SaveModified()) return false;
  document->OnCloseDocument();  // closes the frame; OnDocumentClosed forgets the document
  return true;
}

bool CVardolinAppWindows::ExitProgram() {
  Exiting = true;
  while (!m_model.IsEmpty()) {
    if (!CloseDocument(m_model.Newest())) {
      Exiting = false;
      return false;
    }
  }
  DestroyWelcomeDialog();
  if (CPreferences* prefs = m_app.GetPreferences()) prefs->SaveRecentFileList(m_model.RecentFiles().Files());
  m_mainFrame->AllowClose();
  m_mainFrame->close();
  QApplication::quit();
  return true;
}
