#pragma once
// One row of an item search result and the list that the searches fill: an item as the
// selection dialogs show it (key, names, codes, product, supplier, further yields and, for the
// high/low search, nutrient values), without loading the item.
#include <QString>
#include <set>
#include <vector>

#include "reference/ReferenceRecords.h"
#include "util/NutrientSearchCriteria.h"
#include "util/ObjectKey.h"

class CProxyBaseFood {
 public:
  CProxyBaseFood() { Clear(); }
  CProxyBaseFood(const CProxyBaseFood&) = default;
  CProxyBaseFood& operator=(const CProxyBaseFood&) = default;
  virtual ~CProxyBaseFood() = default;

  void SetObjectKey(const ObjectKey& key) { Key = key; }
  void SetTarqCode(int code) { TarqCode = code; }
  void SetUSDACode(int code) { USDACode = code; }
  void SetNutrientRefNum(int refNum) { NutrientRefNum = refNum; }
  void SetUserCode(const QString& code) { UserCode = code; }
  void SetName(const QString& name) { Name = name; }
  void SetCommonName(const QString& name) { CommonName = name; }
  void SetProductName(const QString& name) { ProductName = name; }
  void SetSupplierName(const QString& name) { SupplierName = name; }
  void AddYield(const CYieldInfo& yield) { Yields.push_back(yield); }
  void SetBasisWeight(double grams) { BasisWeight = grams; }
  void AddNutrientValue(const CNutrientSearchCriterion& value) { NutrientValues.push_back(value); }

  ObjectKey GetObjectKey() const { return Key; }
  int GetKey() const { return Key.GetKey(); }
  int GetObjectType() const { return Key.GetType(); }
  QString GetName() const { return Name; }
  QString GetCommonName() const { return CommonName; }
  QString GetUserCode() const { return UserCode; }
  QString GetProductName() const { return ProductName; }
  QString GetSupplierName() const { return SupplierName; }
  int GetTarqCode() const { return TarqCode; }
  int GetUSDACode() const { return USDACode; }
  int GetNutrientRefNum() const { return NutrientRefNum; }
  double GetBasisWeight() const { return BasisWeight; }
  // The further yields (the row's own yield is the one in its key).
  int GetYieldCount() const { return static_cast<int>(Yields.size()); }
  // The further yield at the index; a default record outside the range.
  CYieldInfo GetYieldAt(int index) const;
  int GetNutrientValueCount() const { return static_cast<int>(NutrientValues.size()); }
  // A default criterion outside the range.
  CNutrientSearchCriterion GetNutrientValueAt(int index) const;
  // The first nutrient value of the key; false when there is none.
  bool FindNutrientValue(CNutrientSearchCriterion& out, int nutrientKey) const;
  // Which yield a tree-grid row stands for: -1 the row's own, else an index into the further
  // yields.
  int GetSelectedYieldIndex() const { return SelectedYieldIndex; }
  void SetSelectedYieldIndex(int index) { SelectedYieldIndex = index; }
  // The name a tree-grid row shows: the row's name, or the selected further yield's.
  QString GetDisplayName() const;
  // One of the maker's items: key above 0 and below 2,000,000 with a maker's code above 0.
  bool IsTarqItem() const;
  // Empties the name and user code, the yields and nutrient values and resets the key; the
  // other fields keep their values.
  void Clear();

 private:
  int SelectedYieldIndex = -1;
  std::vector<CYieldInfo> Yields;
  std::vector<CNutrientSearchCriterion> NutrientValues;
  int TarqCode = -1;
  int USDACode = -1;
  int NutrientRefNum = -1;
  double BasisWeight = -1.0;
  QString UserCode, Name, CommonName, ProductName, SupplierName;
  ObjectKey Key;
};

// The rows of a search, at most one per item key (yield key and object type aside).
class CProxyBaseFoodList {
 public:
  CProxyBaseFoodList() { Rows.reserve(2000); }
  CProxyBaseFoodList(const CProxyBaseFoodList&) = default;
  CProxyBaseFoodList& operator=(const CProxyBaseFoodList&) = default;
  virtual ~CProxyBaseFoodList() = default;

  // Appends a copy of the row unless a row of its key is listed; true either way.
  bool AddUnique(const CProxyBaseFood& row);
  bool AddAllUnique(const CProxyBaseFoodList& other);
  // A copy of the row and true; outside the range the out row is cleared and false returned.
  bool GetAt(int index, CProxyBaseFood& out) const;
  int GetCount() const { return static_cast<int>(Rows.size()); }
  void Clear();
  // Highest object type first; rows of one type keep no particular order.
  void SortByObjectType();

 private:
  std::vector<CProxyBaseFood> Rows;
  std::set<int> Keys;
};
