/*
 * Fills and resets a nutrient definition, compares definitions by name and builds the texts shown
 * with a unit. The members work on the object's own fields, while the column title first fetches a
 * definition from the loaded nutrient list. The unit is kept as text and becomes a measure only on
 * request, through the measure list, so that list must be loaded before a unit can be resolved.
 */
#include "reference/NutrientInfo.h"

#include "reference/ReferenceLists.h"
#include "util/MeasureInfo.h"

void CNutrientInfo::Set(int key, bool isCalculated, bool isUserCreated, const QString& name,
                        const QString& abbreviatedName, const QString& unitOfMeasure, int primaryGroup,
                        int secondaryGroup) {
  NutrientKey = key;
  Calculated = isCalculated;
  UserCreated = isUserCreated;
  Name = name;
  AbbreviatedName = abbreviatedName;
  UnitOfMeasure = unitOfMeasure;
  PrimaryGroup = primaryGroup;
  SecondaryGroup = secondaryGroup;
}

void CNutrientInfo::Reset() {
  NutrientKey = -1;
  Name.clear();
  AbbreviatedName.clear();
  PrimaryGroup = 60000;
  SecondaryGroup = 0;
}

namespace {
QString WithUnit(const QString& name, const QString& unit) {
  return unit.isEmpty() ? name : name + QStringLiteral(" (") + unit + QLatin1Char(')');
}
}  // namespace

QString CNutrientInfo::GetNameWithUnit() const { return WithUnit(Name, UnitOfMeasure); }

QString CNutrientInfo::GetAbbreviatedNameWithUnit() const { return WithUnit(AbbreviatedName, UnitOfMeasure); }

bool CNutrientInfo::HasSameName(const CNutrientInfo& other) const {
  return Name.compare(other.Name, Qt::CaseInsensitive) == 0;
}

// Names that differ only in case are not before one another, so the order is strict and can serve
// a sort.
bool CNutrientInfo::IsNameBefore(const CNutrientInfo& other) const {
  return Name.compare(other.Name, Qt::CaseInsensitive) < 0;
}

QString GetNutrientColumnTitle(int nutrientKey, bool abbreviated) {
  const CNutrientInfo info = GetNutrientInfo(nutrientKey);
  if (!info.IsValid()) return QString();
  return WithUnit(abbreviated ? info.GetAbbreviatedName() : info.GetName(), info.GetUnitOfMeasure());
}

bool CNutrientInfo::GetUnitMeasureInfo(CMeasureInfo& measure) const {
  switch (NutrientKey) {
    case 0:
    case 129:
    case 1004:
    case 1005:
    case 1012:
    case 1014:
    case 1015:
      measure = CMeasureInfo();
      return false;
    default:
      break;
  }
  if (UnitOfMeasure.isEmpty()) {
    measure = CMeasureInfo();
    return false;
  }
  // The unit text is matched by name or abbreviation, and an unknown unit normally leaves an
  // invalid record, hence the check below.
  measure = FindMeasureInfo(UnitOfMeasure);
  return measure.IsValid();
}
