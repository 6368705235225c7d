#include "report/framework/BaseFoodlistColumnProperties.h"

#include "food/ProxyBaseFood.h"
#include "report/framework/FoodRowColors.h"
#include "report/framework/ItemCodeText.h"
#include "util/DisplayTexts.h"

using reportframework::CodeText;

COLORREF CBaseFoodlistColumnItemProperties::GetTextColor() const {
  return reportframework::GetFoodRowColors(m_row.GetObjectType(), m_row.GetKey()).text;
}

COLORREF CBaseFoodlistColumnItemProperties::GetBackgroundColor() const {
  return reportframework::GetFoodRowColors(m_row.GetObjectType(), m_row.GetKey()).background;
}

QString CBaseFoodlistItemNameColumnItemProperties::GetText() const {
  const int yieldIndex = GetRow().GetSelectedYieldIndex();
  return yieldIndex < 0 ? GetRow().GetName() : GetRow().GetYieldAt(yieldIndex).GetName();
}

QString CBaseFoodlistUserCodeColumnItemProperties::GetText() const { return GetRow().GetUserCode(); }

QString CBaseFoodlistGramWeightColumnItemProperties::GetText() const {
  const double grams = GetRow().GetBasisWeight();
  return grams > 0.0 ? FormatNumberText(grams, -1, false) : QString();
}

QString CBaseFoodlistTARQCodeColumnItemProperties::GetText() const { return CodeText(GetRow().GetTarqCode()); }
QString CBaseFoodlistUSDACodeColumnItemProperties::GetText() const { return CodeText(GetRow().GetUSDACode()); }
QString CBaseFoodlistProductColumnItemProperties::GetText() const { return GetRow().GetProductName(); }
QString CBaseFoodlistSupplierColumnItemProperties::GetText() const { return GetRow().GetSupplierName(); }

QString CBaseFoodlistNutrientColumnItemProperties::GetText() const {
  CNutrientSearchCriterion record;
  if (!GetRow().FindNutrientValue(record, m_nutrientKey)) return {};
  return FormatNumberText(record.GetValue(), -1, false);
}
