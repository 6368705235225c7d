// The person window offscreen: the form with the person's vital data above the current tab's
// grid, the tabs, the row commands of each tab through the frame and the grid's keys, the days'
// check boxes (also where they stay in view), the refused preview and the tab grids' layouts in
// the layout file.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "PersonReportFixture.h"
#include "food/Foodlist.h"
#include "person/ExerciseList.h"
#include "person/PersonTracking.h"
#include "report/documents/PersonReportChildFrame.h"
#include "report/documents/PersonReportControl.h"
#include "report/documents/PersonReportFormView.h"
#include "report/documents/PersonReportView.h"
#include "report/documents/PersonRowCommands.h"
#include "report/framework/FoodlistDocumentFKeysFormView.h"
#include "report/framework/FoodlistEditFixture.h"
#include "report/framework/ReportContextMenus.h"
#include "report/framework/ReportLayoutFile.h"
#include "report/framework/ReportModel.h"
#include "report/framework/TARQReportPaintManager.h"
#include "support/EventWait.h"
#include "support/PrintQString.h"
#include "support/WindowStateOverride.h"
#include "windowbase/CommandIds.h"
#include "xml/XMLDataNode.h"

using namespace personreporttest;
using reportdocuments::CPersonReportChildFrame;
using reportdocuments::CPersonReportFormView;
using reportdocuments::CPersonReportView;
using reportdocuments::PersonTab;
using PersonFrame = reportdocuments::CPersonReportChildFrame;

namespace {

// The user's folder of the test, the activities the program makes entries of, and the report
// preferences' pages asked for.
struct WindowUserFolder : ProductOverride {
  // The slash at the end is part of the answer, so a file name can be appended directly.
  QString GetUserDataFolder() const override { return folder.path() + QLatin1Char('/'); }
  // Lives as long as the fixture: a layout file written by one window is there for the next window
  // of the same test, but not for another test.
  QTemporaryDir folder;
};
struct WindowActivities : ItemLoadingOverride {
  int CreateExerciseListItem(int listKey, const ObjectKey& key, bool, CExerciseListItemFactory& factory,
                             std::unique_ptr<CExerciseListItem>& item) override {
    // The caller's key is const, so the factory is given a copy of its own.
    ObjectKey wanted = key;
    item = factory.AllocItem(wanted);
    // The name is the same for whichever key is asked for. A row called "Walking" thus proves that
    // the entry came through here, while "Cycling" is put in the document directly by Open.
    item->SetName(QStringLiteral("Walking"));
    item->SetParentKey(listKey);
    return 0;
  }
};
struct WindowReportPreferences : WindowStateOverride {
  int ShowReportPreferences(int page) const override {
    // Notes the page in place of opening a dialog, which would wait for a user.
    pages.push_back(page);
    return 0;
  }
  // Mutable because the overridden function is const and still has to record the call.
  mutable std::vector<int> pages;
};
struct WindowContext {
  WindowUserFolder userFolder;
  WindowActivities activities;
  WindowReportPreferences reportPreferences;
};

// The window is not opened by the fixture but by each test's call to Open, so preferences and
// section choices can be set beforehand, and one test can open several windows in turn.
class PersonWindowTest : public ::testing::Test, public PersonReportEnvironment {
 protected:
  PersonWindowTest() {
    Install();
    area.resize(1000, 760);
    // A widget counts as visible in Qt only when its ancestors are shown too, so the isVisible
    // checks on the form and the grids depend on this.
    area.show();
  }
  ~PersonWindowTest() override {
    // The view works on the document and the store's services, so the window goes while those and
    // the installed environment still exist. If the test has already closed it and the QPointer is
    // null, the delete does nothing.
    delete frame.data();
    // Carries out pending deleteLater calls at once, since no event loop runs here to do it, and
    // before the environment is taken away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Uninstall();
  }

