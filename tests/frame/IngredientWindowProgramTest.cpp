// An example ingredient in its window, as a new user meets it in the started window program with
// the item families on, on both backends: File > Open > Ingredient, the editor sheet above the
// report, Print to PDF through the print dialog (one file, read back), Export Report to a text
// file, a preview refused while no ingredient section is chosen, Close remembering the editor's
// page for the next window; and the pictures of the window and of its print dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "ItemProgramSupport.h"
#include "app/AppTestSupport.h"
#include "app/BaseFoodDocument.h"
#include "app/VardolinApp.h"
#include "dialogs/editing/ItemSheetEditor.h"
#include "food/BaseFoodInterface.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "platform/FileChoice.h"
#include "report/documents/IngredientReportChildFrame.h"
#include "report/documents/IngredientReportFormView.h"
#include "report/documents/IngredientReportView.h"
#include "report/framework/PrintReportDialog.h"
#include "settings/Preferences.h"
#include "support/DbTest.h"
#include "support/ExampleData.h"
#include "support/PdfTools.h"
#include "support/TestPaths.h"
#include "windowbase/CommandIds.h"
#include "windowbase/TARQPropertySheet.h"

using reportdocuments::CIngredientReportChildFrame;
using reportdocuments::CIngredientReportView;

namespace {

class IngredientWindowProgramTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    folders.UseDatabase(Settings(), IsPostgres());
    TurnItemDocumentsOn(folders);
    app.SetProgramIniPath(folders.ProgramIni());
    shots = qEnvironmentVariable("VARDOLIN_SCREENSHOT_DIR");
    if (shots.isEmpty()) shots = dir.path();
  }

  void Save(QWidget& window, const QString& name) {
    QTest::qWait(50);
    const QImage picture = window.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.save(QDir(shots).filePath(name)));
  }

  QTemporaryDir dir;
  QString shots;
  AppFolders folders;
  QuietPrompts prompts;
  CVardolinApp app;
};

}  // namespace

