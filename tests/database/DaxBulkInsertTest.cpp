// The bulk write path on both backends: awkward values come back as single-row writes store
// them, batches span several statements, and a failing batch leaves nothing of itself.
#include <gtest/gtest.h>

#include <QDateTime>
#include <limits>

#include "database/DaxLayer.h"
#include "support/DbTest.h"

using namespace daxLayer;

namespace {

class DaxBulkInsertTest : public DbTest {
 protected:
  ConnectionPtr ConnectWithTable() {
    auto c = Connect();
    ExecuteSQLnoResults(c, QStringLiteral("CREATE TABLE BulkRows (PrimaryKey INTEGER NOT NULL PRIMARY KEY, Name TEXT, "
                                          "Amount %1)")
                               .arg(IsPostgres() ? "DOUBLE PRECISION" : "REAL"));
    return c;
  }
  static QStringList Columns() {
    return {QStringLiteral("PrimaryKey"), QStringLiteral("Name"), QStringLiteral("Amount")};
  }
  static qint64 Count(const ConnectionPtr& c) {
    auto rs = ExecuteSQLwithResults(c, QStringLiteral("SELECT COUNT(*) FROM BulkRows"));
    return rs->Value(0).toLongLong();
  }
};

// A byte-order mark (U+FEFF) at a text's start, as two joined files or an XML attribute leave
// it, is no part of the text on either backend, by each route a text is bound: SQLite drops it
// from a text bound as UTF-16, so PostgreSQL must not keep it either, or one text is two items.
// A mark inside or at the end is a character like another; a text is the same by every route.
TEST_P(DaxBulkInsertTest, AMarkAtATextsStartIsDroppedByEveryRouteOnBothBackends) {
  auto c = ConnectWithTable();
  const QChar mark(0xFEFF);
  const struct {
    QString given;
    QString stored;
  } cases[] = {
      {mark + QStringLiteral("EX-BUTTER"), QStringLiteral("EX-BUTTER")},
      {QString(mark) + mark + QStringLiteral("EX-BUTTER"), QStringLiteral("EX-BUTTER")},
      {QStringLiteral("EX-") + mark + QStringLiteral("BUTTER") + mark,
       QStringLiteral("EX-") + mark + QStringLiteral("BUTTER") + mark},
      {QString(mark), QString(QLatin1String(""))},
      {mark + QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("a")},
  };
  int key = 0;
  QVector<QVariantList> rows;
  for (const auto& c2 : cases) rows.append({++key, c2.given, 1.0});
  BulkInsert(c, QStringLiteral("BulkRows"), Columns(), rows);
  for (const auto& c2 : cases)
    ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO BulkRows (PrimaryKey, Name) VALUES (?, ?)"), {++key, c2.given});
  const int count = static_cast<int>(std::size(cases));
  for (int i = 0; i < 2 * count; ++i) {
    SCOPED_TRACE(i);
    auto rs = ExecuteSQLwithResults(c, QStringLiteral("SELECT Name FROM BulkRows WHERE PrimaryKey = ?"), {i + 1});
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Value(0).toString(), cases[i % count].stored);
  }
  // A key given with a mark finds the item stored without one.
  auto found = ExecuteSQLwithResults(c, QStringLiteral("SELECT COUNT(*) FROM BulkRows WHERE Name = ?"),
                                     {mark + QStringLiteral("EX-BUTTER")});
  EXPECT_EQ(found->Value(0).toInt(), 4);
}

TEST_P(DaxBulkInsertTest, AwkwardValuesAreStoredAsSingleWritesStoreThem) {
  auto c = ConnectWithTable();
  const QString astral = QStringLiteral("pie \U0001F967");
  const QVector<QVariantList> rows = {
      {1, QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::Double))},
      {2, QStringLiteral("O'Brien's \"best\"; DROP TABLE BulkRows; --"), 1.5},
      {3, QStringLiteral("kept") + QChar(0) + QStringLiteral("cut'"), std::numeric_limits<double>::quiet_NaN()},
      {4, QStringLiteral("Crème brûlée, 焼き菓子, Ωμέγα"), -0.25},
      {5, astral, 1e300},
  };
  BulkInsert(c, QStringLiteral("BulkRows"), Columns(), rows);
  auto rs =
      ExecuteSQLwithResults(c, QStringLiteral("SELECT PrimaryKey, Name, Amount FROM BulkRows ORDER BY PrimaryKey"));
  ASSERT_EQ(rs->RecordCount(), 5);
  EXPECT_TRUE(rs->Value(1).isNull());
  EXPECT_TRUE(rs->Value(2).isNull());
  rs->MoveNext();
  EXPECT_EQ(rs->Value(1).toString(), rows[1][1].toString());
  EXPECT_EQ(rs->Value(2).toDouble(), 1.5);
  rs->MoveNext();
  EXPECT_EQ(rs->Value(1).toString(), QStringLiteral("kept"));
  EXPECT_TRUE(rs->Value(2).isNull());  // NaN
  rs->MoveNext();
  EXPECT_EQ(rs->Value(1).toString(), rows[3][1].toString());
  EXPECT_EQ(rs->Value(2).toDouble(), -0.25);
  rs->MoveNext();
  EXPECT_EQ(rs->Value(1).toString(), astral);
  EXPECT_EQ(rs->Value(2).toDouble(), 1e300);
}

