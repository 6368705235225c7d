#pragma once
// CDatabase, the item search object: runs the search procedures that its criteria call for
// (docs/SEARCH.md) on the caller's connection and appends the rows found to the caller's list.
// A search answers true or false; after false, GetErrorText says why. Each result set that is
// read sets the caller's more-rows flag: true when it held more rows than the result limit let
// the search read.
#include <QString>
#include <optional>

#include "database/DaxConnectionFwd.h"
#include "database/DaxRecordsetFwd.h"
#include "food/ExportSearchFlags.h"
#include "food/ProxyActivity.h"
#include "food/ProxyBaseFood.h"
#include "util/NutrientSearchCriteria.h"
#include "util/SearchCriteria.h"

class CDatabase {
 public:
  CDatabase() = default;
  explicit CDatabase(const SearchCriteria& criteria) { SetSearchCriteria(criteria); }
  virtual ~CDatabase() = default;

  void SetSearchCriteria(const SearchCriteria& criteria) { Criteria = criteria; }
  const SearchCriteria& GetSearchCriteria() const { return Criteria; }
  QString GetErrorText() const { return ErrorText; }
  void SetErrorText(const QString& text) { ErrorText = text; }

  // The search of the criteria's kind (or the combined item search when the criteria ask for
  // it); the nutrient conditions serve the high/low kind.
  bool Search(const daxLayer::ConnectionPtr& conn, const QString& text, CProxyBaseFoodList* list, bool* more);
  bool Search(const daxLayer::ConnectionPtr& conn, const QString& text, const CNutrientSearchCriteria* nutrients,
              CProxyBaseFoodList* list, bool* more);

  // Kind 0: whole name and frequency (with a text), then user-added and word searches, sharing
  // one count of rows found against the result limit.
  bool SearchNames(const daxLayer::ConnectionPtr& conn, const QString& text, CProxyBaseFoodList* list, bool* more);
  // Kind 9: maker's code (for a text of digits), user code, UPC and the name searches.
  bool SearchAnyCode(const daxLayer::ConnectionPtr& conn, const QString& text, CProxyBaseFoodList* list, bool* more);
  // Kind 10: maker's code, then user code; true when either succeeded.
  bool SearchTarqOrUserCode(const daxLayer::ConnectionPtr& conn, const QString& text, CProxyBaseFoodList* list,
                            bool* more);
  // One name-type procedure; nothing runs once the rows found reach the result limit.
  bool ExecuteNameSearch(const daxLayer::ConnectionPtr& conn, const QString& procedure, const QString& text,
                         const CNutrientSearchCriteria* nutrients, int* rowsFound, CProxyBaseFoodList* list,
                         bool* more);
  bool ExecuteNameSearch(const daxLayer::ConnectionPtr& conn, const QString& procedure, const QString& text,
                         int* rowsFound, CProxyBaseFoodList* list, bool* more) {
    return ExecuteNameSearch(conn, procedure, text, nullptr, rowsFound, list, more);
  }
  // The code searches. The maker's code must be digits and the USDA code numeric (an empty
  // text passes); otherwise they answer false and leave the error text alone.
  bool SearchTarqCode(const daxLayer::ConnectionPtr& conn, const QString& text, CProxyBaseFoodList* list, bool* more);
  bool SearchUSDACode(const daxLayer::ConnectionPtr& conn, const QString& text, CProxyBaseFoodList* list, bool* more);
  bool SearchUserCode(const daxLayer::ConnectionPtr& conn, const QString& text, CProxyBaseFoodList* list, bool* more);
  bool SearchUPC(const daxLayer::ConnectionPtr& conn, const QString& text, CProxyBaseFoodList* list, bool* more);

  // Reads a result set into rows: the rows of one item come together, the first row's yield in
  // the row's key and the others as further yields; at most the result limit of rows is read.
  bool FillResults(const daxLayer::RecordsetPtr& rs, const daxLayer::ConnectionPtr& conn, CProxyBaseFoodList* list,
                   const CNutrientSearchCriteria* nutrients, bool* more);
  bool FillResults(const daxLayer::RecordsetPtr& rs, CProxyBaseFoodList* list, bool* more) {
    return FillResults(rs, nullptr, list, nullptr, more);
  }
  // A high/low row's basis weight and its stored values of the conditions' nutrients; the
  // loader's result (0 on success).
  int LoadRowNutrientValues(const daxLayer::ConnectionPtr& conn, QString& errorText, CProxyBaseFood& row,
                            const CNutrientSearchCriteria& nutrients);

  // The item of a key, looked up once per item type of the criteria; true when any type found
  // it. Without item types nothing runs and the answer is false.
  bool SearchPrimaryKey(const daxLayer::ConnectionPtr& conn, int key, CProxyBaseFoodList* list, bool* more);
  bool SearchPrimaryKey(const daxLayer::ConnectionPtr& conn, int key, int itemType, CProxyBaseFoodList* list,
                        bool* more);
  // The export selection (sp_VD_Search); false with "No records returned." when nothing
  // qualifies.
  bool SearchForExport(const daxLayer::ConnectionPtr& conn, const QString& text, ExportSearchFlags flags,
                       CProxyBaseFoodList* list, bool* more);
  // The whole export selection, read in pages of pageItems items so that no result limit cuts
  // it short and no result set holds more than a page; the criteria's result limit does not
  // apply. False with "No records returned." when nothing qualifies.
  bool SearchAllForExport(const daxLayer::ConnectionPtr& conn, const QString& text, ExportSearchFlags flags,
                          CProxyBaseFoodList* list, int pageItems = kExportPageItems);
  static constexpr int kExportPageItems = 10000;
  // Items that may be deleted, by name or (userCode) by user code.
  bool SearchDeletables(const daxLayer::ConnectionPtr& conn, const QString& text, CProxyBaseFoodList* list,
                        bool userCode, bool* more);
  // The combined item search, its criteria by the search kind.
  bool SearchItems(const daxLayer::ConnectionPtr& conn, const QString& text, CProxyBaseFoodList* list, bool* more);
  // Activities whose names hold the words of the text; every row of the result is read.
  bool SearchActivities(const daxLayer::ConnectionPtr& conn, const QString& text, CProxyActivityList* list);

 private:
  // Runs a search; a failure becomes the error text (its message and the connection's provider
  // errors) and the answer false.
  template <class F>
  bool Guard(const daxLayer::ConnectionPtr& conn, F&& body);
  bool RunCodeSearch(const daxLayer::ConnectionPtr& conn, const QString& procedure, const QString& parameter,
                     const QString& text, CProxyBaseFoodList* list, bool* more);
  // Where a page of the export selection starts: at its item of that number (0 first), which
  // is after the item of the key and name of the page before, when there was one.
  struct ExportPageStart {
    int item = 0;
    std::optional<int> afterKey;
    QString afterName;
  };
  // One export search: the whole selection, or with pageItems > 0 the page from start, which it
  // moves past the page's last item.
  bool RunExportSearch(const daxLayer::ConnectionPtr& conn, const QString& text, ExportSearchFlags flags,
                       ExportPageStart& start, int pageItems, CProxyBaseFoodList* list, bool* more, int* itemsFound);
  bool SearchPrimaryKeyOfType(const daxLayer::ConnectionPtr& conn, int key, int itemType, CProxyBaseFoodList* list,
                              bool* more);

  SearchCriteria Criteria;
  QString ErrorText;
};
