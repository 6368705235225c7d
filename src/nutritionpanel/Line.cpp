/*
 * Measures a bar from its format alone, without the canvas, and fills its placed rectangle when
 * drawn.
 */
#include "nutritionpanel/Line.h"

namespace nutritionpanel {

void CLine::Measure(platform::Canvas&, ElementRect& rect) {
  ElementRect r;
  r.GrowTo(m_format.Width, m_format.Height);
  m_rect = rect = r;
}

void CLine::Draw(platform::Canvas& dc, int x, int y) { dc.FillRect(GetPlacedRect(x, y).ToQRect(), Qt::black); }

}  // namespace nutritionpanel
