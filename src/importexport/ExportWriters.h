#pragma once
// The export writers: each turns one business object into the texts of its fields. Given a
// field key, a writer answers the field's text, fills the field's description, and says whether
// the field belongs to the line; the export operations join the answers into lines. A writer
// never owns its item, label or options.
//
// Numbers: a negative (missing) value gives an empty text, 0 gives "0", any other value is
// written with the options' decimal places. The classes ending in "ToASCII" put the text
// qualifier around text fields for the delimited file.
#include <QString>

#include "importexport/FieldLookup.h"
#include "platform/SystemTime.h"
#include "reference/FieldInfo.h"

class CBaseFoodInterface;
class CFoodlistItem;
class CPerson;
class CRecipe;
class ExportFormatOptions;
class IExportLabel;

// The nutrient of a field's record (a plain nutrient or one of its variants); false for a
// general field and for a key no list knows, whose record is the Undefined one.
bool GetFieldNutrientKey(const CVDFieldInfo& info, int& nutrientKey);

class CExportInterface {
 public:
  virtual ~CExportInterface() = default;
  // Sets the field's text (always, also when the answer is false) and its description; true
  // when the field belongs to the line.
  virtual bool FieldText(int fieldKey, QString& text, CVDFieldInfo& info) = 0;
};

// The general fields of any food item (names, keys, codes, dates, measures, cost, statements,
// notes) and its nutrient values for 1.0 of its default measure.
class CExportBaseFood : public CExportInterface {
 public:
  CExportBaseFood(CBaseFoodInterface* item, const ExportFormatOptions* options) : Item(item), Options(options) {}
  // A refused field is empty; a nutrient field takes NutrientText, any other ClassFieldText.
  bool FieldText(int fieldKey, QString& text, CVDFieldInfo& info) override;
  CBaseFoodInterface* GetItem() const { return Item; }
  const ExportFormatOptions* GetOptions() const { return Options; }
  // The statement fields need the statement features (feature flag 1 or 4); a refused field
  // keeps its column with an empty text.
  bool IsFieldAllowed(int fieldKey) const;

 protected:
  // A nutrient field's text by the field's class type: here the value for 1.0 of the item's
  // default measure, whatever the class.
  virtual bool NutrientText(int nutrientKey, int classType, QString& text) const;
  // The text of a field that is no nutrient field, by its class type: here the general fields.
  // False for a field that is not part of the line.
  virtual bool ClassFieldText(int fieldKey, int classType, QString& text) const;
  // The general field's text; false for a key that is no general field.
  bool GeneralFieldText(int fieldKey, QString& text) const;
  QString Number(double value) const;
  QString Number(double value, int decimals) const;

 private:
  CBaseFoodInterface* Item;
  const ExportFormatOptions* Options;
};

class CExportIngredient : public CExportBaseFood {
 public:
  using CExportBaseFood::CExportBaseFood;
};

class CExportIngredientToASCII : public CExportIngredient {
 public:
  using CExportIngredient::CExportIngredient;
  bool FieldText(int fieldKey, QString& text, CVDFieldInfo& info) override;
};

class CExportBaseFoodAnalysis : public CExportBaseFood {
 public:
  CExportBaseFoodAnalysis(CBaseFoodInterface* item, const ExportFormatOptions* options, int userValue)
      : CExportBaseFood(item, options), UserValue(userValue) {}
  // The recommended amount of energy (nutrient 0) for the item.
  virtual double GetEnergyRecommendation() const = 0;
  virtual QString GetItemName() const = 0;
  int GetUserValue() const { return UserValue; }
  // The nutrient's value for the analysis' amount: one serving of a recipe, the average of a
  // person's included intake days.
  virtual double GetNutrientValue(int nutrientKey) const = 0;
  // What the value is set against: a recipe's compare profile, a person's recommendation.
  virtual double GetRecommendedValue(int nutrientKey) const = 0;
  // The value text of a nutrient.
  QString GetValueText(int nutrientKey) const { return Number(GetNutrientValue(nutrientKey)); }

 protected:
  // The value (class 1), the recommendation (7) and the value as a percentage of it (8); "??"
  // for another class. A value is written as a number, never marked: the mark of a partial
  // value belongs in what people read (the grids and the plain-text reports), and a
  // spreadsheet reading the file would take a marked field for text.
  bool NutrientText(int nutrientKey, int classType, QString& text) const override;

 private:
  int UserValue;
};