TEST_P(IngredientWindowProgramTest, AnExampleIngredientPrintsToPdfExportsAndRefusesAnEmptyPreview) {
  // The PDF is read back with poppler-utils, which scripts/setup installs: missing, the test fails.
  ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "pdftotext missing";
  ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) << "pdfinfo missing";
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
  editing::CItemSheetEditor::Instance().SetLastPage(editing::ItemSheetKind::Ingredient, 0);
  platform::HeadlessFileChoiceService choices;
  platform::ScopedFileChoiceService choiceScope(&choices);

  frame::CTARQAppWindows* items = program.ItemWindows();
  ASSERT_NE(items, nullptr);
  CTARQMainFrame& mainFrame = items->Frame();
  mainFrame.setGeometry(0, 0, 1100, 760);

  // The example ingredients in the database.
  ExampleData examples = ReadExampleData(testsupport::SourcePath(QStringLiteral("examples")));
  ASSERT_FALSE(examples.ingredients.empty());
  {
    const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
    QString error;
    for (auto& item : examples.ingredients) ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
  }
  const QString name = examples.ingredients.front()->GetName();

  // File > Open > Ingredient, the flour chosen in the Open dialog: its window in the frame.
  CIngredientReportView* view = nullptr;
  QPointer<CIngredientReportChildFrame> window;
  const auto open = [&] {
    ChooseInNextDialog(name);
    mainFrame.Execute(framecmd::OpenIngredient);
    QApplication::processEvents();
    ASSERT_NE(items->ActiveDocument(), nullptr) << prompts.All().toStdString();
    window = qobject_cast<CIngredientReportChildFrame*>(mainFrame.MdiArea()->currentSubWindow());
    ASSERT_NE(window, nullptr);
    view = window->GetIngredientView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(dynamic_cast<CIngredientReportView*>(items->ActiveDocument()->GetFirstView()), view);
    window->showMaximized();
    QApplication::processEvents();
  };
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_NE(window->GetFormView(), nullptr);
  ASSERT_NE(window->GetFormView()->GetSheet(), nullptr);  // the program's own ingredient editor
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Ingredient: ") + name);
  Save(mainFrame, QStringLiteral("ingredient-window.png"));

  CPreferences& prefs = *app.GetPreferences();
  ChooseReportSections(prefs, 1, {71, 72, 73, 75, 76, 79});

  // The print dialog of the report's sections, as the user sees it.
  {
    reportframework::CPrintReportDialogModel model(view, false);
    reportframework::CPrintReportDialog dialog(model, &mainFrame);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Report Sections"));
    EXPECT_EQ(model.Sections().rowCount() >= 4, true);
    Save(dialog, QStringLiteral("print-report-dialog.png"));
    dialog.reject();
  }

  // Print to PDF from the main window's command: the dialog locks the printer; one file.
  const QString pdf = dir.filePath(QStringLiteral("flour.pdf"));
  bool locked = false;
  {
    reportframework::ScopedPrintDialogAnswer answer([&locked](reportframework::CPrintReportDialogModel& model) {
      locked = model.IsPrinterLocked();
      model.OnOK();
    });
    choices.QueueAnswer(pdf);
    ASSERT_TRUE(mainFrame.Execute(windowbase::kCommandFilePrintToPdf));
  }
  EXPECT_TRUE(locked);
  EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files), QStringList{QStringLiteral("flour.pdf")});
  EXPECT_GE(testsupport::PdfPageCount(pdf), 1);
  const QString printed = testsupport::PdfPageText(pdf);
  EXPECT_TRUE(printed.contains(name)) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("Nutrients")));
  EXPECT_TRUE(printed.contains(QStringLiteral("User Code: EX-FLOUR")));

  // Export Report of the chosen sections to a text file.
  const QString exported = dir.filePath(QStringLiteral("flour"));
  choices.QueueAnswer(platform::FileChoiceReply{exported, {{true, false}, std::vector<bool>(10, true)}});
  ASSERT_TRUE(mainFrame.Execute(windowbase::kCommandExportReportSections));
  QFile text(exported + QStringLiteral(".txt"));
  ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << prompts.All().toStdString();
  const QString written = QString::fromUtf8(text.readAll());
  EXPECT_TRUE(written.startsWith(QStringLiteral("Ingredient: ") + name)) << written.toStdString();
  EXPECT_TRUE(written.contains(QStringLiteral("Ingredient Info\r\n") + name));

  // No ingredient section chosen: the preview is refused with the message.
  ChooseReportSections(prefs, 1, {});
  const int before = prompts.Texts().size();
  mainFrame.Execute(windowbase::kCommandFilePrintPreview);
  ASSERT_GT(prompts.Texts().size(), before);
  EXPECT_EQ(prompts.Texts().back(), QString::fromLatin1(CIngredientReportView::kNoSectionsText));
  EXPECT_FALSE(view->IsInPrintPreview());

  // Close leaves the editor's page remembered: the next window of an ingredient opens on it.
  // The window's close box does not change it. Closing its only window closes the document.
  const auto closeWith = [&](bool closeButton) {
    if (closeButton)
      window->GetFormView()->CloseButton()->click();
    else
      window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(app.GetDocManager().GetOpenDocumentCount(), 0);
  };
  CTARQPropertySheet* sheet = window->GetFormView()->GetSheet();
  ASSERT_GE(sheet->GetPageCount(), 3);
  ASSERT_TRUE(sheet->SetActivePage(2));
  closeWith(true);
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_NE(window->GetFormView()->GetSheet(), nullptr);
  EXPECT_EQ(window->GetFormView()->GetSheet()->GetActiveIndex(), 2);
  ASSERT_TRUE(window->GetFormView()->GetSheet()->SetActivePage(0));
  closeWith(false);
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_EQ(window->GetFormView()->GetSheet()->GetActiveIndex(), 2);
  closeWith(false);
  program.Finish();
}

VARDOLIN_DB_TEST_SUITE(IngredientWindowProgramTest);
