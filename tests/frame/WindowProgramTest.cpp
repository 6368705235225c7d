// The window program started as the program starts it, against a created database on both
// backends: the File menu shows the recent files of the last run and exit keeps them, a
// label-rounded export run from a document window writes its nutrition facts panels, and what a
// new user meets first (a new document's pages, the status bar, Information, help) shows whole.
#include "frame/WindowProgram.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <map>

#include "KeyboardSupport.h"
#include "app/AppTestSupport.h"
#include "app/VardolinApp.h"
#include "dialogs/maintenance/FindControl.h"
#include "dialogs/settings/SettingsEditing.h"
#include "importexport/VardolinDoc.h"
#include "platform/IniFile.h"
#include "platform/Prompt.h"
#include "shell/InformationDialog.h"
#include "shell/MainFrame.h"
#include "shell/VardolinAppWindows.h"
#include "shell/VardolinPropertySheet.h"
#include "shell/VardolinView.h"
#include "support/DbTest.h"
#include "support/EventWait.h"
#include "support/TestPaths.h"
#include "windowbase/Help.h"
#include "windowbase/HelpWindows.h"
#include "windowbase/TARQPropertyPage.h"
#include "windowbase/TARQPropertySheet.h"

namespace {

const QString kExamples = testsupport::SourcePath(QStringLiteral("examples/"));

QStringList FileMenuTexts(CMainFrame* frame) {
  QStringList texts;
  for (QAction* top : frame->menuBar()->actions()) {
    if (top->text() != QLatin1String("&File") || !top->menu()) continue;
    for (QAction* item : top->menu()->actions())
      if (!item->isSeparator()) texts << item->text();
  }
  return texts;
}

QString ReadText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class WindowProgramTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    folders.UseDatabase(Settings(), IsPostgres());
    app.SetProgramIniPath(folders.ProgramIni());
  }

  // Runs a settings document in its window as the Import or Export button does, with the data
  // file and the error log given; false with the log's text when the run logged an error.
  ::testing::AssertionResult RunDocument(CVardolinAppWindows& windows, const QString& document, const QString& data,
                                         const QString& panels = QString()) {
    CVardolinDoc* doc = windows.OpenDocumentFile(document);
    if (!doc) return ::testing::AssertionFailure() << "cannot open " << document.toStdString();
    doc->SetImportExportFile(data);
    doc->SetErrorLogFile(dir.filePath(QStringLiteral("run.log")));
    if (!panels.isEmpty()) doc->SetNutritionFactsFolder(panels);
    doc->RunImportExport(nullptr);
    const bool failed = doc->GetErrorLog().HasErrors() != 0;
    doc->SetModifiedFlag(false);
    windows.CloseDocument(doc);
    if (failed) return ::testing::AssertionFailure() << ReadText(dir.filePath(QStringLiteral("run.log"))).toStdString();
    return ::testing::AssertionSuccess();
  }

  // Starts the program on a database without item windows and shows its settings documents'
  // window, the welcome dialog gone; null (with the failure recorded) when it cannot.
  CMainFrame* ShowSettingsWindow(frame::WindowProgram& program) {
    [&] {
      ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
      ASSERT_EQ(program.ItemWindows(), nullptr);
    }();
    if (HasFatalFailure()) return nullptr;
    CMainFrame* mainFrame = program.Windows().MainFrame();
    program.Windows().DestroyWelcomeDialog();
    mainFrame->showNormal();
    if (!QTest::qWaitForWindowExposed(mainFrame)) {
      ADD_FAILURE() << "the settings window is not shown";
      return nullptr;
    }
    return mainFrame;
  }

  QTemporaryDir dir;
  AppFolders folders;
  QuietPrompts prompts;
  CVardolinApp app;
};

}  // namespace