  // Ann Lee with an exercise day and two clinical entries, in her window.
  CPersonReportView& Open() {
    // This replaces the document of an earlier call, so the earlier window must be closed and its
    // deferred deletion carried out before Open is called again.
    document = std::make_unique<CPersonDoc>(
        Ann()
            .ExerciseDay(kExerciseDay1, QStringLiteral("Exercise 1"), testsupport::Utc(2011, 6, 1))
            .Activity(kExerciseDay1, 3001, QStringLiteral("Cycling"), 30)
            .Tracking(testsupport::Utc(2011, 5, 14), 61.5)
            .Tracking(testsupport::Utc(2011, 6, 2), 60)
            .Build());
    // The order matters to the tests: the view gets its document first, then its place in the
    // frame, and InitialUpdate comes last, when the frame is shown at its size. The tests delete
    // just the frame, never the view.
    auto* view = new CPersonReportView(store.Services());
    view->SetViewDocument(document.get());
    frame = new CPersonReportChildFrame;
    area.addSubWindow(frame);
    frame->SetReportView(view);
    frame->resize(900, 640);
    frame->show();
    view->InitialUpdate();
    // Lets the pending show and layout events run, so that visibility and cell positions can be
    // read straight away.
    QApplication::processEvents();
    return *view;
  }
  CPersonReportView& View() { return *frame->GetPersonView(); }
  CPersonReportFormView& Form() { return *frame->GetFormView(); }
  CPerson& Person() { return *document->GetPerson(); }
  // Asks for the current tab's grid on each call. A reference kept from before a change of tab
  // would still mean the previous tab's grid.
  reportframework::ReportModel& Grid() { return View().GetReportControl()->GetModel(); }
  QStringList RowNames() {
    QStringList names;
    // Rows inside closed groups are not among the visible rows, so everything is opened first.
    // This stays so afterwards: calling RowNames changes the grid. Each row's cells are joined by
    // a bar, and a text search in the result can match any column.
    Grid().ExpandAll(true);
    for (const auto& row : Grid().GetVisibleRows()) names << Grid().FormatRowText(*row.record, QLatin1Char('|'));
    return names;
  }
  // Selects the row of the key (nested rows shown first).
  void Select(int key) {
    Grid().ExpandAll(true);
    // Without this the row would be added to an existing selection, and the commands would act on
    // more than the one row. The key has to belong to a row of the current tab.
    Grid().ClearSelection();
    Grid().SelectRecord(View().GetHandler().FindRowByKey(Grid(), key), true);
  }
  std::optional<bool> State(int command) {
    platform::CommandState state;
    // No value means that the frame did not answer for the command, which is different from false,
    // an answer that it is off. The tests compare with true or false, so a missing answer fails
    // them as well.
    if (!frame->Commands().OnUpdateCommand(command, state)) return std::nullopt;
    return state.enabled;
  }
  bool Run(int command) { return View().RunWindowCommand(command); }
  // The diet day of the name ("Day 1" to "Day 3").
  CFoodlistItem* Day(int number) {
    // The name is looked up in the person's diet log, and its key then leads to the handler's item
    // for that day. The result is null when no day has the name. Tests call this again after each
    // change instead of keeping the pointer.
    for (int i = 0; i < Person().GetDietLogItemCount(); ++i)
      if (Person().GetDietLogItem(i)->GetName() == QStringLiteral("Day %1").arg(number))
        return View().GetHandler().FindDietDay(Person().GetDietLogItem(i)->GetItemKey());
    return nullptr;
  }

  // Declared before the other members so that its constructor fills the measures before the store
  // and the context are built.
  struct Measures {
    Measures() { testMeasures::Fill(); }
  } measures;
  WindowContext context;
  foodlistedit::FoodStore store;
  foodlistedit::ScriptedDialogs dialogs;
  // Declared before the area, and so destroyed after it and any window still inside.
  std::unique_ptr<CPersonDoc> document;
  QMdiArea area;
  // Does not own the frame and turns null when it is destroyed, for example by close and the
  // deferred deletion after it.
  QPointer<CPersonReportChildFrame> frame;
};

}  // namespace

