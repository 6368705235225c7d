/*
 * Checks the document windows from their captions to their closing, along with stored placements,
 * a failed preview, the file dialog's filters and the window commands. A view is tied to a
 * document with SetViewDocument and handed to a CChildFrame with SetView; the frame's first update
 * then refreshes the view and restores its placement. Closing a main view goes through the
 * document, which may ask to save, while a report's frame closes alone. Closed frames are deleted
 * through the event loop, so tests deliver the deferred deletes before looking at pointers. The
 * command chain is shared, and closing tests expect it to end up empty.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "app/TARQDocument.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "platform/IniFile.h"
#include "platform/Prompt.h"
#include "support/PrintQString.h"
#include "support/WindowStateOverride.h"
#include "windowbase/BrowseFileDialog.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/CommandIds.h"
#include "windowbase/DocPropertySheetView.h"
#include "windowbase/FramePlacement.h"
#include "windowbase/WindowCommands.h"

using platform::HeadlessPromptService;
using platform::PromptAnswer;
using platform::ScopedPromptService;

namespace {
// An item document as the views see it: a name, and for a person the intake days.
struct ItemDocument : CTARQDocument {
  QString GetItemName() const override { return name; }
  // Hands over the days in either case; the returned flag tells the caller whether they count.
  // That is why the captions of Soup have no day part.
  bool GetIntakeDays(QList<IntakeDayCaption>& out) const override {
    out = days;
    return person;
  }
  // Claims success without writing, so a click on Save clears the change mark and the /tmp paths
  // in the tests are never created by it.
  bool OnSaveDocument(const QString&) override { return true; }
  QString name;
  bool person = false;
  QList<IntakeDayCaption> days;
};

// A report window: a secondary view.
class ReportView : public QLabel, public CTARQView {
 public:
  ReportView() : CTARQView(QStringLiteral("Report - %1"), 0) {}
  QString GetExportText(QChar) override { return text(); }
  // Counts the calls, so a test can tell that showing the frame updated the view once.
  void RefreshView(int hint) override { ++refreshes; }
  // Names the INI section of the stored placement; the tests read and write that section by the
  // same name.
  QString GetPlacementSection() const override { return QStringLiteral("ReportView"); }
  int refreshes = 0;
};

// The main view of a document in these tests: closing its frame asks the document first, where a
// ReportView's frame just goes.
class SheetView : public CDocPropertySheetView {
 public:
  SheetView() : CDocPropertySheetView(1338, QStringLiteral("Vardolin SQL - %1")) {}
};

// The program's INI file in a folder of the test's own.
struct AppWithIni {
  // The preferences must exist before they can be given the INI path, and the path needs the
  // temporary folder, which is therefore declared ahead of the app.
  AppWithIni() {
    app.SetPreferences(std::make_unique<CVDPreferences>());
    ini = QDir(folder.path()).filePath(QStringLiteral("VardolinSQL.ini"));
    app.GetPreferences()->SetIniFile(ini);
  }
  // Reads the file itself, not the frame, so it shows what was really stored; without an entry the
  // result is empty.
  QString Stored(const QString& section) const {
    return platform::ReadProfileString(ini, section, QStringLiteral("Placement"), {}, 512);
  }
  QTemporaryDir folder;
  QString ini;
  CVardolinApp app;
  // Placements, the profile request and the pies' legend, as the window program answers them.
  AppWindowStateScope windowState{app};
};
}  // namespace

TEST(ViewCaption, ShowsTheNameTheChangeMarkAndTheDiskFile) {
  // The caption grows in steps: "Soup", then " *" for unsaved changes, then the path. The path is
  // set from the start but appears after SetFromDiskFile(1). An empty format gives the bare name.
  ItemDocument soup;
  soup.name = QStringLiteral("Soup");
  soup.SetPathName(QStringLiteral("/tmp/soup.tqx"));
  soup.SetModifiedFlag(true);
  EXPECT_EQ(CTARQView::FormatCaption(QStringLiteral("Recipe - %1"), CTARQView::BuildCaptionName(soup)),
            QStringLiteral("Recipe - Soup *"));
  soup.SetFromDiskFile(1);
  EXPECT_EQ(CTARQView::BuildCaptionName(soup), QStringLiteral("Soup * - /tmp/soup.tqx"));
  EXPECT_EQ(CTARQView::FormatCaption(QString(), QStringLiteral("Soup")), QStringLiteral("Soup"));
}

// Covers the wording by the number of included days: some give a count, exactly one gives that
// day's own caption, and none adds nothing. With no days at all, 0 of 0 counts as all, so "All
// Days" wins over the bare name.
TEST(ViewCaption, APersonShowsTheIntakeDaysInTheAnalysis) {
  ItemDocument ann;
  ann.name = QStringLiteral("Ann");
  ann.person = true;
  const struct {
    QList<bool> included;
    const char* caption;
  } cases[] = {
      {{true, false, true, false, true}, "Ann | 3 of 5 Days"},
      {{true, true, true, true, true}, "Ann | All Days"},
      {{false, false, true, false, false}, "Ann | Day 3"},
      {{false, false, false, false, false}, "Ann"},
      {{}, "Ann | All Days"},
  };
  for (const auto& c : cases) {
    ann.days.clear();
    // Captions count from 1, so the entry at index 2 is the "Day 3" the third case expects.
    for (int i = 0; i < c.included.size(); ++i) ann.days.append({QStringLiteral("Day %1").arg(i + 1), c.included[i]});
    EXPECT_EQ(CTARQView::BuildCaptionName(ann), QString::fromLatin1(c.caption));
  }
}

TEST(DocPropertySheetView, SaveFollowsTheDocumentAndTheCaptionItsChanges) {
  HeadlessPromptService prompts(nullptr);
  ScopedPromptService scope(&prompts);
  ItemDocument doc;
  doc.name = QStringLiteral("Soup");
  doc.SetPathName(QStringLiteral("/tmp/soup.vdp"));
  auto* frame = new CChildFrame;
  auto* view = new SheetView;
  // The document is attached before the frame takes the view, so the frame's title can show its
  // name from the start.
  view->SetViewDocument(&doc);
  frame->SetView(view);
  frame->show();
  EXPECT_FALSE(view->SaveButton()->isEnabled());
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Vardolin SQL - Soup"));

  doc.SetModifiedFlag(true);
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Vardolin SQL - Soup *"));
  // The view's own caption stays without the mark; the star belongs to the frame's title.
  EXPECT_EQ(view->GetCaption(), QStringLiteral("Vardolin SQL - Soup"));
  view->EnableButtons(true);
  EXPECT_TRUE(view->SaveButton()->isEnabled());
  // The click runs the whole way: OnSaveDocument succeeds, the document drops its modified flag,
  // and button and title follow.
  QTest::mouseClick(view->SaveButton(), Qt::LeftButton);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_FALSE(view->SaveButton()->isEnabled());
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Vardolin SQL - Soup"));

  // A read-only document never enables Save; Print and Save As follow the flag.
  doc.SetModifiedFlag(true);
  doc.SetReadOnly(1);
  // The document is modified and enabling is asked for, so being read-only is what keeps Save off.
  // Save As stays available.
  view->EnableButtons(true);
  EXPECT_FALSE(view->SaveButton()->isEnabled());
  EXPECT_TRUE(view->SaveAsButton()->isEnabled());
  view->EnableButtons(false);
  EXPECT_FALSE(view->PrintButton()->isEnabled());
  EXPECT_TRUE(view->CloseButton()->isEnabled());
  // Without a document there are no states to report, which differs from reporting them all as
  // off.
  EXPECT_FALSE(CDocPropertySheetView::ButtonStates(true, nullptr).has_value());
  doc.SetModifiedFlag(false);
  // Deleting the frame takes its view along, and the view leaves the document's list. The document
  // is a local and outlives both.
  delete frame;
  EXPECT_TRUE(doc.GetViews().empty());
}

TEST(ChildFrame, CtrlWClosesTheDocumentOfAMainViewAndOnlyTheFrameOfAReport) {
  HeadlessPromptService prompts(nullptr);
  ScopedPromptService scope(&prompts);
  QMdiArea area;
  area.resize(800, 600);
  area.show();
  ItemDocument doc;
  doc.name = QStringLiteral("Soup");
  doc.SetTitle(QStringLiteral("Soup"));
  bool closed = false;
  // While the document closes, the command chain no longer asks it.
  bool chainHeldDocument = false;
  // The chain is inspected inside the handler because it is empty once the closing is over. The
  // closed flag proves the handler ran; without it, chainHeldDocument staying false would mean
  // nothing.
  doc.SetClosedHandler([&](CTARQDocument*) {
    closed = true;
    const auto chain = windowbase::ProgramCommands().Chain();
    chainHeldDocument = std::find(chain.begin(), chain.end(), &doc.Commands()) != chain.end();
  });

  auto* mainFrame = new CChildFrame;
  auto* sheet = new SheetView;
  sheet->SetViewDocument(&doc);
  mainFrame->SetView(sheet);
  area.addSubWindow(mainFrame);
  auto* reportFrame = new CChildFrame;
  auto* report = new ReportView;
  report->SetViewDocument(&doc);
  reportFrame->SetView(report);
  area.addSubWindow(reportFrame);
  mainFrame->show();
  reportFrame->show();
  EXPECT_EQ(report->refreshes, 1);  // the first update
  // These turn null when the frames are deleted, so the test can ask whether a frame is gone
  // without touching freed memory.
  QPointer<CChildFrame> mainAlive(mainFrame), reportAlive(reportFrame);

  // No other key binding of the frame competes for Ctrl+W (an ambiguous key runs nothing).
  for (QAction* action : reportFrame->systemMenu()->actions())
    EXPECT_FALSE(action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W))) << action->text().toStdString();

  // The report's frame goes alone.
  area.setActiveSubWindow(reportFrame);
  QTest::keyClick(report, Qt::Key_W, Qt::ControlModifier);
  // The frame is deleted by a posted event. No event loop runs here, so the event is delivered by
  // hand; until then reportAlive would still be set.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(reportAlive.isNull());
  // The sheet is the one view left, and it keeps the document open.
  EXPECT_EQ(doc.GetViews().size(), 1u);
  EXPECT_FALSE(closed);

  // The main view asks to save a modified document; Cancel keeps everything open.
  doc.SetModifiedFlag(true);
  area.setActiveSubWindow(mainFrame);
  // No answer is queued, so the prompt service answers Cancel and both frame and document stay.
  QTest::keyClick(sheet, Qt::Key_W, Qt::ControlModifier);
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("Save changes to Soup?"));
  EXPECT_FALSE(mainAlive.isNull());
  EXPECT_FALSE(closed);

  // No: the document closes with its frame.
  prompts.QueueAnswer(PromptAnswer::No);
  // Runs the command through the program's chain this time, not by key. The answer No discards the
  // changes, so no second prompt holds up the closing.
  EXPECT_TRUE(windowbase::ProgramCommands().Execute(windowbase::kCommandCloseView));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(chainHeldDocument);
  EXPECT_TRUE(mainAlive.isNull());
  EXPECT_TRUE(doc.GetViews().empty());
  EXPECT_TRUE(windowbase::ProgramCommands().Chain().empty());
}

// The close box must take the same way as the command: the document's question decides, and
// close() returns false when it is cancelled, true after No.
TEST(ChildFrame, TheCloseBoxOfAMainViewAsksItsDocument) {
  HeadlessPromptService prompts(nullptr);
  ScopedPromptService scope(&prompts);
  ItemDocument doc;
  doc.name = QStringLiteral("Soup");
  doc.SetModifiedFlag(true);
  auto* frame = new CChildFrame;
  auto* sheet = new SheetView;
  sheet->SetViewDocument(&doc);
  frame->SetView(sheet);
  frame->show();
  QPointer<CChildFrame> alive(frame);
  EXPECT_FALSE(frame->close());  // Cancel
  prompts.QueueAnswer(PromptAnswer::No);
  EXPECT_TRUE(frame->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_TRUE(doc.GetViews().empty());
}

// Closing the active window makes the area activate another one in the middle of the closing. The
// handler looks at the chain at exactly that moment, when a document already closed must no longer
// be in it.
TEST(ChildFrame, AClosingDocumentLeavesTheCommandChainBeforeTheAreaActivatesTheNextWindow) {
  HeadlessPromptService prompts(nullptr);
  ScopedPromptService scope(&prompts);
  QMdiArea area;
  area.resize(800, 600);
  area.show();
  ItemDocument soup, bread;
  std::vector<QMdiSubWindow*> frames;
  for (ItemDocument* doc : {&soup, &bread}) {
    auto* frame = new CChildFrame;
    auto* sheet = new SheetView;
    sheet->SetViewDocument(doc);
    frame->SetView(sheet);
    area.addSubWindow(frame);
    frame->show();
    frames.push_back(frame);
  }
  // What asks the chain while the area changes windows (the toolbar does) finds no closed part.
  QStringList stale;
  // A document without views counts as closed. If the chain still holds its commands, its name
  // goes into stale, so a failure tells which document stayed behind.
  QObject::connect(&area, &QMdiArea::subWindowActivated, [&](QMdiSubWindow*) {
    const std::vector<platform::ICommandTarget*> chain = windowbase::ProgramCommands().Chain();
    for (ItemDocument* doc : {&soup, &bread})
      if (doc->GetViews().empty() && std::find(chain.begin(), chain.end(), &doc->Commands()) != chain.end())
        stale << (doc == &soup ? QStringLiteral("soup") : QStringLiteral("bread"));
  });
  // Activated first, so that closing it forces the area to switch to the remaining window.
  area.setActiveSubWindow(frames[1]);
  EXPECT_TRUE(frames[1]->close());
  area.setActiveSubWindow(frames[0]);
  EXPECT_TRUE(frames[0]->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(stale, QStringList());
  EXPECT_TRUE(windowbase::ProgramCommands().Chain().empty());
}

TEST(ChildFrame, APlacementIsStoredOnlyOnceItWasRestored) {
  AppWithIni t;
  QMdiArea area;
  area.resize(800, 600);
  area.show();
  auto* frame = new CChildFrame;
  auto* report = new ReportView;
  area.addSubWindow(frame);
  // Set before the view, because the restored size has to respect it.
  frame->SetMinTrackSize(550, 400);
  EXPECT_EQ(frame->minimumSize(), QSize(550, 400));
  frame->SetView(report);  // the first update restores: the default is the top-left quarter
  frame->show();
  EXPECT_TRUE(report->IsPlacementRestored());
  // A quarter of the 800 by 600 area is 400 by 300, below the minimum both ways, so the frame gets
  // 550 by 400.
  const QRect quarter(0, 0, 550, 400);  // the quarter, raised to the minimum size
  EXPECT_EQ(frame->geometry().size(), quarter.size());

  // Moving the frame stores the placement at once. The numbers 30 and 40 are its new left and top
  // edges; right and bottom follow them.
  frame->move(30, 40);
  EXPECT_TRUE(t.Stored(QStringLiteral("ReportView")).startsWith(QStringLiteral("0 44 -1 -1 -1 -1 30 40 ")));

  // A frame moved before its view's placement was restored stores nothing.
  ASSERT_TRUE(platform::WriteProfileString(t.ini, QStringLiteral("ReportView"), QStringLiteral("Placement"), {}));
  // Never shown and never added to the area, so the first update that would restore the placement
  // does not happen. The entry was emptied just above, so a wrongly stored move would show.
  auto* hidden = new CChildFrame;
  auto* unrestored = new ReportView;
  hidden->SetView(unrestored);
  hidden->move(5, 5);
  EXPECT_FALSE(unrestored->IsPlacementRestored());
  EXPECT_TRUE(t.Stored(QStringLiteral("ReportView")).isEmpty());
  delete hidden;
}

TEST(FramePlacement, AStoredMaximisedFrameOpensMaximised) {
  AppWithIni t;
  // Written before the frame gets its view, since that is when it is read. The rectangle is held
  // as edges: left 10, top 20, right 310, bottom 220 give a size of 300 by 200. The final 3 is the
  // show command for maximised.
  ASSERT_TRUE(platform::WriteProfileString(t.ini, QStringLiteral("ReportView"), QStringLiteral("Placement"),
                                           QStringLiteral("0 44 -1 -1 -1 -1 10 20 310 220 3")));
  QMdiArea area;
  area.resize(800, 600);
  area.show();
  auto* frame = new CChildFrame;
  area.addSubWindow(frame);
  frame->SetView(new ReportView);
  frame->show();
  EXPECT_TRUE(frame->isMaximized());
  // The size to go back to survives although the frame opens maximised.
  EXPECT_EQ(frame->NormalGeometry(), QRect(10, 20, 300, 200));
  EXPECT_EQ(windowbase::GetFramePlacement(frame).showCmd, 3u);
}

TEST(TARQView, APreviewThatCannotOpenSaysSoAndLeavesTheFlag) {
  HeadlessPromptService prompts(nullptr);
  ScopedPromptService scope(&prompts);
  AppWithIni t;
  // The missing header picture stops the preview. PreparePrinting returns false after two prompts,
  // first the reason with the path, then the general failure, and the view is not left marked as
  // in preview.
  t.app.GetPreferences()->BitmapFilepath = QStringLiteral("/nonexistent/header.bmp");
  ReportView view;
  EXPECT_FALSE(view.PreparePrinting());
  EXPECT_FALSE(view.IsInPrintPreview());
  ASSERT_EQ(prompts.Shown().size(), 2u);
  EXPECT_TRUE(prompts.Shown()[0].text.startsWith(
      QStringLiteral("Unable to find the bitmap header file specified:\n/nonexistent/header.bmp.\n")));
  EXPECT_EQ(prompts.Shown()[1].text, QStringLiteral("Command failed."));
}

TEST(BrowseFileDialog, TakesTheProgramsFiltersAndReadsOK) {
  // The input lists pairs of description and patterns, split by bars and closed by two. A
  // description that already names its pattern is kept; otherwise the patterns are added in
  // parentheses with spaces for semicolons, as Qt expects: "Data|*.tqx;*.xml" becomes "Data (*.tqx
  // *.xml)".
  EXPECT_EQ(CBrowseFileDialog::NameFiltersOf(QStringLiteral("Text Files(*.txt)|*.txt||")),
            QStringList{QStringLiteral("Text Files(*.txt)")});
  EXPECT_EQ(CBrowseFileDialog::NameFiltersOf(QStringLiteral("Data|*.tqx;*.xml|All Files (*.*)|*.*||")),
            (QStringList{QStringLiteral("Data (*.tqx *.xml)"), QStringLiteral("All Files (*.*)")}));
  CBrowseFileDialog dialog(true, QStringLiteral("txt"), QString(), QStringLiteral("Text Files(*.txt)|*.txt||"));
  EXPECT_EQ(dialog.labelText(QFileDialog::Accept), QStringLiteral("OK"));
  EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("txt"));
}

TEST(WindowCommands, TaskPanelEntriesWindowsListAndTheUpdateCheck) {
  AppWithIni t;
  platform::CommandTarget application;
  int windowsShown = 0;
  std::vector<int> entries;
  // The callbacks record what the commands pass on, so the test needs no real task panel or
  // windows dialog.
  windowbase::RegisterWindowCommands(
      application, [&] { ++windowsShown; }, [&](int index) { entries.push_back(index); });
  platform::CommandRouter router;
  router.SetApplication(&application);
  EXPECT_TRUE(router.Execute(windowbase::kCommandWindowsDialog));
  // The entry's index is the command's distance from 56450: 56452 gives 2 and 56650 gives 200, the
  // last one accepted. 56651 would be 201, and the router finds no handler for it.
  EXPECT_TRUE(router.Execute(56452));
  EXPECT_TRUE(router.Execute(56650));
  EXPECT_FALSE(router.Execute(56651));
  EXPECT_EQ(windowsShown, 1);
  EXPECT_EQ(entries, (std::vector<int>{2, 200}));

  EXPECT_TRUE(router.Query(windowbase::kCommandCheckForUpdates).enabled);
  // The command's state is worked out at each query, so changing the preference takes effect
  // without registering again.
  t.app.GetPreferences()->CheckForUpdates = 0;
  EXPECT_FALSE(router.Query(windowbase::kCommandCheckForUpdates).enabled);
}
