// The framework main frame under the offscreen platform: the task panel follows the active
// document kind, the Reports menu the active view, the command chain holds the frame while it
// lives, a busy frame swallows commands, the export-all question guards the close, the frame
// goes safely with document windows still open, and the window's placement and status bar come
// back after a restart on both backends.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "app/AppTestSupport.h"
#include "app/MainFramePlacement.h"
#include "app/PersonDoc.h"
#include "app/RecipeDoc.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "food/BaseFoodInterface.h"
#include "frame/FrameAppDbTest.h"
#include "frame/NutrientFileList.h"
#include "frame/TARQMainFrame.h"
#include "frame/TaskPanel.h"
#include "frame/WindowProgram.h"
#include "reference/ReferenceLists.h"
#include "report/framework/DocumentReportControlView.h"
#include "report/framework/ReportsGroups.h"
#include "settings/Preferences.h"
#include "support/DbTest.h"
#include "support/ItemBuilders.h"
#include "support/PersonBuilders.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/CommandIds.h"
#include "windowbase/FramePlacement.h"
#include "windowbase/ItemDialogs.h"
#include "windowbase/ItemEditCommands.h"
#include "windowbase/TARQView.h"

namespace {

// A report window of a document; it keeps the hints of its updates.
class ReportView : public QLabel, public CTARQView {
 public:
  // The title pattern carries a placeholder because these views are opened on different documents.
  ReportView() : CTARQView(QStringLiteral("Report - %1"), 0) {}
  QString GetExportText(QChar) override { return text(); }
  // Records the hint instead of redrawing, so the number of entries shows how often a view was
  // updated and the values show with what.
  void RefreshView(int hint) override { hints << hint; }
  QList<int> hints;
};

// Captions in menu order with "-" for a separator, so one list comparison checks texts, order and
// grouping together. The mnemonic ampersands stay in, and expected texts must carry them.
QStringList MenuCaptions(QMenu* menu) {
  QStringList captions;
  for (QAction* action : menu->actions()) captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return captions;
}

// Opens a ReportView on the document and makes its window the active one. The child must be in the
// MDI area before setActiveSubWindow can pick it. The caller keeps the document and must keep it
// alive while the window is open, so tests that declare documents after the frame close the
// windows before they return.
CChildFrame* AddView(CTARQMainFrame& frame, CTARQDocument& document) {
  auto* child = new CChildFrame;
  auto* view = new ReportView;
  view->SetViewDocument(&document);
  child->SetView(view);
  frame.MdiArea()->addSubWindow(child);
  child->show();
  frame.MdiArea()->setActiveSubWindow(child);
  return child;
}

}  // namespace

TEST(MainFrame, TheTaskPanelFollowsTheActiveDocumentKind) {
  QuietPrompts prompts;
  int rebuilds = 0;
  // The source below captures this list by reference, so filling it later changes what the next
  // rebuild gets without installing the source again.
  std::vector<frame::OpenDocumentEntry> open;
  CTARQMainFrame frame(nullptr);
  frame.SetOpenDocumentsSource([&] {
    ++rebuilds;
    return open;
  });
  CRecipeDoc cake, bread;
  CPersonDoc ann;

  // The frame starts with no document: only Open. The first document always rebuilds.
  EXPECT_EQ(frame.GetCurrentDocumentType(), 0);
  EXPECT_EQ(frame.TaskPanel()->topLevelItemCount(), 1);
  open = {{"Cake", "Cake|2000001|-1|2.rec", ObjectKey(2000001, -1, 2), 2}};
  frame.SetActiveDocument(&cake, 0);
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(frame.GetCurrentReportGroup(), frame.GetRecipeReportGroup());
  EXPECT_NE(frame.TaskPanel()->FindItem(frame::kCommandFirstDocument), nullptr);
  EXPECT_NE(frame.TaskPanel()->FindItem(frame::kCommandConfigureReports), nullptr);

  // A second recipe rebuilds only when asked.
  frame.SetActiveDocument(&bread, 0);
  EXPECT_EQ(rebuilds, 1);
  // Same document and same kind as before, so the second argument alone causes this rebuild: 0
  // left the count at 1, 1 raises it to 2.
  frame.SetActiveDocument(&bread, 1);
  EXPECT_EQ(rebuilds, 2);

  // Collapsing Open survives a person and a recipe again.
  frame.TaskPanel()->topLevelItem(0)->setExpanded(false);
  frame.SetActiveDocument(&ann, 0);
  EXPECT_EQ(frame.GetCurrentReportGroup(), frame.GetPersonReportGroup());
  frame.SetActiveDocument(&cake, 0);
  // The count goes from 2 to 3 on the change to the person and to 4 on the change back, although
  // both calls pass 0: a change of kind rebuilds by itself.
  EXPECT_EQ(rebuilds, 4);
  // The item is fetched again after the rebuilds, since a pointer taken before them might no
  // longer be valid.
  EXPECT_FALSE(frame.TaskPanel()->topLevelItem(0)->isExpanded());
  // Compared by address: the frame hands out the active group's own lists, not copies of them.
  EXPECT_EQ(frame.GetReportList(frame::kReportListOriginal), &frame.GetRecipeReportGroup()->GetOriginalGroup());
  EXPECT_EQ(frame.GetReportList(frame::kReportListQorn), &frame.GetRecipeReportGroup()->GetQornGroup());
  // An id that names no report list gives null even while a recipe is active, so a caller has to
  // test the result.
  EXPECT_EQ(frame.GetReportList(45048), nullptr);

  // Without a document there is no group, and a list id that worked a moment ago gives null too.
  // The frame is also left without an active document before the three documents, declared after
  // it, are destroyed.
  frame.SetActiveDocument(nullptr, 0);
  EXPECT_EQ(frame.GetCurrentReportGroup(), nullptr);
  EXPECT_EQ(frame.GetReportList(frame::kReportListOriginal), nullptr);
}

