/*
 * Runs one statement through CTypedRows and through ReadManyRows, and holds the typed reads to
 * what GetField gives on the recordset. The types to compare come from the text of the header, so
 * a typed read added there without an entry in the test's map makes the test fail. Values and
 * exceptions are both turned into text by Outcome, which lets a failing read be compared like a
 * successful one. The stored texts are then checked against the rows inserted, and a statement
 * that fails is compared on both routes.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <limits>
#include <map>

#include "database/DaxLayer.h"
#include "database/TypedRows.h"
#include "support/DbTest.h"
#include "support/TestPaths.h"

using namespace daxLayer;

namespace {

// What a read gave: its value as text, or the exception's message.
template <class F>
QString Outcome(F&& read) {
  // The prefixes keep a value apart from a failure whose message happens to be the same text.
  // Exceptions other than CAPIException pass through and end the test.
  try {
    return QStringLiteral("value ") + read();
  } catch (const CAPIException& e) {
    return QStringLiteral("failed ") + e.GetMessageString();
  }
}

// The types the typed rows read a field into, as their header declares them.
QStringList TypedGetTypes() {
  QFile header(testsupport::SourcePath(QStringLiteral("src/database/TypedRows.h")));
  // An unreadable header gives an empty list, which the size check in
  // TheHeaderDeclaresTheTypedReads turns into a failure.
  if (!header.open(QIODevice::ReadOnly)) return {};
  QStringList types;
  // Captures the single word before the ampersand, so a declaration beginning "void Get(ColumnName
  // c, int& v" yields "int". A qualified type such as std::string would not match.
  const QRegularExpression get(QStringLiteral(R"(void\s+Get\s*\(\s*ColumnName\s+\w+\s*,\s*(\w+)\s*&)"));
  for (auto m = get.globalMatch(QString::fromUtf8(header.readAll())); m.hasNext();) types << m.next().captured(1);
  return types;
}

}  // namespace

// The field comparison loops over this list, so with an empty one it would pass without comparing
// a field.
TEST(TypedRowsTypes, TheHeaderDeclaresTheTypedReads) { EXPECT_GE(TypedGetTypes().size(), 5); }

class TypedRowsTest : public DbTest {};

// Every field read through the typed rows gives what GetField gives on a recordset of the same
// statement: the value, the default for NULL, or the same failure.
TEST_P(TypedRowsTest, FieldsReadAsGetFieldReadsThem) {
  auto conn = Connect();
  const bool pg = IsPostgres();
  // PostgreSQL's REAL has single precision and could not hold the 1e300 below, hence DOUBLE
  // PRECISION there.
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
      // The edges of each whole type, a real with no fraction, an empty text, a text behind marks.
      {10, qint64(2147483647), 3.0, QString(QLatin1String("")), nothing},
      {11, qint64(2147483648), -2.5,
       QString::fromUtf8("\xEF\xBB\xBF"
                         "marked"),
       nothing},
      {12, qint64(-2147483648), 1e-300, QString::fromUtf8("\xEF\xBB\xBF"), nothing},
      {13, qint64(-2147483649), 0.5, QStringLiteral("1.5"), nothing},
      {14, 32767, 7.0, QStringLiteral(" "), nothing},
      {15, 32768, 7.0, QStringLiteral("x"), nothing},
      {16, -32768, 7.0, QStringLiteral("x"), nothing},
      {17, -32769, 7.0, QStringLiteral("x"), nothing},
      {18, std::numeric_limits<qint64>::max(), 7.0, QStringLiteral("x"), nothing},
      {19, std::numeric_limits<qint64>::min(), 7.0, QStringLiteral("x"), nothing},
  };
  for (const QVariantList& row : rows)
    ExecuteSQLnoResults(
        conn, QStringLiteral("INSERT INTO Typed (Num, Whole, Real, Said, Bytes) VALUES (?, ?, ?, ?, ?)"), row);
  if (!pg) {  // texts holding a NUL, and values in a column of another type, which only SQLite stores
    ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO Typed (Num, Said) VALUES (8, char(65, 0, 66))"));
    // The NUL comes after nine bytes here and after one byte in row 8, so a read that stops at it
    // is caught in a longer and a shorter text.
    ExecuteSQLnoResults(conn,
                        QStringLiteral("INSERT INTO Typed (Num, Said) VALUES (9, 'nine byte' || char(0) || 'after')"));
    // SQLite converts a value to the column's type only where it can: 'text' stays a text in Whole
    // and the blob stays a blob in Real, while 12 becomes the text '12' in Said.
    ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO Typed (Num, Whole, Real, Said, Bytes) VALUES "
                                             "(20, 'text', x'00ff', 12, 2.5)"));
    ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO Typed (Num, Whole, Real, Said, Bytes) VALUES "
                                             "(21, 4.5, 'text', x'41', 0)"));
  }
  // The two reads are walked in step, so both need the same row order.
  const QString sql = QStringLiteral("SELECT * FROM Typed ORDER BY Num");
  const auto rs = ReadManyRows(conn, sql);
  CTypedRows typed(conn, sql);
  // "whole" differs in case from the column's name and "Missing" is no column of the table; for
  // both, the two routes must agree on the outcome.
  static constexpr ColumnName columns[] = {"Num", "whole", "Real", "Said", "Bytes", "Missing"};
  int count = 0;
  // The loop ends with the shorter read; the count and the two IsEOF checks after it catch a read
  // that lost rows.
  for (; !rs->IsEOF() && !typed.IsEOF(); rs->MoveNext(), typed.MoveNext(), ++count) {
    for (const ColumnName column : columns) {
      const QString name = QString::fromLatin1(column.Text(), column.Size());
      SCOPED_TRACE(QStringLiteral("row %1, column %2").arg(count).arg(name).toStdString());
      const auto both = [&](auto value, auto def, auto text) {
        using T = decltype(value);
        // The variable starts at a value other than the default (7 against -1 for int), so a read
        // that leaves it untouched shows up against one that sets the default.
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
      // A row for each type the typed rows read (TypedGetTypes: found in the header).
      std::map<QString, std::function<void()>> reads = {
          {QStringLiteral("int"), [&] { both(int(7), int(-1), [](int v) { return QString::number(v); }); }},
          {QStringLiteral("short"), [&] { both(short(7), short(-1), [](short v) { return QString::number(v); }); }},
          {QStringLiteral("double"),
           [&] { both(double(7), -1.0, [](double v) { return QString::number(v, 'g', 17); }); }},
          {QStringLiteral("bool"), [&] { both(false, true, [](bool v) { return QString::number(v); }); }},
          {QStringLiteral("QString"),
           [&] {
             // Size and nullness are part of the text because a null and an empty QString compare
             // equal: an empty one gives " (0, not null)", a null one " (0, null)".
             both(QStringLiteral("keep"), QStringLiteral("default"), [](const QString& v) {
               return QStringLiteral("%1 (%2, %3)").arg(v).arg(v.size()).arg(v.isNull() ? "null" : "not null");
             });
           }},
      };
      for (const QString& type : TypedGetTypes()) {
        // Stops before the lookup below, which would insert an empty function for an unknown type
        // and throw when calling it.
        ASSERT_TRUE(reads.count(type)) << "no row for the typed read into " << type.toStdString();
        reads[type]();
      }
    }
  }
  // 17 rows are inserted from the list; SQLite has rows 8, 9, 20 and 21 as well.
  EXPECT_EQ(count, pg ? 17 : 21);
  EXPECT_TRUE(rs->IsEOF());
  EXPECT_TRUE(typed.IsEOF());

  // And the texts are the ones stored, plain or not, short or long.
  for (const QVariantList& row : rows) {
    // Skips the NULL of row 2 and the null QString of row 4; the empty text of row 10 is still
    // read.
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
  // Without this, two statements that both failed to throw would leave two empty messages and pass
  // as equal.
  EXPECT_FALSE(expected.isEmpty());
  // Only the first line of each message has to agree; what follows a line break may differ between
  // the routes.
  EXPECT_EQ(got.section(QLatin1Char('\n'), 0, 0), expected.section(QLatin1Char('\n'), 0, 0));
}

VARDOLIN_DB_TEST_SUITE(TypedRowsTest);
