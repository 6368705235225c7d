#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "DocTestSupport.h"
#include "importexport/VardolinDoc.h"
#include "importexport/VardolinFile.h"
#include "importexport/FieldLookup.h"
#include "reference/FieldInfo.h"
#include "support/PrintQString.h"

namespace {

QString LogText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class VardolinFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    log = dir.filePath(QStringLiteral("log.txt"));
    doc.SetErrorLogFile(log);
    doc.GetErrorLog().Open();
  }

  // Reads the bytes with comma and double quote; the items' rows in order.
  int Read(const QByteArray& bytes, const std::vector<int>& fields, bool skipFirst = false) {
    CLongVector keys;
    for (int key : fields) keys.Add(key);
    file = std::make_unique<CVardolinFile>(QLatin1Char(','), QLatin1Char('"'));
    return file->OpenImportBytes(bytes, keys, skipFirst, doc.GetErrorLog());
  }
  std::vector<ImportItem> Items() {
    std::vector<ImportItem> items;
    ImportItem item;
    while (file->GetNextItem(item)) items.push_back(item);
    return items;
  }
  QString Field(const ImportItem& item, int row, int key) {
    QString text;
    return item.GetFieldText(row, key, text) ? text : QStringLiteral("<none>");
  }

  ScopedDocumentHost host;
  QTemporaryDir dir;
  QString log;
  CVardolinDoc doc;
  std::unique_ptr<CVardolinFile> file;
};

TEST_F(VardolinFileTest, FieldsSplitAtSeparatorsOutsideQualifiers) {
  struct Case {
    const char* line;
    std::vector<QString> fields;
  };
  const Case cases[] = {
      {"N1,\"a,b\",2", {"N1", "\"a,b\"", "2"}},
      // A row that begins with the separator keeps its empty first field.
      {",N2,3", {"", "N2", "3"}},
      {"N3,,", {"N3", "", ""}},
      {"\"N4\",\"say \"\"hi\"\"\",x", {"\"N4\"", "\"say \"\"hi\"\"\"", "x"}},
      // A doubled qualifier is text, also before a separator or the closing qualifier.
      {"N5,\"Salt \"\"fine\"\", table\",y", {"N5", "\"Salt \"\"fine\"\", table\"", "y"}},
      {"N6,\"a\"\"\",\"\"", {"N6", "\"a\"\"\"", "\"\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(Read(QByteArray(c.line) + "\n", {10003, 10000, 10080}), 1);
    const auto items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(Field(items[0], 0, 10003), c.fields[0]);
    EXPECT_EQ(Field(items[0], 0, 10000), c.fields[1]);
    EXPECT_EQ(Field(items[0], 0, 10080), c.fields[2]);
  }
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 0);
}

TEST_F(VardolinFileTest, AQualifiedValueRunsOverLinesAndTheRowGoesOnAfterIt) {
  // The line breaks themselves are not kept; an empty line inside the value adds nothing; a
  // separator inside the continued value stays in it.
  ASSERT_EQ(Read("A,\"first\r\n\r\nsecond, third\",after\r\nB,x,y\r\n", {10003, 10080, 10000}), 1);
  const auto items = Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(Field(items[0], 0, 10080), QStringLiteral("\"firstsecond, third\""));
  EXPECT_EQ(Field(items[0], 0, 10000), QStringLiteral("after"));
  EXPECT_EQ(Field(items[1], 0, 10003), QStringLiteral("B"));
}

TEST_F(VardolinFileTest, RowsOfOneKeyMakeOneItem) {
  ASSERT_EQ(Read("\"R1\",a\n\"R1\",b\nR2,c\n\"R1\",d\n", {10003, 12000}), 1);
  const auto items = Items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].GetRowCount(), 2);
  EXPECT_EQ(items[0].GetKeyField(), 10003);
  QString key;
  EXPECT_EQ(items[0].GetKeyText(key, QLatin1Char('"')), 10003);
  EXPECT_EQ(key, QStringLiteral("R1"));
  EXPECT_EQ(items[2].GetRowCount(), 1);
}

