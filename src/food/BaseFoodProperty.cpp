/*
 * Turns what an item states per yield into figures (net yield, gram weights) and keeps the item's
 * properties, one per yield key. A property holds its cost, cooked yield and measures by value,
 * while the list owns each property through a unique_ptr. Pointers from GetAt and FindByYieldKey
 * therefore stay good until that property is removed or the list is cleared, assigned or
 * destroyed.
 */
#include "food/BaseFoodProperty.h"

#include "reference/ReferenceLists.h"

// (-1, 25) gives 75, as the unset cooked yield counts as 1. A cooked yield above 100 is not
// capped: (120, 0) gives 120.
double CCookedYield::GetNetYieldPercent() const {
  const double cooked = CookedYield >= 0.0 ? CookedYield / 100.0 : 1.0;
  const double kept = PercentRefuse >= 0.0 && PercentRefuse <= 100.0 ? 1.0 - PercentRefuse / 100.0 : 1.0;
  return 100.0 * cooked * kept;
}

// --- CBaseFoodProperty -------------------------------------------------------------------------

void CBaseFoodProperty::Initialize(int yieldKey) {
  YieldKey = yieldKey;
  CookedYield.Reset();
}

void CBaseFoodProperty::Reset() {
  YieldKey = -1;
  Measures.ClearAll();
  Cost.Clear();
  CookedYield.Reset();
}

bool CBaseFoodProperty::HasMeasure(int measureKey) const { return Measures.HasMatch(GetMeasureInfo(measureKey)); }

bool CBaseFoodProperty::StatesServing() const {
  CBaseFoodMeasure serving;
  // The order matters: serving is filled only when Find succeeds, so it is tested only then.
  return Measures.Find(CQuantityMeasure::kServingKey, serving) && !IsProgramMadeServing(serving);
}

bool CBaseFoodProperty::FindExportMeasure(CBaseFoodMeasure& measure) const {
  return FindMeasure(5, measure) || FindMeasure(4, measure);
}

bool CBaseFoodProperty::AddMeasure(const CBaseFoodMeasure& measure) {
  if (!measure.IsValid()) return false;
  return Measures.AddOrReplace(measure);
}

double CBaseFoodProperty::ConvertToGrams(const CQuantityMeasure& amount) const {
  switch (amount.GetMeasureType()) {
    case 1:
      return amount.GetGrams();
    case 2:
    case 3: {
      CBaseFoodMeasure known;
      // Without a matching measure there is no gram weight to go by; callers must test for the
      // negative answer before they add it to a sum.
      if (!FindMeasure(amount.GetMeasure(), known)) return -1.0;
      return known.ConvertToGrams(amount);
    }
    default:
      return -1.0;
  }
}

// After Reset the key is -1, so a property is not valid until Initialize or SetYieldKey gives it
// one. A cooked yield of (80, 120) fails here, although GetNetYieldPercent reads it as 80.
bool CBaseFoodProperty::IsValid() const {
  if (YieldKey <= 0) return false;
  if (HasCookedYield() && !CookedYield.IsValid()) return false;
  if (HasCost() && !Cost.IsValid()) return false;
  return true;
}

// The copy constructor, operator= and Clone all come through here, so a new field must be copied
// here too or clones lose it.
void CBaseFoodProperty::Assign(const CBaseFoodProperty& other) {
  if (this == &other) return;
  YieldKey = other.YieldKey;
  Cost = other.Cost;
  CookedYield = other.CookedYield;
  Measures.Assign(other.Measures);
}

double GetNetYieldPercent(const CBaseFoodProperty* property) {
  return property ? property->GetCookedYield().GetNetYieldPercent() : 100.0;
}

bool HasCost(const CBaseFoodProperty* property) { return property && property->HasCost(); }

// --- CBaseFoodPropertyList ---------------------------------------------------------------------

CBaseFoodProperty* CBaseFoodPropertyList::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return Properties[static_cast<size_t>(index)].get();
}

CBaseFoodProperty* CBaseFoodPropertyList::FindByYieldKey(int yieldKey) const {
  for (const auto& p : Properties)
    if (p->GetYieldKey() == yieldKey) return p.get();
  return nullptr;
}

bool CBaseFoodPropertyList::AddOrReplace(std::unique_ptr<CBaseFoodProperty>& property) {
  if (!property) return false;
  if (CBaseFoodProperty* stored = FindByYieldKey(property->GetYieldKey())) {
    // Copying into the stored object, rather than swapping the pointer, keeps pointers handed out
    // earlier valid.
    stored->Assign(*property);
    return false;
  }
  Properties.push_back(std::move(property));
  return true;
}

bool CBaseFoodPropertyList::Remove(int yieldKey) {
  for (auto it = Properties.begin(); it != Properties.end(); ++it)
    if ((*it)->GetYieldKey() == yieldKey) {
      Properties.erase(it);
      return true;
    }
  return false;
}

void CBaseFoodPropertyList::RemoveAt(int index) {
  // Later properties move down one index, so a loop that removes by index must run from the end.
  if (index >= 0 && index < GetCount()) Properties.erase(Properties.begin() + index);
}

bool CBaseFoodPropertyList::HasMeasure(const CMeasureInfo& measureInfo, int yieldKey) const {
  const CBaseFoodProperty* property = FindByYieldKey(yieldKey);
  return property && property->HasMeasure(measureInfo);
}

bool CBaseFoodPropertyList::Assign(const CBaseFoodPropertyList& other) {
  // Clear would otherwise empty the source before it is copied.
  if (this == &other) return true;
  Clear();
  for (const auto& p : other.Properties) Properties.push_back(p->Clone());
  return true;
}

// A derived list must override this, or its clone is a plain CBaseFoodPropertyList.
std::unique_ptr<CBaseFoodPropertyList> CBaseFoodPropertyList::Clone() const {
  auto clone = std::make_unique<CBaseFoodPropertyList>();
  clone->Assign(*this);
  return clone;
}
