// The recipe window offscreen: the form above the recipe's item grid, the item commands and
// their states, Enter after typing, the panes that follow the preferences, the context menu,
// the refused preview, the label window that prints the recipe's sections, the recipe card, and
// the frozen item names that answer clicks, drags and drops as the grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <optional>

#include "IngredientReportFixture.h"
#include "app/RecipeDoc.h"
#include "report/documents/RecipeCardView.h"
#include "report/documents/RecipeReportChildFrame.h"
#include "report/documents/RecipeReportControl.h"
#include "report/documents/RecipeReportFormView.h"
#include "report/documents/RecipeReportView.h"
#include "report/framework/FoodlistEditFixture.h"
#include "report/framework/ReportContextMenus.h"
#include "report/framework/ReportControl.h"
#include "report/framework/ReportSectionList.h"
#include "report/labelview/LabelProxyView.h"
#include "support/PrintQString.h"
#include "windowbase/CommandIds.h"

using namespace foodlistedit;
using reportdocuments::CRecipeCardView;
using reportdocuments::CRecipeReportChildFrame;
using reportdocuments::CRecipeReportFormView;
using reportdocuments::CRecipeReportView;
using Frame = reportdocuments::CRecipeReportChildFrame;

namespace {

// Each test has its own Soup recipe, food store and scripted dialogs. The window is made by Open
// and not by the constructor, so a test can set preferences first and see how the window starts
// with them.
class RecipeWindowTest : public ingredientreporttest::IngredientReportFixture {
 protected:
  RecipeWindowTest() {
    prefs.HeaderText.clear();
    prefs.FooterText.clear();
    // The area is really shown, since focus, visibility and painting in the tests depend on
    // visible widgets.
    area.resize(1000, 760);
    area.show();
  }
  ~RecipeWindowTest() override {
    // The pointer is null when a test never called Open, and deleting null does nothing. Deferred
    // deletions are then run here, while the document and the store still exist; the members are
    // destroyed after this body.
    delete frame.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The recipe's window in the area.
  CRecipeReportView& Open() {
    // The view gets its document first, the frame joins the area and takes the view, and
    // InitialUpdate fills the shown window. Processing events at the end lets the layout settle
    // before a test reads positions or texts.
    auto* view = new CRecipeReportView(store.Services());
    view->SetViewDocument(&document);
    frame = new CRecipeReportChildFrame;
    area.addSubWindow(frame);
    frame->SetReportView(view);
    frame->resize(900, 640);
    frame->show();
    view->InitialUpdate();
    QApplication::processEvents();
    return *view;
  }
  CRecipeReportFormView& Form() { return *frame->GetFormView(); }
  reportframework::ReportModel& Grid() { return frame->GetRecipeView()->GetReportControl()->GetModel(); }
  // Selects the rows of the item keys (nested rows shown first); none for an empty list.
  void Select(std::initializer_list<int> keys) {
    Grid().ExpandAll(true);
    // Starts from an empty selection, so rows chosen by an earlier call do not linger.
    Grid().ClearSelection();
    for (const int key : keys)
      Grid().SelectRecord(frame->GetRecipeView()->GetHandler().FindRowByKey(Grid(), key), false);
  }
  // Turns a food key into the key of its line, which is what the grid's rows are found by. It also
  // finds a line inside a sub-recipe, such as the salt in Stock, and returns 0 if the recipe holds
  // no such food.
  int ItemKeyOf(int foodKey) {
    int index = 0;
    const CFoodlistItem* line = document.GetRecipe()->FindItemByFoodKey(foodKey, index, true);
    return line ? line->GetItemKey() : 0;
  }
  // Empty if the frame does not answer for the command, otherwise its enabled state. A comparison
  // with false therefore fails for a command that nobody handles.
  std::optional<bool> State(int command) {
    platform::CommandState state;
    if (!frame->Commands().OnUpdateCommand(command, state)) return std::nullopt;
    return state.enabled;
  }
  // The names of the recipe's own lines, in order.
  QStringList LineNames() {
    // Reads the document and not the grid, so it shows whether an edit reached the recipe. Lines
    // of sub-recipes are not listed.
    QStringList names;
    for (int i = 0; i < document.GetRecipe()->GetItemCount(); ++i)
      names << document.GetRecipe()->GetItem(i)->GetName(0);
    return names;
  }
  QStringList SelectedNames() {
    QStringList names;
    for (const auto* row : Grid().GetSelectedRecords()) names << row->GetItem(0)->GetCaption();
    return names;
  }
  // Goes by the rows visible in the grid, so lines of an expanded sub-recipe are included.
  QStringList RowNames() {
    QStringList names;
    for (const auto& row : Grid().GetVisibleRows()) names << row.record->GetItem(0)->GetCaption();
    return names;
  }

  // The recipe's lines need the measures of the food tests, filled before the recipe is made.
  struct Measures {
    // The member exists for what its constructor does. Members are built in the order they are
    // declared, so it has to stay above document.
    Measures() { testMeasures::Fill(); }
  } measures;
  FoodStore store;
  ScriptedDialogs dialogs;
  CRecipeDoc document{Soup()};
  QMdiArea area;
  // Becomes null by itself if the frame is deleted elsewhere, so the destructor cannot delete it
  // twice.
  QPointer<CRecipeReportChildFrame> frame;
};

}  // namespace

TEST_F(RecipeWindowTest, TheFormStandsAboveTheItemGridWithTheRecipesTexts) {
  // Set before Open so that the cost is on at the first fill and turning it off later is a real
  // change.
  prefs.SetShowCost(1);
  CRecipeReportView& view = Open();
  ASSERT_NE(frame->GetFormView(), nullptr);
  EXPECT_EQ(view.GetFormView(), frame->GetFormView());
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("Recipe: Soup"));
  EXPECT_EQ(Form().GetPaneCaption(), QStringLiteral("Name: Soup"));
  EXPECT_EQ(view.dockWidgetArea(frame->GetFormPane()), Qt::TopDockWidgetArea);
  // An empty feature set means the user can neither close, move nor float the form.
  EXPECT_EQ(frame->GetFormPane()->features(), QDockWidget::DockWidgetFeatures{});
  EXPECT_TRUE(Form().ServingsLabel()->text().startsWith(QStringLiteral("Number of Servings: 4")))
      << Form().ServingsLabel()->text().toStdString();
  EXPECT_TRUE(Form().WeightLabel()->text().startsWith(QStringLiteral("Weight: ")));

