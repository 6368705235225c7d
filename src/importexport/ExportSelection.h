#pragma once
// The searches the export selection runs: those of the item search object (CDatabase), unless
// another set is installed (tests record what the selection asks).
#include <QString>

#include "database/DaxConnectionFwd.h"
#include "food/ProxyBaseFood.h"
#include "importexport/SearchFieldFlags.h"
#include "util/ObjectKey.h"
#include "util/SearchCriteria.h"

// The searches of an export selection. Each appends the rows it finds and returns true (also
// when it found none), or returns false with the reason appended to errorText.
class IExportSearch {
 public:
  virtual ~IExportSearch() = default;
  // sp_VD_Search: the criteria's item types, dates and groups, the search text and the flags.
  virtual bool ExportSearch(const daxLayer::ConnectionPtr& conn, const SearchCriteria& criteria, const QString& text,
                            const SearchFieldFlags& flags, CProxyBaseFoodList& rows, QString& errorText) = 0;
  // sp_VD_Search_PrimaryKey once per item type of the criteria.
  virtual bool SearchPrimaryKey(const daxLayer::ConnectionPtr& conn, const SearchCriteria& criteria, int key,
                                CProxyBaseFoodList& rows, QString& errorText) = 0;
  // The search of the criteria's kind (1 by name, 4 by user code) for the text.
  virtual bool Search(const daxLayer::ConnectionPtr& conn, const SearchCriteria& criteria, const QString& text,
                      CProxyBaseFoodList& rows, QString& errorText) = 0;
};

// The installed searches (not owned; null restores the item search object's).
void SetExportSearch(IExportSearch* search);
IExportSearch& GetExportSearch();

// The result limit of the export searches by key, name or user code; a search that reaches it
// fails with a reason. The selection of all records and by criteria is read in pages instead
// and has no limit.
constexpr int kExportResultLimit = 65000;