// Every kind of value the layer binds comes back from a bulk write exactly as from a single-row
// write of the same values: texts with the characters that delimit or escape bulk data, flags,
// large whole numbers, dates, bytes and NULLs of each type.
TEST_P(DaxBulkInsertTest, EveryKindOfValueMatchesASingleRowWrite) {
  auto c = Connect();
  for (const char* table : {"BulkTypes", "SingleTypes"})
    ExecuteSQLnoResults(
        c, QStringLiteral("CREATE TABLE %1 (PrimaryKey INTEGER NOT NULL PRIMARY KEY, Name TEXT, "
                          "Flag INTEGER, Big BIGINT, Stamp %2, Data %3)")
               .arg(QLatin1String(table), IsPostgres() ? "TIMESTAMP(3)" : "TEXT", IsPostgres() ? "BYTEA" : "BLOB"));
  const QStringList columns = {QStringLiteral("PrimaryKey"), QStringLiteral("Name"),  QStringLiteral("Flag"),
                               QStringLiteral("Big"),        QStringLiteral("Stamp"), QStringLiteral("Data")};
  const QDateTime stamp(QDate(2024, 2, 29), QTime(23, 59, 58, 123), Qt::UTC);
  const QVector<QVariantList> rows = {
      {1, QStringLiteral("tab\there\nnot a line\\N"), true, Q_INT64_C(9007199254740993), stamp,
       QByteArray("\0\t\n\\x41", 7)},
      {2, QStringLiteral("\\N"), false, Q_INT64_C(-9223372036854775807), stamp.addYears(-80), QByteArray()},
      {3, QStringLiteral("line one\nline two\r\n\\.\n\t"), 7, 0, QVariant(QMetaType(QMetaType::QDateTime)),
       QByteArray("\xff\xfe", 2)},
      {4, QStringLiteral("\\."), QVariant(QMetaType(QMetaType::Int)), QVariant(QMetaType(QMetaType::LongLong)),
       QDateTime(QDate(1999, 12, 31), QTime(0, 0), Qt::UTC), QVariant(QMetaType(QMetaType::QByteArray))},
      {5, QString(), 1, 1, QDateTime(), QByteArray("'; --", 5)},
  };
  BulkInsert(c, QStringLiteral("BulkTypes"), columns, rows);
  for (const QVariantList& row : rows)
    ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO SingleTypes VALUES (?, ?, ?, ?, ?, ?)"), row);
  const QString select = QStringLiteral("SELECT * FROM %1 ORDER BY PrimaryKey");
  auto bulk = ExecuteSQLwithResults(c, select.arg(QStringLiteral("BulkTypes")));
  auto single = ExecuteSQLwithResults(c, select.arg(QStringLiteral("SingleTypes")));
  ASSERT_EQ(bulk->RecordCount(), rows.size());
  ASSERT_EQ(single->RecordCount(), rows.size());
  for (int r = 0; r < rows.size(); ++r, bulk->MoveNext(), single->MoveNext())
    for (int f = 0; f < columns.size(); ++f) {
      SCOPED_TRACE(QStringLiteral("row %1, %2").arg(r + 1).arg(columns[f]).toStdString());
      EXPECT_EQ(bulk->Value(f).isNull(), single->Value(f).isNull());
      EXPECT_EQ(bulk->Value(f), single->Value(f));
    }
  bulk->MoveFirst();
  EXPECT_EQ(bulk->Value(1).toString(), rows[0][1].toString());
  EXPECT_EQ(bulk->Value(3).toLongLong(), Q_INT64_C(9007199254740993));
  EXPECT_EQ(bulk->Value(5).toByteArray(), rows[0][5].toByteArray());
}

// More rows than one statement can bind go out in several statements, all of them kept.
TEST_P(DaxBulkInsertTest, BatchLargerThanOneStatement) {
  auto c = ConnectWithTable();
  CBulkInsert bulk(c, QStringLiteral("BulkRows"), Columns());
  EXPECT_GE(bulk.RowsPerStatement(), 1);
  EXPECT_LE(bulk.RowsPerStatement(), c->MaxBoundValues() / 3);
  const int rows = c->MaxBoundValues() / 3 * 2 + 7;
  for (int i = 0; i < rows; ++i) bulk.AddRow({i, QStringLiteral("Item %1").arg(i), i * 0.5});
  bulk.Finish();
  EXPECT_EQ(bulk.RowCount(), rows);
  EXPECT_EQ(Count(c), rows);
  auto rs =
      ExecuteSQLwithResults(c, QStringLiteral("SELECT Name, Amount FROM BulkRows WHERE PrimaryKey=?"), {rows - 1});
  EXPECT_EQ(rs->Value(0).toString(), QStringLiteral("Item %1").arg(rows - 1));
  EXPECT_EQ(rs->Value(1).toDouble(), (rows - 1) * 0.5);
  EXPECT_EQ(c->TransactionLevel(), 0);
}

