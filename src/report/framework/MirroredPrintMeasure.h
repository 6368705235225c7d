#pragma once
// A grid as a right-to-left page prints it: measured as it is, every cell, header cell and
// frame drawn at its mirrored place across the page (the painter's layout direction turning
// the texts within their cells). The grid print job and the report views' grid sections print
// through it when the grid is laid out right to left.
#include <QRect>

#include "report/framework/IReportPrintMeasure.h"

namespace reportframework {

class MirroredPrintMeasure : public IReportPrintMeasure {
 public:
  // The grid's measure (not owned) and the page across which it is mirrored.
  MirroredPrintMeasure(IReportPrintMeasure& grid, const QRect& page) : m_grid(grid), m_page(page) {}

  int GetColumnCount() const override { return m_grid.GetColumnCount(); }
  bool IsColumnVisible(int column) const override { return m_grid.IsColumnVisible(column); }
  bool IsColumnAutoSize(int column) const override { return m_grid.IsColumnAutoSize(column); }
  int GetPrintWidth(int column, int totalWidth) const override { return m_grid.GetPrintWidth(column, totalWidth); }
  void SetPrintWidth(int column, int width) override { m_grid.SetPrintWidth(column, width); }
  int GetRowCount() const override { return m_grid.GetRowCount(); }
  int GetRowHeight(int row, int width) const override { return m_grid.GetRowHeight(row, width); }
  bool IsRowSelected(int row) const override { return m_grid.IsRowSelected(row); }
  int GetHeaderRowHeight(int width) const override { return m_grid.GetHeaderRowHeight(width); }
  int GetTreeIndent() const override { return m_grid.GetTreeIndent(); }

  void DrawHeaderCell(QPainter* painter, const ReportPrintCell& cell) override;
  void DrawRow(QPainter* painter, int row, const QRect& rowRect, const std::vector<ReportPrintCell>& cells) override;
  void DrawFrame(QPainter* painter, const QRect& frame) override;

 private:
  ReportPrintCell Mirrored(ReportPrintCell cell) const;

  IReportPrintMeasure& m_grid;
  const QRect m_page;
};

}  // namespace reportframework
