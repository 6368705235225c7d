/*
 * Lays a grid out on pages as tiles, each a block of columns and rows, and draws it through the
 * measure interface. PrintGridOnPage runs one page: LayoutHeaderRow picks a new tile's columns,
 * FitTileColumns narrows them, and PrintTileRows runs once to find the last row and once to draw.
 * Tiles stay stored by page, so a page asked for again reuses its tiles and a later page continues
 * from them. Setup clears them and so belongs before the first page. Column widths are changed in
 * the grid itself while a page prints and put back at its end.
 */
#include "report/framework/ReportsPrinter.h"

#include <algorithm>

#include "platform/Prompt.h"

namespace reportframework {

void CReportsPrinter::Setup(int repeatedColumns, double scale, bool drawHeaders, bool drawFrame, int firstPage) {
  m_repeated = std::max(0, repeatedColumns);
  m_scale = scale;
  m_drawHeaders = drawHeaders;
  m_drawFrame = drawFrame;
  m_firstPage = firstPage;
  m_currentTile = 0;
  m_pages.clear();
}

void CReportsPrinter::SetReportHandler(int columnGroupSize) {
  m_groupSize = std::max(0, columnGroupSize);
  // From here on PrintRow adds no filler cell at the right; Setup does not reset this.
  m_noHandler = false;
}

std::vector<ReportPrintTile> CReportsPrinter::GetPageTiles(int page) const {
  const int index = page - m_firstPage;
  // The first page is negative once DropTile has given up the report, and there are no tiles to
  // return then.
  if (m_firstPage < 0 || index < 0 || index >= static_cast<int>(m_pages.size())) return {};
  return m_pages[static_cast<size_t>(index)];
}

// The pointer leads into the stored vectors, so it must be fetched again after a tile is added or
// removed.
ReportPrintTile* CReportsPrinter::Tile(int pageIndex, int tile) {
  if (pageIndex < 0 || pageIndex >= static_cast<int>(m_pages.size())) return nullptr;
  auto& tiles = m_pages[static_cast<size_t>(pageIndex)];
  if (tile < 0 || tile >= static_cast<int>(tiles.size())) return nullptr;
  return &tiles[static_cast<size_t>(tile)];
}

// Direction 0 goes down the rows of a column block before moving to the next block; otherwise the
// blocks of one band of rows come first. With 30 rows and blocks starting at columns 0 and 5, a
// first tile of rows 0 to 19 is followed by column 5 from row 0, and then by column 0 from row 20.
CReportsPrinter::Start CReportsPrinter::NextTileStart(const IReportPrintMeasure& grid, int pageIndex) const {
  // The last tile of this page, or of the previous page when this one has none yet.
  const ReportPrintTile* last = nullptr;
  for (int p = std::min(pageIndex, static_cast<int>(m_pages.size()) - 1); p >= 0 && p >= pageIndex - 1; --p) {
    if (!m_pages[static_cast<size_t>(p)].empty()) {
      last = &m_pages[static_cast<size_t>(p)].back();
      break;
    }
  }
  if (!last) return {};
  const int rowCount = grid.GetRowCount();
  const int columnCount = grid.GetColumnCount();
  if (m_direction == 0) {
    // At the last row the next block starts again from row 0; before that, the same block goes on
    // below.
    if (last->lastRow >= rowCount - 1) return {last->lastColumn + 1, 0};
    return {last->firstColumn, last->lastRow + 1};
  }
  int column = last->lastColumn >= columnCount - 1 ? 0 : last->lastColumn + 1;
  // The most recent tile of that column block gives the rows already printed in it. A block
  // whose rows are all printed is passed over, so no page opens with an empty block.
  for (int guard = 0; guard <= columnCount; ++guard) {
    const ReportPrintTile* found = nullptr;
    for (int p = std::min(pageIndex, static_cast<int>(m_pages.size()) - 1); p >= 0 && !found; --p) {
      const auto& tiles = m_pages[static_cast<size_t>(p)];
      for (auto it = tiles.rbegin(); it != tiles.rend(); ++it)
        if (it->firstColumn == column) {
          found = &*it;
          break;
        }
    }
    // A block not printed yet starts level with the last tile; for column 0 the rows go on below
    // it.
    if (!found) return column != 0 ? Start{column, last->firstRow} : Start{0, last->lastRow + 1};
    if (found->lastRow + 1 < rowCount || found->lastColumn >= columnCount - 1) return {column, found->lastRow + 1};
    column = found->lastColumn + 1;
  }
  return {column, 0};
}

void CReportsPrinter::SetWidth(IReportPrintMeasure& grid, int column, int width) {
  const bool saved = std::any_of(m_savedWidths.begin(), m_savedWidths.end(),
                                 [column](const std::pair<int, int>& s) { return s.first == column; });
  // Only the first change of a column on a page records its width, so several cuts still restore
  // the grid's own value.
  if (!saved) m_savedWidths.emplace_back(column, grid.GetPrintWidth(column, 0));
  grid.SetPrintWidth(column, width);
}

// Makes room for the repeated columns and at least one column of the tile's own. Each round takes
// 5 percent, rounded down, from each of them: two columns of 100 in a width of 185 go to 95 and
// then to 91, and 182 fits.
void CReportsPrinter::ShrinkRepeatedColumns(IReportPrintMeasure& grid, int firstColumn, int width) {
  if (m_repeated <= 0) {
    if (firstColumn < grid.GetColumnCount() && grid.GetPrintWidth(firstColumn, width) > width)
      SetWidth(grid, firstColumn, width);
    return;
  }
  std::vector<int> columns;
  for (int c = 0; c < std::min(m_repeated, grid.GetColumnCount()); ++c) columns.push_back(c);
  // The first tile may start inside the repeated columns, so the own column is the first one after
  // them.
  const int own = std::max(firstColumn, m_repeated);
  if (own < grid.GetColumnCount()) columns.push_back(own);
  for (;;) {
    int total = 0;
    for (int c : columns)
      if (grid.IsColumnVisible(c)) total += grid.GetPrintWidth(c, width);
    if (total <= width) break;
    bool shrunk = false;
    for (int c : columns) {
      const int w = grid.GetPrintWidth(c, width);
      const int loss = static_cast<int>(w * 0.05);
      if (w > 0 && loss > 0) {
        SetWidth(grid, c, w - loss);
        shrunk = true;
      }
    }
    if (!shrunk) break;  // widths under 20 units lose nothing more
  }
}

std::vector<int> CReportsPrinter::TileColumns(IReportPrintMeasure& grid, const ReportPrintTile& tile) const {
  std::vector<int> columns;
  const int count = grid.GetColumnCount();
  for (int c = 0; c < std::min(m_repeated, count); ++c)
    if (grid.IsColumnVisible(c)) columns.push_back(c);
  // Starting after the repeated columns keeps them from appearing twice in the first tile.
  for (int c = std::max(tile.firstColumn, m_repeated); c <= tile.lastColumn && c < count; ++c)
    if (grid.IsColumnVisible(c)) columns.push_back(c);
  return columns;
}

// Has two roles. With no tile stored at the current position it measures without drawing and
// stores a new one; called again, it finds that tile and draws the header over the same columns.
void CReportsPrinter::LayoutHeaderRow(IReportPrintMeasure& grid, QPainter* painter, int pageIndex, const Box& header) {
  ReportPrintTile* stored = Tile(pageIndex, m_currentTile);
  ReportPrintTile tile;
  const bool isNew = stored == nullptr;
  if (isNew) {
    const Start start = NextTileStart(grid, pageIndex);
    tile.firstColumn = start.column;
    tile.firstRow = start.row;
  } else {
    tile = *stored;
  }
  const int width = header.right - header.left;
  const int count = grid.GetColumnCount();
  ShrinkRepeatedColumns(grid, tile.firstColumn, width);

  std::vector<int> walk;
  for (int c = 0; c < m_repeated; ++c) walk.push_back(c);
  const int ownFirst = std::max(tile.firstColumn, m_repeated);
  // A new tile may run up to the last column and is cut where the width ends; a stored tile keeps
  // its range.
  const int ownLast = isNew ? count - 1 : tile.lastColumn;
  for (int c = ownFirst; c <= ownLast; ++c) walk.push_back(c);

  int x = header.left;
  bool decided = false;
  int lastDrawn = -1;
  std::vector<std::pair<int, int>> placed;  // own columns of this tile and their widths
  for (int column : walk) {
    if (column < 0 || column >= count) {
      platform::ShowMessage(QString::fromLatin1(kGridErrorText), platform::PromptIcon::Error);
      if (isNew && tile.lastColumn < 0) tile.lastColumn = std::max(tile.firstColumn, column - 1);
      decided = true;
      break;
    }
    if (!grid.IsColumnVisible(column)) continue;
    int w = grid.GetPrintWidth(column, width);
    if (isNew && x + w > header.right) {
      // A break needs a column past the tile's first one, so each tile takes at least one column
      // and the layout moves on.
      if (m_breakColumns && column >= ownFirst && column > tile.firstColumn) {
        int breakColumn = column;
        if (m_groupSize > 0 && column % (m_groupSize + 1) > 0) {
          // Columns of a group stay together. With a group size of 2 a group spans three columns,
          // so if column 7 does not fit, the tile ends at 5 and column 6 moves on with it, its
          // width being taken off x again. A group that begins at or before the tile's first
          // column is split instead.
          const int groupStart = column - column % (m_groupSize + 1);
          if (groupStart > tile.firstColumn) {
            breakColumn = groupStart;
            for (const auto& [c, cw] : placed)
              if (c >= groupStart) x -= cw;
          }
        }
        tile.fill = header.right - x > 0;
        tile.lastColumn = breakColumn - 1;
        decided = true;
        break;
      }
      // Cut at the right edge; the later columns get no width.
      w = std::max(0, header.right - x);
      SetWidth(grid, column, w);
    }
    if (!isNew && m_drawHeaders)
      grid.DrawHeaderCell(painter, {column, QRect(x, header.top, w, header.bottom - header.top)});
    if (column >= ownFirst) placed.emplace_back(column, w);
    lastDrawn = column;
    x += w;
  }
  if (isNew) {
    if (!decided) {
      tile.lastColumn = count - 1;
      tile.fill = m_breakColumns && header.right - x > 0;
    }
    if (tile.lastColumn < tile.firstColumn) tile.lastColumn = tile.firstColumn;
    // The page list grows up to this index; pages passed over stay empty.
    if (pageIndex >= static_cast<int>(m_pages.size())) m_pages.resize(static_cast<size_t>(pageIndex) + 1);
    m_pages[static_cast<size_t>(pageIndex)].push_back(tile);
    return;
  }
  // The last column's header is drawn once more over the space left at the right, marked as
  // filler.
  if (m_drawHeaders && tile.fill && lastDrawn >= 0 && x < header.right)
    grid.DrawHeaderCell(painter, {lastDrawn, QRect(x, header.top, header.right - x, header.bottom - header.top), true});
}

// Spreads the excess over the columns that do not size themselves: 520 units in a width of 500
// with four such columns takes 5 from each. The cut is at least 1, and no width goes below 0.
void CReportsPrinter::FitTileColumns(IReportPrintMeasure& grid, const ReportPrintTile& tile, int width) {
  const std::vector<int> columns = TileColumns(grid, tile);
  int total = 0, fixed = 0;
  for (int c : columns) {
    total += grid.GetPrintWidth(c, width);
    if (!grid.IsColumnAutoSize(c)) ++fixed;
  }
  if (total <= width || fixed == 0) return;
  const int cut = std::max(1, (total - width) / fixed);
  for (int c : columns)
    if (!grid.IsColumnAutoSize(c)) SetWidth(grid, c, std::max(0, grid.GetPrintWidth(c, width) - cut));
}

void CReportsPrinter::PrintRow(IReportPrintMeasure& grid, QPainter* painter, const ReportPrintTile& tile, int row,
                               const Box& rowBox) {
  const int width = rowBox.right - rowBox.left;
  std::vector<ReportPrintCell> cells;
  int x = rowBox.left;
  bool first = true;
  for (int c : TileColumns(grid, tile)) {
    int w = grid.GetPrintWidth(c, width);
    int left = x;
    if (first) {
      // The indent moves only the left edge of the first cell. With x 10, width 50 and indent 12,
      // the cell starts at 21 and still ends at 60, where the next column begins.
      left += grid.GetTreeIndent();
      first = false;
    }
    cells.push_back({c, QRect(left - 1, rowBox.top, x + w - left + 1, rowBox.bottom - rowBox.top)});
    x += w;
  }
  if (tile.fill && m_noHandler && !cells.empty() && x < rowBox.right)
    cells.push_back(
        {cells.back().column, QRect(x - 1, rowBox.top, rowBox.right - x + 1, rowBox.bottom - rowBox.top), true});
  grid.DrawRow(painter, row, QRect(rowBox.left, rowBox.top, width, rowBox.bottom - rowBox.top), cells);
}

// The measuring pass stops at the first row that does not fit; the drawing pass relies on the last
// row found and does not test the height. The result is the row after the last one printed, and
// used is the height taken. Unselected rows take no height but still count as passed.
int CReportsPrinter::PrintTileRows(IReportPrintMeasure& grid, QPainter* painter, ReportPrintTile& tile, const Box& area,
                                   int y, bool measure, int& used) {
  const int rowCount = grid.GetRowCount();
  const int width = area.right - area.left;
  const int start = y;
  int row = tile.firstRow;
  for (; row < rowCount && (tile.lastRow < 0 || row <= tile.lastRow); ++row) {
    if (m_selectionOnly && !grid.IsRowSelected(row)) continue;
    const int height = grid.GetRowHeight(row, width);
    if (measure && y + height > area.bottom) {
      // Two rows that would still fit go with the rest to the next page.
      tile.full = true;
      used = y - start;
      // The caller subtracts one more, so an overflow at row 20 makes 17 the last row, and rows 18
      // and 19 open the next tile.
      return row - 2;
    }
    if (!measure) PrintRow(grid, painter, tile, row, {area.left, y, area.right, y + height});
    y += height;
  }
  used = y - start;
  return row;
}

// Takes back the newest tile. If an earlier tile remains on the page, it becomes the current one
// and is marked full, so the page ends there. If the first page is left empty, the whole report is
// given up through the negative first page.
int CReportsPrinter::DropTile(int pageIndex, bool& dropped) {
  auto& tiles = m_pages[static_cast<size_t>(pageIndex)];
  tiles.pop_back();
  dropped = false;
  if (tiles.empty()) {
    if (pageIndex == 0) {
      m_firstPage = -1;
      dropped = true;
    }
    return 0;
  }
  m_currentTile = static_cast<int>(tiles.size()) - 1;
  tiles.back().full = true;
  return tiles.back().lastRow + 1;
}

int CReportsPrinter::PrintGridOnPage(IReportPrintMeasure& grid, QPainter* painter, int page, int startHeight,
                                     QRect& area, bool& complete) {
  complete = false;
  const int columnCount = grid.GetColumnCount();
  if (columnCount <= 0 || m_firstPage < 0) return 0;
  const int pageIndex = page - m_firstPage;
  if (pageIndex < 0) return 0;
  const int rowCount = grid.GetRowCount();
  // Right and bottom are one past the edge, unlike those of QRect, so widths are plain
  // differences.
  const Box box{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
  const int h = grid.GetHeaderRowHeight(box.right - box.left);
  Box header{box.left + 1, box.top + 1, box.right - 1, box.top + 1 + h};
  m_currentTile = 0;
  m_savedWidths.clear();

  // The order matters: the tile is created first, then its columns are fitted, and only then is
  // the header drawn, so that it has the same widths as the rows.
  auto openTile = [&](const Box& headerBox) {
    if (!Tile(pageIndex, m_currentTile)) LayoutHeaderRow(grid, painter, pageIndex, headerBox);
    if (ReportPrintTile* tile = Tile(pageIndex, m_currentTile))
      FitTileColumns(grid, *tile, headerBox.right - headerBox.left);
    LayoutHeaderRow(grid, painter, pageIndex, headerBox);
  };
  openTile(header);
  const int frameTop = header.top;
  // Rows begin below the header, or further down if the caller's start height asks for it.
  int y = std::max(header.bottom, startHeight);
  const bool atTop = startHeight <= box.top;
  int reached = 0;
  bool pageDone = false;
  Box rowsArea{box.left + 1, 0, box.right - 1, box.bottom};
  while (!pageDone) {
    ReportPrintTile* tile = Tile(pageIndex, m_currentTile);
    if (!tile) break;
    // A grid without rows prints its header alone and counts as complete once the last column is
    // reached.
    if (rowCount == 0) {
      tile->lastRow = -1;
      reached = 0;
      break;
    }
    // A negative last row means the tile has not been measured; a stored tile skips this and is
    // drawn with the rows found before.
    if (tile->lastRow < 0) {
      int used = 0;
      tile->lastRow = PrintTileRows(grid, painter, *tile, rowsArea, y, true, used) - 1;
      if (tile->full) {
        const bool startsAtTop = atTop && m_currentTile == 0;
        // The last row is an index in the grid. An overflow at row 4 gives 1 and the tile is taken
        // back, while one at row 5 gives 2 and passes this test.
        if (tile->lastRow < 2 || (!startsAtTop && tile->lastRow > rowCount - 3)) {
          bool dropped = false;
          reached = DropTile(pageIndex, dropped);
          if (dropped) {
            // This return bypasses the end of the method, so the widths are restored here as well.
            for (const auto& [c, w] : m_savedWidths) grid.SetPrintWidth(c, w);
            m_savedWidths.clear();
            return reached;
          }
          break;
        }
        if (tile->lastRow > rowCount - 3) tile->lastRow = rowCount - 4;
      }
    }
    int used = 0;
    reached = PrintTileRows(grid, painter, *tile, rowsArea, y, false, used);
    y += used;
    if (tile->full || (tile->lastColumn >= columnCount - 1 && tile->lastRow >= rowCount - 1)) break;
    // Another tile on this page: the stored one, or a new one when there is room.
    const int firstRowHeight = grid.GetRowHeight(0, rowsArea.right - rowsArea.left);
    // A new tile needs its header and more than six rows of room. With a header of 20, rows of 10
    // and a bottom at 700, y must be below 620. A stored tile is exempt, so a page printed again
    // keeps it.
    if (!Tile(pageIndex, m_currentTile + 1) && !(y + h + 4 * firstRowHeight < box.bottom - 2 * firstRowHeight)) {
      tile->full = true;
      break;
    }
    // A gap of one row height and one unit separates the tiles.
    y += firstRowHeight + 1;
    ++m_currentTile;
    const Box next{header.left, y, header.right, y + h};
    openTile(next);
    y += h;
  }
  const ReportPrintTile* last = Tile(pageIndex, m_currentTile);
  // The grid is finished only when the last tile reaches both the last column and the last row; a
  // full tile ends just the page.
  const bool ends = last && last->lastColumn >= columnCount - 1 && (rowCount == 0 || reached >= rowCount);
  if (last && (last->full || ends)) {
    if (m_drawFrame) grid.DrawFrame(painter, QRect(box.left - 1, frameTop, box.right - box.left + 2, y - frameTop));
    complete = ends;
  }
  // The next page starts from the grid's own widths again.
  for (const auto& [c, w] : m_savedWidths) grid.SetPrintWidth(c, w);
  m_savedWidths.clear();
  // The caller gets back the area below the printed part and can go on there.
  if (y > box.top) area.setTop(y);
  return reached;
}

}  // namespace reportframework
