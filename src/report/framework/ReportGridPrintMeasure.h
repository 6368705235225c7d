#pragma once
// The grid printer's measure of a grid model: column widths and row heights of the model (pixels
// at 96 to the inch) as print units of 1/100 inch, and the cells drawn by the grid's paint
// manager, so a printed grid looks like the screen.
#include <vector>

#include "report/framework/IReportPrintMeasure.h"
#include "report/framework/ReportModel.h"

class CTARQReportPaintManager;

namespace reportframework {

class ReportGridPrintMeasure : public IReportPrintMeasure {
 public:
  ReportGridPrintMeasure(const ReportModel& model, const CTARQReportPaintManager& paint);

  int GetColumnCount() const override;
  bool IsColumnVisible(int column) const override;
  bool IsColumnAutoSize(int column) const override;
  int GetPrintWidth(int column, int totalWidth) const override;
  void SetPrintWidth(int column, int width) override;
  int GetRowCount() const override;
  int GetRowHeight(int row, int width) const override;
  bool IsRowSelected(int row) const override;
  int GetHeaderRowHeight(int width) const override;
  int GetTreeIndent() const override { return 0; }
  void DrawHeaderCell(QPainter* painter, const ReportPrintCell& cell) override;
  void DrawRow(QPainter* painter, int row, const QRect& rowRect, const std::vector<ReportPrintCell>& cells) override;
  void DrawFrame(QPainter* painter, const QRect& frame) override;

  // A grid that sizes its columns to its width shares the width among its visible columns in
  // the ratio of their widths; nothing for another grid or a width already fitted.
  void FitColumnsToWidth(int width);

 private:
  int m_fittedWidth = -1;
  const ReportModel& m_model;
  const CTARQReportPaintManager& m_paint;
  std::vector<ReportVisibleRow> m_rows;
  std::vector<int> m_widths;  // print units
  std::vector<int> m_pixelWidths;
};

}  // namespace reportframework
