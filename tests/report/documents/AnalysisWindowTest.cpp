// The analysis windows offscreen over the recipe report: captions, the grid the document's
// report makes for the window, Clear Sort keeping the expanded rows, the export texts, the
// label-rounded option strip, the single nutrient list, and a recipe report printing the open
// window's grid.
#include <QCheckBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QSpinBox>
#include <QTest>

#include "RecipeReportFixture.h"
#include "person/PersonTypes.h"
#include "report/analysis/AnalysisWindowGrids.h"
#include "report/analysis/BarGraphReportView.h"
#include "report/analysis/CaloriesAndFatsBarGraphReportView.h"
#include "report/analysis/MultiColumnReportView.h"
#include "report/analysis/MyPyramidReportView.h"
#include "report/analysis/SingleNutrientReportView.h"
#include "report/analysis/SpreadsheetReportView.h"
#include "report/framework/AnalysisGridFinder.h"
#include "report/framework/ReportControl.h"
#include "report/framework/ReportFrameMaker.h"
#include "windowbase/ReportViewLookup.h"

using namespace recipereporttest;

namespace {

// The recipe report whose handler makes window grids for the analysis windows' sections.
class WindowRecipeHandler : public RecipeReportHandler {
 public:
  using RecipeReportHandler::RecipeReportHandler;
  // The seven listed ids get a plain CReportControl with no parent widget, so the returned
  // unique_ptr is its sole owner. Any other id falls through to the base handler: 47 yields a
  // CReportControl here, while 54 takes the base path.
  std::unique_ptr<reportframework::IReportGrid> CreateReportControl(int id) override {
    if (id == 47 || id == 48 || id == 49 || id == 50 || id == 51 || id == 53 || id == 56) return std::make_unique<CReportControl>(nullptr);
    return RecipeReportHandler::CreateReportControl(id);
  }
};

// Stands in for the open recipe report. Both handler getters hand out the same m_handler, which is
// why an analysis window opened on the document can be checked against main.Handler() by address.
class WindowRecipeReportView : public CDocumentReportControlView {
 public:
  WindowRecipeReportView() : m_handler(this) {}
  CDocumentReportHandler* GetDocumentReportHandlerImpl() override { return &m_handler; }
  IDocumentReportHandler* GetDocumentReportHandler() override { return &m_handler; }
  int GetObjectType() override { return reportdocuments::kRecipeReportKind; }
  WindowRecipeHandler& Handler() { return m_handler; }

 private:
  WindowRecipeHandler m_handler;
};

// Fixture holding one recipe document, its main report view and an MDI area in which a test opens
// an analysis window. Preferences that shape a window as it opens have to be set before Open,
// since Open runs the first update.
class analysis_window : public ::testing::Test, public RecipeReportEnvironment {
 protected:
  // The environment goes in first because the preferences and the document are used right after
  // it. The main view gets its document before its handler is initialized with the same one.
  void SetUp() override {
    Install();
    Prefs().ShowNutrientCategories = 0;
    RegisterPersonObjectTypes();
    document = std::make_unique<CRecipeDoc>(ApplePie());
    main.SetViewDocument(document.get());
    main.Handler().Initialize(document.get());
    area.resize(900, 600);
    area.show();
  }
  // The window goes first, while the document and main view it works with still exist. A test may
  // already have closed it; the QPointer is then null and the delete does nothing. The finder is
  // global, so it is reset to keep it from reaching into the next test.
  void TearDown() override {
    delete frame.data();
    main.SetViewDocument(nullptr);
    reportframework::SetAnalysisGridFinder({});
    Uninstall();
  }