TEST_F(VardolinFileTest, KeyFieldsAreChosenInTheirOrderAndRowsWithoutOneAreSkipped) {
  // A qualified empty name or user code is empty; the person keys are not stripped.
  ASSERT_EQ(Read("Name,,2000123,,\nName,T1,,,\n,,,P7,\n\"\",\"\",,,\n", {10000, 10003, 10001, 15003, 15002}), 1);
  const auto items = Items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].GetKeyField(), 10001);
  EXPECT_EQ(items[1].GetKeyField(), 10003);
  EXPECT_EQ(items[2].GetKeyField(), 15003);
  const QString skipped = QStringLiteral("\"\",\"\",,,");
  EXPECT_EQ(LogText(log),
            QStringLiteral("Error: \"%1\"    Row does not have a valid key field. Row skipped\r\n").arg(skipped));
}

TEST_F(VardolinFileTest, AFieldSelectedTwiceKeepsEveryRow) {
  ASSERT_EQ(Read("A,skip,1,skip too\nB,x,2,y\n", {10003, 10090, 10080, 10090}), 1);
  const auto items = Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(Field(items[0], 0, 10090), QStringLiteral("skip"));  // the first text stays
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 0);
}

// A file whose rows cannot be told apart with certainty is refused whole, the row named: an
// import lands whole or not at all, where a row of more fields once stopped the reading and the
// rows before it were imported, those after it dropped. Each shape in a file of LF and of CR LF
// line ends.
TEST_F(VardolinFileTest, AFileOfRowsThatCannotBeToldApartIsRefusedWholeNamingTheRow) {
  struct Case {
    const char* bytes;
    const char* logged;  // the line's start; every one ends with "nothing of the file was imported."
  };
  const Case cases[] = {
      {"A,1\nB\nC,2\n",
       "The number of fields in the source file does not match the selected fields to be imported. The row at line "
       "2 (\"B\") holds 1 fields where 2 are selected;"},
      {"A,1\nB,2,3\nC,4\n",
       "Error: \"B,2,3\"    There are more fields in the source file than fields selected. Items cannot be displayed. "
       "The row at line 2 holds 3 fields (a separator after its last field makes one more) where 2 are selected;"},
      // A separator after the last field.
      {"A,1\nB,2,\nC,4\n",
       "Error: \"B,2,\"    There are more fields in the source file than fields selected. Items cannot be displayed. "
       "The row at line 2 holds 3 fields (a separator after its last field makes one more) where 2 are selected;"},
      {"A,1\nB,\"open\nstill open\n",
       "Error: \"\"    Could not find end of text field. The qualified field that opens on line 2 is not closed by "
       "the end of the file;"},
      // Rows after an empty line were dropped.
      {"A,1\n\nB,2\n", "Error: An empty line at line 2 stands between rows of the import file; rows after an empty "
                       "line are not read, so"},
      // A CR alone among lines that end with LF: no line end, and a field holding it.
      {"A,1\nB,2\rC,3\nD,4\n",
       "Error: Line 2 of the import file holds a carriage return (CR) that ends no line: the file ends its lines with "
       "a line feed (LF), so the CR splits no row and stays inside a field;"},
      // A qualifier inside a field's text, after its closing qualifier or in a field it does not
      // open, was dropped from it ("B"z stored as Bz).
      {"A,1\n\"B\"z,2\n",
       "Error: \"\"B\"z,2\"    The field %1 of the row at line 2 (\"B\"z) holds the text qualifier \" inside its "
       "text: a qualified field opens and closes with it, and one inside its text is written twice (\"\");"},
      {"A,1\nx\"C\",2\n",
       "Error: \"x\"C\",2\"    The field %1 of the row at line 2 (x\"C\") holds the text qualifier \" inside its "
       "text: a qualified field opens and closes with it, and one inside its text is written twice (\"\");"},
  };
  for (const Case& c : cases) {
    for (const bool crlf : {false, true}) {
      QByteArray bytes(c.bytes);
      if (crlf) bytes.replace("\n", "\r\n");
      SCOPED_TRACE(QString::fromLatin1(bytes).toStdString());
      doc.GetErrorLog().Open();
      EXPECT_EQ(Read(bytes, {10003, 10080}), 0);
      EXPECT_EQ(Items().size(), 0u);
      const QString logged = LogText(log);
      // The field as the field list names it (this test loads none).
      const QString expected =
          QString::fromUtf8(c.logged).replace(QStringLiteral("%1"), GetFieldInfo(10003).GetFieldDesc());
      EXPECT_TRUE(logged.startsWith(expected + QStringLiteral(" nothing of the file was imported.")))
          << logged.toStdString();
      EXPECT_EQ(logged.count(QStringLiteral("\r\n")), 1) << logged.toStdString();
    }
  }
}

