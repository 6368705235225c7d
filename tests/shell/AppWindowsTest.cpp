// The window side of the application: opening settings documents into their views, the welcome
// dialog coming and going, closing (the close box and Ctrl+W ask the document), the frame's
// caption and placement, and a run that refreshes the page in view.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>

#include "ShellTestSupport.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "importexport/DocumentHost.h"
#include "platform/IniFile.h"
#include "platform/Prompt.h"
#include "shell/DisplayFilePage.h"
#include "shell/MainFrame.h"
#include "shell/UserItemsCommands.h"
#include "shell/VardolinAppWindows.h"
#include "shell/VardolinPropertySheet.h"
#include "shell/VardolinView.h"
#include "shell/WelcomeDialog.h"
#include "support/PrintQString.h"
#include "support/TestPaths.h"
#include "support/WindowStateOverride.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/CommandIds.h"
#include "windowbase/Help.h"
#include "windowbase/SplashDialog.h"

namespace {

using shelltest::SetUpExport;

class AppWindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    windows = std::make_unique<CVardolinAppWindows>(app);
    importexport::SetDocumentHost(windows.get());
  }
  void TearDown() override {
    windows.reset();
    importexport::SetDocumentHost(nullptr);
  }
  // Writes a settings document of the kind and answers its path.
  QString SaveDocument(int kind) {
    CVardolinDoc doc;
    SetUpExport(doc, dir.filePath("data.csv"), dir.filePath("run.log"));
    doc.SetDocumentOperation(kind);
    doc.SetOperation(kind == DocumentImport ? int(IngredientCreate) : int(ExportIngredient));
    const QString path = dir.filePath(kind == DocumentImport ? "import.vdp" : "export.vdp");
    QString error;
    EXPECT_TRUE(doc.OnSaveDocument(path, error)) << error.toStdString();
    return path;
  }

  QTemporaryDir dir;
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scoped{&prompts};
  CVardolinApp app;
  // Placements, the profile request and the pies' legend, as the window program answers them.
  AppWindowStateScope windowState{app};
  std::unique_ptr<CVardolinAppWindows> windows;
};

TEST_F(AppWindowsTest, OpeningADocumentReplacesTheWelcomeAndClosingTheLastBringsItBack) {
  windows->ShowWelcome();
  ASSERT_NE(windows->WelcomeDialog(), nullptr);
  CVardolinDoc* doc = windows->OpenDocumentFile(SaveDocument(DocumentImport));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(windows->WelcomeDialog(), nullptr);
  CVardolinView* view = windows->ViewOf(doc);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->RunButton()->text(), QStringLiteral("&Import"));
  ASSERT_EQ(view->GetSheet()->GetPageCount(), 3);
  EXPECT_EQ(view->GetSheet()->GetPage(1)->GetCaption(), QStringLiteral("Import File"));
  EXPECT_EQ(view->Caption(), QStringLiteral("Vardolin SQL - import.vdp"));
  EXPECT_EQ(windows->FrameOf(doc)->windowTitle(), view->Caption());
  EXPECT_FALSE(view->PrintButton()->isVisibleTo(view));
  EXPECT_EQ(windows->RecentFiles().Files().value(0), dir.filePath("import.vdp"));

  EXPECT_TRUE(windows->CloseDocument(doc));
  EXPECT_EQ(windows->DocumentCount(), 0);
  EXPECT_NE(windows->WelcomeDialog(), nullptr);
}

