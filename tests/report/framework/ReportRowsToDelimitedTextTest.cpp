// The rows of a grid as delimited text: the rows shown only, quoting of a cell that holds the
// delimiter, short records and rows without cells.
#include <gtest/gtest.h>

#include <QStringList>

#include "report/framework/ReportModel.h"
#include "report/framework/ReportRowsToDelimitedText.h"
#include "support/PrintQString.h"

using reportframework::ReportColumn;
using reportframework::ReportModel;
using reportframework::ReportRecord;

namespace {

// A record of the cells (split at '|'); a row of "-" has no cells at all.
ReportRecord* AddDelimitedRow(ReportModel& model, ReportRecord* parent, const QString& cells) {
  auto record = std::make_unique<ReportRecord>();
  if (cells != QLatin1String("-"))
    for (const QString& cell : cells.split(QLatin1Char('|'))) record->AddItem(cell);
  return parent ? parent->AddChild(std::move(record)) : model.AddRecord(std::move(record));
}

// Tabs written as '>' and line ends as '/', so that a case reads on one line.
QString Readable(QString text) {
  text.replace(QLatin1Char('\t'), QLatin1Char('>'));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("/"));
  return text;
}

}  // namespace

TEST(ReportRowsToDelimitedTextTest, WritesTheRowsShownCellByCell) {
  const struct {
    const char* name;
    QStringList rows;  // a leading '+' makes the row a child of the row before it
    bool expandFirst;
    int endColumn, firstColumn, firstRow;
    const char* expected;
  } cases[] = {
      {"plain rows", {"a|b|c", "d|e|f"}, false, 3, 0, 0, "a>b>c/d>e>f/"},
      {"children of a collapsed row are left out", {"a|b|c", "+x|y|z", "d|e|f"}, false, 3, 0, 0, "a>b>c/d>e>f/"},
      {"children of an expanded row follow it", {"a|b|c", "+x|y|z", "d|e|f"}, true, 3, 0, 0, "a>b>c/x>y>z/d>e>f/"},
      {"a cell holding the delimiter is quoted as it is", {"a|b\tc|\"q\"\t"}, false, 3, 0, 0, "a>\"b>c\">\"\"q\">\"/"},
      {"a record lacking its last cell still ends its line", {"a|b|c", "d|e"}, false, 3, 0, 0, "a>b>c/d>e>/"},
      {"a record of one cell ends its line after it", {"a", "d|e|f"}, false, 3, 0, 0, "a>/d>e>f/"},
      {"a row without cells adds no line", {"a|b|c", "-", "d|e|f"}, false, 3, 0, 0, "a>b>c/d>e>f/"},
      {"empty cells keep their places", {"a|b|c", "||", "d|e|f"}, false, 3, 0, 0, "a>b>c/>>/d>e>f/"},
      {"a range of columns and rows", {"a|b|c", "d|e|f"}, false, 2, 1, 1, "e/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportModel model;
    for (int i = 0; i < 3; ++i) model.AddColumn(std::make_unique<ReportColumn>(i, QStringLiteral("C%1").arg(i), 50));
    ReportRecord* last = nullptr;
    for (const QString& row : c.rows) {
      if (row.startsWith(QLatin1Char('+')))
        AddDelimitedRow(model, last, row.mid(1));
      else
        last = AddDelimitedRow(model, nullptr, row);
    }
    model.Populate();
    if (c.expandFirst) model.GetRecord(0)->SetExpanded(true);
    EXPECT_EQ(Readable(reportframework::ReportRowsToDelimitedText(model, QLatin1Char('\t'), c.endColumn, c.firstColumn,
                                                                  c.firstRow)),
              QString::fromLatin1(c.expected));
  }
}

TEST(ReportRowsToDelimitedTextTest, CellsFollowTheColumnsAsTheGridOrdersThem) {
  ReportModel model;
  for (int i = 0; i < 3; ++i) model.AddColumn(std::make_unique<ReportColumn>(i, QStringLiteral("C%1").arg(i), 50));
  AddDelimitedRow(model, nullptr, QStringLiteral("a|b|c"));
  model.MoveColumn(2, 0);
  model.Populate();
  EXPECT_EQ(Readable(reportframework::ReportRowsToDelimitedText(model, QLatin1Char(','), 3)), QStringLiteral("c,a,b/"));
}
