// Every reader of a file or an argument, found in the sources by the calls that turn outside
// bytes into text, against every encoding a user's file comes in: each reads the text as it was
// written, or refuses it saying which encoding or which byte. A file that turns bytes into text
// without a row here fails, and so does a row whose file no longer does.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <map>

#include "app/DataLinkFile.h"
#include "app/NutrientFile.h"
#include "importexport/DocTestSupport.h"
#include "importexport/VardolinDoc.h"
#include "importexport/VardolinFile.h"
#include "platform/Archive.h"
#include "platform/IniFile.h"
#include "platform/TextCodec.h"
#include "reference/NutrientSelection.h"
#include "support/PrintQString.h"
#include "support/TestPaths.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLDataNode.h"

// A namespace of its own: the files of this executable are compiled several to a unit.
namespace everytextreader {

// How a file's bytes become text: the decoding home each reader goes through, each run below
// against every encoding.
enum class Reads {
  Lines,      // platform::DecodeTextLines, UTF-16 refused by the reader, named by Utf16Description
  TextFile,   // platform::DecodeTextFileLines: UTF-16 read as UTF-16, with its mark or without
  Delimited,  // CVardolinFile: each line decoded on its own
  Settings,   // platform/IniFile: the settings files
  Document,   // platform/Archive: a settings document's strings, Windows-1252 or UTF-16 by their marker
  Xml,        // CXMLDataDocument: the XML parser, which honours the file's declaration and mark
  Argument,   // platform::DecodeUtf8Strictly: a command-line argument, UTF-8 or refused
  Own,        // text the system itself wrote, in the one encoding its standard gives
  Judged,     // a file's first bytes decoded only to tell what kind of file it is; none of the text is kept
};

// Every file of src/ that turns outside bytes into text, and how. The spellings below find them.
const std::map<QString, Reads> kReaders = {
    {"src/app/DataLinkFile.cpp", Reads::TextFile},
    {"src/app/NutrientFile.cpp", Reads::TextFile},
    {"src/importexport/ExportSelection.cpp", Reads::Lines},  // key files
    {"src/importexport/VardolinFile.cpp", Reads::Delimited},
    {"src/main/Vardolin.cpp", Reads::Argument},
    {"src/main/VardolinDb.cpp", Reads::Argument},
    {"src/platform/Archive.cpp", Reads::Document},
    {"src/platform/IniFile.cpp", Reads::Settings},
    {"src/platform/SystemInfo.cpp", Reads::Own},                // the system's os-release, ASCII by its standard
    {"src/platform/TextCodec.cpp", Reads::Own},                 // the decoding homes themselves
    {"src/report/framework/ReportLayoutFile.cpp", Reads::Xml},  // a report layout file's root element
    {"src/xml/ImportTextRecipe.cpp", Reads::Lines},
    {"src/xml/FileKinds.cpp", Reads::Judged},  // whether a file the windows are given is text, to name its kind
    {"src/xml/XMLDataDocument.cpp", Reads::Xml},
};

// The call by which a reader of each kind goes through its home: a row whose file does not make
// it names a home the reader does not use, and its kind's test below would run another reader.
const std::map<Reads, QStringList> kHomeCalls = {
    {Reads::Lines, {QStringLiteral("DecodeTextLines("), QStringLiteral("Utf16Description(")}},
    {Reads::TextFile, {QStringLiteral("DecodeTextFileLines(")}},
    {Reads::Delimited, {QStringLiteral("DecodeTextLine("), QStringLiteral("Utf16OrderOf(")}},
    {Reads::Settings, {QStringLiteral("Utf16OrderOf("), QStringLiteral("DecodeText(")}},
    {Reads::Document, {QStringLiteral("FromWindows1252(")}},
    {Reads::Xml, {QStringLiteral("QXmlStreamReader")}},
    {Reads::Argument, {QStringLiteral("DecodeUtf8Strictly(")}},
};

// The calls that decode bytes a file or an argument gave.
const QRegularExpression kDecodes(QStringLiteral(
    R"(\bDecodeText(FileLines|Lines|Line)?\(|\bDecodeUtf8Strictly\(|\bQXmlStreamReader\b|\bQStringDecoder\b|\bQTextStream \w+\(&|)"
    R"(\bFromWindows1252\(|fromLocal8Bit\(argv|\barguments\(\))"));

TEST(EveryTextReader, EveryDecodingOfOutsideBytesHasItsRow) {
  std::map<QString, bool> found;
  const QString root = testsupport::SourcePath(QStringLiteral("."));
  QDirIterator it(testsupport::SourcePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                  QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    if (!text.contains(kDecodes)) continue;
    const QString relative = QDir(root).relativeFilePath(path);
    // A header that declares the homes, and the program that only pictures windows.
    if (relative == QLatin1String("src/platform/TextCodec.h") || relative == QLatin1String("src/main/Screenshots.cpp"))
      continue;
    found[relative] = true;
    const auto row = kReaders.find(relative);
    if (row == kReaders.end() || !kHomeCalls.count(row->second)) continue;
    for (const QString& call : kHomeCalls.at(row->second))
      EXPECT_TRUE(text.contains(call)) << relative.toStdString() << " does not read through " << call.toStdString();
  }
  for (const auto& entry : found)
    EXPECT_TRUE(kReaders.count(entry.first)) << entry.first.toStdString() << " decodes outside bytes without a row";
  for (const auto& entry : kReaders)
    EXPECT_TRUE(found.count(entry.first)) << entry.first.toStdString() << " has a row but decodes nothing";
}

// The encodings a user's file comes in, each of the same two lines (or of a line of bytes that
// are neither UTF-8 nor assigned in Windows-1252), and what a reader that keeps text gives.
struct Encoded {
  const char* name;
  QByteArray bytes;
  QStringList lines;  // as written
  const char* utf16;  // the description that a reader refusing UTF-16 names; null when none
  bool utf8 = true;   // every line is UTF-8
};

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

const QString kFirst = QStringLiteral("Cr\u00E8me br\u00FBl\u00E9e");
const QString kSecond = QStringLiteral("Caf\u00E9 noir");

QByteArray Utf16(QStringConverter::Encoding order, bool mark, const QString& text) {
  return QStringEncoder(order, mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default).encode(text);
}

std::vector<Encoded> Encodings(const QString& first, const QString& second, const char* end) {
  const QString text = first + QLatin1String(end) + second + QLatin1String(end);
  return {
      {"UTF-8", text.toUtf8(), {first, second}, nullptr},
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + text.toUtf8(), {first, second}, nullptr},
      {"UTF-16 LE with a mark",
       Utf16(QStringConverter::Utf16LE, true, text),
       {first, second},
       "UTF-16 text (LE, with a byte-order mark)"},
      {"UTF-16 BE with a mark",
       Utf16(QStringConverter::Utf16BE, true, text),
       {first, second},
       "UTF-16 text (BE, with a byte-order mark)"},
      {"UTF-16 LE without a mark",
       Utf16(QStringConverter::Utf16LE, false, text),
       {first, second},
       "UTF-16 text (LE, without a byte-order mark)"},
      {"UTF-16 BE without a mark",
       Utf16(QStringConverter::Utf16BE, false, text),
       {first, second},
       "UTF-16 text (BE, without a byte-order mark)"},
      {"Windows-1252", platform::ToWindows1252(text), {first, second}, nullptr, false},
      {"UTF-8 with one Windows-1252 line",
       first.toUtf8() + end + platform::ToWindows1252(second) + end,
       {first, second},
       nullptr,
       false},
      // The five bytes Windows-1252 leaves unassigned are kept as the characters of their numbers.
      {"bytes neither UTF-8 nor Windows-1252",
       first.toUtf8() + end + platform::ToWindows1252(second) + " \x81\x8D\x8F\x90\x9D" + end,
       {first, second + QStringLiteral(" \u0081\u008D\u008F\u0090\u009D")},
       nullptr,
       false},
  };
}

