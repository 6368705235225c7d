/*
 * Owns the built-in entries in a vector and fills the inherited lists with pointers into it. Build
 * copies the table and leaves the lists empty until LoadSelection or Distribute fills them. An
 * entry's number equals its index in the vector, which is how a saved text finds its entry again.
 */
#include "report/framework/ReportsOriginalGroup.h"

#include <set>
#include "util/KeyText.h"

namespace reportframework {

void CReportsOriginalGroup::CopyFrom(const CReportsConfigurableGroup& other) {
  const auto* original = dynamic_cast<const CReportsOriginalGroup*>(&other);
  if (!original || original == this) return;
  m_orderChanged = original->m_orderChanged;
  m_entries = original->m_entries;
  // The copied vector has its own addresses, so the lists are refilled from the copied flags; that
  // gives table order, and the other group's order is then applied by command id.
  Distribute(false);
  ReorderShown(original->m_shown);
}

void CReportsOriginalGroup::SaveSelection() {
  StoreSelectionText(SelectionText([](const CMenuData& entry) { return QString::number(entry.GetNumber()); }), true);
}

bool CReportsOriginalGroup::IsDefaultOrder() const {
  if (m_shown.GetCount() != GetEntryCount()) return false;
  for (int i = 0; i < GetEntryCount(); ++i)
    if (m_shown.GetAt(i) != &m_entries[static_cast<size_t>(i)]) return false;
  return true;
}

void CReportsOriginalGroup::Distribute(bool showAll) {
  m_shown.Clear();
  m_more.Clear();
  for (CMenuData& entry : m_entries) {
    if (showAll) entry.SetShown(1);
    if (entry.GetShown() == 1)
      m_shown.Add(&entry);
    else
      m_more.Add(&entry);
  }
}

int CReportsOriginalGroup::Build() {
  // The lists are emptied first, as clearing the vector leaves their pointers dangling.
  m_shown.Clear();
  m_more.Clear();
  m_entries.clear();
  if (m_docObj)
    for (int i = 0; i < m_docObj->GetBuiltInCount(); ++i) m_entries.push_back(m_docObj->GetBuiltInEntry(i));
  AttachPreviewBitmaps();
  return GetEntryCount();
}

void CReportsOriginalGroup::AttachPreviewBitmaps() {
  const QString folder = GetAdditionalReportsFolder() + QStringLiteral("/Previews/Original Reports");
  const auto bitmaps = CMenuDataTreeNode::ListFolder(GetListing(), folder, {QStringLiteral("bmp")}, false);
  for (CMenuData& entry : m_entries) {
    for (const auto& bitmap : bitmaps) {
      if (bitmap.title == entry.GetCaption()) {
        entry.SetPreviewBitmap(bitmap.path);
        // The first bitmap with the caption as its title wins.
        break;
      }
    }
  }
}

// With eight entries, "2,0,2,9" shows 2 and then 0, skips the second 2 and the 9, and puts 1, 3,
// 4, 5, 6 and 7 into the more list.
void CReportsOriginalGroup::LoadSelection(const QString& text) {
  if (text.isEmpty()) {
    Distribute(true);
    return;
  }
  m_shown.Clear();
  m_more.Clear();
  std::set<int> named;
  if (text != QLatin1String(kShowNoReports)) {
    for (const QString& item : SplitSelectionItems(text)) {
      int number = -1;
      // An item that names no entry is skipped; one named twice is shown once.
      if (!ReadWholeNumberText(item, number) || number < 0 || number >= GetEntryCount() || !named.insert(number).second)
        continue;
      CMenuData& entry = m_entries[static_cast<size_t>(number)];
      entry.SetShown(1);
      m_shown.Add(&entry);
    }
  }
  // Entries not named go to the more list in table order; for the text that shows none, that is
  // the whole table.
  for (int i = 0; i < GetEntryCount(); ++i) {
    if (named.count(i)) continue;
    m_entries[static_cast<size_t>(i)].SetShown(0);
    m_more.Add(&m_entries[static_cast<size_t>(i)]);
  }
}

std::unique_ptr<CReportsConfigurableGroup> CReportsOriginalGroup::CreateEmpty() const {
  return std::make_unique<CReportsOriginalGroup>(m_type, m_preferences);
}

}  // namespace reportframework
