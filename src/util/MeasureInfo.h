#pragma once
// The measure record: key, type, names and conversion factor of one measure of the measure
// reference list. The type decides what the factor means: 1 weight (grams per unit), 2 volume
// (size of one unit in the common volume unit, millilitres), 3 stand-alone unit (not used for
// conversion).
#include <QString>
#include <cstdio>

class CMeasureInfo {
 public:
  // Key 0, type 0, empty names, conversion factor -1.0: what lookups answer for an absent key.
  CMeasureInfo() = default;
  CMeasureInfo(int measureKey, int measureType, double conversionFactor, const QString& name,
               const QString& abbreviation)
      : MeasureKey(measureKey),
        MeasureType(measureType),
        Name(name),
        Abbreviation(abbreviation),
        ConversionFactor(conversionFactor) {}

  int GetMeasureKey() const { return MeasureKey; }
  void SetMeasureKey(int key) { MeasureKey = key; }
  int GetMeasureType() const { return MeasureType; }
  void SetMeasureType(int type) { MeasureType = type; }
  QString GetName() const { return Name; }
  QString GetAbbreviation() const { return Abbreviation; }
  double GetConversionFactor() const { return ConversionFactor; }

  // Key at least 1, type at least 1 and a factor above 0.
  bool IsValid() const { return MeasureKey >= 1 && MeasureType >= 1 && ConversionFactor > 0.0; }
  bool HasKey() const { return MeasureKey > 0; }
  bool IsWeightMeasure() const { return MeasureType == 1; }
  bool IsVolumeMeasure() const { return MeasureType == 2; }

  // 0 US customary (keys 1, 2, 3, 6, 7, 10, 13, 14, 15), 1 metric (8, 9, 11, 12, 16, 17),
  // -1 any other key. Quantities are converted within one system only.
  int GetMeasureSystem() const;
  bool IsSystemOneMeasure() const { return GetMeasureSystem() == 1; }
  bool IsSystemZeroMeasure() const { return GetMeasureSystem() == 0; }
  // The metric measures (keys 8, 9, 11, 12, 16 and 17).
  bool IsMetricMeasure() const { return GetMeasureSystem() == 1; }

  // Writes "Measure: <key>".
  void Dump(std::FILE* stream) const;

 private:
  int MeasureKey = 0;
  int MeasureType = 0;
  QString Name;
  QString Abbreviation;
  double ConversionFactor = -1.0;
};
