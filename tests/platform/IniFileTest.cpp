#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/IniFile.h"
#include "support/PrintQString.h"

using namespace platform;

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("Test.ini"));

  void Put(const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray Bytes() {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QString Read(const char* section, const char* key, const char* def = "dflt", int buffer = 4096) {
    return ReadProfileString(path, section, key, def, buffer);
  }
};

TEST_F(IniFileTest, MissingFileSectionOrKeyGiveTheDefault) {
  EXPECT_EQ(Read("S", "K"), "dflt");
  Put("[S]\r\nOther=1\r\n");
  EXPECT_EQ(Read("S", "K"), "dflt");
  EXPECT_EQ(Read("T", "Other"), "dflt");
  EXPECT_EQ(Read("S", "Other"), "1");
}

TEST_F(IniFileTest, NamesAreCaseInsensitiveAndValuesRaw) {
  Put("; a comment\n"
      "[DatabaseConnection]\n"
      "  Provider =  SQLOLEDB.1  \n"
      "ServerName=\"\\\\host\\inst\"\n"
      "Empty=\n"
      "List=10000,10001,1001\n"
      "Eq=a=b\n"
      "[Application]\n"
      "Provider=other\n");
  EXPECT_EQ(Read("databaseconnection", "PROVIDER"), "SQLOLEDB.1");
  EXPECT_EQ(Read("DatabaseConnection", "ServerName"), "\"\\\\host\\inst\"");  // no unquoting
  EXPECT_EQ(Read("DatabaseConnection", "Empty"), "");                         // present and empty
  EXPECT_EQ(Read("DatabaseConnection", "List"), "10000,10001,1001");
  EXPECT_EQ(Read("DatabaseConnection", "Eq"), "a=b");
  EXPECT_EQ(Read("Application", "Provider"), "other");
  EXPECT_EQ(Read("DatabaseConnection", "; a comment"), "dflt");
}

TEST_F(IniFileTest, FirstOfTwoSectionsOrKeysWins) {
  Put("[S]\r\nK=1\r\nk=2\r\n[s]\r\nK=3\r\nL=4\r\n");
  EXPECT_EQ(Read("S", "K"), "1");
  EXPECT_EQ(Read("S", "L"), "dflt");  // only the first section of a name is looked at
}

TEST_F(IniFileTest, ValuesAndDefaultsAreCutToTheBuffer) {
  Put("[S]\nK=123456789\n");
  EXPECT_EQ(Read("S", "K", "", 5), "1234");
  EXPECT_EQ(Read("S", "X", "abcdefgh", 4), "abc");
}

TEST_F(IniFileTest, WritesMakeAWindowsStyleFile) {
  ASSERT_TRUE(WriteProfileString(path, "First", "A", "1"));
  ASSERT_TRUE(WriteProfileString(path, "Second", "B", "two words"));
  ASSERT_TRUE(WriteProfileString(path, "first", "C", "3"));   // joins the existing section
  ASSERT_TRUE(WriteProfileString(path, "FIRST", "a", "one"));  // replaces, keeps the file's spelling
  EXPECT_EQ(Bytes(), QByteArray("[First]\r\nA=one\r\nC=3\r\n\r\n[Second]\r\nB=two words\r\n"));
}

TEST_F(IniFileTest, WritesKeepEveryOtherLine) {
  Put("; settings\n[S]\nK=old\n\n; keep me\n[T]\nX=1\n");
  ASSERT_TRUE(WriteProfileString(path, "S", "K", "new"));
  ASSERT_TRUE(WriteProfileString(path, "S", "L", "added"));
  EXPECT_EQ(Bytes(), QByteArray("; settings\r\n[S]\r\nK=new\r\n\r\n; keep me\r\nL=added\r\n[T]\r\nX=1\r\n"));
}

TEST_F(IniFileTest, RefusesWhatCannotBeStoredAndUnwritablePlaces) {
  EXPECT_FALSE(WriteProfileString(path, "S", "K", "two\nlines"));
  EXPECT_FALSE(WriteProfileString(path, "S", "K=1", "v"));
  EXPECT_FALSE(WriteProfileString(path, "S]", "K", "v"));
  EXPECT_FALSE(WriteProfileString(QString(), "S", "K", "v"));
  EXPECT_FALSE(WriteProfileString(dir.filePath("missing/folder/x.ini"), "S", "K", "v"));
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(IniFileTest, NonAsciiTextRoundTripsAndOldCodePageFilesRead) {
  ASSERT_TRUE(WriteProfileString(path, "S", "Name", QStringLiteral("Caf\u00E9 \u20AC")));
  EXPECT_EQ(Read("S", "Name"), QStringLiteral("Caf\u00E9 \u20AC"));
  Put("[S]\r\nName=Caf\xE9\r\n");  // a file written in the old single-byte code page
  EXPECT_EQ(Read("S", "Name"), QStringLiteral("Caf\u00E9"));
}

}  // namespace
