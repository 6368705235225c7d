#pragma once
// Ingredients in XML interchange files: the common part, then the nutrient values. A maker's
// ingredient (maker's code above 0, not in group 110), which the receiving database holds
// already, is written as an update record carrying only the weight of its nutrient data basis.
#include "xml/XMLBaseFood.h"

class CXMLIngredient : public CXMLBaseFood {
 public:
  // The weight of the nutrient data basis; the measure and yield of its fix-up.
  static constexpr int kBasisNutrientKey = 1001;
  static constexpr int kBasisMeasureKey = 5;
  static constexpr int kBasisYieldKey = 1;

  QString GetTagName() const override { return QStringLiteral("ingredient"); }
  int GetDataType() const override { return 1; }
  bool ReadFromNode(CXMLDataNode& element, CBaseFoodInterface& item, QString& errorText) override;
  bool WriteToNode(CXMLDataNode& element, CBaseFoodInterface& item) override;

 protected:
  bool IsItemOfType(const CBaseFoodInterface& item) const override;
  QString NotOfTypeText() const override { return QStringLiteral("Not an ingredient."); }
  QString CannotCreateText() const override { return QStringLiteral("Unable to create new Ingredient object."); }
};