TEST_F(AppWindowsTest, AnExportShowsItsFivePagesAndTellsWhenItsSelectionFailed) {
  // No database: the selection fails, which the error log and a notice report.
  CVardolinDoc* doc = windows->OpenDocumentFile(SaveDocument(DocumentExport));
  ASSERT_NE(doc, nullptr);
  CVardolinView* view = windows->ViewOf(doc);
  EXPECT_EQ(view->RunButton()->text(), QStringLiteral("&Export"));
  CVardolinPropertySheet* sheet = view->GetSheet();
  ASSERT_EQ(sheet->GetPageCount(), 5);
  QStringList captions;
  for (int i = 0; i < sheet->GetPageCount(); ++i) captions << sheet->GetPage(i)->GetCaption();
  EXPECT_EQ(captions,
            (QStringList{"Export Options", "Selection Criteria", "Export Documents", "Export File", "Error Log File"}));
  if (doc->GetErrorLog().HasErrors()) {
    ASSERT_FALSE(prompts.Shown().empty());
    EXPECT_EQ(prompts.Shown().back().text,
              QStringLiteral("There were errors while executing. Please see error log page."));
  }
}

TEST_F(AppWindowsTest, ARunRefreshesTheLogPageInView) {
  CVardolinDoc* doc = windows->OpenDocumentFile(SaveDocument(DocumentExport));
  ASSERT_NE(doc, nullptr);
  CVardolinView* view = windows->ViewOf(doc);
  CVardolinPropertySheet* sheet = view->GetSheet();
  sheet->show();
  ASSERT_TRUE(sheet->SetActivePage(4));
  auto* logPage = static_cast<CDisplayFilePage*>(sheet->GetPage(4));
  prompts.ClearShown();
  view->OnRunDocument();  // no database: the run logs why it could not start
  const QString shown = logPage->TextControl()->toPlainText();
  EXPECT_FALSE(shown.isEmpty());
  QFile log(dir.filePath("run.log"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_EQ(shown, QString::fromUtf8(log.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

TEST_F(AppWindowsTest, AFileThatIsNoSettingsDocumentIsRefused) {
  const QString path = shelltest::WriteFile(dir, "bad.vdp", "not a settings document");
  EXPECT_EQ(windows->OpenDocumentFile(path), nullptr);
  EXPECT_EQ(windows->DocumentCount(), 0);
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].icon, platform::PromptIcon::Error);
  // Named as what it is, with the commands of this window.
  EXPECT_EQ(prompts.Shown()[0].text,
            path + QStringLiteral(" is a text file, not a settings document or an item data file: an import's "
                                  "settings document names the text file it reads, and File > Import User Items... "
                                  "reads a recipe text file."));
}

TEST_F(AppWindowsTest, TheCaptionMarksUnsavedChanges) {
  CVardolinDoc* doc = windows->OpenDocumentFile(SaveDocument(DocumentImport));
  ASSERT_NE(doc, nullptr);
  CChildFrame* frame = windows->FrameOf(doc);
  doc->SetModifiedFlag(true);
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Vardolin SQL - import.vdp *"));
  doc->SetModifiedFlag(false);
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Vardolin SQL - import.vdp"));
}

// The close box, Ctrl+W and the view's Close button all ask a modified document to be saved;
// Cancel keeps it open, No closes it unsaved, Yes saves it first.
TEST_F(AppWindowsTest, ClosingAModifiedDocumentAsksToSaveIt) {
  const QString path = SaveDocument(DocumentImport);
  const QString changedLog = dir.filePath("changed.log");
  enum Way { CloseBox, CtrlW, CloseButton };
  const struct {
    Way way;
    platform::PromptAnswer answer;
    bool closes;
    bool saved;
  } cases[] = {
      {CloseBox, platform::PromptAnswer::Cancel, false, false},
      {CtrlW, platform::PromptAnswer::Cancel, false, false},
      {CloseButton, platform::PromptAnswer::Cancel, false, false},
      {CloseBox, platform::PromptAnswer::No, true, false},
      {CtrlW, platform::PromptAnswer::No, true, false},
      {CloseBox, platform::PromptAnswer::Yes, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "way " << c.way << ", answer " << int(c.answer));
    SaveDocument(DocumentImport);  // the file as it was before the change
    CVardolinDoc* doc = windows->OpenDocumentFile(path);
    ASSERT_NE(doc, nullptr);
    CChildFrame* frame = windows->FrameOf(doc);
    doc->SetErrorLogFile(changedLog);
    doc->SetModifiedFlag(true);
    prompts.ClearShown();
    prompts.QueueAnswer(c.answer);
    if (c.way == CloseBox)
      frame->close();
    else if (c.way == CtrlW)
      QTest::keyClick(frame, Qt::Key_W, Qt::ControlModifier);
    else
      windows->ViewOf(doc)->CloseButton()->click();
    ASSERT_FALSE(prompts.Shown().empty());
    EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("Save changes to import.vdp?"));
    EXPECT_EQ(windows->DocumentCount(), c.closes ? 0 : 1);
    if (!c.closes) {
      EXPECT_EQ(windows->ActiveDocument(), doc);
      doc->SetModifiedFlag(false);
      ASSERT_TRUE(windows->CloseDocument(doc));
    }
    CVardolinDoc reread;
    QString error;
    ASSERT_TRUE(reread.OnOpenDocument(path, error)) << error.toStdString();
    EXPECT_EQ(reread.GetErrorLogFile() == changedLog, c.saved);
  }
}

TEST_F(AppWindowsTest, ANewDocumentSavedAsItClosesJoinsTheRecentFiles) {
  CVardolinDoc* doc = windows->OnNewExport();
  ASSERT_NE(doc, nullptr);
  const QString path = dir.filePath("new.vdp");
  windows->AskSavePath = [path](const QString&) { return path; };
  doc->SetModifiedFlag(true);
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  EXPECT_TRUE(windows->CloseDocument(doc));
  EXPECT_EQ(windows->DocumentCount(), 0);
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_EQ(windows->RecentFiles().Files().value(0), path);
}

// The menus, the toolbar, Ctrl+W and the view's own buttons all go through one chain: the
// active window's view, its document, its frame, the main window, the application.
TEST_F(AppWindowsTest, CommandsVisitTheActiveWindowBeforeTheApplication) {
  platform::CommandRouter& router = windows->Router();
  EXPECT_EQ(&router, &windowbase::ProgramCommands());
  int printedByApplication = 0;
  windows->Commands().On(windowbase::kCommandFilePrint, [&] { ++printedByApplication; });
  ASSERT_EQ(router.Chain().size(), 2u);  // the main window and the application

  CVardolinDoc* first = windows->OpenDocumentFile(SaveDocument(DocumentImport));
  CVardolinDoc* second = windows->OpenDocumentFile(SaveDocument(DocumentExport));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  std::vector<platform::ICommandTarget*> chain = router.Chain();
  ASSERT_EQ(chain.size(), 5u);
  EXPECT_EQ(chain[0], &windows->ViewOf(second)->Commands());
  EXPECT_EQ(chain[1], &second->Commands());
  EXPECT_EQ(chain[2], &windows->FrameOf(second)->Commands());
  EXPECT_EQ(chain[3], &windows->MainFrame()->Commands());
  EXPECT_EQ(chain[4], &windows->Commands());
  // The view base's print answers before the application's.
  EXPECT_TRUE(router.Execute(windowbase::kCommandFilePrint));
  EXPECT_EQ(printedByApplication, 0);
  EXPECT_TRUE(router.Query(shellcmd::FileSave).enabled);

  // Bringing the first document forward makes its window lead the chain.
  ASSERT_EQ(windows->ActivateOpenDocument(dir.filePath("import.vdp")), first);
  EXPECT_EQ(router.Chain()[1], &first->Commands());

  // The close-view command of the chain closes the active document; the other one leads then.
  EXPECT_TRUE(router.Execute(windowbase::kCommandCloseView));
  ASSERT_EQ(windows->DocumentCount(), 1);
  EXPECT_EQ(router.Chain()[1], &second->Commands());
  EXPECT_TRUE(windows->CloseDocument(second));
  EXPECT_EQ(router.Chain().size(), 2u);
  EXPECT_FALSE(router.Query(shellcmd::FileSave).enabled);
  EXPECT_TRUE(router.Execute(windowbase::kCommandFilePrint));
  EXPECT_EQ(printedByApplication, 1);
}

TEST_F(AppWindowsTest, TheToolbarFollowsTheActiveWindow) {
  QAction* save = windows->MainFrame()->Action(shellcmd::FileSave);
  ASSERT_NE(save, nullptr);
  EXPECT_FALSE(save->isEnabled());
  CVardolinDoc* doc = windows->OpenDocumentFile(SaveDocument(DocumentImport));
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(save->isEnabled());
  EXPECT_EQ(app.GetActiveViewKind(), 1);
  EXPECT_TRUE(windows->CloseDocument(doc));
  EXPECT_FALSE(save->isEnabled());
}

QStringList MenuTexts(CMainFrame* frame, const QString& title) {
  QStringList texts;
  for (QAction* top : frame->menuBar()->actions()) {
    if (top->text() != title || !top->menu()) continue;
    for (QAction* item : top->menu()->actions()) texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
  }
  return texts;
}

TEST_F(AppWindowsTest, TheMenusOfTheWindowWithAndWithoutADocument) {
  EXPECT_EQ(MenuTexts(windows->MainFrame(), "&Help"),
            (QStringList{"&Help Topics", "&Welcome Dialog...", "&Check for product updates", "-", "&Information...",
                         "&About VardolinSQL..."}));
  EXPECT_TRUE(MenuTexts(windows->MainFrame(), "&Window").isEmpty());
  // Without an address in the settings there is nothing to check: the item is not offered.
  EXPECT_FALSE(windows->MainFrame()->Action(shellcmd::ProductUpdates)->isVisible());
  EXPECT_FALSE(windows->Router().Query(shellcmd::ProductUpdates).enabled);
  // With one it is, and the CheckForUpdates setting greys it.
  app.SetPreferences(std::make_unique<CVDPreferences>());
  app.GetPreferences()->ProductUpdatesAddress = QStringLiteral("https://example.org/updates");
  EXPECT_TRUE(windows->Router().Query(shellcmd::ProductUpdates).enabled);
  app.GetPreferences()->CheckForUpdates = 0;
  EXPECT_FALSE(windows->Router().Query(shellcmd::ProductUpdates).enabled);
  ASSERT_NE(windows->OpenDocumentFile(SaveDocument(DocumentImport)), nullptr);
  EXPECT_EQ(MenuTexts(windows->MainFrame(), "&Help"),
            (QStringList{"&Help Topics", "&Welcome Dialog...", "&About VardolinSQL...", "&Information..."}));
  // The Window menu lists the open document windows after its commands.
  EXPECT_EQ(MenuTexts(windows->MainFrame(), "&Window"),
            (QStringList{"&New Window", "&Cascade", "&Tile", "&Arrange Icons", "-", "&1 Vardolin SQL - import.vdp"}));
  ASSERT_TRUE(windows->Router().Execute(shellcmd::WindowNew));
  EXPECT_EQ(MenuTexts(windows->MainFrame(), "&Window").mid(5),
            (QStringList{"&1 Vardolin SQL - import.vdp", "&2 Vardolin SQL - import.vdp"}));
}

// The accelerators of the menus belong to their commands, and Ctrl+S saves the active document.
TEST_F(AppWindowsTest, MenuCommandsCarryTheirAcceleratorsAndCtrlSSaves) {
  using namespace shellcmd;
  const struct {
    int id;
    QKeySequence key;
  } table[] = {
      {FileSave, QKeySequence(Qt::CTRL | Qt::Key_S)},
      {EditUndo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
      {EditCut, QKeySequence(Qt::CTRL | Qt::Key_X)},
      {EditCopy, QKeySequence(Qt::CTRL | Qt::Key_C)},
      {EditPaste, QKeySequence(Qt::CTRL | Qt::Key_V)},
      {HelpTopics, QKeySequence(Qt::Key_F1)},
      {FileNew, QKeySequence(Qt::CTRL | Qt::Key_N)},
      {FileOpen, QKeySequence(Qt::CTRL | Qt::Key_O)},
      {FileSaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {AppExit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {NewExport, QKeySequence()},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.id);
    QAction* action = windows->MainFrame()->Action(row.id);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), row.key);
  }

  const QString path = SaveDocument(DocumentImport);
  CVardolinDoc* doc = windows->OpenDocumentFile(path);
  ASSERT_NE(doc, nullptr);
  const QString changedLog = dir.filePath("changed.log");
  doc->SetErrorLogFile(changedLog);
  doc->SetModifiedFlag(true);
  windows->CreateMainFrame();
  QApplication::setActiveWindow(windows->MainFrame());
  ASSERT_TRUE(QTest::qWaitForWindowActive(windows->MainFrame()));
  QTest::keyClick(windows->FrameOf(doc), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(doc->IsModified());
  CVardolinDoc reread;
  QString error;
  ASSERT_TRUE(reread.OnOpenDocument(path, error)) << error.toStdString();
  EXPECT_EQ(reread.GetErrorLogFile(), changedLog);
}

// The message pane keeps "Ready" under the menus' prompts, and the three indicators follow the
// lock keys as a lock key comes up and as the window becomes active.
TEST_F(AppWindowsTest, TheStatusBarShowsReadyAndTheLockIndicators) {
  CMainFrame* frame = windows->MainFrame();
  platform::LockKeyStates locks;
  frame->SetLockKeyReader([&locks] { return locks; });
  frame->resize(800, 600);
  frame->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
  QStringList texts;
  for (int i = 0; i < 4; ++i) texts << frame->StatusPane(i)->text();
  EXPECT_EQ(texts, (QStringList{"Ready", "CAP", "NUM", "SCRL"}));

  // The File menu opened from the menu bar, the pointer on a command with a prompt, then on one
  // without, then the menu closed.
  QAction* fileMenu = nullptr;
  for (QAction* top : frame->menuBar()->actions())
    if (top->text() == QLatin1String("&File")) fileMenu = top;
  ASSERT_NE(fileMenu, nullptr);
  frame->menuBar()->setActiveAction(fileMenu);
  QMenu* file = fileMenu->menu();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
  file->setActiveAction(frame->Action(shellcmd::FileOpen));
  EXPECT_EQ(frame->statusBar()->currentMessage(), QStringLiteral("Open an existing document"));
  EXPECT_FALSE(frame->StatusPane(0)->isVisible());
  file->setActiveAction(frame->Action(shellcmd::FileSaveAs));
  EXPECT_TRUE(frame->StatusPane(0)->isVisible());
  file->close();
  EXPECT_TRUE(frame->StatusPane(0)->isVisible());
  EXPECT_EQ(frame->StatusPane(0)->text(), QStringLiteral("Ready"));

  const struct {
    Qt::Key key;  // Qt::Key_unknown: the window becomes active instead
    platform::LockKeyStates locks;
  } changes[] = {
      {Qt::Key_CapsLock, {true, false, false}},
      {Qt::Key_NumLock, {true, true, false}},
      {Qt::Key_ScrollLock, {false, false, true}},
      {Qt::Key_unknown, {false, true, false}},
  };
  for (const auto& change : changes) {
    locks = change.locks;
    if (change.key == Qt::Key_unknown) {
      QEvent activate(QEvent::WindowActivate);
      QApplication::sendEvent(frame, &activate);
    } else {
      QTest::keyRelease(frame, change.key);
    }
    EXPECT_EQ(frame->StatusPane(1)->isEnabled(), change.locks.capsLock) << change.key;
    EXPECT_EQ(frame->StatusPane(2)->isEnabled(), change.locks.numLock) << change.key;
    EXPECT_EQ(frame->StatusPane(3)->isEnabled(), change.locks.scrollLock) << change.key;
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(frame->StatusPane(i)->isVisible());
  }
}

// A second window of a document closes alone; closing the document closes both.
TEST_F(AppWindowsTest, ANewWindowShowsTheSameDocument) {
  CVardolinDoc* doc = windows->OpenDocumentFile(SaveDocument(DocumentImport));
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(windows->Router().Execute(shellcmd::WindowNew));
  QList<CChildFrame*> frames = windows->FramesOf(doc);
  ASSERT_EQ(frames.size(), 2);
  EXPECT_EQ(windows->Router().Chain()[2], &frames[1]->Commands());
  EXPECT_EQ(frames[1]->windowTitle(), frames[0]->windowTitle());

  doc->SetModifiedFlag(true);
  prompts.ClearShown();
  frames[0]->close();  // not the last window: no question, the document stays
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(prompts.Shown().empty());
  EXPECT_EQ(windows->DocumentCount(), 1);
  ASSERT_EQ(windows->FramesOf(doc).size(), 1);
  EXPECT_EQ(windows->ViewOf(doc), windows->FramesOf(doc)[0]->GetActiveView());

  ASSERT_NE(windows->OnWindowNew(), nullptr);
  doc->SetModifiedFlag(false);
  EXPECT_TRUE(windows->CloseDocument(doc));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(windows->DocumentCount(), 0);
  EXPECT_TRUE(windows->MainFrame()->MdiArea()->subWindowList().isEmpty());
}

TEST_F(AppWindowsTest, FilesDroppedOnTheMainWindowOpenOnce) {
  const QString path = SaveDocument(DocumentImport);
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  static_cast<QObject*>(windows->MainFrame())->event(&drop);  // as the drag manager delivers it
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(windows->DocumentCount(), 1);
  EXPECT_EQ(windows->RecentFiles().Files().value(0), path);
  delete data;
}

TEST_F(AppWindowsTest, TheSplashShowsTheStartUpStepsUntilTheMainWindowIsThere) {
  windows->ShowSplash();
  CAppSplashDialog* splash = windows->Splash();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(app.GetStartupDisplay(), splash);
  app.SetStartupStatus(QStringLiteral("Opening database connection to here..."));
  EXPECT_EQ(splash->GetText(), QStringLiteral("Opening database connection to here..."));
  windows->CloseSplash();
  EXPECT_EQ(windows->Splash(), nullptr);
  EXPECT_EQ(app.GetStartupDisplay(), nullptr);

  app.SetCommandLineRun(true);
  windows->ShowSplash();
  EXPECT_EQ(windows->Splash(), nullptr);
}

// Help Topics asks the active document window for its own topic; without one, and from F1
// anywhere in the main window, a topic opens exactly once.
TEST_F(AppWindowsTest, HelpTopicsOpensTheActiveWindowsTopic) {
  QList<QUrl> opened;
  windowbase::SetHelpOpener([&](const QUrl& url) { opened << url; });
  qputenv("VARDOLIN_HELP_DIR", dir.path().toLocal8Bit());
  windows->MainFrame()->resize(800, 600);
  windows->MainFrame()->show();
  // Without the page a message names it, and nothing opens.
  prompts.ClearShown();
  ASSERT_TRUE(windows->Router().Execute(shellcmd::HelpTopics));
  EXPECT_TRUE(opened.isEmpty());
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_TRUE(prompts.Shown()[0].text.contains(QLatin1String("index.html is missing")))
      << prompts.Shown()[0].text.toStdString();
  shelltest::WriteFile(dir, "index.html", "<p>Contents</p>");
  shelltest::WriteFile(dir, "1338.html", "<p>The settings view</p>");
  ASSERT_TRUE(windows->Router().Execute(shellcmd::HelpTopics));
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], windowbase::HelpTopicUrl(0));

  CVardolinDoc* doc = windows->OpenDocumentFile(SaveDocument(DocumentImport));
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(windows->Router().Execute(shellcmd::HelpTopics));
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[1], windowbase::HelpTopicUrl(1338));

  CVardolinView* view = windows->ViewOf(doc);
  view->RunButton()->setFocus();
  QTest::keyClick(view->RunButton(), Qt::Key_F1);
  ASSERT_EQ(opened.size(), 3);
  EXPECT_EQ(opened[2], windowbase::HelpTopicUrl(1338));
  EXPECT_NE(opened[2], windowbase::HelpTopicUrl(0));
  windowbase::SetHelpOpener(nullptr);
  qunsetenv("VARDOLIN_HELP_DIR");
}