TEST_F(PersonWindowTest, TheFormShowsTheVitalDataAboveTheDietGrid) {
  // Measure 1 is what makes the labels below read in cm and kg. It is set before Open, as is the
  // legend, which the pane checked at the end needs.
  Prefs().StandardOfMeasure = 1;
  Prefs().SetShowFunctionKeysLegend(1);
  CPersonReportView& view = Open();
  // The expected text has 15 characters and the title is cut to 16, so a title with anything after
  // the name still fails.
  EXPECT_EQ(frame->windowTitle().left(16), QStringLiteral("Person: Ann Lee"));
  EXPECT_EQ(Form().GetPaneCaption(), QStringLiteral("Name: Ann Lee"));
  EXPECT_EQ(view.dockWidgetArea(frame->GetFormPane()), Qt::TopDockWidgetArea);
  // No features at all: the pane cannot be closed, moved or floated, so the form stays above the
  // grid.
  EXPECT_EQ(frame->GetFormPane()->features(), QDockWidget::DockWidgetFeatures{});
  EXPECT_EQ(Form().AgeLabel()->text(), QStringLiteral("30 Yrs."));
  EXPECT_EQ(Form().HeightLabel()->text(), QStringLiteral("170 cm"));
  EXPECT_TRUE(Form().WeightLabel()->text().endsWith(QStringLiteral(" kg")));
  EXPECT_FALSE(Form().BmiLabel()->text().isEmpty());

  // The Diet grid (section 5) is the view's grid; the view answers its handler.
  auto* grid = dynamic_cast<reportdocuments::CPersonReportControl*>(view.GetReportControl());
  // The lines below use the pointer, so a grid of another class has to end the test here.
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetSectionId(), reportdocuments::kDietSection);
  EXPECT_EQ(grid->GetContextMenuId(), reportframework::kMenuPersonDiet);
  EXPECT_EQ(view.GetDocumentReportHandler(), &view.GetHandler());
  EXPECT_EQ(view.GetDocumentReportHandlerImpl(), &view.GetHandler());
  EXPECT_TRUE(RowNames().join(QLatin1Char('\n')).contains(QStringLiteral("Oats")))
      << RowNames().join('\n').toStdString();
  ASSERT_NE(frame->GetFKeysView(), nullptr);
}

TEST_F(PersonWindowTest, EachTabShowsItsGridAndWhatItsFormNeeds) {
  Prefs().SetShowFunctionKeysLegend(1);
  CPersonReportView& view = Open();
  const struct {
    PersonTab tab;
    int section;
    int menu;
    bool search, more;
    const char* button;
  } cases[] = {
      {PersonTab::Exercises, reportdocuments::kExercisesSection, reportframework::kMenuPersonExercises, true, false,
       "&Search..."},
      {PersonTab::Clinical, reportdocuments::kClinicalSection, reportframework::kMenuPersonClinical, false, false,
       "&Add..."},
      {PersonTab::Diet, reportdocuments::kDietSection, reportframework::kMenuPersonDiet, true, true, "&Search..."},
  };
  // A new window is on Diet, so the table starts with Exercises and ends with Diet. Each step is
  // then a real change of tab; setting the index already current would send no signal and test
  // nothing.
  for (const auto& c : cases) {
    Form().Tabs()->setCurrentIndex(static_cast<int>(c.tab));
    EXPECT_EQ(view.GetCurrentSection(), c.section);
    // The view keeps a grid per section and its report control is the current one, so code that
    // asks for the report control follows the tab by itself.
    EXPECT_EQ(view.GetReportControl(), view.GetSectionGrid(c.section));
    EXPECT_TRUE(view.GetReportControl()->isVisible()) << c.section;
    EXPECT_EQ(view.GetReportControl()->GetContextMenuId(), c.menu);
    EXPECT_EQ(Form().SearchField()->isVisible(), c.search) << c.section;
    EXPECT_EQ(Form().SearchLabel()->isVisible(), c.search) << c.section;
    EXPECT_EQ(Form().MoreButton()->isVisible(), c.more) << c.section;
    EXPECT_EQ(Form().SearchButton()->text(), QLatin1String(c.button));
    // The text edit gives its lines back separated by a bare line feed, while the legend uses
    // carriage return and line feed, so the legend is converted before the two are compared.
    EXPECT_EQ(frame->GetFKeysView()->GetEdit()->toPlainText(),
              reportdocuments::PersonWindowController::GetTabLayout(c.tab).legend.replace(QStringLiteral("\r\n"),
                                                                                          QStringLiteral("\n")));
  }
  // The exercise grid shows the day with its activity.
  Form().Tabs()->setCurrentIndex(1);
  EXPECT_TRUE(RowNames().join(QLatin1Char('\n')).contains(QStringLiteral("Cycling")))
      << RowNames().join('\n').toStdString();
}

