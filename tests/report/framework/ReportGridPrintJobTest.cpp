// The grid print job: page ranges, the contrast, a job on a grid without rows, the PDF file
// name and file choice, and a whole grid printed to PDF and read back with another reader.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/FileChoice.h"
#include "platform/Paths.h"
#include "platform/PrintPageMetrics.h"
#include "platform/Prompt.h"
#include "report/framework/GridPrintList.h"
#include "report/framework/PDFPrinter.h"
#include "report/framework/PrintReportDialog.h"
#include "report/framework/ReportGrid.h"
#include "report/framework/ReportGridPrintJob.h"
#include "report/framework/ReportGridPrintMeasure.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportPrintInfo.h"
#include "report/framework/ReportsPrinter.h"
#include "report/framework/TARQReportPaintManager.h"
#include "settings/Preferences.h"
#include "support/FullDiskPdf.h"
#include "support/PdfTools.h"
#include "support/PrintQString.h"

using reportframework::CPDFPrinter;
using reportframework::CReportsPrinter;
using reportframework::ReportColumn;
using reportframework::ReportGridPrintJob;
using reportframework::ReportGridPrintMeasure;
using reportframework::ReportModel;
using testsupport::PdfInfo;
using testsupport::PdfPageText;

namespace {

// Each cell's text names its place, so text read back from a PDF can be traced to its cell: "r1c2"
// is the second row, third column. With rows 0 the model gets its columns only. Populate comes
// last, once the records are in.
void FillGrid(ReportModel& model, int columns, int rows) {
  for (int c = 0; c < columns; ++c)
    model.AddColumn(std::make_unique<ReportColumn>(c, QStringLiteral("Col%1").arg(c), 70));
  for (int r = 0; r < rows; ++r) {
    auto* record = model.AddRecord();
    for (int c = 0; c < columns; ++c) record->AddItem(QStringLiteral("r%1c%2").arg(r).arg(c));
  }
  model.Populate();
}

// The range keeps its direction: 3 to 1 counts down and is not taken as empty. Equal ends give a
// single page.
TEST(print_job, PageSequence) {
  struct Case {
    int from, to, min, max;
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {1, 3, 1, 9, {1, 2, 3}},
      {3, 1, 1, 9, {3, 2, 1}},
      {0, 20, 1, 4, {1, 2, 3, 4}},  // both ends clamped
      {2, 2, 1, 9, {2}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReportGridPrintJob::PageSequence(c.from, c.to, c.min, c.max), c.expected) << c.from << "-" << c.to;
}

TEST(print_job, ContrastClampedAndThresholded) {
  EXPECT_EQ(ReportGridPrintJob::ClampContrast(300), 255);
  EXPECT_EQ(ReportGridPrintJob::ClampContrast(-5), 0);
  // In the RGB32 format pixel() reports full opacity, as qRgb does, so the colours below compare
  // equal without regard to alpha.
  QImage image(2, 1, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(250, 250, 250));
  image.setPixel(1, 0, qRgb(255, 255, 255));
  ReportGridPrintJob::ToBlackAndWhite(image, 300);  // acts as 255: only pure white stays white
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
}

TEST(print_job, PdfNameCleanedAndCancelWritesNothing) {
  QTemporaryDir dir;
  // No answer is queued, and BeginPrintToPDF takes that as a cancelled choice: it returns false
  // and leaves the device null. The service still records what was proposed, which shows the
  // slash, colon and question mark each turned into a dash.
  platform::HeadlessFileChoiceService choices;
  platform::ScopedFileChoiceService installed(&choices);
  CPDFPrinter pdf;
  reportframework::ReportPrintInfo info;
  EXPECT_FALSE(pdf.BeginPrintToPDF(info, "a/b:c?d"));
  ASSERT_EQ(choices.Shown().size(), 1u);
  EXPECT_EQ(choices.Shown()[0].fileName, "a-b-c-d");
  EXPECT_EQ(choices.Shown()[0].defaultExtension, "pdf");
  EXPECT_EQ(info.device, nullptr);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

class print_pdf : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so a machine without the tool reports a
    // skip and not a failure.
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "pdfinfo (poppler-utils) missing";
  }
  // The current printer page outlives a test. Without this reset the landscape page set by one
  // test would reach the tests that run after it.
  void TearDown() override { platform::SetCurrentPrinterPage(std::nullopt); }

  // Prints the grid to a PDF through the file choice; answers the file.
  QString PrintToPdf(ReportModel& model, const std::vector<int>& pages = {}, std::vector<int>* printed = nullptr,
                     Qt::LayoutDirection direction = Qt::LeftToRight) {
    platform::HeadlessFileChoiceService choices;
    platform::ScopedFileChoiceService installed(&choices);
    // The counter gives a test that prints twice two files, grid1.pdf and grid2.pdf, so the second
    // print does not overwrite the first.
    const QString path = m_dir.filePath(QStringLiteral("grid%1.pdf").arg(++m_files));
    // Has to be queued before BeginPrintToPDF, which asks for the file.
    choices.QueueAnswer(path);
    CPDFPrinter pdf;
    reportframework::ReportPrintInfo info;
    EXPECT_TRUE(pdf.BeginPrintToPDF(info, "Grid"));
    CTARQReportPaintManager paint;
    ReportGridPrintMeasure measure(model, paint);
    CReportsPrinter printer;
    printer.Setup(0, 1.0, true, true, 1);
    CPreferences prefs;
    ReportGridPrintJob job(printer, measure, prefs);
    job.SetTitle("Fixture Grid");
    job.SetLayoutDirection(direction);
    // Counting needs the writer, so it can only come after BeginPrintToPDF. An empty page list
    // then stands for the whole grid, 1 to count.
    const int count = job.CountPages(*pdf.GetWriter());
    const bool done =
        job.Print(*pdf.GetWriter(), pages.empty() ? ReportGridPrintJob::PageSequence(1, count, 1, count) : pages, printed);
    // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and cannot be
    // used in a function that returns a QString.
    EXPECT_TRUE(done);
    // Ends the PDF with the outcome of the print; the path is handed out for reading only after
    // this.
    EXPECT_TRUE(pdf.EndPrintToPDF(done));
    return path;
  }

  // Deleted with the fixture, so a path from PrintToPdf is good only within its own test.
  QTemporaryDir m_dir;
  int m_files = 0;
};

TEST_F(print_pdf, GridReadBack) {
  ReportModel model;
  // Large enough to reach the third page, which is read below.
  FillGrid(model, 30, 120);
  const QString path = PrintToPdf(model);
  const int pages = PdfInfo(path, "Pages").toInt();
  EXPECT_GE(pages, 3);
  // US Letter in points: 8.5 x 72 = 612 and 11 x 72 = 792.
  EXPECT_TRUE(PdfInfo(path, "Page size").contains("612 x 792")) << PdfInfo(path, "Page size").toStdString();
  EXPECT_EQ(PdfInfo(path, "Title"), platform::ModuleBaseName() + " PDF File");
  QStringList page3;
  // Blank lines are dropped so that the first line left is the title and the last is the footer.
  for (const QString& line : PdfPageText(path, 3).split('\n'))
    if (!line.trimmed().isEmpty()) page3 << line;
  ASSERT_FALSE(page3.isEmpty());
  EXPECT_TRUE(page3.first().contains("Fixture Grid"));
  // The page number is the last line, at the right.
  EXPECT_TRUE(page3.last().trimmed() == "Page 3");
  EXPECT_GT(page3.last().indexOf("Page 3"), 40);
  EXPECT_TRUE(PdfPageText(path, 1).contains("r0c0"));
}

TEST_F(print_pdf, LandscapePageAndBackwardsRange) {
  platform::PrinterPage page = platform::FallbackPrinterPage();
  page.landscape = true;
  // Set before PrintToPdf so that the print takes it up; the page size read back then has its
  // sides swapped.
  platform::SetCurrentPrinterPage(page);
  ReportModel model;
  FillGrid(model, 30, 120);
  std::vector<int> printed;
  const QString path = PrintToPdf(model, {3, 2, 1}, &printed);
  EXPECT_EQ(printed, (std::vector<int>{3, 2, 1}));
  EXPECT_TRUE(PdfInfo(path, "Page size").contains("792 x 612")) << PdfInfo(path, "Page size").toStdString();
  // The printed number is that of the grid's page, not of its place in the file: with 3, 2, 1 the
  // file's first page says "Page 3".
  EXPECT_TRUE(PdfPageText(path, 1).contains("Page 3"));
  EXPECT_TRUE(PdfPageText(path, 3).contains("Page 1"));
}

TEST_F(print_pdf, NoRowsGivesOnePageWithHeaderAndFooter) {
  ReportModel model;
  FillGrid(model, 3, 0);
  const QString path = PrintToPdf(model);
  // A grid without rows still counts as one page, so the default range is 1 to 1 and the title and
  // page number are printed.
  EXPECT_EQ(PdfInfo(path, "Pages"), "1");
  const QString text = PdfPageText(path, 1);
  EXPECT_TRUE(text.contains("Fixture Grid"));
  EXPECT_TRUE(text.contains("Page 1"));
}

TEST_F(print_pdf, ARightToLeftGridPrintsItsPagesMirrored) {
  // Where a text starts on the first line of page 1 that holds it.
  const auto column = [](const QString& text, const QString& word) {
    // Positions are character offsets in the line, so they can be compared across lines. A word
    // that is not found gives -1.
    for (const QString& line : text.split('\n'))
      if (line.contains(word)) return static_cast<int>(line.indexOf(word));
    return -1;
  };
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
    ReportModel model;
    FillGrid(model, 3, 2);
    const QString text = PdfPageText(PrintToPdf(model, {}, nullptr, direction), 1);
    // Both directions share the checks below: left to right, Col0 stands before Col2, the
    // comparison is false and equals mirrored; right to left, both are true.
    const bool mirrored = direction == Qt::RightToLeft;
    // The first column at the right edge, the rows' cells in the same order as the header.
    EXPECT_EQ(column(text, "Col0") > column(text, "Col2"), mirrored) << text.toStdString();
    EXPECT_EQ(column(text, "r1c0") > column(text, "r1c2"), mirrored);
    EXPECT_EQ(column(text, "Col0") > column(text, "Fixture Grid"), mirrored);
    // The page number, at the right of a page, goes to the left.
    ASSERT_GE(column(text, "Page 1"), 0);
    // A missing number would give -1, which is below 10 and would pass as mirrored; the assertion
    // before this rules that out.
    EXPECT_EQ(column(text, "Page 1") < 10, mirrored);
  }
}

}  // namespace

