// An example ingredient in its window, as a new user meets it in the started window program on
// both backends: the editor sheet above the report, Print to PDF through the print dialog (one
// file, read back), Export Report to a text file, a preview refused while no ingredient section
// is chosen; and the pictures of the window and of its print dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/AppTestSupport.h"
#include "app/IngredientDoc.h"
#include "app/VardolinApp.h"
#include "food/BaseFoodInterface.h"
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
#include "support/TestPaths.h"
#include "windowbase/CommandIds.h"
#include "windowbase/TARQPropertySheet.h"

using reportdocuments::CIngredientReportChildFrame;
using reportdocuments::CIngredientReportView;

namespace {

QString RunProgram(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

void ChooseIngredientSections(CPreferences& prefs, const std::vector<int>& ids) {
  CReportSectionChoiceList list(1);
  prefs.GetReportInfoList(true, list);
  for (CReportSectionChoice choice : list.Choices()) {
    choice.selected = std::find(ids.begin(), ids.end(), choice.id) != ids.end();
    list.SetReportSectionChoice(choice.id, choice);
  }
  prefs.SetReportInfoList(1, true, list);
}

class IngredientWindowProgramTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    folders.UseDatabase(Settings(), IsPostgres());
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
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
  platform::HeadlessFileChoiceService choices;
  platform::ScopedFileChoiceService choiceScope(&choices);

  // The example ingredients in the database; the flour is opened as its document.
  ExampleData examples = ReadExampleData(testsupport::SourcePath(QStringLiteral("examples")));
  ASSERT_FALSE(examples.ingredients.empty());
  {
    const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
    QString error;
    for (auto& item : examples.ingredients) ASSERT_EQ(item->SaveToDB(conn, error), 0) << error.toStdString();
  }
  const int key = examples.ingredients.front()->GetObjectKey().GetKey();
  const QString name = examples.ingredients.front()->GetName();
  auto document = std::make_unique<CIngredientDoc>();
  ASSERT_TRUE(document->OnOpenDocument(QStringLiteral("%1|-1|1.ing").arg(key))) << prompts.All().toStdString();

  // The ingredient's window in the framework's main window.
  CTARQMainFrame mainFrame(&app);
  program.InstallFrameHooks(mainFrame);
  mainFrame.setGeometry(0, 0, 1100, 760);
  mainFrame.show();
  auto* view = new CIngredientReportView;
  view->SetViewDocument(document.get());
  QPointer<CIngredientReportChildFrame> window = new CIngredientReportChildFrame;
  mainFrame.MdiArea()->addSubWindow(window);
  window->SetReportView(view);
  window->showMaximized();
  window->Activate();
  QApplication::processEvents();
  ASSERT_NE(window->GetFormView(), nullptr);
  ASSERT_NE(window->GetFormView()->GetSheet(), nullptr);  // the program's own ingredient editor
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Ingredient: ") + name);
  Save(mainFrame, QStringLiteral("ingredient-window.png"));

  CPreferences& prefs = *app.GetPreferences();
  ChooseIngredientSections(prefs, {71, 72, 73, 75, 76, 79});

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
  if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
    const QString text = RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(name)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Nutrients")));
    EXPECT_TRUE(text.contains(QStringLiteral("User Code: EX-FLOUR")));
  }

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
  ChooseIngredientSections(prefs, {});
  const int before = prompts.Texts().size();
  mainFrame.Execute(windowbase::kCommandFilePrintPreview);
  ASSERT_GT(prompts.Texts().size(), before);
  EXPECT_EQ(prompts.Texts().back(), QString::fromLatin1(CIngredientReportView::kNoSectionsText));
  EXPECT_FALSE(view->IsInPrintPreview());

  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  document.reset();
  program.Finish();
}

VARDOLIN_DB_TEST_SUITE(IngredientWindowProgramTest);
