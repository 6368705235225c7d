#pragma once
// The foodlist members of the column family: one row per foodlist item (a recipe's lines, a
// diet log's meals and intakes, the lines the statement sections list). Every cell of a row
// shares the row's colours (FoodRowColors.h); the column classes differ in their text.
#include <memory>

#include "report/framework/ColumnItemProperties.h"
#include "report/framework/ColumnProperties.h"

class CFoodlistItem;

namespace reportframework {
class ReportRecordItem;
}

// The cell base: holds the row (not owned: the foodlist outlives the filling of the grid).
class CFoodlistColumnItemProperties : public CColumnItemProperties {
 public:
  explicit CFoodlistColumnItemProperties(const CFoodlistItem& row) : m_row(row) {}
  // A row whose food is not loaded is black on 0xBEBEDC; otherwise the colours of its type.
  COLORREF GetTextColor() const override;
  COLORREF GetBackgroundColor() const override;
  const CFoodlistItem& GetRow() const { return m_row; }

 private:
  const CFoodlistItem& m_row;
};

class IFoodlistColumnProperties {
 public:
  virtual ~IFoodlistColumnProperties() = default;
  // A new cell of the column's own cell class for the row; null when none can be made.
  virtual std::unique_ptr<IColumnItemProperties> CreateItemProperties(const CFoodlistItem& row) const = 0;
};

class CFoodlistColumnProperties : public CColumnProperties, public IFoodlistColumnProperties {
 public:
  // Nothing without a cell; else the cell is applied with the caller's flag and the item's data
  // becomes the row's item key.
  virtual void FillRecordItem(const CFoodlistItem& row, reportframework::ReportRecordItem& item, bool keepCaption);
};
