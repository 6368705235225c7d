/*
 * Feeds CSV text to ParseCsv and CSV folders to refdata::Load, and checks both what is taken and
 * the words of each refusal. The plain tests need no database: they parse literal texts and then
 * the files of the data directory, one for each name of TableNames. The database tests use the
 * connection of the fixture: one parses the same files again and compares them with the tables of
 * a created database, the other writes small ProductCode.csv files that Load has to refuse. The
 * reason text is checked as well as the result, since it has to lead a reader to the file and
 * line.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "database/ReferenceData.h"
#include "support/DbTest.h"

using refdata::CsvTable;
using refdata::ParseCsv;

TEST(ReferenceDataCsv, CommentHeaderQuotesAndEmptyCells) {
  CsvTable t;
  QString why;
  // One text mixes the hard cases: a byte order mark, a comment with quotes in it, both kinds of
  // line end, a blank line, doubled quotes, an empty last cell and a line break inside quotes.
  const QByteArray text =
      "\xEF\xBB\xBF# where the facts come from, \"quoted\"\r\n"
      "Key,Name,Factor\r\n"
      "1,\"Walking, brisk\",4.3\r\n"
      "\r\n"
      "2,\"Say \"\"hi\"\"\",\r\n"
      "3,\"two\nlines\",1\n";
  ASSERT_TRUE(ParseCsv(text, t, why)) << why.toStdString();
  EXPECT_EQ(t.header, (QStringList{"Key", "Name", "Factor"}));
  ASSERT_EQ(t.rows.size(), 3);
  EXPECT_EQ(t.rows[0], (QStringList{"1", "Walking, brisk", "4.3"}));
  EXPECT_EQ(t.rows[1], (QStringList{"2", "Say \"hi\"", ""}));
  EXPECT_EQ(t.rows[2][1], QStringLiteral("two\nlines"));
  EXPECT_EQ(t.lineNumbers, (QVector<int>{3, 5, 6}));
}

TEST(ReferenceDataCsv, MalformedTextIsRefusedWithItsLine) {
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", "no header"},
      {"# only a comment\n", "no header"},
      {"A,B\n1\n", "line 2"},
      {"A,B\n1,2,3\n", "line 2"},
      {"A,B\n1,\"open\n", "not closed"},
      {"A,B\n1,x\"y\n", "quote inside"},
      {"A,B\n1,\"x\"y\n", "after a closing quote"},
  };
  for (const Case& c : cases) {
    CsvTable t;
    QString why;
    EXPECT_FALSE(ParseCsv(QByteArray(c.text), t, why)) << c.text;
    EXPECT_TRUE(why.contains(QLatin1String(c.reason))) << c.text << " -> " << why.toStdString();
  }
}

// Every file of the shipped data set parses and its rows match its header.
TEST(ReferenceDataCsv, ShippedFilesParse) {
  const QDir dir(refdata::DataDirectory());
  ASSERT_TRUE(dir.exists()) << dir.path().toStdString();
  for (const QString& table : refdata::TableNames()) {
    QFile f(dir.filePath(table + ".csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << table.toStdString();
    CsvTable t;
    QString why;
    EXPECT_TRUE(ParseCsv(f.readAll(), t, why)) << table.toStdString() << ": " << why.toStdString();
    // A file with a header and no rows would still parse, so emptiness is checked apart.
    EXPECT_FALSE(t.rows.isEmpty()) << table.toStdString();
  }
}

// ---------------------------------------------------------------------------------------

class ReferenceDataDbTest : public DbTest {};

// A created database holds every row of every file.
TEST_P(ReferenceDataDbTest, CreatedDatabaseHoldsTheDataSet) {
  auto conn = Connect();
  const QDir dir(refdata::DataDirectory());
  for (const QString& table : refdata::TableNames()) {
    QFile f(dir.filePath(table + ".csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    CsvTable t;
    QString why;
    ASSERT_TRUE(ParseCsv(f.readAll(), t, why));
    auto rs = daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT * FROM %1").arg(table));
    // Only the number of rows is compared here; two single values are looked at below.
    EXPECT_EQ(rs->RecordCount(), t.rows.size()) << table.toStdString();
  }
  // Types survive: a factor as a real number, a NULL for an empty cell.
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn, QStringLiteral("SELECT ConversionFactor FROM UMeasureInfo WHERE MeasureKey = 1"));
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_DOUBLE_EQ(rs->Value(0).toDouble(), 4.92892159375);
  rs = daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT METs FROM UActivityInfo WHERE ActivityKey = 100"));
  ASSERT_EQ(rs->RecordCount(), 1);
  // Asked by isNull, because a NULL read as a number would look like 0.
  EXPECT_TRUE(rs->Value(0).isNull());
}

TEST_P(ReferenceDataDbTest, BadFilesAreRefusedWithTheirReason) {
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"ProductKey,Nonsense\n5,x\n", "has no column \"Nonsense\""},
      {"ProductKey,ProductName\nfive,x\n", "line 2: \"five\" does not fit column"},
      {"ProductKey,ProductName\n0,again\n", "line 2"},  // key 0 is taken
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    QFile f(dir.filePath("ProductCode.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.text);
    // Closing writes out the buffered text before Load opens the file by its path.
    f.close();
    auto conn = Connect();
    QString why;
    EXPECT_FALSE(refdata::Load(conn, dir.path(), why)) << c.text;
    EXPECT_TRUE(why.contains(QLatin1String(c.reason))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("ProductCode.csv"))) << why.toStdString();
  }
  QString why;
  EXPECT_FALSE(refdata::Load(Connect(), QStringLiteral("/nonexistent/folder"), why));
  EXPECT_TRUE(why.contains(QStringLiteral("VARDOLIN_DATA_DIR")));
}

VARDOLIN_DB_TEST_SUITE(ReferenceDataDbTest);
