// The calories-and-fats pie chart window offscreen: a recipe's and a person's pies in a child
// frame, resized, refreshed, its menu and help, printed to PDF and previewed, and its picture.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>

#include "CalorieSourcesFixture.h"
#include "platform/FileChoice.h"
#include "platform/PrintPageMetrics.h"
#include "platform/Prompt.h"
#include "report/analysis/CaloriesAndFatsPieChartView.h"
#include "support/PdfTools.h"
#include "support/TestPaths.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/CommandIds.h"
#include "windowbase/Help.h"

using namespace sourcestest;
using testsupport::PdfPageCount;
using testsupport::PdfPageText;

namespace {

// A recipe window whose context menu is read instead of shown: its entries, "-" after the
// disabled ones.
class MenuRecordingPieView : public CRecipeCaloriesAndFatsPieChartView {
 public:
  // Entries add up over every menu the view opens and are not cleared, so a test that compares the
  // whole list should open the menu once.
  QStringList shown;

 protected:
  // Takes the place of the menu's own event loop: the actions are read and the call returns at
  // once, so a simulated click does not wait for a choice.
  void ExecContextMenu(QMenu& menu, const QPoint&) override {
    for (QAction* action : menu.actions()) shown << action->text() + (action->isEnabled() ? "" : "-");
  }
};

// Holds one document, one view and one child frame per test. Prompts and file choices go to
// headless services for the fixture's whole life, so a test queues its answers beforehand and
// reads afterwards what was shown.
class PieChartWindowTest : public CalorieSourcesTest {
 protected:
  void SetUp() override {
    CalorieSourcesTest::SetUp();
    // Moves the per-user data folder into a temporary one, so a test neither reads nor changes the
    // settings of whoever runs it. TearDown unsets it again because the environment belongs to the
    // whole process.
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    platform::SetCurrentPrinterPage(std::nullopt);  // US Letter
    area.resize(900, 700);
    area.show();
  }
  void TearDown() override {
    // The view keeps a plain pointer to the document, so the frame goes first. The members' own
    // destruction would run the other way round, document before area. Deleting is harmless when
    // no frame was opened, as the QPointer is then null.
    delete frame.data();
    windowbase::ProgramCommands().ClearActive();
    // The help test's opener captures a local variable by reference, which is gone by now; left in
    // place it would write to a dead object.
    windowbase::SetHelpOpener(nullptr);
    document.reset();
    CalorieSourcesTest::TearDown();
    qunsetenv("XDG_DATA_HOME");
  }

  // Shows a new view of the document in a child frame (its first update runs there).
  template <class View>
  View& Open(std::unique_ptr<CTARQDocument> opened) {
    // The fixture owns the document. A second Open in the same test would destroy the first
    // document while the earlier view still points at it.
    document = std::move(opened);
    auto* view = new View;
    view->SetViewDocument(document.get());
    frame = new CChildFrame;
    area.addSubWindow(frame);
    frame->SetView(view);
    frame->resize(700, 500);
    frame->show();
    frame->Activate();
    // Delivers the pending show, resize and layout events, so the caller gets a view that already
    // has its size.
    QApplication::processEvents();
    return *view;
  }

  QTemporaryDir dataHome;
  QTemporaryDir files;
  QMdiArea area;
  // Becomes null by itself if the frame is deleted elsewhere, so TearDown cannot delete it twice.
  QPointer<CChildFrame> frame;
  std::unique_ptr<CTARQDocument> document;
  // Each service is declared before the scope that points at it: members are destroyed in reverse
  // order, so the scope ends while its service still exists.
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService promptScope{&prompts};
  platform::HeadlessFileChoiceService choices;
  platform::ScopedFileChoiceService choiceScope{&choices};
};

using pie_window = PieChartWindowTest;

}  // namespace

