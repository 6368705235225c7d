/*
 * Writes and reads ingredient elements, adding nutrient values to the common part that the base
 * class handles. Writing chooses between full nutrient data and an update record that carries the
 * basis weight alone. Reading takes the common part, then the nutrient values, then fills in a
 * missing basis weight, and finally lets the ingredient judge its own validity.
 */
#include "xml/XMLIngredient.h"

#include "food/BaseFoodProperty.h"
#include "food/Ingredient.h"
#include "reference/NutrientList.h"
#include "reference/ReferenceRecords.h"
#include "xml/XMLDataNode.h"

bool CXMLIngredient::IsItemOfType(const CBaseFoodInterface& item) const {
  return dynamic_cast<const CIngredient*>(&item) != nullptr;
}

bool CXMLIngredient::WriteToNode(CXMLDataNode& element, CBaseFoodInterface& item) {
  if (!IsItemOfType(item)) return false;
  CXMLBaseFood::WriteToNode(element, item);
  if (item.GetTarqCode() > 0 && !item.IsInGroup(kProtectedGroupKey)) {
    // An item without a nutrient list gets -1 as its basis.
    const double basis = item.GetNutrientList() ? item.GetNutrientList()->GetAmount(kBasisNutrientKey) : -1.0;
    CXMLDataNode* data = element.AddChild(QStringLiteral("nutrientData"));
    data->SetAttribute(QStringLiteral("nutrientId"), kBasisNutrientKey);
    data->SetAttribute(QStringLiteral("value"), EncodeNutrientValue(basis));
    element.SetAttribute(QStringLiteral("recordType"), "update");
  } else {
    WriteNutrientData(element, item);
  }
  return true;
}

bool CXMLIngredient::ReadFromNode(CXMLDataNode& element, CBaseFoodInterface& item, QString& errorText) {
  auto* ingredient = dynamic_cast<CIngredient*>(&item);
  if (!ingredient) return false;
  if (!CXMLBaseFood::ReadFromNode(element, item, errorText)) return false;
  for (CXMLDataNode* data : element.FindChildren(QStringLiteral("nutrientData"))) ReadNutrientData(*data, item);
  // Looked up after the nutrientData elements are read, so a weight from the file takes precedence
  // over the fix-up.
  const double basis = item.GetNutrientList() ? item.GetNutrientList()->GetAmount(kBasisNutrientKey) : -1.0;
  if (basis <= 0.0) {
    if (const CBaseFoodProperty* property = item.GetProperty(kBasisYieldKey)) {
      CBaseFoodMeasure measure;
      // With a basis of 0 and a stored measure of 100 grams, nutrient 1001 becomes 100; if the
      // property lacks the measure, it becomes -1.
      const double grams = property->FindMeasure(kBasisMeasureKey, measure) ? measure.GetGramWeight() : -1.0;
      item.SetNutrientValue(kBasisNutrientKey, grams);
    }
  }
  if (ingredient->IsValid()) return true;
  errorText += ingredient->GetErrorText();
  return false;
}
