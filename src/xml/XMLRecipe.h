#pragma once
// Recipes in XML interchange files: the common part, then allergen statements, stored nutrient
// values, yield adjustments, HACCP points, nutrient content claims, flags, preparation texts
// and one RecipeItem per line. Lines name the foods they use by key and type; the foods are
// elements of their own in the same file.
#include "xml/XMLBaseFood.h"

class CRecipe;

class CXMLRecipe : public CXMLBaseFood {
 public:
  // The text of the question when a yield adjustment meets an overridden value; %1 is the
  // nutrient's name.
  static const char* const kOverriddenValueQuestion;

  QString GetTagName() const override { return QStringLiteral("recipe"); }
  int GetDataType() const override { return 2; }
  bool ReadFromNode(CXMLDataNode& element, CBaseFoodInterface& item, QString& errorText) override;
  bool WriteToNode(CXMLDataNode& element, CBaseFoodInterface& item) override;
  // The recipe's own stored values (per 100 g), plain.
  bool WriteNutrientData(CXMLDataNode& element, CBaseFoodInterface& item) override;

  bool WriteHACCPData(CXMLDataNode& element, CRecipe& recipe);
  bool ReadHACCPPath(CXMLDataNode& point, CRecipe& recipe, QString& errorText);

 protected:
  bool IsItemOfType(const CBaseFoodInterface& item) const override;
  QString NotOfTypeText() const override { return QStringLiteral("Not a recipe."); }
  QString CannotCreateText() const override { return QStringLiteral("Unable to create new Recipe object."); }

 private:
  void WriteAllergenStatements(CXMLDataNode& element, CRecipe& recipe);
  void ReadAllergenStatements(CXMLDataNode& element, CRecipe& recipe);
  void WriteYieldAdjustments(CXMLDataNode& element, CRecipe& recipe);
  // 0 for success, else the code of the refusal.
  int ReadYieldAdjustment(CXMLDataNode& adjustment, CRecipe& recipe);
  void WriteClaims(CXMLDataNode& element, CRecipe& recipe);
  // Entries missing one of their four attributes are passed over.
  void ReadClaims(CXMLDataNode& element, CRecipe& recipe);
  void WriteRecipeItems(CXMLDataNode& element, CRecipe& recipe);
  // False, with errorText, when a lookup of a line's food failed.
  bool ReadRecipeItems(CXMLDataNode& element, CRecipe& recipe, QString& errorText);
  bool LoadHACCPTrees();
};
