#pragma once
// The definition of one nutrient (a row of UNutrientInfo): key, names, unit, category and flags.
#include <QString>

#include "database/DaxConnectionFwd.h"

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

  // Writes the definition to UNutrientInfo: a new row with a key below 1 gets a new random key
  // (written back); an existing row is overwritten field by field, its key never. 0 saved;
  // 1 failed ("primary key is less than 0" alone for an existing row of key 0 or less);
  // 2 a nutrient of that key or name exists (the text names it when it is loaded); 3 a value
  // the row needs is missing. The process-wide nutrient list is not changed.
  int SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText);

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
