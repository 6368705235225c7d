#pragma once
// One block of a printed grid that lands on one page: a range of columns times a range of rows.
// A last column or last row of -1 means that range is not decided yet.
namespace reportframework {

struct ReportPrintTile {
  int firstColumn = 0;
  int lastColumn = -1;
  int firstRow = 0;
  int lastRow = -1;
  // The header row and every row end with a blank cell reaching the right edge.
  bool fill = false;
  // The page has no room for anything after this tile.
  bool full = false;
  bool operator==(const ReportPrintTile&) const = default;
};

}  // namespace reportframework
