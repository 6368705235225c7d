/*
 * Weighs amounts of food through known measures and keeps the measures of one yield. A measure
 * ties an amount to its grams, and the measure type steers nearly everything: type 1 is a weight,
 * type 2 a volume that converts by density, type 3 a unit that converts by count. The list uses
 * the same types as identity, so adding, removing and finding all go through one index search. A
 * negative weight means that none is known, and NaN is turned into -1.0 on entry so that sign
 * tests work. The range checks return a reason as text, empty when the value can be held.
 */
#include "food/BaseFoodMeasure.h"

#include <cmath>

#include "reference/ReferenceLists.h"
#include "util/NumberText.h"

namespace {
// A weight or price that is not a number is none.
double WeightOrNone(double weight) { return std::isnan(weight) ? -1.0 : weight; }
}  // namespace

CBaseFoodMeasure::CBaseFoodMeasure(double quantity, int measureKey, double gramWeight, bool userAdded)
    : Amount(quantity, measureKey), GramWeight(WeightOrNone(gramWeight)), UserAdded(userAdded) {}

CBaseFoodMeasure::CBaseFoodMeasure(const QString& quantityText, const QString& measureName,
                                   const QString& gramWeightText, bool userAdded)
    : Amount(quantityText, measureName), UserAdded(userAdded) {
  // The result of TextToDouble is not looked at, so this preset is what stands for a weight when
  // the text gives no number.
  double weight = -1.0;
  TextToDouble(gramWeightText, weight);
  GramWeight = WeightOrNone(weight);
}

void CBaseFoodMeasure::Set(double quantity, int measureKey, double gramWeight, bool userAdded) {
  Amount.Set(quantity, measureKey);
  GramWeight = WeightOrNone(gramWeight);
  UserAdded = userAdded;
}

void CBaseFoodMeasure::Get(double& quantity, CMeasureInfo& measure, double& gramWeight) const {
  quantity = GetQuantity();
  measure = Amount.GetMeasure();
  gramWeight = GramWeight;
}

void CBaseFoodMeasure::Clear() {
  Amount.Clear();
  GramWeight = -1.0;
  UserAdded = false;
}

// 60 g for 2 slices gives 30 g per slice. An unknown weight of -1.0 for 2 slices gives -0.5, so
// callers must test for a negative result, not for -1.0.
double CBaseFoodMeasure::GramsPerUnit() const {
  const double quantity = GetQuantity();
  return quantity > 0.0 ? GramWeight / quantity : -1.0;
}

// The measure factor brings different volume measures to one common unit. With a factor of 240,
// half a unit weighing 60 g is 120 common units, or 0.5 g each.
double CBaseFoodMeasure::GramsPerVolumeUnit() const {
  const double units = GetQuantity() * Amount.GetMeasureFactor();
  return units > 0.0 ? GramWeight / units : -1.0;
}

// Continuing at 0.5 g per common unit, 2 of a volume measure with factor 15 are 30 units and weigh
// 15 g. For a stand-alone unit only the quantity of the amount is used, so its measure must
// already have been matched by the caller.
double CBaseFoodMeasure::ConvertToGrams(const CQuantityMeasure& amount) const {
  switch (GetMeasureType()) {
    case 2: {
      const double density = GramsPerVolumeUnit();
      if (density < 0.0) return -1.0;
      return amount.GetQuantity() * amount.GetMeasureFactor() * density;
    }
    case 3: {
      const double perUnit = GramsPerUnit();
      return perUnit >= 0.0 ? perUnit * amount.GetQuantity() : -1.0;
    }
    default:
      return -1.0;
  }
}

bool CBaseFoodMeasure::Matches(const CMeasureInfo& requested) const {
  switch (GetMeasureType()) {
    case 1:
    case 2:
      return requested.GetMeasureType() == GetMeasureType();
    case 3:
      // Key 99 is answered by whichever stand-alone unit is there. The list's Find compares keys
      // exactly, so HasMatch can be true for 99 where Find answers false.
      return requested.GetMeasureKey() == 99 || requested.GetMeasureKey() == GetMeasureKey();
    default:
      return false;
  }
}

