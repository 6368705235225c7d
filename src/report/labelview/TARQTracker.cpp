/*
 * Turns mouse travel on a handle into a new rectangle. HitTestHandles gives the handle number that
 * Drag takes. Drag starts from the rectangle kept by StoreRect, so StoreRect must come first and
 * the offsets count from there, not from the last step. The result is only returned; the tracker's
 * own rectangle changes through SetRect.
 */
#include "report/labelview/TARQTracker.h"

void CTARQTracker::SetResizeDirections(bool horizontal, bool vertical) {
  m_horizontal = horizontal;
  m_vertical = vertical;
  // Bits 0 to 3 are the corners, 0xa0 is handles 5 and 7, 0x50 is handles 4 and 6. Horizontal
  // alone gives 0xaf.
  int mask = (horizontal || vertical) ? 0x0f : 0;
  if (horizontal) mask |= 0xa0;
  if (vertical) mask |= 0x50;
  m_handleMask = mask;
}

void CTARQTracker::AdjustRect(int handle, TrackerRect& rect) const {
  const bool moving = handle == kHandleMiddle;
  // Corners stay live when just one direction is allowed, so the edges of the other direction are
  // put back here.
  if (!moving && !m_horizontal) {
    rect.left = m_stored.left;
    rect.right = m_stored.right;
  }
  if (!moving && !m_vertical) {
    rect.top = m_stored.top;
    rect.bottom = m_stored.bottom;
  }
  if (rect.left < m_bounds.left) {
    // A move keeps its width while sizing stops the one edge: with the bound at 10, 4..54 becomes
    // 10..60 when moved and 10..54 when sized.
    if (moving) rect.right += m_bounds.left - rect.left;
    rect.left = m_bounds.left;
  } else if (rect.left > m_bounds.right) {
    const int shift = rect.left - m_bounds.right;
    rect.left -= shift;
    rect.right -= shift;
  }
  if (rect.top < m_bounds.top) {
    if (moving) rect.bottom += m_bounds.top - rect.top;
    rect.top = m_bounds.top;
  } else if (rect.top > m_bounds.bottom) {
    const int shift = rect.top - m_bounds.bottom;
    rect.top -= shift;
    rect.bottom -= shift;
  }
}

TrackerRect CTARQTracker::Drag(int handle, int dx, int dy) const {
  TrackerRect rect = m_stored;
  const bool left = handle == 0 || handle == 3 || handle == 7;
  const bool right = handle == 1 || handle == 2 || handle == 5;
  const bool top = handle == 0 || handle == 1 || handle == 4;
  const bool bottom = handle == 2 || handle == 3 || handle == 6;
  if (handle == kHandleMiddle) {
    rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
  } else {
    if (left) rect.left += dx;
    if (right) rect.right += dx;
    if (top) rect.top += dy;
    if (bottom) rect.bottom += dy;
  }
  // The call is virtual, so a derived tracker's correction applies to the drag as well.
  AdjustRect(handle, rect);
  return rect;
}

TrackerRect CTARQTracker::HandleRect(int handle) const {
  const int cx = (m_rect.left + m_rect.right) / 2, cy = (m_rect.top + m_rect.bottom) / 2;
  int x = 0, y = 0;
  switch (handle) {
    case 0:
      x = m_rect.left, y = m_rect.top;
      break;
    case 1:
      x = m_rect.right, y = m_rect.top;
      break;
    case 2:
      x = m_rect.right, y = m_rect.bottom;
      break;
    case 3:
      x = m_rect.left, y = m_rect.bottom;
      break;
    case 4:
      x = cx, y = m_rect.top;
      break;
    case 5:
      x = m_rect.right, y = cy;
      break;
    case 6:
      x = cx, y = m_rect.bottom;
      break;
    default:
      x = m_rect.left, y = cy;
      break;
  }
  // The handles sit inside the rectangle at its edges, as the window kit draws them.
  const int s = m_handleSize;
  // For edges 0 and 100 and size 8, the left handle spans 0..8, the centre one 46..54 and the
  // right one 92..100.
  const int l = (x == m_rect.right) ? x - s : (x == cx ? x - s / 2 : x);
  const int t = (y == m_rect.bottom) ? y - s : (y == cy ? y - s / 2 : y);
  return {l, t, l + s, t + s};
}

int CTARQTracker::HitTestHandles(int x, int y) const {
  const auto inside = [x, y](const TrackerRect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
  // Corners are tested first and win where handles overlap in a small rectangle. A point on a
  // disabled handle counts as the middle, so it moves the object.
  for (int handle = 0; handle < 8; ++handle)
    if ((m_handleMask & (1 << handle)) && inside(HandleRect(handle))) return handle;
  return inside(m_rect) ? kHandleMiddle : kNoHandle;
}
