#pragma once
// The base of every column class: the tree-column flag, the column's font (made once, from the
// first cell that has one) and the application of a cell to a grid record item.
#include <memory>

#include "report/framework/IColumnItemProperties.h"
#include "report/framework/IColumnProperties.h"

namespace reportframework {
class ReportRecordItem;
}

class CColumnProperties : public IColumnProperties {
 public:
  bool IsSeparator() const override { return false; }
  bool IsTreeColumn() const override { return m_treeColumn; }
  int GetMinWidth() const override { return 10; }
  void SetTreeColumn(bool treeColumn) override { m_treeColumn = treeColumn; }

  // Applies a cell to a record item:
  //   the caption becomes the cell's text when keepCaption is off and the caption is empty
  //   (a caption set before stays; with keepCaption on it is never touched);
  //   the text and background colours become the cell's;
  //   when the cell has a font, the item shows the column's font, made from the first cell
  //   that gave one (later cells with another font show in that first one).
  void ApplyItemProperties(reportframework::ReportRecordItem& item, const IColumnItemProperties& cell,
                           bool keepCaption);

  // The fill of most columns: nothing without a cell, else ApplyItemProperties; the cell is
  // deleted after.
  void FillFromItemProperties(std::unique_ptr<IColumnItemProperties> cell, reportframework::ReportRecordItem& item,
                              bool keepCaption);

  // The column's font; null until a cell gave one.
  const LOGFONT* GetColumnFont() const { return m_font.get(); }

 private:
  std::shared_ptr<const LOGFONT> m_font;
  bool m_treeColumn = false;
};
