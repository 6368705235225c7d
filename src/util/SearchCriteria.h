#pragma once
// What an item search needs besides its text: the kind of search, the item types and groups it
// looks in, how many rows it may read, the date range of an export selection and the settings
// of the frequency search. The item search object (CDatabase) turns it into the parameters of
// the search procedures; docs/SEARCH.md says what each procedure does with them.
#include <QString>

#include "util/LongVector.h"

// The searches that CDatabase::Search runs by kind.
enum SearchKind : int {
  SearchKindNames = 0,         // whole name, frequency, user-added and word searches
  SearchKindName = 1,          // one name search
  SearchKindTarqCode = 2,      // maker's code
  SearchKindUSDACode = 3,      // national nutrient database code
  SearchKindUserCode = 4,      // user code
  SearchKindDeletables = 5,    // deletable items by name
  SearchKindDeletablesUC = 6,  // deletable items by user code
  SearchKindPrimaryKey = 7,    // primary key, once per item type
  SearchKindUPC = 8,           // UPC barcode
  SearchKindAny = 9,           // maker's code, user code, UPC and names
  SearchKindTarqOrUserCode = 10,
  SearchKindHiLo = 11,  // high/low nutrient search
};

class SearchCriteria {
 public:
  SearchCriteria() { Reset(); }
  SearchCriteria(const SearchCriteria&) = default;
  SearchCriteria& operator=(const SearchCriteria&) = default;
  ~SearchCriteria() = default;

  // Back to the defaults: limit 500, kind 0, no lists or dates, AND over groups, no combined
  // item search, the command's own timeout, frequency floor 1, ceiling 20, limit 8, on.
  void Reset();

  int GetResultLimit() const { return ResultLimit; }
  void SetResultLimit(int limit) { ResultLimit = limit; }
  int GetSearchKind() const { return Kind; }
  void SetSearchKind(int kind) { Kind = kind; }

  // Adds an object type unless it is listed; true when it was added.
  bool AddItemType(int type) { return ItemTypes.AddUnique(type); }
  void SetItemTypes(const CLongVector& types) { ItemTypes = types; }
  void ClearItemTypes() { ItemTypes.Clear(); }
  CLongVector GetItemTypes() const { return ItemTypes; }
  void SetIncludedGroups(const CLongVector& groups) { IncludedGroups = groups; }
  void ClearIncludedGroups() { IncludedGroups.Clear(); }
  CLongVector GetIncludedGroups() const { return IncludedGroups; }
  void SetExcludedGroups(const CLongVector& groups) { ExcludedGroups = groups; }
  CLongVector GetExcludedGroups() const { return ExcludedGroups; }

  // Dates of the export selection as "yyyy-MM-dd" texts; an empty text sets no bound.
  void SetCreateStart(const QString& date) { CreateStart = date; }
  void SetCreateEnd(const QString& date) { CreateEnd = date; }
  void SetModifiedStart(const QString& date) { ModifiedStart = date; }
  void SetModifiedEnd(const QString& date) { ModifiedEnd = date; }
  QString GetCreateStart() const { return CreateStart; }
  QString GetCreateEnd() const { return CreateEnd; }
  QString GetModifiedStart() const { return ModifiedStart; }
  QString GetModifiedEnd() const { return ModifiedEnd; }

  // 1: an item in any one of the included groups qualifies; any other value: in all of them.
  int IsOrSearch() const { return OrSearch; }
  void SetOrSearch(int orSearch) { OrSearch = orSearch; }
  // The combined item search runs instead of the kind's own search.
  bool UsesItemSearch() const { return UseItemSearch; }
  void SetUseItemSearch(bool use) { UseItemSearch = use; }
  // Seconds; zero or less leaves the command's own timeout.
  int GetCommandTimeout() const { return CommandTimeout; }
  void SetCommandTimeout(int seconds) { CommandTimeout = seconds; }

  // The frequency search's settings, written by InitSearchCriteria and read by the search.
  int FrequencyFloor = 1;
  int PriorityCeiling = 20;
  int FrequencyLimit = 8;
  bool PerformFrequencySearch = true;

 private:
  int ResultLimit = 500;
  int Kind = SearchKindNames;
  CLongVector ItemTypes, IncludedGroups, ExcludedGroups;
  QString CreateStart, CreateEnd, ModifiedStart, ModifiedEnd;
  int OrSearch = 0;
  bool UseItemSearch = false;
  int CommandTimeout = -1;
};
