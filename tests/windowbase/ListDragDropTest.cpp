// Reordering a list's rows by dragging: the arithmetic apart from any window, then the drop
// target on a real list under the offscreen platform with the drag loop stood in for.
#include <gtest/gtest.h>

#include <QListWidget>
#include <functional>

#include "windowbase/DragAndDropEnabledListBox.h"
#include "windowbase/ListItemOleDropTarget.h"
#include "windowbase/ListOleDropSource.h"
#include "windowbase/ListReorder.h"

using listreorder::MovedOrder;

TEST(ListReorder, TheMovedRowLandsDirectlyAfterTheTargetRow) {
  const std::vector<int> abcd{'A', 'B', 'C', 'D'};
  // The position is the row's index after the move. From 0 to 2, A is taken out of ABCD and put
  // after C, giving BCAD and position 2. Moving down ends at the target's index, moving up at the
  // target's index plus one, as 3 to 1 gives 2. A target equal to the row count means the end.
  struct Case {
    int from, to;
    std::vector<int> order;
    int position;
  } cases[] = {
      {0, 2, {'B', 'C', 'A', 'D'}, 2}, {3, 1, {'A', 'B', 'D', 'C'}, 2},
      {3, 0, {'A', 'D', 'B', 'C'}, 1},                                   // onto the first row: second, never first
      {2, 0, {'A', 'C', 'B', 'D'}, 1}, {0, 4, {'B', 'C', 'D', 'A'}, 3},  // below the last row: the end
      {1, 3, {'A', 'C', 'D', 'B'}, 3},
  };
  for (const Case& c : cases) {
    // The start value -2 is no possible result, so a call that left the position unset would show
    // up.
    int position = -2;
    EXPECT_EQ(MovedOrder(abcd, c.from, c.to, position), c.order) << c.from << "->" << c.to;
    EXPECT_EQ(position, c.position) << c.from << "->" << c.to;
  }
  // No move: onto itself, no target row, no such row.
  for (auto [from, to] : {std::pair{2, 2}, {1, -1}, {4, 1}, {-1, 2}}) {
    int position = 0;
    EXPECT_EQ(MovedOrder(abcd, from, to, position), abcd);
    // Position -1 is how a caller learns that nothing moved, since the order alone comes back
    // unchanged.
    EXPECT_EQ(position, -1);
  }
  // A row whose item data is -1 is kept like any other.
  int position = 0;
  // The third row, 6, lands after the first, whose data -1 must not be mistaken for the no-row
  // marker.
  EXPECT_EQ(MovedOrder({-1, 5, 6}, 2, 0, position), (std::vector<int>{-1, 6, 5}));
}

TEST(ListReorder, ADragStartsOnlyBeyondFivePixelsAroundThePress) {
  const QPoint press(20, 30);
  // The test is a square, not a circle: 5 pixels on both axes is still no drag, while 6 on one
  // axis is.
  EXPECT_FALSE(listreorder::LeftDragSquare(press, press + QPoint(5, 5)));
  EXPECT_FALSE(listreorder::LeftDragSquare(press, press - QPoint(5, 5)));
  EXPECT_TRUE(listreorder::LeftDragSquare(press, press + QPoint(6, 0)));
  EXPECT_TRUE(listreorder::LeftDragSquare(press, press - QPoint(0, 6)));
  // Without a remembered press no distance starts a drag.
  EXPECT_FALSE(listreorder::LeftDragSquare(listreorder::kNoPoint, QPoint(100, 100)));
}

