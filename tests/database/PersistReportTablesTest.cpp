// The report tables' rows on both backends: what a write leaves NULL, the 160-cell limit, the
// four keys that keep reports apart, and the deletes of a report and of an owner.
#include <gtest/gtest.h>

#include "PersistTestSupport.h"
#include "database/PersistReportTables.h"

namespace {

using namespace CPersist;
using persisttest::Count;
using persisttest::Exec;

// Writes report records to each backend through InsertReportRow, reads them back with
// ReadReportRows and checks which columns are filled and which are NULL. Rows are addressed by
// ReportRowKeys, except that DeleteUserReportRows goes by the owner alone. Only picks one cell
// from a result and counts on the keys matching exactly one row, so a test that writes the same
// keys again has to clear them first.
class PersistReportTablesTest : public DbTest {};

// The value of a column in the only row of a table read for the keys.
QVariant Only(const ReportRows& rows, const char* column) {
  // EXPECT does not stop the function, so the read below must survive a wrong count or an unknown
  // name. Qt's value() gives a default for an index out of range, here an invalid QVariant, which
  // also counts as null.
  EXPECT_EQ(rows.rows.size(), 1);
  const int index = rows.columns.indexOf(QLatin1String(column));
  EXPECT_GE(index, 0) << column;
  return rows.rows.value(0).value(index);
}

TEST_P(PersistReportTablesTest, HeaderAndDetailRowsHoldAtMost160ColumnsAndLeaveTheRestNull) {
  auto c = Connect();
  const ReportRowKeys keys{1001, 2000001, 1, kRecipeDocument};
  for (int columns : {200, 165, 3, 0}) {
    SCOPED_TRACE(columns);
    // The same keys serve every pass, so the rows of the pass before must go first or Only would
    // find two.
    ClearReportRows(c, keys);
    ReportHeaderRecord header;
    // The count is stored as given and not cut to 160: with 200 columns ColumnCount reads back
    // 200, although the captions stop at C160.
    header.columnCount = columns;
    ReportDetailsRecord details;
    details.item = QStringLiteral("Bread");
    for (int i = 1; i <= columns; ++i) {
      header.captions << QStringLiteral("C%1").arg(i);
      header.types << i % 3;
      details.cells << QStringLiteral("v%1").arg(i);
    }
    InsertReportRow(c, keys, header);
    InsertReportRow(c, keys, details);

    const ReportRows head = ReadReportRows(c, ReportTable::Header, keys);
    EXPECT_EQ(Only(head, "ColumnCount").toInt(), columns);
    EXPECT_EQ(Only(head, "Col1").toString(), columns > 0 ? QStringLiteral("C1") : QString());
    // A NULL cell and an empty text both equal QString() in the check above, so only isNull tells
    // them apart.
    EXPECT_EQ(Only(head, "Col1").isNull(), columns == 0);
    EXPECT_EQ(Only(head, "Col160").isNull(), columns < 160);
    if (columns >= 160) {
      EXPECT_EQ(Only(head, "Col160").toString(), QStringLiteral("C160"));
      EXPECT_EQ(Only(head, "Col160_type").toInt(), 160 % 3);
    }
    const ReportRows rows = ReadReportRows(c, ReportTable::Details, keys);
    EXPECT_EQ(Only(rows, "Col160").isNull(), columns < 160);
    EXPECT_EQ(Only(rows, "Col3").toString(), columns >= 3 ? QStringLiteral("v3") : QString());
    // Never set: NULL, not an empty text.
    EXPECT_TRUE(Only(rows, "Person").isNull());
    EXPECT_TRUE(Only(rows, "RowType").isNull());
    EXPECT_EQ(Only(rows, "Item").toString(), QStringLiteral("Bread"));
  }
}

TEST_P(PersistReportTablesTest, FourKeysKeepReportsApartAndClearingTakesOnlyItsOwn) {
  auto c = Connect();
  // Item k of data type 5 and item k + 2 of data type 3 share the report key 105.
  const ReportRowKeys barGraph{105, 2000001, 5, kRecipeDocument};
  // This and the next two differ from barGraph in one field each: data type, document kind or
  // owner.
  const ReportRowKeys singleNutrient{105, 2000001, 3, kRecipeDocument};
  const ReportRowKeys person{105, 2000001, 5, kPersonDocument};
  const ReportRowKeys otherOwner{105, 2000002, 5, kRecipeDocument};
  for (const ReportRowKeys& keys : {barGraph, singleNutrient, person, otherOwner}) {
    // The name carries the data type, R5 or R3, so the later check on singleNutrient shows that
    // its own row was read.
    InsertReportRow(c, keys, ReportDocumentRecipeRecord{QStringLiteral("R%1").arg(keys.dataType), {}, {}});
    InsertReportRow(c, keys, ReportLabelRecord{});
    ReportAnalysisRecord analysis;
    analysis.nutrientKey = 208;
    InsertReportRow(c, keys, analysis);
  }
  ClearReportRows(c, barGraph);
  EXPECT_TRUE(ReadReportRows(c, ReportTable::DocumentRecipe, barGraph).rows.isEmpty());
  EXPECT_TRUE(ReadReportRows(c, ReportTable::Analysis, barGraph).rows.isEmpty());
  for (const ReportRowKeys& keys : {singleNutrient, person, otherOwner}) {
    EXPECT_EQ(ReadReportRows(c, ReportTable::DocumentRecipe, keys).rows.size(), 1);
    EXPECT_EQ(ReadReportRows(c, ReportTable::Label, keys).rows.size(), 1);
  }
  EXPECT_EQ(Only(ReadReportRows(c, ReportTable::DocumentRecipe, singleNutrient), "Name").toString(),
            QStringLiteral("R3"));
  // Unset analysis texts and the person's NutrientType stay NULL.
  const ReportRows analysis = ReadReportRows(c, ReportTable::Analysis, person);
  EXPECT_TRUE(Only(analysis, "NutrientType").isNull());
  EXPECT_TRUE(Only(analysis, "RDI").isNull());
  // Description differs from the other texts: left unset, it is stored as an empty text and not as
  // NULL.
  EXPECT_EQ(Only(analysis, "Description").toString(), QString());
  EXPECT_FALSE(Only(analysis, "Description").isNull());
}

TEST_P(PersistReportTablesTest, DeletingAUsersRowsLeavesOtherOwnersAndFailsAsAWhole) {
  auto c = Connect();
  for (int owner : {7, 8}) {
    const ReportRowKeys keys{42, owner, 2, kRecipeDocument};
    InsertReportRow(c, keys, ReportHeaderRecord{});
    InsertReportRow(c, keys, ReportDetailsRecord{});
    InsertReportRow(c, keys, ReportDocumentPersonRecord{});
    InsertReportRow(c, keys, ReportLabelRecord{});
  }
  DeleteUserReportRows(c, 7);
  for (const char* table : {"ReportHeader", "ReportDetails", "ReportDocumentPerson", "ReportLabel"}) {
    EXPECT_EQ(Count(c, QLatin1String(table), QStringLiteral("OwnerId = 7")), 0) << table;
    EXPECT_EQ(Count(c, QLatin1String(table), QStringLiteral("OwnerId = 8")), 1) << table;
  }
  // A failing table stops the delete and keeps every earlier table's rows.
  Exec(c, QStringLiteral("DROP TABLE ReportImage"));
  // Owner 8 still has one row in each of the four tables, so rows that survive the throw show the
  // whole delete was undone, and level 0 that no transaction stays open.
  EXPECT_THROW(DeleteUserReportRows(c, 8), daxLayer::CAPIException);
  EXPECT_EQ(Count(c, QStringLiteral("ReportHeader"), QStringLiteral("OwnerId = 8")), 1);
  EXPECT_EQ(Count(c, QStringLiteral("ReportLabel"), QStringLiteral("OwnerId = 8")), 1);
  EXPECT_EQ(c->TransactionLevel(), 0);
}

TEST_P(PersistReportTablesTest, ValuesAreBoundNeverReadAsSql) {
  auto c = Connect();
  const ReportRowKeys keys{3, 9, 2, kRecipeDocument};
  // Pasted into a statement, the quote and bracket would end the VALUES list and the DELETE would
  // run. Two rows left and the text read back unchanged show that it travelled as a parameter.
  const QString hostile = QStringLiteral("x'); DELETE FROM ReportLabel; --");
  InsertReportRow(c, keys, ReportLabelRecord{hostile, hostile, QString(), QStringLiteral("\"q\"")});
  InsertReportRow(c, {4, 9, 2, kRecipeDocument}, ReportLabelRecord{});
  EXPECT_EQ(Count(c, QStringLiteral("ReportLabel")), 2);
  EXPECT_EQ(Only(ReadReportRows(c, ReportTable::Label, keys), "Notes").toString(), hostile);
}

}  // namespace

VARDOLIN_DB_TEST_SUITE(PersistReportTablesTest);