// The line readers (key files, text recipes, nutrient lists): the lines as written, UTF-16 named.
TEST(EveryTextReader, LineReadersReadEachLineInItsEncoding) {
  for (const Encoded& e : Encodings(kFirst, kSecond, "\r\n")) {
    SCOPED_TRACE(e.name);
    if (e.utf16) {
      EXPECT_EQ(platform::Utf16Description(e.bytes), QLatin1String(e.utf16));
      continue;
    }
    EXPECT_EQ(platform::Utf16Description(e.bytes), QString());
    EXPECT_EQ(platform::DecodeTextLines(e.bytes), e.lines);
  }
}

// The nutrient lists: every encoding read as written, UTF-16 too. The texts are no nutrients, so
// the reader names each line as it read it.
TEST(EveryTextReader, TheNutrientListReadsEveryEncoding) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("list.nut"));
  for (const Encoded& e : Encodings(kFirst, kSecond, "\r\n")) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(WriteBytes(path, e.bytes));
    CNutrientSelection selection(true);
    QStringList unread;
    ASSERT_TRUE(nutrientfile::Read(selection, path, &unread));
    QStringList expected;
    for (qsizetype i = 0; i < e.lines.size(); ++i)
      expected << QStringLiteral("line %1 \"%2\" is not a whole number").arg(i + 1).arg(e.lines[i]);
    EXPECT_EQ(unread, expected);
  }
  // Marked as UTF-16 but holding half a character: refused, its line and byte named.
  for (const QByteArray& bytes : {QByteArray("\xFF\xFE"
                                             "1\0\r\0\n\0"
                                             "2\0\x00\xD8"
                                             "3\0",
                                             14),
                                  QByteArray("\xFF\xFE"
                                             "1\0\r\0\n\0"
                                             "2",
                                             9)}) {
    ASSERT_TRUE(WriteBytes(path, bytes));
    CNutrientSelection selection(true);
    QStringList unread;
    EXPECT_FALSE(nutrientfile::Read(selection, path, &unread));
    ASSERT_EQ(unread.size(), 1);
    EXPECT_TRUE(unread[0].startsWith(QStringLiteral("line 2 (its byte %1 ").arg(bytes.size() == 14 ? 11 : 9)))
        << unread[0].toStdString();
  }
}

