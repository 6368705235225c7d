#pragma once
// The columns of the item search results: one row per search-result row (CProxyBaseFood: an
// ingredient, a recipe, a meal or intake, or one further yield of an item) in the tree grid of
// the selection and search dialogs. Every cell of a row shares the row's colours
// (FoodRowColors.h). The widths are the grid's own, not those of the display texts.
#include <memory>

#include "report/framework/ColumnItemProperties.h"
#include "report/framework/ColumnProperties.h"
#include "report/framework/FixedColumnProperties.h"

class CProxyBaseFood;

namespace reportframework {
class ReportRecordItem;
}

class CBaseFoodlistColumnItemProperties : public CColumnItemProperties {
 public:
  explicit CBaseFoodlistColumnItemProperties(const CProxyBaseFood& row) : m_row(row) {}
  COLORREF GetTextColor() const override;
  COLORREF GetBackgroundColor() const override;
  const CProxyBaseFood& GetRow() const { return m_row; }

 private:
  const CProxyBaseFood& m_row;
};

class IBaseFoodlistColumnProperties {
 public:
  virtual ~IBaseFoodlistColumnProperties() = default;
  virtual std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CProxyBaseFood& row) const = 0;
};

class CBaseFoodlistColumnProperties : public CColumnProperties, public IBaseFoodlistColumnProperties {
 public:
  // Nothing without a cell; else the cell applied with the caller's flag.
  void FillRecordItem(const CProxyBaseFood& row, reportframework::ReportRecordItem& item, bool keepCaption) {
    FillFromItemProperties(CreateItemProperties(row), item, keepCaption);
  }
};

template <class Cell>
using CBaseFoodlistFixedColumnProperties = CFixedColumnProperties<CBaseFoodlistColumnProperties, Cell, CProxyBaseFood>;

#define VARDOLIN_BASEFOODLIST_CELL(Name)                                        \
  class Name : public CBaseFoodlistColumnItemProperties {                       \
   public:                                                                      \
    using CBaseFoodlistColumnItemProperties::CBaseFoodlistColumnItemProperties; \
    QString GetText() const override;                                           \
  }

// The row's name, or the name of the further yield it stands for.
VARDOLIN_BASEFOODLIST_CELL(CBaseFoodlistItemNameColumnItemProperties);
VARDOLIN_BASEFOODLIST_CELL(CBaseFoodlistUserCodeColumnItemProperties);
// The gram weight when above 0.
VARDOLIN_BASEFOODLIST_CELL(CBaseFoodlistGramWeightColumnItemProperties);
// The codes when above 0.
VARDOLIN_BASEFOODLIST_CELL(CBaseFoodlistTARQCodeColumnItemProperties);
VARDOLIN_BASEFOODLIST_CELL(CBaseFoodlistUSDACodeColumnItemProperties);
VARDOLIN_BASEFOODLIST_CELL(CBaseFoodlistProductColumnItemProperties);
VARDOLIN_BASEFOODLIST_CELL(CBaseFoodlistSupplierColumnItemProperties);

#undef VARDOLIN_BASEFOODLIST_CELL

class CBaseFoodlistItemNameColumnProperties
    : public CBaseFoodlistFixedColumnProperties<CBaseFoodlistItemNameColumnItemProperties> {
 public:
  CBaseFoodlistItemNameColumnProperties() : CFixedColumnProperties("Item Name", 225, 0) {}
};

class CBaseFoodlistUserCodeColumnProperties
    : public CBaseFoodlistFixedColumnProperties<CBaseFoodlistUserCodeColumnItemProperties> {
 public:
  CBaseFoodlistUserCodeColumnProperties() : CFixedColumnProperties("User Code", 75, 2) {}
};

class CBaseFoodlistGramWeightColumnProperties
    : public CBaseFoodlistFixedColumnProperties<CBaseFoodlistGramWeightColumnItemProperties> {
 public:
  CBaseFoodlistGramWeightColumnProperties() : CFixedColumnProperties("Weight (g)", 75, 2) {}
};

class CBaseFoodlistTARQCodeColumnProperties
    : public CBaseFoodlistFixedColumnProperties<CBaseFoodlistTARQCodeColumnItemProperties> {
 public:
  CBaseFoodlistTARQCodeColumnProperties() : CFixedColumnProperties("TARQ Code", 75, 2) {}
};

class CBaseFoodlistUSDACodeColumnProperties
    : public CBaseFoodlistFixedColumnProperties<CBaseFoodlistUSDACodeColumnItemProperties> {
 public:
  CBaseFoodlistUSDACodeColumnProperties() : CFixedColumnProperties("USDA Code", 75, 2) {}
};

class CBaseFoodlistProductColumnProperties
    : public CBaseFoodlistFixedColumnProperties<CBaseFoodlistProductColumnItemProperties> {
 public:
  CBaseFoodlistProductColumnProperties() : CFixedColumnProperties("Product", 75, 0) {}
};

class CBaseFoodlistSupplierColumnProperties
    : public CBaseFoodlistFixedColumnProperties<CBaseFoodlistSupplierColumnItemProperties> {
 public:
  CBaseFoodlistSupplierColumnProperties() : CFixedColumnProperties("Supplier", 75, 0) {}
};

// The row's amount of one nutrient of the search; empty when the row has no record for it or
// the amount is negative.
class CBaseFoodlistNutrientColumnItemProperties : public CBaseFoodlistColumnItemProperties {
 public:
  CBaseFoodlistNutrientColumnItemProperties(const CProxyBaseFood& row, int nutrientKey)
      : CBaseFoodlistColumnItemProperties(row), m_nutrientKey(nutrientKey) {}
  QString GetText() const override;

 private:
  int m_nutrientKey;
};

class CBaseFoodlistNutrientColumnProperties : public CBaseFoodlistColumnProperties {
 public:
  // The caption (the nutrient's name) and the key of one nutrient criterion of the search.
  CBaseFoodlistNutrientColumnProperties(const QString& caption, int nutrientKey)
      : m_caption(caption), m_nutrientKey(nutrientKey) {}
  QString GetCaption() const override { return m_caption; }
  int GetWidth() const override { return 75; }
  int GetAlignment() const override { return 2; }
  std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CProxyBaseFood& row) const override {
    return std::make_unique<CBaseFoodlistNutrientColumnItemProperties>(row, m_nutrientKey);
  }

 private:
  QString m_caption;
  int m_nutrientKey;
};
