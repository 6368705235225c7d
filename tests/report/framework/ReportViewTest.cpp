/*
 * Opens report views over small fixed grids and checks what a user would see of them: the pages
 * and texts of a printed PDF, the exports, the layout and placement kept between windows, and the
 * print preview. A test typically sets preferences or a grid, opens a view directly or in a frame
 * of an MDI area, gives it a command and reads the outcome from files, prompts or widgets. File
 * dialogs and messages are answered by headless services, whose answers must be queued before the
 * call that asks. The last test only draws a window for a screenshot.
 */
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QPrintPreviewDialog>
#include <QShortcut>
#include <QStandardPaths>
#include <QTest>

#include "ReportViewFixture.h"
#include "app/BaseFoodDocument.h"
#include "app/TARQDocument.h"
#include "food/BaseFoodInterface.h"
#include "platform/FileChoice.h"
#include "platform/IniFile.h"
#include "platform/Prompt.h"
#include "report/framework/ReportChildFrame.h"
#include "report/framework/ReportContextMenus.h"
#include "report/framework/ReportControl.h"
#include "report/framework/ReportLayoutFile.h"
#include "report/framework/ReportSectionGridPrinter.h"
#include "report/framework/ReportsReportControlView.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "support/AnswerOverrides.h"
#include "support/FullDiskPdf.h"
#include "support/PdfTools.h"
#include "support/PrintQString.h"
#include "windowbase/CommandIds.h"
#include "windowbase/ScreenshotFixture.h"

using namespace reportviewtest;
using testsupport::PdfPageCount;
using testsupport::PdfPageText;

namespace {

CPreferences& Prefs() { return util::Preferences(); }

// An item document: its name is the caption.
struct FixtureDocument : CTARQDocument {
  QString GetItemName() const override { return QStringLiteral("Soup"); }
  int GetDocumentType() const override { return 2; }
  bool OnSaveDocument(const QString&) override { return true; }
};

// Stores the ids, in the order given and all marked as chosen, as the section list of one kind of
// document. The kind has to match the view's GetObjectType: 2 for the default fixture view, 3 for
// the person report.
void ChooseSections(int kind, const std::vector<int>& ids) {
  CReportSectionChoiceList list(kind);
  for (const int id : ids)
    list.AddReportSectionChoice(CReportSectionChoice(id, true, QStringLiteral("Section %1").arg(id)));
  Prefs().SetReportInfoList(kind, true, list);
}

// A grid of three columns A, B, C (items 0-2) for a view.
CReportControl* NewGrid() {
  auto* grid = new CReportControl(nullptr);
  auto& model = grid->GetModel();
  model.AddColumn(std::make_unique<reportframework::ReportColumn>(0, QStringLiteral("A"), 100));
  model.AddColumn(std::make_unique<reportframework::ReportColumn>(1, QStringLiteral("B"), 80));
  model.AddColumn(std::make_unique<reportframework::ReportColumn>(2, QStringLiteral("C"), 60));
  for (int i = 0; i < 3; ++i) {
    auto* record = model.AddRecord();
    // Each caption names its row and column, r2c0 for the first cell of the third row, so a test
    // can tell a moved column from a sorted row.
    for (int c = 0; c < 3; ++c) record->AddItem(QStringLiteral("r%1c%2").arg(i).arg(c));
  }
  model.Populate();
  return grid;
}

// A report frame with two panes: the first gets its window when it first shows.
class TwoPaneFrame : public CReportChildFrame {
 public:
  void CreatePanes() override {
    notes = AddPane(QStringLiteral("Notes"), Qt::RightDockWidgetArea);
    keys = AddPane(QStringLiteral("Function Keys"), Qt::BottomDockWidgetArea);
  }
  // A pane that was given its window a second time would push this count above the number of
  // panes.
  bool AttachPane(QDockWidget* pane) override {
    ++attached;
    pane->setWidget(new QWidget);
    return true;
  }
  QDockWidget* notes = nullptr;
  QDockWidget* keys = nullptr;
  int attached = 0;
};

// Shows the view, with a grid of its own, in a new frame of the area; answers the frame.
template <class Frame = CReportChildFrame>
Frame* OpenInFrame(QMdiArea& area, CReportControlView* view) {
  // The grid goes into the view before the frame takes it, so that a layout kept for the view's
  // class has columns to be applied to; the values set by NewGrid are what a restored layout
  // overrides.
  auto* frame = new Frame;
  view->SetReportControl(NewGrid());
  area.addSubWindow(frame);
  frame->SetReportView(view);
  frame->show();
  return frame;
}

// A fixture report view of the document in a two-pane frame.
TwoPaneFrame* OpenFixture(QMdiArea& area, CTARQDocument& document, FixtureReportView*& view) {
  // SetViewDocument puts the view into the document's list of views, while Initialize gives the
  // handler the document that it answers from GetDocument.
  view = new FixtureReportView;
  view->SetViewDocument(&document);
  view->Handler().Initialize(&document);
  return OpenInFrame<TwoPaneFrame>(area, view);
}

// Gives each test its own folders, prompts and file choices, and known print preferences. The
// order of the members matters: the two scopes are declared last and so are destroyed first, while
// the services they point to still exist.
class ReportViewTest : public ::testing::Test {
 protected:
  ReportViewTest() : m_prompts(nullptr), m_promptScope(&m_prompts), m_choiceScope(&choices) {
    reportframework::SetReportGridPrinterMaker(reportframework::MakeReportSectionGridPrinter);
    CPreferences& prefs = Prefs();
    prefs.PrintPageNumbers = 1;
    prefs.PageNumbersPos = QStringLiteral("Bottom Right");
    prefs.PrintDate = 0;
    prefs.PrintTitle = 1;
    prefs.HeaderText = QStringLiteral("Fixture Header");
    prefs.FooterText = QStringLiteral("Fixture Footer");
    prefs.BitmapFilepath.clear();
  }
  ~ReportViewTest() override { reportframework::SetReportGridPrinterMaker({}); }