TEST_F(PersonWindowTest, AFoodFoundBySearchGoesIntoTheSelectedRowsDayAndMeal) {
  Open();
  CFoodlist& log = *View().GetHandler().GetFoodlist();
  // Oats is day 1's breakfast: the onion found goes there too.
  const CFoodlistItem* oats = FindFood(log, QStringLiteral("Oats"));
  ASSERT_NE(oats, nullptr);
  Select(oats->GetItemKey());
  // Queued before the search, because the scripted dialog takes its answer at the moment it is
  // opened.
  dialogs.selections = {foodlistedit::kOnion};
  Form().SearchField()->setFocus();
  QTest::keyClicks(Form().SearchField(), QStringLiteral("oni"));
  // Enter in the field has to act as the Search button: one dialog opens, and the field is emptied
  // once the food is added.
  QTest::keyClick(Form().SearchField(), Qt::Key_Return);
  ASSERT_EQ(dialogs.captions.size(), 1);
  EXPECT_TRUE(Form().SearchField()->text().isEmpty());
  const CFoodlistItem* onion = FindFood(log, QStringLiteral("Onion"));
  ASSERT_NE(onion, nullptr);
  EXPECT_EQ(onion->GetIntakeKey(), kDay1);
  // The day alone would not be enough: the onion must share the meal of the selected row, not just
  // land somewhere in day 1.
  EXPECT_EQ(onion->GetMealKey(), oats->GetMealKey());
  EXPECT_TRUE(document->IsModified());
}

TEST_F(PersonWindowTest, DeletingTheLastFoodOfAMealTakesTheMealButKeepsTheDay) {
  Open();
  const CFoodlistItem* rice = FindFood(*View().GetHandler().GetFoodlist(), QStringLiteral("Rice"));
  ASSERT_NE(rice, nullptr);
  Select(rice->GetItemKey());
  EXPECT_EQ(State(PersonFrame::kCommandDeleteItem), true);
  // The answer has to be waiting before the command runs, as the question is asked inside it. From
  // the deletion on, the rice pointer is no longer used.
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  ASSERT_TRUE(Run(PersonFrame::kCommandDeleteItem));
  const QString rows = RowNames().join(QLatin1Char('\n'));
  EXPECT_FALSE(rows.contains(QStringLiteral("Rice"))) << rows.toStdString();
  EXPECT_FALSE(rows.contains(QStringLiteral("Dinner"))) << rows.toStdString();
  EXPECT_TRUE(rows.contains(QStringLiteral("Day 3"))) << rows.toStdString();
  // Asks the handler as well as the grid, so the day must survive in the data and not merely as a
  // row.
  EXPECT_NE(Day(3), nullptr);
}

