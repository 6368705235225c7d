#pragma once
// The measures an item knows (an amount with the gram weight of that amount), its price (a
// measure whose weight field holds the price of the amount) and the list of measures of one
// yield of an item.
#include <QString>
#include <memory>
#include <vector>

#include "food/QuantityMeasure.h"

class CBaseFoodMeasure {
 public:
  CBaseFoodMeasure() = default;
  CBaseFoodMeasure(double quantity, int measureKey, double gramWeight, bool userAdded);
  // As an import reads a measure: amount from the quantity text and measure name, gram weight
  // from its text (-1.0 when it is not a number).
  CBaseFoodMeasure(const QString& quantityText, const QString& measureName, const QString& gramWeightText,
                   bool userAdded);
  CBaseFoodMeasure(const CBaseFoodMeasure&) = default;
  CBaseFoodMeasure& operator=(const CBaseFoodMeasure&) = default;
  virtual ~CBaseFoodMeasure() = default;

  void Assign(const CBaseFoodMeasure& other) { *this = other; }
  void Set(double quantity, int measureKey, double gramWeight, bool userAdded);
  void SetUserMeasure(double quantity, int measureKey, double gramWeight) {
    Set(quantity, measureKey, gramWeight, true);
  }
  void Get(double& quantity, CMeasureInfo& measure, double& gramWeight) const;

  CQuantityMeasure GetAmount() const { return Amount; }
  CMeasureInfo GetMeasureInfo() const { return Amount.GetMeasure(); }
  double GetQuantity() const { return Amount.GetQuantity(); }
  int GetMeasureKey() const { return Amount.GetMeasureKey(); }
  int GetMeasureType() const { return Amount.GetMeasureType(); }
  double GetGramWeight() const { return GramWeight; }
  bool GetUserAdded() const { return UserAdded; }
  void Clear();

  // Gram weight per unit of the measure; -1.0 without a positive quantity.
  double GramsPerUnit() const;
  // Gram weight per common volume unit (quantity x factor); -1.0 when that product is not
  // positive.
  double GramsPerVolumeUnit() const;
  // Grams of another amount through this measure: through the density for a volume measure,
  // through the grams per unit for a stand-alone unit; -1.0 when it cannot be weighed (and
  // always for a weight measure, whose amounts need no known measure). Keys and types of the
  // amount are the caller's business.
  double ConvertToGrams(const CQuantityMeasure& amount) const;
  // Whether this measure answers a request for the measure: weight and volume measures answer
  // any measure of their type; a stand-alone unit answers its own key and the whole item (99).
  bool Matches(const CMeasureInfo& requested) const;

  // The amount is valid, and the gram weight is at least 0 unless the measure is a stand-alone
  // unit.
  bool IsValid() const;
  bool HasGramWeight() const { return GramWeight != -1.0 && Amount.IsSet(); }
  bool LacksGramWeight() const { return GetMeasureType() == 3 && GramWeight < 0.0; }

 private:
  CQuantityMeasure Amount;
  double GramWeight = -1.0;
  bool UserAdded = false;
};

// A recipe's servings. Where nothing states a serving (a yield added without one, a file that
// gives none) the program makes one: 1 serving without a weight, flagged as added (UserAdded).
// That serving is no count of what the yield makes; a yield that holds only it takes the base
// yield's serving (CBaseFood::FindMeasure). A serving a user or a file states is kept without the
// flag, so that a stated "1 serving" stays a count of one and the two can be told apart in
// memory, in the database and after an XML file. A serving written before this rule with the
// flag and a count of one reads as the program's.
CBaseFoodMeasure ProgramMadeServing();
CBaseFoodMeasure StatedServings(double count);
CBaseFoodMeasure StatedServingWeight(double grams);
bool IsProgramMadeServing(const CBaseFoodMeasure& measure);

