#include "app/VDPreferences.h"

#include "app/NutrientFile.h"

int CVDPreferences::LoadAppSettings(int unused) {
  if (!CPreferences::LoadAppSettings(unused)) return 0;
  const QString section = QLatin1String(kSection);
  ReadString(section, QStringLiteral("IngredientFldsDefaultList"), IngredientFldsDefaultList,
             QStringLiteral("10000,10001,1001"));
  ReadString(section, QStringLiteral("RecipeFoodlistFldsDefaultList"), RecipeFoodlistFldsDefaultList,
             QStringLiteral("10000,10001"));
  ReadString(section, QStringLiteral("RecipeAnalysisRawFldsDefaultList"), RecipeAnalysisRawFldsDefaultList,
             QStringLiteral("10000,10001"));
  ReadString(section, QStringLiteral("RecipeAnalysisLabelFldsDefaultList"), RecipeAnalysisLabelFldsDefaultList,
             QStringLiteral("10000,10001"));
  ReadString(section, QStringLiteral("PersonSummaryFldsDefaultList"), PersonSummaryFldsDefaultList,
             QStringLiteral("15000,15001,15003"));
  ReadString(section, QStringLiteral("PersonDetailFldsDefaultList"), PersonDetailFldsDefaultList,
             QStringLiteral("15000,15001,15003,17000"));
  ReadInt(section, QStringLiteral("RemoveNewLineFromText"), RemoveNewLineFromText, 1);
  return 1;
}

int CVDPreferences::SaveAppSettings() {
  // Nothing is written without a per-user INI file: the program folder's copy is never written.
  if (!HasIniFile() || GetIniFile() == GetProgramIniPath()) return 1;
  const QString section = QLatin1String(kSection);
  WriteString(section, QStringLiteral("PersonSummaryFldsDefaultList"), PersonSummaryFldsDefaultList);
  WriteString(section, QStringLiteral("PersonDetailFldsDefaultList"), PersonDetailFldsDefaultList);
  WriteString(section, QStringLiteral("IngredientFldsDefaultList"), IngredientFldsDefaultList);
  WriteString(section, QStringLiteral("RecipeFoodlistFldsDefaultList"), RecipeFoodlistFldsDefaultList);
  WriteString(section, QStringLiteral("RecipeAnalysisRawFldsDefaultList"), RecipeAnalysisRawFldsDefaultList);
  WriteString(section, QStringLiteral("RecipeAnalysisLabelFldsDefaultList"), RecipeAnalysisLabelFldsDefaultList);
  WriteInt(section, QStringLiteral("RemoveNewLineFromText"), RemoveNewLineFromText);
  return 1;
}

QString CVDPreferences::GetDefaultNutrientsFileName() const { return QLatin1String(nutrientfile::kDefaultFileName); }
