#pragma once
// An amount: a quantity of a measure. How it becomes grams depends on the measure's type:
// weight measures (1) convert by their factor (grams per unit), volume measures (2) through an
// item's density, stand-alone units (3) only through the item's own measure of that key.
#include <QString>

#include "util/MeasureInfo.h"
#include "util/Quantity.h"

class CQuantityMeasure {
 public:
  // The measures every item has: one serving, and the whole item.
  static constexpr int kServingKey = 31;
  static constexpr int kWholeItemKey = 99;

  // No measure (key 0, type 0, factor -1.0), quantity unset (-1.0).
  CQuantityMeasure() = default;
  // The quantity (no text) of the measure of the key; key 0 gives the default measure record.
  CQuantityMeasure(double quantity, int measureKey);
  // As an import reads an amount: the quantity parsed from its text, the measure found by its
  // name (no name: the default measure record).
  CQuantityMeasure(const QString& quantityText, const QString& measureName);

  // Sets the quantity (dropping its text). Key 0 sets the record's key and type to 0 and keeps
  // the rest of it; any other key takes the measure list's record of the key.
  void Set(double quantity, int measureKey);
  // The quantity parses the text; the measure record becomes the list's record of the key.
  void SetText(const QString& quantityText, int measureKey);
  // One half of the amount; the other half stays as it is.
  void SetQuantityText(const QString& quantityText) { Quantity.SetText(quantityText); }
  void SetQuantity(double quantity);
  void SetMeasureKey(int measureKey);

  double GetQuantity() const { return Quantity.GetValue(); }
  const CQuantity& GetQuantityValue() const { return Quantity; }
  const CMeasureInfo& GetMeasure() const { return Measure; }
  int GetMeasureKey() const { return Measure.GetMeasureKey(); }
  int GetMeasureType() const { return Measure.GetMeasureType(); }
  double GetMeasureFactor() const { return Measure.GetConversionFactor(); }

  // Grams of a weight amount (quantity x factor); -1.0 for any other measure type.
  double GetGrams() const;
  // The quantity in another measure of the same type (weight or volume) through the two
  // factors; 0.0 for a measure of another type and for stand-alone units.
  double ConvertQuantityTo(int measureKey) const;

  // The quantity is consistent (at least 0, a typed text parses to the value) and the measure
  // record is valid.
  bool IsValid() const;
  // The quantity is set and the measure has a key.
  bool IsSet() const { return Quantity.IsSet() && GetMeasureKey() > 0; }
  void Clear();

  // Rewrites the amount as the quantity formatter shows it (possibly in another measure of the
  // same system) and parses that text back; returns IsValid. An amount that the formatter
  // leaves without text keeps its quantity; one whose text does not read back stays as it was.
  bool NormalizeQuantityText();

 private:
  CMeasureInfo Measure;
  CQuantity Quantity;
};
