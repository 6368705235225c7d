#pragma once
// CReportsPrinter lays one grid out on printed pages and draws it. A grid wider than the page
// is cut into blocks of columns, a longer one into blocks of rows; a block that lands on one
// page is a tile. The first time a page is laid out its tiles are decided and kept, so a
// preview repaint or the print after the page count draws the same tiles again.
//
// Coordinates are the painter's logical units; the layout does not depend on the unit.
#include <QRect>
#include <QString>
#include <vector>

#include "report/framework/IReportPrintMeasure.h"
#include "report/framework/ReportPrintTile.h"

class QPainter;

namespace reportframework {

class CReportsPrinter {
 public:
  static constexpr const char* kGridErrorText =
      "There is an error in this report. Please contact TARQ Tech Support and let them know.";

  CReportsPrinter() = default;
  virtual ~CReportsPrinter() = default;

  // Starts a job's layout: leading columns repeated on every column block, the print scale,
  // whether each tile starts with the header row, whether a frame is drawn, and the job page
  // the grid starts on. Clears the kept tiles.
  void Setup(int repeatedColumns, double scale, bool drawHeaders, bool drawFrame, int firstPage);
  // The column-group size of the report's handler (0: none): a page break never falls inside
  // a group of groupSize + 1 columns. Rows then get no filler cell.
  void SetReportHandler(int columnGroupSize);
  // Off: every column stays on one page, the overflowing one cut at the right edge.
  void SetBreakColumns(bool on) { m_breakColumns = on; }
  // 0: down then across; 1: across then down.
  void SetPrintDirection(int direction) { m_direction = direction; }
  void SetSelectionOnly(bool on) { m_selectionOnly = on; }
  bool IsSelectionOnly() const { return m_selectionOnly; }
  double GetScale() const { return m_scale; }

  // The job page the grid starts on; -1 once it was taken off its first page.
  int GetFirstPage() const { return m_firstPage; }

  // Lays out and draws the part of the grid that belongs on the page inside the area, from
  // startHeight down. Moves the area's top below what was drawn, sets complete when this page
  // completes the grid, and answers the row reached.
  int PrintGridOnPage(IReportPrintMeasure& grid, QPainter* painter, int page, int startHeight, QRect& area,
                      bool& complete);

  // The tiles kept for the job page (empty when none).
  std::vector<ReportPrintTile> GetPageTiles(int page) const;

 private:
  // Edges as right and bottom exclusive.
  struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
  };
  struct Start {
    int column = 0, row = 0;
  };

  ReportPrintTile* Tile(int pageIndex, int tile);
  Start NextTileStart(const IReportPrintMeasure& grid, int pageIndex) const;
  void ShrinkRepeatedColumns(IReportPrintMeasure& grid, int firstColumn, int width);
  void SetWidth(IReportPrintMeasure& grid, int column, int width);
  // Decides a new tile's columns (storing it) or draws a stored tile's header row.
  void LayoutHeaderRow(IReportPrintMeasure& grid, QPainter* painter, int pageIndex, const Box& header);
  void FitTileColumns(IReportPrintMeasure& grid, const ReportPrintTile& tile, int width);
  std::vector<int> TileColumns(IReportPrintMeasure& grid, const ReportPrintTile& tile) const;
  // Lays out (measure) or draws the tile's rows from y; answers the next row and the height used.
  int PrintTileRows(IReportPrintMeasure& grid, QPainter* painter, ReportPrintTile& tile, const Box& area, int y,
                    bool measure, int& used);
  void PrintRow(IReportPrintMeasure& grid, QPainter* painter, const ReportPrintTile& tile, int row, const Box& rowBox);
  int DropTile(int pageIndex, bool& dropped);

  int m_repeated = 0;
  double m_scale = 1.0;
  bool m_drawHeaders = false;
  bool m_drawFrame = false;
  int m_firstPage = 1;
  bool m_noHandler = true;
  int m_groupSize = 0;
  bool m_breakColumns = true;
  int m_direction = 0;
  bool m_selectionOnly = false;
  int m_currentTile = 0;
  std::vector<std::vector<ReportPrintTile>> m_pages;
  // Widths changed for the current page, restored when it is done.
  std::vector<std::pair<int, int>> m_savedWidths;
};

}  // namespace reportframework
