/*
 * Orders items by caption: the locale's order of the case-folded texts first, then a plain
 * case-insensitive comparison, so "Egg" and "egg" tie.
 */
#include "report/framework/ReportRecordItem.h"

namespace reportframework {

int ReportRecordItem::Compare(const ReportRecordItem& other) const {
  const int byLocale = QString::localeAwareCompare(m_caption.toCaseFolded(), other.m_caption.toCaseFolded());
  if (byLocale != 0) return byLocale;
  return QString::compare(m_caption, other.m_caption, Qt::CaseInsensitive);
}

}  // namespace reportframework