  // Prints the view to a PDF file of the test's folder through the file choice.
  QString PrintToPdf(FixtureReportView& view) {
    const QString path = QDir(folders.folder.path()).filePath(QStringLiteral("report.pdf"));
    // Removes the file of an earlier print, so that what a test reads can only come from this one.
    QFile::remove(path);
    // Queued before the print, because the choice is answered at once; with nothing queued it
    // counts as cancelled.
    choices.QueueAnswer(path);
    EXPECT_TRUE(view.PrintToPdf());
    return path;
  }

  AppFolders folders;
  platform::HeadlessFileChoiceService choices;

 protected:
  platform::HeadlessPromptService m_prompts;
  platform::ScopedPromptService m_promptScope;
  platform::ScopedFileChoiceService m_choiceScope;
};

}  // namespace

// Ids are replaced in place and nothing is sorted or made unique: 18, 53, 19 gives 19 and 20 for
// the 18, 54 and 55 for the 53, and then the 19 once more.
TEST(DocumentReportControlView, ChosenBarGraphsBecomeTheirPairs) {
  const struct {
    std::vector<int> chosen;
    const char* ids;
  } cases[] = {
      {{31, 18, 46}, "31,19,20,46"},
      {{53}, "54,55"},
      {{18, 53, 19}, "19,20,54,55,19"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    CLongVector ids;
    for (const int id : c.chosen) ids.Add(id);
    EXPECT_EQ(CDocumentReportControlView::ExpandChosenSectionIds(ids).ToString(), QString::fromLatin1(c.ids));
  }
  CDocumentReportControlView view;
  for (const int id : {17, 46, 52}) EXPECT_FALSE(view.PrintsHeaderFooter(id)) << id;
  for (const int id : {0, 18, 31, 48}) EXPECT_TRUE(view.PrintsHeaderFooter(id)) << id;
}

TEST_F(ReportViewTest, ADocumentReportPrintsToPdfWithHeadersWhereItsSectionsAllowThem) {
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "pdfinfo (poppler-utils) missing";
  Prefs().ShowLabelNutrientsOnly = 0;
  // Six sections, of which 53 turns into two, give the seven pages expected below.
  ChooseSections(2, {31, 52, 48, 46, 53, 17});
  FixtureDocument document;
  FixtureReportView view;
  view.SetViewDocument(&document);
  view.Handler().Initialize(&document);
  const QString path = PrintToPdf(view);
  ASSERT_EQ(PdfPageCount(path), 7);

  // Each section opens its page; 53 printed as 54 and 55.
  const int sections[] = {31, 52, 48, 46, 54, 55, 17};
  for (int page = 1; page <= 7; ++page) {
    const int id = sections[page - 1];
    SCOPED_TRACE(id);
    const QString text = PdfPageText(path, page);
    EXPECT_TRUE(text.contains(QStringLiteral("Section %1").arg(id)));
    // Row 2 is the last of a section's three rows, so finding it shows that the section was
    // printed to its end.
    EXPECT_TRUE(text.contains(QStringLiteral("s%1row2").arg(id)));
    const bool framed = id != 17 && id != 46 && id != 52;
    EXPECT_EQ(text.contains(QStringLiteral("Fixture Header")), framed);
    EXPECT_EQ(text.contains(QStringLiteral("Fixture Footer")), framed);
    EXPECT_EQ(text.contains(QStringLiteral("Page %1").arg(page)), framed);
    EXPECT_EQ(text.contains(QStringLiteral("* Denotes non-label nutrients. (values are unrounded)")), id == 48);
  }
  EXPECT_FALSE(PdfPageText(path, 5).contains(QStringLiteral("Section 53")));

  // With label nutrients only, the spreadsheet page has no footnote.
  Prefs().ShowLabelNutrientsOnly = 1;
  // This print replaces the file of the first one at the same path, so everything about the first
  // must have been read by now.
  const QString again = PrintToPdf(view);
  EXPECT_FALSE(PdfPageText(again, 3).contains(QStringLiteral("Denotes")));
  // Proves that page 3 is still the spreadsheet page, so the missing footnote above is not just a
  // shifted page.
  EXPECT_TRUE(PdfPageText(again, 3).contains(QStringLiteral("Section 48")));
}

// Kind 3 is used in both the stored choice and the view; 18 becomes 19 and 20, so two chosen
// sections fill three pages.
TEST_F(ReportViewTest, APersonReportPrintsTheBarGraphPairForEighteen) {
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "pdfinfo (poppler-utils) missing";
  ChooseSections(3, {18, 31});
  FixtureReportView view(3);
  FixtureDocument document;
  view.Handler().Initialize(&document);
  const QString path = PrintToPdf(view);
  ASSERT_EQ(PdfPageCount(path), 3);
  EXPECT_TRUE(PdfPageText(path, 1).contains(QStringLiteral("Section 19")));
  EXPECT_TRUE(PdfPageText(path, 2).contains(QStringLiteral("Section 20")));
  EXPECT_TRUE(PdfPageText(path, 3).contains(QStringLiteral("Section 31")));
}

TEST_F(ReportViewTest, ACancelledPdfChoicePrintsNothing) {
  ChooseSections(2, {31});
  FixtureReportView view;
  FixtureDocument document;
  view.Handler().Initialize(&document);
  EXPECT_FALSE(view.PrintToPdf());  // no answer queued: cancelled
  EXPECT_EQ(choices.Shown().size(), 1u);
  // A cancel must not leave the printer in its PDF mode, which would carry over to the next print.
  EXPECT_FALSE(view.GetPdfPrinter().IsPrintToPDF());
}

TEST_F(ReportViewTest, APdfThatCannotBeWrittenWholeIsReportedAndKeepsTheEarlierFile) {
  ChooseSections(2, {31});
  FixtureReportView view;
  FixtureDocument document;
  view.Handler().Initialize(&document);
  const QString path = PrintToPdf(view);
  testsupport::ExpectTheEarlierPdfKeptOnAFullDisk(path, m_prompts, [&] {
    // Calls the view itself, because the fixture's helper removes the earlier file, the very one
    // that has to survive here.
    choices.QueueAnswer(path);
    return view.PrintToPdf();
  });
  EXPECT_FALSE(view.GetPdfPrinter().GetWriter());
}

namespace {
// A context that counts the connections asked for and gives none.
class CountingContext : public DataAccessOverride {
 public:
  // Counts before it answers null, so a test sees both that a connection was asked for and how the
  // export copes with not getting one.
  daxLayer::ConnectionPtr OpenDatabaseConnection() override {
    ++opened;
    return nullptr;
  }
  int opened = 0;
};
}  // namespace

TEST_F(ReportViewTest, TheXmlExportAsksItsPathFirstAndACancelOpensNoConnection) {
  // Works by being alive: nothing below passes it on, yet the export's request for a connection
  // arrives at it.
  CountingContext context;
  CBaseFoodDocument document;
  FixtureReportView view;
  view.SetViewDocument(&document);
  view.Commands().OnCommand(CDocumentReportControlView::kCommandExportXml);  // cancelled
  ASSERT_EQ(choices.Shown().size(), 1u);
  EXPECT_EQ(choices.Shown()[0].defaultExtension, QStringLiteral("tqx"));
  EXPECT_TRUE(choices.Shown()[0].save);
  // Still none: the path is asked for first, and the cancel ended the export before the database
  // was touched.
  EXPECT_EQ(context.opened, 0);

  // A chosen path asks for the connection; without one the export fails with its message.
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService scope(&prompts);
  choices.QueueAnswer(QDir(folders.folder.path()).filePath(QStringLiteral("soup.tqx")));
  view.ExportToXml();
  EXPECT_EQ(context.opened, 1);
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("Export failed. Failed to open database connection."));
  view.SetViewDocument(nullptr);
}