// The views of each kind in turn, in windows of one recipe: as each one activates, the Reports
// menu (and the export button's list) holds exactly one export entry, the one of its kind.
TEST(MainFrame, TheReportsMenuHoldsTheOneExportEntryOfTheActiveViewsKind) {
  QuietPrompts prompts;
  CRecipeDoc cake;
  CTARQMainFrame frame(nullptr);
  frame.resize(900, 700);
  frame.show();
  frame.SetActiveDocument(&cake, 0);
  // No window is open yet, so this entry comes with the active document alone. The filter keeps
  // captions that contain the text, with or without the dots, so comparing with a list of one
  // fails on a missing entry, a doubled one and the wrong one alike.
  EXPECT_EQ(MenuCaptions(frame.ReportsMenu()).filter(QStringLiteral("E&xport")),
            QStringList{QStringLiteral("E&xport Report...")});
  const struct Case {
    const char* view;
    std::function<QWidget*()> make;
    const char* entry;
  } cases[] = {
      {"a document report's grid", [] { return new CDocumentReportControlView; }, "E&xport Report..."},
      {"an analysis grid", [] { return new CReportControlView; }, "E&xport Report"},
      {"a document report's grid again", [] { return new CDocumentReportControlView; }, "E&xport Report..."},
      {"a view of its own report (pie, label, card)", [] { return new ReportView; }, "E&xport Report"},
  };
  // Windows of earlier cases stay open, so the entry has to follow the activation and cannot
  // depend on which views exist. The first kind comes back in the third case to show that the menu
  // also changes back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    QWidget* view = c.make();
    // The widget and the view are separate bases of one object, so the cast goes across at run
    // time. It would give null for a widget that is no CTARQView.
    dynamic_cast<CTARQView*>(view)->SetViewDocument(&cake);
    auto* child = new CChildFrame;
    child->SetView(view);
    frame.MdiArea()->addSubWindow(child);
    child->show();
    frame.MdiArea()->setActiveSubWindow(child);
    // Rebuilt as the view activated, before the menu opens.
    EXPECT_EQ(MenuCaptions(frame.ReportsMenu()).filter(QStringLiteral("E&xport")), QStringList{QLatin1String(c.entry)});
    EXPECT_TRUE(MenuCaptions(frame.ReportsMenu()).contains("Configure..."));
    QMenu* exportList = frame.SplitButton(framecmd::Export)->menu();
    // Sent by hand, the signal runs what is connected to it without opening a popup, which would
    // need a user to close it.
    Q_EMIT exportList->aboutToShow();
    EXPECT_EQ(MenuCaptions(exportList), QStringList{QLatin1String(c.entry)});
  }
  frame.MdiArea()->closeAllSubWindows();
}