// The data-link files: the connection line as written in every encoding, UTF-16 too (as such
// files are saved); the line before it tells a whole-file decoding from a line's.
TEST(EveryTextReader, TheDataLinkFileReadsEveryEncoding) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("link.udl"));
  for (const Encoded& e :
       Encodings(QStringLiteral("Provider=SQLite;Initial Catalog=") + kFirst, QStringLiteral("; ") + kSecond, "\r\n")) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(WriteBytes(path, e.bytes));
    CDataLink link;
    QString why;
    ASSERT_TRUE(ReadDataLinkFile(path, link, why)) << why.toStdString();
    EXPECT_EQ(link.catalog, kFirst);
  }
  ASSERT_TRUE(WriteBytes(path, QByteArray("\xFE\xFF\0P\0=\xDC\x00", 8)));
  CDataLink link;
  QString why;
  EXPECT_FALSE(ReadDataLinkFile(path, link, why));
  EXPECT_TRUE(why.contains(QStringLiteral("its line 1 (byte 7)"))) << why.toStdString();
  // Read whole: the connection after 70 KiB of comments is read; a file past 1 MiB is refused.
  const QByteArray comments = QByteArray(";").append(QByteArray(69, 'c')).append("\r\n").repeated(1024);
  ASSERT_TRUE(WriteBytes(path, comments + "Provider=SQLite;Initial Catalog=far.db\r\n"));
  ASSERT_TRUE(ReadDataLinkFile(path, link, why)) << why.toStdString();
  EXPECT_EQ(link.catalog, QStringLiteral("far.db"));
  ASSERT_TRUE(WriteBytes(path, "Provider=SQLite;Initial Catalog=near.db\r\n" + comments.repeated(15)));
  EXPECT_FALSE(ReadDataLinkFile(path, link, why));
  EXPECT_EQ(why, QStringLiteral("The data-link file %1 cannot be read: it is larger than 1 MiB, which no data-link "
                                "file is.")
                     .arg(path));
}