TEST_F(PersonWindowTest, TheDaysCheckBoxesAndTheirHeaderDecideWhichDaysCount) {
  Open();
  // The starting point the later steps rest on: day 2 is left out, so the header begins with the
  // empty box, and one click on day 2 is enough to complete the days.
  ASSERT_FALSE(Day(2)->GetIncludeInAnalysis());
  // The header's mark: the picture of a checked box while every day counts, else an empty box.
  const auto headerMark = [this] {
    const CReportControl& shown = *View().GetReportControl();
    const reportframework::ReportColumn* box = shown.GetModel().FindColumn(0);
    // A column without a usable picture gives -1, which matches neither icon. Comparing the index
    // alone would pass even if nothing could be drawn.
    if (!box || !shown.GetPaintManager().GetIcon(box->GetIconIndex())) return -1;
    return box->GetIconIndex();
  };
  EXPECT_EQ(headerMark(), CTARQReportPaintManager::kIconUnchecked);
  // A box clicked in the grid puts its day back into the analysis.
  Grid().ExpandAll(true);
  CReportControl& grid = *View().GetReportControl();
  reportframework::ReportRecord* row = View().GetHandler().FindRowByKey(Grid(), Day(2)->GetItemKey());
  ASSERT_NE(row, nullptr);
  const QModelIndex box = grid.GetItemModel().IndexOf(row, 0);
  const QRect cell = grid.visualRect(box);
  // Four pixels from the cell's left edge and halfway down its height, to land on the check box
  // itself.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 4, cell.center().y()));
  // The change may arrive after the click returns, so the test waits up to the limit. Day(2) is
  // looked up afresh on each poll.
  EXPECT_TRUE(QTest::qWaitFor([this] { return Day(2)->GetIncludeInAnalysis(); }, testsupport::kEventWaitMs));
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(headerMark(), CTARQReportPaintManager::kIconChecked);

  // With every day counted, the header's click leaves every day out; the next one counts all.
  // The mark follows.
  Q_EMIT grid.header()->sectionClicked(0);
  for (const int key : {1, 2, 3}) EXPECT_FALSE(Day(key)->GetIncludeInAnalysis()) << key;
  EXPECT_EQ(headerMark(), CTARQReportPaintManager::kIconUnchecked);
  Q_EMIT grid.header()->sectionClicked(0);
  for (const int key : {1, 2, 3}) EXPECT_TRUE(Day(key)->GetIncludeInAnalysis()) << key;
  EXPECT_EQ(headerMark(), CTARQReportPaintManager::kIconChecked);

  // The boxes and the names stay in view while the grid scrolls sideways; a box clicked there
  // leaves its day out.
  EXPECT_EQ(grid.GetFreezeColumnsCount(), 2);
  QTreeView* frozen = grid.GetFrozenView();
  ASSERT_NE(frozen, nullptr);
  ASSERT_GT(grid.GetItemModel().columnCount(), 2);
  // At 1200 this column is wider than the 900 of the frame, so there is something to scroll. The
  // events processed next bring the scroll bar's maximum up to date before it is used.
  grid.setColumnWidth(2, 1200);
  QApplication::processEvents();
  grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
  QApplication::processEvents();
  // The right edge of the names column lies left of the viewport, so the grid's own boxes are out
  // of sight and the click below can reach only the frozen view's box.
  ASSERT_LT(grid.columnViewportPosition(1) + grid.columnWidth(1), 0);
  // Looked up again rather than reusing the pointer from before the header clicks.
  row = View().GetHandler().FindRowByKey(Grid(), Day(2)->GetItemKey());
  ASSERT_NE(row, nullptr);
  // The index comes from the grid's model and is used in the frozen view, which works because both
  // views show the same model.
  const QRect frozenCell = frozen->visualRect(grid.GetItemModel().IndexOf(row, 0));
  QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, QPoint(frozenCell.left() + 4, frozenCell.center().y()));
  EXPECT_TRUE(QTest::qWaitFor([this] { return !Day(2)->GetIncludeInAnalysis(); }, testsupport::kEventWaitMs));
  // Day 1 still counts, so the click hit day 2's row and did not act like the header.
  EXPECT_TRUE(Day(1)->GetIncludeInAnalysis());
}