// An import refuses a serving given a weight of 0 g or less: it would count as one serving of the
// whole item and weigh nothing where its weight is shown. The words of the refusal that follow
// the serving as the file gave it ("0 g"), quoted; every import says it so.
QString RefusedServingText(const QString& servingText);
// The same for a serving given as a number of grams, written "<grams> g" (-0 as 0).
QString RefusedServingWeightText(double grams);
// The words for a serving that states both a count and a weight of 0 g or less (an item
// element's serving measure): only the weight is refused, the count stays ("the item is
// imported with its 4 servings, without the weight").
QString RefusedServingWeightOfCountText(double grams, double servings);
// An import refuses a count of 0 servings (or less) alike: no per-serving figure can be made of
// it. "\"0 servings\" refused: ..."; the item is imported without it.
QString RefusedServingCountText(double servings);

// What an item may hold as one of its measures, as every reader of a file judges it: why the
// measure cannot be held, in words that follow it as a line shows it; empty when it can. A measure
// is a quantity above 0 (a measure of none would weigh without end per unit) of a measure of the
// program, weighing 0 g or more (a count may give no weight); a weight weighs what its amount
// weighs ("1 g" of 125 g would give two weights to one gram).
QString MeasureRangeProblem(const CBaseFoodMeasure& measure);

// The price of an amount of an item: the weight field holds the price in the user's currency
// (-1.0 for no price).
class CCost : public CBaseFoodMeasure {
 public:
  CCost() = default;
  CCost(double quantity, int measureKey, double price, bool userAdded)
      : CBaseFoodMeasure(quantity, measureKey, price, userAdded) {}
  CCost(const QString& quantityText, const QString& measureName, const QString& priceText)
      : CBaseFoodMeasure(quantityText, measureName, priceText, true) {}
  CCost(const CCost&) = default;
  CCost& operator=(const CCost&) = default;
  explicit CCost(const CBaseFoodMeasure& measure) : CBaseFoodMeasure(measure) {}
};

// The same for a price: a price of 0 or more for a quantity above 0 of a measure of the program.
QString CostRangeProblem(const CCost& cost);

// The owned measures of one yield of an item. A weight and a volume measure are identified by
// their type, a stand-alone unit by its key, so the list holds at most one weight measure, one
// volume measure, and one stand-alone measure per key.
class CBaseFoodMeasureList {
 public:
  CBaseFoodMeasureList() = default;
  CBaseFoodMeasureList(const CBaseFoodMeasureList& other) { Assign(other); }
  CBaseFoodMeasureList& operator=(const CBaseFoodMeasureList& other) {
    if (this != &other) Assign(other);
    return *this;
  }
  virtual ~CBaseFoodMeasureList() = default;

  int GetCount() const { return static_cast<int>(Measures.size()); }
  // A copy of the measure at the index; a default measure outside the list.
  CBaseFoodMeasure GetAt(int index) const;

  // Replaces the measure that Find identifies with the given one, or appends a copy.
  bool AddOrReplace(const CBaseFoodMeasure& measure);
  // Removes the measure that Find identifies with the given one; true either way.
  bool Remove(const CBaseFoodMeasure& measure);
  // Types 1 and 2: the first measure of that type; type 3: the first with that key. Copies it
  // out and answers true, or clears the out measure and answers false; for a record of any
  // other type answers false and leaves the out measure alone.
  bool Find(const CMeasureInfo& measureInfo, CBaseFoodMeasure& measure) const;
  bool Find(int measureKey, CBaseFoodMeasure& measure) const;
  bool FindByType(int type, CBaseFoodMeasure& measure) const;
  bool FindByKey(int key, CBaseFoodMeasure& measure) const;
  bool HasMatch(const CMeasureInfo& requested) const;
  bool LacksGramWeight(int measureKey) const;

  void Assign(const CBaseFoodMeasureList& other);
  // Every measure becomes a default measure; the count stays.
  void ClearAll();
  void Clear() { Measures.clear(); }

 private:
  int IndexOf(const CMeasureInfo& measureInfo) const;

  std::vector<std::unique_ptr<CBaseFoodMeasure>> Measures;
};