  // Opens a window the way the tests need it: document set, view wrapped in its frame, frame
  // placed in the area, sized and shown, then the first update and the pending events. On return
  // the grid is filled and laid out. Call it once per test, because TearDown deletes only the
  // frame stored last.
  template <class View, class Frame = CReportChildFrame>
  View& Open() {
    auto* view = new View;
    view->SetViewDocument(document.get());
    frame = reportframework::InReportFrame<Frame>(view);
    area.addSubWindow(frame);
    frame->resize(800, 400);
    frame->show();
    view->InitialUpdate();
    QCoreApplication::processEvents();
    return *view;
  }

  // Declared first so that it is destroyed last: members go in reverse order, so the area with its
  // windows and the main view are gone before the document.
  std::unique_ptr<CRecipeDoc> document;
  WindowRecipeReportView main;
  QMdiArea area;
  QPointer<CChildFrame> frame;
};

}  // namespace

// Covers the plain spreadsheet window from opening to export. Its grid comes through the main
// report's handler, not one of its own.
TEST_F(analysis_window, ShowsTheRecipesSpreadsheetUnderItsCaptionAndExportsIt) {
  auto& view = Open<CRecipeSpreadsheetReportView>();
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Spreadsheet: Apple Pie"));
  ASSERT_NE(view.GetReportControl(), nullptr);
  EXPECT_EQ(view.GetReportHandler(), &main.Handler());
  const QStringList rows = Rows(*view.GetReportControl());
  // Stops the test here on an empty list, since rows[0] below would be out of range.
  ASSERT_FALSE(rows.isEmpty());
  EXPECT_TRUE(rows[0].startsWith(QStringLiteral("Apple Pie"))) << rows.join('\n').toStdString();
  // Every row opens at first: the crust's ingredients show.
  EXPECT_TRUE(rows.join('\n').contains(QStringLiteral(">>Flour"))) << rows.join('\n').toStdString();
  // The item names stay in place while the grid scrolls sideways.
  EXPECT_EQ(view.GetReportControl()->GetFreezeColumnsCount(), 1);
  ASSERT_NE(view.GetReportControl()->GetFrozenView(), nullptr);
  EXPECT_TRUE(view.GetReportControl()->GetFrozenView()->isVisible());
  EXPECT_EQ(view.GetExportText(QLatin1Char('\t')),
            view.GetSpreadsheetHandler().GetExportText(QLatin1Char('\t')));
  // This export opens with a title line ended by CR LF, unlike the single nutrient and bar graph
  // texts, which start at their header line.
  EXPECT_TRUE(view.GetExportText(QLatin1Char('\t')).startsWith(QStringLiteral("Spreadsheet\r\n")));
  EXPECT_NE(view.GetExportAnalysisItem(), nullptr);
  // Opening and exporting raised no message to the user.
  EXPECT_TRUE(Shown().isEmpty());
}

// Collapses one row, sorts, clears the sort and checks that the collapsed row did not spring open
// again.
TEST_F(analysis_window, ClearSortKeepsTheExpandedRows) {
  auto& view = Open<CRecipeSpreadsheetReportView>();
  CReportControl& grid = *view.GetReportControl();
  // The crust collapsed by the user, the grid sorted by name.
  for (reportframework::ReportVisibleRow& row : grid.GetModel().GetVisibleRows())
    if (row.record->GetItem(0)->GetCaption() == QStringLiteral("Crust")) row.record->SetExpanded(false);
  // Rebuilds the visible rows from the new expanded flags. It runs after the loop, so the list is
  // not rebuilt while it is being walked.
  grid.GetModel().Populate();
  grid.SortByColumn(0, false);
  const QStringList before = Rows(grid);
  ASSERT_FALSE(before.join('\n').contains(QStringLiteral("Flour")));

  view.Commands().OnCommand(CSpreadsheetReportView::kCommandClearSort);
  // An index of -1 means that no column sorts the grid.
  EXPECT_EQ(grid.GetSortItemIndex(), -1);
  const QStringList after = Rows(grid);
  EXPECT_FALSE(after.join('\n').contains(QStringLiteral("Flour"))) << after.join('\n').toStdString();
  // Only the number of rows is compared: clearing the sort may put them in another order, so the
  // two lists need not be equal.
  EXPECT_EQ(after.size(), before.size());
}

