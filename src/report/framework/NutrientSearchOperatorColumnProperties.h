#pragma once
// The operator column of the nutrient search grid: "=", ">", "<", ">=" or "<=" for the codes 0
// to 4; any other code shows "=".
#include "report/framework/NutrientSearchColumnProperties.h"

class CNutrientSearchOperatorColumnItemProperties : public CNutrientSearchColumnItemProperties {
 public:
  using CNutrientSearchColumnItemProperties::CNutrientSearchColumnItemProperties;
  QString GetText() const override;
};

class CNutrientSearchOperatorColumnProperties : public CNutrientSearchColumnProperties {
 public:
  QString GetCaption() const override { return {}; }
  int GetWidth() const override { return 40; }
  int GetAlignment() const override { return 0; }
  std::unique_ptr<CNutrientSearchColumnItemProperties> CreateItemProperties(
      const CNutrientSearchCriterion& criterion) const override {
    return std::make_unique<CNutrientSearchOperatorColumnItemProperties>(criterion);
  }
};
