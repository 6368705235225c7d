#pragma once
// The definition of one nutrient (a row of UNutrientInfo): key, names, unit, category and flags.
#include <QString>

class CMeasureInfo;

class CNutrientInfo {
 public:
  CNutrientInfo() = default;
  CNutrientInfo(const CNutrientInfo&) = default;
  CNutrientInfo& operator=(const CNutrientInfo&) = default;
  virtual ~CNutrientInfo() = default;

  // All eight fields in the order the loader reads them.
  void Set(int key, bool isCalculated, bool isUserCreated, const QString& name, const QString& abbreviatedName,
           const QString& unitOfMeasure, int primaryGroup, int secondaryGroup);
  // Key -1, names empty, no category; the unit and both flags stay.
  void Reset();

  int GetNutrientKey() const { return NutrientKey; }
  void SetNutrientKey(int key) { NutrientKey = key; }
  int GetPrimaryGroup() const { return PrimaryGroup; }
  void SetPrimaryGroup(int group) { PrimaryGroup = group; }
  int GetSecondaryGroup() const { return SecondaryGroup; }
  void SetSecondaryGroup(int rank) { SecondaryGroup = rank; }

  // Keys 1015 and 1016 are always computed, whatever the flag says.
  bool IsCalculated() const { return NutrientKey == 1015 || NutrientKey == 1016 || Calculated; }
  void SetIsCalculated(bool calculated) { Calculated = calculated; }
  bool IsUserCreated() const { return UserCreated; }
  void SetIsUserCreated(bool userCreated) { UserCreated = userCreated; }

  QString GetName() const { return Name; }
  void SetName(const QString& name) { Name = name; }
  QString GetAbbreviatedName() const { return AbbreviatedName; }
  void SetAbbreviatedName(const QString& name) { AbbreviatedName = name; }
  QString GetUnitOfMeasure() const { return UnitOfMeasure; }
  void SetUnitOfMeasure(const QString& unit) { UnitOfMeasure = unit; }

  bool IsValid() const { return NutrientKey >= 0; }

  // "Name (unit)", or the name alone without a unit.
  QString GetNameWithUnit() const;
  QString GetAbbreviatedNameWithUnit() const;
  // Names compared without regard to case.
  bool HasSameName(const CNutrientInfo& other) const;
  bool IsNameBefore(const CNutrientInfo& other) const;

  // The measure that the unit names. Energy and the computed and pseudo nutrients have no unit
  // measure: the out record is reset and the answer is false. Otherwise true when the unit
  // names a valid measure.
  bool GetUnitMeasureInfo(CMeasureInfo& measure) const;

 private:
  int NutrientKey = -1;
  int PrimaryGroup = 60000;
  int SecondaryGroup = 0;
  bool Calculated = false;
  bool UserCreated = true;
  QString Name;
  QString AbbreviatedName;
  QString UnitOfMeasure;
};

// Column title of a nutrient: its name (or abbreviated name) followed by " (unit)" when it has a
// unit; empty for a key without definition.
QString GetNutrientColumnTitle(int nutrientKey, bool abbreviated);
