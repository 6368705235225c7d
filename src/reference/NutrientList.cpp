/*
 * Holds nutrient amounts by key and answers questions about them, with -1 standing for a missing
 * amount. Reads go through GetValue, which derives some keys from stored ones and finds the rest
 * in the vector or, for an indexed list, in a hash of pointers into that vector. The vector owns
 * the values, so whatever adds, removes or replaces them must keep the hash in step. CreateStorage
 * has to succeed before values can be added.
 */
#include "reference/NutrientList.h"

#include <QStringList>
#include <QTextStream>
#include <cmath>
#include <new>

#include "reference/ReferenceLists.h"

// --- CNutrientValue ----------------------------------------------------------------------------

double CNutrientValue::Normalize(double amount) {
  // A NaN or negative amount becomes exactly -1, the value SumOfPresent compares against.
  if (std::isnan(amount) || amount < 0.0) return -1.0;
  return amount == 0.0 ? 0.0 : amount;  // negative zero becomes plain zero
}

double CNutrientValue::Scale(double factor) {
  // A missing amount is not multiplied, so it stays missing whatever the factor.
  if (!IsMissing()) Amount = Normalize(Amount * factor);
  return Amount;
}

CNutrientValue CNutrientValue::operator+=(const CNutrientValue& other) {
  // Missing plus 3 gives 3, 2 plus 3 gives 5, and adding a missing amount changes nothing.
  if (other.Amount >= 0.0) Amount = IsMissing() ? other.Amount : Normalize(Amount + other.Amount);
  return *this;
}

bool CNutrientValue::IsCalculated() const { return IsCalculatedNutrient(NutrientKey); }

void CNutrientValue::Dump(QTextStream& out) const { out << QString::asprintf("%d\t%.4f\n", NutrientKey, Amount); }

// --- CBasicNutrientList ------------------------------------------------------------------------

CBasicNutrientList::CBasicNutrientList() = default;

CBasicNutrientList::~CBasicNutrientList() = default;

