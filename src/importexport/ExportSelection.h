#pragma once
// The items an export writes, as rows of the item searches (name and object key), and the
// searches the export selection runs. The searches are those of the item search object; the
// program installs them at start-up (SetExportSearch), and until then every search fails with a
// text saying the item search is missing.
#include <QString>
#include <unordered_set>
#include <vector>

#include "database/DaxConnection.h"
#include "importexport/SearchFieldFlags.h"
#include "util/ObjectKey.h"
#include "util/SearchCriteria.h"

// One found item.
struct ExportItemRow {
  QString name;
  ObjectKey key;
};

// The rows of a selection, each item (by its key) listed once, at the place it was first found.
class CExportItemList {
 public:
  void Clear() {
    Rows.clear();
    Keys.clear();
  }
  int GetCount() const { return static_cast<int>(Rows.size()); }
  const ExportItemRow& GetAt(int index) const { return Rows[static_cast<size_t>(index)]; }
  // Appends the row unless an item of the same key is listed; true either way.
  bool AddUnique(const ExportItemRow& row) {
    if (Keys.insert(row.key.GetKey()).second) Rows.push_back(row);
    return true;
  }
  const std::vector<ExportItemRow>& GetRows() const { return Rows; }

 private:
  std::vector<ExportItemRow> Rows;
  std::unordered_set<int> Keys;
};

// The searches of an export selection. Each appends the rows it finds and returns true (also
// when it found none), or returns false with the reason appended to errorText.
class IExportSearch {
 public:
  virtual ~IExportSearch() = default;
  // sp_VD_Search: the criteria's item types, dates and groups, the search text and the flags.
  virtual bool ExportSearch(const daxLayer::ConnectionPtr& conn, const SearchCriteria& criteria, const QString& text,
                            const SearchFieldFlags& flags, CExportItemList& rows, QString& errorText) = 0;
  // sp_VD_Search_PrimaryKey once per item type of the criteria.
  virtual bool SearchPrimaryKey(const daxLayer::ConnectionPtr& conn, const SearchCriteria& criteria, int key,
                                CExportItemList& rows, QString& errorText) = 0;
  // The search of the criteria's kind (1 by name, 4 by user code) for the text.
  virtual bool Search(const daxLayer::ConnectionPtr& conn, const SearchCriteria& criteria, const QString& text,
                      CExportItemList& rows, QString& errorText) = 0;
};

// The installed searches (not owned; null restores the missing ones).
void SetExportSearch(IExportSearch* search);
IExportSearch& GetExportSearch();

// The result limit of every export search.
constexpr int kExportResultLimit = 65000;
