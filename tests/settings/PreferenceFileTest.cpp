/*
 * Tests CPreferenceFile, which keeps typed settings in an ini file, along with the free functions
 * that split text and build header and footer keys. The fixture points the object at a file in a
 * temporary directory; tests either write through the object and compare the raw bytes, or put raw
 * bytes there and read them through the typed readers. The readers share a list of values they
 * could not read, which the tests check for content and order.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "settings/DisplayColsInfo.h"
#include "settings/PreferenceFile.h"
#include "support/PrintQString.h"

namespace {

class PreferenceFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  CPreferenceFile file;
  void SetUp() override { file.SetIniFile(dir.filePath("Vardolin.ini")); }
  // Replaces the whole file with the given bytes, bypassing the writers, so that malformed values
  // can be tested.
  void Put(const QByteArray& bytes) {
    QFile f(file.GetIniFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // Gives an empty array if the file can't be opened, so a file that was not written fails the
  // comparison.
  QByteArray Bytes() {
    QFile f(file.GetIniFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(PreferenceFileTest, PlacementAndRectangleWritersMakeTheWindowsStyleFile) {
  WINDOWPLACEMENT wp;
  wp.length = 44;
  wp.flags = 2;
  wp.showCmd = 3;
  wp.ptMinPosition = {-1, -1};
  wp.ptMaxPosition = {-8, -31};
  wp.rcNormalPosition = {10, 20, 810, 620};
  ASSERT_TRUE(file.WriteWindowPlacement("MainFrame", "Placement", wp));
  ASSERT_TRUE(file.WriteRect("MainFrame", "Rect", RECT{1, 2, 300, -4}));
  ASSERT_TRUE(file.WriteWindowPlacement("Settings Document", "Placement", wp));
  ASSERT_TRUE(file.WriteKeyList("Settings Document", "Keys", CLongVector(QStringLiteral("10000,10001,1001"))));
  ASSERT_TRUE(file.WriteDouble("Settings Document", "Zoom", 1.25));
  // A placement is written as flags, length, maximum point, minimum point, normal rectangle, then
  // show command: 2 44, -8 -31, -1 -1, 10 20 810 620, 3. The bytes also fix CRLF line ends, a
  // blank line between sections and six decimals for doubles.
  const QByteArray golden =
      "[MainFrame]\r\n"
      "Placement=2 44 -8 -31 -1 -1 10 20 810 620 3\r\n"
      "Rect=1, 2, 300, -4\r\n"
      "\r\n"
      "[Settings Document]\r\n"
      "Placement=2 44 -8 -31 -1 -1 10 20 810 620 3\r\n"
      "Keys=10000,10001,1001\r\n"
      "Zoom=1.250000\r\n";
  EXPECT_EQ(Bytes(), golden);

  WINDOWPLACEMENT back;
  // Section and key are found without regard to case, though they were written as "MainFrame" and
  // "Placement".
  ASSERT_TRUE(file.ReadWindowPlacement("mainframe", "placement", back));
  EXPECT_EQ(back, wp);
  RECT r;
  EXPECT_TRUE(file.ReadRect("MainFrame", "Rect", r, QString()));
  EXPECT_EQ(r, (RECT{1, 2, 300, -4}));
  QString text;
  ASSERT_TRUE(file.ReadString("Settings Document", "Keys", text));
  EXPECT_EQ(text, "10000,10001,1001");  // one text, not a list
}

TEST_F(PreferenceFileTest, TypedReadsKeepDefaultsAndNameWhatDoesNotRead) {
  // "Long" and "LongReal" place a stray x after 40 spaces, so a reader that looked at just the
  // first characters would accept them as 5 and 2.5.
  Put("[S]\nEmpty=\nLetters=abc\nNum=  -42xyz\nReal=2.5e1 cm\nTen=1 2 3 4 5 6 7 8 9 10\nWords=1  2\n"
      "Short=7, 8\nKey=17|1|1|/tmp/a.vdp\nWhole= -42 \nDecimal=2.5e1\nHigh=31\nLong=5" +
      QByteArray(40, ' ') + "x\nLongReal=2.5" + QByteArray(40, ' ') + "x\n");
  // A number is read whole, within the range of its setting: one that does not read (its leading
  // digits were read once: "-42xyz" as -42) or lies outside the range keeps the default, named.
  int i = 0;
  // An empty value behaves like a missing one: it gives the default and is not listed as unread.
  file.ReadInt("S", "Empty", i, 9);
  EXPECT_EQ(i, 9);
  file.ReadInt("S", "Letters", i, 9);
  EXPECT_EQ(i, 9);
  file.ReadInt("S", "Missing", i, 9);
  EXPECT_EQ(i, 9);
  file.ReadInt("S", "Num", i, 9);
  EXPECT_EQ(i, 9);
  file.ReadInt("S", "Whole", i, 9);
  EXPECT_EQ(i, -42);
  // The last two arguments are the allowed range, so 31 is a proper number but is refused against
  // 0 to 30, and the message names the range.
  file.ReadInt("S", "High", i, 9, 0, 30);
  EXPECT_EQ(i, 9);
  // Read whole, not cut to its first characters first.
  file.ReadInt("S", "Long", i, 9);
  EXPECT_EQ(i, 9);
  double d = 0;
  file.ReadDouble("S", "Real", d, 1.0);
  EXPECT_EQ(d, 1.0);
  file.ReadDouble("S", "LongReal", d, 1.0);
  EXPECT_EQ(d, 1.0);
  file.ReadDouble("S", "Decimal", d, 1.0);
  EXPECT_EQ(d, 25.0);
  const QString path = file.GetIniFile();
  // The messages stand in the order of the reads, not of the file. Each value is quoted without
  // its surrounding spaces, so "  -42xyz" appears as -42xyz.
  EXPECT_EQ(
      file.GetUnreadValues(),
      (QStringList{QStringLiteral("The setting Letters=abc of the section [S] of %1 is not a whole number; write it "
                                  "so, or remove it.")
                       .arg(path),
                   QStringLiteral("The setting Num=-42xyz of the section [S] of %1 is not a whole number; write "
                                  "it so, or remove it.")
                       .arg(path),
                   QStringLiteral("The setting High=31 of the section [S] of %1 is not a whole number of 0 to 30; "
                                  "write it so, or remove it.")
                       .arg(path),
                   QStringLiteral("The setting Long=5%2x of the section [S] of %1 is not a whole number; write "
                                  "it so, or remove it.")
                       .arg(path, QString(40, QLatin1Char(' '))),
                   QStringLiteral("The setting Real=2.5e1 cm of the section [S] of %1 is not a number; write it "
                                  "so, or remove it.")
                       .arg(path),
                   QStringLiteral("The setting LongReal=2.5%2x of the section [S] of %1 is not a number; write it "
                                  "so, or remove it.")
                       .arg(path, QString(40, QLatin1Char(' ')))}));

  QString s = "old";
  // Without a default, a missing text returns false and clears the variable; with one, the same
  // read returns true.
  EXPECT_FALSE(file.ReadString("S", "Missing", s));
  EXPECT_EQ(s, "");
  EXPECT_TRUE(file.ReadString("S", "Missing", s, "dflt"));
  EXPECT_EQ(s, "dflt");

  WINDOWPLACEMENT wp;
  // A placement needs eleven numbers, so a text of ten is refused.
  EXPECT_FALSE(file.ReadWindowPlacement("S", "Ten", wp));
  QList<uint16_t> words{5};
  EXPECT_TRUE(file.ReadWordList("S", "Words", words));
  // Words are appended to what the list already holds, here 5, and the gap between the two spaces
  // counts as a word of 0.
  EXPECT_EQ(words, (QList<uint16_t>{5, 1, 0, 2}));

  RECT r{1, 1, 1, 1};
  file.ReadRect("S", "Short", r, QString());
  EXPECT_EQ(r, (RECT{7, 1, 1, 1}));  // the last piece of a short text is not taken
  file.ReadRect("S", "Missing", r, "5,6,7,8");
  EXPECT_EQ(r, (RECT{5, 6, 7, 8}));

  ObjectKey key;
  EXPECT_TRUE(file.ReadObjectKey("S", "Key", key));
  // The first three fields of "17|1|1|/tmp/a.vdp" make up the key that is compared.
  EXPECT_EQ(key, ObjectKey(17, 1, 1));
  EXPECT_FALSE(file.ReadObjectKey("S", "Missing", key));
  CLongVector keys;
  EXPECT_FALSE(file.ReadKeyList("S", "Missing", keys));
}

TEST_F(PreferenceFileTest, ColumnLayoutFallsBackToTheDefault) {
  Put("[Cols]\nBroken=0,x: T;\n");
  CDisplayColsSettings layout;
  // A layout text that does not parse still returns true and yields the complete default set of 22
  // and 28 columns, so callers can use the result without checking for gaps.
  EXPECT_TRUE(file.ReadColumnLayout("Cols", "Broken", layout));
  EXPECT_EQ(layout.primary.GetCount(), 22);
  EXPECT_EQ(layout.clinical.GetCount(), 28);
  CDisplayColsSettings missing;
  EXPECT_TRUE(file.ReadColumnLayout("Cols", "Missing", missing));
  EXPECT_EQ(missing.primary.GetShownCount(), 4);
  EXPECT_EQ(missing.clinical.GetShownCount(), 6);
}

TEST(PreferenceFileTexts, SplitTextAndHeaderFooterKeys) {
  QStringList pieces{"x"};
  // Pieces are added after those already in the list, and empty pieces between or after separators
  // count: "a," has two. An empty text is the exception, with none.
  EXPECT_EQ(SplitText(',', "a,,b", &pieces), 3);
  EXPECT_EQ(pieces, (QStringList{"x", "a", "", "b"}));
  EXPECT_EQ(SplitText(',', "a,"), 2);
  EXPECT_EQ(SplitText(',', ""), 0);
  EXPECT_EQ(MakeHeaderFooterKey("Report", false, 2, 10), "Report Footer 2 10");
  EXPECT_EQ(MakeHeaderFooterKey("Report", true, -99, 999), "Report Header -99 999");
}

}  // namespace
