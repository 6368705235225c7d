#pragma once
// The nutrient values of one item or result: at most one value per nutrient key, kept in the
// order they were added, with a key index for lookups. Five keys are answered by computing them
// from stored ones and are never stored while their inputs are present:
//   129  energy in kilojoules (4.184 x key 0)
//   1004 calories from fat (9 x fat 17, capped by energy 0)
//   1005 calories from saturated and trans fat (9 x key 18, capped by 1004)
//   1015 computed from key 21 (9 x key 21, capped by 1004)
//   1016 carbohydrate 2 less fibre 3 and sugar alcohols 116
// The amount -1.0 means no value.
#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class QTextStream;

namespace nutrientKeys {
constexpr int Energy = 0;  // kilocalories
constexpr int Carbohydrate = 2;
constexpr int Fiber = 3;
constexpr int TotalFat = 17;
constexpr int SaturatedTransFat = 18;  // input of 1005
constexpr int FatInputOf1015 = 21;
constexpr int SugarAlcohols = 116;
constexpr int EnergyKilojoules = 129;
constexpr int Cost = 1000;
constexpr int Weight = 1001;  // grams of the amount that the list describes
constexpr int CaloriesFromFat = 1004;
constexpr int CaloriesFromSatTransFat = 1005;
constexpr int GlycemicIndex = 1012;
constexpr int GlycemicLoad = 1014;
constexpr int Computed1015 = 1015;
constexpr int NetCarbohydrate = 1016;
constexpr int FirstUserNutrient = 2000000;
}  // namespace nutrientKeys

// One nutrient amount. Every assignment goes through one rule: a negative amount, and NaN,
// become -1.0 (no value); zero and positive amounts are kept (negative zero as plain zero). So
// no amount but -1.0 is ever negative and no amount is ever NaN, which keeps every comparison
// of amounts a strict weak order.
class CNutrientValue {
 public:
  explicit CNutrientValue(int key) : NutrientKey(key) {}
  CNutrientValue(int key, double amount) : NutrientKey(key), Amount(Normalize(amount)) {}

  int GetKey() const { return NutrientKey; }
  void SetKey(int key) { NutrientKey = key; }
  void Set(int key, double amount) {
    NutrientKey = key;
    Amount = Normalize(amount);
  }
  double GetAmount() const { return Amount; }
  void SetAmount(double amount) { Amount = Normalize(amount); }
  bool IsMissing() const { return Amount == -1.0; }

  // Unless missing, amount := amount x factor; returns the result.
  double Scale(double factor);
  // Adds a present amount of the other value (a missing own amount becomes it); the key stays.
  CNutrientValue operator+=(const CNutrientValue& other);
  // Whether the nutrient of the key is computed (its definition says so); a key without
  // definition is not.
  bool IsCalculated() const;
  // One line "key<TAB>amount" with four decimals.
  void Dump(QTextStream& out) const;

  // The assignment rule.
  static double Normalize(double amount);

 private:
  int NutrientKey;
  double Amount = -1.0;
};

class CBasicNutrientList {
 public:
  CBasicNutrientList();
  CBasicNutrientList(const CBasicNutrientList&) = delete;
  CBasicNutrientList& operator=(const CBasicNutrientList&) = delete;
  virtual ~CBasicNutrientList();

  // Every owner creates the storage right after construction; until then only Remove (false)
  // and CreateStorage are meaningful, and the rest answer as an empty list.
  bool CreateStorage();

  int GetCount() const;
  bool IsEmpty() const { return GetCount() == 0; }
  // The i-th stored value in insertion order, or null.
  const CNutrientValue* GetAt(int i) const;
  // Position of the stored value of the key, or -1.
  int IndexOf(int key) const;

  // Answers the key that the argument carries, computed keys included; on success copies the
  // key and amount into the argument.
  bool GetValue(CNutrientValue& value) const;
  double GetAmount(int key) const;
  bool HasValue(int key) const;

  // Stores a new value; null when the key is answered already, or its nutrient is calculated.
  const CNutrientValue* AddValue(int key, double amount);
  const CNutrientValue* AddValue(const CNutrientValue& value) { return AddValue(value.GetKey(), value.GetAmount()); }
  // Removes the key's value and adds the new one (which moves the key to the end).
  bool ReplaceValue(const CNutrientValue& value);
  bool SetValue(const CNutrientValue& value);
  // Stores nothing (and succeeds) for a calculated nutrient.
  bool SetNutrientValue(int key, double amount);
  // The way the persistence layer fills a list from stored rows: SetNutrientValue.
  bool SetValue(int key, double amount) { return SetNutrientValue(key, amount); }
  // Adds an amount to the key's value; a missing amount adds nothing.
  bool AccumulateValue(const CNutrientValue& value);
  // True when the key is not stored or was removed; false without storage.
  bool Remove(int key);
  void Clear();
  void BuildIndex();
  bool CopyFrom(const CBasicNutrientList& other);
  std::unique_ptr<CBasicNutrientList> Clone() const;
  // This list becomes the sum of both; the other list is not changed.
  bool Merge(const CBasicNutrientList& other);
  // Nothing for a negative (or NaN) factor; otherwise every stored amount x factor.
  void Scale(double factor);

  bool HasWeight() const;
  double GetWeight() const { return GetAmount(nutrientKeys::Weight); }
  bool SetWeight(double grams);
  // Scales every amount so that the weight becomes the requested one; nothing without a weight.
  void ScaleToWeight(double grams);

  // Stored keys in insertion order joined by ",".
  QString GetKeysText() const;
  void Dump(QTextStream&) const {}
  bool IsValid() const { return true; }

 protected:
  bool FillClone(CBasicNutrientList& clone) const;

 private:
  bool AnswerFatEnergy(CNutrientValue& value) const;
  bool AnswerNetCarbohydrate(CNutrientValue& value) const;
  static double SumOfPresent(double a, double b);

  bool Indexed = true;
  std::unique_ptr<std::vector<std::unique_ptr<CNutrientValue>>> Values;
  // By key; a hash, since a list is filled for every item loaded and a map node per value cost
  // an allocation each.
  QHash<int, CNutrientValue*> KeyIndex;
};

// The list that items hold.
class CNutrientList : public CBasicNutrientList {
 public:
  CNutrientList() = default;
  std::unique_ptr<CNutrientList> Clone() const;
};
