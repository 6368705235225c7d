// The foodlist grid and its panes under the offscreen platform. A real drag blocks there, so the
// grids' drags here hand their built data straight to the target grid's drop handling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

#include "FoodlistEditFixture.h"
#include "report/framework/FoodlistDocumentFKeysFormView.h"
#include "report/framework/FoodlistDocumentNotesFormView.h"
#include "report/framework/FoodlistDocumentReportControl.h"
#include "report/framework/FoodlistDocumentReportFrame.h"
#include "report/framework/FoodlistDocumentReportView.h"
#include "report/framework/ReportItemModel.h"
#include "support/PrintQString.h"
#include "windowbase/ScreenshotFixture.h"
#include "xml/ItemClipboard.h"
#include "xml/RecipeReportCutCopyPasteHandler.h"

using namespace foodlistedit;

namespace {

// A grid whose drag takes no event loop: RunDrag passes the built data to onDrag and returns its
// answer as the outcome of the drag. GetClipboardHandler hands out this grid's own m_clipboard, so
// two grids in one test do not share clipboard state through it.
class RecipeGridControl : public CFoodlistDocumentReportControl {
 public:
  using CFoodlistDocumentReportControl::CFoodlistDocumentReportControl;
  clipboard::CFoodlistDocumentReportCutCopyPasteHandler& GetClipboardHandler() override { return m_clipboard; }
  // QAbstractItemView keeps state() protected, so a test can ask for the editing state only
  // through this subclass.
  bool IsEditing() const { return state() == EditingState; }
  // What the drag does with its data; no drop when empty.
  std::function<Qt::DropAction(const QMimeData&, Qt::DropActions)> onDrag;

 protected:
  // This call owns the data and frees it on return. An onDrag callback gets a plain reference, so
  // it must finish its drop before returning and must not keep the reference. With no callback set
  // the result is IgnoreAction, the same as a cancelled drag.
  Qt::DropAction RunDrag(std::unique_ptr<QMimeData> data, Qt::DropActions allowed) override {
    return onDrag ? onDrag(*data, allowed) : Qt::IgnoreAction;
  }

 private:
  clipboard::CRecipeReportCutCopyPasteHandler m_clipboard;
};

// The view records what its grid tells it about drags and answers the requests as scripted.
class RecipeView : public CFoodlistDocumentReportView {
 public:
  CFoodlistDocumentReportHandler* GetFoodlistDocumentReportHandler() override { return handler; }
  // Logs how many keys the grid wants to drag, so an empty selection shows as "request:0". An
  // answer of 0 lets the drag go on; the tests refuse with 1 and with -1.
  int OnGridDragRequest(const CLongVector& keys) override {
    events << QStringLiteral("request:%1").arg(keys.GetCount());
    return requestAnswer;
  }
  // Keeps the item text as it was before the drag ran, to be compared later with the text of the
  // selected rows. An answer of -1 refuses the drag, while 0 and 1 let it continue.
  int OnGridBeginDrag(const QMimeData& data, Qt::DropActions) override {
    events << QStringLiteral("begin");
    beginText = clipboard::ItemDataOf(&data);
    return beginAnswer;
  }
  void OnGridEndDrag(Qt::DropAction effect) override { events << QStringLiteral("end:%1").arg(int(effect)); }
  // Logs the caption of the row under the pointer and the half it is in, such as
  // "over:Carrot:above"; with no row the caption is empty. The base class is called afterwards, so
  // its handling still takes place.
  void OnGridDragOver(const ReportRecord* target, bool above, Qt::DropAction effect, const QPoint& at) override {
    events << QStringLiteral("over:%1:%2")
                  .arg(target ? target->GetItem(0)->GetCaption() : QString(), QLatin1String(above ? "above" : "below"));
    CFoodlistDocumentReportView::OnGridDragOver(target, above, effect, at);
  }
  // The base class does the insertion and its result is passed back, so logging the event does not
  // change whether the drop counts as taken.
  int OnGridDrop(const QByteArray& text, const ReportRecord* target, bool above, Qt::DropAction effect) override {
    events << QStringLiteral("drop");
    return CFoodlistDocumentReportView::OnGridDrop(text, target, above, effect);
  }