// The settings view's frame opens where the last one was left, and stores where it goes.
class AppWindowsPlacementTest : public AppWindowsTest {
 protected:
  void SetUp() override {
    app.SetPreferences(std::make_unique<CVDPreferences>());
    ini = QDir(dir.path()).filePath(QStringLiteral("VardolinSQL.ini"));
    app.GetPreferences()->SetIniFile(ini);
    AppWindowsTest::SetUp();
    windows->MainFrame()->resize(1000, 800);
    windows->MainFrame()->show();
  }
  QString ini;
};

TEST_F(AppWindowsPlacementTest, TheFrameOpensWhereTheLastOneWasLeft) {
  ASSERT_TRUE(platform::WriteProfileString(ini, QStringLiteral("CVardolinView"), QStringLiteral("Placement"),
                                           QStringLiteral("0 44 -1 -1 -1 -1 10 20 810 620 1")));
  CVardolinDoc* doc = windows->OpenDocumentFile(SaveDocument(DocumentImport));
  ASSERT_NE(doc, nullptr);
  CChildFrame* frame = windows->FrameOf(doc);
  EXPECT_TRUE(windows->ViewOf(doc)->IsPlacementRestored());
  EXPECT_EQ(frame->geometry(), QRect(10, 20, 800, 600));

  frame->move(30, 40);
  EXPECT_TRUE(platform::ReadProfileString(ini, QStringLiteral("CVardolinView"), QStringLiteral("Placement"), {}, 512)
                  .startsWith(QStringLiteral("0 44 -1 -1 -1 -1 30 40 830 640 ")));
}