TEST_P(WindowProgramTest, TheFileMenuShowsTheLastRunsFilesAndALabelExportWritesItsPanels) {
  // The recent files of the last run, as its exit left them in the user's settings.
  QDir().mkpath(folders.UserFolder());
  const QString section = QStringLiteral("Recent File List");
  const QString lastRun = dir.filePath(QStringLiteral("last-run.vdp"));
  platform::WriteProfileString(folders.UserIni(), section, QStringLiteral("File1"), lastRun);

  frame::WindowProgram program(app, &prompts.service);
  ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
  CVardolinAppWindows& windows = program.Windows();
  EXPECT_TRUE(FileMenuTexts(windows.MainFrame()).contains(QStringLiteral("&1 ") + RecentFileList::DisplayName(lastRun)))
      << FileMenuTexts(windows.MainFrame()).join(QLatin1Char('|')).toStdString();
  ASSERT_NE(windows.WelcomeDialog(), nullptr);

  // The example ingredients and recipes, then the example label export, each run from its
  // window as the user runs it.
  ASSERT_TRUE(RunDocument(windows, kExamples + QStringLiteral("ingredients-create.vdp"),
                          kExamples + QStringLiteral("ingredients.txt")));
  ASSERT_TRUE(RunDocument(windows, kExamples + QStringLiteral("recipes-create.vdp"),
                          kExamples + QStringLiteral("recipes.txt")));
  const QString panels = dir.filePath(QStringLiteral("panels"));
  ASSERT_TRUE(QDir().mkpath(panels));
  ASSERT_TRUE(RunDocument(windows, kExamples + QStringLiteral("label-export.vdp"),
                          dir.filePath(QStringLiteral("label-export.csv")), panels));
  EXPECT_EQ(QDir(panels).entryList(QDir::Files), (QStringList{"Banana bread.png", "Honey oat porridge.png"}));
  EXPECT_TRUE(prompts.Texts().contains(QStringLiteral("Export completed successfully.")))
      << prompts.All().toStdString();

  // Exit keeps the last run's file behind the ones opened now.
  ASSERT_TRUE(windows.ExitProgram());
  program.Finish();
  const QString kept =
      platform::ReadProfileString(folders.UserIni(), section, QStringLiteral("File4"), QString(), 4096);
  EXPECT_EQ(kept, lastRun);
}