TEST(MainFrame, IsTheChainsMainFrameWhileItLivesAndSwallowsCommandsWhileBusy) {
  QuietPrompts prompts;
  platform::CommandTarget application;
  int runs = 0;
  application.On(32771, [&] { ++runs; });
  // The program's command chain now points to a local object. It is taken out again at the end of
  // the test, before that object goes, so later tests find no dangling target.
  windowbase::ProgramCommands().SetApplication(&application);
  {
    CTARQMainFrame frame(nullptr);
    EXPECT_EQ(ItemDocumentFrame(), &frame);
    const auto chain = windowbase::ProgramCommands().Chain();
    EXPECT_NE(std::find(chain.begin(), chain.end(), &frame.Commands()), chain.end());

    EXPECT_TRUE(frame.Execute(32771));
    EXPECT_EQ(runs, 1);
    // Execute answers true both for a command that ran and for one that was swallowed, so the
    // counter is what tells them apart.
    frame.SetBusy(true);
    EXPECT_TRUE(frame.Execute(32771));  // answered as handled ...
    EXPECT_EQ(runs, 1);                 // ... and nothing ran
    frame.show();
    // A tree widget takes mouse events on its viewport but keys on itself, hence the two different
    // targets. The frame is shown first so that the panel can receive them.
    QTest::mouseClick(frame.TaskPanel()->viewport(), Qt::LeftButton);
    QTest::keyClick(frame.TaskPanel(), Qt::Key_Down);
    EXPECT_EQ(runs, 1);
    frame.SetBusy(false);
    // Goes through the menu action this time, which shows that the end of the busy state frees
    // that way too: the count moves from 1 to 2.
    frame.Action(32771)->trigger();
    EXPECT_EQ(runs, 2);

    // New and Open are split buttons with their lists of item kinds.
    for (int id : {framecmd::FileNew, framecmd::FileOpen, framecmd::Export}) {
      QToolButton* button = frame.SplitButton(id);
      ASSERT_NE(button, nullptr) << id;
      EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
      EXPECT_NE(button->menu(), nullptr);
    }
    // The item kinds, then the settings documents of exports and imports.
    QStringList kinds;
    for (QAction* action : frame.SplitButton(framecmd::FileNew)->menu()->actions())
      kinds << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(kinds, (QStringList{"&Person", "&Recipe/Formula", "&Ingredient", "&Advanced Labels", "-",
                                  "E&xport Settings", "I&mport Settings"}));
    EXPECT_EQ(frame.TaskPanelBar()->windowTitle(), "Task Panel");
    EXPECT_EQ(frame.toolBarArea(frame.DocumentBar()), Qt::TopToolBarArea);
    // No break before the bar means that it shares its row with the bar in front of it and does
    // not start a new one.
    EXPECT_FALSE(frame.toolBarBreak(frame.DocumentBar()));
  }
  // Asked for again, because the chain taken inside the block is a value from when the frame was
  // alive. A size of 1 shows that the frame took its own entries out as it went.
  const auto chain = windowbase::ProgramCommands().Chain();
  EXPECT_EQ(chain.size(), 1u);  // the application alone
  EXPECT_EQ(ItemDocumentFrame(), nullptr);
  windowbase::ProgramCommands().SetApplication(nullptr);
}

