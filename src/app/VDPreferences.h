#pragma once
// CVDPreferences: the product's preferences, the framework's with one INI section of its own,
// "Vardolin": the field lists that new export documents start with and whether exported
// texts keep their line breaks. The product writes back only that section: the connection
// and application settings are the administrator's.
#include <QString>

#include "settings/Preferences.h"

class CVDPreferences : public CPreferences {
 public:
  static constexpr const char* kSection = "Vardolin";

  CVDPreferences() = default;

  // The framework's settings, then the product section from the INI file in use.
  int LoadAppSettings(int unused = 0) override;
  // Writes the product section only, to the INI file in use (the per-user one). 1.
  int SaveAppSettings() override;
  QString GetDefaultNutrientsFileName() const override;

  QString GetIngredientFldsDefaultList() const { return IngredientFldsDefaultList; }
  void SetIngredientFldsDefaultList(const QString& v) { IngredientFldsDefaultList = v; }
  QString GetRecipeFoodlistFldsDefaultList() const { return RecipeFoodlistFldsDefaultList; }
  void SetRecipeFoodlistFldsDefaultList(const QString& v) { RecipeFoodlistFldsDefaultList = v; }
  QString GetRecipeAnalysisRawFldsDefaultList() const { return RecipeAnalysisRawFldsDefaultList; }
  void SetRecipeAnalysisRawFldsDefaultList(const QString& v) { RecipeAnalysisRawFldsDefaultList = v; }
  QString GetRecipeAnalysisLabelFldsDefaultList() const { return RecipeAnalysisLabelFldsDefaultList; }
  void SetRecipeAnalysisLabelFldsDefaultList(const QString& v) { RecipeAnalysisLabelFldsDefaultList = v; }
  QString GetPersonSummaryFldsDefaultList() const { return PersonSummaryFldsDefaultList; }
  void SetPersonSummaryFldsDefaultList(const QString& v) { PersonSummaryFldsDefaultList = v; }
  QString GetPersonDetailFldsDefaultList() const { return PersonDetailFldsDefaultList; }
  void SetPersonDetailFldsDefaultList(const QString& v) { PersonDetailFldsDefaultList = v; }
  int GetRemoveNewLineFromText() const { return RemoveNewLineFromText; }
  void SetRemoveNewLineFromText(int v) { RemoveNewLineFromText = v; }

 protected:
  // A clone copies the framework's settings only: its default lists are empty.
  std::unique_ptr<CPreferences> CreateEmpty() const override { return std::make_unique<CVDPreferences>(); }

 private:
  struct ListKey {
    const char* key;
    QString CVDPreferences::*field;
    const char* defaultValue;
  };
  static const ListKey kListKeys[6];

  QString IngredientFldsDefaultList, RecipeFoodlistFldsDefaultList, RecipeAnalysisRawFldsDefaultList,
      RecipeAnalysisLabelFldsDefaultList, PersonSummaryFldsDefaultList, PersonDetailFldsDefaultList;
  int RemoveNewLineFromText = 1;
};
