/*
 * Corrects the dragged rectangle through the base tracker first, then derives height from width:
 * 300 at ratio 1.5 becomes 200 high.
 */
#include "report/labelview/LabelTracker.h"

#include "report/labelview/LabelViewController.h"

void CLabelTracker::AdjustRect(int handle, TrackerRect& rect) const {
  CTARQTracker::AdjustRect(handle, rect);
  if (m_keepRatio) {
    if (m_aspectRatio <= 0.0) return;
    rect.bottom = rect.top + static_cast<int>(rect.Width() / m_aspectRatio);
  }
  if (m_view) m_view->ShowTrackedRect(rect);
}
