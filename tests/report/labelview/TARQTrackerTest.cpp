/*
 * Checks the arithmetic of the drag tracker without any window. Tables of cases set bounds and
 * allowed directions, drag a handle by an offset and compare the resulting edges. Further tests
 * cover which handles are live and which one a point hits. The handle numbers are shared by all
 * three: a direction that is switched off removes handles from the mask, from hit testing and from
 * the effect of a drag.
 */
#include <gtest/gtest.h>

#include "report/labelview/TARQTracker.h"

// Found by the test framework beside the type, so failures print the edges.
void PrintTo(const TrackerRect& r, std::ostream* os);
void PrintTo(const TrackerRect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

// One row of the drag table; what is printed when the row fails.
struct DragCase {
  const char* what;
  bool horizontal;
  bool vertical;
  int handle;
  int dx;
  int dy;
  TrackerRect expected;
};

// A 100 x 50 rectangle at (200, 100) inside bounds (50, 40) - (400, 300).
TEST(TARQTrackerTest, DragsMoveOnlyTheAllowedEdgesAndHoldTheTopLeftCorner) {
  const TrackerRect start{200, 100, 300, 150};
  // The bounds hold the left and top edges only. Moving by -400 would put left at -200, so it
  // stops at 50 and right follows to 150. Moving by 250 would put it at 450, so it goes back to
  // 400, while right may stand at 500, beyond the bounds.
  const DragCase cases[] = {
      {"corner, horizontal only: only the right edge", true, false, 2, 30, 40, {200, 100, 330, 150}},
      {"top-left corner, horizontal only: only the left edge", true, false, 0, -30, -40, {170, 100, 300, 150}},
      {"corner, vertical only: only the bottom edge", false, true, 2, 30, 40, {200, 100, 300, 190}},
      {"corner, both", true, true, 2, 30, 40, {200, 100, 330, 190}},
      {"middle moves right and down past the bounds' right and bottom", true, false, 8, 150, 100, {350, 200, 450, 250}},
      {"middle stops at the bounds' left and top, keeping its size", true, false, 8, -400, -300, {50, 40, 150, 90}},
      {"left edge resized past the bounds' left stops there", true, true, 7, -400, 0, {50, 100, 300, 150}},
      {"top edge resized past the bounds' top stops there", true, true, 4, 0, -400, {200, 40, 300, 150}},
      {"left edge moved past the bounds' right snaps back with its width", true, true, 8, 250, 0, {400, 100, 500, 150}},
      {"top edge moved past the bounds' bottom snaps back with its height",
       true,
       true,
       8,
       0,
       250,
       {200, 300, 300, 350}},
      {"neither direction: a corner drag changes nothing", false, false, 2, 30, 40, start},
  };
  for (const DragCase& c : cases) {
    // A new tracker per row, so no row starts from edges that an earlier one has moved.
    CTARQTracker tracker(start);
    tracker.SetBounds(50, 40, 400, 300);
    tracker.SetResizeDirections(c.horizontal, c.vertical);
    tracker.StoreRect();
    EXPECT_EQ(tracker.Drag(c.handle, c.dx, c.dy), c.expected) << c.what;
  }
}

TEST(TARQTrackerTest, ResizeDirectionsPickTheLiveHandles) {
  CTARQTracker tracker;
  EXPECT_EQ(tracker.GetHandleMask(), 255);
  const struct {
    bool horizontal, vertical;
    // Bit n stands for handle n. 0xaf has bits 0 to 3, 5 and 7: the corners and the two sides.
    // 0x5f has bits 0 to 3, 4 and 6: the corners, top and bottom.
    int mask;
  } cases[] = {{true, true, 0xff}, {true, false, 0xaf}, {false, true, 0x5f}, {false, false, 0}};
  for (const auto& c : cases) {
    tracker.SetResizeDirections(c.horizontal, c.vertical);
    EXPECT_EQ(tracker.GetHandleMask(), c.mask) << c.horizontal << c.vertical;
  }
}

TEST(TARQTrackerTest, HitTestFindsOnlyLiveHandles) {
  CTARQTracker tracker(TrackerRect{100, 100, 200, 160});
  EXPECT_EQ(tracker.HitTestHandles(101, 101), 0);
  EXPECT_EQ(tracker.HitTestHandles(198, 158), 2);
  EXPECT_EQ(tracker.HitTestHandles(150, 101), 4);
  EXPECT_EQ(tracker.HitTestHandles(198, 130), 5);
  EXPECT_EQ(tracker.HitTestHandles(150, 130), CTARQTracker::kHandleMiddle);
  // One pixel left of the rectangle already misses, while a point inside that is on no live handle
  // counts as the middle.
  EXPECT_EQ(tracker.HitTestHandles(99, 130), CTARQTracker::kNoHandle);
  tracker.SetResizeDirections(true, false);
  EXPECT_EQ(tracker.HitTestHandles(150, 101), CTARQTracker::kHandleMiddle);  // top handle is off
  EXPECT_EQ(tracker.HitTestHandles(101, 130), 7);
  tracker.SetResizeDirections(false, false);
  // The same point hit handle 0 above; with both directions off it belongs to the middle.
  EXPECT_EQ(tracker.HitTestHandles(101, 101), CTARQTracker::kHandleMiddle);
}

}  // namespace
