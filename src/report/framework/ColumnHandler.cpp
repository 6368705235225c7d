#include "report/framework/ColumnHandler.h"

#include "report/framework/ReportModel.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

using reportframework::ReportColumn;

CColumnHandler::~CColumnHandler() { CColumnHandler::ClearColumns(); }

void CColumnHandler::AddColumnProperties(std::unique_ptr<IColumnProperties> properties) {
  if (properties) m_columns.push_back(std::move(properties));
}

IColumnProperties* CColumnHandler::GetColumnProperties(int index) const {
  if (index < 0 || index >= GetColumnCount()) return nullptr;
  return m_columns[static_cast<size_t>(index)].get();
}

void CColumnHandler::ClearColumns() { m_columns.clear(); }

int CColumnHandler::AddColumn(reportframework::ReportModel& grid, std::unique_ptr<IColumnProperties> properties,
                              bool autoSize, bool sortable, bool editable, bool wrapAllowed) {
  if (!properties) return -1;
  const QString caption = properties->GetCaption();
  const int width = properties->GetWidth();
  const int minWidth = properties->GetMinWidth();
  int alignment = properties->GetAlignment();
  const int index = grid.GetColumnCount();

  auto column = std::make_unique<ReportColumn>(index, caption, width);
  column->SetAutoSize(autoSize);
  column->SetSortable(sortable);
  column->SetVisible(true);
  column->SetMinWidth(minWidth);
  column->SetHeaderAlignment(reportframework::kHeaderAlignment);
  if (util::Preferences().WordWrapText && wrapAllowed) alignment |= reportframework::kAlignWordBreak;
  column->SetAlignment(alignment);
  column->SetResizable(true);
  column->SetGroupable(false);
  column->SetEditable(editable);
  grid.AddColumn(std::move(column));
  if (properties->IsTreeColumn()) grid.SetTreeColumn(index);
  AddColumnProperties(std::move(properties));
  return index;
}

QString CColumnHandler::FormatHeaderLine(QChar separator) const {
  QString text;
  for (int i = 0; i < GetColumnCount(); ++i) {
    const IColumnProperties* properties = GetColumnProperties(i);
    if (!properties) continue;
    if (i > 0) text += separator;
    text += properties->GetCaption();
  }
  return text;
}
