#pragma once
// The arithmetic of reordering a list's rows by dragging, apart from any window: where a drag
// starts, which row a point falls on, the auto-scroll bands at the list's edges and the order
// of the rows after a move.
#include <QPoint>
#include <QRect>
#include <vector>

namespace listreorder {

// A drag starts once the pointer leaves this many pixels around the press, in either direction.
constexpr int kDragThreshold = 5;
// The bands at the top and bottom of a list where a drag scrolls it.
constexpr int kScrollBand = 16;
// "No point": no button-down point, no last point.
constexpr QPoint kNoPoint{-1, -1};

// Whether the pointer has left the square of kDragThreshold pixels around the press; false
// while no press is recorded.
bool LeftDragSquare(const QPoint& pressed, const QPoint& now);

// The row under a point of the list's client area: -1 outside the area; else the point's y over
// the height of a row, added to the top row; a row at or past the count gives the count (the
// empty space below the last row).
int IndexFromPoint(const QPoint& point, const QRect& client, int topIndex, int rowHeight, int rowCount);

// -1 when the y lies strictly inside the top band of the area, +1 inside the bottom band, 0
// elsewhere.
int ScrollDirection(int y, const QRect& client);

// The rows' item data after the row `from` moves to directly after the row `to` (`to` may be the
// row count: the end). newPosition receives the moved row's new index. An unchanged order (and
// newPosition -1) when from equals to, to is -1 or from is no row.
std::vector<int> MovedOrder(const std::vector<int>& itemData, int from, int to, int& newPosition);

}  // namespace listreorder
