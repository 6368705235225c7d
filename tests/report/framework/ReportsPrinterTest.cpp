// Tiles of the grid printer on a fake measure: column blocks both ways, the repeated column's
// shrink, column groups, the row rules at the page's foot, stacking and the selection; and the
// fit test with which a grid section starts on a page.
#include <gtest/gtest.h>

#include <QStringList>
#include <set>

#include "report/framework/ReportGrid.h"
#include "report/framework/ReportSectionGridPrinter.h"
#include "report/framework/ReportsPrinter.h"

using reportframework::CReportsPrinter;
using reportframework::IReportPrintMeasure;
using reportframework::ReportPrintCell;
using reportframework::ReportPrintTile;

namespace {

// Equal rows of 10 units, header 10, columns of the given widths; records drawn rows.
class FakeMeasure : public IReportPrintMeasure {
 public:
  FakeMeasure(std::vector<int> widths, int rows) : m_widths(std::move(widths)), m_rows(rows) {}
  int GetColumnCount() const override { return static_cast<int>(m_widths.size()); }
  bool IsColumnVisible(int) const override { return true; }
  bool IsColumnAutoSize(int) const override { return false; }
  int GetPrintWidth(int column, int) const override { return m_widths[static_cast<size_t>(column)]; }
  void SetPrintWidth(int column, int width) override {
    m_widths[static_cast<size_t>(column)] = width;
    if (m_logWidths) widthLog << QStringLiteral("%1:%2").arg(column).arg(width);
  }
  int GetRowCount() const override { return m_rows; }
  int GetRowHeight(int, int) const override { return 10; }
  bool IsRowSelected(int row) const override { return selected.empty() || selected.count(row) > 0; }
  int GetHeaderRowHeight(int) const override { return 10; }
  int GetTreeIndent() const override { return 0; }
  void DrawHeaderCell(QPainter*, const ReportPrintCell& cell) override {
    if (cell.filler) ++headerFillers;
  }
  void DrawRow(QPainter*, int row, const QRect&, const std::vector<ReportPrintCell>& cells) override {
    drawnRows.push_back(row);
    if (!cells.empty() && cells.back().filler) ++rowFillers;
  }
  void DrawFrame(QPainter*, const QRect&) override { ++frames; }

