#include "nutritionpanel/TextElement.h"

using namespace platform;

namespace nutritionpanel {

ElementRect CText::MeasureText(Canvas& dc, const QString& text, uint32_t flags) const {
  ScopedCanvasFont font(dc, ElementFont());
  dc.SetBackgroundColor(Qt::white);
  QRect r(0, 0, 0, 0);
  dc.DrawText(text, r, flags | DT_CALCRECT);
  return {0, 0, r.width(), r.height()};
}

void CText::DrawInRect(Canvas& dc, const QString& text, const ElementRect& placed, uint32_t flags) const {
  ScopedCanvasFont font(dc, ElementFont());
  dc.SetBackgroundColor(Qt::white);
  QRect r = placed.ToQRect();
  dc.DrawText(text, r, flags);
}

void CText::Measure(Canvas& dc, ElementRect& rect) {
  const uint32_t flags = uint32_t(m_format.TextFlags) | DT_EXPANDTABS | DT_NOPREFIX;
  const platform::CanvasFont font = ElementFont();
  // A text's measure depends on its font, text and flags alone (every canvas of a thread shares
  // the fonts' measures).
  if (m_measured && m_measured->font == font && m_measured->flags == flags && m_measured->text == m_format.Text)
    dc.SetBackgroundColor(Qt::white);  // as measuring leaves it
  else
    m_measured = Measured{font, m_format.Text, flags, MeasureText(dc, m_format.Text, flags)};
  ElementRect r = m_measured->rect;
  r.GrowTo(m_format.Width, m_format.Height);
  m_rect = rect = r;
}

void CText::Draw(Canvas& dc, int x, int y) {
  DrawInRect(dc, m_format.Text, GetPlacedRect(x, y), uint32_t(m_format.TextFlags) | DT_EXPANDTABS | DT_NOPREFIX);
}

void CCenteredNutritionFacts::Draw(Canvas& dc, int x, int y) {
  // Ampersands are prefix characters in the title.
  const ElementRect placed = GetPlacedRect(x, y);
  const uint32_t flags = uint32_t(m_format.TextFlags) | DT_EXPANDTABS;
  DrawInRect(dc, m_format.Text, placed, flags);
  const int natural = MeasureText(dc, m_format.Text, flags).Width();
  // The strip of the drawn text is stretched over the whole element.
  dc.StretchCopy(QRect(placed.left, placed.top, natural, placed.Height()), placed.ToQRect());
}

}  // namespace nutritionpanel