// What a new user meets first, on a 1280 x 800 screen: a new export's window shows its options
// page whole, the status bar keeps "Ready" and its three indicators after a menu was opened,
// Information fits the screen, and F1 shows the document window's help page in the program's
// own help window.
TEST_P(WindowProgramTest, ANewUserSeesWholePagesTheStatusBarInformationAndHelp) {
  ScopedEnv helpFolder("VARDOLIN_HELP_DIR", testsupport::BuildPath(QStringLiteral("src/main/help")).toLocal8Bit());
  frame::WindowProgram program(app);
  ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
  CVardolinAppWindows& windows = program.Windows();
  CMainFrame* mainFrame = windows.MainFrame();
  mainFrame->showNormal();
  mainFrame->setGeometry(0, 0, 1280, 800);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(mainFrame));

  // A new export, the wizard finished as it opens.
  settingsdialogs::SetSheetRunner([](CTARQPropertySheet& sheet) {
    sheet.show();
    while (sheet.NextButton()->isEnabled()) sheet.NextButton()->click();
    sheet.FinishButton()->click();
    return sheet.result() == QDialog::Accepted;
  });
  CVardolinDoc* doc = windows.OnNewExport();
  settingsdialogs::SetSheetRunner(nullptr);
  ASSERT_NE(doc, nullptr);
  CVardolinView* view = windows.ViewOf(doc);
  QWidget* options = view->GetSheet()->GetPage(0);
  for (QRadioButton* radio : options->findChildren<QRadioButton*>()) {
    SCOPED_TRACE(radio->text().toStdString());
    EXPECT_TRUE(radio->isVisible());
    EXPECT_GE(radio->size().height(), radio->sizeHint().height());
    EXPECT_TRUE(view->rect().contains(QRect(radio->mapTo(view, QPoint()), radio->size())));
  }
  EXPECT_EQ(options->findChildren<QRadioButton*>().size(), 2);
  auto* fields = options->findChild<QListWidget*>();
  ASSERT_NE(fields, nullptr);
  ASSERT_GT(fields->count(), 0);
  for (int row = 0; row < fields->count(); ++row)
    EXPECT_TRUE(fields->viewport()->rect().contains(fields->visualItemRect(fields->item(row)))) << row;
  EXPECT_GE(fields->viewport()->height(), 4 * fields->sizeHintForRow(0));

  // A menu opened and closed: the message pane says "Ready" again beside its indicators.
  QApplication::setActiveWindow(mainFrame);
  ASSERT_TRUE(QTest::qWaitForWindowActive(mainFrame));
  for (QAction* top : mainFrame->menuBar()->actions())
    if (top->text() == QLatin1String("&File")) mainFrame->menuBar()->setActiveAction(top);
  QMenu* open = mainFrame->menuBar()->activeAction() ? mainFrame->menuBar()->activeAction()->menu() : nullptr;
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(open->isVisible());
  open->setActiveAction(mainFrame->Action(shellcmd::FileOpen));
  EXPECT_FALSE(mainFrame->StatusPane(0)->isVisible());  // under the command's prompt
  open->close();
  QStringList panes;
  for (int i = 0; i < 4; ++i)
    if (mainFrame->StatusPane(i)->isVisible()) panes << mainFrame->StatusPane(i)->text();
  EXPECT_EQ(panes, (QStringList{"Ready", "CAP", "NUM", "SCRL"}));

  // Information, from the Help menu.
  bool checked = false;
  QTimer::singleShot(0, [&] {
    auto* information = qobject_cast<CInformationDialog*>(QApplication::activeModalWidget());
    if (!information) return;
    checked = true;
    EXPECT_TRUE(QRect(0, 0, 1280, 800).contains(information->frameGeometry()));
    for (QPushButton* button : information->findChildren<QPushButton*>())
      EXPECT_TRUE(information->rect().contains(QRect(button->mapTo(information, QPoint()), button->size())));
    information->accept();
  });
  ASSERT_TRUE(windows.Router().Execute(shellcmd::Information));
  EXPECT_TRUE(checked);

  // F1 in the document window: its own page, in the help window; its links lead on.
  view->RunButton()->setFocus();
  QTest::keyClick(view->RunButton(), Qt::Key_F1);
  CHelpWindow* help = program.Help().Window();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->Topic(), windowbase::HelpTopicUrl(1338));
  EXPECT_EQ(help->windowTitle(), QStringLiteral("Settings document window - Vardolin SQL Help"));
  EXPECT_TRUE(help->Browser()->toPlainText().contains(QStringLiteral("error log")));

  doc->SetModifiedFlag(false);
  ASSERT_TRUE(windows.CloseDocument(doc));
  // Help Topics without a document window: the contents.
  ASSERT_TRUE(windows.Router().Execute(shellcmd::HelpTopics));
  EXPECT_EQ(program.Help().Window(), help);
  EXPECT_EQ(help->Topic(), windowbase::HelpTopicUrl(0));
}

