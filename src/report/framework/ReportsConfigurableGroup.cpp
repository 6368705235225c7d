/*
 * Moves entries between the shown and the more list and turns the lists into the text kept in the
 * preferences. The lists hold pointers to entries owned elsewhere, so a move changes only lists
 * and flags. Subclasses supply the entries, judge the default order and give the callback that
 * writes an entry as an item.
 */
#include "report/framework/ReportsConfigurableGroup.h"

#include "platform/Paths.h"
#include "report/framework/AdditionalReportRegistry.h"

namespace reportframework {

CReportsConfigurableGroup::CReportsConfigurableGroup(int objectType, CPreferences* preferences)
    : m_docObj(CReportsDocObj::Create(objectType, preferences)), m_preferences(preferences), m_type(objectType) {}

void CReportsConfigurableGroup::HideAt(int index) {
  CMenuData* entry = m_shown.GetAt(index);
  if (!entry) return;
  entry->SetShown(0);
  m_more.Add(entry);
  // The removal comes last, since the index means another entry afterwards.
  m_shown.RemoveAt(index);
}

void CReportsConfigurableGroup::ShowAt(int index) {
  CMenuData* entry = m_more.GetAt(index);
  if (!entry) return;
  entry->SetShown(1);
  m_shown.Add(entry);
  m_more.RemoveAt(index);
}

void CReportsConfigurableGroup::ReloadSelection(const QString& text) {
  m_shown.Clear();
  m_more.Clear();
  LoadSelection(text);
}

// The pointers still lead into the other group, so its entries must live as long as these lists
// use them.
void CReportsConfigurableGroup::Assign(const CReportsConfigurableGroup& other) {
  m_shown = other.m_shown;
  m_more = other.m_more;
  m_orderChanged = other.m_orderChanged;
}

QString CReportsConfigurableGroup::GetAdditionalReportsFolder() {
  return platform::ProgramFolder() + QStringLiteral("AdditionalReports");
}

QList<CListedFile> CReportsConfigurableGroup::GetListing() const {
  // A listing that was set counts even when it is empty.
  return m_listing ? *m_listing : CAdditionalReportRegistry::Listing(GetAdditionalReportsFolder());
}

QString CReportsConfigurableGroup::JoinSelectionItems(const QStringList& items) {
  QStringList escaped;
  // The loop works on a copy because replace edits in place; "a,b" and "c" become "a,,b,c".
  for (QString item : items) escaped.append(item.replace(QStringLiteral(","), QStringLiteral(",,")));
  return escaped.join(QLatin1Char(','));
}

// Reads "a,,b,c" back as "a,b" and "c". The last item has no comma after it and is added at the
// end, so an empty text yields one empty item.
QStringList CReportsConfigurableGroup::SplitSelectionItems(const QString& text) {
  QStringList items;
  QString item;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char(',')) {
      item += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char(',')) {
      item += QLatin1Char(',');
      ++i;
    } else {
      items.append(item);
      item.clear();
    }
  }
  items.append(item);
  return items;
}

// With A, B, C shown and the reference C, A, B, the first pass moves C from 2 to 0 and the rest
// already fit. Shown entries that the reference lacks drift behind.
void CReportsConfigurableGroup::ReorderShown(const CMenuDataList& reference) {
  for (int i = 0; i < reference.GetCount(); ++i) {
    const int commandId = reference.GetCommandIdAt(i);
    for (int j = 0; j < m_shown.GetCount(); ++j) {
      if (j == i || m_shown.GetCommandIdAt(j) != commandId) continue;
      CMenuData* entry = m_shown.GetAt(j);
      m_shown.RemoveAt(j);
      m_shown.InsertAt(entry, i);
    }
  }
}

QString CReportsConfigurableGroup::SelectionText(const std::function<QString(const CMenuData&)>& item) const {
  // The empty text shows every entry in table or tree order; a shown list in another order, even
  // one the user reached only by moving entries between the lists, is written out.
  if (m_orderChanged != 1 && m_more.GetCount() == 0 && IsDefaultOrder()) return QString();
  if (m_shown.GetCount() == 0) return QString::fromLatin1(kShowNoReports);
  QStringList items;
  for (int i = 0; i < m_shown.GetCount(); ++i) {
    const QString text = item(*m_shown.GetAt(i));
    // A callback leaves an entry out by returning a null text; an empty one that is not null is
    // kept.
    if (!text.isNull()) items.append(text);
  }
  return JoinSelectionItems(items);
}

void CReportsConfigurableGroup::StoreSelectionText(const QString& text, bool original) {
  if (!m_docObj) return;
  if (original)
    m_docObj->SetOriginalListText(text);
  else
    m_docObj->SetQornListText(text);
}

}  // namespace reportframework