TEST_F(analysis_window, TheLabelRoundedStripStoresItsOptionsAndShowsTheNote) {
  Prefs().ShowLabelNutrientsOnly = 1;
  Prefs().ShowTotalRow = 0;
  // The strip's pane, without a caption, lays out without Qt's complaints.
  static QStringList warnings;
  // The list is static because the message handler is a plain function pointer and its lambda can
  // capture nothing. Static also means it survives a repeated run of the test, hence the clearing.
  warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg) warnings.append(text);
      });
  auto& view = Open<CRecipeSpreadsheetLabelRoundedReportView, CRecipeSpreadsheetLabelRoundedReportChildFrame>();
  // Put back right after the window opens, so that only messages from the opening are collected
  // and later ones reach the usual handler again.
  qInstallMessageHandler(previous);
  EXPECT_TRUE(warnings.filter(QStringLiteral("Negative sizes")).isEmpty()) << warnings.join('\n').toStdString();
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Spreadsheet (Label Rounded): Apple Pie"));
  CRecipeSpreadsheetLabelRoundedReportFormView* form = view.GetOptionForm();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->LabelNutrientsOnlyBox()->isChecked());
  // Visibility is asked relative to the form, so the answer depends on the strip's own hiding and
  // not on whether the windows around it are on screen.
  EXPECT_FALSE(form->Note()->isVisibleTo(form));
  // Without a profile the recipe has no % Recommendation row to offer.
  EXPECT_FALSE(form->PercentRowBox()->isVisibleTo(form));

  // A click toggles the box, here from checked to unchecked, and the strip writes the preference
  // and refreshes the grid at once: 1 becomes 0 and the note appears.
  form->LabelNutrientsOnlyBox()->click();
  EXPECT_EQ(Prefs().ShowLabelNutrientsOnly, 0);
  EXPECT_TRUE(form->Note()->isVisibleTo(form));
  // Every nutrient shows now, the non-label ones marked "*".
  EXPECT_TRUE(Captions(*view.GetReportControl()).join('|').contains(QLatin1Char('*')))
      << Captions(*view.GetReportControl()).join('|').toStdString();
  form->TotalRowBox()->click();
  EXPECT_EQ(Prefs().ShowTotalRow, 1);
  EXPECT_TRUE(Rows(*view.GetReportControl()).join('\n').contains(QStringLiteral("Total")));

  // With a profile the box shows at the next update.
  document->GetRecipe()->SetCompareStandardProfile(ObjectKey(kStandardMale31To50, 1, ObjStandardProfile));
  // Setting the profile on the recipe does not go through the strip, so the view is refreshed by
  // hand before the box is looked at.
  view.RefreshView(0);
  EXPECT_TRUE(form->PercentRowBox()->isVisibleTo(form));
}

// Shows that the printed section takes its rows from the open window. The crust is collapsed first
// to make that visible: a freshly built spreadsheet opens every row and would list Flour, so the
// two row lists would differ.
TEST_F(analysis_window, ARecipeReportPrintsTheOpenWindowsGrid) {
  auto& view = Open<CRecipeSpreadsheetReportView>();
  // Connects the report to the open windows. Without a finder the handler has no way to reach the
  // window's grid; TearDown removes it again.
  reportframework::SetAnalysisGridFinder(&analysiswindow::FindOpenAnalysisGrid);
  EXPECT_EQ(analysiswindow::FindOpenAnalysisGrid(document.get(), 47), view.GetReportControl());
  // Only the spreadsheet window is open, so the lookup succeeds for 47 and gives null for 48.
  EXPECT_EQ(analysiswindow::FindOpenAnalysisGrid(document.get(), 48), nullptr);
  CReportControl& grid = *view.GetReportControl();
  for (reportframework::ReportVisibleRow& row : grid.GetModel().GetVisibleRows())
    if (row.record->GetItem(0)->GetCaption() == QStringLiteral("Crust")) row.record->SetExpanded(false);
  grid.GetModel().Populate();

  main.Handler().Build({47});
  // Read after Build, which makes the section that GridSection(47) returns.
  const QStringList printed = Rows(*main.Handler().GridSection(47)->GetReportControl());
  EXPECT_EQ(printed, Rows(grid));
}

