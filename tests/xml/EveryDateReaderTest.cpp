// One table of date texts through every reader of dates, on both backends, under the C locale and
// a decimal-comma one (and, run again by CTest under LANG=de_DE.UTF-8, under that system locale),
// in time zones west, at and far east of Greenwich: the delimited import's creation date, the text
// import of recipes, an XML item's createDate, a person's tracking entry, intake day and exercise
// day, and the command line's date options with the search they bound. Each text gives the same
// stored day in every reader, or is named by the same sentence while the item or entry is kept
// without it, as the rule written apart from the program says (support/DateRule.h); an exercise
// day, which holds the years to 2999, names a later date that reads in a sentence of its own.
#include <QFile>
#include <QTemporaryDir>

#include "XmlDbFixture.h"
#include "app/CommandLine.h"
#include "importexport/DocumentHost.h"
#include "importexport/ExportRun.h"
#include "importexport/ExportSelection.h"
#include "importexport/VardolinDoc.h"
#include "person/DietLog.h"
#include "person/Person.h"
#include "person/PersonTracking.h"
#include "person/PersonTypes.h"
#include "reference/FieldInfo.h"
#include "support/DateRule.h"
#include "support/DecimalCommaLocale.h"
#include "support/LocalTimeZone.h"
#include "util/DateText.h"
#include "xml/ImportTextRecipe.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLImportExport.h"

using namespace xmltest;
using testsupport::DateRuleReading;

namespace {

// The texts, then other shapes: every separator, blanks and a time around the date, a
// year of two and of five digits, the first and last days a date has, other programs' and
// locales' dates, parts that are no digits.
const char16_t* const kDateTexts[] = {
    u"12/31/2005",
    u"12-31-2005",
    u"12\\31\\2005",
    u"13/45/2005",
    u"31.12.05",
    u"1/1/05",
    u"1/1/0005",
    u"12/31/1899",
    u"",
    u"   ",
    u"2/29/2004",
    u"2/29/2005",
    u"2/29/05",
    u" 7 / 4 / 2010 ",
    u"\u00A03/1/2024",
    u"6/15/2020 10:30",
    u"6/16/2020 4:05 PM",
    u"6/17/2020 25:00",
    u"6/18/2020x",
    u"2005-12-31",
    u"31/12/2005",
    u"Dec 31, 2005",
    u"12/31",
    u"1/1/1900",
    u"12/31/9999",
    u"1/1/10000",
    u"1/2/02005",
    u"1/1/02020",
    u"12/31/2999",
    u"1/1/3000",
    u"12abc/31/2005",
    u"+12/31/2005",
    u"\uFF11/1/2005",
    u"4/31/2005",
    u"10/29/2023",
    u"3/26/2023",
};

// A day as the item keeps it: noon of that local day, in UTC.
QDateTime KeptAs(const QDate& day) { return QDateTime(day, QTime(12, 0), Qt::LocalTime).toUTC(); }

// The local day of a stored UTC date.
QDate LocalDay(const SYSTEMTIME& utc) { return platform::ToDateTime(utc).toLocalTime().date(); }

// The row's outcome in one reader: the stored date and the lines that name its text.
struct Outcome {
  SYSTEMTIME stored{};
  bool found = false;
  QStringList lines;
};

}  // namespace

class EveryDateReader : public XmlDb {
 protected:
  void SetUp() override {
    XmlDb::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    QString error;
    ASSERT_TRUE(LoadFieldInfoList(conn, error)) << error.toStdString();
    RegisterPersonObjectTypes();
    host.Connection = conn;
    host.CommandLineRun = true;
    importexport::SetDocumentHost(&host);
    SaveFixtureItems();
  }
  void TearDown() override {
    importexport::SetDocumentHost(nullptr);
    XmlDb::TearDown();
  }

