// Print to PDF from each item window (person, recipe, ingredient) as a new user meets it, on
// both backends: with the preferences untouched the report's sections chosen by default are
// ticked in the print dialog and OK writes the file; with every section unticked the dialog
// still lists them, OK stays off until one is ticked, and then the file is written; a preview
// with no section chosen is refused with the reason. Page Setup turns the paper of the next PDF,
// and a window laid out right to left prints its pages mirrored. The print dialog is answered
// through its own controls once it is up. A PDF the disk cannot hold is reported and leaves the
// earlier file.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QFile>
#include <QListView>
#include <QMdiArea>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "ItemProgramSupport.h"
#include "app/BaseFoodDocument.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "platform/FileChoice.h"
#include "platform/PrintPageMetrics.h"
#include "report/framework/DocumentReportControlView.h"
#include "report/framework/PageSetupDialog.h"
#include "report/framework/PrintReportDialog.h"
#include "report/framework/PrinterPageInstall.h"
#include "report/framework/ReportControl.h"
#include "settings/Preferences.h"
#include "support/DbTest.h"
#include "support/FullDiskPdf.h"
#include "support/PdfTools.h"
#include "util/LongVector.h"
#include "windowbase/CommandIds.h"

namespace {

using reportframework::CPrintReportDialog;

// Where a text starts on the first line that holds it; -1 when none does.
int TextColumn(const QString& text, const char* words) {
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (const qsizetype at = line.indexOf(QLatin1String(words)); at >= 0) return static_cast<int>(at);
  return -1;
}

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
  static void PressOk(CPrintReportDialog& dialog) { dialog.OkButton()->click(); }
  // The program started on the examples, and Banana bread opened from File > Open > Recipe.
  CBaseFoodDocument* StartOnBananaBread(frame::WindowProgram& program, frame::CTARQAppWindows*& items) {
    StartWithExamples(program, items);
    if (HasFatalFailure()) return nullptr;
    ChooseInNextDialog(QStringLiteral("Banana bread"));
    items->Frame().Execute(framecmd::OpenRecipe);
    return items->ActiveDocument();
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
  ASSERT_NE(StartOnBananaBread(program, items), nullptr) << prompts.All().toStdString();
  CTARQMainFrame& frame = items->Frame();
  platform::HeadlessFileChoiceService choices;
  platform::ScopedFileChoiceService choiceScope(&choices);
  QTemporaryDir files;
  const QString path = files.filePath(QStringLiteral("recipe.pdf"));
  ASSERT_TRUE(PrintToPdf(frame, choices, path, &PressOk)) << prompts.All().toStdString();
  // The window's command answers no result: the message and the files tell.
  testsupport::ExpectTheEarlierPdfKeptOnAFullDisk(path, prompts.service, [&] {
    PrintToPdf(frame, choices, path, &PressOk);
    return false;
  });
  frame.Execute(framecmd::FileCloseAll);
  program.Finish();
}

// File > Page Setup is the report windows': off once none is open. In the recipe window it
// turns the paper, and the next PDF of that window and of the recipe's spreadsheet window comes
// out on the turned paper.
TEST_P(ItemWindowPrintToPdfTest, PageSetupInAReportWindowTurnsThePaperOfTheNextPdf) {
  frame::WindowProgram program(app, &prompts.service);
  frame::CTARQAppWindows* items = nullptr;
  CBaseFoodDocument* bread = StartOnBananaBread(program, items);
  ASSERT_NE(bread, nullptr) << prompts.All().toStdString();
  CTARQMainFrame& frame = items->Frame();
  platform::HeadlessFileChoiceService choices;
  platform::ScopedFileChoiceService choiceScope(&choices);
  QTemporaryDir files;
  const auto pageSetupOffered = [] { return windowbase::ProgramCommands().Query(framecmd::PageSetup).enabled; };
  const QString portraitLetter = QStringLiteral("612 x 792 pts");
  const QString landscapeLetter = QStringLiteral("792 x 612 pts");
  EXPECT_TRUE(pageSetupOffered());
  const QString before = files.filePath(QStringLiteral("before.pdf"));
  ASSERT_TRUE(PrintToPdf(frame, choices, before, &PressOk)) << prompts.All().toStdString();
  EXPECT_TRUE(testsupport::PdfInfo(before, QStringLiteral("Page size")).startsWith(portraitLetter));

  bool shown = false;
  WhenModal<reportframework::CPageSetupDialog>([&shown](reportframework::CPageSetupDialog& dialog) {
    shown = true;
    dialog.LandscapeButton()->click();
    dialog.accept();
  });
  frame.Execute(framecmd::PageSetup);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(platform::CurrentPrinterPage().landscape);
  const QString turned = files.filePath(QStringLiteral("turned.pdf"));
  ASSERT_TRUE(PrintToPdf(frame, choices, turned, &PressOk)) << prompts.All().toStdString();
  EXPECT_TRUE(testsupport::PdfInfo(turned, QStringLiteral("Page size")).startsWith(landscapeLetter))
      << testsupport::PdfInfo(turned, QStringLiteral("Page size")).toStdString();

  // The spreadsheet window offers it too and prints on the same paper.
  ASSERT_NE(items->ShowView(*bread, QStringLiteral("CRecipeSpreadsheetReportView")), nullptr);
  EXPECT_TRUE(pageSetupOffered());
  const QString sheet = files.filePath(QStringLiteral("spreadsheet.pdf"));
  ASSERT_TRUE(PrintToPdf(frame, choices, sheet, &PressOk)) << prompts.All().toStdString();
  EXPECT_TRUE(testsupport::PdfInfo(sheet, QStringLiteral("Page size")).startsWith(landscapeLetter));

  frame.Execute(framecmd::FileCloseAll);
  EXPECT_FALSE(pageSetupOffered());
  program.Finish();
}

// With nothing set by the user (no printer, the printer question of Label Display answered with
// OK), the label page prints on the paper of the reports and of Page Setup: US Letter.
TEST_P(ItemWindowPrintToPdfTest, TheLabelPagePrintsOnTheReportsPaperWhenTheUserSetNothing) {
  frame::WindowProgram program(app, &prompts.service);
  frame::CTARQAppWindows* items = nullptr;
  ASSERT_NE(StartOnBananaBread(program, items), nullptr) << prompts.All().toStdString();
  CTARQMainFrame& frame = items->Frame();
  platform::HeadlessFileChoiceService choices;
  platform::ScopedFileChoiceService choiceScope(&choices);
  QTemporaryDir files;
  const QString portraitLetter = QStringLiteral("612 x 792 pts");
  const QString report = files.filePath(QStringLiteral("report.pdf"));
  ASSERT_TRUE(PrintToPdf(frame, choices, report, &PressOk)) << prompts.All().toStdString();
  EXPECT_TRUE(testsupport::PdfInfo(report, QStringLiteral("Page size")).startsWith(portraitLetter));

  if (!reportframework::DefaultPrinterPage()) {
    bool asked = false;
    WhenModal<QPrintDialog>([&asked](QPrintDialog& dialog) {
      asked = true;
      dialog.accept();
    });
    frame.Execute(framecmd::LabelDisplay);
    EXPECT_TRUE(asked) << prompts.All().toStdString();
  } else {
    frame.Execute(framecmd::LabelDisplay);
  }
  ASSERT_NE(frame.MdiArea()->activeSubWindow(), nullptr);
  const QString label = files.filePath(QStringLiteral("label.pdf"));
  ASSERT_TRUE(PrintToPdf(frame, choices, label, &PressOk)) << prompts.All().toStdString();
  EXPECT_EQ(testsupport::PdfInfo(label, QStringLiteral("Page size")).left(portraitLetter.size()),
            testsupport::PdfInfo(report, QStringLiteral("Page size")).left(portraitLetter.size()));
  frame.Execute(framecmd::FileCloseAll);
  program.Finish();
}

// A report window laid out right to left prints its pages mirrored, as the grid lists do: its
// grids' first column at the right, their cells in the header's order.
TEST_P(ItemWindowPrintToPdfTest, ARightToLeftReportWindowPrintsItsPagesMirrored) {
  frame::WindowProgram program(app, &prompts.service);
  frame::CTARQAppWindows* items = nullptr;
  CBaseFoodDocument* bread = StartOnBananaBread(program, items);
  ASSERT_NE(bread, nullptr) << prompts.All().toStdString();
  CTARQMainFrame& frame = items->Frame();
  platform::HeadlessFileChoiceService choices;
  platform::ScopedFileChoiceService choiceScope(&choices);
  QTemporaryDir files;
  auto* view = dynamic_cast<CDocumentReportControlView*>(bread->GetFirstView());
  ASSERT_NE(view, nullptr);
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    const bool mirrored = direction == Qt::RightToLeft;
    SCOPED_TRACE(mirrored ? "right to left" : "left to right");
    view->GetReportControl()->setLayoutDirection(direction);
    const QString pdf = files.filePath(mirrored ? QStringLiteral("rtl.pdf") : QStringLiteral("ltr.pdf"));
    ASSERT_TRUE(PrintToPdf(frame, choices, pdf, &PressOk)) << prompts.All().toStdString();
    // The recipe's items: the header's first and last columns, a row's name and measure; the
    // page number at the page's right goes to its left.
    const QString text = testsupport::PdfPageText(pdf, 1);
    EXPECT_EQ(TextColumn(text, "Item Name") > TextColumn(text, "TARQ Code"), mirrored) << text.toStdString();
    const QString sugar = text.split(QLatin1Char('\n')).filter(QStringLiteral("Sugar, granulated")).value(0);
    EXPECT_EQ(sugar.indexOf(QStringLiteral("Sugar")) > sugar.indexOf(QStringLiteral("Cup")), mirrored)
        << sugar.toStdString();
    ASSERT_GE(TextColumn(text, "Page 1"), 0);
    EXPECT_EQ(TextColumn(text, "Page 1") < 10, mirrored);
  }
  frame.Execute(framecmd::FileCloseAll);
  program.Finish();
}

VARDOLIN_DB_TEST_SUITE(ItemWindowPrintToPdfTest);

}  // namespace
