#pragma once
// The Value column of the nutrient search grid: the amount in short form (a negative amount
// shows empty). Its items are editable so that the user can type a new amount.
#include "report/framework/NutrientSearchColumnProperties.h"

class CNutrientSearchValueColumnItemProperties : public CNutrientSearchColumnItemProperties {
 public:
  using CNutrientSearchColumnItemProperties::CNutrientSearchColumnItemProperties;
  QString GetText() const override;
};

class CNutrientSearchValueColumnProperties : public CNutrientSearchColumnProperties {
 public:
  QString GetCaption() const override { return QStringLiteral("Value"); }
  int GetWidth() const override { return 70; }
  int GetAlignment() const override { return 2; }
  std::unique_ptr<CNutrientSearchColumnItemProperties> CreateItemProperties(
      const CNutrientSearchCriterion& criterion) const override {
    return std::make_unique<CNutrientSearchValueColumnItemProperties>(criterion);
  }
  // The base's fill, then the item is marked editable.
  void FillRecordItem(const CNutrientSearchCriterion& criterion, reportframework::ReportRecordItem& item,
                      bool keepCaption) override;
};
