#pragma once
// The orders in which a foodlist sorts its items: by a nutrient value, by meal key type, by
// create date and by display order. Comparators are small values; the sort works on copies.
class CFoodlistItem;

class CCompareFoodlistItemBase {
 public:
  virtual ~CCompareFoodlistItemBase() = default;
  // Negative, 0 or positive as a sorts before, with or after b in ascending order.
  virtual int Compare(const CFoodlistItem* a, const CFoodlistItem* b) const = 0;
  void SetAscending(bool ascending) { SortAscending = ascending; }
  // Whether a goes before b.
  bool operator()(const CFoodlistItem* a, const CFoodlistItem* b) const {
    const int c = Compare(a, b);
    return SortAscending ? c < 0 : c > 0;
  }

 private:
  bool SortAscending = true;
};

// By the items' values of one nutrient for their own amounts; a missing value counts as -1.0.
class CCompareFoodlistItemNutrientValue : public CCompareFoodlistItemBase {
 public:
  // A negative key leaves the key as it was.
  void SetNutrientKey(int key) {
    if (key >= 0) SortNutrientKey = key;
  }
  int GetNutrientKey() const { return SortNutrientKey; }
  int Compare(const CFoodlistItem* a, const CFoodlistItem* b) const override;

 private:
  int SortNutrientKey = -1;
};

// 1 when a's meal key type is below b's, else 0. Sorted descending, the items come out in
// ascending meal key type; sorted ascending, the order is left to the sort.
class CCompareFoodlistItemMealType : public CCompareFoodlistItemBase {
 public:
  int Compare(const CFoodlistItem* a, const CFoodlistItem* b) const override;
};

// By the day of the create date (universal time); the time of day is not compared.
class CCompareFoodlistItemCreateDate : public CCompareFoodlistItemBase {
 public:
  int Compare(const CFoodlistItem* a, const CFoodlistItem* b) const override;
};

class CCompareFoodlistItemDisplayOrder : public CCompareFoodlistItemBase {
 public:
  int Compare(const CFoodlistItem* a, const CFoodlistItem* b) const override;
};