// Every tab of the sheet within its tab strip, none cut at its right end.
void ExpectEveryTabWhole(QWidget& sheet) {
  QApplication::processEvents();
  auto* tabs = sheet.findChild<QTabBar*>();
  ASSERT_NE(tabs, nullptr);
  ASSERT_GT(tabs->count(), 0);
  const QRect last = tabs->tabRect(tabs->count() - 1);
  EXPECT_LE(last.right(), tabs->width() - 1) << tabs->tabText(tabs->count() - 1).toStdString() << " ends at "
                                             << last.right() << " in a strip " << tabs->width() << " px wide";
  EXPECT_EQ(tabs->tabRect(0).left(), 0) << "the tabs are scrolled";
}

// The export's options page shows its controls whole: the Write Mode radios at their full size
// and at least four rows of the selected fields. A frame stored small opens large enough for
// its largest page; in a main window too small for that, the frame takes the whole area and the
// page scrolls instead of squeezing its controls.
TEST_F(AppWindowsPlacementTest, TheFrameOpensLargeEnoughForEveryPageElseThePageScrolls) {
  const struct {
    QSize mainWindow;
    bool fits;
  } cases[] = {{{1000, 800}, true}, {{560, 420}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fits ? "fits" : "scrolls");
    ASSERT_TRUE(platform::WriteProfileString(ini, QStringLiteral("CVardolinView"), QStringLiteral("Placement"),
                                             QStringLiteral("0 44 -1 -1 -1 -1 0 0 320 180 1")));
    windows->MainFrame()->resize(c.mainWindow);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows->MainFrame()));
    CVardolinDoc* doc = windows->OpenDocumentFile(SaveDocument(DocumentExport));
    ASSERT_NE(doc, nullptr);
    CChildFrame* frame = windows->FrameOf(doc);
    const QSize area = windows->MainFrame()->MdiArea()->viewport()->size();
    EXPECT_EQ(frame->size(), frame->sizeHint().boundedTo(area));
    EXPECT_EQ(area.expandedTo(frame->sizeHint()) == area, c.fits);

    QWidget* page = windows->ViewOf(doc)->GetSheet()->GetPage(0);
    auto* scroll = qobject_cast<QScrollArea*>(page->parentWidget()->parentWidget());
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, !c.fits);
    const QList<QRadioButton*> radios = page->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 2);
    for (QRadioButton* radio : radios) {
      SCOPED_TRACE(radio->text().toStdString());
      EXPECT_TRUE(radio->isVisible());
      EXPECT_GE(radio->height(), radio->sizeHint().height());
      EXPECT_GE(radio->width(), radio->sizeHint().width());
      // In view without scrolling when the frame fits.
      const QRect inView(radio->mapTo(scroll->viewport(), QPoint()), radio->size());
      EXPECT_TRUE(!c.fits || scroll->viewport()->rect().contains(inView));
    }
    auto* fields = page->findChild<QListWidget*>();
    ASSERT_NE(fields, nullptr);
    EXPECT_GE(fields->viewport()->height(), 4 * fields->fontMetrics().height());
    if (c.fits) ExpectEveryTabWhole(*windows->ViewOf(doc)->GetSheet());
    ASSERT_TRUE(windows->CloseDocument(doc));
  }
}

