#pragma once
// The tracker of the label window: the page tracker that can keep the width-over-height ratio
// of the object being sized, and that reports the rectangle it tracks to the view's status
// panes while the drag runs.
#include "report/labelview/TARQTracker.h"

class CLabelViewController;

class CLabelTracker : public CTARQTracker {
 public:
  CLabelTracker() = default;

  void SetView(CLabelViewController* view) { m_view = view; }
  CLabelViewController* GetView() const { return m_view; }
  // Width over height; 0 when not set.
  void SetAspectRatio(double ratio) { m_aspectRatio = ratio; }
  double GetAspectRatio() const { return m_aspectRatio; }
  void SetKeepRatio(bool on) { m_keepRatio = on ? 1 : 0; }
  bool GetKeepRatio() const { return m_keepRatio != 0; }

  // The page tracker's correction; with the ratio kept the height follows the width, whichever
  // handle is dragged. The result goes to the view's status panes.
  void AdjustRect(int handle, TrackerRect& rect) const override;

 private:
  CLabelViewController* m_view = nullptr;
  double m_aspectRatio = 0.0;
  unsigned char m_keepRatio = 0;
};
