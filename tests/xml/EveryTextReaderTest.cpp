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

#include "importexport/DocTestSupport.h"
#include "importexport/VardolinDoc.h"
#include "importexport/VardolinFile.h"
#include "platform/IniFile.h"
#include "platform/TextCodec.h"
#include "support/PrintQString.h"
#include "support/TestPaths.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLDataNode.h"

// A namespace of its own: the files of this executable are compiled several to a unit.
namespace everytextreader {

// How a file's bytes become text: the decoding home each reader goes through.
enum class Reads {
  Lines,      // platform::DecodeTextLines (UTF-16 refused by the caller, named by Utf16Description)
  Delimited,  // CVardolinFile: each line decoded on its own
  Settings,   // platform/IniFile: the settings files
  Xml,        // CXMLDataDocument: the XML parser, which honours the file's declaration and mark
  Argument,   // platform::DecodeUtf8Strictly: a command-line argument, UTF-8 or refused
  Own,        // bytes the program wrote itself, or its own data files, in the one encoding it writes
  Judged,     // a file's first bytes decoded only to tell what kind of file it is; none of the text is kept
};

// Every file of src/ that turns outside bytes into text, and how. The spellings below find them.
const std::map<QString, Reads> kReaders = {
    {"src/app/DataLinkFile.cpp", Reads::Own},  // a data-link file: UTF-16 with its mark, else as Lines' lines
    {"src/app/NutrientFile.cpp", Reads::Lines},
    {"src/importexport/ExportSelection.cpp", Reads::Lines},  // key files
    {"src/importexport/VardolinFile.cpp", Reads::Delimited},
    {"src/main/Vardolin.cpp", Reads::Argument},
    {"src/main/VardolinDb.cpp", Reads::Argument},
    {"src/platform/Archive.cpp", Reads::Own},  // settings documents: Windows-1252 or UTF-16 strings, by their marker
    {"src/platform/IniFile.cpp", Reads::Settings},
    {"src/platform/SystemInfo.cpp", Reads::Own},                // the system's os-release, ASCII by its standard
    {"src/platform/TextCodec.cpp", Reads::Own},                 // the decoding homes themselves
    {"src/report/framework/ReportLayoutFile.cpp", Reads::Xml},  // a report layout file's root element
    {"src/xml/ImportTextRecipe.cpp", Reads::Lines},
    {"src/xml/FileKinds.cpp", Reads::Judged},  // whether a file the windows are given is text, to name its kind
    {"src/xml/XMLDataDocument.cpp", Reads::Xml},
};

// The calls that decode bytes a file or an argument gave.
const QRegularExpression kDecodes(QStringLiteral(
    R"(\bDecodeText(Lines|Line)?\(|\bDecodeUtf8Strictly\(|\bQXmlStreamReader\b|\bQStringDecoder\b|\bQTextStream \w+\(&|)"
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
