/*
 * Copies a cell's text, colours and font onto a grid record item. FillFromItemProperties owns the
 * cell for the length of the call and lets ApplyItemProperties read it before it is destroyed.
 */
#include "report/framework/ColumnProperties.h"

#include "report/framework/ReportRecordItem.h"

void CColumnProperties::ApplyItemProperties(reportframework::ReportRecordItem& item, const IColumnItemProperties& cell,
                                            bool keepCaption) {
  if (!keepCaption && item.GetCaption().isEmpty()) item.SetCaption(cell.GetText());
  item.SetTextColor(cell.GetTextColor());
  item.SetBackgroundColor(cell.GetBackgroundColor());
  LOGFONT font;
  if (cell.GetFont(font)) {
    // The font is made once, so later items of the column get the same shared pointer.
    if (!m_font) m_font = std::make_shared<const LOGFONT>(font);
    item.SetFont(m_font);
  }
}

void CColumnProperties::FillFromItemProperties(std::unique_ptr<IColumnItemProperties> cell,
                                               reportframework::ReportRecordItem& item, bool keepCaption) {
  if (!cell) return;
  ApplyItemProperties(item, *cell, keepCaption);
}
