#pragma once
// A column of the export field preview grid: one per field chosen for an export, one row per
// preview line, every cell plain text (black on white). Only the first column (index 0) is
// the tree column, whatever was set on a column.
#include <QStringList>
#include <memory>

#include "report/framework/ColumnItemProperties.h"
#include "report/framework/ColumnProperties.h"

// The cell of a preview line: its text at the column's index (empty past the line's end).
class CExportFileFieldsColumnItemProperties : public CColumnItemProperties {
 public:
  CExportFileFieldsColumnItemProperties(const QStringList& row, int columnIndex)
      : m_row(row), m_columnIndex(columnIndex) {}
  QString GetText() const override { return m_row.value(m_columnIndex); }
  COLORREF GetTextColor() const override { return 0; }
  COLORREF GetBackgroundColor() const override { return 0xFFFFFF; }

 private:
  const QStringList& m_row;  // not owned: the line outlives the cell
  int m_columnIndex;
};

class CExportFileFieldsColumnProperties : public CColumnProperties {
 public:
  // The column's position in the grid (the number of columns already there), its caption and
  // width.
  CExportFileFieldsColumnProperties(int columnIndex, const QString& caption, int width)
      : m_columnIndex(columnIndex), m_caption(caption), m_width(width) {}

  QString GetCaption() const override { return m_caption; }
  int GetWidth() const override { return m_width; }
  int GetAlignment() const override { return 0; }
  bool IsTreeColumn() const override { return m_columnIndex == 0; }

  std::unique_ptr<CExportFileFieldsColumnItemProperties> CreateItemProperties(const QStringList& row) const {
    return std::make_unique<CExportFileFieldsColumnItemProperties>(row, m_columnIndex);
  }
  // Fills the item from the line's text (keeping a caption set before) and colours.
  void FillRecordItem(const QStringList& row, reportframework::ReportRecordItem& item);

 private:
  int m_columnIndex;
  QString m_caption;
  int m_width;
};