  QString Write(const QString& name, const QByteArray& bytes) { return WriteTestFile(dir.path(), name, bytes); }
  static QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  int KeyOfName(const QString& name) {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn, QStringLiteral("SELECT PrimaryKey FROM BaseFoodName WHERE Description = ?"), {name});
    return rs->IsEOF() ? -1 : rs->Value(0).toInt();
  }
  // The lines that hold the text's sentence, or, for a text that reads or is blank, any that
  // quote the text.
  static QStringList LinesOf(const QStringList& lines, const QString& tag) {
    QStringList found;
    for (const QString& line : lines)
      if (line.contains(tag)) found << line;
    return found;
  }

  importexport::DefaultDocumentHost host;
  QTemporaryDir dir;
};

TEST_P(EveryDateReader, EveryReaderStoresTheSameDayOrNamesTheSameSentence) {
  if (qgetenv("VARDOLIN_TEST_SYSTEM_LOCALE") == "de") {
    // The run under LANG=de_DE.UTF-8: the system locale, which the XML import once read dates in.
    ASSERT_EQ(QLocale::system().language(), QLocale::German) << QLocale::system().name().toStdString();
  }
  testsupport::LocalTimeZone localZone;
  int pass = 0;
  for (const char* zone : {"UTC", "America/Los_Angeles", "Pacific/Kiritimati"}) {
    for (const bool commaLocale : {false, true}) {
      ++pass;
      SCOPED_TRACE(std::string(zone) + (commaLocale ? ", decimal-comma locale" : ", C locale"));
      localZone.Set(zone);
      std::unique_ptr<testsupport::DecimalCommaLocale> locale;
      if (commaLocale) locale = std::make_unique<testsupport::DecimalCommaLocale>();
      const QString prefix = QStringLiteral("P%1-").arg(pass);
      const auto name = [&](int row, const char* reader) {
        return prefix + QString::number(row) + QLatin1Char('-') + QLatin1String(reader);
      };
      const int rows = static_cast<int>(std::size(kDateTexts));
      const SYSTEMTIME before = platform::NowUtc();

      // The delimited import: name, user code, weight, creation date.
      QByteArray delimited;
      for (int row = 0; row < rows; ++row)
        delimited +=
            name(row, "delimited").toUtf8() + ",,100,\"" + QString::fromUtf16(kDateTexts[row]).toUtf8() + "\"\r\n";
      CVardolinDoc doc;
      doc.SetOperation(IngredientCreate);
      doc.SetSelectedFields(CLongVector(QStringLiteral("10000,10003,1001,10020")));
      doc.SetFieldSeparator(1);
      doc.SetTextDelimiter(6);
      const QString logPath = dir.filePath(QStringLiteral("delimited%1.log").arg(pass));
      CVDCommandLine commandLine;
      commandLine.ImportExportFile = Write(QStringLiteral("delimited.txt"), delimited);
      commandLine.ErrorLogFile = logPath;
      doc.RunImportExport(&commandLine);
      const QStringList delimitedLog = ReadText(logPath).split(QStringLiteral("\r\n"));

      // The text import of recipes: name, user code, Flour, then the columns up to the dates,
      // each date between the bars that let a column hold a comma.
      QByteArray recipes = "heading\n";
      for (int row = 0; row < rows; ++row)
        recipes += name(row, "recipe").toUtf8() + ",,Flour,,,F,1,8,,,,,,,,|" +
                   QString::fromUtf16(kDateTexts[row]).toUtf8() + "|,\n";
      CImportTextRecipe textImport;
      textImport.SetConnection(conn);
      ASSERT_TRUE(textImport.ImportFile(Write(QStringLiteral("recipes.txt"), recipes), ImportReplace, true));

      // The XML import: an ingredient's createDate, a person's tracking entry and intake day.
      QByteArray xml = "<data>";
      for (int row = 0; row < rows; ++row) {
        const QByteArray date = QString::fromUtf16(kDateTexts[row]).toHtmlEscaped().toUtf8();
        xml += "<ingredient description=\"" + name(row, "xml").toUtf8() + "\" createDate=\"" + date +
               "\"><Yield cookedYield=\"100.000000\" percentRefuse=\"0.000000\" yieldKey=\"1\"><measure "
               "gramWeight=\"100.000000\" measureKey=\"5\" quantity=\"1.000000\"/></Yield></ingredient>";
        xml += "<person description=\"" + name(row, "person").toUtf8() +
               "\" age_months=\"420\" genderKey=\"1\" activityLevelKey=\"0\" weight_kg=\"60\" height_cm=\"170\">"
               "<personTracking date=\"" +
               date + "\" weight_kg=\"61\"><notes>kept</notes></personTracking><IntakeDay name=\"D\" createDate=\"" +
               date + "\" IncludeIntake=\"true\"/><ExerciseDay name=\"E\" createDate=\"" + date + "\"/></person>";
      }
      xml += "</data>";
      CXMLImportExport engine;
      QString error;
      ASSERT_TRUE(CXMLDataDocument().LoadBytes(xml, engine.GetRootNode(), kAllTypes, error)) << error.toStdString();
      ASSERT_TRUE(engine.Import(ImportReplace, conn, nullptr)) << engine.GetLogLines().join('\n').toStdString();
      EXPECT_EQ(engine.GetCounts().Imported, 2 * rows) << engine.GetLogLines().join('\n').toStdString();
      const SYSTEMTIME after = platform::NowUtc();
      const QDateTime runFrom = platform::ToDateTime(before).addSecs(-1);
      const QDateTime runTo = platform::ToDateTime(after).addSecs(1);

      for (int row = 0; row < rows; ++row) {
        const QString text = QString::fromUtf16(kDateTexts[row]);
        SCOPED_TRACE("\"" + text.toStdString() + "\"");
        const DateRuleReading expected = testsupport::ReadByDateRule(text, false);
        // What each reader stored and said.
        std::vector<std::pair<const char*, Outcome>> outcomes;
        const auto item = [&](const char* reader, int type, const QStringList& log, const QString& tag) {
          Outcome outcome;
          const int key = KeyOfName(name(row, reader));
          if (key > 0) {
            CBaseFoodInterfaceFactory factory;
            ObjectKey objectKey(key, 1, type);
            int status = -1;
            auto loaded = factory.AllocAndLoadFromDB(objectKey, false, conn, &status, nullptr);
            if (loaded) {
              outcome.found = true;
              loaded->GetCreateDate(outcome.stored, false);
            }
          }
          outcome.lines = LinesOf(log, tag);
          outcomes.emplace_back(reader, outcome);
        };
        item("delimited", ObjIngredient, delimitedLog, name(row, "delimited") + QLatin1Char(' '));
        item("recipe", ObjRecipe, textImport.GetLogLines(),
             QStringLiteral("Line %1 : Warning Creation date ").arg(row + 2));
        item("xml", ObjIngredient, engine.GetLogLines(), name(row, "xml") + QStringLiteral(" : "));
        // The person's tracking entry, intake day and exercise day.
        for (const char* part : {"tracking", "day", "exercise"}) {
          Outcome outcome;
          const int key = KeyOfName(name(row, "person"));
          auto person = key > 0 ? Load<CPerson>(key, ObjPerson) : nullptr;
          const std::string which(part);
          if (person && which == "tracking" && person->GetTrackingList()->GetItemCount() == 1) {
            const CPersonTrackingItem* entry = person->GetTrackingList()->GetItem(0);
            outcome.found = entry->GetNotes() == QLatin1String("kept");
            outcome.stored = entry->GetCreateDate();
          } else if (person && which == "day" && person->GetDietLogItemCount() == 1) {
            outcome.found = true;
            person->GetDietLogItem(0)->GetCreateDate(outcome.stored, false);
          } else if (person && which == "exercise" && person->GetExerciseLogItemCount() == 1) {
            outcome.found = true;
            outcome.stored = person->GetExerciseDay(0)->GetCreateDate();
          }
          const QString element = which == "tracking" ? QStringLiteral(" : personTracking")
                                  : which == "day"    ? QStringLiteral(" : IntakeDay")
                                                      : QStringLiteral(" : ExerciseDay");
          outcome.lines = LinesOf(engine.GetLogLines(), name(row, "person") + element);
          outcomes.emplace_back(part, outcome);
        }

        for (const auto& [reader, outcome] : outcomes) {
          SCOPED_TRACE(reader);
          // The item or entry is there whatever its date.
          EXPECT_TRUE(outcome.found);
          const QDateTime stored = platform::ToDateTime(outcome.stored);
          // An exercise day holds the years 1891 to 2999: a later date reads, and is then named as
          // lying outside them, the day getting the date a new day gets, in every time zone.
          if (std::string(reader) == "exercise" && expected.kind == DateRuleReading::Day &&
              expected.day.year() > 2999) {
            ASSERT_EQ(outcome.lines.size(), 1) << outcome.lines.join('\n').toStdString();
            EXPECT_TRUE(outcome.lines[0].contains(
                QStringLiteral("ExerciseDay createDate \"%1\" lies outside the years of an exercise day (1891 to "
                               "2999); the day was imported dated ")
                    .arg(text.trimmed())))
                << outcome.lines[0].toStdString();
            EXPECT_LT(LocalDay(outcome.stored).year(), 3000);
            continue;
          }
          switch (expected.kind) {
            case DateRuleReading::Day:
              EXPECT_EQ(stored, KeptAs(expected.day));
              EXPECT_EQ(LocalDay(outcome.stored), expected.day);
              EXPECT_EQ(outcome.lines, QStringList());
              break;
            case DateRuleReading::Blank:
              // No date given: the item's own, the time of the import (a day a new day gets).
              if (std::string(reader) != "day" && std::string(reader) != "exercise") {
                EXPECT_GE(stored, runFrom);
                EXPECT_LE(stored, runTo);
              }
              EXPECT_EQ(outcome.lines.size(), std::string(reader) == "tracking" ? 1 : 0)
                  << outcome.lines.join('\n').toStdString();
              break;
            case DateRuleReading::Refused:
              if (std::string(reader) != "day" && std::string(reader) != "exercise") {
                EXPECT_GE(stored, runFrom);
                EXPECT_LE(stored, runTo);
              }
              ASSERT_EQ(outcome.lines.size(), 1) << outcome.lines.join('\n').toStdString();
              EXPECT_TRUE(outcome.lines[0].contains(expected.sentence))
                  << outcome.lines[0].toStdString() << "\nwithout\n"
                  << expected.sentence.toStdString();
              break;
          }
        }
        // Where the text reads, every reader stored the very same time (an exercise day within its
        // years).
        if (expected.kind == DateRuleReading::Day) {
          for (const auto& [reader, outcome] : outcomes)
            if (std::string(reader) != "exercise" || expected.day.year() <= 2999) {
              EXPECT_EQ(outcome.stored, outcomes[0].second.stored) << reader;
            }
        }

        // The command line's date options take the date alone, and bound the search by it: the
        // item the delimited import dated so is selected by its day.
        const DateRuleReading alone = testsupport::ReadByDateRule(text, true);
        const CVDCommandLine options =
            CVDCommandLine::Parse({QStringLiteral("/File"), QStringLiteral("doc.vdp"), QStringLiteral("CF=") + text,
                                   QStringLiteral("CT=") + text});
        if (alone.kind == DateRuleReading::Refused) {
          EXPECT_EQ(options.BadDateMessage(),
                    QStringLiteral("The date of the command-line parameter CF=: %1.").arg(alone.sentence));
          continue;
        }
        ASSERT_EQ(options.BadDateMessage(), QString());
        CVardolinDoc selecting;
        selecting.SetDocumentOperation(DocumentExport);
        selecting.SetOperation(ExportIngredient);
        selecting.SetSelectionMethod(2);
        ASSERT_TRUE(CExportRun(selecting).ApplyOverrides(options));
        CProxyBaseFoodList selected;
        ASSERT_EQ(CExportSelection(selecting, false, conn).Select(selected), 1)
            << selecting.GetLastMessage().toStdString();
        bool holdsTheItem = false;
        for (int i = 0; i < selected.GetCount(); ++i) {
          CProxyBaseFood proxy;
          holdsTheItem = holdsTheItem || (selected.GetAt(i, proxy) && proxy.GetName() == name(row, "delimited"));
        }
        EXPECT_TRUE(holdsTheItem);
      }
    }
  }
}

VARDOLIN_DB_TEST_SUITE(EveryDateReader);