TEST(MainFrame, TheEditCommandsRunTheItemEditorOfTheActiveDocumentOutsideAPreview) {
  QuietPrompts prompts;
  // The dialogs are shared by the whole program, so a copy is kept and put back at the end.
  // Otherwise later tests would call a lambda whose captured list is gone.
  const windowbase::ItemDialogs saved = windowbase::GetItemDialogs();
  std::vector<std::pair<CBaseFoodDocument*, int>> calls;
  // Stands in for the dialog: it notes the document and template id and reports success, so
  // nothing waits for a user.
  windowbase::GetItemDialogs().EditItem = [&calls](CBaseFoodDocument& document, int templateId) {
    calls.emplace_back(&document, templateId);
    return true;
  };
  {
    CTARQMainFrame frame(nullptr);
    frame.show();
    CRecipeDoc cake(RecipeBuilder().Name("Cake").Build());
    CPersonDoc ann(testsupport::PersonBuilder().Names(QStringLiteral("Ann"), QStringLiteral("Lee")).Build());
    CChildFrame* cakeWindow = AddView(frame, cake);
    // The active window shows a recipe, so the person command finds no document of its kind. It is
    // refused before the editor, as the single call counted below confirms.
    EXPECT_FALSE(frame.Execute(windowbase::kCommandEditPerson));
    EXPECT_TRUE(frame.Execute(windowbase::kCommandEditRecipe));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, &cake);
    EXPECT_EQ(calls[0].second, -1);

    // A print preview holds the item commands back.
    cakeWindow->GetActiveView()->SetInPrintPreview(true);
    // The query behind the enabled state and the execution itself must agree, so both are checked.
    // The call count staying at 1 shows that the editor was not reached.
    EXPECT_FALSE(windowbase::ProgramCommands().Query(windowbase::kCommandEditRecipe).enabled);
    EXPECT_FALSE(frame.Execute(windowbase::kCommandEditRecipe));
    EXPECT_EQ(calls.size(), 1u);
    cakeWindow->GetActiveView()->SetInPrintPreview(false);

    // Adding the window also activates it, which turns the two answers round: recipe refused,
    // person accepted.
    AddView(frame, ann);
    EXPECT_FALSE(frame.Execute(windowbase::kCommandEditRecipe));
    EXPECT_TRUE(frame.Execute(windowbase::kCommandEditPerson));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].first, &ann);

    // Without an item editor the commands are disabled.
    windowbase::GetItemDialogs().EditItem = nullptr;
    EXPECT_FALSE(windowbase::ProgramCommands().Query(windowbase::kCommandEditPerson).enabled);
    // Both documents were declared after the frame and are destroyed before it, so their windows
    // are closed while the documents still exist.
    frame.MdiArea()->closeAllSubWindows();
  }
  windowbase::GetItemDialogs() = saved;
}

// The program may end with document windows still open: the frame goes with them, and their
// last activations no longer reach it (the sanitizer build sees any that do).
TEST(MainFrame, GoesWithItsDocumentWindowsStillOpen) {
  QuietPrompts prompts;
  CRecipeDoc cake(RecipeBuilder().Name("Cake").Build());
  CRecipeDoc bread(RecipeBuilder().Name("Bread").Build());
  {
    // The documents live outside this block and outlast the frame, so what is tested is the
    // frame's own end with its windows, not a document going first.
    CTARQMainFrame frame(nullptr);
    frame.show();
    AddView(frame, cake);
    AddView(frame, bread);
    frame.MdiArea()->subWindowList().front()->showMaximized();
  }
  EXPECT_EQ(ItemDocumentFrame(), nullptr);
}

TEST(MainFrame, EveryOpenItemDocumentIsUpdatedOnceWithTheHint) {
  QuietPrompts prompts;
  CVardolinApp app;
  CTARQMainFrame frame(nullptr);
  frame.show();
  CRecipeDoc cake(RecipeBuilder().Name("Cake").Build()), bread(RecipeBuilder().Name("Bread").Build());
  CRecipeDoc empty;  // holds no item
  std::vector<ReportView*> views;
  for (CRecipeDoc* document : {&cake, &cake, &bread, &empty})
    views.push_back(dynamic_cast<ReportView*>(AddView(frame, *document)->GetActiveView()));
  // Opening and activating the windows may already have caused updates, so the lists start empty
  // for the one that is counted.
  for (ReportView* view : views) view->hints.clear();
  // The recipe with two windows is listed once, and the document without an item is listed too.
  EXPECT_EQ(frame.GetOpenItemDocuments(), (std::vector<CBaseFoodDocument*>{&cake, &bread, &empty}));

  // One update per document reaches both windows of the first recipe, giving one hint each; an
  // update per window would leave two. The empty document is listed as open yet gets no hint, so
  // leaving it out is the work of the update, not of the list.
  app.UpdateAllItemDocuments(0x10000000);
  const QList<int> once{0x10000000};
  EXPECT_EQ(views[0]->hints, once);
  EXPECT_EQ(views[1]->hints, once);
  EXPECT_EQ(views[2]->hints, once);
  EXPECT_TRUE(views[3]->hints.isEmpty());
  frame.MdiArea()->closeAllSubWindows();
}