// Follows the selection from the list to the grid: row 0 is Calories, row 2 is Sodium, and a
// change of row refills the report with that nutrient. A caption overwritten with "kept" serves as
// the marker that tells a refill from an untouched grid.
TEST_F(analysis_window, TheSingleNutrientListChoosesTheNutrientOfTheReport) {
  auto& view = Open<CRecipeSingleNutrientReportView, CSingleNutrientReportChildFrame>();
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Single Nutrient: Apple Pie"));
  CSingleNutrientReportFormView* form = view.GetOptionForm();
  ASSERT_NE(form, nullptr);
  QListWidget& list = *form->List();
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.item(0)->text(), QStringLiteral("Calories"));
  EXPECT_EQ(list.currentRow(), 0);
  EXPECT_EQ(form->GetSelectedNutrientKey(), reporttexttest::kCalories);
  CReportControl& grid = *view.GetReportControl();
  EXPECT_TRUE(Captions(grid).join('|').contains(QStringLiteral("Calories"))) << Captions(grid).join('|').toStdString();

  list.setCurrentRow(2);
  EXPECT_EQ(form->GetSelectedNutrientKey(), reporttexttest::kSodium);
  EXPECT_TRUE(Captions(grid).join('|').contains(QStringLiteral("Sodium"))) << Captions(grid).join('|').toStdString();
  // The report of the same nutrient again is not refilled.
  grid.GetModel().GetRecord(0)->GetItem(0)->SetCaption(QStringLiteral("kept"));
  list.setCurrentRow(0);
  list.setCurrentRow(2);
  // Going to row 0 and back to row 2 changed the nutrient twice, so the grid was refilled and the
  // marker is lost.
  EXPECT_NE(grid.GetModel().GetRecord(0)->GetItem(0)->GetCaption(), QStringLiteral("kept"));
  grid.GetModel().GetRecord(0)->GetItem(0)->SetCaption(QStringLiteral("kept"));
  // The signal is emitted directly because setCurrentRow(2) would emit nothing while row 2 is
  // already current.
  list.currentRowChanged(2);  // the current row clicked again
  EXPECT_EQ(grid.GetModel().GetRecord(0)->GetItem(0)->GetCaption(), QStringLiteral("kept"));
  EXPECT_EQ(analysiswindow::FindOpenAnalysisGrid(document.get(), 50), &grid);
}

TEST_F(analysis_window, TheSingleNutrientTextListsEveryLevelAndKeepsTheWindowsRows) {
  auto& view = Open<CRecipeSingleNutrientReportView, CSingleNutrientReportChildFrame>();
  CReportControl& grid = *view.GetReportControl();
  // Every row is collapsed, so the Flour line in the text below can't come from what the window
  // shows. The rows are compared again afterwards because the export must not leave them expanded.
  grid.GetModel().ExpandAll(false);
  grid.GetModel().Populate();
  const QStringList shown = Rows(grid);
  const QString text = view.GetExportText(QLatin1Char('\t'));
  // No title line: the header line first, then the crust's ingredients among the rows.
  EXPECT_FALSE(text.startsWith(CSingleNutrientReportHandler::kExportTitle));
  // The name directly follows the line break: the text carries no ">>" level marks, as the rows of
  // the grid do.
  EXPECT_TRUE(text.contains(QStringLiteral("\r\nFlour\t"))) << text.toStdString();
  EXPECT_EQ(Rows(grid), shown);
}

