#pragma once
// The Nutrients column of the nutrient search grid: the nutrient's name with its unit; empty
// for key -1.
#include "report/framework/NutrientSearchColumnProperties.h"

class CNutrientSearchNameColumnItemProperties : public CNutrientSearchColumnItemProperties {
 public:
  using CNutrientSearchColumnItemProperties::CNutrientSearchColumnItemProperties;
  QString GetText() const override;
};

class CNutrientSearchNameColumnProperties : public CNutrientSearchColumnProperties {
 public:
  QString GetCaption() const override { return QStringLiteral("Nutrients"); }
  int GetWidth() const override { return 20; }
  int GetAlignment() const override { return 0; }
  std::unique_ptr<CNutrientSearchColumnItemProperties> CreateItemProperties(
      const CNutrientSearchCriterion& criterion) const override {
    return std::make_unique<CNutrientSearchNameColumnItemProperties>(criterion);
  }
};