// View > Nutrients to View as the window program fills it: the files of the settings' folder
// and of the user's, the chosen one checked; a picked file becomes the nutrients to view and
// every open item document shows them.
TEST(MainFrame, APickedNutrientFileIsPreferredLoadedAndShownByTheOpenDocuments) {
  QuietPrompts prompts;
  AppFolders folders;
  QTemporaryDir shared;
  CVardolinApp app;
  app.SetPreferences(std::make_unique<CVDPreferences>());
  // The nutrient list is shared by the program, so it is emptied here and again at the end, to
  // keep other tests' nutrients out and these two from staying behind.
  ClearNutrientInfoList();
  for (int key : {1, 17}) {
    CNutrientInfo nutrient;
    nutrient.SetNutrientKey(key);
    StoreNutrientInfo(nutrient);
  }
  const QString own = folders.UserFolder() + QStringLiteral("NutrientFiles/");
  // Opening a file for writing does not create missing folders, so the folder has to exist before
  // the first write.
  QDir().mkpath(own);
  // A failed ASSERT leaves just this lambda, not the test. The file is closed when f goes out of
  // scope, so its bytes are written before the folder is listed.
  const auto write = [](const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  write(own + QStringLiteral("Minerals.nut"), "17\r\n");
  write(own + QStringLiteral("Basics.nut"), "[1]\r\n1\r\n17\r\n");
  // Lies in the listed folder with another extension, and must be missing from the menu below.
  write(own + QStringLiteral("Notes.txt"), "1\r\n");
  write(shared.filePath(QStringLiteral("Shared.nut")), "1\r\n");
  app.GetPreferences()->NutrientFilesFolderPath = shared.path();
  app.GetPreferences()->SetSelectedNutrientsToViewFileName(own + QStringLiteral("Minerals.nut"));

  frame::WindowProgram program(app);
  CTARQMainFrame frame(&app);
  program.InstallFrameHooks(frame);
  frame.show();
  CRecipeDoc cake(RecipeBuilder().Name("Cake").Build());
  auto* view = dynamic_cast<ReportView*>(AddView(frame, cake)->GetActiveView());
  view->hints.clear();
  const auto checked = [&frame] {
    QStringList names;
    for (QAction* action : frame.NutrientFilesMenu()->actions())
      if (action->isChecked()) names << action->text();
    return names;
  };

  frame.BuildNutrientFilesMenu();
  EXPECT_EQ(MenuCaptions(frame.NutrientFilesMenu()), (QStringList{"&Edit...", "-", "Shared", "Basics", "Minerals"}));
  EXPECT_EQ(checked(), QStringList{"Minerals"});

  EXPECT_TRUE(frame.Execute(56233));
  EXPECT_EQ(app.GetPreferences()->GetSelectedNutrientsToViewFileName(), own + QStringLiteral("Basics.nut"));
  EXPECT_EQ(app.GetNutrientSelection().GetKeysText(), QStringLiteral("1,17"));
  EXPECT_EQ(app.GetNutrientSelection().GetMaxCount(), 1);
  EXPECT_EQ(view->hints, QList<int>{0x10000000});
  // The check mark is read after building the menu anew from the changed preference.
  frame.BuildNutrientFilesMenu();
  EXPECT_EQ(checked(), QStringList{"Basics"});

  // Without the settings' folder only the user's files are listed, from 56232.
  app.GetPreferences()->NutrientFilesFolderPath.clear();
  // Basics moves from 56233 to 56232 once Shared is gone. A command id therefore fits just the
  // listing it came from and must not be kept across a change of folders.
  const std::vector<frame::NutrientFileEntry> files = frame::ListNutrientFiles(app);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].commandId, 56232);
  EXPECT_EQ(files[0].path, own + QStringLiteral("Basics.nut"));
  frame.MdiArea()->closeAllSubWindows();
  ClearNutrientInfoList();
}

TEST(MainFrame, AnExportOfAllItemsIsStoppedOnlyWhenTheUserSaysYes) {
  QuietPrompts prompts;
  CTARQMainFrame frame(nullptr);
  frame.show();
  frame.SetExportAll(true);
  // The question is asked inside close(), so its answer has to be queued beforehand. No makes
  // close() return false and leaves the export flag set, so the second close asks again.
  prompts.service.QueueAnswer(platform::PromptAnswer::No);
  EXPECT_FALSE(frame.close());
  ASSERT_EQ(prompts.Texts().size(), 1);
  EXPECT_EQ(prompts.Texts()[0], "An export all operation is occurring. Do you wish to stop exporting and close?");
  prompts.service.QueueAnswer(platform::PromptAnswer::Yes);
  EXPECT_TRUE(frame.close());
}

