#include <map>

#include "reference/ReferenceLists.h"

namespace {
std::map<int, CNutrientInfo>& Nutrients() {
  static std::map<int, CNutrientInfo> nutrients;
  return nutrients;
}
}  // namespace

bool StoreNutrientInfo(const CNutrientInfo& nutrient) {
  return Nutrients().emplace(nutrient.GetNutrientKey(), nutrient).second;
}

void ClearNutrientInfoList() { Nutrients().clear(); }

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
  const auto& nutrients = Nutrients();
  if (index < 0 || index >= static_cast<int>(nutrients.size())) return CNutrientInfo();
  return std::next(nutrients.begin(), index)->second;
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