TEST_F(PersonWindowTest, AddDayAddsADayOfTheTabAndIsOffWithoutShownDays) {
  Open();
  // Read from the document instead of written as a number, so the test holds however many days the
  // fixture gives the person.
  const int days = Person().GetDietLogItemCount();
  ASSERT_EQ(State(PersonFrame::kCommandAddDay), true);
  ASSERT_TRUE(Run(PersonFrame::kCommandAddDay));
  EXPECT_EQ(Person().GetDietLogItemCount(), days + 1);
  ASSERT_EQ(Grid().GetSelectedRecords().size(), 1u);
  // The selected row's first cell holds the key of the last day in the log: the new day is
  // appended and is the one selected.
  EXPECT_EQ(Grid().GetSelectedRecords().front()->GetItem(0)->GetItemData(),
            Person().GetDietLogItem(Person().GetDietLogItemCount() - 1)->GetItemKey());

  Form().Tabs()->setCurrentIndex(1);
  const int exerciseDays = Person().GetExerciseLog()->GetItemCount();
  ASSERT_TRUE(Run(PersonFrame::kCommandAddDay));
  EXPECT_EQ(Person().GetExerciseLog()->GetItemCount(), exerciseDays + 1);

  Form().Tabs()->setCurrentIndex(2);
  EXPECT_EQ(State(PersonFrame::kCommandAddDay), false);
  Form().Tabs()->setCurrentIndex(0);
  // Changed while the window is open, and the next query already sees it: the state is worked out
  // on each request, not stored when the window opens.
  Prefs().SetShowPersonDays(0);
  EXPECT_EQ(State(PersonFrame::kCommandAddDay), false);
}

TEST_F(PersonWindowTest, ExerciseRowsAreAddedModifiedAndDeletedByTheirDialogs) {
  Open();
  Form().Tabs()->setCurrentIndex(1);
  // Gives the new entry a day to go into.
  Select(kExerciseDay1);
  // Add Item: the activity chosen, the entry's dialog cancelled once (the activity is asked
  // again), then accepted.
  int selections = 0, entries = 0;
  // The calls run as follows: activity chosen (1), entry cancelled (1), activity chosen (2), entry
  // accepted (2). A third request for an activity would return false, so a loop that failed to
  // stop would end there and show up in the count. The hooks refer to the counters of this test.
  windowbase::GetItemDialogs().SelectActivity = [&](const QString& text, ObjectKey& key) {
    EXPECT_EQ(text, QStringLiteral("walk"));
    key = ObjectKey(3002, 1, ObjActivity);
    return ++selections <= 2;
  };
  windowbase::GetItemDialogs().ModifyExerciseItem = [&](CExerciseListItem& entry, const CExerciseList*, bool) {
    entry.SetDuration(20);
    return ++entries > 1;
  };
  Form().SearchField()->setText(QStringLiteral("walk"));
  // The button takes this route while the food search uses Enter, so both ways of starting a
  // search are covered.
  Form().SearchButton()->click();
  EXPECT_EQ(selections, 2);
  EXPECT_TRUE(Form().SearchField()->text().isEmpty());
  QString rows = RowNames().join(QLatin1Char('\n'));
  EXPECT_TRUE(rows.contains(QStringLiteral("Walking"))) << rows.toStdString();
  ASSERT_EQ(Grid().GetSelectedRecords().size(), 1u);
  // The key outlives the rows: it finds the entry again after it was modified, and later shows
  // that it is gone.
  const int walking = static_cast<int>(Grid().GetSelectedRecords().front()->GetItem(0)->GetItemData());
  EXPECT_TRUE(document->IsModified());

  // Modify Item on the new entry: its copy edited and put in its place.
  EXPECT_EQ(State(PersonFrame::kCommandModifyItem), true);
  windowbase::GetItemDialogs().ModifyExerciseItem = [](CExerciseListItem& entry, const CExerciseList*, bool modify) {
    // Tells the dialog that it is changing an existing entry, not filling in a new one.
    EXPECT_TRUE(modify);
    entry.SetDuration(45);
    return true;
  };
  ASSERT_TRUE(Run(PersonFrame::kCommandModifyItem));
  int index = -1;
  ASSERT_NE(Person().GetExerciseLog()->FindItemByItemKey(walking, index, true), nullptr);
  // Found under the old key with the new duration, so the edited copy took over the entry's key
  // along with its place.
  EXPECT_EQ(Person().GetExerciseLog()->FindItemByItemKey(walking, index, true)->GetDuration(), 45);

  // The Delete key asks, then removes the entry.
  Select(walking);
  // As with the command, the answer must be queued before the key is pressed, because the question
  // comes up during the key's handling.
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  QTest::keyClick(View().GetReportControl(), Qt::Key_Delete);
  EXPECT_EQ(Shown().last(), QString::fromLatin1(reportdocuments::kDeleteItemsQuestion));
  EXPECT_EQ(Person().GetExerciseLog()->FindItemByItemKey(walking, index, true), nullptr);
  rows = RowNames().join(QLatin1Char('\n'));
  EXPECT_FALSE(rows.contains(QStringLiteral("Walking"))) << rows.toStdString();
}

