/*
 * Resolves a row's colours and paints the row. Draw takes the normal or the selected set, fills
 * the background, adds the focus frame, then shapes the text by the format flags and draws it over
 * its own background. The painter is saved first and restored last, so the pen, font and clip set
 * here do not reach the next row.
 */
#include "shell/OwnerDrawListItem.h"

#include <QFontMetrics>
#include <QPainter>

COwnerDrawListItem::Colours COwnerDrawListItem::ResolveColours(bool selected, const QPalette& palette) const {
  const QColor window = palette.color(QPalette::Base);
  const QColor highlight = palette.color(QPalette::Highlight);
  if (selected)
    return {m_selBk.value_or(highlight), m_selText.value_or(palette.color(QPalette::HighlightedText)),
            m_selTextBk.value_or(highlight)};
  return {m_bk.value_or(window), m_textColour.value_or(palette.color(QPalette::Text)), m_textBk.value_or(window)};
}

void COwnerDrawListItem::Draw(QPainter& painter, const QRect& rect, bool selected, bool focused,
                              const QPalette& palette, const QFont& defaultFont) const {
  const Colours colours = ResolveColours(selected, palette);
  painter.save();
  painter.fillRect(rect, colours.background);
  if (focused) {
    painter.setPen(QPen(colours.text, 1, Qt::DotLine));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is shrunk
    // to stay inside the row.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
  painter.setFont(m_font.value_or(defaultFont));
  const unsigned format = GetFormat();
  QString text = m_text;
  // Without NoPrefix the ampersands are removed, not turned into underlines: "&Open" is drawn as
  // "Open".
  if (!(format & NoPrefix)) text.remove(QLatin1Char('&'));
  // The measuring uses the painter's font, so the row's font has to be set before this.
  if (format & EndEllipsis) text = QFontMetrics(painter.font()).elidedText(text, Qt::ElideRight, rect.width());
  const QRect textRect = QFontMetrics(painter.font()).boundingRect(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
  painter.fillRect(textRect.intersected(rect), colours.textBackground);
  painter.setPen(colours.text);
  int flags = Qt::AlignLeft | ((format & VCenter) ? Qt::AlignVCenter : Qt::AlignTop);
  if (format & SingleLine) flags |= Qt::TextSingleLine;
  if (!(format & NoClip)) painter.setClipRect(rect);
  painter.drawText(rect, flags, text);
  painter.restore();
}