  // Not owned. RecipeGrid points it at its own handler before it attaches the control, so calls
  // coming from the grid find it set.
  CFoodlistDocumentReportHandler* handler = nullptr;
  QStringList events;
  // Zero in both lets drags through, so a test sets these just for a refusal or for another
  // accepted value.
  int requestAnswer = 0, beginAnswer = 0;
  QByteArray beginText;
};

// One recipe document shown in a grid.
struct RecipeGrid {
  // Wires the parts in dependency order: the handler gets its document, the control is made on the
  // handler, the view and control learn of each other, and then the filler is made on the
  // control's model. Without a recipe argument the grid shows Soup, whose own lines are Water,
  // Stock and Carrot, with Stock being a nested recipe.
  explicit RecipeGrid(FoodStore& store, std::unique_ptr<CRecipe> recipe = Soup())
      : document(std::move(recipe)), handler(store.Services()) {
    handler.Initialize(&document);
    // Cut and copy depend on the current section, so the grid starts in the foodlist section,
    // where they are allowed.
    handler.GetReportSectionList().SetRefreshingId(CFoodlistDocumentReportControl::kFoodlistSection);
    control = new RecipeGridControl(&handler);
    view.handler = &handler;
    view.SetReportControl(control);
    control->SetView(&view);
    control->SetMultipleSelection(true);
    filler = std::make_unique<GridView>(document, control->GetModel());
    // The view needs a size and must be shown before row rectangles can serve as mouse and drop
    // positions.
    view.resize(500, 300);
    view.show();
    // Expanding everything gives the lines of the nested recipe rows that can be clicked as well.
    control->GetModel().ExpandAll(true);
  }
  // The filler was built on the document and the control's model, so it goes while both still
  // stand. Being declared last gives the same order, and that should hold if members are added.
  ~RecipeGrid() { filler.reset(); }

  CFoodlist& List() { return *document.recipe; }
  // Names the recipe's own lines in list order. A nested recipe counts as one name, so Soup reads
  // "Water Stock Carrot" without the lines inside Stock.
  QString Lines() const {
    QStringList names;
    for (int i = 0; i < document.recipe->GetItemCount(); ++i) names << document.recipe->GetItem(i)->GetName(0);
    return names.join(QLatin1Char(' '));
  }
  // Finds the row through the line's key, so a row is looked up afresh after a change to the grid.
  // The line itself must still exist, as its key is read here.
  ReportRecord* Row(const CFoodlistItem* line) { return handler.FindRowByKey(control->GetModel(), line->GetItemKey()); }
  // The rectangle is in viewport coordinates, which is what the simulated clicks and the calls to
  // DragOver and DropData use. Read it again after a sort or an insertion, since rows may have
  // moved.
  QRect RectOf(ReportRecord* row) { return control->visualRect(control->GetItemModel().IndexOf(row)); }
  // Replaces the selection by setting the flag on each row directly, not by clicking. This way a
  // test can also select a nested row, and the grid's click rules play no part in the setup.
  void Select(std::initializer_list<const CFoodlistItem*> lines) {
    auto& model = control->GetModel();
    model.ExpandAll(true);
    model.ClearSelection();
    for (const CFoodlistItem* line : lines) Row(line)->SetSelected(true);
    // Told once after the flags are set, so the change is announced for the whole selection and
    // not row by row.
    model.NotifyStateChanged();
  }
  // Gives the first-column captions in the order the model returns the selected rows, so the
  // expected lists in the tests depend on that order.
  QStringList SelectedNames() {
    QStringList names;
    for (ReportRecord* row : control->GetModel().GetSelectedRecords()) names << row->GetItem(0)->GetCaption();
    return names;
  }

  // The declaration order matters: handler points to document and view points to handler, and
  // members are destroyed in reverse, so each one goes before what it refers to.
  RecipeDocument document;
  RecipeHandler handler;
  RecipeView view;
  RecipeGridControl* control;
  std::unique_ptr<GridView> filler;
};

// A frame takes the view it shows; this gives it back before the frame goes (the test's grid
// owns it).
struct GiveBack {
  // A QWidget deletes its children when it is destroyed, but this view is a plain member of
  // RecipeGrid and would then be destroyed twice. Declare GiveBack after the frame, so that its
  // destructor runs first and detaches the view.
  QWidget* view;
  ~GiveBack() { view->setParent(nullptr); }
};

// Gives each test a fresh store, scripted dialogs and a prompt service that needs no screen. The
// measure list is global, so it is filled before each test and cleared after it. Grids are local
// to the test bodies and therefore go before the store they were made with.
class FoodlistGridTest : public ::testing::Test {
 protected:
  void SetUp() override { testMeasures::Fill(); }
  void TearDown() override { ClearMeasureInfoList(); }

  platform::HeadlessPromptService prompts{nullptr};
  // Declared after prompts, so the scope ends while the service it points to is still alive.
  platform::ScopedPromptService promptScope{&prompts};
  ScriptedDialogs dialogs;
  FoodStore store;
};

// With Water selected, neither Ctrl nor Shift on a line inside Stock changes the selection, while
// a Ctrl click on Carrot, which is on Water's level, adds it. The refused clicks come first, so
// the last one also shows that they did no lasting harm to the selection.
TEST_F(FoodlistGridTest, ASelectionStaysOnOneLevel) {
  RecipeGrid grid(store);
  CFoodlistItem* water = grid.List().GetItem(0);
  CFoodlistItem* carrot = grid.List().GetItem(2);
  CFoodlistItem* salt = grid.List().GetItem(1)->GetFoodlist()->GetItem(0);
  grid.Select({water});
  QWidget* viewport = grid.control->viewport();

  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, grid.RectOf(grid.Row(salt)).center());
  EXPECT_EQ(grid.SelectedNames(), QStringList{QStringLiteral("Water")});
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, grid.RectOf(grid.Row(salt)).center());
  EXPECT_EQ(grid.SelectedNames(), QStringList{QStringLiteral("Water")});
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, grid.RectOf(grid.Row(carrot)).center());
  EXPECT_EQ(grid.SelectedNames(), QStringList({QStringLiteral("Water"), QStringLiteral("Carrot")}));
}

