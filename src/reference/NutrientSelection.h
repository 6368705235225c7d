#pragma once
// The nutrients chosen for viewing: a selection of nutrient keys of which a leading run keeps
// the user's order and the rest is shown grouped under the nutrient categories (60001 to
// 60014), the subset of nutrients a selection may be made from, and the list of nutrients that
// may still be chosen.
#include <QString>
#include <array>
#include <vector>

#include "reference/NutrientInfo.h"
#include "util/LongVector.h"

// True for the category keys 60001 to 60014 (headings in key lists).
bool IsNutrientCategoryKey(int key);
// True when the key is a loaded nutrient.
bool IsNutrientKey(int key);
// A category's name for a category key; otherwise the nutrient's name (with " (unit)" when
// asked). The definition is copied out when a record is given (a category copies nothing).
QString GetNutrientDisplayName(int key, bool withUnit, CNutrientInfo* info = nullptr);

// The nutrients a selection may be made from; no keys means every loaded nutrient.
class CAvailableNutrientsSubset {
 public:
  explicit CAvailableNutrientsSubset(const CLongVector* keys = nullptr, bool subsetFlag = false);
  virtual ~CAvailableNutrientsSubset() = default;
  CAvailableNutrientsSubset(const CAvailableNutrientsSubset&) = default;
  CAvailableNutrientsSubset& operator=(const CAvailableNutrientsSubset&) = default;

  // The definition when the subset holds the key; otherwise the default definition (key -1).
  virtual CNutrientInfo GetNutrientInfo(int key) const;
  int GetCount() const;
  CNutrientInfo GetAt(int i) const;
  bool Contains(int key) const;
  int IndexOf(int key) const { return Keys.IndexOf(key); }

 private:
  CLongVector Keys;
  bool SubsetFlag;
};

class CNutrientSelection {
 public:
  explicit CNutrientSelection(bool hasMaxCount = true) : HasMaxCountFlag(hasMaxCount) {}

  int GetCount() const { return SelectedKeys.GetCount(); }
  int GetAt(int i) const { return SelectedKeys.GetAt(i); }
  int IndexOf(int key) const { return SelectedKeys.IndexOf(key); }
  const CLongVector& GetSelectedKeys() const { return SelectedKeys; }
  const CAvailableNutrientsSubset& GetAvailableNutrients() const { return AvailableNutrients; }
  void Clear() {
    MaxCount = 0;
    SelectedKeys.Clear();
  }
  bool HasMaxCount() const { return HasMaxCountFlag; }
  int GetMaxCount() const { return MaxCount; }
  // Only while the selection has a limit.
  void SetMaxCount(int count) {
    if (HasMaxCountFlag) MaxCount = count;
  }
  // Loaded nutrients only (category keys and unknown keys are ignored).
  void AddNutrient(int key);
  void InsertNutrient(int position, int key);
  bool RemoveNutrient(int key) { return SelectedKeys.Remove(key); }
  // The key at the index; false outside 0 .. count - 1 (a key listed twice is one entry each).
  bool RemoveAt(int index) { return SelectedKeys.RemoveAt(index); }
  void AddMissingFrom(const CNutrientSelection& other);
  // Every selected key is a loaded nutrient.
  bool IsValid() const;
  CNutrientInfo GetNutrientInfo(int key) const { return AvailableNutrients.GetNutrientInfo(key); }
  QString GetKeysText() const { return SelectedKeys.ToString(); }
  // The selected keys less the first occurrence of each excluded key.
  CLongVector GetNutrientKeys(const CLongVector* exclusion) const;
  // The keys to show: in selection order, or the first MaxCount keys followed by the rest
  // under their category headings. The leading run never reaches past the selected keys.
  CLongVector GetNutrientsToView(bool byCategory, const CLongVector* exclusion) const;
  // The length of that leading run: the limit count, at most the number of keys.
  int GetLeadingCount() const;
  // For each key of GetNutrientsToView(byCategory, nullptr), in order: its index in the
  // selection; -1 for a category heading. It tells apart the entries of a key listed twice.
  std::vector<int> GetIndexesToView(bool byCategory) const;

 private:
  CAvailableNutrientsSubset AvailableNutrients;
  CLongVector SelectedKeys;
  bool HasMaxCountFlag;
  int MaxCount = 0;
};

// Nutrient keys grouped by category: one list for each of 60001 to 60009 and 60011 to 60014.
class CNutrientsByCategory {
 public:
  // The category's list, or null for a key without list.
  const CLongVector* GetCategoryKeys(int categoryKey) const;
  // Adds the key to the list of its category (nothing without list): ranked, before the first
  // key of a greater rank; otherwise at the end.
  void AddNutrient(const CNutrientInfo& nutrient, bool ranked);
  // The categories in the order of the loaded category list, each as its key (a heading)
  // followed by its keys less the excluded ones; a category with no key left is left out.
  CLongVector GetKeys(const CLongVector* exclusion) const;

 private:
  static int SlotOf(int categoryKey);
  std::array<CLongVector, 13> Lists;
};

struct NutrientListOptions {
  bool GroupByCategory = false;
  bool Ascending = false;  // by name: A to Z when set, Z to A when clear
};

// Where the nutrients to list come from and which are already chosen.
struct NutrientListSource {
  const CNutrientSelection* Selection = nullptr;
  const CLongVector* ListedKeys = nullptr;

  int GetCount() const;
  CNutrientInfo GetAt(int i) const;
  CNutrientInfo GetNutrientInfo(int key) const;
  bool IsListed(int key) const;
};

// The keys of the nutrients that may still be chosen: the source's nutrients that are neither
// listed nor excluded, grouped by category (ranked) or sorted by name. A null source lists
// every loaded nutrient.
CLongVector GetAvailableNutrientKeys(NutrientListOptions options, const NutrientListSource* source,
                                     const CLongVector* exclusion);