TEST(ListReorder, PointsGiveRowsAndBandsGiveScrollDirections) {
  const QRect client(0, 0, 100, 100);
  // The arguments after the rectangle are the top visible row, the row height and the row count.
  // With height 10, y 19 is the second visible row, so index 1, or 3 when the list is scrolled to
  // row 2.
  EXPECT_EQ(listreorder::IndexFromPoint({5, 0}, client, 0, 10, 4), 0);
  EXPECT_EQ(listreorder::IndexFromPoint({5, 19}, client, 0, 10, 4), 1);
  EXPECT_EQ(listreorder::IndexFromPoint({5, 19}, client, 2, 10, 8), 3);
  // y 75 would be row 7 of a list of 4, so the result is held at 4, the count, which MovedOrder
  // takes as the end. A point outside the rectangle gives -1 instead.
  EXPECT_EQ(listreorder::IndexFromPoint({5, 75}, client, 0, 10, 4), 4);  // below the last row
  EXPECT_EQ(listreorder::IndexFromPoint({5, 120}, client, 0, 10, 4), -1);
  // A row height of 0 gives row 0 rather than a division by zero.
  EXPECT_EQ(listreorder::IndexFromPoint({5, 5}, client, 0, 0, 0), 0);

  // -1 scrolls up, 1 scrolls down and 0 not at all. The upper band takes in y 10 but neither 0 nor
  // 16.
  EXPECT_EQ(listreorder::ScrollDirection(10, client), -1);
  EXPECT_EQ(listreorder::ScrollDirection(0, client), 0);  // the edge itself is outside the band
  EXPECT_EQ(listreorder::ScrollDirection(16, client), 0);
  EXPECT_EQ(listreorder::ScrollDirection(50, client), 0);
  EXPECT_EQ(listreorder::ScrollDirection(90, client), 1);
  EXPECT_EQ(listreorder::ScrollDirection(100, client), 0);
}

namespace {

// A list of letters whose drag loop is a callback: it plays the drop target's side of a drag.
class LetterTarget : public CListItemOleDropTarget {
 public:
  QString GetItemText(int itemData) const override { return QString(QChar(itemData)); }
  std::function<DropEffect()> dragLoop;
  QPoint cursor;
  int drags = 0;

 protected:
  // Stands in for the blocking drag loop. It runs inside TryBeginDrag, so the callback sees the
  // target's state in the middle of a drag; without a callback the drag ends with no effect.
  DropEffect DoDragDrop() override {
    ++drags;
    return dragLoop ? dragLoop() : DropEffectNone;
  }
  QPoint CursorPosition() const override { return cursor; }
};

class LetterList : public QListWidget, public IDragAndDropEnabledListBox {
 public:
  explicit LetterList(const QString& letters) {
    for (QChar c : letters) {
      auto* item = new QListWidgetItem(QString(c), this);
      // The letter is stored as item data as well as text, and GetItemText turns the data back
      // into the letter.
      item->setData(Qt::UserRole, int(c.unicode()));
    }
    resize(120, 200);
    show();
    // Registration comes last, when the list has its rows and size. The target is a member, so it
    // is destroyed before the list widget it refers to.
    target.RegisterListBox(this);
  }
  CListItemOleDropTarget* GetDropTarget() override { return &target; }
  void OnItemMoved(int newIndex) override { moved.push_back(newIndex); }
  QListWidget* GetListBox() override { return this; }

  QString Letters() const {
    QString text;
    for (int row = 0; row < count(); ++row) text += item(row)->text();
    return text;
  }
  // The point is in viewport coordinates, the form the drag calls below take.
  QPoint RowPoint(int row) const { return visualItemRect(item(row)).center(); }

  LetterTarget target;
  std::vector<int> moved;
};

}  // namespace

