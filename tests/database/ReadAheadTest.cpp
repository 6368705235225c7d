// Reading ahead on both backends: a statement read ahead for many keys answers each key's own
// statement with the rows, names and values the statement itself reads, without running it;
// anything it was not read for still runs.
#include <gtest/gtest.h>

#include "database/DaxLayer.h"
#include "database/ReadAhead.h"
#include "database/StatementsRun.h"
#include "support/DbTest.h"

using namespace daxLayer;

namespace {

class ReadAheadTest : public DbTest {
 protected:
  ConnectionPtr ConnectWithRows() {
    auto c = Connect();
    ExecuteSQLnoResults(c, QStringLiteral("CREATE TABLE AheadRows (PrimaryKey INTEGER NOT NULL, Line INTEGER NOT NULL, "
                                          "Name VARCHAR(40), Amount %1, Data %2, PRIMARY KEY (PrimaryKey, Line))")
                               .arg(IsPostgres() ? "DOUBLE PRECISION" : "REAL", IsPostgres() ? "BYTEA" : "BLOB"));
    const QVariantList rows[] = {
        {1, 1, QStringLiteral("one"), 1.5, QByteArray("\0\xff", 2)},
        {1, 2, QVariant(QMetaType(QMetaType::QString)), 2.25, QByteArray("")},
        {2, 1, QStringLiteral("two, \"quoted\""), QVariant(QMetaType(QMetaType::Double)), QVariant()},
        {4, 1, QStringLiteral(""), -4.0, QByteArray("x")},
    };
    for (const QVariantList& row : rows)
      ExecuteSQLnoResults(c, QStringLiteral("INSERT INTO AheadRows VALUES (?, ?, ?, ?, ?)"), row);
    return c;
  }

  static const ReadAheadStatement& Lines() {
    static const ReadAheadStatement statement{
        QStringLiteral("SELECT Line, Name, Amount, Data FROM AheadRows WHERE PrimaryKey = ? ORDER BY Line"),
        QStringLiteral("SELECT PrimaryKey, Line, Name, Amount, Data FROM AheadRows WHERE PrimaryKey IN (%1) "
                       "ORDER BY PrimaryKey, Line"),
        {}};
    return statement;
  }
  static const ReadAheadStatement& Count() {
    // The key bound twice, and a row for a key without rows.
    static const ReadAheadStatement statement{
        QStringLiteral("SELECT COUNT(*) FROM AheadRows WHERE PrimaryKey = ? AND PrimaryKey = ?"),
        QStringLiteral("SELECT PrimaryKey, COUNT(*) FROM AheadRows WHERE PrimaryKey IN (%1) AND PrimaryKey IN (%1) "
                       "GROUP BY PrimaryKey"),
        {QVariant(qlonglong(0))}};
    return statement;
  }

  // Every name and value of a recordset, row by row; on SQLite, whose rows read ahead come from
  // the library itself rather than the driver, each value with its type and whether it is null
  // too (equal values of other types read differently).
  QList<QVariantList> Contents(const RecordsetPtr& rs) {
    QList<QVariantList> rows;
    QVariantList names;
    for (int i = 0; i < rs->FieldCount(); ++i) names << rs->FieldName(i);
    rows << names;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
      QVariantList row;
      for (int i = 0; i < rs->FieldCount(); ++i) {
        const QVariant value = rs->Value(i);
        row << value;
        if (!IsPostgres()) row << QString::fromLatin1(value.typeName()) << value.isNull();
      }
      rows << row;
    }
    return rows;
  }
};