bool CBasicNutrientList::CreateStorage() {
  try {
    Values = std::make_unique<std::vector<std::unique_ptr<CNutrientValue>>>();
    // The index points into the vector just replaced, so its entries must go too.
    KeyIndex.clear();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

int CBasicNutrientList::GetCount() const { return Values ? static_cast<int>(Values->size()) : 0; }

const CNutrientValue* CBasicNutrientList::GetAt(int i) const {
  if (i < 0 || i >= GetCount()) return nullptr;
  return (*Values)[static_cast<size_t>(i)].get();
}

// Looks at stored values only, never derived ones. The scan runs to the end, so a repeated key
// gives its last place.
int CBasicNutrientList::IndexOf(int key) const {
  int found = -1;
  for (int i = 0; i < GetCount(); ++i)
    if ((*Values)[static_cast<size_t>(i)]->GetKey() == key) found = i;
  return found;
}

// False means there is no answer for the key; true may still come with a missing amount. The
// derived keys are handled first, so a value stored under one of them is not read here.
bool CBasicNutrientList::GetValue(CNutrientValue& value) const {
  using namespace nutrientKeys;
  const int key = value.GetKey();
  switch (key) {
    case CaloriesFromFat:
    case CaloriesFromSatTransFat:
    case Computed1015:
      return AnswerFatEnergy(value);
    case NetCarbohydrate:
      return AnswerNetCarbohydrate(value);
    case EnergyKilojoules: {
      CNutrientValue energy(Energy);
      if (!GetValue(energy)) return false;
      // 100 kcal gives 418.4 kJ; missing energy is passed on as missing instead of being
      // multiplied.
      value.Set(key, energy.IsMissing() ? -1.0 : 4.184 * energy.GetAmount());
      return true;
    }
    default:
      break;
  }
  const CNutrientValue* stored = nullptr;
  if (Indexed) {
    stored = KeyIndex.value(key, nullptr);
  } else {
    stored = GetAt(IndexOf(key));
  }
  if (!stored) return false;
  value.Set(stored->GetKey(), stored->GetAmount());
  return true;
}

// 9 kcal per gram of the fat key, capped by the energy it is part of.
bool CBasicNutrientList::AnswerFatEnergy(CNutrientValue& value) const {
  using namespace nutrientKeys;
  int fatKey = TotalFat;
  int capKey = Energy;
  if (value.GetKey() == CaloriesFromSatTransFat) {
    fatKey = SaturatedTransFat;
    // This cap is itself a derived value, so the GetValue call below comes back here once more and
    // caps it by the energy.
    capKey = CaloriesFromFat;
  } else if (value.GetKey() == Computed1015) {
    fatKey = FatInputOf1015;
    capKey = CaloriesFromFat;
  }
  CNutrientValue fat(fatKey);
  if (!GetValue(fat)) return false;
  CNutrientValue cap(capKey);
  GetValue(cap);  // not answered: stays missing
  const double fromFat = fat.IsMissing() ? -1.0 : 9.0 * fat.GetAmount();
  const double capAmount = cap.GetAmount();
  // 20 g of fat give 180, which an energy of 100 cuts to 100; 5 g give 45 and stay. A cap that is
  // zero or missing does not limit, and a missing fat amount stays -1.
  value.SetAmount(capAmount > 0.0 && capAmount < fromFat ? capAmount : fromFat);
  return true;
}

bool CBasicNutrientList::AnswerNetCarbohydrate(CNutrientValue& value) const {
  using namespace nutrientKeys;
  CNutrientValue carbohydrate(Carbohydrate);
  if (!GetValue(carbohydrate)) return false;
  if (carbohydrate.IsMissing()) {
    value.SetAmount(-1.0);
    return true;
  }
  // Missing fibre or sugar alcohols count as zero, so they don't make the result missing.
  auto presentOrZero = [this](int key) {
    CNutrientValue v(key);
    return GetValue(v) && v.GetAmount() >= 0.0 ? v.GetAmount() : 0.0;
  };
  const double net = carbohydrate.GetAmount() - (presentOrZero(Fiber) + presentOrZero(SugarAlcohols));
  // 30 g less 5 and 10 gives 15; 10 g less 8 and 4 would be -2 and is reported as missing.
  value.SetAmount(net >= 0.0 ? net : -1.0);
  return true;
}

double CBasicNutrientList::GetAmount(int key) const {
  CNutrientValue value(key);
  return GetValue(value) ? value.GetAmount() : -1.0;
}

bool CBasicNutrientList::HasValue(int key) const {
  CNutrientValue value(key);
  return GetValue(value);
}

// Refuses a key that already has an answer, derived ones included, and a key the nutrient list
// marks as calculated. The returned pointer belongs to the list and lasts until that value is
// removed or replaced.
const CNutrientValue* CBasicNutrientList::AddValue(int key, double amount) {
  if (!Values || HasValue(key)) return nullptr;
  try {
    auto value = std::make_unique<CNutrientValue>(key, amount);
    if (value->IsCalculated()) return nullptr;
    CNutrientValue* stored = value.get();
    Values->push_back(std::move(value));
    if (Indexed) {
      try {
        KeyIndex[key] = stored;
      } catch (const std::bad_alloc&) {
        // Takes the value out again so that vector and index agree after the failure.
        Values->pop_back();
        return nullptr;
      }
    }
    return stored;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

bool CBasicNutrientList::ReplaceValue(const CNutrientValue& value) {
  // Remove also succeeds when the key is absent, so this adds a value that was not there. The new
  // value goes to the end of the list.
  return Remove(value.GetKey()) && AddValue(value) != nullptr;
}

bool CBasicNutrientList::SetValue(const CNutrientValue& value) {
  return HasValue(value.GetKey()) ? ReplaceValue(value) : AddValue(value) != nullptr;
}

bool CBasicNutrientList::SetNutrientValue(int key, double amount) {
  // Calculated nutrients are not stored, yet the call counts as a success, so a caller can pass
  // every nutrient through.
  if (IsCalculatedNutrient(key)) return true;
  return SetValue(CNutrientValue(key, amount));
}

double CBasicNutrientList::SumOfPresent(double a, double b) {
  // The missing mark must not enter the sum: 3 and -1 give 3, not 2, and two missing amounts stay
  // missing.
  if (a == -1.0) return b;
  if (b == -1.0) return a;
  return a + b;
}

bool CBasicNutrientList::AccumulateValue(const CNutrientValue& value) {
  // Asks for a stored value, because HasValue would also count a derived one.
  if (IndexOf(value.GetKey()) < 0) return AddValue(value) != nullptr;
  CNutrientValue current(value.GetKey());
  if (!GetValue(current)) return false;
  return ReplaceValue(CNutrientValue(value.GetKey(), SumOfPresent(current.GetAmount(), value.GetAmount())));
}

bool CBasicNutrientList::Remove(int key) {
  if (!Values) return false;
  const int i = IndexOf(key);
  if (i < 0) return true;
  Values->erase(Values->begin() + i);
  if (Indexed) KeyIndex.remove(key);
  return true;
}

void CBasicNutrientList::Clear() {
  if (Values) Values->clear();
  if (Indexed) KeyIndex.clear();
}

void CBasicNutrientList::BuildIndex() {
  if (!Indexed) return;
  KeyIndex.clear();
  for (int i = 0; i < GetCount(); ++i) {
    CNutrientValue* v = (*Values)[static_cast<size_t>(i)].get();
    if (!KeyIndex.contains(v->GetKey())) KeyIndex.insert(v->GetKey(), v);  // a repeated key keeps its first value
  }
}

// The old values go first, so a false answer leaves the list with those copied before the refusal.
// The values are copied, not shared.
bool CBasicNutrientList::CopyFrom(const CBasicNutrientList& other) {
  if (&other == this) return true;
  Clear();
  for (int i = 0; i < other.GetCount(); ++i)
    if (!AddValue(*other.GetAt(i))) return false;
  BuildIndex();
  return true;
}

bool CBasicNutrientList::FillClone(CBasicNutrientList& clone) const {
  return clone.CreateStorage() && clone.CopyFrom(*this);
}

std::unique_ptr<CBasicNutrientList> CBasicNutrientList::Clone() const {
  auto clone = std::make_unique<CBasicNutrientList>();
  if (!FillClone(*clone)) return nullptr;
  return clone;
}

// Builds this class's own type, so a copy taken through the base keeps its kind.
std::unique_ptr<CNutrientList> CNutrientList::Clone() const {
  auto clone = std::make_unique<CNutrientList>();
  if (!FillClone(*clone)) return nullptr;
  return clone;
}

bool CBasicNutrientList::Merge(const CBasicNutrientList& other) {
  if (!Values) return false;
  try {
    // The result is built aside, so running out of memory leaves the list as it was.
    auto merged = std::make_unique<std::vector<std::unique_ptr<CNutrientValue>>>();
    merged->reserve(Values->size() + static_cast<size_t>(other.GetCount()));
    // Own values without a counterpart come first, then the other list's in its order: {A 2, B 3}
    // merged with {B 4, C 1} gives {A 2, B 7, C 1}.
    for (const auto& own : *Values)
      if (other.IndexOf(own->GetKey()) < 0) merged->push_back(std::make_unique<CNutrientValue>(*own));
    for (int i = 0; i < other.GetCount(); ++i) {
      const CNutrientValue* theirs = other.GetAt(i);
      const CNutrientValue* own = GetAt(IndexOf(theirs->GetKey()));
      const double amount = own ? SumOfPresent(own->GetAmount(), theirs->GetAmount()) : theirs->GetAmount();
      merged->push_back(std::make_unique<CNutrientValue>(theirs->GetKey(), amount));
    }
    Values = std::move(merged);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The index still points at the values freed with the old vector and must be rebuilt before the
  // next lookup.
  BuildIndex();
  return true;
}

void CBasicNutrientList::Scale(double factor) {
  if (!Values || std::isnan(factor) || factor < 0.0) return;
  for (auto& value : *Values) value->SetAmount(value->GetAmount() * factor);
}

bool CBasicNutrientList::HasWeight() const {
  CNutrientValue weight(nutrientKeys::Weight);
  return GetValue(weight) && weight.GetAmount() > 0.0;
}

bool CBasicNutrientList::SetWeight(double grams) { return ReplaceValue(CNutrientValue(nutrientKeys::Weight, grams)); }

void CBasicNutrientList::ScaleToWeight(double grams) {
  // The check for a weight above zero keeps the division defined. From 50 g to 100 g the factor is
  // 2, and the stored weight is scaled along with the rest.
  if (HasWeight() && grams >= 0.0) Scale(grams / GetWeight());
}

// Lists stored keys in storage order; derived keys that GetValue could answer do not appear.
QString CBasicNutrientList::GetKeysText() const {
  QStringList keys;
  for (int i = 0; i < GetCount(); ++i) keys << QString::number(GetAt(i)->GetKey());
  return keys.join(QLatin1Char(','));
}
