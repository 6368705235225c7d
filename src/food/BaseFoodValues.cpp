// The quantity side of the base food: amount, per-yield properties with their measures and
// costs, stored nutrient values and the glycemic values.
#include "food/BaseFood.h"
#include "food/NutrientFormatOption.h"
#include "reference/ReferenceLists.h"

namespace {
constexpr double kKilojoulesPerKilocalorie = 4.184;
// The yield whose serving FindMeasure borrows when the current yield states none.
constexpr int kBaseYieldKey = 1;
}  // namespace

bool CBaseFood::SetAmount(const CQuantityMeasure& amount) {
  if (!amount.IsValid()) return false;
  Amount = amount;
  return true;
}

// ---- Properties ------------------------------------------------------------------------------

bool CBaseFood::AddProperty(std::unique_ptr<CBaseFoodProperty>& property) {
  // An empty pointer is refused before the list is made, so a failed call on a food without
  // properties leaves PropertyList null, which the methods below read as no properties.
  if (!property) return false;
  if (!PropertyList) PropertyList = std::make_unique<CBaseFoodPropertyList>();
  return PropertyList->AddOrReplace(property);
}

CBaseFoodProperty* CBaseFood::GetProperty(int yieldKey) const {
  return PropertyList ? PropertyList->FindByYieldKey(yieldKey) : nullptr;
}

CBaseFoodProperty* CBaseFood::GetPropertyAt(int index) const {
  return PropertyList ? PropertyList->GetAt(index) : nullptr;
}

void CBaseFood::RemovePropertyAt(int index) {
  if (PropertyList) PropertyList->RemoveAt(index);
}

bool CBaseFood::RemoveProperty(int yieldKey) { return PropertyList && PropertyList->Remove(yieldKey); }

// ---- Measures ----------------------------------------------------------------------------------

bool CBaseFood::HasMeasure(int measureKey) const {
  const CBaseFoodProperty* property = GetCurrentProperty();
  // Asks the current property alone, without the base-yield fallback of FindMeasure, so a serving
  // can be missing here and still be found there.
  return property && property->HasMeasure(GetMeasureInfo(measureKey));
}

bool CBaseFood::IsMeasureAllowed(const CMeasureInfo& measure) const {
  // These two cases pass even when there is no current property; other measures must be held by
  // it.
  if (measure.GetMeasureType() == 1 || measure.GetMeasureKey() == GetDefaultMeasureKey()) return true;
  const CBaseFoodProperty* property = GetCurrentProperty();
  return property && property->HasMeasure(measure);
}

bool CBaseFood::FindMeasure(const CMeasureInfo& measureInfo, CBaseFoodMeasure& measure) const {
  const CBaseFoodProperty* property = GetCurrentProperty();
  // A serving at a yield is that yield's own: its count is what the yield makes, its weight what
  // one serving of the yield weighs. A yield that states none (it may hold the serving the
  // program made, which counts nothing) takes the base yield's: its count of servings of this
  // yield's weight, or its weight.
  if (measureInfo.GetMeasureKey() == CQuantityMeasure::kServingKey && !(property && property->StatesServing())) {
    const CBaseFoodProperty* base = GetProperty(kBaseYieldKey);
    // The switch needs a base yield that has a serving; otherwise the current property stays, so a
    // serving the program made there can still be found.
    if (base && base->HasMeasure(CQuantityMeasure::kServingKey)) property = base;
  }
  return property && property->FindMeasure(measureInfo, measure);
}

bool CBaseFood::FindMeasureByKey(int measureKey, CBaseFoodMeasure& measure) const {
  return FindMeasure(GetMeasureInfo(measureKey), measure);
}

bool CBaseFood::AddMeasure(const CBaseFoodMeasure& measure) {
  CBaseFoodProperty* property = GetCurrentProperty();
  return property && property->AddMeasure(measure);
}

double CBaseFood::GetCookedYieldPercent() const { return ::GetNetYieldPercent(GetCurrentProperty()); }

// ---- Costs -------------------------------------------------------------------------------------

void CBaseFood::SetCost(const CCost& cost) {
  // With no current property the cost is dropped without a signal to the caller.
  if (CBaseFoodProperty* property = GetCurrentProperty()) property->SetCost(cost);
}