// A settings document's strings: Windows-1252 ones (every byte a character, the five unassigned
// ones as the characters of their numbers) and UTF-16 ones as written; half a UTF-16 character
// refuses the document, naming its byte.
TEST(EveryTextReader, TheSettingsDocumentReadsItsStringsAsWritten) {
  for (const QString& text :
       {kFirst, kSecond, QStringLiteral("\u0081\u008D \u20AC"), QStringLiteral("\u4E2D \U0001F34E")}) {
    platform::ArchiveWriter writer;
    writer.WriteString(text);
    platform::ArchiveReader reader(writer.Bytes());
    QString read;
    ASSERT_TRUE(reader.ReadString(read)) << reader.FailureText().toStdString();
    EXPECT_EQ(read, text);
  }
  {
    platform::ArchiveReader reader(QByteArray("\x03\x81\x80\xE9", 4));
    QString read;
    ASSERT_TRUE(reader.ReadString(read));
    EXPECT_EQ(read, QStringLiteral("\u0081\u20AC\u00E9"));
  }
  const QByteArray halves[] = {QByteArray("\xFF\xFE\xFF\x02"
                                          "a\0\x00\xD8",
                                          8),  // a high half at the end
                               QByteArray("\xFF\xFE\xFF\x02\x00\xDC"
                                          "a\0",
                                          8)};  // a low half first
  for (const QByteArray& bytes : halves) {
    platform::ArchiveReader reader(bytes);
    QString read = QStringLiteral("kept");
    EXPECT_FALSE(reader.ReadString(read));
    EXPECT_EQ(read, QStringLiteral("kept"));
    EXPECT_TRUE(reader.FailureText().contains(QStringLiteral("at byte %1 half").arg(bytes[4] == 'a' ? 6 : 4)))
        << reader.FailureText().toStdString();
  }
}

// The delimited reader: each row's text as written; UTF-16 refused, its encoding named.
TEST(EveryTextReader, TheDelimitedReaderReadsEachRowInItsEncoding) {
  ScopedDocumentHost host;
  QTemporaryDir dir;
  CVardolinDoc doc;
  doc.SetErrorLogFile(dir.filePath(QStringLiteral("log.txt")));
  doc.GetErrorLog().Open();
  for (const Encoded& e : Encodings(QStringLiteral("ME1,") + kFirst, QStringLiteral("ME2,") + kSecond, "\r\n")) {
    SCOPED_TRACE(e.name);
    CVardolinFile file(QLatin1Char(','), QLatin1Char('"'));
    CLongVector fields;
    fields.Add(10003);
    fields.Add(10000);
    const int read = file.OpenImportBytes(e.bytes, fields, false, doc.GetErrorLog());
    if (e.utf16) {
      EXPECT_EQ(read, 0);
      continue;
    }
    ASSERT_EQ(read, 1);
    QStringList names;
    ImportItem item;
    while (file.GetNextItem(item)) {
      QString text;
      item.GetFieldText(0, 10000, text);
      names << text;
    }
    QStringList expected;
    for (const QString& line : e.lines) expected << line.mid(4);
    EXPECT_EQ(names, expected);
  }
  QFile log(dir.filePath(QStringLiteral("log.txt")));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString said = QString::fromUtf8(log.readAll());
  for (const char* named : {"UTF-16 LE Unicode.", "UTF-16 BE Unicode.", "UTF-16 LE Unicode without a byte-order mark.",
                            "UTF-16 BE Unicode without a byte-order mark."})
    EXPECT_TRUE(said.contains(QLatin1String(named))) << named << "\n" << said.toStdString();
}