TEST_F(ReportViewTest, TheLayoutOfEachViewClassIsKeptWhenItsFrameCloses) {
  const QString file = reportframework::ReportLayoutFilePath();
  // The data folder is new for each test, so a layout found later was written by the windows
  // closed below.
  ASSERT_FALSE(QFile::exists(file));
  QMdiArea area;
  area.resize(900, 700);
  area.show();

  // Two view classes, each with its grid: the first close writes each one's section.
  auto* analysis = new CReportsReportControlView;
  auto* analysisFrame = OpenInFrame(area, analysis);
  auto* document = new CDocumentReportControlView;
  auto* documentFrame = OpenInFrame(area, document);

  auto& model = analysis->GetReportControl()->GetModel();
  // B is widened, then C moves to the front, giving C, A, B. From there positions and item indexes
  // differ: B is at position 2 with item index 1, which is why SortByColumn gets 2 and the
  // restored sort answers 1.
  model.GetColumn(1)->SetWidth(150);
  model.MoveColumn(2, 0);
  analysis->GetReportControl()->SortByColumn(2, false);  // column B, now third
  document->GetReportControl()->GetModel().GetColumn(0)->SetWidth(42);
  analysis->SetFreezeColumnsCount(2);
  analysisFrame->close();
  documentFrame->close();
  // A closed frame is deleted by a posted event, and no event loop runs here to deliver it, so it
  // is sent by hand before the file is looked at.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(QFile::exists(file));

  // The next open of each class restores its own widths, order and sorting.
  auto* reopened = new CReportsReportControlView;
  auto* reopenedFrame = OpenInFrame(area, reopened);
  const auto& back = reopened->GetReportControl()->GetModel();
  EXPECT_EQ(back.GetColumn(0)->GetItemIndex(), 2);
  EXPECT_EQ(back.GetColumn(2)->GetWidth(), 150);
  EXPECT_EQ(reopened->GetReportControl()->GetSortItemIndex(), 1);
  EXPECT_FALSE(reopened->GetReportControl()->IsSortIncreasing());
  // Sorted by B downwards, the row with r2c1 leads. GetItem counts items, not positions, so item 0
  // is still A's cell.
  EXPECT_EQ(back.GetRows().front()->GetItem(0)->GetCaption(), QStringLiteral("r2c0"));
  // The frozen columns of the file, over the none the view sets up.
  EXPECT_EQ(reopened->GetReportControl()->GetFreezeColumnsCount(), 2);

  auto* other = new CDocumentReportControlView;
  auto* otherFrame = OpenInFrame(area, other);
  // The other class got its 42 back but nothing of the first one's order, sort or frozen columns,
  // so the two sections of the file do not mix.
  EXPECT_EQ(other->GetReportControl()->GetModel().GetColumn(0)->GetWidth(), 42);
  EXPECT_EQ(other->GetReportControl()->GetModel().GetColumn(0)->GetItemIndex(), 0);
  EXPECT_EQ(other->GetReportControl()->GetSortItemIndex(), -1);
  EXPECT_EQ(other->GetReportControl()->GetFreezeColumnsCount(), 0);

  // A malformed file leaves the next grid as it was set up.
  reopenedFrame->close();
  otherFrame->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QFile broken(file);
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // Names the class in question but never closes its elements, so reading starts well and then
  // fails as XML.
  broken.write("<ReportControls><CReportsReportControlView>");
  broken.close();
  auto* last = new CReportsReportControlView;
  OpenInFrame(area, last);
  EXPECT_EQ(last->GetReportControl()->GetModel().GetColumn(0)->GetItemIndex(), 0);
  EXPECT_EQ(last->GetReportControl()->GetModel().GetColumn(1)->GetWidth(), 80);
}

