/*
 * Checks how a settings document is turned into bytes and read back, using stored fixtures of
 * settings versions 1, 3 and 5, documents built in memory and damaged copies. The usual path sets
 * values on one CVardolinDoc, writes it with ToSettingsFileBytes and reads the bytes into another
 * with FromSettingsFileBytes. The result is compared through the text that Settings makes, or
 * through the error when the reading has to fail. Several tests edit the version 5 fixture at
 * offsets counted from its end, so they depend on its exact layout.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <climits>
#include <functional>

#include "DocTestSupport.h"
#include "importexport/VardolinDoc.h"
#include "platform/Archive.h"
#include "support/FileSizeLimit.h"

namespace {

// The arguments follow the member order of SYSTEMTIME, weekday before day: Date(2024, 1, 1, 15) is
// Monday 15 January 2024. The weekday counts from 0 for Sunday and is taken as passed, not worked
// out from the date. The time of day stays zero, which is how a date looks once it was read from a
// file.
SYSTEMTIME Date(int y, int m, int dow, int d) {
  SYSTEMTIME t{};
  t.wYear = static_cast<uint16_t>(y);
  t.wMonth = static_cast<uint16_t>(m);
  t.wDayOfWeek = static_cast<uint16_t>(dow);
  t.wDay = static_cast<uint16_t>(d);
  return t;
}

// Ten characters repeated thirty times make 300, too many for a length of one byte, so this text
// needs the longer length prefix.
const QString kLong = QStringLiteral("Apple pie ").repeated(30);

// Every stored setting as one comparable text.
QString Settings(const CVardolinDoc& d) {
  // The time of day is part of the text down to the milliseconds, so a date that still has its
  // time differs from the same date read from a file. Tests that compare across a reading first
  // make the dates equal.
  auto date = [](const SYSTEMTIME& t) {
    return QStringLiteral("%1-%2-%3(%4) %5:%6:%7.%8")
        .arg(t.wYear)
        .arg(t.wMonth)
        .arg(t.wDay)
        .arg(t.wDayOfWeek)
        .arg(t.wHour)
        .arg(t.wMinute)
        .arg(t.wSecond)
        .arg(t.wMilliseconds);
  };
  // The settings version is in the text too, so a document read as version 5 differs from its
  // version 3 source until a test sets both to the same number. A new setting has to be added
  // here, or the round-trip comparisons pass without looking at it.
  return QStringList{QString::number(d.GetDocumentOperation()),
                     d.GetDocumentName(),
                     d.GetServerName(),
                     d.GetDatabaseName(),
                     QString::number(d.GetFieldSeparator()),
                     QString::number(d.GetTextDelimiter()),
                     d.GetSelectedFields().ToString(),
                     QString::number(d.GetFirstRowHeadings()),
                     d.GetErrorLogFile(),
                     QString::number(d.GetOperation()),
                     d.GetImportExportFile(),
                     QString::number(d.GetSelectionMethod()),
                     d.GetNameCriterion(),
                     date(d.GetCreationFrom()),
                     date(d.GetCreationTo()),
                     date(d.GetModifiedFrom()),
                     date(d.GetModifiedTo()),
                     d.GetSelectedGroups().ToString(),
                     QString::number(d.GetUseNameCriterion()),
                     QString::number(d.GetUseCreationDates()),
                     QString::number(d.GetUseModifiedDates()),
                     QString::number(d.GetUseGroups()),
                     d.GetKeyFile(),
                     QString::number(d.GetIncludeEmptyRows()),
                     QString::number(d.GetWriteMode()),
                     QString::number(d.GetMatchAction()),
                     QString::number(d.GetSettingsVersion()),
                     d.GetNutritionFactsFolder(),
                     d.GetNutritionFactsFileType(),
                     QString::number(d.GetGroupsMatchAny()),
                     QString::number(d.GetDecimalPlaces()),
                     QString::number(d.GetNutritionFactsSuffix())}
      .join(QLatin1Char('|'));
}

class SettingsFileTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so no test sees a host that an earlier
  // one changed. Documents take their default field lists from the host.
  ScopedDocumentHost host;
};

TEST_F(SettingsFileTest, Version5FixtureReadsEveryValueAndWritesBackTheSameBytes) {
  const QByteArray bytes = ReadFixture("v5.vdp");
  // Later tests count back from the end of this fixture to find its version word. The fixed size
  // makes a replaced fixture fail here, with a plain reason, before those offsets go wrong.
  ASSERT_EQ(bytes.size(), 548);
  CVardolinDoc doc;
  doc.InitNewDocument();  // default fields, which the file's replace
  QString error;
  ASSERT_TRUE(doc.FromSettingsFileBytes(bytes, QStringLiteral("/srv/x/a.vdp"), error)) << error.toStdString();
  // Many of these values differ from those of a new document, so a setting the reader skipped
  // would show: the separator is 1 and not 0, the delimiter 6 and not 7, the empty rows flag 0 and
  // not 1, the decimal places 3 and not 2.
  EXPECT_EQ(doc.GetDocumentOperation(), DocumentExport);
  EXPECT_EQ(doc.GetDocumentName(), QStringLiteral("Crème brûlée export"));
  EXPECT_EQ(doc.GetServerName(), QStringLiteral("dbhost"));
  EXPECT_EQ(doc.GetDatabaseName(), QStringLiteral("TARQDATA"));
  EXPECT_EQ(doc.GetFieldSeparator(), 1);
  EXPECT_EQ(doc.GetTextDelimiter(), 6);
  EXPECT_EQ(doc.GetSelectedFields().ToString(), QStringLiteral("10000,10001,1001,30129"));
  EXPECT_EQ(doc.GetFirstRowHeadings(), 1);
  EXPECT_EQ(doc.GetErrorLogFile(), QStringLiteral("/var/log/vardolin/export.log"));
  EXPECT_EQ(doc.GetOperation(), ExportRecipeLabelRoundedAnalysis);
  EXPECT_EQ(doc.GetImportExportFile(), QStringLiteral("C:\\exports\\recipes.txt"));
  EXPECT_EQ(doc.GetSelectionMethod(), 2);
  EXPECT_EQ(doc.GetNameCriterion(), kLong);
  EXPECT_EQ(doc.GetCreationFrom(), Date(2024, 1, 1, 15));
  EXPECT_EQ(doc.GetCreationTo(), Date(2024, 12, 2, 31));
  EXPECT_EQ(doc.GetModifiedFrom(), Date(2023, 6, 4, 1));
  EXPECT_EQ(doc.GetModifiedTo(), Date(2026, 12, 0, 13));
  EXPECT_EQ(doc.GetSelectedGroups().ToString(), QStringLiteral("3,2000005"));
  EXPECT_EQ(doc.GetUseNameCriterion(), 1);
  EXPECT_EQ(doc.GetUseCreationDates(), 1);
  EXPECT_EQ(doc.GetUseModifiedDates(), 0);
  EXPECT_EQ(doc.GetUseGroups(), 1);
  EXPECT_EQ(doc.GetKeyFile(), QStringLiteral("keys.txt"));
  EXPECT_EQ(doc.GetIncludeEmptyRows(), 0);
  EXPECT_EQ(doc.GetWriteMode(), 1);
  EXPECT_EQ(doc.GetMatchAction(), MatchAlwaysReplace);
  EXPECT_EQ(doc.GetSettingsVersion(), 5);
  // A version 5 file states its own panel folder, so the path passed to the reader, in /srv/x/,
  // has no part in it.
  EXPECT_EQ(doc.GetNutritionFactsFolder(), QStringLiteral("/srv/panels/"));
  EXPECT_EQ(doc.GetNutritionFactsFileType(), QStringLiteral(".png"));
  EXPECT_EQ(doc.GetGroupsMatchAny(), 1);
  EXPECT_EQ(doc.GetDecimalPlaces(), 3);
  EXPECT_EQ(doc.GetNutritionFactsSuffix(), 2);

  // Equal bytes prove what the getters cannot show: the order of the values, the kind of length
  // prefix and the form in which each text is stored.
  EXPECT_EQ(doc.ToSettingsFileBytes(), bytes);
}

TEST_F(SettingsFileTest, A300CharacterStringHasTheLongPrefix) {
  const QByteArray bytes = ReadFixture("v5.vdp");
  const qsizetype at = bytes.indexOf(QByteArray("Apple pie"));
  // The prefix of a 300-character text is three bytes long, so the text cannot start earlier than
  // byte 3. The check also stops the test when the text is not found, as indexOf then gives -1.
  ASSERT_GE(at, 3);
  // The byte ff says that a 16-bit length follows, low byte first: 2c 01 is 0x012c, which is 300.
  EXPECT_EQ(bytes.mid(at - 3, 3), QByteArray::fromHex("ff2c01"));

  // The three lengths sit where the prefix changes its form. 254 is the largest that fits in one
  // byte, because ff is the marker for a longer length. 0xFFFE would give the bytes ff fe ff in
  // the 16-bit form, the same as the tag that opens a Unicode text, so it has to take the 32-bit
  // form.
  platform::ArchiveWriter writer;
  writer.WriteString(QString(254, QLatin1Char('x')));
  writer.WriteString(QString(255, QLatin1Char('x')));
  writer.WriteString(QString(0xFFFE, QLatin1Char('x')));
  const QByteArray out = writer.Bytes();
  EXPECT_EQ(out.left(1), QByteArray::fromHex("fe"));
  // The first text takes 1 + 254 bytes, so the second one's prefix starts at byte 255. It reads
  // ff, then 255 as ff 00.
  EXPECT_EQ(out.mid(255, 3), QByteArray::fromHex("ffff00"));
  // The second text takes 3 + 255 bytes, which puts the third prefix at byte 513: ff, then ffff to
  // announce 32 bits, then fe ff 00 00, which is 65534 with the low byte first.
  EXPECT_EQ(out.mid(255 + 3 + 255, 7), QByteArray::fromHex("ffffff"
                                                           "feff0000"));
  platform::ArchiveReader reader(out);
  QString a, b, c;
  ASSERT_TRUE(reader.ReadString(a) && reader.ReadString(b) && reader.ReadString(c));
  EXPECT_EQ(a.size(), 254);
  EXPECT_EQ(b.size(), 255);
  EXPECT_EQ(c.size(), 0xFFFE);
  // Reaching the end exactly shows that each prefix was consumed in full and that none of its
  // bytes were taken for text.
  EXPECT_TRUE(reader.AtEnd());
}

TEST_F(SettingsFileTest, Version3FixtureTakesTheNewDocumentsDefaultsForLaterSettings) {
  CVardolinDoc doc;
  QString error;
  ASSERT_TRUE(doc.FromSettingsFileBytes(ReadFixture("v3.vdp"), QString(), error)) << error.toStdString();
  EXPECT_EQ(doc.GetDocumentOperation(), DocumentImport);
  // The name was stored in the Unicode form.
  EXPECT_EQ(doc.GetDocumentName(), QStringLiteral("Ингредиенты"));
  EXPECT_EQ(doc.GetOperation(), IngredientCreate);
  EXPECT_EQ(doc.GetTextDelimiter(), 7);
  EXPECT_EQ(doc.GetSelectedGroups().GetCount(), 0);
  EXPECT_EQ(doc.GetMatchAction(), MatchAskEachTime);
  EXPECT_EQ(doc.GetSettingsVersion(), 3);
  EXPECT_EQ(doc.GetNutritionFactsFolder(), QStringLiteral("D:\\imports\\"));
  EXPECT_EQ(doc.GetNutritionFactsFileType(), QStringLiteral(".gif"));
  EXPECT_EQ(doc.GetGroupsMatchAny(), 1);
  // The two settings are compared with a fresh document and not with fixed numbers, so changing a
  // default does not break this test.
  const CVardolinDoc fresh;
  EXPECT_EQ(doc.GetDecimalPlaces(), fresh.GetDecimalPlaces());
  EXPECT_EQ(doc.GetNutritionFactsSuffix(), fresh.GetNutritionFactsSuffix());

  // Written back it becomes a version 5 file with the same settings; the name keeps its form.
  const QByteArray written = doc.ToSettingsFileBytes();
  // The document operation fills the first four bytes, so the name starts at byte 4. Its Unicode
  // tag is fffeff, and 0b is the length, the 11 letters of the name.
  EXPECT_EQ(written.mid(4, 4), QByteArray::fromHex("fffeff0b"));
  CVardolinDoc again;
  ASSERT_TRUE(again.FromSettingsFileBytes(written, QString(), error));
  EXPECT_EQ(again.GetSettingsVersion(), 5);
  // The writer puts version 5 in the file whichever version was read, and Settings includes that
  // number. Setting it back to 3 leaves only real differences to be found.
  again.SetSettingsVersion(3);
  EXPECT_EQ(Settings(again), Settings(doc));
}

TEST_F(SettingsFileTest, Version1FixtureTakesThePanelFolderOfItsExportFile) {
  CVardolinDoc doc;
  QString error;
  ASSERT_TRUE(doc.FromSettingsFileBytes(ReadFixture("v1.vdp"), QStringLiteral("/srv/x/old.vdp"), error));
  EXPECT_EQ(doc.GetImportExportFile(), QStringLiteral("C:\\data\\out\\export.txt"));
  // The folder is the export file's path up to and including its last separator, and a backslash
  // counts as one. The settings file's own folder, /srv/x/, is not used because the export file is
  // not empty.
  EXPECT_EQ(doc.GetNutritionFactsFolder(), QStringLiteral("C:\\data\\out\\"));
  EXPECT_EQ(doc.GetNutritionFactsFileType(), QStringLiteral(".bmp"));
  // A file without a version word is reported as version 2, not 1.
  EXPECT_EQ(doc.GetSettingsVersion(), 2);
  EXPECT_EQ(doc.GetServerName(), QStringLiteral("SERVER\\TARQ"));
  EXPECT_EQ(doc.GetFieldSeparator(), 8);
  EXPECT_EQ(doc.GetCreationFrom(), Date(2005, 12, 6, 31));
  EXPECT_EQ(doc.GetKeyFile(), QStringLiteral("C:\\data\\keys.txt"));
}

// A version 1 file made from a document: values 1 to 26, without the version word.
QByteArray Version1Of(const CVardolinDoc& doc) {
  // Only the size of this tail is used, not its content. It repeats what follows the 26th value:
  // the version word, the two panel texts and three whole numbers. The zeros do as well as the
  // real numbers, since each takes four bytes, but the texts must be the document's own because
  // their size varies.
  platform::ArchiveWriter tail;
  tail.WriteUInt16(5);
  tail.WriteString(doc.GetNutritionFactsFolder());
  tail.WriteString(doc.GetNutritionFactsFileType());
  for (int i = 0; i < 3; ++i) tail.WriteInt32(0);
  const QByteArray bytes = doc.ToSettingsFileBytes();
  // With the values of the version 5 fixture the tail is 2 + 13 + 5 + 12 = 32 bytes, which leaves
  // 516 of 548. A setting added to the end of the file format must be added to the tail as well,
  // or the cut lands inside it.
  return bytes.left(bytes.size() - tail.Bytes().size());
}

TEST_F(SettingsFileTest, Version1PanelFolderFallbacks) {
  struct Case {
    const char* exportFile;
    // This path decides the folder in one case alone, the one where the export file is empty.
    const char* settingsPath;
    const char* folder;
  };
  const Case cases[] = {
      {"/srv/out/export.txt", "/home/u/a.vdp", "/srv/out/"},
      {"export.txt", "/home/u/a.vdp", "keep"},           // no separator: unchanged
      {"", "/home/u/docs/a.vdp", "/home/u/docs/"},       // the settings file's own folder
      {"C:\\out\\sub\\", "/home/u/a.vdp", "C:\\out\\"},  // a separator at the end is skipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exportFile);
    CVardolinDoc source;
    source.SetImportExportFile(QString::fromUtf8(c.exportFile));
    CVardolinDoc doc;
    // Both values are set before the reading so that its effect shows: the folder may survive as
    // it is, while the file type has to change from .png to .bmp in each case.
    doc.SetNutritionFactsFolder(QStringLiteral("keep"));
    doc.SetNutritionFactsFileType(QStringLiteral(".png"));
    QString error;
    ASSERT_TRUE(doc.FromSettingsFileBytes(Version1Of(source), QString::fromUtf8(c.settingsPath), error));
    EXPECT_EQ(doc.GetNutritionFactsFolder(), QString::fromUtf8(c.folder));
    EXPECT_EQ(doc.GetNutritionFactsFileType(), QStringLiteral(".bmp"));
    EXPECT_EQ(doc.GetSettingsVersion(), 2);
  }
}

// A document cut short anywhere is refused: before its version word as a value the file does not
// hold, after it naming the byte and the setting it ends in (read with the fallbacks of version 1,
// such a file wrote its panels as .bmp into another folder, without a word). A file that ends where
// the version word would begin is one of version 1, and takes them.
TEST_F(SettingsFileTest, ATruncatedFileIsRefusedWhereverItEnds) {
  const QByteArray bytes = ReadFixture("v5.vdp");
  // Values 1 to 26 end before the version word and the 30 bytes after it.
  const qsizetype versionAt = bytes.size() - 32;
  // 32 bytes are the version word (2), the folder (1 + 12), the file type (1 + 4) and three whole
  // numbers (12). The pattern confirms the place: 05 00 is version 5, and 0c is the folder's
  // length of 12.
  ASSERT_EQ(bytes.mid(versionAt, 3), QByteArray::fromHex("05000c"));
  // The loop also runs at the full length, so the uncut file is tested beside its shortened
  // copies.
  for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
    SCOPED_TRACE(cut);
    CVardolinDoc doc;
    // The reader adds its reason to the text already in the error and does not replace it. This
    // opening is 8 characters long, so a size above 8 below means that a reason was added.
    QString error = QStringLiteral("before: ");
    const bool read = doc.FromSettingsFileBytes(bytes.left(cut), QStringLiteral("/srv/x/a.vdp"), error);
    if (cut == versionAt || cut == bytes.size()) {
      EXPECT_TRUE(read) << error.toStdString();
      EXPECT_EQ(doc.GetNameCriterion(), kLong);
      EXPECT_EQ(doc.GetSettingsVersion(), cut == bytes.size() ? 5 : 2);
      continue;
    }
    EXPECT_FALSE(read);
    EXPECT_TRUE(error.startsWith(QStringLiteral("before: "))) << error.toStdString();
    EXPECT_GT(error.size(), 8);
    if (cut > versionAt) {
      // The version word (2 bytes), the folder (a length and 12 bytes), the file type (a length
      // and 4), then three whole numbers.
      const qsizetype after = cut - versionAt;
      // The limits add up the sizes: 2, then 2 + 13 = 15, then 20, 24 and 28. A cut 14 bytes after
      // the start of the version word still lies in the folder, while at 15 the folder is complete
      // and the file type is the setting that is named.
      const char* setting = after < 2    ? "version word"
                            : after < 15 ? "panel folder"
                            : after < 20 ? "panel file type"
                            : after < 24 ? "groups match flag"
                            : after < 28 ? "count of decimal places"
                                         : "panel name suffix";
      EXPECT_TRUE(error.contains(QStringLiteral("the document ends at byte %1, inside its ").arg(cut)))
          << error.toStdString();
      // The message gives settings version 0 until both bytes of the version word are there, and 5
      // from then on.
      EXPECT_TRUE(
          error.endsWith(QStringLiteral("(settings version %1): it was cut short").arg(cut < versionAt + 2 ? 0 : 5)))
          << error.toStdString();
      EXPECT_TRUE(error.contains(QStringLiteral("inside its %1 (").arg(QLatin1String(setting)))) << error.toStdString();
    }
  }
}

// A document of a later settings version than the program writes, or with bytes after its last
// setting, is refused naming them: read as version 5, the rest was passed over without a word.
TEST_F(SettingsFileTest, ALaterVersionOrBytesAfterTheLastSettingAreRefused) {
  const QByteArray bytes = ReadFixture("v5.vdp");
  const qsizetype versionAt = bytes.size() - 32;
  ASSERT_EQ(bytes.mid(versionAt, 2), QByteArray::fromHex("0500"));
  // In the expected texts %1 stands for the offset of the version word, 516, and %2 for the
  // fixture's size, 548, and the loop fills them in. The second case has both faults and expects
  // the version to be named, not the extra bytes. Zero bytes at the end are refused like others,
  // not taken for padding.
  const struct {
    QByteArray bytes;
    const char* said;
  } cases[] = {
      {bytes.left(versionAt) + QByteArray::fromHex("0900") + bytes.mid(versionAt + 2),
       "the document is of settings version 9 (its version word at byte %1), a later one than this program reads (5)"},
      {bytes.left(versionAt) + QByteArray::fromHex("0900") + bytes.mid(versionAt + 2) + "more",
       "the document is of settings version 9 (its version word at byte %1)"},
      {bytes + "x", "the document holds 1 bytes after its last setting (settings version 5), from byte %2"},
      {bytes + QByteArray(8, '\0'),
       "the document holds 8 bytes after its last setting (settings version 5), from byte %2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    CVardolinDoc doc;
    QString error;
    EXPECT_FALSE(doc.FromSettingsFileBytes(c.bytes, QStringLiteral("/srv/x/a.vdp"), error));
    const QString said = QString::fromLatin1(c.said)
                             .replace(QStringLiteral("%1"), QString::number(versionAt))
                             .replace(QStringLiteral("%2"), QString::number(bytes.size()));
    EXPECT_TRUE(error.startsWith(said)) << error.toStdString();
  }
}

TEST_F(SettingsFileTest, LengthsAndCountsBeyondTheBytesLeftAreRefused) {
  const QByteArray bytes = ReadFixture("v5.vdp");
  // The name follows the four bytes of the document operation. The field list is found by its
  // count, 4, together with its first key, 0x2710 or 10000, because the count alone could match
  // elsewhere in the file.
  const qsizetype nameAt = 4, fieldsAt = bytes.indexOf(QByteArray::fromHex("04000000"
                                                                           "10270000"));
  ASSERT_GT(fieldsAt, 0);
  struct Case {
    const char* name;
    qsizetype at;
    QByteArray replacement;
  };
  // The lengths claim far more than 548 bytes can hold: 3075 is 0x7530 or 30000 characters,
  // ffffff7f is 0x7fffffff, and 0010 after the Unicode tag is 4096. The counts are -1 and
  // 0x01000000, which is 16777216 keys.
  const Case cases[] = {
      {"string longer than the file", nameAt, QByteArray::fromHex("ff3075")},
      {"32-bit string length", nameAt, QByteArray::fromHex("ffffffffffff7f")},
      {"Unicode string longer than the file", nameAt, QByteArray::fromHex("fffeffff0010")},
      {"Unicode tag twice", nameAt, QByteArray::fromHex("fffefffffe")},
      {"negative key count", fieldsAt, QByteArray::fromHex("ffffffff")},
      {"key count beyond the file", fieldsAt, QByteArray::fromHex("00000001")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray damaged = bytes;
    // The bytes are overwritten in place, so the file keeps its length and the reading fails on
    // what the new prefix or count claims, not on a shorter file.
    damaged.replace(c.at, c.replacement.size(), c.replacement);
    CVardolinDoc doc;
    QString error;
    EXPECT_FALSE(doc.FromSettingsFileBytes(damaged, QString(), error));
    EXPECT_FALSE(error.isEmpty());
  }
}

// A document of ten million fields was read whole and then walked for every row of its run, and
// one of two million groups took 1.8 GB before its run failed: each list has its bound.
TEST_F(SettingsFileTest, ADocumentsListsOfFieldsAndGroupsAreBounded) {
  const struct {
    const char* what;
    int most;
    // A std::function made from a member function takes the object as its first argument, which
    // lets one loop call different setters.
    std::function<void(CVardolinDoc&, const CLongVector&)> set;
    std::function<int(const CVardolinDoc&)> count;
  } lists[] = {
      {"fields", 10000, &CVardolinDoc::SetSelectedFields,
       [](const CVardolinDoc& doc) { return doc.GetSelectedFields().GetCount(); }},
      {"groups", 100000, &CVardolinDoc::SetSelectedGroups,
       [](const CVardolinDoc& doc) { return doc.GetSelectedGroups().GetCount(); }},
  };
  // Each list is tried at its bound, which must be read, and with one key more, which must be
  // refused.
  for (const auto& list : lists)
    for (const int keys : {list.most, list.most + 1}) {
      SCOPED_TRACE(std::string(list.what) + " " + std::to_string(keys));
      CVardolinDoc written;
      CLongVector held;
      // The keys repeat after 100, from 10000 to 10099, so the bound is shown to count entries and
      // not different keys.
      for (int i = 0; i < keys; ++i) held.Add(10000 + i % 100);
      list.set(written, held);
      CVardolinDoc read;
      QString error;
      const bool ok = read.FromSettingsFileBytes(written.ToSettingsFileBytes(), QString(), error);
      EXPECT_EQ(ok, keys == list.most) << error.toStdString();
      if (ok) {
        EXPECT_EQ(list.count(read), keys);
      } else {
        const QString what = QLatin1String(list.what);
        EXPECT_TRUE(error.startsWith(QStringLiteral("the list of %1 at byte ").arg(what))) << error.toStdString();
        EXPECT_TRUE(error.endsWith(
            QStringLiteral(" names %1 %2; a document names at most %3").arg(keys).arg(what).arg(list.most)))
            << error.toStdString();
      }
    }
}

// Every whole number of a document holds one of a few values: each is read with its range, and a
// value outside it is refused as a list that is too long is, naming it, rather than taken for
// another (a separator of -5 written as a tab, an operation of 2147483647 exporting a heading
// alone, a write mode of -7 overwriting, 2147483647 decimal places). The table is written apart
// from the reader's and compared with its list, so a setting added without a row fails here.
TEST_F(SettingsFileTest, EveryWholeNumberSettingIsReadWithTheRangeItCanHold) {
  const struct {
    const char* what;
    int low;
    int high;
    // The same stored operation has two ranges: 4 is refused in an import, which ends at 3, and
    // accepted in an export, which ends at 5.
    int documentOperation;  // the kind of document the setting is read for
    std::function<void(CVardolinDoc&, int)> set;
  } settings[] = {
      {"document operation", 0, 1, DocumentImport, &CVardolinDoc::SetDocumentOperation},
      {"field separator", 0, 8, DocumentImport, &CVardolinDoc::SetFieldSeparator},
      {"text delimiter", 0, 7, DocumentImport, &CVardolinDoc::SetTextDelimiter},
      {"first row headings flag", 0, 1, DocumentImport, &CVardolinDoc::SetFirstRowHeadings},
      {"import operation", 0, 3, DocumentImport, &CVardolinDoc::SetOperation},
      {"export operation", 0, 5, DocumentExport, &CVardolinDoc::SetOperation},
      {"selection method", 0, 3, DocumentExport, &CVardolinDoc::SetSelectionMethod},
      {"name criterion flag", 0, 1, DocumentExport, &CVardolinDoc::SetUseNameCriterion},
      {"creation dates flag", 0, 1, DocumentExport, &CVardolinDoc::SetUseCreationDates},
      {"modified dates flag", 0, 1, DocumentExport, &CVardolinDoc::SetUseModifiedDates},
      {"groups flag", 0, 1, DocumentExport, &CVardolinDoc::SetUseGroups},
      {"empty rows flag", 0, 1, DocumentExport, &CVardolinDoc::SetIncludeEmptyRows},
      {"write mode", 0, 1, DocumentExport, &CVardolinDoc::SetWriteMode},
      {"match action", 0, 3, DocumentImport, &CVardolinDoc::SetMatchAction},
      {"groups match flag", 0, 1, DocumentExport, &CVardolinDoc::SetGroupsMatchAny},
      {"count of decimal places", 0, 6, DocumentExport, &CVardolinDoc::SetDecimalPlaces},
      {"panel name suffix", 0, 2, DocumentExport, &CVardolinDoc::SetNutritionFactsSuffix},
  };
  QStringList rows, listed;
  for (const auto& setting : settings)
    rows << QStringLiteral("%1 %2-%3").arg(QLatin1String(setting.what)).arg(setting.low).arg(setting.high);
  for (const SettingsChoice& choice : SettingsChoices())
    listed << QStringLiteral("%1 %2-%3").arg(QLatin1String(choice.what)).arg(choice.low).arg(choice.high);
  // Names, ranges and order all have to agree, as both lists hold lines such as "field separator
  // 0-8".
  EXPECT_EQ(rows, listed);
  for (const auto& setting : settings) {
    // The values are the two ends of the range, the nearest number outside each end, the extremes
    // of int, and -5. For the field separator the neighbours are -1 and 9.
    for (const qint64 value : {qint64(setting.low), qint64(setting.high), qint64(setting.low) - 1,
                               qint64(setting.high) + 1, qint64(INT_MIN), qint64(INT_MAX), qint64(-5)}) {
      SCOPED_TRACE(std::string(setting.what) + " " + std::to_string(value));
      CVardolinDoc written;
      // The kind comes first because the row for the document operation then overwrites it with
      // the value under test.
      written.SetDocumentOperation(setting.documentOperation);
      setting.set(written, static_cast<int>(value));
      CVardolinDoc read;
      QString error;
      const bool inRange = value >= setting.low && value <= setting.high;
      EXPECT_EQ(read.FromSettingsFileBytes(written.ToSettingsFileBytes(), QString(), error), inRange);
      if (inRange) {
        // Read as written, times of day aside (the file keeps none).
        read.SetCreationFrom(written.GetCreationFrom());
        read.SetCreationTo(written.GetCreationTo());
        read.SetModifiedFrom(written.GetModifiedFrom());
        read.SetModifiedTo(written.GetModifiedTo());
        EXPECT_EQ(Settings(read), Settings(written));
        continue;
      }
      // The pattern is anchored at both ends, so the error must be this one sentence. The byte
      // offset is left open, since it depends on the lengths of the texts stored before the
      // setting.
      const QRegularExpression refusal(QStringLiteral("^the %1 at byte [0-9]+ is %2; a document holds %3 to %4$")
                                           .arg(QRegularExpression::escape(QLatin1String(setting.what)))
                                           .arg(value)
                                           .arg(setting.low)
                                           .arg(setting.high));
      EXPECT_TRUE(refusal.match(error).hasMatch()) << error.toStdString();
    }
  }
}

// A text of a document holding a NUL would end there where the system takes a path or the
// database a bound text: another file, other items. Such a document is refused, naming the text.
TEST_F(SettingsFileTest, ATextHoldingANulIsRefusedNamingIt) {
  const struct {
    const char* what;
    std::function<void(CVardolinDoc&, const QString&)> set;
  } texts[] = {
      {"document name", &CVardolinDoc::SetDocumentName},
      {"server name", &CVardolinDoc::SetServerName},
      {"database name", &CVardolinDoc::SetDatabaseName},
      {"error log file", &CVardolinDoc::SetErrorLogFile},
      {"import or export file", &CVardolinDoc::SetImportExportFile},
      {"name criterion", &CVardolinDoc::SetNameCriterion},
      {"key file", &CVardolinDoc::SetKeyFile},
      {"panel folder", &CVardolinDoc::SetNutritionFactsFolder},
      {"panel file type", &CVardolinDoc::SetNutritionFactsFileType},
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(text.what);
    CVardolinDoc written;
    // The text is joined from three parts, as a QString carries its length and keeps a NUL in its
    // middle. The reader therefore meets all three characters and has to find the NUL itself.
    text.set(written, QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    CVardolinDoc read;
    QString error;
    EXPECT_FALSE(read.FromSettingsFileBytes(written.ToSettingsFileBytes(), QString(), error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("the %1 at byte ").arg(QLatin1String(text.what))))
        << error.toStdString();
    EXPECT_TRUE(error.endsWith(QStringLiteral(" holds a NUL character (U+0000), which ends a text where it stands")))
        << error.toStdString();
  }
}

TEST_F(SettingsFileTest, ASaveThatStopsPartWayGivesTheSystemsReasonAndKeepsTheFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("doc.vdp"));
  // The file is opened again at each call, so the two comparisons look at what is on the disk and
  // not at the document in memory.
  const auto bytes = [&] {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  CVardolinDoc doc;
  QString error;
  ASSERT_TRUE(doc.OnSaveDocument(path, error)) << error.toStdString();
  const QByteArray before = bytes();
  // 100000 characters are far more than the 4096 bytes allowed below, so the save cannot finish.
  doc.SetNameCriterion(QString(100000, QLatin1Char('n')));
  {
    // The limit lasts until the end of this block, so the checks after it run without it.
    testsupport::ScopedFileSizeLimit limit(4096);
    EXPECT_FALSE(doc.OnSaveDocument(path, error));
  }
  EXPECT_EQ(error, QStringLiteral("Failed to save %1 : File too large").arg(path));
  EXPECT_EQ(bytes(), before);
}

TEST_F(SettingsFileTest, WrittenDocumentsReadBackWithTheTimesOfDayCleared) {
  CVardolinDoc doc;
  doc.SetDocumentOperation(DocumentExport);
  doc.SetDocumentName(QStringLiteral("Ελληνικά and ASCII"));  // not in Windows-1252: the Unicode form
  doc.SetImportExportFile(QStringLiteral("/srv/x/out.txt"));
  doc.SetSettingsVersion(3);  // a version read earlier is never written
  SYSTEMTIME withTime = Date(2025, 7, 3, 3);
  withTime.wHour = 13;
  withTime.wMinute = 14;
  withTime.wSecond = 15;
  withTime.wMilliseconds = 16;
  doc.SetCreationFrom(withTime);
  doc.SetCreationTo(Date(1900, 1, 1, 1));
  doc.SetModifiedFrom(Date(2099, 12, 4, 31));
  // A date of all zeros is a value the file can hold, and it comes back as zeros.
  doc.SetModifiedTo(SYSTEMTIME{});
  // The key -5 must survive as well: the reader bounds how many keys there are, not their values.
  CLongVector fields(QStringLiteral("10000,-5,2000001"));
  doc.SetSelectedFields(fields);

  CVardolinDoc back;
  QString error;
  ASSERT_TRUE(back.FromSettingsFileBytes(doc.ToSettingsFileBytes(), QString(), error));
  EXPECT_EQ(back.GetSettingsVersion(), 5);
  EXPECT_EQ(back.GetCreationFrom(), Date(2025, 7, 3, 3));
  // Settings compares times of day and the version, and the file keeps neither from this source.
  // The source therefore loses its time, and the copy takes the source's version 3, before the two
  // texts are compared.
  doc.SetCreationFrom(Date(2025, 7, 3, 3));
  back.SetSettingsVersion(3);
  EXPECT_EQ(Settings(back), Settings(doc));
}

}  // namespace