TEST_F(PersonWindowTest, ClinicalEntriesAreAddedOnAFreeDateAndDeletedByTheDeleteKey) {
  Open();
  Form().Tabs()->setCurrentIndex(2);
  const int before = Person().GetTrackingList()->GetItemCount();
  // The first date is taken: said, and the dialog opens again on the entry.
  std::deque<SYSTEMTIME> dates = {testsupport::Utc(2011, 5, 14), testsupport::Utc(2011, 8, 1)};
  windowbase::GetItemDialogs().ModifyClinicalItem = [&](CPersonTrackingItem& entry) {
    // A third opening counts as cancelled, which ends the asking and keeps front from being called
    // on an empty queue.
    if (dates.empty()) return false;
    entry.SetCreateDate(dates.front());
    dates.pop_front();
    return true;
  };
  Form().SearchButton()->click();
  EXPECT_EQ(Shown(), QStringList{QString::fromLatin1(reportdocuments::kClinicalDateTakenText)});
  EXPECT_EQ(Person().GetTrackingList()->GetItemCount(), before + 1);
  ASSERT_EQ(Grid().GetSelectedRecords().size(), 1u);
  const int key = static_cast<int>(Grid().GetSelectedRecords().front()->GetItem(0)->GetItemData());
  // The key is the date packed into one number: year times 65536, month times 256, plus the day,
  // here 131794945. Two entries on one date would have the same key, and rows are found by key.
  EXPECT_EQ(key, 2011 * 65536 + 8 * 256 + 1);

  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  // No Select before this: the key acts on the new entry, which adding it left selected.
  QTest::keyClick(View().GetReportControl(), Qt::Key_Delete);
  EXPECT_EQ(Person().GetTrackingList()->GetItemCount(), before);
  EXPECT_EQ(View().GetHandler().FindRowByKey(Grid(), key), nullptr);
}

TEST_F(PersonWindowTest, CommandsAreOffInPrintPreviewAndAPreviewWithoutSectionsIsRefused) {
  // Chosen before the window opens: a report without sections, which the preview below has to
  // refuse.
  Choose({});
  CPersonReportView& view = Open();
  // Sets the state directly, without running a preview, which could not start with no sections
  // chosen.
  view.SetInPrintPreview(true);
  for (const int command :
       {PersonFrame::kCommandAddItem, PersonFrame::kCommandModifyItem, PersonFrame::kCommandInsertItem,
        PersonFrame::kCommandDeleteItem, PersonFrame::kCommandAddDay, PersonFrame::kCommandDisplayColumns})
    EXPECT_EQ(State(command), false) << command;
  // Must be undone, or the last check would read this state and not the outcome of the preview
  // command.
  view.SetInPrintPreview(false);

  view.Commands().OnCommand(windowbase::kCommandFilePrintPreview);
  EXPECT_EQ(Shown(), QStringList{QString::fromLatin1(CPersonReportView::kNoSectionsText)});
  // The refusal goes further than a message: it leads on to the preferences page where sections
  // are chosen, once.
  EXPECT_EQ(context.reportPreferences.pages, std::vector<int>{CPersonReportView::kSectionsPage});
  EXPECT_FALSE(view.IsInPrintPreview());
}