bool CBaseFoodMeasure::IsValid() const { return Amount.IsValid() && (GramWeight >= 0.0 || GetMeasureType() == 3); }

CBaseFoodMeasure ProgramMadeServing() { return {1.0, CQuantityMeasure::kServingKey, -1.0, true}; }

CBaseFoodMeasure StatedServings(double count) { return {count, CQuantityMeasure::kServingKey, -1.0, false}; }

CBaseFoodMeasure StatedServingWeight(double grams) { return {1.0, CQuantityMeasure::kServingKey, grams, false}; }

// All four conditions are needed: StatedServings(1) differs from the program's serving by the flag
// alone, and a weight or another count also makes it a stated one.
bool IsProgramMadeServing(const CBaseFoodMeasure& measure) {
  return measure.GetMeasureKey() == CQuantityMeasure::kServingKey && measure.GetUserAdded() &&
         measure.GetQuantity() == 1.0 && measure.GetGramWeight() < 0.0;
}

namespace {
// Begins with the quote that closes the serving text; the functions using it write the opening
// one.
const QString kServingMustWeigh = QStringLiteral("\" refused: a serving must weigh more than 0 g. ");

// A number as a file gives it, in full ("-3000001", not "-3e+06"); -0 is written 0.
QString FullNumber(double value) { return QString::number(value + 0.0, 'g', 15); }

// "<grams> g".
QString GramsText(double grams) { return FullNumber(grams) + QStringLiteral(" g"); }
}  // namespace

QString RefusedServingText(const QString& servingText) {
  return QStringLiteral("\"") + servingText + kServingMustWeigh + QStringLiteral("The item is imported without it.");
}

QString RefusedServingWeightText(double grams) { return RefusedServingText(GramsText(grams)); }

QString RefusedServingWeightOfCountText(double grams, double servings) {
  const QString count =
      FullNumber(servings) + (servings == 1.0 ? QStringLiteral(" serving") : QStringLiteral(" servings"));
  return QStringLiteral("\"") + GramsText(grams) + kServingMustWeigh +
         QStringLiteral("The item is imported with its ") + count + QStringLiteral(", without the weight.");
}

QString RefusedServingCountText(double servings) {
  return QStringLiteral("\"") + FullNumber(servings) +
         QStringLiteral(
             " servings\" refused: a count of servings must be more than 0. The item is imported without it.");
}

// The tests run from the amount to the weight and the first problem is the one reported. They are
// written as negated comparisons so that NaN, which fails every comparison, is refused too.
QString MeasureRangeProblem(const CBaseFoodMeasure& measure) {
  if (!(measure.GetQuantity() > 0.0)) return QStringLiteral("a measure is a quantity above 0");
  if (!measure.GetMeasureInfo().IsValid()) return QStringLiteral("it names no measure of the program");
  if (measure.GetMeasureType() < 1 || measure.GetMeasureType() > 3)
    return QStringLiteral("a measure is a weight, a volume or a count");
  // A weight weighs what its amount weighs ("1 100 Grams" 100 g), to the rounding of a written
  // number: "1 Gram" of 125 g would give one gram two weights.
  if (measure.GetMeasureType() == 1) {
    // The tolerance is one part in a thousand: an amount of 100 g accepts about 99.9 to 100.1. A
    // weight measure with no gram weight (-1.0) fails here, as it is 101 away.
    const double grams = measure.GetAmount().GetGrams();
    if (!(std::fabs(measure.GetGramWeight() - grams) <= grams * 1e-3))
      return QStringLiteral("a weight weighs what its amount weighs, %1 g").arg(QString::number(grams, 'g', 15));
  }
  // A missing weight passes for a stand-alone unit but not for a volume, which would have no
  // density.
  if (!(measure.GetGramWeight() >= 0.0) && !measure.LacksGramWeight())
    return QStringLiteral("a measure weighs 0 g or more");
  return QString();
}

