#pragma once
// The grid of a recipe's ingredients by percent weight: the statement's ingredients depth first,
// each with its share of the recipe's weight, names and percentages indented five spaces per
// level. Each cell builds the list anew from the recipe (CIngredientsByPercentWgtList), so a
// changed recipe shows at the next fill. Black on white.
#include <memory>

#include "report/framework/ColumnItemProperties.h"
#include "report/framework/ColumnProperties.h"
#include "report/framework/ReportFoodSource.h"

class IngredientPercentEntry;

namespace reportframework {
class ReportRecordItem;
}

// The cell base: the recipe source and the row index.
class CIngredientsByPercentWeightListColumnItemProperties : public CColumnItemProperties {
 public:
  CIngredientsByPercentWeightListColumnItemProperties(const reportframework::ReportFoodSource& recipe, int rowIndex)
      : m_recipe(recipe), m_rowIndex(rowIndex) {}
  COLORREF GetTextColor() const override { return 0; }
  COLORREF GetBackgroundColor() const override { return 0xFFFFFF; }

 protected:
  // The row's line of a list built now, in English, upper-cased by the
  // IngredientStmtForceUpperCase preference; the missing line without a recipe or past the end.
  IngredientPercentEntry GetEntry() const;

 private:
  const reportframework::ReportFoodSource& m_recipe;
  int m_rowIndex;
};

class IIngredientsByPercentWeightListColumnProperties {
 public:
  virtual ~IIngredientsByPercentWeightListColumnProperties() = default;
  virtual std::unique_ptr<IColumnItemProperties> CreateItemProperties(int rowIndex) const = 0;
};

class CIngredientsByPercentWeightListColumnProperties : public CColumnProperties,
                                                        public IIngredientsByPercentWeightListColumnProperties {
 public:
  explicit CIngredientsByPercentWeightListColumnProperties(reportframework::ReportFoodSource recipe)
      : m_recipe(std::move(recipe)) {}
  int GetAlignment() const override { return 0; }
  // The cell's text (when the item has no caption yet) and colours.
  void FillRecordItem(int rowIndex, reportframework::ReportRecordItem& item) {
    FillFromItemProperties(CreateItemProperties(rowIndex), item, false);
  }

 protected:
  const reportframework::ReportFoodSource& GetRecipeSource() const { return m_recipe; }

 private:
  reportframework::ReportFoodSource m_recipe;
};

// The indented name.
class CIngredientsByPercentWeightListNameColumnItemProperties
    : public CIngredientsByPercentWeightListColumnItemProperties {
 public:
  using CIngredientsByPercentWeightListColumnItemProperties::CIngredientsByPercentWeightListColumnItemProperties;
  QString GetText() const override;
};

// The indented percentage with 6 decimals; the indent only for the missing line.
class CIngredientsByPercentWeightListValueColumnItemProperties
    : public CIngredientsByPercentWeightListColumnItemProperties {
 public:
  using CIngredientsByPercentWeightListColumnItemProperties::CIngredientsByPercentWeightListColumnItemProperties;
  QString GetText() const override;
};

class CIngredientsByPercentWeightListNameColumnProperties : public CIngredientsByPercentWeightListColumnProperties {
 public:
  using CIngredientsByPercentWeightListColumnProperties::CIngredientsByPercentWeightListColumnProperties;
  QString GetCaption() const override { return QStringLiteral("Ingredient"); }
  int GetWidth() const override { return 75; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(int rowIndex) const override {
    return std::make_unique<CIngredientsByPercentWeightListNameColumnItemProperties>(GetRecipeSource(), rowIndex);
  }
};

class CIngredientsByPercentWeightListValueColumnProperties : public CIngredientsByPercentWeightListColumnProperties {
 public:
  using CIngredientsByPercentWeightListColumnProperties::CIngredientsByPercentWeightListColumnProperties;
  QString GetCaption() const override { return QStringLiteral("Percentage"); }
  int GetWidth() const override { return 100; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(int rowIndex) const override {
    return std::make_unique<CIngredientsByPercentWeightListValueColumnItemProperties>(GetRecipeSource(), rowIndex);
  }
};