TEST_F(PersonWindowTest, EachTabGridKeepsItsLayoutUnderItsOwnName) {
  Open();
  // Diet is the current tab, so the width is set in a grid that is not showing. It must be saved
  // all the same.
  View().GetSectionGrid(reportdocuments::kExercisesSection)->GetModel().GetColumn(0)->SetWidth(211);
  frame->close();
  // Finishes the window's deletion now, so the file is read after the window is gone and the next
  // Open can replace the document.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const QString path = reportframework::ReportLayoutFilePath();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  // Kept for the last part, which edits these bytes and not what the second window leaves in the
  // file.
  const QByteArray written = file.readAll();
  file.close();
  for (const char* name : {"CPersonReportView_Diet", "CPersonReportView_Exercises", "CPersonReportView_Clinical"})
    EXPECT_TRUE(written.contains(name)) << name;

  // The next window takes the width back.
  Open();
  EXPECT_EQ(View().GetSectionGrid(reportdocuments::kExercisesSection)->GetModel().GetColumn(0)->GetWidth(), 211);
  frame->close();
  // The second window has to be gone before the file is rewritten, since closing a window saves
  // its layout and would overwrite the edited text.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Without the Diet element every tab keeps its built-in layout.
  QByteArray withoutDiet = written;
  // Renames one element and leaves the Exercises element with its 211 in the file. That the width
  // is still not taken shows that the Diet element decides for all the tabs.
  withoutDiet.replace("CPersonReportView_Diet", "SomeOtherView_Diet");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(withoutDiet);
  file.close();
  Open();
  // Compared with the saved width, not with a fixed number, so the built-in width can change
  // without breaking this.
  EXPECT_NE(View().GetSectionGrid(reportdocuments::kExercisesSection)->GetModel().GetColumn(0)->GetWidth(), 211);
}

TEST_F(PersonWindowTest, TheTabMenusHoldTheirCommands) {
  const auto texts = [](int menu) {
    QStringList list;
    // Entries with id 0 carry no command and are skipped, so moving or adding one does not affect
    // the lists below.
    for (const auto& entry : reportframework::ReportContextMenu(menu))
      if (entry.id) list << entry.text;
    return list;
  };
  // Order, ampersands, tabs and runs of spaces all count in the comparison. The Diet menu sets
  // some keys off with spaces where the other two menus use a tab.
  EXPECT_EQ(texts(reportframework::kMenuPersonDiet),
            (QStringList{"Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "&Add Item...", "&Modify Item...",
                         "&Insert Item      Ins", "&Delete Item     Del", "&Preview Item   F2", "&Open Item       F12",
                         "Add Da&y", "E&xport Report...", "&Expand All", "Collap&se All", "Displa&y Columns...",
                         "Clear sort order"}));
  EXPECT_EQ(texts(reportframework::kMenuPersonExercises),
            (QStringList{"&Add Item...", "&Modify Item...", "&Delete Item\tDel", "Add Da&y", "&Expand All",
                         "&Collapse All"}));
  // Has no Add Day, in line with that command being off on this tab.
  EXPECT_EQ(texts(reportframework::kMenuPersonClinical),
            (QStringList{"&Add Item...", "&Modify Item...", "&Delete Item\tDel", "Di&splay Columns..."}));
}