TEST_F(pie_window, OpensWithItsCaptionAndTwoPiesThatFollowTheWindowsSize) {
  auto& view = Open<CRecipeCaloriesAndFatsPieChartView>(std::make_unique<CRecipeDoc>(SourcesRecipe(kUsualFats)));
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Calories and Fats: Stew"));
  CCaloriesAndFatsPieChartReportHandler& handler = *view.GetReportHandler();
  ASSERT_TRUE(handler.AreGraphsCreated());
  EXPECT_EQ(handler.GetTotalCaloriesGraph().GetSlices()[0].value, 16.0);
  EXPECT_EQ(handler.GetPrintView(), &view);

  // Sizing the view itself leaves the frame's borders out of the sum. Across, 10 + 400 + 10 + 400
  // + 10 makes 830; down, 10 above and 560 of pie leave 30 of the 600 below.
  view.resize(830, 600);
  EXPECT_EQ(handler.GetTotalCaloriesRect(), QRect(10, 10, 400, 560));
  EXPECT_EQ(handler.GetFatRect(), QRect(420, 10, 400, 560));
  // The frame refuses to become smaller than 550 x 400.
  frame->resize(300, 200);
  EXPECT_GE(frame->width(), 550);
  EXPECT_GE(frame->height(), 400);
  EXPECT_EQ(frame->GetMinTrackSize(), QSize(550, 400));
  EXPECT_TRUE(prompts.Shown().empty());
}

TEST_F(pie_window, ADocumentUpdateRefreshesThePies) {
  auto& view = Open<CRecipeCaloriesAndFatsPieChartView>(std::make_unique<CRecipeDoc>(SourcesRecipe(kUsualFats)));
  auto& recipeDocument = static_cast<CRecipeDoc&>(*document);
  // Changes the recipe behind the view's back; the pies can only learn of it through the
  // document's update on the next line.
  recipeDocument.GetRecipe()->RemoveItemAt(0);
  recipeDocument.UpdateAllViews(nullptr);
  for (const PieSlice& slice : view.GetReportHandler()->GetFatGraph().GetSlices()) EXPECT_EQ(slice.value, 0.0);
}

TEST_F(pie_window, APersonsWindowShowsTheDietLog) {
  auto& view = Open<CPersonCaloriesAndFatsPieChartView>(std::make_unique<CPersonDoc>(SourcesPerson()));
  EXPECT_EQ(view.GetObjectType(), 3);
  EXPECT_EQ(view.GetSectionId(), 17);
  EXPECT_EQ(view.GetReportHandler()->GetFatGraph().GetSlices()[1].value, 13.5);
  // Only the beginning is compared, which leaves open what the caption says after the name.
  EXPECT_TRUE(frame->windowTitle().startsWith(QStringLiteral("Calories and Fats: Ann Lee")));
}

TEST_F(pie_window, ARightClickOpensTheExportMenuAndF1ItsHelpTopic) {
  auto& view = Open<MenuRecordingPieView>(std::make_unique<CRecipeDoc>(SourcesRecipe(kUsualFats)));
  QTest::mouseClick(&view, Qt::RightButton, {}, QPoint(200, 200));
  // No entry ends in "-", so this checks that both exports are enabled as well as their order.
  EXPECT_EQ(view.shown,
            QStringList({QStringLiteral("&Export Report to File..."), QStringLiteral("&Export Report to Clipboard")}));

  // The program's own help page of the window.
  qputenv("VARDOLIN_HELP_DIR", testsupport::SourcePath("src/main/help").toLocal8Bit());
  QUrl opened;
  windowbase::SetHelpOpener([&opened](const QUrl& page) { opened = page; });
  windowbase::ProgramCommands().Execute(windowbase::kCommandHelp);
  // Unset at once, since later tests in the same process would otherwise inherit the folder.
  qunsetenv("VARDOLIN_HELP_DIR");
  EXPECT_EQ(opened.fileName(), QStringLiteral("182.html"));
  EXPECT_TRUE(prompts.Shown().empty());
}