  // Section 32's grid is the view's grid, its rows the recipe's lines.
  auto* grid = dynamic_cast<reportdocuments::CRecipeReportControl*>(view.GetReportControl());
  ASSERT_NE(grid, nullptr);
  // The addresses are compared: both calls have to give the view's own handler, not a second one
  // with equal contents.
  EXPECT_EQ(view.GetDocumentReportHandler(), &view.GetHandler());
  EXPECT_EQ(view.GetDocumentReportHandlerImpl(), &view.GetHandler());
  // Taking a slice of one name yields an empty list when there are no rows, so the test fails
  // instead of reading past the end.
  EXPECT_EQ(RowNames().mid(0, 1), QStringList{QStringLiteral("Water")});
  EXPECT_TRUE(RowNames().contains(QStringLiteral("Carrot")));
  EXPECT_EQ(grid->GetContextMenuId(), reportframework::kMenuRecipeReport);

  // After a later update the caption is the item's name alone; ShowCost off clears the cost.
  prefs.SetShowCost(0);
  // The changed preference reaches the form with the next document update; the window is not
  // opened again.
  document.UpdateViews(nullptr, 0);
  EXPECT_EQ(Form().GetPaneCaption(), QStringLiteral("Soup"));
  EXPECT_TRUE(Form().CostLabel()->text().isEmpty());
}

