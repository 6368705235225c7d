// A report window's print commands offscreen: the print dialog (answered by the test), the job
// it chose on a PDF file or in the preview, and the preview's zoom steps and its end when the
// document changes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QProcess>
#include <QPrintPreviewWidget>
#include <QStandardPaths>

#include "ReportViewFixture.h"
#include "app/BaseFoodDocument.h"
#include "platform/FileChoice.h"
#include "platform/Prompt.h"
#include "report/framework/PrintReportDialog.h"
#include "report/framework/ReportChildFrame.h"
#include "report/framework/ReportControl.h"
#include "report/framework/ReportSectionGridPrinter.h"
#include "report/framework/TARQPreviewView.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "support/EventWait.h"
#include "support/PrintQString.h"
#include "windowbase/CommandIds.h"

using reportframework::CPrintReportDialogModel;
using reportframework::CTARQPreviewView;
using reportviewtest::FixtureReportView;

namespace {

// Drives the print commands of a real report view inside an MDI area and checks what comes out,
// either in the preview widget or in a PDF read back with the poppler tools. A test picks report
// sections in the preferences first, then opens the view, then sends a command. Scoped services
// stand in for the file and message prompts, and a scoped callback answers the print dialog, so
// nothing waits for a user. The chosen sections print one to a page here, which is why page counts
// follow from the section lists.
QString Tool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  process.waitForFinished(testsupport::kEventWaitMs);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Takes the number after the six characters of "Pages:" in pdfinfo's output, so "Pages:   2" gives
// 2. A tool that did not run or a file it could not read leaves no such line and gives 0.
int PagesOf(const QString& pdf) {
  for (const QString& line : Tool(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n')))
    if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
  return 0;
}

// A report view that notes whether its preview was still open when the document told it of a
// change.
class NotingView : public FixtureReportView {
 public:
  // The state is noted before the base class refreshes, so nothing the refresh does to the preview
  // can change the answer.
  void RefreshView(int hint) override {
    previewOpenAtUpdate = GetPreviewDialog() != nullptr && GetPreviewDialog()->isVisible();
    FixtureReportView::RefreshView(hint);
  }
  bool previewOpenAtUpdate = false;
};

// Menu texts may carry a mnemonic mark, so "Zoom &Out" matches "Zoom out". The first match wins;
// null means the preview has no such action.
QAction* ZoomAction(CTARQPreviewView& preview, const QString& text) {
  for (QAction* action : preview.findChildren<QAction*>())
    if (action->text().remove(QLatin1Char('&')).compare(text, Qt::CaseInsensitive) == 0) return action;
  return nullptr;
}

class PrintCommandsTest : public ::testing::Test {
 protected:
  PrintCommandsTest() {
    reportframework::SetReportGridPrinterMaker(reportframework::MakeReportSectionGridPrinter);
    area.resize(900, 700);
    area.show();
  }
  // The body runs before the members are destroyed, so the frame goes while the document, the area
  // and the prompt services still exist. Deletions that were only posted are then carried out here
  // instead of reaching into a later test. The printer maker is global and is emptied last.
  ~PrintCommandsTest() override {
    delete frame;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    reportframework::SetReportGridPrinterMaker({});
  }

  // Call this before the print command. The order of the ids is the page order: with 31, 35 and
  // 36, section 35 is on page 2.
  void ChooseSections(const std::vector<int>& ids) {
    CReportSectionChoiceList list(2);
    for (const int id : ids)
      list.AddReportSectionChoice(CReportSectionChoice(id, true, QStringLiteral("Section %1").arg(id)));
    util::Preferences().SetReportInfoList(2, true, list);
  }

  // The view of the document in a report frame of the area.
  NotingView& Open() {
    // The view gets its document and its control before the frame takes it and is shown. Call Open
    // once in a test: the fixture remembers a single frame, and that is the one its destructor
    // deletes.
    auto* view = new NotingView;
    view->SetViewDocument(&document);
    view->Handler().Initialize(&document);
    view->SetReportControl(new CReportControl(nullptr));
    frame = new CReportChildFrame;
    area.addSubWindow(frame);
    frame->SetReportView(view);
    frame->show();
    QApplication::processEvents();
    return *view;
  }

  // Pending events are handled first, so that a preview which is just opening or closing has
  // settled. Null means there is no preview dialog, or one of another type.
  CTARQPreviewView* PreviewOf(NotingView& view) {
    QApplication::processEvents();
    return dynamic_cast<CTARQPreviewView*>(view.GetPreviewDialog());
  }

  reportviewtest::AppFolders folders;
  CBaseFoodDocument document;
  QMdiArea area;
  CReportChildFrame* frame = nullptr;
  platform::HeadlessFileChoiceService choices;
  // Each scope is declared after the service it points to, so it ends before that service is
  // destroyed.
  platform::ScopedFileChoiceService choiceScope{&choices};
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService promptScope{&prompts};
};

}  // namespace

TEST_F(PrintCommandsTest, ThePreviewOpensAtItsLargestStepAndTwoZoomOutsShowTheFullPage) {
  ChooseSections({31, 35});
  NotingView& view = Open();
  ASSERT_TRUE(view.Commands().OnCommand(windowbase::kCommandFilePrintPreview));
  CTARQPreviewView* preview = PreviewOf(view);
  ASSERT_NE(preview, nullptr);
  QPrintPreviewWidget* pages = preview->GetPreviewWidget();
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->pageCount(), 2);
  EXPECT_EQ(preview->GetZoomState(), CTARQPreviewView::kLargest);
  const double full = preview->ZoomFactorOf(CTARQPreviewView::kFullPage);
  EXPECT_GT(pages->zoomFactor(), full);

  // Expand All and Collapse All wait for the preview to close.
  for (const int id : {CReportControlView::kCommandExpandAll, CReportControlView::kCommandCollapseAll}) {
    // A fresh state for each id keeps the answer for one command from carrying over to the next.
    platform::CommandState state;
    ASSERT_TRUE(view.Commands().OnUpdateCommand(id, state));
    EXPECT_FALSE(state.enabled) << id;
  }

  QAction* zoomOut = ZoomAction(*preview, QStringLiteral("Zoom out"));
  ASSERT_NE(zoomOut, nullptr);
  zoomOut->trigger();
  EXPECT_EQ(preview->GetZoomState(), CTARQPreviewView::kMiddle);
  EXPECT_GT(pages->zoomFactor(), full);
  zoomOut->trigger();
  EXPECT_EQ(preview->GetZoomState(), CTARQPreviewView::kFullPage);
  // The last step is a fit-in-view mode and not just a smaller factor; its factor must still equal
  // the one computed before any zooming.
  EXPECT_EQ(pages->zoomMode(), QPrintPreviewWidget::FitInView);
  EXPECT_DOUBLE_EQ(pages->zoomFactor(), full);
  zoomOut->trigger();  // the full page is the smallest step
  EXPECT_EQ(preview->GetZoomState(), CTARQPreviewView::kFullPage);

  preview->close();
  QApplication::processEvents();
  platform::CommandState state;
  view.Commands().OnUpdateCommand(CReportControlView::kCommandExpandAll, state);
  EXPECT_TRUE(state.enabled);
}

TEST_F(PrintCommandsTest, ADocumentClosesItsPreviewsBeforeItUpdatesItsViews) {
  ChooseSections({31});
  NotingView& view = Open();
  ASSERT_TRUE(view.PreparePrinting());
  ASSERT_NE(PreviewOf(view), nullptr);
  // Reaches NotingView::RefreshView, which records whether the preview was still visible. The view
  // must leave preview mode within this call, while the dialog pointer is checked only after
  // events have run.
  document.UpdateViews(nullptr, 0);
  EXPECT_FALSE(view.previewOpenAtUpdate);
  EXPECT_FALSE(view.IsInPrintPreview());
  QApplication::processEvents();
  EXPECT_EQ(view.GetPreviewDialog(), nullptr);
  // Ending the preview left no close request behind: the window closes at the first asking.
  EXPECT_TRUE(document.CanCloseFrame(&view));
}

TEST_F(PrintCommandsTest, PreviewInTheDialogWithPagesTwoToThreePreviewsThoseAndPrintsNothing) {
  ChooseSections({31, 35, 36, 39});
  NotingView& view = Open();
  int shown = 0;
  // Runs in place of the dialog. The upper page starts at "4" for the four sections; pages 2 to 3
  // then leave 3 - 2 + 1 = 2 pages in the preview.
  reportframework::ScopedPrintDialogAnswer answer([&](CPrintReportDialogModel& model) {
    ++shown;
    EXPECT_EQ(model.GetToText(), QStringLiteral("4"));
    model.SetFromText(QStringLiteral("2"));
    model.SetToText(QStringLiteral("3"));
    model.OnPrintPreview();
  });
  ASSERT_TRUE(view.Commands().OnCommand(windowbase::kCommandFilePrint));
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(choices.Shown().empty());  // nothing printed, no file asked for
  CTARQPreviewView* preview = PreviewOf(view);
  ASSERT_NE(preview, nullptr);
  ASSERT_NE(preview->GetPreviewWidget(), nullptr);
  EXPECT_EQ(preview->GetPreviewWidget()->pageCount(), 2);
  preview->close();
}

TEST_F(PrintCommandsTest, PrintToPdfGoesThroughTheLockedDialogToTheChosenPages) {
  // Without the tool PagesOf would give 0 and the test would fail for a reason unrelated to
  // printing.
  if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "poppler-utils missing";
  ChooseSections({31, 35, 36});
  NotingView& view = Open();
  reportframework::ScopedPrintDialogAnswer answer([](CPrintReportDialogModel& model) {
    EXPECT_TRUE(model.IsPrinterLocked());
    // The upper page is left as offered, so the job runs from page 2 to page 3, sections 35 and
    // 36.
    model.SetFromText(QStringLiteral("2"));
    model.OnOK();
  });
  const QString path = QDir(folders.folder.path()).filePath(QStringLiteral("soup.pdf"));
  // The answer has to be queued before the command, which asks for the file name while it runs.
  choices.QueueAnswer(path);
  ASSERT_TRUE(view.Commands().OnCommand(windowbase::kCommandFilePrintToPdf));
  // The PDF mode lasts for the one job and is off again when the command returns.
  EXPECT_FALSE(view.GetPdfPrinter().IsPrintToPDF());
  ASSERT_EQ(PagesOf(path), 2);
  // The "-" sends the text to standard output, where Tool reads it.
  const QString text = Tool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  EXPECT_FALSE(text.contains(QStringLiteral("s31row0")));
  EXPECT_TRUE(text.contains(QStringLiteral("s35row0")));
  EXPECT_TRUE(text.contains(QStringLiteral("s36row2")));

  // A cancelled dialog asks for no file and prints nothing.
  reportframework::ScopedPrintDialogAnswer cancel([](CPrintReportDialogModel& model) { model.OnCancel(); });
  // A cancelled command still counts as handled, hence true. The one file choice counted below is
  // that of the PDF job above.
  EXPECT_TRUE(view.Commands().OnCommand(windowbase::kCommandFilePrint));
  EXPECT_EQ(choices.Shown().size(), 1u);
}