// What a file may hold and still be read whole: trailing empty lines, blanks beside a qualified
// field, a doubled qualifier inside one, and lines ended by CR alone in a file without any LF (as
// old Macintosh programs write them: read at LF, such a file was one line, its heading, and
// imported nothing with status 0).
TEST_F(VardolinFileTest, FilesOfEveryLineEndAndQualifiedFieldsWithBlanksRead) {
  struct Case {
    const char* bytes;
    bool heading;
    size_t items;
    const char* lastName;
  };
  const Case cases[] = {
      {"A,1\nB,2\n\n\n", false, 2, "2"},
      {"A, \"say \"\"hi\"\"\" \nB,\"2\"\n", false, 2, "\"2\""},
      {"\"Key\",\"Name\"\r3700031,\"A\"\r3700032,\"B\"\r", true, 2, "\"B\""},
      {"3700031,\"A\"\r3700032,\"B\"", false, 2, "\"B\""},
      {"3700031,\"A,\rstill A\"\r3700032,\"B\"\r", false, 2, "\"B\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    doc.GetErrorLog().Open();
    ASSERT_EQ(Read(c.bytes, {10003, 10080}, c.heading), 1) << LogText(log).toStdString();
    const auto items = Items();
    ASSERT_EQ(items.size(), c.items);
    EXPECT_EQ(Field(items.back(), 0, 10080), QString::fromUtf8(c.lastName));
    EXPECT_EQ(LogText(log), QString());
  }
}

TEST_F(VardolinFileTest, TextIsUtf8OrWindows1252AndUtf16IsRefused) {
  ASSERT_EQ(Read("\xEF\xBB\xBF\"Cr\xC3\xA8me\",1\r\n", {10000, 10080}), 1);
  EXPECT_EQ(Field(Items()[0], 0, 10000), QStringLiteral("\"Crème\""));
  ASSERT_EQ(Read("\"Cr\xE8me br\xFBl\xE9\",1\r\n", {10000, 10080}), 1);
  EXPECT_EQ(Field(Items()[0], 0, 10000), QStringLiteral("\"Crème brûlé\""));
  // A heading row is dropped; a file of two bytes is read as text.
  ASSERT_EQ(Read("Name,Notes\nA,1\n", {10000, 10080}, true), 1);
  EXPECT_EQ(Items().size(), 1u);
  ASSERT_EQ(Read("A\n", {10000}), 1);
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 0);

  EXPECT_EQ(Read(QByteArray("\xFF\xFE"
                            "A\0,\0"
                            "1\0",
                            8),
                 {10000, 10080}),
            0);
  EXPECT_EQ(Read(QByteArray("\xFE\xFF\0A\0,\0"
                            "1",
                            8),
                 {10000, 10080}),
            0);
  EXPECT_EQ(LogText(log),
            QStringLiteral("Fatal Error - File encoding is UTF-16 LE Unicode.  Convert the file to ANSI before "
                           "importing.\r\nFatal Error - File encoding is UTF-16 BE Unicode.  Convert the file to ANSI "
                           "before importing.\r\n"));
}

}  // namespace