TEST_F(analysis_window, TheBarGraphStripSwitchesColumnsAndNamesTheComparison) {
  Prefs().ShowDietAdequacy = 1;
  auto& view = Open<CRecipeBarGraphReportView, CBarGraphReportChildFrame>();
  // A recipe is never assessed: the caption keeps "RDA/AI" whatever the preference holds.
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Bar Graph - RDA/AI: Apple Pie"));
  CBarGraphReportFormView* form = view.GetOptionForm();
  ASSERT_NE(form, nullptr);
  // The comparison is named in the title of the pane around the form, not in the frame's caption.
  // It reads "Undefined" as long as the recipe has no profile.
  EXPECT_EQ(form->parentWidget()->windowTitle(), QStringLiteral("Apple Pie compared to Undefined"));
  EXPECT_FALSE(form->DietAdequacyBox()->isVisibleTo(form));
  EXPECT_FALSE(form->Legend()->isVisibleTo(form));
  CReportControl& grid = *view.GetReportControl();
  const int all = grid.GetModel().GetColumnCount();

  // Each box must start checked, or its click would switch a column on instead of off and the
  // counts below would not hold.
  for (QCheckBox* box : {form->ValueBox(), form->RcmdBox(), form->PercentRcmdBox()}) {
    ASSERT_TRUE(box->isChecked());
    box->click();
  }
  EXPECT_EQ(Prefs().ShowValueCol + Prefs().ShowRcmdCol + Prefs().ShowPercentRcmdCol, 0);
  // Nutrients and the bars are left.
  EXPECT_EQ(grid.GetModel().GetColumnCount(), all - 3);
  // Together with the line above this fixes the opening count at five columns: 5 - 3 = 2.
  EXPECT_EQ(grid.GetModel().GetColumnCount(), 2);
  EXPECT_EQ(grid.GetModel().GetColumn(0)->GetCaption(), QStringLiteral("Nutrients"));
  // The text is the grid's: the header line, then a line per nutrient row, no title.
  const QString text = view.GetExportText(QLatin1Char('\t'));
  EXPECT_EQ(text, view.GetBarGraphHandler().GetGridText(QLatin1Char('\t')));
  EXPECT_TRUE(text.startsWith(QStringLiteral("Nutrients"))) << text.toStdString();

  // With a profile the pane names it at the next update.
  document->GetRecipe()->SetCompareStandardProfile(ObjectKey(kStandardMale31To50, 1, ObjStandardProfile));
  view.RefreshView(0);
  EXPECT_FALSE(form->parentWidget()->windowTitle().endsWith(QStringLiteral("Undefined")));
  EXPECT_EQ(view.GetExportAnalysisItem(), document->GetRecipe());
}

TEST_F(analysis_window, TheMyPlateWindowKeepsItsValuesWithoutAProfileAndHasNoText) {
  // The profile is set before the window opens because the values are computed from it then; the
  // rest of the test depends on them being there.
  document->GetRecipe()->SetCompareStandardProfile(ObjectKey(kStandardMale31To50, 1, ObjStandardProfile));
  auto& view = Open<CRecipeMyPyramidReportView, CMyPyramidReportChildFrame>();
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("MyPlate: Apple Pie"));
  CReportControl& grid = *view.GetReportControl();
  EXPECT_EQ(grid.GetModel().GetRecordCount(), 10);
  EXPECT_TRUE(view.GetHeadingTitle().startsWith(QStringLiteral("Apple Pie Compared to ")))
      << view.GetHeadingTitle().toStdString();
  EXPECT_TRUE(view.GetExportText(QLatin1Char('\t')).isEmpty());
  const QStringList rows = Rows(grid);

  // The profile removed: the window keeps showing what it computed.
  document->GetRecipe()->SetCompareKind(0);
  // Even a refresh that asks for new columns must leave the rows alone once the profile is gone.
  view.RefreshView(IReportHandler::kRebuildColumns);
  EXPECT_EQ(Rows(grid), rows);

  // An edit that leaves the recipe without a serving size closes the window by its class.
  QPointer<CChildFrame> alive(frame);
  EXPECT_TRUE(windowbase::CloseReportView(*document, QStringLiteral("CRecipeMyPyramidReportView")));
  // A window closed with deleteLater lives on until its deferred delete event is handled. No event
  // loop runs in the test, so those events are sent by hand before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
}

