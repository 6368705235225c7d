#pragma once
// The plain column handler: a vector of owned column properties. Its BuildColumns does
// nothing; handlers that build columns of their own override it.
#include <QChar>
#include <QString>
#include <memory>
#include <vector>

#include "report/framework/IColumnHandler.h"

class CColumnHandler : public IColumnHandler {
 public:
  CColumnHandler() = default;
  CColumnHandler(const CColumnHandler&) = delete;
  CColumnHandler& operator=(const CColumnHandler&) = delete;
  ~CColumnHandler() override;

  int GetColumnCount() const override { return static_cast<int>(m_columns.size()); }
  void AddColumnProperties(std::unique_ptr<IColumnProperties> properties) override;
  IColumnProperties* GetColumnProperties(int index) const override;
  void ClearColumns() override;
  void BuildColumns(reportframework::ReportModel&) override {}

  // Makes one grid column from a column properties object and appends it to the grid and to
  // this list (which then owns the object); answers the new column's index (the number of
  // columns the grid had), or -1 for a null object. The column takes the caption, widths and
  // alignment of the properties, a centred word-wrapped header, is resizable and not
  // groupable, sortable and editable as asked; its cells word-wrap when the WordWrapText
  // preference is on and wrapAllowed is set. A tree column becomes the grid's tree column.
  int AddColumn(reportframework::ReportModel& grid, std::unique_ptr<IColumnProperties> properties, bool autoSize,
                bool sortable, bool editable, bool wrapAllowed);

  // The captions of all columns joined by the separator (the heading line of a plain-text
  // export).
  QString FormatHeaderLine(QChar separator) const;

 private:
  std::vector<std::unique_ptr<IColumnProperties>> m_columns;
};