TEST_F(RecipeWindowTest, EnterRightAfterTypingRunsSearchAndAddsTheItem) {
  Open();
  // The scripted search dialog will pick Onion. This has to be in place before Enter, which runs
  // the dialog at once.
  dialogs.selections = {kOnion};
  Form().SearchField()->setFocus();
  QTest::keyClicks(Form().SearchField(), QStringLiteral("oni"));
  // No events are processed between the typing and Enter, so Search has to be the default button
  // as soon as text is typed.
  QTest::keyClick(Form().SearchField(), Qt::Key_Return);
  // One caption means the search dialog ran exactly once for the one key press.
  ASSERT_EQ(dialogs.captions.size(), 1);
  EXPECT_TRUE(RowNames().contains(QStringLiteral("Onion")));
  // The search field is emptied for the next search, and Search stays the default.
  EXPECT_TRUE(Form().SearchField()->text().isEmpty());
  EXPECT_TRUE(Form().SearchButton()->isDefault());
  // The added item marked the document as changed. Clearing the flag lets the window close in the
  // destructor without unsaved changes.
  document.SetModifiedFlag(false);
}

TEST_F(RecipeWindowTest, EditRecipeRefreshesTheTextsAndTakesSearchsDefault) {
  Open();
  int edits = 0;
  // The edit dialog is replaced by a function that renames the recipe and reports success. It also
  // checks that the button passes this document and -1 as the page.
  windowbase::GetItemDialogs().EditItem = [&](CBaseFoodDocument& edited, int page) {
    ++edits;
    EXPECT_EQ(&edited, &document);
    EXPECT_EQ(page, -1);
    document.GetRecipe()->SetName(QStringLiteral("Broth"));
    return true;
  };
  Form().EditRecipeButton()->click();
  EXPECT_EQ(edits, 1);
  // The new name appears without the "Name: " prefix, which belongs to the caption set when the
  // window opens.
  EXPECT_EQ(Form().GetPaneCaption(), QStringLiteral("Broth"));
  EXPECT_FALSE(Form().SearchButton()->isDefault());
  document.SetModifiedFlag(false);
}

TEST_F(RecipeWindowTest, ItemCommandStatesFollowRowsSelectionAndPreview) {
  CRecipeReportView& view = Open();
  // The recipe has rows but none is selected, so Insert is off although Add is on. Modify is not
  // checked here because the controller gives it no state without a selected item.
  Select({});
  EXPECT_EQ(State(Frame::kCommandAddItem), true);
  EXPECT_EQ(State(Frame::kCommandInsertItem), false);
  EXPECT_EQ(State(Frame::kCommandDeleteItem), false);
  EXPECT_EQ(State(Frame::kCommandPreviewItem), false);
  EXPECT_EQ(State(Frame::kCommandOpenItem), false);

  Select({ItemKeyOf(kWater)});
  for (const int command : {Frame::kCommandAddItem, Frame::kCommandModifyItem, Frame::kCommandInsertItem,
                            Frame::kCommandDeleteItem, Frame::kCommandPreviewItem, Frame::kCommandOpenItem})
    EXPECT_EQ(State(command), true) << command;

  // An empty preview slot turns Preview Item off.
  const auto preview = windowbase::GetItemDialogs().PreviewItem;
  // The dialog slots are shared, so the function is saved and put back after the check. Otherwise
  // the later checks would run without a preview.
  windowbase::GetItemDialogs().PreviewItem = nullptr;
  EXPECT_EQ(State(Frame::kCommandPreviewItem), false);
  windowbase::GetItemDialogs().PreviewItem = preview;

  // Everything is off in print preview.
  view.SetInPrintPreview(true);
  for (const int command : {Frame::kCommandAddItem, Frame::kCommandModifyItem, Frame::kCommandInsertItem,
                            Frame::kCommandDeleteItem, Frame::kCommandPreviewItem, Frame::kCommandOpenItem})
    EXPECT_EQ(State(command), false) << command;
  view.SetInPrintPreview(false);
}

TEST_F(RecipeWindowTest, PreviewItemPreviewsIngredientsAndRecipesByTheirKeys) {
  Open();
  Select({ItemKeyOf(kCarrot)});
  frame->Commands().OnCommand(Frame::kCommandPreviewItem);
  // F2 in the form previews too.
  Select({ItemKeyOf(kStock)});
  // The key goes to the search field and not to the grid, so F2 must work while the user is in the
  // form.
  QTest::keyClick(Form().SearchField(), Qt::Key_F2);
  // What is recorded are food keys as text, not the item keys used for selecting, first the
  // ingredient and then the recipe.
  EXPECT_EQ(dialogs.previewed, (QStringList{QString::number(kCarrot), QString::number(kStock)}));
}