TEST_F(analysis_window, TheMultiColumnStripSetsTheGroupsAndAsksForAProfile) {
  // The strip takes its starting values from these preferences: two column groups and no
  // recommendation column.
  Prefs().ReportColCount = 2;
  Prefs().ShowRecommendationCol = 0;
  auto& view = Open<CRecipeMultiColumnReportView, CMultiColumnReportChildFrame>();
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Multi Column: Apple Pie"));
  CMultiColumnReportFormView* form = view.GetOptionForm();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->PerServingBox()->isVisibleTo(form));
  EXPECT_TRUE(form->Per100gBox()->isVisibleTo(form));
  CReportControl& grid = *view.GetReportControl();
  const int two = grid.GetModel().GetColumnCount();

  // The new value goes from the spin box to the preference and on to the grid, which gains columns
  // for the third group.
  form->ColumnsBox()->setValue(3);
  EXPECT_EQ(Prefs().ReportColCount, 3);
  EXPECT_GT(grid.GetModel().GetColumnCount(), two);
  // A step past the end changes nothing.
  form->ColumnsBox()->setValue(6);
  // Six is the upper end of the box, so the step is refused and value and preference both stay at
  // 6.
  form->ColumnsBox()->stepUp();
  EXPECT_EQ(Prefs().ReportColCount, 6);
  EXPECT_EQ(form->ColumnsBox()->value(), 6);

  // A recipe without a profile asks for one; No leaves the box off and the report as it was.
  const int columns = grid.GetModel().GetColumnCount();
  // The click checks the box, which raises the question; the answer No has to undo the check and
  // leave preference and columns untouched.
  form->RcmdBox()->click();
  EXPECT_FALSE(form->RcmdBox()->isChecked());
  EXPECT_EQ(Prefs().ShowRecommendationCol, 0);
  EXPECT_EQ(grid.GetModel().GetColumnCount(), columns);
  const QStringList shown = Shown();
  // Guards the call to last() below, which needs a list that isn't empty.
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_TRUE(shown.last().startsWith(QStringLiteral("You must select a profile to add the Recommendation Column.")))
      << shown.join('\n').toStdString();
  EXPECT_FALSE(view.GetExportText(QLatin1Char('\t')).isEmpty());
}

TEST_F(analysis_window, TheCaloriesAndFatsBarWindowPrintsTheTwoSourceTables) {
  auto& view = Open<CRecipeCaloriesAndFatsBarGraphReportView>();
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Calories and Fats: Apple Pie"));
  EXPECT_EQ(view.GetReportControl()->GetModel().GetColumnCount(), 7);
  CLongVector printed;
  // The view appends the ids of the sections to print to the vector passed in, so each check
  // starts with an empty one.
  view.AddOwnSectionId(printed);
  EXPECT_EQ(printed.ToString(), QStringLiteral("54,55"));
  CLongVector person;
  // A temporary person view is enough: its ids are added without a document, a frame or an update.
  CPersonCaloriesAndFatsBarGraphReportView().AddOwnSectionId(person);
  EXPECT_EQ(person.ToString(), QStringLiteral("19,20"));
  // The text is the grid's: the header line and the rows.
  EXPECT_EQ(view.GetExportText(QLatin1Char('\t')), view.GetCaloriesHandler().GetGridText(QLatin1Char('\t')));
  EXPECT_EQ(view.GetExportAnalysisItem(), document->GetRecipe());
}