// Goes through PrintGridList, with its dialog and file choice, and not through the print job
// directly. The first print makes a good file; the second, run by the helper, aims at the same
// path.
TEST_F(print_pdf, AListPdfThatCannotBeWrittenWholeIsReportedAndKeepsTheEarlierFile) {
  reportframework::ReportGrid grid;
  FillGrid(grid.GetModel(), 12, 200);
  platform::HeadlessFileChoiceService choices;
  platform::ScopedFileChoiceService installedChoices(&choices);
  // Handed to the helper below, which needs it to see what the user is told about the failed
  // print.
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService installedPrompts(&prompts);
  // The user ticks Print to file and presses OK.
  reportframework::ScopedPrintDialogAnswer answer([](reportframework::CPrintReportDialogModel& model) {
    model.SetPrintToFile(true);
    model.OnOK();
  });
  const QString path = m_dir.filePath(QStringLiteral("list.pdf"));
  choices.QueueAnswer(path);
  // ASSERT, because without an earlier file there would be nothing for the second print to keep.
  ASSERT_TRUE(reportframework::PrintGridList(nullptr, grid, QStringLiteral("List")));
  testsupport::ExpectTheEarlierPdfKeptOnAFullDisk(path, prompts, [&] {
    // The first print used up its queued answer, so the path is queued again; the dialog answer
    // stays installed for both prints.
    choices.QueueAnswer(path);
    return reportframework::PrintGridList(nullptr, grid, QStringLiteral("List"));
  });
}