TEST_F(FoodlistGridTest, CtrlSpaceTogglesTheFocusedRow) {
  RecipeGrid grid(store);
  CFoodlistItem* carrot = grid.List().GetItem(2);
  grid.Select({grid.List().GetItem(0)});
  // Focus and selection are separate: Carrot gets the focus while Water stays the one selected
  // row. The first Ctrl+Space then adds Carrot and the second takes it out again.
  grid.control->GetModel().SetFocusedRecord(grid.Row(carrot));
  grid.control->setFocus();

  QTest::keyClick(grid.control, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(grid.SelectedNames(), QStringList({QStringLiteral("Water"), QStringLiteral("Carrot")}));
  QTest::keyClick(grid.control, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(grid.SelectedNames(), QStringList{QStringLiteral("Water")});
  // A nested row does not join a top-level selection.
  grid.control->GetModel().SetFocusedRecord(grid.Row(grid.List().GetItem(1)->GetFoodlist()->GetItem(0)));
  QTest::keyClick(grid.control, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(grid.SelectedNames(), QStringList{QStringLiteral("Water")});
}

TEST_F(FoodlistGridTest, CutAndCopyOnlyInTheDietAndFoodlistSections) {
  RecipeGrid grid(store);
  // Pairs of section id and whether cut and copy are allowed there. The same row stays selected
  // throughout, so the section alone decides the result.
  const std::pair<int, bool> sections[] = {{5, true}, {32, true}, {33, false}, {0, false}};
  grid.Select({grid.List().GetItem(0)});
  for (const auto& [section, allowed] : sections) {
    SCOPED_TRACE(section);
    grid.handler.GetReportSectionList().SetRefreshingId(section);
    EXPECT_EQ(grid.control->CanCut(), allowed);
    EXPECT_EQ(grid.control->CanCopy(), allowed);
  }
  // Back in a section that allows copying, so the refusal that follows can come only from the
  // empty selection.
  grid.handler.GetReportSectionList().SetRefreshingId(32);
  grid.control->GetModel().ClearSelection();
  EXPECT_FALSE(grid.control->CanCopy());
  // Cut copies, then deletes without asking.
  grid.Select({grid.List().GetItem(2)});
  grid.control->Cut();
  EXPECT_EQ(grid.Lines(), QStringLiteral("Water Stock"));
  // An empty prompt list shows that the deletion was not put to the user.
  EXPECT_TRUE(prompts.Shown().empty());
}

TEST_F(FoodlistGridTest, AMoveBetweenTwoRecipeGridsRemovesTheItemsOnceAndCtrlCopies) {
  RecipeGrid source(store);
  // The target starts with one line, Onion, so the expected order shows exactly where the dropped
  // lines went.
  RecipeGrid target(store, RecipeBuilder(2000600)
                               .Name(QStringLiteral("Salad"))
                               .Item(Ingredient(kOnion, QStringLiteral("Onion")), 30, testMeasures::Gram)
                               .Build());
  // Each drag drops below the target's only row, with the effect given.
  Qt::DropAction effect = Qt::MoveAction;
  // The callback reads effect by reference, so changing that variable later turns the same
  // callback from a move into a copy. Three pixels below the row's centre falls in its lower half,
  // which means insertion after Onion. A refused drop is reported as IgnoreAction, so the source
  // would then keep its lines.
  source.control->onDrag = [&](const QMimeData& data, Qt::DropActions) {
    const QPoint below = target.RectOf(target.Row(target.List().GetItem(0))).center() + QPoint(0, 3);
    return target.control->DropData(&data, below, effect) ? effect : Qt::IgnoreAction;
  };
  source.Select({source.List().GetItem(0), source.List().GetItem(2)});
  source.control->StartItemDrag(Qt::CopyAction | Qt::MoveAction);
  // Both lines land below Onion in their original order, and Stock, which lay between them in the
  // source, stays behind.
  EXPECT_EQ(target.Lines(), QStringLiteral("Onion Water Carrot"));
  EXPECT_EQ(source.Lines(), QStringLiteral("Stock"));
  EXPECT_TRUE(source.document.IsModified());
  // The drop landed in the other grid, so the source does not count it as its own. The drag source
  // and the move mode are also back at their resting values, ready for the next drag.
  EXPECT_FALSE(source.control->IsDroppedHere());
  EXPECT_EQ(CFoodlistDocumentReportControl::GetDragSource(), nullptr);
  EXPECT_EQ(source.handler.GetMoveMode(), 0);

  // Ctrl: a copy, the source keeps its line.
  effect = Qt::CopyAction;
  source.Select({source.List().GetItem(0)});
  source.control->StartItemDrag(Qt::CopyAction | Qt::MoveAction);
  // The copy goes directly below Onion again, so Stock comes ahead of the Water and Carrot dropped
  // there earlier.
  EXPECT_EQ(target.Lines(), QStringLiteral("Onion Stock Water Carrot"));
  EXPECT_EQ(source.Lines(), QStringLiteral("Stock"));
}

TEST_F(FoodlistGridTest, AMoveWithinOneGridRemovesTheOriginalsOnce) {
  RecipeGrid grid(store);
  // The key is saved as a number before the drag, because the move may replace the item object. It
  // is compared at the end with the key of the line now in third place.
  const int waterKey = grid.List().GetItem(0)->GetItemKey();
  grid.control->onDrag = [&](const QMimeData& data, Qt::DropActions) {
    const QRect carrot = grid.RectOf(grid.Row(grid.List().GetItem(2)));
    // One pixel above Carrot's bottom edge is still inside the row and in its lower half, so Water
    // is inserted after Carrot.
    return grid.control->DropData(&data, QPoint(carrot.center().x(), carrot.bottom() - 1), Qt::MoveAction)
               ? Qt::MoveAction
               : Qt::IgnoreAction;
  };
  grid.Select({grid.List().GetItem(0)});
  grid.control->StartItemDrag(Qt::CopyAction | Qt::MoveAction);
  EXPECT_EQ(grid.Lines(), QStringLiteral("Stock Carrot Water"));
  // Here source and target are the same grid, and the drop is marked as its own. The three names
  // above show that the original was taken out once, with no other line lost.
  EXPECT_TRUE(grid.control->IsDroppedHere());
  EXPECT_EQ(grid.List().GetItem(2)->GetItemKey(), waterKey);

  // A drag that includes a line of the nested recipe does not start.
  int drags = 0;
  grid.control->onDrag = [&](const QMimeData&, Qt::DropActions) {
    ++drags;
    return Qt::IgnoreAction;
  };
  // After the move the list is "Stock Carrot Water", so index 0 is now Stock and its nested list
  // can be reached from there.
  grid.Select({grid.List().GetItem(0)->GetFoodlist()->GetItem(0)});
  // The attempt raises a prompt, so an answer must be queued before the drag is started.
  prompts.QueueAnswer(platform::PromptAnswer::No);
  grid.control->StartItemDrag(Qt::MoveAction);
  EXPECT_EQ(drags, 0);
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_TRUE(prompts.Shown().front().text.startsWith(QStringLiteral("Items from Stock cannot be edited")));
}

TEST_F(FoodlistGridTest, TheViewMayRefuseADragBeforeOrAfterItsDataIsMade) {
  RecipeGrid grid(store);
  int drags = 0;
  grid.control->onDrag = [&](const QMimeData& data, Qt::DropActions) {
    ++drags;
    const QRect carrot = grid.RectOf(grid.Row(grid.List().GetItem(2)));
    return grid.control->DropData(&data, QPoint(carrot.center().x(), carrot.bottom() - 1), Qt::MoveAction)
               ? Qt::MoveAction
               : Qt::IgnoreAction;
  };
  const QString before = grid.Lines();
  // One refusal: the view's two scripted answers and the events expected up to the point where the
  // drag stops.
  struct Case {
    const char* name;
    int request, begin;
    QStringList events;
  };
  // The events end with the step that refused. A request answered with 1 or -1 never reaches
  // "begin", while a begin answered with -1 has already passed the request.
  const Case refused[] = {
      {"the request refused", 1, 0, {"request:1"}},
      {"the request refused another way", -1, 0, {"request:1"}},
      {"the begin refused", 0, -1, {"request:1", "begin"}},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    grid.view.events.clear();
    grid.view.requestAnswer = c.request;
    grid.view.beginAnswer = c.begin;
    grid.Select({grid.List().GetItem(0)});
    // Each case runs twice, first the preparation alone and then the whole drag. Both must log the
    // same events, because a refused drag ends within its preparation. The log is cleared in
    // between so that the runs do not add up.
    EXPECT_FALSE(grid.control->PrepareItemDrag(Qt::CopyAction | Qt::MoveAction));
    EXPECT_EQ(grid.view.events, c.events);
    grid.view.events.clear();
    grid.control->StartItemDrag(Qt::CopyAction | Qt::MoveAction);
    EXPECT_EQ(grid.view.events, c.events);
    EXPECT_EQ(drags, 0);
    // A refused drag must leave no move mode behind, or later work on the handler would run as if
    // a move were still going on.
    EXPECT_EQ(grid.handler.GetMoveMode(), 0);
    EXPECT_EQ(grid.Lines(), before);
  }

  // Allowed: the view saw the rows' text before the drag ran, then the drop and the end.
  grid.view.events.clear();
  grid.view.requestAnswer = 0;
  // A positive answer also lets the drag proceed; the refusal above used -1.
  grid.view.beginAnswer = 1;
  grid.Select({grid.List().GetItem(0)});
  // Built while Water is still selected and in place, since the drag moves it. The text the view
  // saw at "begin" must equal this.
  const QByteArray waterText = grid.control->GetClipboardHandler().BuildRowsText(grid.handler);
  grid.control->StartItemDrag(Qt::CopyAction | Qt::MoveAction);
  EXPECT_EQ(drags, 1);
  EXPECT_EQ(grid.view.beginText, waterText);
  // No "over" event appears because the callback calls DropData directly, without a DragOver
  // first. MoveAction has the value 2, so the last event reads "end:2".
  EXPECT_EQ(grid.view.events,
            QStringList({"request:1", "begin", "drop", QStringLiteral("end:%1").arg(Qt::MoveAction)}));
  EXPECT_EQ(grid.Lines(), QStringLiteral("Stock Carrot Water"));

  // Nothing selected: the request is asked, but no data is made.
  grid.view.events.clear();
  grid.control->GetModel().ClearSelection();
  EXPECT_FALSE(grid.control->PrepareItemDrag(Qt::MoveAction));
  EXPECT_EQ(grid.view.events, QStringList{"request:0"});
  // A row of the nested recipe ends the drag before the view is asked.
  grid.view.events.clear();
  // The accepted drag left "Stock Carrot Water", so index 0 is Stock here.
  grid.Select({grid.List().GetItem(0)->GetFoodlist()->GetItem(0)});
  prompts.QueueAnswer(platform::PromptAnswer::No);
  EXPECT_FALSE(grid.control->PrepareItemDrag(Qt::MoveAction));
  EXPECT_TRUE(grid.view.events.isEmpty());
}

TEST_F(FoodlistGridTest, TheViewHearsOfDragsOverItsRowsAndTakesTheDrops) {
  RecipeGrid grid(store);
  // An empty root is enough for hovering: the events depend on the kind of data and the position,
  // not on any items inside.
  const auto data = clipboard::MakeItemMimeData(QByteArrayLiteral("<root/>"));
  const QRect carrot = grid.RectOf(grid.Row(grid.List().GetItem(2)));
  // Two pixels below Carrot's top edge is in the upper half and reads as "above"; one pixel over
  // its bottom edge reads as "below".
  grid.control->DragOver(data.get(), carrot.topLeft() + QPoint(5, 2), {});
  grid.control->DragOver(data.get(), QPoint(5, carrot.bottom() - 1), {});
  EXPECT_EQ(grid.view.events, QStringList({"over:Carrot:above", "over:Carrot:below"}));

  // Without a view to take it, a drop inserts nothing.
  grid.control->SetView(nullptr);
  const QByteArray onion = QStringLiteral(
                               "<root><Item itemDataType=\"1\" itemKey=\"%1\" itemYieldKey=\"1\" "
                               "itemQuantityText=\"5\" itemMeasureKey=\"16\"/></root>")
                               .arg(kOnion)
                               .toUtf8();
  const auto dropped = clipboard::MakeItemMimeData(onion);
  EXPECT_FALSE(grid.control->DropData(dropped.get(), carrot.center(), Qt::CopyAction));
  // The refused drop left the rows where they were, so the rectangle taken earlier is still good
  // for the next drop.
  EXPECT_EQ(grid.Lines(), QStringLiteral("Water Stock Carrot"));
  grid.control->SetView(&grid.view);
  // The same data is accepted once a view is attached. The upper half of Carrot means insertion
  // before it, and the new line becomes the whole selection.
  EXPECT_TRUE(grid.control->DropData(dropped.get(), carrot.topLeft() + QPoint(5, 2), Qt::CopyAction));
  EXPECT_EQ(grid.Lines(), QStringLiteral("Water Stock Onion Carrot"));
  EXPECT_EQ(grid.SelectedNames(), QStringList{QStringLiteral("Onion")});
}

TEST_F(FoodlistGridTest, ADoubleClickOnARowModifiesItsItem) {
  RecipeGrid grid(store);
  CFoodlistItem* carrot = grid.List().GetItem(2);
  // The position and the key are taken before the clicks, because the carrot pointer must not be
  // used once the item has been replaced.
  const QPoint at = grid.RectOf(grid.Row(carrot)).center();
  // The modified item replaces the one clicked, which is gone after the double click.
  const auto carrotKey = carrot->GetItemKey();
  QTest::mouseClick(grid.control->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(grid.control->viewport(), Qt::LeftButton, {}, at);
  ASSERT_EQ(dialogs.modified.size(), 1u);
  EXPECT_EQ(dialogs.modified.front()->GetItemKey(), carrotKey);
  // The double click leads to the modify dialog and must not also open an editor in the cell.
  EXPECT_FALSE(grid.control->IsEditing());
}

TEST_F(FoodlistGridTest, AMouseDragOnARowDragsTheSelectedItemsToMoveOrCopy) {
  RecipeGrid grid(store);
  CFoodlistItem* carrot = grid.List().GetItem(2);
  grid.Select({carrot});
  // Stays empty unless the callback runs, so the comparison further down also proves that a drag
  // was started.
  Qt::DropActions allowed;
  grid.control->onDrag = [&](const QMimeData& data, Qt::DropActions actions) {
    allowed = actions;
    EXPECT_TRUE(clipboard::HasItemData(&data));
    // Reporting no drop leaves the list untouched, so the carrot pointer is still valid for the
    // key check at the end.
    return Qt::IgnoreAction;
  };
  QWidget* port = grid.control->viewport();
  const QPoint from = grid.RectOf(grid.Row(carrot)).center();
  QTest::mousePress(port, Qt::LeftButton, {}, from);
  // Qt's item views use a first move to enter the dragging state and start the drag on a later one
  // beyond the start distance, 10 pixels by default. Hence a move of 4 pixels and then one of 30.
  for (const int across : {4, 30}) {
    // A move event names no button of its own but lists the left one as held. Without that it
    // would be plain hovering and no drag would start.
    QMouseEvent move(QEvent::MouseMove, from + QPoint(across, 0), port->mapToGlobal(from + QPoint(across, 0)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(port, &move);
  }
  QTest::mouseRelease(port, Qt::LeftButton, {}, from + QPoint(30, 0));
  EXPECT_EQ(allowed, Qt::CopyAction | Qt::MoveAction);
  // The dragged keys can still be read after the drag has ended.
  ASSERT_EQ(grid.control->GetDraggedKeys().GetCount(), 1);
  EXPECT_EQ(grid.control->GetDraggedKeys().GetAt(0), carrot->GetItemKey());
}

TEST_F(FoodlistGridTest, ASortedGridDrawsNoDropMarker) {
  RecipeGrid grid(store);
  const auto data = clipboard::MakeItemMimeData(QByteArrayLiteral("<root/>"));
  const QRect carrot = grid.RectOf(grid.Row(grid.List().GetItem(2)));
  // Without a modifier the effect is a move and the marker lies on Carrot's top edge. With Ctrl it
  // is a copy, and in the lower half the marker lies on the bottom edge.
  EXPECT_EQ(grid.control->DragOver(data.get(), carrot.topLeft() + QPoint(5, 2), {}), Qt::MoveAction);
  EXPECT_EQ(grid.control->GetDropMarkerY(), carrot.top());
  EXPECT_EQ(grid.control->DragOver(data.get(), QPoint(5, carrot.bottom() - 1), Qt::ControlModifier), Qt::CopyAction);
  EXPECT_EQ(grid.control->GetDropMarkerY(), carrot.bottom());

  grid.control->SortByColumn(0, true);
  // Sorting can move Carrot, so its rectangle is read again.
  const QRect sorted = grid.RectOf(grid.Row(grid.List().GetItem(2)));
  EXPECT_EQ(grid.control->DragOver(data.get(), sorted.center(), {}), Qt::MoveAction);
  // A marker position of -1 means that none is drawn. The drag is still accepted as a move, as
  // sorting takes away the marker and not the drop.
  EXPECT_EQ(grid.control->GetDropMarkerY(), -1);

  // Data of another kind: no drop at all.
  QMimeData plain;
  plain.setText(QStringLiteral("Water"));
  EXPECT_EQ(grid.control->DragOver(&plain, sorted.center(), {}), Qt::IgnoreAction);
  EXPECT_FALSE(grid.control->DropData(&plain, sorted.center(), Qt::MoveAction));
}

TEST_F(FoodlistGridTest, ALongDropIsPassedOnWholeAndAnOversizedOneRefused) {
  RecipeGrid grid(store);
  // Over 4,096 characters: the line's long note comes through whole.
  const QString note(5000, QLatin1Char('n'));
  const QByteArray text = QStringLiteral(
                              "<root><Item itemDataType=\"1\" itemKey=\"%1\" itemYieldKey=\"1\" itemQuantityText=\"5\" "
                              "itemMeasureKey=\"16\" itemMemo=\"%2\"/></root>")
                              .arg(kOnion)
                              .arg(note)
                              .toUtf8();
  // Guards the test itself: with a shorter text the drop would pass without showing anything about
  // long data.
  ASSERT_GT(text.size(), 4096);
  const auto data = clipboard::MakeItemMimeData(text);
  // Just below Water's centre, so the new line goes to index 1. Water stays the first row, which
  // keeps this point usable for the second drop.
  const QPoint water = grid.RectOf(grid.Row(grid.List().GetItem(0))).center() + QPoint(0, 3);
  ASSERT_TRUE(grid.control->DropData(data.get(), water, Qt::CopyAction));
  EXPECT_EQ(grid.Lines(), QStringLiteral("Water Onion Stock Carrot"));
  EXPECT_EQ(grid.List().GetItem(1)->GetNote(), note);

  // One byte over the limit, the smallest size that must be refused. The refusal shows one prompt,
  // leaves the lines alone and does not leave the handler busy.
  QByteArray huge(clipboard::kMaxClipboardBytes + 1, ' ');
  const auto tooLarge = clipboard::MakeItemMimeData(huge);
  EXPECT_FALSE(grid.control->DropData(tooLarge.get(), water, Qt::CopyAction));
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(grid.Lines(), QStringLiteral("Water Onion Stock Carrot"));
  EXPECT_FALSE(grid.handler.IsBusy());
}

TEST_F(FoodlistGridTest, TypingInTheNotesPaneMarksTheDocumentModified) {
  RecipeGrid grid(store);
  // Set before the frame receives the view, so the notes pane has a text to show when it is
  // created.
  grid.document.recipe->SetMemo(QStringLiteral("Simmer."));
  CFoodlistDocumentReportFrame frame;
  frame.SetReportView(&grid.view);
  GiveBack giveBack{&grid.view};
  frame.resize(600, 400);
  frame.show();
  ASSERT_EQ(frame.GetPanes().size(), 2);
  EXPECT_EQ(frame.GetPanes().at(0)->windowTitle(), QStringLiteral("Notes:"));
  EXPECT_EQ(frame.GetPanes().at(1)->windowTitle(), QStringLiteral("Function Keys:"));
  ASSERT_TRUE(frame.GetNotesView());
  ASSERT_TRUE(frame.GetFKeysView());
  QPlainTextEdit* notes = frame.GetNotesView()->GetEdit();
  EXPECT_EQ(notes->toPlainText(), QStringLiteral("Simmer."));
  // Filling the pane from the memo is not an edit. If it were taken for typing, merely opening a
  // recipe would mark it modified.
  EXPECT_FALSE(grid.document.IsModified());

  // The cursor goes to the end first, so that the typed text follows "Simmer." and does not land
  // in front of it.
  notes->moveCursor(QTextCursor::End);
  QTest::keyClicks(notes, QStringLiteral(" Salt"));
  EXPECT_TRUE(grid.document.IsModified());
  // The typed text is already in the recipe, with no separate save step in between.
  EXPECT_EQ(grid.document.recipe->GetMemo(), QStringLiteral("Simmer. Salt"));

  QPlainTextEdit* legend = frame.GetFKeysView()->GetEdit();
  EXPECT_TRUE(legend->isReadOnly());
  EXPECT_TRUE(legend->toPlainText().startsWith(QStringLiteral("F1 - Help")));
}

// Made without a frame, so the pane has no report view and no document behind it. Updating and
// refreshing must cope with that, and typed text simply stays in the editor.
TEST_F(FoodlistGridTest, ANotesPaneWithoutAReportViewShowsNothing) {
  CFoodlistDocumentNotesFormView notes;
  notes.OnInitialUpdate();
  notes.RefreshNotes();
  EXPECT_TRUE(notes.GetEdit()->toPlainText().isEmpty());
  QTest::keyClicks(notes.GetEdit(), QStringLiteral("x"));
  EXPECT_EQ(notes.GetNotesText(), QStringLiteral("x"));
}

TEST_F(FoodlistGridTest, TheViewsSearchKeysChooseTheirCriteria) {
  RecipeGrid grid(store);
  // F3 and F5 tell the item selection to open on More Search or Nutrient Search, for the
  // length of their search only.
  QString started;
  auto& slot = windowbase::GetItemDialogs().SelectItem;
  // The scripted handler is copied into the callback before the slot is overwritten. Calling
  // through the slot itself would make the callback call itself without end. The two flags are
  // read at the moment the selection opens, because they hold just for that search.
  slot = [scripted = slot, &started](const QString& caption, const QString& text, int flag,
                                     const SearchCriteria& criteria, ObjectKey& key) {
    started = CFoodlistDocumentReportView::IsMoreSearchOn()       ? QStringLiteral("more")
              : CFoodlistDocumentReportView::IsNutrientSearchOn() ? QStringLiteral("nutrients")
                                                                  : QString();
    return scripted(caption, text, flag, criteria, key);
  };
  // The key pressed, the search kind expected and the page flag seen. F8 and F3 both search with
  // kind 9, so the flag alone tells them apart.
  const struct {
    Qt::Key key;
    int kind;
    const char* started;
  } keys[] = {
      {Qt::Key_F4, 1, ""},  {Qt::Key_F6, 4, ""}, {Qt::Key_F7, 0, ""},
      {Qt::Key_F11, 3, ""}, {Qt::Key_F8, 9, ""}, {Qt::Key_F3, 9, "more"},
  };
  grid.control->setFocus();
  for (const auto& k : keys) {
    SCOPED_TRACE(k.key);
    dialogs.searchKinds.clear();
    QTest::keyClick(grid.control, k.key);
    // The list is cleared before each key, so one entry means that the key started exactly one
    // search.
    EXPECT_EQ(dialogs.searchKinds, std::vector<int>{k.kind});
    EXPECT_EQ(started, QString::fromLatin1(k.started));
  }
  // F5 reaches the view through the document's keys, not the grid's.
  dialogs.searchKinds.clear();
  grid.view.Commands().OnCommand(CFoodlistDocumentReportView::CommandNutrientSearch);
  EXPECT_EQ(dialogs.searchKinds, std::vector<int>{9});
  EXPECT_EQ(started, QStringLiteral("nutrients"));
  // The flag was on during the search, as the value of started shows, and must be off again once
  // the command returns, or the next search would open on the wrong page.
  EXPECT_FALSE(CFoodlistDocumentReportView::IsNutrientSearchOn());
}

TEST_F(FoodlistGridTest, EditCommandsFollowTheFocus) {
  RecipeGrid grid(store);
  // A child of the view but declared after the grid, so it is destroyed first and removes itself
  // from the view before the view goes.
  QLineEdit search(&grid.view);
  search.setText(QStringLiteral("carrot"));
  search.show();
  QApplication::setActiveWindow(&grid.view);
  // The application has a focus widget only while one of its windows is active, so the window must
  // be active before focus is set.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&grid.view));
  search.setFocus();
  ASSERT_EQ(QApplication::focusWidget(), &search);
  // Asks for a command's state without running it, on a fresh state object each time so that one
  // answer cannot leak into the next.
  auto enabled = [&](int id) {
    platform::CommandState state;
    grid.view.Commands().OnUpdateCommand(id, state);
    return state.enabled;
  };
  EXPECT_FALSE(enabled(CFoodlistDocumentReportView::CommandCopy));
  // Selecting "car" enables Copy, and Select All stays enabled because part of the text is still
  // unselected. Once the whole text is selected, Select All has nothing to add and is disabled.
  search.setSelection(0, 3);
  EXPECT_TRUE(enabled(CFoodlistDocumentReportView::CommandCopy));
  EXPECT_TRUE(enabled(CFoodlistDocumentReportView::CommandSelectAll));
  search.selectAll();
  EXPECT_FALSE(enabled(CFoodlistDocumentReportView::CommandSelectAll));

  // From here the same command ids answer for the grid's rows and no longer for the line edit.
  grid.control->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), grid.control);
  grid.control->GetModel().ClearSelection();
  EXPECT_FALSE(enabled(CFoodlistDocumentReportView::CommandCopy));
  EXPECT_TRUE(enabled(CFoodlistDocumentReportView::CommandSelectAll));
  grid.view.Commands().OnCommand(CFoodlistDocumentReportView::CommandSelectAll);
  // Four is one more than the recipe's three own lines, so Select All also reaches beyond the top
  // level.
  EXPECT_EQ(grid.SelectedNames().size(), 4);
  EXPECT_FALSE(enabled(CFoodlistDocumentReportView::CommandSelectAll));
  EXPECT_TRUE(enabled(CFoodlistDocumentReportView::CommandCopy));
}

TEST_F(FoodlistGridTest, ClearingTheSortKeepsTheExpandedRows) {
  RecipeGrid grid(store);
  grid.control->SortByColumn(0, false);
  // Collapses everything first, so that Stock, expanded next, differs from the other rows and its
  // state can be recognised afterwards.
  grid.control->GetModel().ExpandAll(false);
  grid.Row(grid.List().GetItem(1))->SetExpanded(true);
  grid.view.Commands().OnCommand(CFoodlistDocumentReportView::CommandClearSort);
  EXPECT_TRUE(grid.control->GetModel().GetEffectiveSortOrder().empty());
  EXPECT_EQ(grid.control->GetSortItemIndex(), -1);
  // The row is looked up again by key, since clearing the sort may have rebuilt the rows.
  EXPECT_TRUE(grid.Row(grid.List().GetItem(1))->IsExpanded());
}

// The picture of docs/screenshots: a recipe's grid with its notes and function-keys panes.
class FoodlistScreenshots : public ScreenshotFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first, then the measures that the recipe's lines use.
    ScreenshotFixture::SetUp();
    testMeasures::Fill();
  }
  void TearDown() override { ClearMeasureInfoList(); }
  ScriptedDialogs dialogs;
  FoodStore store;
};

TEST_F(FoodlistScreenshots, RecipeGridWithItsPanes) {
  RecipeGrid grid(store);
  grid.document.recipe->SetMemo(QStringLiteral("Simmer the stock for an hour before the carrots go in."));
  grid.Select({grid.List().GetItem(2)});
  CFoodlistDocumentReportFrame frame;
  frame.SetReportView(&grid.view);
  // Declared after the frame so that the view is detached before the frame is destroyed.
  GiveBack giveBack{&grid.view};
  frame.setWindowTitle(QStringLiteral("Soup"));
  frame.resize(760, 420);
  frame.show();
  Save(frame, QStringLiteral("foodlist-recipe-grid.png"));
}

}  // namespace
