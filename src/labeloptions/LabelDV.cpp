/*
 * Reads daily values by walking a static nutrient table that ends in a terminator row; objects
 * hold only a pointer to it, so copying is cheap.
 */
#include "labeloptions/LabelDV.h"
#include "labeloptions/CloneOf.h"

bool CLabelDV::CopyFrom(const CLabelDV& other) {
  m_table = other.m_table;
  return true;
}

// Stops at the terminator: in a table of three rows, index 5 gives the terminator at index 3. A
// negative index gives the first row.
CLabelNutrientDefinition CLabelDV::GetRow(int index) const {
  const CLabelNutrientDefinition* row = m_table;
  for (int i = 0; i < index && !row->IsTerminator(); ++i) ++row;
  return *row;
}

CLabelNutrientDefinition CLabelDV::FindRow(int nutrientKey) const { return FindLabelNutrientRow(m_table, nutrientKey); }

// The terminator is tested first so that its own DailyValue is not taken for an answer.
double CLabelDV::GetDailyValue(int nutrientKey) const {
  const CLabelNutrientDefinition row = FindRow(nutrientKey);
  return row.IsTerminator() ? -1.0 : row.DailyValue;
}

std::unique_ptr<CLabelDV> CLabelDVUSAdult::Clone() const { return CloneOf<CLabelDV>(*this); }
std::unique_ptr<CLabelDV> CLabelDVUSChildToddlers::Clone() const { return CloneOf<CLabelDV>(*this); }
std::unique_ptr<CLabelDV> CLabelDVCanadaAdult::Clone() const { return CloneOf<CLabelDV>(*this); }
std::unique_ptr<CLabelDV> CLabelDVCanadaChild::Clone() const { return CloneOf<CLabelDV>(*this); }
std::unique_ptr<CLabelDV> CLabelDVUSChildInfants::Clone() const { return CloneOf<CLabelDV>(*this); }