// A recipe's analysis: its values for one serving with the yields applied, its label's rounded
// values, its recommendations and its recipe and label fields.
class CExportRecipeAnalysis : public CExportBaseFoodAnalysis {
 public:
  // label: the recipe's label, or null.
  CExportRecipeAnalysis(CRecipe* recipe, const IExportLabel* label, const ExportFormatOptions* options,
                        int userValue = 0);
  double GetEnergyRecommendation() const override;
  QString GetItemName() const override;
  double GetNutrientValue(int nutrientKey) const override;
  double GetRecommendedValue(int nutrientKey) const override;
  // The image path of the recipe's nutrition facts panel: with the folder, the folder and a
  // backslash first; then the name with the characters a file name cannot hold replaced by "_",
  // the suffix of the options and the file type.
  QString GetPanelImagePath(bool withFolder) const;
  CRecipe* GetRecipe() const { return Recipe; }
  const IExportLabel* GetLabel() const { return Label; }

 protected:
  // The label's rounded value (class 5) and %DV (6) too.
  bool NutrientText(int nutrientKey, int classType, QString& text) const override;
  bool ClassFieldText(int fieldKey, int classType, QString& text) const override;

 private:
  bool RecipeFieldText(int fieldKey, QString& text, bool& partOfLine) const;

  CRecipe* Recipe;
  const IExportLabel* Label;
};

class CExportRecipeAnalysisToASCII : public CExportRecipeAnalysis {
 public:
  using CExportRecipeAnalysis::CExportRecipeAnalysis;
  bool FieldText(int fieldKey, QString& text, CVDFieldInfo& info) override;
};

// A person's analysis: the diet log's average per included day, the person's recommendations,
// the general fields, the person's names and the profile's and contact data.
class CExportPersonAnalysis : public CExportBaseFoodAnalysis {
 public:
  CExportPersonAnalysis(CPerson* person, const ExportFormatOptions* options, int userValue = 0);
  double GetEnergyRecommendation() const override;
  QString GetItemName() const override;
  double GetNutrientValue(int nutrientKey) const override;
  double GetRecommendedValue(int nutrientKey) const override;
  CPerson* GetPerson() const { return Person; }

 protected:
  bool ClassFieldText(int fieldKey, int classType, QString& text) const override;

 private:
  bool PersonFieldText(int fieldKey, QString& text) const;
  bool ProfileFieldText(int fieldKey, QString& text) const;

  CPerson* Person;
};

class CExportPersonAnalysisToASCII : public CExportPersonAnalysis {
 public:
  using CExportPersonAnalysis::CExportPersonAnalysis;
  bool FieldText(int fieldKey, QString& text, CVDFieldInfo& info) override;
};

// The fields of one line of a foodlist: a recipe item, an intake day or a foodlist item.
class CExportFoodlistItem {
 public:
  CExportFoodlistItem(CFoodlistItem* item, const ExportFormatOptions* options) : Item(item), Options(options) {}
  // "FLI undefined" and false for a key it does not serve.
  bool FieldText(int fieldKey, QString& text, CVDFieldInfo& info) const;

 private:
  CFoodlistItem* Item;
  const ExportFormatOptions* Options;
};

// A recipe item's line: nutrients for the item's own amount, every other field as the foodlist
// item writer gives it, text fields qualified.
class CExportRecipeItem : public CExportInterface {
 public:
  CExportRecipeItem(CFoodlistItem* item, const ExportFormatOptions* options) : Item(item), Options(options) {}
  bool FieldText(int fieldKey, QString& text, CVDFieldInfo& info) override;

 private:
  CFoodlistItem* Item;
  const ExportFormatOptions* Options;
};

// An intake day's line of a person's detail export: as a recipe item's line, on the day.
class CExportPersonDay : public CExportInterface {
 public:
  CExportPersonDay(CFoodlistItem* day, const ExportFormatOptions* options) : Day(day), Options(options) {}
  bool FieldText(int fieldKey, QString& text, CVDFieldInfo& info) override;

 private:
  CFoodlistItem* Day;
  const ExportFormatOptions* Options;
};

// The value of a nutrient for the item's own amount (yields applied, stored values first), as
// an export writes it.
QString ItemAmountValueText(CBaseFoodInterface& item, int nutrientKey, const ExportFormatOptions& options);
// "%m/%d/%Y" with leading zeros; empty for no date.
QString ExportDateText(const SYSTEMTIME& date);
