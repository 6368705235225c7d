#pragma once
// The second base of the bar-graph column classes: it owns the bar cells it filled, because the
// grid's record items point at them (ReportRecordItem::GetBarCell) for the bar drawing. The
// column must therefore outlive the records it filled.
#include <memory>
#include <vector>

#include "report/framework/ColumnProperties.h"
#include "report/framework/IBarGraphColumnItemProperties.h"
#include "report/framework/ReportRecordItem.h"

class CBarGraphColumnProperties {
 public:
  CBarGraphColumnProperties() = default;
  CBarGraphColumnProperties(const CBarGraphColumnProperties&) = delete;
  CBarGraphColumnProperties& operator=(const CBarGraphColumnProperties&) = delete;
  virtual ~CBarGraphColumnProperties() = default;

  void AddItemProperties(std::unique_ptr<IBarGraphColumnItemProperties> cell);
  // Deletes every bar cell; the record items that pointed at them must be gone first.
  void DeleteItemProperties() { m_cells.clear(); }
  int GetItemPropertiesCount() const { return static_cast<int>(m_cells.size()); }

  // The bar-graph filling: applies the cell to the item through the column, points the item at
  // the cell's bar and keeps the cell. Nothing without a cell. Cell derives from both
  // IColumnItemProperties and IBarGraphColumnItemProperties.
  template <class Cell>
  void FillBarRecordItem(CColumnProperties& column, std::unique_ptr<Cell> cell, reportframework::ReportRecordItem& item,
                         bool keepCaption) {
    if (!cell) return;
    column.ApplyItemProperties(item, *cell, keepCaption);
    item.SetBarCell(cell.get());
    AddItemProperties(std::move(cell));
  }

 private:
  std::vector<std::unique_ptr<IBarGraphColumnItemProperties>> m_cells;
};
