#include "windowbase/ListReorder.h"

#include <cstdlib>

namespace listreorder {

bool LeftDragSquare(const QPoint& pressed, const QPoint& now) {
  if (pressed == kNoPoint) return false;
  return std::abs(now.x() - pressed.x()) > kDragThreshold || std::abs(now.y() - pressed.y()) > kDragThreshold;
}

int IndexFromPoint(const QPoint& point, const QRect& client, int topIndex, int rowHeight, int rowCount) {
  if (!client.contains(point)) return -1;
  // With no rows there is no row height: every point is the space after the last row.
  if (rowCount <= 0 || rowHeight <= 0) return rowCount > 0 ? rowCount : 0;
  const int index = topIndex + (point.y() - client.top()) / rowHeight;
  return index >= rowCount ? rowCount : index;
}

int ScrollDirection(int y, const QRect& client) {
  const int outerTop = client.top(), outerBottom = client.top() + client.height();
  const int innerTop = outerTop + kScrollBand, innerBottom = outerBottom - kScrollBand;
  if (y > outerTop && y < innerTop) return -1;
  if (y > innerBottom && y < outerBottom) return 1;
  return 0;
}

std::vector<int> MovedOrder(const std::vector<int>& itemData, int from, int to, int& newPosition) {
  newPosition = -1;
  const int count = static_cast<int>(itemData.size());
  if (from == to || to < 0 || from < 0 || from >= count) return itemData;
  std::vector<int> order;
  order.reserve(itemData.size());
  // Rows up to the target (the end when the target is past the last row), the moved row, the rest.
  for (int row = 0; row <= to && row < count; ++row)
    if (row != from) order.push_back(itemData[static_cast<size_t>(row)]);
  newPosition = static_cast<int>(order.size());
  order.push_back(itemData[static_cast<size_t>(from)]);
  for (int row = to + 1; row < count; ++row)
    if (row != from) order.push_back(itemData[static_cast<size_t>(row)]);
  return order;
}

}  // namespace listreorder