TEST_F(ReportViewTest, AReportFrameKeepsCaptionPlacementAndClosesWithCtrlW) {
  ChooseSections(2, {31});
  QMdiArea area;
  area.resize(900, 700);
  area.show();
  FixtureDocument document;
  FixtureReportView* view = nullptr;
  TwoPaneFrame* frame = OpenFixture(area, document, view);
  QCoreApplication::processEvents();

  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Soup"));
  EXPECT_EQ(frame->GetActiveView(), view);
  EXPECT_EQ(frame->GetReportView(), view);
  ASSERT_EQ(frame->GetPanes().size(), 2);
  EXPECT_EQ(frame->attached, 2);  // each pane got its window when it first showed
  EXPECT_TRUE(view->IsPlacementRestored());
  // Moving the frame writes the placement straight away, without a close. It is kept under the
  // name CDocumentReportControlView, though the view is of a class derived from it, and the blanks
  // around 25 and 35 keep longer numbers from matching.
  frame->move(25, 35);
  EXPECT_TRUE(platform::ReadProfileString(folders.ini, QStringLiteral("CDocumentReportControlView"),
                                          QStringLiteral("Placement"), {}, 512)
                  .contains(QStringLiteral(" 25 35 ")));
  EXPECT_EQ(frame->notes->features() & QDockWidget::DockWidgetClosable, QDockWidget::DockWidgetFeatures{});

  // Ctrl+S in the report window goes on to the program's Save.
  int saves = 0;
  QShortcut save(QKeySequence(Qt::CTRL | Qt::Key_S), &area);
  // Active in the whole application, so it fires while the grid has the focus, provided the grid
  // lets the key through.
  save.setContext(Qt::ApplicationShortcut);
  QObject::connect(&save, &QShortcut::activated, [&saves] { ++saves; });
  view->GetReportControl()->setFocus();
  QTest::keyClick(view->GetReportControl(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 1);

  // Expand all opens three levels.
  auto& model = view->GetReportControl()->GetModel();
  model.RemoveAllRecords();
  auto* top = model.AddRecord();
  top->AddItem(QStringLiteral("top"));
  auto* level = top;
  // A chain of four records under the top, five in all, so that the fourth level shows where the
  // expansion stops.
  for (int depth = 1; depth <= 4; ++depth) level = level->AddChild(std::make_unique<reportframework::ReportRecord>());
  model.Populate();
  view->Commands().OnCommand(CReportControlView::kCommandExpandAll);
  EXPECT_EQ(model.GetVisibleRows().size(), 4u);  // top and three levels below it

  // Ctrl+W closes the report view's frame.
  QPointer<CReportChildFrame> alive(frame);
  QTest::keyClick(view->GetReportControl(), Qt::Key_W, Qt::ControlModifier);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The guarded pointer turns null when Qt deletes the frame; the plain frame pointer must not be
  // used from here on.
  EXPECT_TRUE(alive.isNull());
  EXPECT_TRUE(document.GetViews().empty());
}

// The report grids' context menu command "&Export Report to File..." as a user meets it in an
// analysis window of a document: the window's caption, the header text, its grid's rows as shown
// (cells joined by tabs, a cell holding a tab quoted, a collapsed row's children left out) and
// the footer text.
using report_text_grid_view = ReportViewTest;

TEST_F(report_text_grid_view, ExportToFileWritesTheRowsOfTheWindowsGrid) {
  QMdiArea area;
  area.resize(900, 700);
  area.show();
  auto* view = new CReportsReportControlView;
  CReportChildFrame* frame = OpenInFrame(area, view);
  frame->setWindowTitle(QStringLiteral("Spreadsheet - Soup"));
  auto& model = view->GetReportControl()->GetModel();
  // A tab inside a cell would read as a new column, so the export puts this cell in quotes.
  model.GetRecord(1)->GetItem(1)->SetCaption(QStringLiteral("r1\tc1"));
  // The child's row is collapsed under the third record, so its text must be missing from the
  // file.
  model.GetRecord(2)->AddChild(std::make_unique<reportframework::ReportRecord>())->AddItem(QStringLiteral("hidden"));
  model.Populate();
  QCoreApplication::processEvents();

  // No extension is given; the export adds .txt, as the name opened below shows.
  const QString path = QDir(folders.folder.path()).filePath(QStringLiteral("soup"));
  choices.QueueAnswer(path);
  ASSERT_TRUE(view->Commands().OnCommand(reportframework::kCommandExportReportToFile));
  QFile file(path + QStringLiteral(".txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Lines end in a carriage return and line feed, and an empty line parts the rows from the header
  // above and the footer below.
  EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("Spreadsheet - Soup\r\n"
                                                              "Fixture Header\r\n"
                                                              "\r\n"
                                                              "r0c0\tr0c1\tr0c2\r\n"
                                                              "r1c0\t\"r1\tc1\"\tr1c2\r\n"
                                                              "r2c0\tr2c1\tr2c2\r\n"
                                                              "\r\n"
                                                              "Fixture Footer\r\n"));
  delete frame;
}

TEST_F(ReportViewTest, APreviewHidesThePanesAndClosingItRestoresThemAndKeepsTheDocument) {
  ChooseSections(2, {31, 52});
  QMdiArea area;
  area.resize(900, 700);
  area.show();
  FixtureDocument document;
  FixtureReportView* view = nullptr;
  TwoPaneFrame* frame = OpenFixture(area, document, view);
  frame->keys->hide();  // a pane hidden before stays hidden
  QCoreApplication::processEvents();

  ASSERT_TRUE(view->PreparePrinting());
  EXPECT_TRUE(view->IsInPrintPreview());
  QPrintPreviewDialog* preview = view->GetPreviewDialog();
  ASSERT_TRUE(preview);
  EXPECT_TRUE(frame->notes->isHidden());
  // The close feature is missing from a pane in the normal window and present while the preview
  // hides it; the end of the test checks that it is gone again.
  EXPECT_EQ(frame->notes->features() & QDockWidget::DockWidgetClosable, QDockWidget::DockWidgetClosable);
  QCoreApplication::processEvents();

  // Closes the dialog as the Escape key does. Events are run afterwards, so that what the closing
  // leaves to them is finished before the state is checked.
  preview->reject();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(view->IsInPrintPreview());
  EXPECT_FALSE(view->IsClosingPreview());
  EXPECT_FALSE(frame->notes->isHidden());
  EXPECT_TRUE(frame->keys->isHidden());
  EXPECT_EQ(frame->notes->features() & QDockWidget::DockWidgetClosable, QDockWidget::DockWidgetFeatures{});
  EXPECT_EQ(document.GetViews().size(), 1u);  // the document and its window stay open
  EXPECT_TRUE(frame->isVisible());
  delete frame;
}

namespace {
using Screenshots = ScreenshotFixture;

// A report frame with a notes pane and a function-keys pane around its grid.
class ScreenshotFrame : public CReportChildFrame {
 public:
  void CreatePanes() override {
    AddPane(QStringLiteral("Notes"), Qt::RightDockWidgetArea);
    AddPane(QStringLiteral("Function Keys"), Qt::BottomDockWidgetArea);
  }
  // Tells the panes apart by title: one not called Notes gets the text of the function keys.
  bool AttachPane(QDockWidget* pane) override {
    auto* text = new QLabel(pane->windowTitle() == QStringLiteral("Notes")
                                ? QStringLiteral("Serve chilled.\nKeeps three days.")
                                : QStringLiteral("F2 Edit    F3 Find    F5 Refresh    F9 Print Preview"));
    text->setMargin(6);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pane->setWidget(text);
    return true;
  }
};
}  // namespace

TEST_F(Screenshots, ReportWindowWithGridAndDocks) {
  AppFolders folders;
  QMdiArea area;
  area.resize(900, 560);
  auto* frame = new ScreenshotFrame;
  auto* view = new CReportsReportControlView;
  auto* grid = new CReportControl(nullptr);
  auto& model = grid->GetModel();
  const char* columns[] = {"Nutrient", "Value", "Per Serving", "% Rcmd"};
  const int widths[] = {220, 90, 110, 90};
  for (int c = 0; c < 4; ++c)
    model.AddColumn(std::make_unique<reportframework::ReportColumn>(c, QString::fromLatin1(columns[c]), widths[c]));
  const char* rows[][4] = {{"Calories", "245", "245 kcal", "12%"}, {"Protein", "8.2", "8.2 g", "16%"},
                           {"Total Fat", "9.1", "9.1 g", "14%"},   {"Saturated Fat", "2.3", "2.3 g", "12%"},
                           {"Carbohydrate", "33", "33 g", "11%"},  {"Dietary Fiber", "4.5", "4.5 g", "18%"},
                           {"Sodium", "410", "410 mg", "18%"},     {"Calcium", "120", "120 mg", "9%"}};
  for (const auto& row : rows) {
    auto* record = model.AddRecord();
    for (const char* cell : row) record->AddItem(QString::fromLatin1(cell));
  }
  model.Populate();
  view->SetReportControl(grid);
  area.addSubWindow(frame);
  frame->SetReportView(view);
  // Set by hand, since the view has no document to take a caption from.
  frame->setWindowTitle(QStringLiteral("Nutrient Analysis - Vegetable Soup"));
  area.show();
  frame->showMaximized();
  Save(area, QStringLiteral("report-window.png"));
}
