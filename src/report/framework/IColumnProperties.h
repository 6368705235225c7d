#pragma once
// A column of a report grid as the report handlers describe it: caption, widths, alignment and
// the tree-column flag. Each list kind (foodlist, nutrient list, ...) has a base column class on
// CColumnProperties and a per-list interface whose CreateItemProperties(row) makes the cell of
// one row; the column fills the grid's record item from that cell (FillRecordItem).
//
// A column handler (CColumnHandler) owns the columns of one grid and turns each into a grid
// column (CColumnHandler::AddColumn); the report handler then fills one record per row object,
// calling each column's FillRecordItem in column order.
#include <QString>

class IColumnProperties {
 public:
  virtual ~IColumnProperties() = default;
  // The caption of the grid column.
  virtual QString GetCaption() const = 0;
  // The default width in pixels.
  virtual int GetWidth() const = 0;
  // The alignment code (reportframework::kAlignLeft, kAlignCenter, kAlignRight; a bar column
  // may answer -1).
  virtual int GetAlignment() const = 0;
  // True for the separator column only.
  virtual bool IsSeparator() const = 0;
  // Whether the column shows the tree's expand buttons.
  virtual bool IsTreeColumn() const = 0;
  // The least width in pixels.
  virtual int GetMinWidth() const = 0;
  virtual void SetTreeColumn(bool treeColumn) = 0;
};