// The settings documents' window (no item families) answers the keys the framework main frame
// gives the same commands: Ctrl+O opens, Ctrl+Q ends the program; and each letter of its menus
// picks one item.
TEST_P(WindowProgramTest, TheSettingsWindowTakesTheFrameKeysAndEachMnemonicOnce) {
  frame::WindowProgram program(app, &prompts.service);
  CMainFrame* mainFrame = ShowSettingsWindow(program);
  ASSERT_NE(mainFrame, nullptr);
  CVardolinAppWindows& windows = program.Windows();
  for (int attempt = 0; attempt < 5 && QApplication::activeWindow() != mainFrame; ++attempt) {
    QApplication::processEvents();
    mainFrame->activateWindow();
    (void)QTest::qWaitForWindowActive(mainFrame, 1000);
  }
  ASSERT_EQ(QApplication::activeWindow(), mainFrame);

  for (QAction* top : mainFrame->menuBar()->actions()) {
    if (!top->menu()) continue;
    QMap<QChar, QString> letters;
    for (QAction* item : top->menu()->actions()) {
      const qsizetype amp = item->text().indexOf(QLatin1Char('&'));
      if (item->isSeparator() || amp < 0 || amp + 1 >= item->text().size()) continue;
      const QChar letter = item->text().at(amp + 1).toLower();
      EXPECT_FALSE(letters.contains(letter)) << top->text().toStdString() << ": " << item->text().toStdString()
                                             << " and " << letters.value(letter).toStdString();
      letters.insert(letter, item->text());
    }
  }
  EXPECT_TRUE(FileMenuTexts(mainFrame).contains(QStringLiteral("&Export User Items...")));

  // Nothing open, no text to edit: the Edit menu is greyed.
  for (QAction* top : mainFrame->menuBar()->actions())
    if (top->text() == QLatin1String("&Edit") && top->menu()) Q_EMIT top->menu()->aboutToShow();
  for (const int id : {shellcmd::EditUndo, shellcmd::EditCut, shellcmd::EditCopy, shellcmd::EditPaste})
    EXPECT_FALSE(mainFrame->Action(id)->isEnabled()) << id;

  int asked = 0;
  windows.AskOpenPath = [&asked] {
    ++asked;
    return QString();
  };
  QTest::keyClick(mainFrame, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(mainFrame->Action(shellcmd::FileSaveAs)->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  QTest::keyClick(mainFrame, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(mainFrame->isVisible());
}

// The modal window in front, else the active window (the welcome dialog is not modal).
QWidget* WindowInFront() {
  QWidget* modal = QApplication::activeModalWidget();
  return modal ? modal : QApplication::activeWindow();
}

// Every item of the settings window's menus that opens a wizard or a dialog (File > New's kinds,
// Open, and each caption that ends in "..."), with a settings document open so that its commands
// are offered too: the keyboard starts where a user types, and Escape leaves.
TEST_P(WindowProgramTest, EveryWindowTheSettingsWindowsMenusOpenStartsWhereAUserTypes) {
  frame::WindowProgram program(app, &prompts.service);
  CMainFrame* mainFrame = ShowSettingsWindow(program);
  ASSERT_NE(mainFrame, nullptr);
  CVardolinAppWindows& windows = program.Windows();
  ASSERT_NE(windows.OpenDocumentFile(kExamples + QStringLiteral("export-ingredients.vdp")), nullptr);
  using namespace shellcmd;
  const std::map<int, const char*> rows = {
      {NewExport, "New > Export"},
      {NewImport, "New > Import"},
      {FileOpen, "Open"},
      {FileSaveAs, "Save As..."},
      {ImportUserItems, "Import User Items..."},
      {ExportUserItems, "Export User Items..."},
      {WelcomeDialog, "Welcome Dialog..."},
      {Information, "Information..."},
      {About, "About VardolinSQL..."},
  };
  std::map<int, QString> offered;
  keyboard::DialogMenuItems(mainFrame->menuBar()->actions(), false, offered);
  offered[FileOpen] = QStringLiteral("&Open");
  for (const auto& [command, caption] : offered)
    EXPECT_TRUE(rows.count(command)) << "not in the table: " << caption.toStdString();
  for (const auto& [command, what] : rows) {
    SCOPED_TRACE(what);
    QAction* item = keyboard::MenuItem(mainFrame->menuBar()->actions(), command);
    ASSERT_NE(item, nullptr) << "no menu holds it";
    EXPECT_TRUE(item->isEnabled());
    bool shown = false;
    WhenActive<QDialog>(
        &WindowInFront,
        [&shown](QDialog& window) {
          shown = true;
          keyboard::ExpectKeyboardWhereATypistStarts(window);
          keyboard::LeaveWithEscape(window);
        },
        testsupport::kEventWaitMs);
    item->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&shown] { return shown; }, testsupport::kEventWaitMs)) << prompts.All().toStdString();
    QApplication::processEvents();
  }
  prompts.service.QueueAnswer(platform::PromptAnswer::No);
  windows.DestroyWelcomeDialog();
}

// The program's message boxes carry its name, not its program file's.
TEST_P(WindowProgramTest, MessageBoxesAreTitledWithTheProgramsName) {
  frame::WindowProgram program(app);
  ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
  QString title;
  QTimer::singleShot(0, [&title] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    title = box->windowTitle();
    box->accept();
  });
  platform::ShowMessage(QStringLiteral("Recipe saved successfully."), platform::PromptIcon::Information);
  EXPECT_EQ(title, QStringLiteral("Vardolin SQL"));
}

VARDOLIN_DB_TEST_SUITE(WindowProgramTest);