TEST_F(RecipeWindowTest, ModifyOnALineOfASubRecipeOffersToOpenThatRecipe) {
  Open();
  Select({ItemKeyOf(kSalt)});
  // The command stays enabled for a line of Stock; the refusal comes when it is run.
  EXPECT_EQ(State(Frame::kCommandModifyItem), true);
  // Queued ahead of the command, whose prompt takes this answer. Yes leads to Stock being opened,
  // while the modify dialog is never reached.
  prompts.QueueAnswer(platform::PromptAnswer::Yes);
  frame->Commands().OnCommand(Frame::kCommandModifyItem);
  const QStringList shown = Shown();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown.front().startsWith(QStringLiteral("Items from Stock cannot be edited from this view.")))
      << shown.front().toStdString();
  EXPECT_TRUE(dialogs.modified.empty());
  EXPECT_EQ(dialogs.opened, QStringList{QString::number(kStock)});
}

TEST_F(RecipeWindowTest, TheNotesPaneFollowsShowNotesAndTheKeysPaneTheLegend) {
  CRecipeReportView& view = Open();
  ASSERT_NE(frame->GetNotesPane(), nullptr);
  EXPECT_EQ(frame->GetFKeysPane(), nullptr);  // ShowFunctionKeysLegend is off by default

  // Both preferences change before a single update, which therefore has to close one pane and
  // create the other.
  prefs.SetShowNotes(0);
  prefs.SetShowFunctionKeysLegend(1);
  document.UpdateViews(nullptr, 0);
  EXPECT_EQ(frame->GetNotesPane(), nullptr);
  ASSERT_NE(frame->GetFKeysPane(), nullptr);
  EXPECT_EQ(view.dockWidgetArea(frame->GetFKeysPane()), Qt::BottomDockWidgetArea);

  // The notes pane was gone after the last update, so this covers making it anew and not just
  // showing it again. It must return to the bottom area with its view and its empty feature set.
  prefs.SetShowNotes(1);
  document.UpdateViews(nullptr, 0);
  ASSERT_NE(frame->GetNotesPane(), nullptr);
  EXPECT_EQ(view.dockWidgetArea(frame->GetNotesPane()), Qt::BottomDockWidgetArea);
  ASSERT_NE(frame->GetNotesView(), nullptr);
  EXPECT_EQ(frame->GetNotesPane()->features(), QDockWidget::DockWidgetFeatures{});
}

TEST_F(RecipeWindowTest, APreviewWithoutAChosenSectionIsRefused) {
  // The choice is emptied before the window opens, so the view starts without a section to
  // preview.
  Choose({});
  prefs.SetReportInfoList(2, true, CReportSectionChoiceList(2));
  CRecipeReportView& view = Open();
  view.Commands().OnCommand(windowbase::kCommandFilePrintPreview);
  EXPECT_EQ(Shown(), QStringList{QString::fromLatin1(CRecipeReportView::kNoSectionsText)});
  EXPECT_FALSE(view.IsInPrintPreview());
}

TEST_F(RecipeWindowTest, TheContextMenuHoldsTheItemCommands) {
  QStringList texts;
  for (const auto& entry : reportframework::ReportContextMenu(reportframework::kMenuRecipeReport)) texts << entry.text;
  // The order and the empty texts between the groups are part of the comparison. The text behind
  // each tab names the shortcut, such as F2 for Preview Item.
  EXPECT_EQ(texts, (QStringList{"Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "", "&Add Item...",
                                "&Modify Item...", "&Insert Item...\tIns", "&Delete Item\tDel", "&Preview Item...\tF2",
                                "&Open Item...\tF12", "", "E&xport Report...", "", "Expand A&ll", "Collap&se All", "",
                                "Displa&y Columns...", "Clear sort order"}));
}

TEST_F(RecipeWindowTest, TheLabelWindowOfTheRecipeTakesTheWindowsSections) {
  CRecipeReportView& view = Open();
  CLabelProxyView label;
  label.SetViewDocument(&document);
  // The label view is never told about the recipe window; the two share just the document. Equal
  // addresses show that it uses the handler of the open window instead of making its own.
  EXPECT_EQ(label.GetDocumentReportHandler(), &view.GetHandler());
  // Detached while the label still exists, as it is a local and the document outlives it.
  label.SetViewDocument(nullptr);
}

