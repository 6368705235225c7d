#pragma once
// The geometry of the rectangle tracker with which the selected page object is moved and
// sized: which of the eight handles are live, which edges a drag may move, and the bounds that
// hold the rectangle's top-left corner on the page. The label window draws it and feeds it the
// mouse; everything here is plain arithmetic.

// A rectangle by its edges, as the tracker's handles move them (right and bottom outside).
struct TrackerRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const TrackerRect&) const = default;
};

class CTARQTracker {
 public:
  // Handle numbers: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left, 4 top, 5 right,
  // 6 bottom, 7 left; 8 is the middle (moving); -1 is no handle.
  enum : int { kHandleRight = 5, kHandleLeft = 7, kHandleMiddle = 8, kNoHandle = -1 };
  static constexpr int kDefaultHandleSize = 8;

  CTARQTracker() = default;
  explicit CTARQTracker(const TrackerRect& rect) : m_rect(rect) {}
  virtual ~CTARQTracker() = default;

  const TrackerRect& GetRect() const { return m_rect; }
  void SetRect(const TrackerRect& rect) { m_rect = rect; }
  // Bit i enables handle i.
  int GetHandleMask() const { return m_handleMask; }
  int GetHandleSize() const { return m_handleSize; }
  void SetHandleSize(int pixels) { m_handleSize = pixels; }

  // Only the top-left corner is held: an object may reach past the right and bottom bounds.
  void SetBounds(int left, int top, int right, int bottom) { m_bounds = {left, top, right, bottom}; }
  const TrackerRect& GetBounds() const { return m_bounds; }
  // The corners when either direction is allowed, the left and right side handles with the
  // horizontal one, the top and bottom side handles with the vertical one.
  void SetResizeDirections(bool horizontal, bool vertical);
  bool GetHorizontalResize() const { return m_horizontal; }
  bool GetVerticalResize() const { return m_vertical; }
  // Keeps the rectangle as it is before a drag; edges that may not move return to it.
  void StoreRect() { m_stored = m_rect; }
  const TrackerRect& GetStoredRect() const { return m_stored; }

  // Corrects a rectangle dragged by the handle (8 moves it).
  virtual void AdjustRect(int handle, TrackerRect& rect) const;
  // Drags the handle so that it lands on the point: the stored rectangle changed and adjusted.
  TrackerRect Drag(int handle, int dx, int dy) const;
  // The live handle under the point, 8 inside the rectangle elsewhere, -1 outside.
  int HitTestHandles(int x, int y) const;
  virtual void Hook(int, int) {}
  // The square of the handle, inside the rectangle at its edge.
  TrackerRect HandleRect(int handle) const;

 private:
  TrackerRect m_rect;
  int m_handleMask = 255;
  int m_handleSize = kDefaultHandleSize;
  bool m_vertical = true;
  bool m_horizontal = true;
  TrackerRect m_bounds{0, 0, 2147483646, 2147483646};
  TrackerRect m_stored;
};
