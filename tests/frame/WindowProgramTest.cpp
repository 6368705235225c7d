// The window program started as the program starts it, against a created database on both
// backends: the File menu shows the recent files of the last run and exit keeps them, and a
// label-rounded export run from a document window writes its nutrition facts panels.
#include "frame/WindowProgram.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include "app/AppTestSupport.h"
#include "app/VardolinApp.h"
#include "importexport/VardolinDoc.h"
#include "platform/IniFile.h"
#include "shell/MainFrame.h"
#include "shell/VardolinAppWindows.h"
#include "support/DbTest.h"
#include "support/TestPaths.h"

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

VARDOLIN_DB_TEST_SUITE(WindowProgramTest);
