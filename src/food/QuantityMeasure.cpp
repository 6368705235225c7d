#include "food/QuantityMeasure.h"

#include <cmath>

#include "food/QuantityFormatter.h"
#include "reference/ReferenceLists.h"

namespace {
// A quantity that is not a number is no quantity.
double SetOrUnset(double quantity) { return std::isnan(quantity) ? -1.0 : quantity; }
}  // namespace

CQuantityMeasure::CQuantityMeasure(double quantity, int measureKey) {
  Quantity.SetValue(SetOrUnset(quantity));
  if (measureKey != 0) Measure = GetMeasureInfo(measureKey);
}

CQuantityMeasure::CQuantityMeasure(const QString& quantityText, const QString& measureName) {
  Quantity.SetText(quantityText);
  if (!measureName.isEmpty()) Measure = FindMeasureInfo(measureName);
}

void CQuantityMeasure::Set(double quantity, int measureKey) {
  Quantity.SetValue(SetOrUnset(quantity));
  if (measureKey == 0) {
    Measure.SetMeasureKey(0);
    Measure.SetMeasureType(0);
  } else {
    Measure = GetMeasureInfo(measureKey);
  }
}

void CQuantityMeasure::SetQuantity(double quantity) { Quantity.SetValue(SetOrUnset(quantity)); }

void CQuantityMeasure::SetMeasureKey(int measureKey) {
  CQuantity quantity = Quantity;
  Set(0.0, measureKey);
  Quantity = quantity;
}

void CQuantityMeasure::SetText(const QString& quantityText, int measureKey) {
  Quantity.SetText(quantityText);
  Measure = GetMeasureInfo(measureKey);
}

double CQuantityMeasure::GetGrams() const {
  if (GetMeasureType() != 1) return -1.0;
  return GetQuantity() * GetMeasureFactor();
}

double CQuantityMeasure::ConvertQuantityTo(int measureKey) const {
  const CMeasureInfo target = GetMeasureInfo(measureKey);
  if (target.GetMeasureType() != GetMeasureType()) return 0.0;
  if (GetMeasureType() != 1 && GetMeasureType() != 2) return 0.0;
  return GetQuantity() * GetMeasureFactor() / target.GetConversionFactor();
}

bool CQuantityMeasure::IsValid() const { return Quantity.IsConsistent() && Measure.IsValid(); }

void CQuantityMeasure::Clear() {
  Measure = CMeasureInfo();
  Quantity.Clear();
}

bool CQuantityMeasure::NormalizeQuantityText() {
  double quantity = GetQuantity();
  int measureKey = GetMeasureKey();
  const QString text = CQuantityFormatter::FormatQuantity(quantity, measureKey);
  CQuantity shown;
  if (text.isEmpty()) {
    shown.SetValue(quantity);  // nothing to show: keep the quantity rather than clear it
  } else {
    shown.SetText(text);
    // A text that does not read back (a number too long for the reader) would leave the old
    // quantity under the new measure: keep the amount as it was.
    if (!shown.IsConsistent()) return IsValid();
  }
  if (measureKey != GetMeasureKey()) Measure = GetMeasureInfo(measureKey);
  Quantity = shown;
  return IsValid();
}
