#include "app/VDPreferences.h"

#include "app/NutrientFile.h"

// In the order in which they are read.
const CVDPreferences::ListKey CVDPreferences::kListKeys[6] = {
    {"IngredientFldsDefaultList", &CVDPreferences::IngredientFldsDefaultList, "10000,10001,1001"},
    {"RecipeFoodlistFldsDefaultList", &CVDPreferences::RecipeFoodlistFldsDefaultList, "10000,10001"},
    {"RecipeAnalysisRawFldsDefaultList", &CVDPreferences::RecipeAnalysisRawFldsDefaultList, "10000,10001"},
    {"RecipeAnalysisLabelFldsDefaultList", &CVDPreferences::RecipeAnalysisLabelFldsDefaultList, "10000,10001"},
    {"PersonSummaryFldsDefaultList", &CVDPreferences::PersonSummaryFldsDefaultList, "15000,15001,15003"},
    {"PersonDetailFldsDefaultList", &CVDPreferences::PersonDetailFldsDefaultList, "15000,15001,15003,17000"},
};

int CVDPreferences::LoadAppSettings(int unused) {
  if (!CPreferences::LoadAppSettings(unused)) return 0;
  const QString section = QLatin1String(kSection);
  for (const ListKey& k : kListKeys)
    ReadString(section, QLatin1String(k.key), this->*k.field, QLatin1String(k.defaultValue));
  ReadInt(section, QStringLiteral("RemoveNewLineFromText"), RemoveNewLineFromText, 1, 0, 1);
  return 1;
}

int CVDPreferences::SaveAppSettings() {
  // Nothing is written without a per-user INI file: the program folder's copy is never written.
  if (!HasIniFile() || GetIniFile() == GetProgramIniPath()) return 1;
  const QString section = QLatin1String(kSection);
  // The person lists first, then the others in their reading order.
  // Only what differs from what the files give now, as for the other settings.
  for (int i : {4, 5, 0, 1, 2, 3})
    WriteChangedString(section, QLatin1String(kListKeys[i].key), this->*kListKeys[i].field,
                       QLatin1String(kListKeys[i].defaultValue));
  WriteChangedInt(section, QStringLiteral("RemoveNewLineFromText"), RemoveNewLineFromText, 1);
  return 1;
}

QString CVDPreferences::GetDefaultNutrientsFileName() const { return QLatin1String(nutrientfile::kDefaultFileName); }