TEST_P(ReadAheadTest, AnswersTheKeysItReadWithTheStatementsOwnRows) {
  auto c = ConnectWithRows();
  // What each statement reads on its own, keys without rows and a key it will not read included.
  QMap<int, QList<QVariantList>> lines, counts;
  for (const int key : {1, 2, 3, 4, 5}) {
    lines[key] = Contents(ExecuteSQLwithResults(c, Lines().each, {key}));
    counts[key] = Contents(QueryRecordset(c, Count().each, {key, key}));
  }
  CReadAhead reader(c);
  const qint64 before = StatementsRun();
  reader.Read(Lines(), {1, 2, 3, 4, 1});
  reader.Read(Count(), {1, 2, 3, 4});
  EXPECT_EQ(StatementsRun() - before, 2);
  EXPECT_EQ(reader.Values(Lines(), QStringLiteral("line")).size(), 2) << "each number once, by any case of its name";

  const qint64 read = StatementsRun();
  for (const int key : {1, 2, 3, 4}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Contents(ExecuteSQLwithResults(c, Lines().each, {key})), lines[key]);
    EXPECT_EQ(Contents(QueryRecordset(c, Count().each, {key, key})), counts[key]);
    EXPECT_EQ(Contents(GetRecordsetPtr(c, Lines().each, adLockReadOnly, {key})), lines[key]);
  }
  EXPECT_EQ(StatementsRun(), read) << "every answer came from what was read";

  // A key not read, values that differ, another text and an editable recordset run as before.
  EXPECT_EQ(Contents(ExecuteSQLwithResults(c, Lines().each, {5})), lines[5]);
  EXPECT_EQ(Contents(QueryRecordset(c, Count().each, {1, 2})).value(1).value(0).toInt(), 0);
  ExecuteSQLwithResults(c, Lines().each + QStringLiteral(" "), {1});
  GetRecordsetPtr(c, Lines().each, adLockOptimistic, {1});
  EXPECT_EQ(StatementsRun() - read, 4);

  // Another connection, and this one once the reader is cleared, read the database again.
  ExecuteSQLnoResults(c, QStringLiteral("UPDATE AheadRows SET Name = 'changed' WHERE PrimaryKey = 1 AND Line = 1"));
  EXPECT_EQ(ExecuteSQLwithResults(c, Lines().each, {1})->Value(QStringLiteral("Name")).toString(), "one")
      << "read ahead: the change is not seen until the reader lets go";
  EXPECT_EQ(ExecuteSQLwithResults(Connect(), Lines().each, {1})->Value(QStringLiteral("Name")).toString(), "changed");
  reader.Clear();
  EXPECT_EQ(ExecuteSQLwithResults(c, Lines().each, {1})->Value(QStringLiteral("Name")).toString(), "changed");
}

TEST_P(ReadAheadTest, AKeysRowsKeepTheirOrderWhenOtherKeysRowsComeBetween) {
  auto c = ConnectWithRows();
  // The rows come line by line, so key 1's two lines have key 2's and key 4's first line between them.
  const ReadAheadStatement byLine{
      QStringLiteral("SELECT Line, Name FROM AheadRows WHERE PrimaryKey = ? ORDER BY Line"),
      QStringLiteral("SELECT PrimaryKey, Line, Name FROM AheadRows WHERE PrimaryKey IN (%1) ORDER BY Line, PrimaryKey"),
      {}};
  QMap<int, QList<QVariantList>> alone;
  for (const int key : {1, 2, 3, 4}) alone[key] = Contents(ExecuteSQLwithResults(c, byLine.each, {key}));
  CReadAhead reader(c);
  reader.Read(byLine, {4, 3, 2, 1});
  const qint64 read = StatementsRun();
  for (const int key : {1, 2, 3, 4}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Contents(ExecuteSQLwithResults(c, byLine.each, {key})), alone[key]);
  }
  EXPECT_EQ(StatementsRun(), read);

  // The answers share their columns: each reader asks by name in its own order and gets its own.
  const QStringList orders[] = {{"Line", "Name"}, {"name", "LINE", "Name"}, {"Name", "Name", "Line"}};
  for (const int key : {1, 2, 4})
    for (const QStringList& order : orders) {
      SCOPED_TRACE(order.join(QLatin1Char(',')).toStdString());
      RecordsetPtr rs = ExecuteSQLwithResults(c, byLine.each, {key});
      for (int row = 1; !rs->IsEOF(); rs->MoveNext(), ++row)
        for (const QString& column : order)
          EXPECT_EQ(rs->Value(column),
                    alone[key].value(row).value((column.compare("Line", Qt::CaseInsensitive) ? 1 : 0) *
                                                (IsPostgres() ? 1 : 3)))  // see Contents
              << column.toStdString();
    }
}

TEST_P(ReadAheadTest, ManyKeysTakeSeveralStatementsAndTheReaderEndsWithItsScope) {
  auto c = ConnectWithRows();
  QList<int> keys;
  for (int key = 1; key <= 1200; ++key) keys << key;
  {
    CReadAhead reader(c);
    const qint64 before = StatementsRun();
    reader.Read(Lines(), keys);
    EXPECT_GE(StatementsRun() - before, 2);
    EXPECT_LE(StatementsRun() - before, 3);
    const qint64 read = StatementsRun();
    EXPECT_EQ(ExecuteSQLwithResults(c, Lines().each, {4})->Value(QStringLiteral("Data")).toByteArray(), "x");
    EXPECT_TRUE(ExecuteSQLwithResults(c, Lines().each, {1100})->IsEOF());
    EXPECT_EQ(StatementsRun(), read);
  }
  const qint64 after = StatementsRun();
  ExecuteSQLwithResults(c, Lines().each, {4});
  EXPECT_EQ(StatementsRun() - after, 1);
}

}  // namespace

VARDOLIN_DB_TEST_SUITE(ReadAheadTest);
