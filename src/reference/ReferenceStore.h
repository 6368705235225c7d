#pragma once
// The containers behind ReferenceLookups.h, shared by the loaders and the lookups of this
// library only.
#include <QString>
#include <map>

#include "reference/ReferenceLookups.h"
#include "util/LongVector.h"

namespace refstore {

struct Lists {
  std::vector<CProductInfo> products;
  std::vector<CSupplierInfo> suppliers;
  std::vector<CFatBlend> fatBlends;
  std::vector<CVDFieldInfo> fields;
  std::vector<CGenderInfo> genders;
  std::vector<CYieldInfo> yields;
  std::vector<CActivityLevelInfo> activityLevels;
  std::vector<CActivityInfo> activities;
  CHACCPTree haccps;
  CBaseFoodGroupTree baseFoodGroups;
  CBaseFoodGroupTree allergenGroups;
  // The arguments of the last complete load of the base-food group tree.
  CLongVector rememberedGroupTypes;
  CLongVector rememberedExcludedKeys;
  std::vector<CNutrientCategoryInfo> categories;
  std::map<int, CClaimNutrientInfo> claimNutrients;
  std::map<int, QString> claims;
  CApplicationTextList applicationTexts;
};

Lists& Store();

}  // namespace refstore
