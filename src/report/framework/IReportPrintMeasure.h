#pragma once
// What the grid printer asks of a grid: its columns and rows measured for a print width, and
// the drawing of a header cell and of one row's cells. The grid's own measure stands on the
// widget-free row painting; tests use a fake that records what is drawn.
#include <QRect>
#include <vector>

class QPainter;

namespace reportframework {

// One cell of a printed row or header: the column, its rectangle, and whether it is the blank
// filler up to the tile's right edge.
struct ReportPrintCell {
  int column = 0;
  QRect rect;
  bool filler = false;
};

class IReportPrintMeasure {
 public:
  virtual ~IReportPrintMeasure() = default;

  virtual int GetColumnCount() const = 0;
  virtual bool IsColumnVisible(int column) const = 0;
  virtual bool IsColumnAutoSize(int column) const = 0;
  // The column's width as it prints on a row of totalWidth.
  virtual int GetPrintWidth(int column, int totalWidth) const = 0;
  // Narrows or restores a column's print width for the current page.
  virtual void SetPrintWidth(int column, int width) = 0;

  virtual int GetRowCount() const = 0;
  // The row's height for the width, its preview band included.
  virtual int GetRowHeight(int row, int width) const = 0;
  virtual bool IsRowSelected(int row) const = 0;
  // 0 when the grid hides its column headers.
  virtual int GetHeaderRowHeight(int width) const = 0;
  virtual int GetTreeIndent() const = 0;

  // Drawing; the painter may be null while pages are only counted.
  virtual void DrawHeaderCell(QPainter* painter, const ReportPrintCell& cell) = 0;
  virtual void DrawRow(QPainter* painter, int row, const QRect& rowRect, const std::vector<ReportPrintCell>& cells) = 0;
  virtual void DrawFrame(QPainter* painter, const QRect& frame) = 0;
};

}  // namespace reportframework