TEST(ListItemOleDropTarget, ADropOnItsOwnListMovesTheRowAfterTheRowUnderThePoint) {
  LetterList list(QStringLiteral("ABCD"));
  const QPoint press = list.RowPoint(0);
  list.target.SetDragStart(0, press);
  list.target.dragLoop = [&] {
    list.target.OnDragEnter(list.RowPoint(1));
    EXPECT_EQ(list.target.OnDragOver(list.RowPoint(2)), DropEffectMove);
    EXPECT_TRUE(list.target.OnDrop(DropEffectMove, list.RowPoint(2)));
    return DropEffectMove;
  };
  DropEffect effect = DropEffectNone;
  // Five pixels are not yet a drag.
  EXPECT_FALSE(list.target.TryBeginDrag(press + QPoint(5, 5), effect));
  EXPECT_EQ(list.target.drags, 0);
  EXPECT_TRUE(list.target.TryBeginDrag(press + QPoint(0, 6), effect));
  EXPECT_EQ(effect, DropEffectMove);
  // A was dropped on C and lands after it, at index 2. That is the index OnItemMoved reports, and
  // the item data moved along with the text.
  EXPECT_EQ(list.Letters(), QStringLiteral("BCAD"));
  EXPECT_EQ(list.moved, std::vector<int>{2});
  EXPECT_EQ(list.item(2)->data(Qt::UserRole).toInt(), int('A'));
  EXPECT_EQ(list.target.GetDraggedRow(), -1);

  // Below the last row: the end.
  list.target.SetDragStart(1, list.RowPoint(1));
  list.target.dragLoop = [&] {
    // Four rows do not fill the 200 pixels, so this point lies below the last one. Row 1 of BCAD
    // is C, which goes to the end.
    list.target.OnDrop(DropEffectMove, QPoint(5, list.viewport()->height() - 2));
    return DropEffectMove;
  };
  list.target.TryBeginDrag(list.RowPoint(1) + QPoint(10, 0), effect);
  EXPECT_EQ(list.Letters(), QStringLiteral("BAD"
                                           "C"));
}

TEST(ListItemOleDropTarget, DropsThatTheListDidNotStartAreRefused) {
  LetterList list(QStringLiteral("ABC"));
  // Drag-over shows the move, the drop itself is refused.
  EXPECT_EQ(list.target.OnDragEnter(list.RowPoint(0)), DropEffectNone);
  EXPECT_EQ(list.target.OnDragOver(list.RowPoint(1)), DropEffectMove);
  EXPECT_EQ(list.target.OnDragOver(list.RowPoint(1)), DropEffectMove);
  EXPECT_FALSE(list.target.OnDrop(DropEffectMove, list.RowPoint(1)));
  list.target.OnDragLeave();
  EXPECT_EQ(list.target.GetLastPoint(), listreorder::kNoPoint);

  // A drag that ended elsewhere leaves the flag cleared: a later foreign drop is refused too.
  list.target.SetDragStart(0, list.RowPoint(0));
  list.target.dragLoop = [] { return DropEffectNone; };
  // Starting from Move shows that TryBeginDrag writes the effect. Its true result says that a drag
  // took place, not that a row moved.
  DropEffect effect = DropEffectMove;
  EXPECT_TRUE(list.target.TryBeginDrag(list.RowPoint(0) + QPoint(0, 20), effect));
  EXPECT_EQ(effect, DropEffectNone);
  EXPECT_FALSE(list.target.IsDragStarted());
  EXPECT_FALSE(list.target.OnDrop(DropEffectMove, list.RowPoint(2)));
  EXPECT_EQ(list.Letters(), QStringLiteral("ABC"));
  // A copy is no move.
  list.target.SetDragStart(0, list.RowPoint(0));
  list.target.dragLoop = [&] {
    EXPECT_FALSE(list.target.OnDrop(DropEffectCopy, list.RowPoint(2)));
    return DropEffectCopy;
  };
  list.target.TryBeginDrag(list.RowPoint(0) + QPoint(0, 20), effect);
  EXPECT_EQ(list.Letters(), QStringLiteral("ABC"));
}

TEST(ListItemOleDropTarget, TheDraggedRowBecomesCurrentAndANegativeRowForgetsThePress) {
  LetterList list(QStringLiteral("ABC"));
  list.setCurrentRow(0);
  list.target.SetDragStart(2, list.RowPoint(2));
  list.target.dragLoop = [&] {
    // Checked inside the loop because the row must become current before the drag runs, not after
    // it.
    EXPECT_EQ(list.currentRow(), 2);
    return DropEffectNone;
  };
  DropEffect effect;
  EXPECT_TRUE(list.target.TryBeginDrag(list.RowPoint(2) + QPoint(9, 0), effect));
  list.target.SetDragStart(-1, list.RowPoint(1));
  // The negative row replaces the press with kNoPoint, so even a distance of 30 pixels starts
  // nothing.
  EXPECT_EQ(list.target.GetButtonDownPoint(), listreorder::kNoPoint);
  EXPECT_FALSE(list.target.TryBeginDrag(list.RowPoint(1) + QPoint(30, 30), effect));
}

