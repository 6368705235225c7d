/*
 * Keeps the open documents in a vector that owns them, and the recent-file list beside it. Callers
 * get plain pointers, which stay good as the vector grows; Take hands ownership back. A change to
 * the recent list is passed whole to StoreRecentFiles when one is set.
 */
#include "shell/AppDocuments.h"

#include <QFileInfo>
#include <algorithm>

#include "app/ItemPathText.h"
#include "importexport/VardolinDoc.h"

// Defaulted here, where CVardolinDoc is a complete type: the header only declares it, and
// destroying the vector's unique_ptrs needs the full class.
AppDocuments::AppDocuments() = default;
AppDocuments::~AppDocuments() = default;

CVardolinDoc* AppDocuments::Add(std::unique_ptr<CVardolinDoc> document) {
  m_documents.push_back(std::move(document));
  return m_documents.back().get();
}

std::unique_ptr<CVardolinDoc> AppDocuments::Take(const CTARQDocument* document) {
  auto found = std::find_if(m_documents.begin(), m_documents.end(),
                            [document](const auto& open) { return open.get() == document; });
  if (found == m_documents.end()) return nullptr;
  // Moved out before the erase, which would otherwise destroy the document with its slot.
  std::unique_ptr<CVardolinDoc> taken = std::move(*found);
  m_documents.erase(found);
  return taken;
}

CVardolinDoc* AppDocuments::Find(const CTARQDocument* document) const {
  for (const auto& open : m_documents)
    if (open.get() == document) return open.get();
  return nullptr;
}

CVardolinDoc* AppDocuments::FindByPath(const QString& path) const {
  if (path.isEmpty()) return nullptr;
  for (const auto& open : m_documents)
    if (!open->GetPathName().isEmpty() && open->GetPathName() == path) return open.get();
  return nullptr;
}

CVardolinDoc* AppDocuments::At(int index) const {
  return index >= 0 && index < Count() ? m_documents[static_cast<size_t>(index)].get() : nullptr;
}

void AppDocuments::AddRecentFile(const QString& path) {
  m_recent.Add(path);
  if (StoreRecentFiles) StoreRecentFiles(m_recent.Files());
}

bool AppDocuments::RenameRecentFile(const QString& path) {
  if (!m_recent.Rename(path)) return false;
  if (StoreRecentFiles) StoreRecentFiles(m_recent.Files());
  return true;
}

void AppDocuments::ForgetRecentFile(int index) {
  m_recent.Remove(index);
  if (StoreRecentFiles) StoreRecentFiles(m_recent.Files());
}

QList<int> AppDocuments::ListedRecentFiles() const {
  QList<int> listed;
  for (int i = 0; i < m_recent.Files().size(); ++i)
    if (itempath::ItemTypeOfPath(m_recent.Files().at(i)) == 0) listed << i;
  return listed;
}

QStringList AppDocuments::RecentMenuTexts() const {
  QStringList texts;
  const QList<int> listed = ListedRecentFiles();
  // Two numberings meet here: places 0 and 2 of the full list become menu numbers 1 and 2.
  for (int i = 0; i < listed.size(); ++i) texts << m_recent.MenuText(listed.at(i), i + 1);
  return texts;
}

QString AppDocuments::SavePathOf(const QString& chosen) {
  if (chosen.isEmpty()) return chosen;
  // "plan" becomes "plan.vdp"; "plan.txt" and "plan.v2" already have a suffix and stay.
  return QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".vdp") : chosen;
}
