/*
 * Breaks a text into lines that fit the format's width, for measuring and drawing alike. Measure
 * and Draw both go through WrapText, which reuses the last result while font, flags, width and
 * text are unchanged and otherwise has WrapLines break the text anew. Either way m_rect ends up as
 * the rectangle of the returned lines.
 */
#include "nutritionpanel/Paragraph.h"

#include <QStringList>

using namespace platform;

namespace nutritionpanel {

QString CParagraph::WrapText(Canvas& dc, const QString& text) {
  const uint32_t flags = uint32_t(m_format.TextFlags) | DT_EXPANDTABS | DT_NOPREFIX;
  const CanvasFont font = ElementFont();
  if (m_wrapped && m_wrapped->font == font && m_wrapped->flags == flags && m_wrapped->width == m_format.Width &&
      m_wrapped->text == text) {
    dc.SetBackgroundColor(Qt::white);  // as measuring leaves it
    m_rect = m_wrapped->rect;
    return m_wrapped->lines;
  }
  const QString lines = WrapLines(dc, text, flags);
  // WrapLines has set m_rect by now, so the kept rectangle belongs to these lines.
  m_wrapped = Wrapped{font, flags, m_format.Width, text, lines, m_rect};
  return lines;
}

QString CParagraph::WrapLines(Canvas& dc, const QString& text, uint32_t flags) {
  m_rect = MeasureText(dc, text, flags);
  if (m_rect.Width() <= m_format.Width) return text;
  const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QString result, line;
  for (const QString& word : words) {
    QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    m_rect = MeasureText(dc, candidate, flags);
    if (m_rect.Width() > m_format.Width) {
      result += line + QLatin1Char('\n');
      line = word;
    } else {
      line = candidate;
    }
  }
  result += line;
  // The loop leaves m_rect at the last candidate line, so the joined lines are measured once more.
  m_rect = MeasureText(dc, result, flags);
  return result;
}

void CParagraph::Measure(Canvas& dc, ElementRect& rect) {
  WrapText(dc, m_format.Text);
  rect = m_rect;
}

void CParagraph::Draw(Canvas& dc, int x, int y) {
  const QString wrapped = WrapText(dc, m_format.Text);
  DrawInRect(dc, wrapped, GetPlacedRect(x, y), uint32_t(m_format.TextFlags) | DT_EXPANDTABS | DT_NOPREFIX);
}

}  // namespace nutritionpanel
