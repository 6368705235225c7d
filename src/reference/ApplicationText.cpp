/*
 * Keeps an owning list of category texts in memory and fills it from the database. Loading empties
 * the list and passes each row through Add, which drops an entry whose key and text are both
 * present already. Pointers from GetAt and GetOrAdd belong to the list: they survive its growth
 * but end with Clear, and so with a reload.
 */
#include "reference/ApplicationText.h"

#include "database/DaxLayer.h"
#include "database/PersistReference.h"

const CApplicationText* CApplicationTextList::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return Entries[static_cast<size_t>(index)].get();
}

int CApplicationTextList::Find(const CApplicationText& entry) const {
  for (int i = 0; i < GetCount(); ++i) {
    const CApplicationText& e = *Entries[static_cast<size_t>(i)];
    if (e.GetKey() == entry.GetKey() && e.GetText() == entry.GetText()) return i;
  }
  return GetCount();
}

bool CApplicationTextList::Add(std::unique_ptr<CApplicationText> entry) {
  if (!entry) return false;
  const int at = Find(*entry);
  if (at < GetCount()) {
    Entries[static_cast<size_t>(at)]->Assign(*entry);
    return false;
  }
  Entries.push_back(std::move(entry));
  return true;
}

CApplicationText* CApplicationTextList::GetOrAdd(int key) {
  for (auto& e : Entries)
    if (e->GetKey() == key) return e.get();
  // The single space keeps the new entry valid, since IsValid rejects an empty text; a key of -1
  // stays invalid.
  Entries.push_back(std::make_unique<CApplicationText>(key, QStringLiteral(" ")));
  return Entries.back().get();
}

bool CApplicationTextList::IsValid() const {
  if (Entries.empty()) return false;
  for (const auto& e : Entries)
    if (!e->IsValid()) return false;
  return true;
}

int LoadApplicationTexts(const daxLayer::ConnectionPtr& conn, CApplicationTextList& list, QString& errorText) {
  list.Clear();
  QVector<CPersist::ApplicationTextRecord> rows;
  const int result = CPersist::LoadApplicationTexts(conn, rows, errorText);
  for (const auto& row : rows) list.Add(std::make_unique<CApplicationText>(row.TextCategory, row.Text));
  return result;
}