// A batch that fails in its second statement leaves nothing of itself, inside the caller's
// transaction (which goes on) or on its own, and fails with the layer's usual text.
TEST_P(DaxBulkInsertTest, FailureMidBatchLeavesNothingOfIt) {
  auto c = ConnectWithTable();
  for (bool inTransaction : {true, false}) {
    SCOPED_TRACE(inTransaction ? "inside a transaction" : "on its own");
    ExecuteSQLnoResults(c, QStringLiteral("DELETE FROM BulkRows"));
    if (inTransaction) c->BeginTrans();
    ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO BulkRows (PrimaryKey, Name) VALUES (?, ?)"),
                        {-1, QStringLiteral("before")});
    c->Errors().clear();
    CBulkInsert bulk(c, QStringLiteral("BulkRows"), Columns());
    const int clash = bulk.RowsPerStatement() + 3;  // in the second statement
    try {
      for (int i = 0; i < bulk.RowsPerStatement() * 2; ++i)
        bulk.AddRow({i == clash ? -1 : i, QStringLiteral("x"), 1.0});
      bulk.Finish();
      FAIL() << "the duplicate key was accepted";
    } catch (const CAPIException& e) {
      ASSERT_EQ(e.Lines().size(), 2);
      EXPECT_EQ(e.Lines()[0], QStringLiteral("dax BulkInsert : "));
      EXPECT_FALSE(e.Lines()[1].isEmpty());
      ASSERT_EQ(c->Errors().size(), 1);
      EXPECT_TRUE(IsUniqueViolation(c->Errors().last()));
    }
    EXPECT_THROW(bulk.AddRow({1, QStringLiteral("late"), 1.0}), CAPIException);
    EXPECT_EQ(c->TransactionLevel(), inTransaction ? 1 : 0);
    EXPECT_EQ(Count(c), 1);
    if (inTransaction) {
      ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO BulkRows (PrimaryKey, Name) VALUES (?, ?)"),
                          {-2, QStringLiteral("after")});
      c->CommitTrans();
    }
    EXPECT_EQ(Count(c), inTransaction ? 2 : 1);
  }
}

// The statements of a batch stay prepared on the connection for the next batch of the table:
// one after a failed batch, or after one of another length, writes exactly its own rows, and a
// connection that keeps them is still ready to wait for the next request (nothing half run).
TEST_P(DaxBulkInsertTest, LaterBatchesOfATableWriteExactlyTheirOwnRows) {
  auto c = ConnectWithTable();
  const int perStatement = CBulkInsert(c, QStringLiteral("BulkRows"), Columns()).RowsPerStatement();
  c->BeginTrans();
  EXPECT_THROW(BulkInsert(c, QStringLiteral("BulkRows"), Columns(),
                          QVector<QVariantList>(perStatement + 2, {7, QStringLiteral("twice"), 1.0})),
               CAPIException);
  for (const int rows : {perStatement * 2 + 5, 5, perStatement + 1}) {
    SCOPED_TRACE(rows);
    const qint64 before = Count(c);
    QVector<QVariantList> batch;
    for (int i = 0; i < rows; ++i) {
      const int key = static_cast<int>(before) + i;
      batch.push_back({key, QStringLiteral("Row %1").arg(key), key * 0.5});
    }
    BulkInsert(c, QStringLiteral("BulkRows"), Columns(), batch);
    EXPECT_EQ(Count(c), before + rows);
    auto rs = ExecuteSQLwithResults(
        c, QStringLiteral("SELECT COUNT(*) FROM BulkRows WHERE Name = 'Row ' || CAST(PrimaryKey AS TEXT) AND "
                          "Amount = PrimaryKey * 0.5"));
    EXPECT_EQ(rs->Value(0).toLongLong(), before + rows);
  }
  c->CommitTrans();
  if (!IsPostgres()) {
    EXPECT_TRUE(c->ReadyToIdle());
  }
}

// A batch dropped before Finish is rolled back; a row of the wrong width is refused.
TEST_P(DaxBulkInsertTest, UnfinishedBatchIsRolledBack) {
  auto c = ConnectWithTable();
  {
    CBulkInsert bulk(c, QStringLiteral("BulkRows"), Columns());
    for (int i = 0; i < bulk.RowsPerStatement() + 1; ++i) bulk.AddRow({i, QStringLiteral("x"), 1.0});
    EXPECT_THROW(bulk.AddRow({1, QStringLiteral("x")}), CAPIException);
  }
  EXPECT_EQ(c->TransactionLevel(), 0);
  EXPECT_EQ(Count(c), 0);
}

VARDOLIN_DB_TEST_SUITE(DaxBulkInsertTest);

}  // namespace
