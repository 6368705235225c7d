// Print to PDF from each item window (person, recipe, ingredient) as a new user meets it, on
// both backends: with the preferences untouched the report's sections chosen by default are
// ticked in the print dialog and OK writes the file; with every section unticked the dialog
// still lists them, OK stays off until one is ticked, and then the file is written; a preview
// with no section chosen is refused with the reason. The print dialog is answered through its
// own controls once it is up. A PDF the disk cannot hold is reported and leaves the earlier file.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "ItemProgramSupport.h"
#include "app/BaseFoodDocument.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "platform/FileChoice.h"
#include "report/framework/DocumentReportControlView.h"
#include "report/framework/PrintReportDialog.h"
#include "settings/Preferences.h"
#include "support/DbTest.h"
#include "support/FullDiskPdf.h"
#include "support/PdfTools.h"
#include "util/LongVector.h"
#include "windowbase/CommandIds.h"

namespace {

using reportframework::CPrintReportDialog;

class ItemWindowPrintToPdfTest : public ItemProgramDbTest {
 protected:
  // Print to PDF from the main window into the file; the print dialog, once up, is answered by
  // the clicks. False when no file was written.
  bool PrintToPdf(CTARQMainFrame& frame, platform::HeadlessFileChoiceService& choices, const QString& pdf,
                  std::function<void(CPrintReportDialog&)> clicks) {
    choices.QueueAnswer(pdf);
    WhenModal<CPrintReportDialog>([clicks](CPrintReportDialog& dialog) {
      clicks(dialog);
      if (dialog.isVisible()) {
        ADD_FAILURE() << "the print dialog stays open";
        dialog.reject();
      }
    });
    EXPECT_TRUE(frame.Execute(windowbase::kCommandFilePrintToPdf));
    return QFile::exists(pdf);
  }
};

TEST_P(ItemWindowPrintToPdfTest, EachItemWindowPrintsItsDefaultSectionsAndLetsSectionsBeTickedWhenNoneIsChosen) {
  // The PDF is read back with poppler-utils, which scripts/setup installs: missing, the test fails.
  ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "pdftotext missing";
  frame::WindowProgram program(app, &prompts.service);
  frame::CTARQAppWindows* items = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartWithExamples(program, items));
  CTARQMainFrame& frame = items->Frame();
  platform::HeadlessFileChoiceService choices;
  platform::ScopedFileChoiceService choiceScope(&choices);
  QTemporaryDir files;
  CPreferences& prefs = *app.GetPreferences();

  const struct {
    const char* window;
    int kind;
    int open;
    const char* item;
    const char* defaults;  // the sections chosen by default
  } cases[] = {
      {"person", 3, framecmd::OpenPerson, "Maren Holt", "4,5,6,8,9,10,11"},
      {"recipe", 2, framecmd::OpenRecipe, "Banana bread", "31,32,34,39"},
      {"ingredient", 1, framecmd::OpenIngredient, "Wheat flour, white, all-purpose, enriched", "71,72,73,74,75,76"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    const QString item = QString::fromLatin1(c.item);
    ChooseInNextDialog(item);
    frame.Execute(c.open);
    ASSERT_NE(items->ActiveDocument(), nullptr) << prompts.All().toStdString();
    EXPECT_EQ(prefs.GetSelectedReportSections(c.kind).ToString(), QString::fromLatin1(c.defaults));

    // The defaults, ticked: OK writes the report.
    const QString chosen = files.filePath(QStringLiteral("%1-defaults.pdf").arg(QLatin1String(c.window)));
    ASSERT_TRUE(PrintToPdf(frame, choices, chosen, [](CPrintReportDialog& dialog) {
      EXPECT_TRUE(dialog.OkButton()->isEnabled());
      dialog.OkButton()->click();
    })) << prompts.All().toStdString();
    EXPECT_TRUE(testsupport::PdfPageText(chosen).contains(item));

    // None chosen: the sections are listed unticked and OK is off until the first is ticked.
    ChooseReportSections(prefs, c.kind, {});
    const QString ticked = files.filePath(QStringLiteral("%1-ticked.pdf").arg(QLatin1String(c.window)));
    ASSERT_TRUE(PrintToPdf(frame, choices, ticked, [](CPrintReportDialog& dialog) {
      QAbstractItemModel* sections = dialog.SectionList()->model();
      ASSERT_GT(sections->rowCount(), 0);
      EXPECT_FALSE(dialog.OkButton()->isEnabled());
      sections->setData(sections->index(0, 0), Qt::Checked, Qt::CheckStateRole);
      EXPECT_TRUE(dialog.OkButton()->isEnabled());
      dialog.OkButton()->click();
    })) << prompts.All().toStdString();
    EXPECT_FALSE(prefs.GetSelectedReportSections(c.kind).IsEmpty());

    // None chosen, Print Preview: refused with the reason.
    ChooseReportSections(prefs, c.kind, {});
    const int before = prompts.Texts().size();
    frame.Execute(windowbase::kCommandFilePrintPreview);
    ASSERT_GT(prompts.Texts().size(), before);
    EXPECT_EQ(prompts.Texts().back(), QString::fromLatin1(CDocumentReportControlView::kNoSectionsText));

    frame.Execute(framecmd::FileCloseAll);
  }
  program.Finish();
}

TEST_P(ItemWindowPrintToPdfTest, APdfTheDiskCannotHoldIsReportedAndTheEarlierFileKept) {
  frame::WindowProgram program(app, &prompts.service);
  frame::CTARQAppWindows* items = nullptr;
  ASSERT_NO_FATAL_FAILURE(StartWithExamples(program, items));
  CTARQMainFrame& frame = items->Frame();
  platform::HeadlessFileChoiceService choices;
  platform::ScopedFileChoiceService choiceScope(&choices);
  QTemporaryDir files;
  ChooseInNextDialog(QStringLiteral("Banana bread"));
  frame.Execute(framecmd::OpenRecipe);
  ASSERT_NE(items->ActiveDocument(), nullptr) << prompts.All().toStdString();
  const auto pressOk = [](CPrintReportDialog& dialog) { dialog.OkButton()->click(); };
  const QString path = files.filePath(QStringLiteral("recipe.pdf"));
  ASSERT_TRUE(PrintToPdf(frame, choices, path, pressOk)) << prompts.All().toStdString();
  // The window's command answers no result: the message and the files tell.
  testsupport::ExpectTheEarlierPdfKeptOnAFullDisk(path, prompts.service, [&] {
    PrintToPdf(frame, choices, path, pressOk);
    return false;
  });
  frame.Execute(framecmd::FileCloseAll);
  program.Finish();
}

VARDOLIN_DB_TEST_SUITE(ItemWindowPrintToPdfTest);

}  // namespace
