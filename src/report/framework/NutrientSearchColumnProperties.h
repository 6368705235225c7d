#pragma once
// The columns of the nutrient search criteria grid: one row per nutrient condition of an item
// search (CNutrientSearchCriterion), black on white. The three columns are
// CNutrientSearchNameColumnProperties, CNutrientSearchOperatorColumnProperties and
// CNutrientSearchValueColumnProperties; the Value items are editable, and reading a typed
// amount back is the dialog's business.
#include <memory>

#include "report/framework/ColumnItemProperties.h"
#include "report/framework/ColumnProperties.h"
#include "util/NutrientSearchCriteria.h"

// The cell base: holds the criterion (not owned: it outlives the cell).
class CNutrientSearchColumnItemProperties : public CColumnItemProperties {
 public:
  explicit CNutrientSearchColumnItemProperties(const CNutrientSearchCriterion& criterion) : m_criterion(criterion) {}
  COLORREF GetTextColor() const override { return 0; }
  COLORREF GetBackgroundColor() const override { return 0xFFFFFF; }
  const CNutrientSearchCriterion& GetCriterion() const { return m_criterion; }

 private:
  const CNutrientSearchCriterion& m_criterion;
};

class INutrientSearchColumnProperties {
 public:
  virtual ~INutrientSearchColumnProperties() = default;
  // A new cell of the column's own cell class for the criterion; null when none can be made.
  virtual std::unique_ptr<CNutrientSearchColumnItemProperties> CreateItemProperties(
      const CNutrientSearchCriterion& criterion) const = 0;
};

class CNutrientSearchColumnProperties : public CColumnProperties, public INutrientSearchColumnProperties {
 public:
  // Creates the cell, applies it with the caller's keep-caption flag and deletes it.
  virtual void FillRecordItem(const CNutrientSearchCriterion& criterion, reportframework::ReportRecordItem& item,
                              bool keepCaption);
};