TEST_F(RecipeWindowTest, TheRecipeCardDrawsTheNameWithARuleBelowItsLastLine) {
  // The second name has a line break, so the rule must move down with the height of the heading
  // and cannot sit at a fixed place.
  for (const QString& name : {QStringLiteral("Soup"), QStringLiteral("Soup\nof the Day")}) {
    document.GetRecipe()->SetName(name);
    CRecipeCardView card;
    card.SetViewDocument(&document);
    EXPECT_TRUE(card.GetExportText(QLatin1Char('\t')).isEmpty());
    QImage image(400, 400, QImage::Format_RGB32);
    // A new image holds undefined pixels, so it is filled with white before pixels outside the
    // drawing are compared.
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRect heading = card.DrawCard(painter, image.rect());
    // The painter is finished before the pixels are read.
    painter.end();
    EXPECT_EQ(heading.topLeft(), QPoint(50, 25)) << name.toStdString();
    const int lines = name.count(QLatin1Char('\n')) + 1;
    // The heading font is 12 pixels high, so one line needs at least 12 and two lines at least 24.
    EXPECT_GE(heading.height(), lines * 12) << name.toStdString();
    // The rule runs from x 50 to 350 right under the heading.
    const int y = 25 + heading.height();
    // One pixel inside the rule and one 10 to the right of its end, to show both that it is drawn
    // and that it stops.
    EXPECT_EQ(QColor(image.pixel(200, y)), QColor(Qt::black)) << name.toStdString();
    EXPECT_EQ(QColor(image.pixel(360, y)), QColor(Qt::white)) << name.toStdString();
    card.SetViewDocument(nullptr);
  }
  EXPECT_EQ(CRecipeCardView::HeadingFont().pixelSize(), 12);
  EXPECT_TRUE(CRecipeCardView::HeadingFont().bold());
}

