#pragma once
// Where a document frame opens: the default placement, grown to what its content needs, and the
// fit of a stored one into the main window's client area.
#include "platform/WindowGeometry.h"

namespace windowlayout {

// Show commands of a placement.
constexpr uint32_t kShowNormal = 1;
constexpr uint32_t kShowMinimized = 2;
constexpr uint32_t kShowMaximized = 3;

// The top-left quarter of the client area, shown normally.
WINDOWPLACEMENT DefaultFramePlacement(const RECT& client);
// Moves the normal rectangle left (up) by what it passes the client area's right (bottom) edge;
// an edge that then lies before the area's start is set to it, keeping the far edge where it
// was. The rectangle ends inside the area on every side: one that lay wholly before it keeps
// its size there.
void FitFramePlacement(WINDOWPLACEMENT& placement, const RECT& client);
// Grows the normal rectangle to the right and down to at least the width and height given
// (what the frame's content needs); fit it after.
void GrowFramePlacement(WINDOWPLACEMENT& placement, int minWidth, int minHeight);

}  // namespace windowlayout