TEST(MainFrame, SkinsAndThemes) {
  QuietPrompts prompts;
  CTARQMainFrame frame(nullptr);
  frame.Skin().SetStylesFolder("/nowhere/Styles/");
  frame.SetDefaultSkin(0);
  // What a theme number becomes depends on the default skin set before it: 2 turns into 5 under
  // skin 0 but stays 2 under skin 1. The skin therefore has to be set first.
  frame.SetTheme(2);
  EXPECT_EQ(frame.GetTheme(), 5);
  EXPECT_FALSE(frame.styleSheet().isEmpty());
  frame.SetApplyFrame(0);
  EXPECT_TRUE(frame.styleSheet().isEmpty());
  frame.SetDefaultSkin(1);
  frame.SetTheme(2);
  EXPECT_EQ(frame.GetTheme(), 2);
  frame.SetDefaultSkin(4);
  EXPECT_EQ(frame.Skin().ActiveSection(), nullptr);
  EXPECT_TRUE(frame.styleSheet().isEmpty());
  EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
}

TEST(MainFramePlacement, NothingIsReadOrWrittenWithoutAConnection) {
  QuietPrompts prompts;
  CVardolinApp app;
  app.SetPreferences(app.CreatePreferences());
  app.GetPreferences()->StatusBarIsVisible = 1;
  CMainFramePlacement placement(app);
  MainFrameWindowState state;
  state.statusBarVisible = false;
  state.maximized = true;
  EXPECT_FALSE(placement.Save(state));
  EXPECT_EQ(app.GetPreferences()->StatusBarIsVisible, 1);
  EXPECT_EQ(app.GetPreferences()->ZoomedState, 1);
  // A fresh state whose status bar flag is still true after the failed Restore. The failure shows
  // in the return value alone, without a prompt, so callers have to check it.
  MainFrameWindowState restored;
  EXPECT_FALSE(placement.Restore(restored));
  EXPECT_TRUE(restored.statusBarVisible);
  EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.All().toStdString();
}

class MainFramePlacementTest : public FrameAppDbTest {};

TEST_P(MainFramePlacementTest, PlacementAndAHiddenStatusBarComeBackAfterARestart) {
  // Declared outside the block so that it outlives the first run and can be compared with the
  // second.
  WINDOWPLACEMENT stored;
  {
    auto app = StartApp();
    ASSERT_TRUE(app->IsDatabaseConnected());
    CTARQMainFrame frame(app.get());
    // isVisibleTo tells whether the bar would show once the frame does. isVisible would be false
    // here in any case, as the frame has not been shown yet.
    EXPECT_TRUE(frame.statusBar()->isVisibleTo(&frame));
    frame.setGeometry(40, 50, 700, 500);
    frame.show();
    frame.statusBar()->hide();
    frame.SetDefaultSkin(2);
    frame.SetTheme(2);
    // Taken while the frame is still open, as the placement that closing is expected to keep.
    stored = windowbase::GetFramePlacement(&frame);
    ASSERT_TRUE(frame.close());
    EXPECT_EQ(app->GetPreferences()->StatusBarIsVisible, 0);
    EXPECT_EQ(app->GetPreferences()->SkinIniFilePath, "NormalRoyale.INI");
    // Ends the first run before the second starts, so what the second one finds has to come from
    // storage and not from the first application object.
    app->ExitInstance();
  }
  auto app = StartApp();
  CTARQMainFrame frame(app.get());
  // This frame has not been shown, so construction alone has already brought back the hidden bar,
  // the placement, the skin and the theme.
  EXPECT_FALSE(frame.statusBar()->isVisibleTo(&frame));
  EXPECT_EQ(windowbase::GetFramePlacement(&frame).rcNormalPosition, stored.rcNormalPosition);
  EXPECT_EQ(frame.Skin().GetSettingsFile(), "NormalRoyale.INI");
  EXPECT_EQ(frame.GetTheme(), 2);
  EXPECT_TRUE(prompts.Texts().isEmpty()) << prompts.All().toStdString();
  app->ExitInstance();
}

// A TEST_P does not run until its suite is instantiated with parameters; this line does that for
// the backends.
VARDOLIN_DB_TEST_SUITE(MainFramePlacementTest);