CCost CBaseFood::GetCost(int yieldKey) const {
  const CBaseFoodProperty* property = GetProperty(yieldKey);
  return property ? property->GetCost() : CCost();
}

// ---- Nutrient values ---------------------------------------------------------------------------

bool CBaseFood::SetNutrientValue(int nutrientKey, double value) {
  // The glycemic index is kept outside NutrientList, so setting it succeeds even when that list is
  // null.
  if (nutrientKey == nutrientKeys::GlycemicIndex) {
    SetGlycemicIndex(value);
    return true;
  }
  if (nutrientKey == nutrientKeys::EnergyKilojoules) {
    nutrientKey = nutrientKeys::Energy;
    // Energy is held in kilocalories: 418.4 kilojoules are stored as 100. A negative value is a
    // marker, not an amount, and is passed on undivided; -1 would otherwise become about -0.239.
    if (value >= 0.0) value /= kKilojoulesPerKilocalorie;
  }
  return NutrientList && NutrientList->SetNutrientValue(nutrientKey, value);
}

bool CBaseFood::RemoveNutrientValue(int nutrientKey) {
  // Both energy units share one entry, so removing either removes both.
  if (nutrientKey == nutrientKeys::EnergyKilojoules) nutrientKey = nutrientKeys::Energy;
  return NutrientList && NutrientList->Remove(nutrientKey);
}

bool CBaseFood::SetWeight(double grams) { return NutrientList && NutrientList->SetWeight(grams); }

// ---- Glycemic values ---------------------------------------------------------------------------

double CBaseFood::GetGlycemicIndex(int, bool& stored) const {
  stored = false;
  return GlycemicIndex;
}

double CBaseFood::GetGlycemicCarbohydrate(int, bool& stored) const {
  stored = false;
  // One request serves both reads, so fiber and carbohydrate refer to the same quantity and can be
  // subtracted.
  CNutrientFormatOption request(1.0, CQuantityMeasure::kWholeItemKey, CNutrientFormatOption::kApplyBoth,
                                CNutrientFormatOption::kStoredElseComputed);
  const double fiber = GetNutrientValue(nutrientKeys::Fiber, request);
  const double carbohydrate = GetNutrientValue(nutrientKeys::Carbohydrate, request);
  if (fiber < 0.0 || carbohydrate < 0.0) return -1.0;
  // Carbohydrate 30 with fiber 5 gives 25; carbohydrate 3 with fiber 5 gives 0, since a negative
  // difference would read as unknown in GetGlycemicLoad.
  return fiber >= carbohydrate ? 0.0 : carbohydrate - fiber;
}

double CBaseFood::GetGlycemicLoad() const {
  bool stored = false;
  const double index = GetGlycemicIndex(0, stored);
  const double carbohydrate = GetGlycemicCarbohydrate(0, stored);
  if (index < 0.0 || carbohydrate < 0.0) return -1.0;
  // An index of 50 with 25 of glycemic carbohydrate gives a load of 12.5.
  return index * carbohydrate / 100.0;
}

// ---- Prices ------------------------------------------------------------------------------------

double PricePerGram(const CBaseFoodInterface& item, const CCost& cost, int format) {
  const double price = cost.GetGramWeight();
  if (!cost.HasGramWeight() || price < 0.0) return -1.0;
  CNutrientFormatOption request(cost.GetAmount(), format, CNutrientFormatOption::kStoredElseComputed);
  // Weighs the amount the price is for: a price of 6 for 300 grams comes out as 0.02 per gram.
  double grams = item.GetWeight(request);
  if (cost.GetMeasureKey() == CQuantityMeasure::kWholeItemKey) {
    // The whole the price is of: the item's own, of which it may hold a share now.
    const auto* food = dynamic_cast<const CBaseFood*>(&item);
    // An item that is not a CBaseFood has no share to ask for and counts as whole.
    const double share = food ? food->GetShareOfWhole() : 1.0;
    // Returning here keeps the division below from dividing by zero; the result is a price of 0,
    // not the -1 for unknown.
    if (share == 0.0) return 0.0;
    // Scales the present weight back up to the whole: 200 grams at a share of 0.25 means 800. A
    // weight of zero or below is left alone and ends as -1.
    if (grams > 0.0) grams /= share;
  }
  return grams > 0.0 ? price / grams : -1.0;
}
