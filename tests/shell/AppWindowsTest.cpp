// The window side of the application: opening settings documents into their views, the welcome
// dialog coming and going, closing, and a run that refreshes the page in view.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>

#include "ShellTestSupport.h"
#include "app/VardolinApp.h"
#include "importexport/DocumentHost.h"
#include "platform/Prompt.h"
#include "shell/DisplayFilePage.h"
#include "shell/VardolinAppWindows.h"
#include "shell/VardolinPropertySheet.h"
#include "shell/VardolinView.h"
#include "shell/WelcomeDialog.h"
#include "support/PrintQString.h"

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
}

}  // namespace