// The tabs of the export's window show whole ("Error Log File" last) in the font half as large
// again too, where the main window has the room.
TEST_F(AppWindowsPlacementTest, TheTabsOfASettingsWindowShowWhole) {
  const QFont normal = QApplication::font();
  const auto restore = qScopeGuard([normal] { QApplication::setFont(normal); });
  for (const double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    QFont font = normal;
    font.setPointSizeF(normal.pointSizeF() * scale);
    QApplication::setFont(font);
    ASSERT_TRUE(platform::WriteProfileString(ini, QStringLiteral("CVardolinView"), QStringLiteral("Placement"),
                                             QStringLiteral("0 44 -1 -1 -1 -1 0 0 320 180 1")));
    windows->MainFrame()->resize(1600, 1000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows->MainFrame()));
    CVardolinDoc* doc = windows->OpenDocumentFile(SaveDocument(DocumentExport));
    ASSERT_NE(doc, nullptr);
    ExpectEveryTabWhole(*windows->ViewOf(doc)->GetSheet());
    ASSERT_TRUE(windows->CloseDocument(doc));
  }
}

}  // namespace

TEST_F(AppWindowsTest, TheUserItemsCommandsNeedTheInstalledDialogsAndADatabase) {
  int runs = 0;
  EXPECT_FALSE(windows->Router().Query(shellcmd::ImportUserItems).enabled);
  shell::SetUserItemsCommands([&runs](QWidget*) { ++runs; }, [&runs](QWidget*) { runs += 10; });
  // No database here: both stay disabled and run nothing.
  EXPECT_FALSE(windows->Router().Query(shellcmd::ImportUserItems).enabled);
  EXPECT_FALSE(windows->Router().Execute(shellcmd::ExportUserItems));
  EXPECT_EQ(runs, 0);
  shell::SetUserItemsCommands(nullptr, nullptr);
}

// The help pages that ship beside the program: the default topic, the welcome dialog, the
// settings document window and the pages of its sheets.
TEST(HelpPagesTest, TheProgramsTopicsShipBesideIt) {
  const QDir folder(testsupport::BuildPath(QStringLiteral("src/main/help")));
  for (int id : {0, 193, 1352, 1338, 1339, 1713, 1340, 1709, 1707, 1332, 1705, 1334, 1333, 1337, 1706}) {
    SCOPED_TRACE(id);
    const QString page = id == 0 ? QStringLiteral("index.html") : QStringLiteral("%1.html").arg(id);
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(page)));
  }
}