QString CostRangeProblem(const CCost& cost) {
  if (!(cost.GetQuantity() > 0.0)) return QStringLiteral("a price is of a quantity above 0");
  if (!cost.GetMeasureInfo().IsValid()) return QStringLiteral("it names no measure of the program");
  // For a CCost this field is the price, so 0 is accepted and the -1.0 of an unset price is not.
  if (!(cost.GetGramWeight() >= 0.0)) return QStringLiteral("a price is 0 or more");
  return QString();
}

// --- CBaseFoodMeasureList ----------------------------------------------------------------------

CBaseFoodMeasure CBaseFoodMeasureList::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return CBaseFoodMeasure();
  return *Measures[static_cast<size_t>(index)];
}

// The one place that decides when two measures count as the same. Types other than 1, 2 and 3
// match nothing and give -1.
int CBaseFoodMeasureList::IndexOf(const CMeasureInfo& measureInfo) const {
  const int type = measureInfo.GetMeasureType();
  for (int i = 0; i < GetCount(); ++i) {
    const CBaseFoodMeasure& m = *Measures[static_cast<size_t>(i)];
    if ((type == 1 || type == 2) && m.GetMeasureType() == type) return i;
    if (type == 3 && m.GetMeasureKey() == measureInfo.GetMeasureKey()) return i;
  }
  return -1;
}

// Quantities play no part in the match: adding 2 tablespoons to a list that holds 1 cup replaces
// the cup, since both are volumes.
bool CBaseFoodMeasureList::AddOrReplace(const CBaseFoodMeasure& measure) {
  const int i = IndexOf(measure.GetMeasureInfo());
  if (i >= 0)
    *Measures[static_cast<size_t>(i)] = measure;
  else
    Measures.push_back(std::make_unique<CBaseFoodMeasure>(measure));
  return true;
}

// Removal goes by identity too, so any volume measure given removes the stored volume measure,
// whatever its quantity or weight.
bool CBaseFoodMeasureList::Remove(const CBaseFoodMeasure& measure) {
  const int i = IndexOf(measure.GetMeasureInfo());
  if (i >= 0) Measures.erase(Measures.begin() + i);
  return true;
}

bool CBaseFoodMeasureList::Find(const CMeasureInfo& measureInfo, CBaseFoodMeasure& measure) const {
  const int type = measureInfo.GetMeasureType();
  if (type != 1 && type != 2 && type != 3) return false;
  const int i = IndexOf(measureInfo);
  if (i < 0) {
    measure.Clear();
    return false;
  }
  measure = *Measures[static_cast<size_t>(i)];
  return true;
}

// The key is first turned into its measure record, so the key of a tablespoon finds a stored cup.
// FindByKey below wants the very same key.
bool CBaseFoodMeasureList::Find(int measureKey, CBaseFoodMeasure& measure) const {
  return Find(::GetMeasureInfo(measureKey), measure);
}

bool CBaseFoodMeasureList::FindByType(int type, CBaseFoodMeasure& measure) const {
  for (const auto& m : Measures)
    if (m->GetMeasureType() == type) {
      measure = *m;
      return true;
    }
  measure.Clear();
  return false;
}

bool CBaseFoodMeasureList::FindByKey(int key, CBaseFoodMeasure& measure) const {
  for (const auto& m : Measures)
    if (m->GetMeasureKey() == key) {
      measure = *m;
      return true;
    }
  measure.Clear();
  return false;
}

bool CBaseFoodMeasureList::HasMatch(const CMeasureInfo& requested) const {
  for (const auto& m : Measures)
    if (m->Matches(requested)) return true;
  return false;
}

// A key that is not in the list answers false: it is absent, not lacking a weight.
bool CBaseFoodMeasureList::LacksGramWeight(int measureKey) const {
  CBaseFoodMeasure measure;
  return FindByKey(measureKey, measure) && measure.LacksGramWeight();
}

void CBaseFoodMeasureList::Assign(const CBaseFoodMeasureList& other) {
  // Must come before Clear, which would otherwise empty the very list being copied. The entries
  // are owned singly, so each is copied into a new object.
  if (this == &other) return;
  Clear();
  for (const auto& m : other.Measures) AddOrReplace(*m);
}

void CBaseFoodMeasureList::ClearAll() {
  for (auto& m : Measures) m->Clear();
}
