// Rows gathered over many saves on both backends: written only by Flush, dropped from a mark; and
// the rows of one save written together or, when the batch fails, one by one.
#include <gtest/gtest.h>

#include "database/DaxLayer.h"
#include "database/DeferredRows.h"
#include "support/DbTest.h"

using namespace daxLayer;

namespace {

class DeferredRowsTest : public DbTest {
 protected:
  ConnectionPtr ConnectWithTable() {
    auto c = Connect();
    ExecuteSQLnoResults(c,
                        QStringLiteral("CREATE TABLE Gathered (PrimaryKey INTEGER NOT NULL PRIMARY KEY, Name TEXT)"));
    return c;
  }
  static QStringList Columns() { return {QStringLiteral("PrimaryKey"), QStringLiteral("Name")}; }
  static QVector<QVariantList> Rows(int first, int count) {
    QVector<QVariantList> rows;
    for (int i = first; i < first + count; ++i) rows.push_back({i, QStringLiteral("row %1").arg(i)});
    return rows;
  }
  static QString Keys(const ConnectionPtr& c) {
    auto rs = ExecuteSQLwithResults(c, QStringLiteral("SELECT PrimaryKey FROM Gathered ORDER BY PrimaryKey"));
    QStringList keys;
    for (; !rs->IsEOF(); rs->MoveNext()) keys << rs->Value(0).toString();
    return keys.join(QLatin1Char(','));
  }
};

TEST_P(DeferredRowsTest, RowsWaitForFlushAndAnUndoneUnitsRowsAreDropped) {
  auto c = ConnectWithTable();
  c->BeginTrans();
  CDeferredRows gathered(c);
  gathered.Add(QStringLiteral("Gathered"), Columns(), Rows(1, 2));
  ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Gathered (PrimaryKey, Name) VALUES (100, 'at once')"));
  EXPECT_EQ(Keys(c), QStringLiteral("100"));
  EXPECT_EQ(gathered.PendingValues(), 4);

  const CDeferredRows::Mark mark = gathered.Here();
  gathered.Add(QStringLiteral("Gathered"), Columns(), Rows(3, 2));
  EXPECT_EQ(gathered.PendingValues(), 8);
  gathered.DropSince(mark);
  EXPECT_EQ(gathered.PendingValues(), 4);

  gathered.Flush();
  EXPECT_EQ(gathered.PendingValues(), 0);
  EXPECT_EQ(Keys(c), QStringLiteral("1,2,100"));
  gathered.Flush();  // nothing left to write twice
  EXPECT_EQ(Keys(c), QStringLiteral("1,2,100"));
  EXPECT_EQ(c->TransactionLevel(), 1);
  c->CommitTrans();
}

// A failing flush raises the layer's failure and leaves the transaction usable.
TEST_P(DeferredRowsTest, AFailingFlushRaisesAndWritesNothingOfItsTable) {
  auto c = ConnectWithTable();
  c->BeginTrans();
  ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Gathered (PrimaryKey, Name) VALUES (2, 'taken')"));
  CDeferredRows gathered(c);
  gathered.Add(QStringLiteral("Gathered"), Columns(), Rows(1, 3));
  EXPECT_THROW(gathered.Flush(), CAPIException);
  EXPECT_EQ(Keys(c), QStringLiteral("2"));
  c->CommitTrans();
}

// The rows of one save: a few go one by one, more in one batch; a batch that fails is written
// again row by row, so the rows before the failing one are kept and the failure is the row's.
TEST_P(DeferredRowsTest, InsertRowsBatchesManyAndFallsBackToRowsOnFailure) {
  auto c = ConnectWithTable();
  int oneByOne = 0;
  const auto one = [&](const QVariantList& row) {
    ++oneByOne;
    ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO Gathered (PrimaryKey, Name) VALUES (?, ?)"), row);
  };
  InsertRows(c, QStringLiteral("Gathered"), Columns(), Rows(1, 3), one);
  EXPECT_EQ(oneByOne, 3);
  InsertRows(c, QStringLiteral("Gathered"), Columns(), Rows(10, 5), one);
  EXPECT_EQ(oneByOne, 3);
  EXPECT_EQ(Keys(c), QStringLiteral("1,2,3,10,11,12,13,14"));

  c->Errors().clear();
  QVector<QVariantList> clash = Rows(20, 5);
  clash[3][0] = 1;  // the fourth row takes a key that is held
  EXPECT_THROW(InsertRows(c, QStringLiteral("Gathered"), Columns(), clash, one), CAPIException);
  EXPECT_EQ(oneByOne, 3 + 4);
  EXPECT_EQ(c->Errors().size(), 1);  // the failing row's own error only
  EXPECT_EQ(Keys(c), QStringLiteral("1,2,3,10,11,12,13,14,20,21,22"));
}

// Rows repeat a key when their first key columns' texts agree: whole numbers of any width compare
// as numbers, and no value, a text or a fraction as its text.
TEST(RowsRepeatKeyTest, KeysAgreeWhenTheirTextsDo) {
  const struct {
    const char* what;
    QVector<QVariantList> rows;
    int keyColumns;
    bool repeats;
  } cases[] = {
      {"no key columns", {{1, 2}, {1, 2}}, 0, false},
      {"one row", {{1, 2}}, 2, false},
      {"distinct pairs", {{1, 2}, {2, 1}, {1, 3}}, 2, false},
      {"a pair twice, apart", {{7, 2}, {1, 3}, {7, 2}}, 2, true},
      {"the first column alone", {{7, 2}, {7, 3}}, 1, true},
      {"the third column is no key", {{7, 2, 1}, {7, 3, 1}}, 2, false},
      {"an int and a long long", {{7, qlonglong(2)}, {7, 2}}, 2, true},
      {"keys beyond 32 bits", {{qlonglong(1) << 40, 1}, {(qlonglong(1) << 40) + 1, 1}}, 2, false},
      {"a number and its text", {{7, 2}, {QStringLiteral("7"), 2}}, 2, true},
      {"no value and a zero", {{QVariant(), 2}, {0, 2}}, 2, false},
      {"no value twice", {{QVariant(), 2}, {QVariant(), 2}}, 2, true},
      {"a null text and a zero", {{QString(), 2}, {0, 2}}, 2, false},
      {"fractions", {{1.5, 2}, {1.5, 2}}, 2, true},
      {"three key columns", {{1, 2, 3}, {1, 2, 4}, {1, 2, 3}}, 3, true},
  };
  for (const auto& c : cases) EXPECT_EQ(RowsRepeatKey(c.rows, c.keyColumns), c.repeats) << c.what;
}

VARDOLIN_DB_TEST_SUITE(DeferredRowsTest);

}  // namespace