TEST_F(pie_window, TheExportsWriteTheGraphsTextUnderTheCaption) {
  auto& view = Open<CRecipeCaloriesAndFatsPieChartView>(std::make_unique<CRecipeDoc>(SourcesRecipe(kUsualFats)));
  const QString graphs = view.GetReportHandler()->GetGraphsText(QLatin1Char('\t'));
  EXPECT_EQ(view.GetExportText(QLatin1Char('\t')), graphs);
  EXPECT_TRUE(graphs.startsWith(QStringLiteral("Source of Total Calories\r\nProtein\t16.00\r\n")));
  const QString expected = QStringLiteral("Calories and Fats: Stew\r\n") + graphs;

  // The name is given without an extension; the export is expected to add ".txt", and the file is
  // opened under that name below.
  const QString path = QDir(files.path()).filePath(QStringLiteral("pies"));
  choices.QueueAnswer(path);
  view.RunCommand(windowbase::kCommandExportReportToFile);
  QFile file(path + QStringLiteral(".txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file was opened without text mode, so the "\r\n" line ends are compared as written.
  EXPECT_EQ(QString::fromUtf8(file.readAll()), expected);

  view.RunCommand(windowbase::kCommandExportReportToClipboard);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
  // Export Analysis writes the recipe's row.
  EXPECT_TRUE(view.QueryCommand(windowbase::kCommandExportAnalysis).enabled);
  // Compares pointers: the export must be offered the document's own recipe, not a copy.
  EXPECT_EQ(view.GetExportAnalysisItem(), static_cast<CRecipeDoc&>(*document).GetRecipe());
}

TEST_F(pie_window, PrintsOnePageToPdfWithBothPiesUnderThePageHeader) {
  Prefs().PrintTitle = 1;
  auto& view = Open<CRecipeCaloriesAndFatsPieChartView>(std::make_unique<CRecipeDoc>(SourcesRecipe(kUsualFats)));
  document->SetTitle(QStringLiteral("Stew"));
  // Taken before printing, which lays the same graphs out for the page, to check afterwards that
  // the window's layout is restored.
  const QRect before = view.GetReportHandler()->GetTotalCaloriesRect();
  // Whatever range was asked for before, the report is one page.
  view.SetPrintRange(2, 5);
  const QString path = QDir(files.path()).filePath(QStringLiteral("pie.pdf"));
  choices.QueueAnswer(path);
  ASSERT_TRUE(view.PrintToPdf());
  EXPECT_EQ(PdfPageCount(path), 1);
  const QString text = PdfPageText(path);
  for (const char* expected : {"Calories and Fats: Stew", "Source of Total Calories", "Source of Calories from Fat",
                               "Protein", "16.0 %", "Saturated Fat (7-10%)", "13.5 %", "Other"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
  // The title line stands above the pies' titles.
  EXPECT_LT(text.indexOf(QStringLiteral("Calories and Fats: Stew")), text.indexOf(QStringLiteral("Source of")));
  // The window's graphs are back in their places, the document's title is its own again.
  EXPECT_EQ(view.GetReportHandler()->GetTotalCaloriesRect(), before);
  EXPECT_EQ(document->GetTitle(), QStringLiteral("Stew"));
}

TEST_F(pie_window, ThePreviewShowsOnePage) {
  auto& view = Open<CRecipeCaloriesAndFatsPieChartView>(std::make_unique<CRecipeDoc>(SourcesRecipe(kUsualFats)));
  // A leftover range of pages 2 to 5 must not change the preview's single page.
  view.SetPrintRange(2, 5);
  ASSERT_TRUE(view.PreparePrinting());
  QPrintPreviewDialog* preview = view.GetPreviewDialog();
  ASSERT_NE(preview, nullptr);
  auto* pages = preview->findChild<QPrintPreviewWidget*>();
  ASSERT_NE(pages, nullptr);
  pages->updatePreview();
  QApplication::processEvents();
  EXPECT_EQ(pages->pageCount(), 1);
  preview->close();
  // Runs what closing has queued before the flag is read, so the check holds whether the preview
  // ends at once or through an event.
  QApplication::processEvents();
  EXPECT_FALSE(view.IsInPrintPreview());
}

// The picture of docs/screenshots: saved into VARDOLIN_SCREENSHOT_DIR when set (scripts/screenshots),
// else into the test's own folder.
using Screenshots = PieChartWindowTest;

TEST_F(Screenshots, CaloriesAndFatsPieChartWindow) {
  QString folder = qEnvironmentVariable("VARDOLIN_SCREENSHOT_DIR");
  // The temporary folder is removed with the fixture, so without the variable the picture is saved
  // only to prove that it can be.
  if (folder.isEmpty()) folder = files.path();
  Open<CRecipeCaloriesAndFatsPieChartView>(std::make_unique<CRecipeDoc>(SourcesRecipe(kUsualFats)));
  frame->resize(760, 520);
  // Keeps the event loop running for 50 ms, so the resize and its repaint are done before the
  // frame is grabbed.
  QTest::qWait(50);
  const QImage picture = frame->grab().toImage();
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(picture.save(QDir(folder).filePath(QStringLiteral("pie-chart.png"))));
}