TEST(ListItemOleDropTarget, AutoScrollMovesARowPerTickUntilTheTopThenStops) {
  QString letters;
  // Enough rows to overflow the list's height, without which it could not scroll.
  for (int i = 0; i < 26; ++i) letters += QChar('A' + i);
  LetterList list(letters);
  list.scrollToItem(list.item(3), QAbstractItemView::PositionAtTop);
  ASSERT_EQ(list.indexAt(QPoint(1, 1)).row(), 3);
  const QPoint nearTop(5, 10);
  list.target.OnDragScroll(nearTop);
  EXPECT_TRUE(list.target.IsAutoScrolling());
  EXPECT_EQ(CListItemOleDropTarget::CurrentAutoScrollTarget(), &list.target);
  // One list scrolls at a time.
  LetterList other(letters);
  other.target.OnDragScroll(nearTop);
  EXPECT_FALSE(other.target.IsAutoScrolling());

  // OnDragScroll takes a viewport point, but AutoScroll takes a screen point, so the same spot has
  // to be converted.
  const QPoint screen = list.viewport()->mapToGlobal(nearTop);
  // The ticks are called by hand and bring rows 2, 1 and 0 to the top. Reaching row 0 does not
  // stop the scrolling; the next tick, which can move nothing, does.
  for (int top = 2; top >= 0; --top) {
    list.target.AutoScroll(screen);
    EXPECT_EQ(list.indexAt(QPoint(1, 1)).row(), top);
  }
  EXPECT_TRUE(list.target.IsAutoScrolling());
  list.target.AutoScroll(screen);  // at the top: over
  EXPECT_FALSE(list.target.IsAutoScrolling());
  EXPECT_EQ(CListItemOleDropTarget::CurrentAutoScrollTarget(), nullptr);

  // Out of the bands the timer stops at its next tick.
  list.target.OnDragScroll(QPoint(5, list.viewport()->height() - 5));
  EXPECT_TRUE(list.target.IsAutoScrolling());
  list.target.AutoScroll(list.viewport()->mapToGlobal(QPoint(5, 60)));
  EXPECT_FALSE(list.target.IsAutoScrolling());
}

TEST(ListItemOleDropTarget, ADestroyedTargetStopsBeingTheScrollingOne) {
  QString letters(40, QChar('x'));
  {
    // The inner scope destroys the list while its target is still the scrolling one. The shared
    // pointer must then be cleared, or it would point to a destroyed object.
    LetterList list(letters);
    list.target.OnDragScroll(QPoint(5, 10));
    ASSERT_EQ(CListItemOleDropTarget::CurrentAutoScrollTarget(), &list.target);
  }
  EXPECT_EQ(CListItemOleDropTarget::CurrentAutoScrollTarget(), nullptr);
}

TEST(ListOleDropSource, OneRowOrSeveralRowsWhileMoving) {
  EXPECT_EQ(CListOleDropSource(1).GiveFeedback(DropEffectMove), CListOleDropSource::kOneRowCursor);
  EXPECT_EQ(CListOleDropSource(3).GiveFeedback(DropEffectMove), CListOleDropSource::kRowsCursor);
  // The row count matters only for a move; for a copy or no effect the result is 0 whatever the
  // count.
  EXPECT_EQ(CListOleDropSource(3).GiveFeedback(DropEffectCopy), 0);
  EXPECT_EQ(CListOleDropSource(1).GiveFeedback(DropEffectNone), 0);
}
