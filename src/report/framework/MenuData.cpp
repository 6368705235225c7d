/*
 * Implements copying, comparing and the tooltip of a report entry.
 */
#include "report/framework/MenuData.h"

namespace reportframework {

CMenuData::CMenuData(int commandId, const QString& caption, const QString& key, int number)
    : m_caption(caption), m_key(key), m_commandId(commandId), m_number(number) {}

void CMenuData::CopyFrom(const CMenuData& other) {
  m_caption = other.m_caption;
  m_key = other.m_key;
  m_previewBitmap = other.m_previewBitmap;
  m_commandId = other.m_commandId;
  m_shown = other.m_shown;
}

// Ignores the preview folder and the number, the two fields CopyFrom leaves alone, so an entry
// equals its source right after a copy.
bool CMenuData::IsEqual(const CMenuData& other) const {
  return m_caption == other.m_caption && m_key == other.m_key && m_previewBitmap == other.m_previewBitmap &&
         m_commandId == other.m_commandId && m_shown == other.m_shown;
}

QString CMenuData::GetTooltipMarkup() const {
  QString markup = QStringLiteral("<table align=\"center\"><tr><td valign=\"middle\">");
  if (m_previewBitmap.isEmpty()) markup += m_caption.toHtmlEscaped();
  markup += QStringLiteral("</td></tr>");
  // The path is escaped because a quote in it would end the src attribute early.
  if (!m_previewBitmap.isEmpty())
    markup += QStringLiteral("<tr><td><img src=\"%1\"></td></tr>").arg(m_previewBitmap.toHtmlEscaped());
  markup += QStringLiteral("</table>");
  return markup;
}

}  // namespace reportframework
