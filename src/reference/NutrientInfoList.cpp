#include <iterator>
#include <map>
#include <vector>

#include "reference/ReferenceLists.h"

namespace {
std::map<int, CNutrientInfo>& Nutrients() {
  static std::map<int, CNutrientInfo> nutrients;
  return nutrients;
}
// The nutrients in the map's order, for reading by place: callers walk the list by index, which
// on the map alone took a step through it for every place (the field lists' 146 nutrients cost
// about 10,000 steps at every start-up). Kept as the map changes, which only the loads do.
std::vector<const CNutrientInfo*>& InKeyOrder() {
  static std::vector<const CNutrientInfo*> order;
  return order;
}
}  // namespace

bool StoreNutrientInfo(const CNutrientInfo& nutrient) {
  auto& nutrients = Nutrients();
  const auto [it, stored] = nutrients.emplace(nutrient.GetNutrientKey(), nutrient);
  if (!stored) return false;
  auto& order = InKeyOrder();
  if (std::next(it) == nutrients.end()) {
    order.push_back(&it->second);  // the loads store the nutrients by rising key
  } else {
    order.clear();
    for (const auto& [key, entry] : nutrients) order.push_back(&entry);
  }
  return true;
}

void ClearNutrientInfoList() {
  Nutrients().clear();
  InKeyOrder().clear();
}

int GetNutrientCount() { return static_cast<int>(Nutrients().size()); }

CNutrientInfo GetNutrientInfo(int nutrientKey) {
  const auto& nutrients = Nutrients();
  auto it = nutrients.find(nutrientKey);
  return it == nutrients.end() ? CNutrientInfo() : it->second;
}

bool IsCalculatedNutrient(int nutrientKey) {
  const auto& nutrients = Nutrients();
  const auto it = nutrients.find(nutrientKey);
  return it == nutrients.end() ? CNutrientInfo().IsCalculated() : it->second.IsCalculated();
}

bool HasNutrientInfo(int nutrientKey) { return Nutrients().count(nutrientKey) > 0; }

CNutrientInfo GetNutrientInfoAt(int index) {
  const auto& order = InKeyOrder();
  if (index < 0 || index >= static_cast<int>(order.size())) return CNutrientInfo();
  return *order[static_cast<size_t>(index)];
}

CNutrientInfo GetNutrientInfoByName(const QString& name) {
  const QString trimmed = name.trimmed();
  if (!trimmed.isEmpty()) {
    for (const auto& [key, nutrient] : Nutrients())
      if (nutrient.GetName().compare(trimmed, Qt::CaseInsensitive) == 0) return nutrient;
  }
  // Not found: a clean default, not a reset copy of some other nutrient.
  return CNutrientInfo();
}
