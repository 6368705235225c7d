#pragma once
// The data of one yield of an item (its property): the yield key, the price, the cooked yield
// and the measures the item can be weighed in; and the list of an item's properties, at most one
// per yield key.
#include <memory>
#include <vector>

#include "food/BaseFoodMeasure.h"

class CCookedYield {
 public:
  CCookedYield() = default;
  CCookedYield(double cookedYield, double percentRefuse) : CookedYield(cookedYield), PercentRefuse(percentRefuse) {}
  CCookedYield(const CCookedYield&) = default;
  CCookedYield& operator=(const CCookedYield&) = default;
  virtual ~CCookedYield() = default;

  void Set(double cookedYield, double percentRefuse) {
    CookedYield = cookedYield;
    PercentRefuse = percentRefuse;
  }
  void Get(double& cookedYield, double& percentRefuse) const {
    cookedYield = CookedYield;
    percentRefuse = PercentRefuse;
  }
  void Reset() { Set(100.0, 0.0); }

  // 100 x (cooked yield / 100, or 1 when it is unset) x (1 - refuse / 100, or 1 when the refuse
  // lies outside 0 to 100): (80, 10) gives 72.
  double GetNetYieldPercent() const;
  // Exactly 100 % cooked yield and no refuse: no cooked yield at all.
  bool IsDefault() const { return CookedYield == 100.0 && PercentRefuse == 0.0; }
  bool IsValid() const { return CookedYield >= 0.0 && PercentRefuse >= 0.0 && PercentRefuse <= 100.0; }

 private:
  double CookedYield = 100.0;
  double PercentRefuse = 0.0;
};

class CBaseFoodProperty {
 public:
  CBaseFoodProperty() { Reset(); }
  CBaseFoodProperty(const CBaseFoodProperty& other) { Assign(other); }
  CBaseFoodProperty& operator=(const CBaseFoodProperty& other) {
    Assign(other);
    return *this;
  }
  virtual ~CBaseFoodProperty() = default;

  // The yield key and a cooked yield of 100 % without refuse; cost and measures stay.
  virtual void Initialize(int yieldKey);
  // Yield key -1, every measure cleared in place, no cost, default cooked yield.
  void Reset();

  int GetYieldKey() const { return YieldKey; }
  void SetYieldKey(int yieldKey) { YieldKey = yieldKey; }
  CCost GetCost() const { return Cost; }
  void SetCost(const CCost& cost) { Cost = cost; }
  CCookedYield GetCookedYield() const { return CookedYield; }
  void SetCookedYield(const CCookedYield& cookedYield) { CookedYield = cookedYield; }

  int GetMeasureCount() const { return Measures.GetCount(); }
  CBaseFoodMeasure GetMeasureAt(int index) const { return Measures.GetAt(index); }
  bool FindMeasure(const CMeasureInfo& measureInfo, CBaseFoodMeasure& measure) const {
    return Measures.Find(measureInfo, measure);
  }
  bool FindMeasure(int measureKey, CBaseFoodMeasure& measure) const { return Measures.Find(measureKey, measure); }
  bool HasMeasure(const CMeasureInfo& requested) const { return Measures.HasMatch(requested); }
  bool HasMeasure(int measureKey) const;
  bool LacksGramWeight(int measureKey) const { return Measures.LacksGramWeight(measureKey); }
  // The yield holds a serving that a user or a file stated: not only the one the program makes
  // (IsProgramMadeServing).
  bool StatesServing() const;
  // The first volume measure in list order.
  bool FindFirstVolumeMeasure(CBaseFoodMeasure& measure) const { return Measures.FindByType(2, measure); }
  // The measure that the export of ingredients writes: measure 5, else measure 4 (found as any
  // measure does, so by type when those are weight or volume measures).
  bool FindExportMeasure(CBaseFoodMeasure& measure) const;
  // A valid measure replaces the one the list identifies with it (or is appended); a measure
  // that is not valid is refused and nothing changes.
  bool AddMeasure(const CBaseFoodMeasure& measure);
  bool AddMeasure(double quantity, int measureKey, double gramWeight, bool userAdded) {
    return AddMeasure(CBaseFoodMeasure(quantity, measureKey, gramWeight, userAdded));
  }
  bool RemoveMeasure(const CBaseFoodMeasure& measure) { return Measures.Remove(measure); }

  bool HasCookedYield() const { return !CookedYield.IsDefault(); }
  // A price and an amount are set.
  bool HasCost() const { return Cost.HasGramWeight(); }

  // Grams of an amount in this yield: weight amounts by their factor; volume amounts through
  // the item's volume measure (whatever its key); stand-alone units only through the item's
  // measure of the same key; -1.0 when it cannot be weighed.
  double ConvertToGrams(const CQuantityMeasure& amount) const;

  // A yield key above 0, and a cooked yield and a cost that are valid when they are given. The
  // measures are checked as they are added.
  bool IsValid() const;

  void Assign(const CBaseFoodProperty& other);
  std::unique_ptr<CBaseFoodProperty> Clone() const { return std::make_unique<CBaseFoodProperty>(*this); }

 private:
  int YieldKey = -1;
  CCost Cost;
  CCookedYield CookedYield;
  CBaseFoodMeasureList Measures;
};

// An item may lack the property of its own yield or of the base yield. Every answer read from a
// property that may be missing goes through these: no property means a cooked yield of 100 %
// and no cost.
double GetNetYieldPercent(const CBaseFoodProperty* property);
bool HasCost(const CBaseFoodProperty* property);

// The owned properties of one item, at most one per yield key.
class CBaseFoodPropertyList {
 public:
  CBaseFoodPropertyList() = default;
  CBaseFoodPropertyList(const CBaseFoodPropertyList&) = delete;
  CBaseFoodPropertyList& operator=(const CBaseFoodPropertyList&) = delete;
  virtual ~CBaseFoodPropertyList() = default;

  int GetCount() const { return static_cast<int>(Properties.size()); }
  // The property at the index (the list keeps it), or null.
  CBaseFoodProperty* GetAt(int index) const;
  CBaseFoodProperty* FindByYieldKey(int yieldKey) const;
  CBaseFoodProperty* Find(const CBaseFoodProperty& property) const { return FindByYieldKey(property.GetYieldKey()); }
  // When a property of the same yield exists, copies the given one into it and answers false,
  // leaving the given object with the caller; otherwise takes it over (the pointer becomes null)
  // and answers true.
  bool AddOrReplace(std::unique_ptr<CBaseFoodProperty>& property);
  // Removes the first property of the yield; true when one was removed.
  bool Remove(int yieldKey);
  // Removes the property at the index; nothing for an index outside the list.
  void RemoveAt(int index);
  bool HasMeasure(const CMeasureInfo& measureInfo, int yieldKey) const;
  bool Assign(const CBaseFoodPropertyList& other);
  virtual std::unique_ptr<CBaseFoodPropertyList> Clone() const;
  void Clear() { Properties.clear(); }

 private:
  std::vector<std::unique_ptr<CBaseFoodProperty>> Properties;
};
