// The label window's logic without the window: selection and hit tests, the tracker drag, the
// arrow keys, the zoom, the status panes and the command states.
#include "LabelPageFixture.h"
#include "report/labelview/LabelViewController.h"

// Fixture with a one-recipe label page and a controller attached to it. The title and the facts
// panel sit at fixed rectangles that do not overlap, so the expected positions can be worked out
// by hand.
class LabelViewControllerTest : public LabelPageTest {
 protected:
  void SetUp() override {
    LabelPageTest::SetUp();
    // The page is fixed because the movement limits depend on it: an object 2 inches wide can go
    // no further right than 8 - 2 = 6.
    platform::SetCurrentPrinterPage(std::nullopt);  // US Letter, quarter-inch margins: 8 x 10.5 in printable
    AddRecipe(kPie);
    MakeLabel(1).GetLabelOption()->SetProgramCalculatesLabelSize(false);
    Page(LabelPageModeLabel);
    // The controller works on the page handler but does not own it, so it is attached once the
    // page has been built.
    view.SetPageHandler(handler.get());
    view.UpdateTrackerBounds();
    title = handler->FindObject(LabelObjectTitle);
    panel = handler->FindObject(LabelObjectLabel);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use both
    // pointers unchecked.
    ASSERT_NE(title, nullptr);
    ASSERT_NE(panel, nullptr);
    // The arguments are left, top, width and height in inches, not two corners.
    title->SetRect(1, 1, 2, 0.5);
    panel->SetRect(4, 2, 2, 4);
  }
  void Select(CLabelViewObject* object) {
    // Selecting and refreshing the tracker's handles are separate steps; the tests read the
    // tracker straight afterwards and need both.
    view.SelectObject(canvas, object);
    view.UpdateTrackerHandles();
  }
  LabelGeometry Geometry(const CLabelViewObject* object) const {
    LabelGeometry g;
    object->GetRect(g.left, g.top, g.width, g.height);
    return g;
  }
  QRect WindowRect(const CLabelViewObject* object) {
    // Object rectangles are in page pixels, while clicks are in window pixels. With the window
    // scrolled by (50, 70), page pixel (150, 170) lies at (100, 100) in the window.
    return view.ObjectPixelRect(canvas, object).translated(-view.GetScrollPosition());
  }

  CLabelViewController view;
  CLabelViewObject* title = nullptr;
  CLabelViewObject* panel = nullptr;
};