// The settings file: every encoding read as written, UTF-16 with its mark or without.
TEST(EveryTextReader, TheSettingsFileReadsEveryEncoding) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("VardolinSQL.ini"));
  for (const Encoded& e : Encodings(QStringLiteral("[S]\r\nA=") + kFirst, QStringLiteral("B=") + kSecond, "\r\n")) {
    SCOPED_TRACE(e.name);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(e.bytes);
    file.close();
    EXPECT_EQ(platform::ReadProfileString(path, QStringLiteral("S"), QStringLiteral("A"), QString(), 4096),
              e.lines[0].mid(QStringLiteral("[S]\r\nA=").size()));
    EXPECT_EQ(platform::ReadProfileString(path, QStringLiteral("S"), QStringLiteral("B"), QString(), 4096),
              e.lines[1].mid(2));
  }
}

// XML: text the parser can tell (UTF-8, a marked UTF-16) is read as written; UTF-16 without its
// mark is refused naming it; a file that is not what it declares is refused with its line.
TEST(EveryTextReader, TheXmlReaderReadsWhatItCanTellAndNamesTheRest) {
  for (const Encoded& e : Encodings(QStringLiteral("<d><r a=\"") + kFirst + QStringLiteral("\"/>"),
                                    QStringLiteral("<r a=\"") + kSecond + QStringLiteral("\"/></d>"), "\n")) {
    SCOPED_TRACE(e.name);
    CXMLDataDocument document;
    CXMLDataNode root;
    QString error;
    const bool read = document.LoadBytes(e.bytes, &root, {QStringLiteral("*")}, error);
    const bool marked = e.utf16 && platform::HasUtf16Bom(e.bytes);
    if (e.utf8 && !e.utf16) {
      ASSERT_TRUE(read) << error.toStdString();
    } else if (marked) {
      ASSERT_TRUE(read) << error.toStdString();
    } else {
      EXPECT_FALSE(read);
      if (e.utf16)
        EXPECT_TRUE(error.contains(QLatin1String(e.utf16))) << error.toStdString();
      else
        EXPECT_TRUE(error.contains(QStringLiteral("Line"), Qt::CaseInsensitive)) << error.toStdString();
      continue;
    }
    ASSERT_EQ(root.GetChildCount(), 2);
    EXPECT_EQ(root.GetChildAt(0)->GetAttribute(QStringLiteral("a")), kFirst);
    EXPECT_EQ(root.GetChildAt(1)->GetAttribute(QStringLiteral("a")), kSecond);
  }
}

// A command-line argument: UTF-8 as given, any other bytes refused naming the argument and byte.
TEST(EveryTextReader, AnArgumentIsUtf8OrRefusedNamingIt) {
  for (const Encoded& e : Encodings(QStringLiteral("IEF=/tmp/") + kFirst, QStringLiteral("caf\u00E9.csv"), "")) {
    SCOPED_TRACE(e.name);
    QString text;
    qsizetype bad = -1;
    const bool read = platform::DecodeUtf8Strictly(e.bytes, text, &bad);
    // A mark is a character of the argument, and UTF-16's NULs end it before the program sees it.
    if (e.utf8 && !e.utf16) {
      EXPECT_TRUE(read);
      EXPECT_EQ(text, QString::fromUtf8(e.bytes));
      continue;
    }
    if (e.utf16) continue;
    EXPECT_FALSE(read);
    const QString said = platform::NotUtf8ArgumentText(2, e.bytes, bad);
    EXPECT_TRUE(said.startsWith(QStringLiteral("Argument 2 \"IEF=/tmp/"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("its byte %1,").arg(bad + 1))) << said.toStdString();
  }
}

}  // namespace everytextreader