// The item names stay in view while the grid scrolls sideways, and there they are the grid's
// rows to the user: events sent to the frozen names themselves.
TEST_F(RecipeWindowTest, TheFrozenItemNamesTakeClicksDragsAndDropsAsTheGrid) {
  CRecipeReportView& view = Open();
  auto* grid = dynamic_cast<CFoodlistDocumentReportControl*>(view.GetReportControl());
  ASSERT_NE(grid, nullptr);
  // Wide enough that the grid's own names scroll out of view.
  grid->setColumnWidth(1, 800);
  QApplication::processEvents();
  EXPECT_EQ(grid->GetFreezeColumnsCount(), 1);
  QTreeView* names = grid->GetFrozenView();
  ASSERT_NE(names, nullptr);
  // Without room to scroll, the grid's own names would stay in view and the rest of the test would
  // prove nothing.
  ASSERT_GT(grid->horizontalScrollBar()->maximum(), 0);
  grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
  Grid().ExpandAll(true);
  QApplication::processEvents();
  ASSERT_TRUE(names->isVisible());
  // The right edge of the name column lies left of the viewport, so the names on screen are those
  // of the frozen view.
  ASSERT_LT(grid->columnViewportPosition(0) + grid->columnWidth(0), 0);
  // Item views take mouse and drag events on their viewport, and visualRect gives positions in its
  // coordinates.
  QWidget* port = names->viewport();
  // Looked up afresh at every use, since rows can move or be rebuilt after an edit.
  const auto nameOf = [&](int key) {
    return names->visualRect(grid->GetItemModel().IndexOf(view.GetHandler().FindRowByKey(Grid(), key)));
  };
  const int water = ItemKeyOf(kWater), salt = ItemKeyOf(kSalt);
  int carrot = ItemKeyOf(kCarrot);

  // Ctrl and Shift keep the selection on one level.
  Select({water});
  Grid().NotifyStateChanged();  // shown in the grid
  // Salt is a line of Stock and so a level below Water. The Ctrl click leaves the selection alone,
  // whereas Carrot, on Water's level, joins it.
  QTest::mouseClick(port, Qt::LeftButton, Qt::ControlModifier, nameOf(salt).center());
  EXPECT_EQ(SelectedNames(), QStringList{QStringLiteral("Water")});
  QTest::mouseClick(port, Qt::LeftButton, Qt::ControlModifier, nameOf(carrot).center());
  EXPECT_EQ(SelectedNames(), QStringList({QStringLiteral("Water"), QStringLiteral("Carrot")}));
  // The click landed on the frozen names, yet the grid must hold the focus so that keys go to it.
  EXPECT_TRUE(grid->hasFocus());

  // A double click modifies the item in its dialog.
  QTest::mouseClick(port, Qt::LeftButton, {}, nameOf(carrot).center());
  QTest::mouseDClick(port, Qt::LeftButton, {}, nameOf(carrot).center());
  ASSERT_EQ(dialogs.modified.size(), 1u);
  EXPECT_EQ(dialogs.modified.front()->GetItemKey(), carrot);
  EXPECT_EQ(names->findChild<QLineEdit*>(), nullptr);  // not edited in the cell
  // The key is read again because the modified line may carry a new one.
  carrot = ItemKeyOf(kCarrot);

  // A drag started on a name drags that row's item (offscreen it ends at once, dropped nowhere).
  Select({water});
  const QPoint from = nameOf(water).center();
  QTest::mousePress(port, Qt::LeftButton, {}, from);
  // Two moves, one short and one long. Qt's default start distance is 10 pixels, so 4 is not yet a
  // drag but 30 is.
  for (const int down : {4, 30}) {
    // Built by hand so that the move reports the left button as held, which a drag needs.
    QMouseEvent move(QEvent::MouseMove, from + QPoint(0, down), port->mapToGlobal(from + QPoint(0, down)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(port, &move);
  }
  QTest::mouseRelease(port, Qt::LeftButton, {}, from + QPoint(0, 30));
  ASSERT_EQ(grid->GetDraggedKeys().GetCount(), 1);
  EXPECT_EQ(grid->GetDraggedKeys().GetAt(0), water);
  // The drag ended without a drop, so the recipe keeps its order.
  EXPECT_EQ(LineNames(), QStringList({"Water", "Stock", "Carrot"}));

  // Carrot dropped (Ctrl: a copy) on the upper half of Water's name goes in above Water; the
  // marker shows over the names while the drag is there.
  Select({carrot});
  // Makes the data of a drag without running one. The events below merely borrow the pointer, so
  // the data has to outlive them.
  const std::unique_ptr<QMimeData> data = grid->PrepareItemDrag(Qt::CopyAction | Qt::MoveAction);
  ASSERT_NE(data, nullptr);
  const QRect target = nameOf(water);
  // Two pixels below the top edge is in the upper half of the row, which means above Water, and
  // the marker sits at the row's top.
  const QPoint at(target.center().x(), target.top() + 2);
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::ControlModifier);
  QApplication::sendEvent(port, &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
  EXPECT_EQ(grid->GetDropMarkerY(), target.top());
  // One pixel above the bottom edge is in the lower half, so the marker moves to the row's bottom.
  QDragMoveEvent over(QPoint(at.x(), target.bottom() - 1), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                      Qt::ControlModifier);
  QApplication::sendEvent(port, &over);
  EXPECT_EQ(grid->GetDropMarkerY(), target.bottom());
  // Grabs what the names really paint: the marker must be drawn over them, not just be known to
  // the grid.
  EXPECT_EQ(port->grab().toImage().pixelColor(2, target.bottom() - 1), QColor(Qt::black));
  // The drop goes back to the upper half although the last move was in the lower one, so its own
  // position decides.
  QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::ControlModifier);
  QApplication::sendEvent(port, &drop);
  EXPECT_TRUE(drop.isAccepted());
  // Four lines instead of three: Ctrl made a copy above Water, and the original Carrot is still at
  // the end.
  EXPECT_EQ(LineNames(), QStringList({"Carrot", "Water", "Stock", "Carrot"}));
  // The value -1 means that no marker is shown once the drop is done.
  EXPECT_EQ(grid->GetDropMarkerY(), -1);
  document.SetModifiedFlag(false);
}