  std::vector<int> m_widths;
  int m_rows;
  bool m_logWidths = true;
  std::set<int> selected;
  QStringList widthLog;
  std::vector<int> drawnRows;
  int headerFillers = 0, rowFillers = 0, frames = 0;
};

QString Trace(const std::vector<ReportPrintTile>& tiles) {
  QStringList parts;
  for (const auto& t : tiles)
    parts << QStringLiteral("c%1-%2 r%3-%4%5")
                 .arg(t.firstColumn)
                 .arg(t.lastColumn)
                 .arg(t.firstRow)
                 .arg(t.lastRow)
                 .arg(t.full ? QStringLiteral(" full") : QString());
  return parts.join(QStringLiteral(", "));
}

struct Job {
  QStringList pages;  // trace per page
  int pageCount = 0;
  int firstPage = 1;
};

// Prints every page until the grid completes (at most 20) on areas of the height.
Job RunJob(CReportsPrinter& printer, FakeMeasure& grid, int width, int height, int startOffset = 0) {
  Job job;
  for (int page = 1; page <= 20; ++page) {
    QRect area(0, 0, width, height);
    bool complete = false;
    printer.PrintGridOnPage(grid, nullptr, page, page == 1 ? startOffset : 0, area, complete);
    if (printer.GetFirstPage() < 0) {
      job.firstPage = -1;
      job.pages << QStringLiteral("dropped");
      break;
    }
    job.pages << Trace(printer.GetPageTiles(page));
    ++job.pageCount;
    if (complete) break;
  }
  return job;
}

TEST(print_layout, TileTraces) {
  struct Case {
    const char* name;
    int columns, columnWidth, rows, width, height, direction, repeated, group;
    QStringList expected;
  };
  // Height 422: below a 1-unit offset and a header row of 10, rows of 10 from 11 leave room for
  // rows 0-40 (row 40 ends at 421).
  const std::vector<Case> cases = {
      {"fits one tile", 3, 50, 5, 400, 422, 0, 0, 0, {"c0-2 r0-4"}},
      // A block stacked below another at y 232 has room for rows 0-17; two go back.
      {"8 of 12 columns down then across",
       12,
       50,
       60,
       402,
       422,
       0,
       0,
       0,
       {"c0-7 r0-38 full", "c0-7 r39-59, c8-11 r0-15 full", "c8-11 r16-54 full", "c8-11 r55-59"}},
      {"8 of 12 columns across then down",
       12,
       50,
       60,
       402,
       422,
       1,
       0,
       0,
       {"c0-7 r0-38 full", "c8-11 r0-38 full", "c0-7 r39-59, c8-11 r39-54 full", "c8-11 r55-59"}},
      {"100 rows: 0-38 on the first page",
       1,
       50,
       100,
       400,
       422,
       0,
       0,
       0,
       {"c0-0 r0-38 full", "c0-0 r39-77 full", "c0-0 r78-99"}},
      {"43 rows from the top", 1, 50, 43, 400, 422, 0, 0, 0, {"c0-0 r0-38 full", "c0-0 r39-42"}},
      {"group size 3 keeps four columns together", 11, 50, 2, 302, 422, 0, 0, 3, {"c0-3 r0-1, c4-7 r0-1, c8-10 r0-1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeMeasure grid(std::vector<int>(static_cast<size_t>(c.columns), c.columnWidth), c.rows);
    CReportsPrinter printer;
    printer.Setup(c.repeated, 1.0, true, true, 1);
    printer.SetPrintDirection(c.direction);
    if (c.group > 0) printer.SetReportHandler(c.group);
    EXPECT_EQ(RunJob(printer, grid, c.width, c.height).pages, c.expected);
  }
}

TEST(print_layout, OnlyTwoRowsFitDropsTheGrid) {
  FakeMeasure grid({50}, 10);
  CReportsPrinter printer;
  printer.Setup(0, 1.0, true, true, 1);
  QRect area(0, 0, 400, 45);  // rows 0-1 fit below the header, row 2 does not
  bool complete = true;
  printer.PrintGridOnPage(grid, nullptr, 1, 0, area, complete);
  EXPECT_EQ(printer.GetFirstPage(), -1);
  EXPECT_FALSE(complete);
  EXPECT_TRUE(grid.drawnRows.empty());
}

TEST(print_layout, FillerCellsOnlyWithoutHandler) {
  for (bool handler : {false, true}) {
    FakeMeasure grid({50, 50}, 3);
    CReportsPrinter printer;
    printer.Setup(0, 1.0, true, true, 1);
    if (handler) printer.SetReportHandler(0);
    RunJob(printer, grid, 400, 432);
    EXPECT_EQ(grid.headerFillers, 1) << handler;
    EXPECT_EQ(grid.rowFillers, handler ? 0 : 3) << handler;
    EXPECT_EQ(grid.frames, 1);
  }
}

TEST(print_layout, RepeatedColumnShrinksInFivePercentSteps) {
  FakeMeasure grid({200, 250, 100}, 2);
  CReportsPrinter printer;
  printer.Setup(1, 1.0, true, true, 1);
  const Job job = RunJob(printer, grid, 402, 432);
  // 200 + 250 > 400: both lose 5 % (10 and 12) until they fit: 190+238, 181+227 = 408, 172+216.
  EXPECT_EQ(grid.widthLog.mid(0, 6), (QStringList{"0:190", "1:238", "0:181", "1:227", "0:172", "1:216"}));
  // Every block starts with column 0 again; the widths are back after the page.
  EXPECT_EQ(job.pages, (QStringList{"c0-1 r0-1, c2-2 r0-1"}));
  EXPECT_EQ(grid.m_widths, (std::vector<int>{200, 250, 100}));
}

TEST(print_layout, StackingNeedsRoomForHeaderAndSixRows) {
  // Columns 0-1 fit; after the first block's 3 rows (y = 41), a second block needs
  // 41 + 10 + 40 < bottom - 20.
  for (int height : {111, 112}) {
    FakeMeasure grid({150, 150, 150}, 3);
    CReportsPrinter printer;
    printer.Setup(0, 1.0, true, true, 1);
    const Job job = RunJob(printer, grid, 302, height);
    EXPECT_EQ(job.pages.first(),
              height == 111 ? QStringLiteral("c0-1 r0-2 full") : QStringLiteral("c0-1 r0-2, c2-2 r0-2"))
        << height;
  }
}

TEST(print_layout, SelectionOnlySkipsUnselectedRows) {
  FakeMeasure grid({50}, 6);
  grid.selected = {1, 4};
  CReportsPrinter printer;
  printer.Setup(0, 1.0, true, true, 1);
  printer.SetSelectionOnly(true);
  RunJob(printer, grid, 400, 432);
  EXPECT_EQ(grid.drawnRows, (std::vector<int>{1, 4}));
}

}  // namespace

namespace {
// A section grid of one column and the given rows.
void FillGrid(reportframework::ReportGrid& grid, int rows) {
  reportframework::ReportModel& model = grid.GetModel();
  model.RemoveAllRecords();
  if (model.GetColumnCount() == 0)
    model.AddColumn(std::make_unique<reportframework::ReportColumn>(0, QStringLiteral("Name"), 100));
  for (int i = 0; i < rows; ++i) model.AddRecord()->AddItem(QStringLiteral("row %1").arg(i));
  model.Populate();
}
}  // namespace

// A section asks whether it starts on a page before its printer is set up for the run: the grid
// is measured as it is then, never as an earlier run left it (its rows are gone by then).
TEST(print_layout, ASectionsStartIsMeasuredOnTheGridAsItIsNow) {
  reportframework::ReportGrid grid;
  FillGrid(grid, 0);
  reportframework::ReportSectionGridPrinter printer;
  printer.SetUp(grid, 0, 1.0, 1, 1, 1);
  const reportframework::ReportPrintInfo info;
  int height = 1;
  while (!printer.FitsOnPage(grid, info, QRect(0, 0, 700, height), QStringLiteral("Title"), 3)) ++height;
  FillGrid(grid, 40);
  EXPECT_FALSE(printer.FitsOnPage(grid, info, QRect(0, 0, 700, height), QStringLiteral("Title"), 3));
  EXPECT_TRUE(printer.FitsOnPage(grid, info, QRect(0, 0, 700, height + 200), QStringLiteral("Title"), 3));
}
