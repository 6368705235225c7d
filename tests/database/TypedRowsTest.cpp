#include <gtest/gtest.h>

#include <functional>

#include "database/DaxLayer.h"
#include "database/TypedRows.h"
#include "support/DbTest.h"

using namespace daxLayer;

namespace {

// What a read gave: its value as text, or the exception's message.
template <class F>
QString Outcome(F&& read) {
  try {
    return QStringLiteral("value ") + read();
  } catch (const CAPIException& e) {
    return QStringLiteral("failed ") + e.GetMessageString();
  }
}

}  // namespace

class TypedRowsTest : public DbTest {};

// Every field read through the typed rows gives what GetField gives on a recordset of the same
// statement: the value, the default for NULL, or the same failure.
TEST_P(TypedRowsTest, FieldsReadAsGetFieldReadsThem) {
  auto conn = Connect();
  const bool pg = IsPostgres();
  ExecuteSQLnoResults(conn, QStringLiteral("CREATE TABLE Typed (Num INTEGER NOT NULL PRIMARY KEY, Whole BIGINT, "
                                           "Real %1, Said TEXT, Bytes %2)")
                                .arg(pg ? "DOUBLE PRECISION" : "REAL", pg ? "BYTEA" : "BLOB"));
  const QVariant nothing(QMetaType::fromType<QString>());
  const QList<QVariantList> rows = {
      {1, 200, 2.5, QStringLiteral("plain"), QByteArray("ab")},
      {2, nothing, nothing, nothing, nothing},
      {3, qint64(5000000000), -0.0, QString::fromUtf8("cr\xC3\xA8me \xE2\x80\x94 br\xC3\xBBl\xC3\xA9"), nothing},
      {4, 40000, 1e300, QString(), nothing},
      {5, -1, 0.0, QStringLiteral("12"), nothing},
      {6, 0, 1.0, QStringLiteral("a plain text of more than eight bytes"), nothing},
      {7, 0, 1.0, QString::fromUtf8("sixteen bytes, then \xC3\xA9"), nothing},
  };
  for (const QVariantList& row : rows)
    ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO Typed (Num, Whole, Real, Said, Bytes) VALUES (?, ?, ?, ?, ?)"),
                        row);
  if (!pg) {  // texts holding a NUL, which only SQLite stores
    ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO Typed (Num, Said) VALUES (8, char(65, 0, 66))"));
    ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO Typed (Num, Said) VALUES (9, 'nine byte' || char(0) || 'after')"));
  }
  const QString sql = QStringLiteral("SELECT * FROM Typed ORDER BY Num");
  const auto rs = ReadManyRows(conn, sql);
  CTypedRows typed(conn, sql);
  static constexpr ColumnName columns[] = {"Num", "whole", "Real", "Said", "Bytes", "Missing"};
  int count = 0;
  for (; !rs->IsEOF() && !typed.IsEOF(); rs->MoveNext(), typed.MoveNext(), ++count) {
    for (const ColumnName column : columns) {
      const QString name = QString::fromLatin1(column.Text(), column.Size());
      SCOPED_TRACE(QStringLiteral("row %1, column %2").arg(count).arg(name).toStdString());
      const auto both = [&](auto value, auto def, auto text) {
        using T = decltype(value);
        const QString expected = Outcome([&] {
          T v = value;
          GetField(rs, name, v, def);
          return text(v);
        });
        const QString got = Outcome([&] {
          T v = value;
          typed.Get(column, v, def);
          return text(v);
        });
        EXPECT_EQ(got, expected);
      };
      both(int(7), int(-1), [](int v) { return QString::number(v); });
      both(short(7), short(-1), [](short v) { return QString::number(v); });
      both(double(7), -1.0, [](double v) { return QString::number(v, 'g', 17); });
      both(false, true, [](bool v) { return QString::number(v); });
      both(QStringLiteral("keep"), QStringLiteral("default"),
           [](const QString& v) { return QStringLiteral("%1 (%2)").arg(v).arg(v.size()); });
    }
  }
  EXPECT_EQ(count, pg ? 7 : 9);
  EXPECT_TRUE(rs->IsEOF());
  EXPECT_TRUE(typed.IsEOF());

  // And the texts are the ones stored, plain or not, short or long.
  for (const QVariantList& row : rows) {
    if (row[3].isNull() || row[3].toString().isNull()) continue;
    CTypedRows one(conn, QStringLiteral("SELECT Said FROM Typed WHERE Num = ?"), {row[0]});
    QString said;
    one.Get("Said", said, QString());
    EXPECT_EQ(said, row[3].toString());
  }
}

TEST_P(TypedRowsTest, AFailedStatementReportsAsARecordsetRead) {
  auto conn = Connect();
  QString expected, got;
  try {
    ReadManyRows(conn, QStringLiteral("SELECT * FROM NoSuchTable"));
  } catch (const CAPIException& e) {
    expected = e.GetMessageString();
  }
  try {
    CTypedRows typed(conn, QStringLiteral("SELECT * FROM NoSuchTable"));
  } catch (const CAPIException& e) {
    got = e.GetMessageString();
  }
  EXPECT_FALSE(expected.isEmpty());
  EXPECT_EQ(got.section(QLatin1Char('\n'), 0, 0), expected.section(QLatin1Char('\n'), 0, 0));
}

VARDOLIN_DB_TEST_SUITE(TypedRowsTest);