TEST_F(LabelViewControllerTest, ArrowKeysMoveGrowAndShrinkWithinTheLimits) {
  using K = LabelArrowKey;
  struct Case {
    const char* name;
    int percent;
    K key;
    int repeat;
    bool shift, ctrl;
    LabelGeometry from, expected;
  };
  // One press moves 1/32 inch at 100 %.
  const double s = 0.03125;
  // Geometries read left, top, width, height. Without a modifier, or with both, the object moves;
  // Shift alone grows it towards the arrow, and Ctrl alone shrinks it until the smallest size,
  // where the far edge stays put or the object moves on, depending on the arrow.
  const Case cases[] = {
      {"one press at 100 %", 100, K::Right, 1, false, false, {1, 1, 2, 0.5}, {1 + s, 1, 2, 0.5}},
      {"half at 200 %", 200, K::Right, 1, false, false, {1, 1, 2, 0.5}, {1 + s / 2, 1, 2, 0.5}},
      {"repeat count 4", 100, K::Down, 4, false, false, {1, 1, 2, 0.5}, {1, 1 + 4 * s, 2, 0.5}},
      {"both modifiers move", 100, K::Up, 1, true, true, {1, 1, 2, 0.5}, {1, 1 - s, 2, 0.5}},
      {"left stops below 0", 100, K::Left, 1, false, false, {0, 1, 2, 0.5}, {-0.00001, 1, 2, 0.5}},
      {"right stops at the edge", 100, K::Right, 1, false, false, {5.99, 1, 2, 0.5}, {6, 1, 2, 0.5}},
      {"Shift+Left at 0 keeps the width", 100, K::Left, 1, true, false, {0, 1, 2, 0.5}, {-0.00001, 1, 2, 0.5}},
      {"Shift+Left grows left", 100, K::Left, 1, true, false, {1, 1, 2, 0.5}, {1 - s, 1, 2 + s, 0.5}},
      {"Shift+Right stops at the edge", 100, K::Right, 1, true, false, {6, 1, 1.99, 0.5}, {6, 1, 2, 0.5}},
      {"Shift+Down grows", 100, K::Down, 1, true, false, {1, 1, 2, 0.5}, {1, 1, 2, 0.5 + s}},
      {"Ctrl+Left shrinks", 100, K::Left, 1, false, true, {1, 1, 2, 0.5}, {1, 1, 2 - s, 0.5}},
      {"Ctrl+Left at the smallest width", 100, K::Left, 1, false, true, {1, 1, 1, 0.5}, {1, 1, 1, 0.5}},
      {"Ctrl+Right at the smallest width", 100, K::Right, 1, false, true, {1, 1, 1, 0.5}, {1 + s, 1, 1, 0.5}},
      {"Ctrl+Down at the smallest height", 100, K::Down, 1, false, true, {1, 1, 2, 0.5}, {1, 1 + s, 2, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    handler->SetZoom(c.percent / 100.0);
    // The limits belong to one geometry, so they are computed again for each row. The last two
    // arguments are the smallest width and height, 1 and 0.5 inch, which the Ctrl rows run into.
    const LabelObjectLimits limits =
        handler->GetPositionLimits(c.from.width, c.from.height, c.from.left, c.from.top, 1.0, 0.5);
    // The step is repeat / (zoom * 32): four repeats at 100 % give 4 / 32 = 0.125 inch, one at 200
    // % gives 1 / 64. KeyGeometry only calculates; no object is changed here.
    const LabelGeometry got =
        CLabelViewController::KeyGeometry(c.from, limits, c.key, c.repeat / (c.percent / 100.0 * 32), c.shift, c.ctrl);
    EXPECT_NEAR(got.left, c.expected.left, 1e-9);
    EXPECT_NEAR(got.top, c.expected.top, 1e-9);
    EXPECT_NEAR(got.width, c.expected.width, 1e-9);
    EXPECT_NEAR(got.height, c.expected.height, 1e-9);
  }
}

TEST_F(LabelViewControllerTest, AKeyChangesTheSelectedObjectAndReportsOnlyRealChanges) {
  EXPECT_FALSE(view.MoveSelectionByKey(LabelArrowKey::Right, 1, false, false));  // nothing selected
  Select(title);
  EXPECT_TRUE(view.MoveSelectionByKey(LabelArrowKey::Right, 4, false, false));
  // Four repeats of 1/32 inch: 1 + 0.125.
  EXPECT_NEAR(title->GetLeft(), 1.125, 1e-9);
  view.SetZoomPercent(canvas, 200);
  EXPECT_TRUE(view.MoveSelectionByKey(LabelArrowKey::Left, 1, false, false));
  EXPECT_NEAR(title->GetLeft(), 1.125 - 0.015625, 1e-9);
  // At the page's left edge the object stores 0: a further press changes nothing.
  title->SetRect(0, 1, 2, 0.5);
  // The calculated left is slightly below 0, but the object stores 0, so comparing the geometry
  // before and after finds no change.
  EXPECT_FALSE(view.MoveSelectionByKey(LabelArrowKey::Left, 1, false, false));
  EXPECT_FALSE(view.MoveSelectionByKey(LabelArrowKey::Left, 1, true, false));
  EXPECT_EQ(Geometry(title), (LabelGeometry{0, 1, 2, 0.5}));
  EXPECT_TRUE(view.MoveSelectionByKey(LabelArrowKey::Right, 2, true, false));
  // The zoom is still 200 %, so two repeats add 2 / 64 = 0.03125 inch.
  EXPECT_NEAR(title->GetWidth(), 2.03125, 1e-9);
}

TEST_F(LabelViewControllerTest, AClickSelectsTheFirstObjectUnderItAndTheHandleAreaKeepsTheSelection) {
  const QRect titleRect = WindowRect(title);
  view.SelectObjectAt(canvas, titleRect.center());
  EXPECT_EQ(view.GetSelectedObject(), title);
  EXPECT_TRUE(title->IsSelected());
  // The title can be resized sideways only, while the panel further down also allows a vertical
  // resize.
  EXPECT_TRUE(view.GetTracker().GetHorizontalResize());
  EXPECT_FALSE(view.GetTracker().GetVerticalResize());
  // Just outside the rectangle, on the handle area: still the title, even over the panel.
  panel->SetRect(1, 1.26, 2, 4);  // a few pixels below the title's one text line
  // The handle area of the selected object is tried before the objects' own rectangles, so a point
  // outside the title still keeps it selected.
  view.SelectObjectAt(canvas, QPoint(titleRect.center().x(), titleRect.bottom() + 4));
  EXPECT_EQ(view.GetSelectedObject(), title);
  view.SelectObjectAt(canvas, WindowRect(panel).center());
  EXPECT_EQ(view.GetSelectedObject(), panel);
  EXPECT_FALSE(title->IsSelected());
  // The panel's handle area above it lies over the title, which comes first in the list.
  view.SelectObjectAt(canvas, QPoint(WindowRect(panel).center().x(), WindowRect(panel).top() - 4));
  EXPECT_EQ(view.GetSelectedObject(), panel);
  EXPECT_TRUE(view.GetTracker().GetVerticalResize());
  // Hidden objects are hit too; empty paper clears the selection.
  title->SetHidden(1);
  view.SelectObjectAt(canvas, WindowRect(title).topLeft() + QPoint(2, 2));
  EXPECT_EQ(view.GetSelectedObject(), title);
  view.SelectObjectAt(canvas, QPoint(1, 1));  // the grey beside the paper
  EXPECT_EQ(view.GetSelectedObject(), nullptr);
  // A scrolled window sees the page moved back.
  view.SetScrollPosition(QPoint(50, 70));
  // titleRect was taken before scrolling, so subtracting the scroll position gives the point where
  // the same spot now appears.
  view.SelectObjectAt(canvas, titleRect.center() - QPoint(50, 70));
  EXPECT_EQ(view.GetSelectedObject(), title);
}

TEST_F(LabelViewControllerTest, PanelDragsKeepTheRatioUnlessCtrlOrASideHandle) {
  struct Case {
    const char* name;
    int handle;
    bool ctrl;
    QPoint move;
    bool ratioKept;
    bool spacingStored;
  };
  // Handles 0 to 3 are the corners clockwise from the top left, 4 to 7 the top, right, bottom and
  // left sides.
  const Case cases[] = {
      {"corner", 2, false, {96, 10}, true, false},
      {"corner with Ctrl", 2, true, {96, 0}, false, false},
      {"right side", 5, false, {48, 0}, false, true},
      {"left side", 7, false, {-48, 0}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous row resized the panel and may have stored a spacing width, so both are set back
    // before each drag.
    panel->SetRect(4, 2, 2, 4);
    CLabelOption* option = handler->GetLabelOption();
    option->SetProgramCalculatesLabelSize(false);
    // A negative width counts as unset and reads back as the default of 2, which tells the rows
    // that store nothing from those that do.
    option->SetSpacingWidth(-1);
    Select(panel);
    const QRect r = WindowRect(panel);
    // The order matches the hit codes, so c.handle serves both as the index here and as the
    // expected code.
    const QPoint handles[] = {r.topLeft(),
                              {r.right(), r.top()},
                              r.bottomRight(),
                              {r.left(), r.bottom()},
                              {r.center().x(), r.top()},
                              {r.right(), r.center().y()},
                              {r.center().x(), r.bottom()},
                              {r.left(), r.center().y()}};
    // The press is moved one pixel inwards from the edge: left for the right-hand handles, right
    // for the left one, and also up for the bottom corner.
    const QPoint start = handles[c.handle] + QPoint(c.handle == 2 || c.handle == 5 ? -1 : 1, c.handle == 2 ? -1 : 0);
    ASSERT_TRUE(view.BeginTrack(canvas, start, c.ctrl));
    EXPECT_EQ(view.GetHitCode(), c.handle);
    view.TrackTo(start + c.move);
    const TrackerRect tracked = view.GetTracker().GetRect();
    // The panel is 2 by 4 inches, so its height stays twice its width. The plain corner drag of
    // (96, 10) goes from 192 to 288 pixels wide and to 576 high; the 10 pixels downwards do not
    // count.
    if (c.ratioKept)
      EXPECT_EQ(tracked.Height(), tracked.Width() * 2);
    else
      EXPECT_EQ(tracked.Height(), r.height());
    // The tracker only follows the mouse until here; ending the drag writes the new size to the
    // object and resets the hit code to -1.
    const LabelTrackResult result = view.EndTrack();
    EXPECT_TRUE(result.changed);
    EXPECT_TRUE(result.modified);
    EXPECT_EQ(view.GetHitCode(), -1);
    // Pulling the left handle 48 pixels to the left widens the panel, hence the changed sign: 2 +
    // 0.5 = 2.5 inches.
    EXPECT_NEAR(panel->GetWidth(), 2 + c.move.x() / 96.0 * (c.handle == 7 ? -1 : 1), 1e-9);
    EXPECT_FALSE(option->GetProgramCalculatesLabelSize());
    // Only the side handles store the new width as the spacing width; a corner drag leaves it
    // unset, with or without Ctrl.
    if (c.spacingStored)
      EXPECT_NEAR(option->GetSpacingWidth(), panel->GetWidth(), 1e-9);
    else
      EXPECT_EQ(option->GetSpacingWidth(), 2.0);  // the unset default
  }
}

TEST_F(LabelViewControllerTest, ATrackedRectangleTooSmallBecomesAFifteenthOfAnInchAndUnchangedSizesStay) {
  Select(title);
  const TrackerRect old = view.GetTracker().GetRect();
  bool released = false;
  // 5 pixels wide at 96 per inch is under 0.1 inch.
  const double width = view.ApplyTrackedRect(old, {old.left, old.top, old.left + 5, old.bottom}, &released);
  EXPECT_DOUBLE_EQ(width, 0.15);
  EXPECT_TRUE(released);
  EXPECT_DOUBLE_EQ(title->GetHeight(), 0.5);
  // A move keeps the stored size, whatever pixels it rounds to.
  title->SetRect(1, 1, 2.003, 0.5);
  Select(title);
  const TrackerRect here = view.GetTracker().GetRect();
  // Both edges shift by 96 pixels, which is one inch at 100 %. The pixel size is unchanged, so
  // this counts as a move and released becomes false.
  view.ApplyTrackedRect(here, {here.left + 96, here.top, here.right + 96, here.bottom}, &released);
  EXPECT_FALSE(released);
  EXPECT_NEAR(title->GetLeft(), 2.0, 1e-9);
  // 2.003 inches is 192.288 pixels; a width recalculated from whole pixels would have turned into
  // 2.
  EXPECT_DOUBLE_EQ(title->GetWidth(), 2.003);
}

TEST_F(LabelViewControllerTest, ZoomChecksOnlyItsOwnItemAndTheStatusPanesShowIt) {
  EXPECT_EQ(view.GetStatusText(labelviewcmd::kPaneZoom), QStringLiteral("Zoom:  100%"));
  EXPECT_TRUE(view.IsZoomCommandChecked(labelviewcmd::kZoom100));
  EXPECT_EQ(view.GetStatusText(labelviewcmd::kPaneWidth), QString());  // nothing selected
  Select(title);
  EXPECT_EQ(view.GetStatusText(labelviewcmd::kPaneWidth), QStringLiteral("Width:  2.0000"));
  EXPECT_EQ(view.GetStatusText(labelviewcmd::kPaneHeight), QStringLiteral("Height:  0.5000"));
  EXPECT_EQ(view.GetSelectionStatus()[0], QStringLiteral("Horz Pos:  1.0000"));
  const QRect at100 = WindowRect(title);
  view.SetZoomPercent(canvas, 200);
  EXPECT_EQ(view.GetStatusText(labelviewcmd::kPaneZoom), QStringLiteral("Zoom:  200%"));
  // The tracker has to follow the zoom without a new selection.
  EXPECT_EQ(view.GetTracker().GetRect().Width(), at100.width() * 2);
  handler->SetZoom(0.3);
  // No zoom command stands for 30 %, so none may be checked. The loop relies on the ids running
  // upwards without gaps from kZoom500 to kZoom25.
  for (int id = labelviewcmd::kZoom500; id <= labelviewcmd::kZoom25; ++id) EXPECT_FALSE(view.IsZoomCommandChecked(id));
  EXPECT_EQ(CLabelViewController::ZoomPercentForCommand(labelviewcmd::kZoom25), 25);
  EXPECT_EQ(CLabelViewController::ZoomPercentForCommand(labelviewcmd::kZoom75), 75);
  // The scroll position keeps its share of the range: 50 of 200 becomes 100 of 400. An old range
  // of 0 has no share to keep and gives 0.
  EXPECT_EQ(CLabelViewController::KeepScrollFraction(50, 200, 400), 100);
  EXPECT_EQ(CLabelViewController::KeepScrollFraction(50, 0, 400), 0);
}

TEST_F(LabelViewControllerTest, CommandStatesFollowTheSelection) {
  using namespace labelviewcmd;
  // The three flags are the expected states with nothing, the title and the panel selected.
  struct Case {
    int id;
    bool none, text, facts;
  };
  const Case cases[] = {
      {kCopy, false, true, true},
      {kExportImageToFile, false, true, true},
      {kExportImageToClipboard, false, true, true},
      {kExportTextToFile, false, true, true},
      {kExportTextToClipboard, false, true, true},
      {kDefaultLayout, false, false, true},
      {kResetBitmapSize, false, false, false},
      {kBarcode, false, false, false},
      {kZoom50, true, true, true},
      {kPrint, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Attaching the page again clears the selection that the previous row left on the panel;
    // without it the first check would not test the empty state.
    view.SetPageHandler(handler.get());
    EXPECT_EQ(view.IsCommandEnabled(c.id), c.none);
    Select(title);
    EXPECT_EQ(view.IsCommandEnabled(c.id), c.text);
    Select(panel);
    EXPECT_EQ(view.IsCommandEnabled(c.id), c.facts);
  }
}

TEST_F(LabelViewControllerTest, TheExportNameIsTheCaptionAfterItsColonAndTheObjectType) {
  // Without a selected object there is no type to append, so no name is suggested at all.
  EXPECT_EQ(view.SuggestedExportName(QStringLiteral("Label: Apple Pie")), QString());
  Select(panel);
  // The space after the colon is kept, which is why the name starts with one.
  EXPECT_EQ(view.SuggestedExportName(QStringLiteral("Label: Apple Pie")), QStringLiteral(" Apple Pie Label"));
  // A caption without a colon is used whole, and a character unfit for a file name becomes an
  // underscore.
  EXPECT_EQ(view.SuggestedExportName(QStringLiteral("Pie/Tart")), QStringLiteral("Pie_Tart Label"));
  Select(title);
  // Only the first colon splits the caption; the second belongs to the name and is replaced.
  EXPECT_EQ(view.SuggestedExportName(QStringLiteral("Label: A: B")), QStringLiteral(" A_ B Title"));
  EXPECT_EQ(view.GetSelectedObjectText(), title->GetText());
}
