// What killed exports left in the program's folder of unfinished exports is acted on only where it is
// the runner's alone: the record, and each file it names, the runner's and written by nobody else,
// in a folder (and a data folder) that nobody else may write, each name in it a name inside that
// folder. Otherwise the record is refused with a line naming it (or the folder) and its owner, and
// nothing it names is read, written over or removed. Each route that reads a record back (a copy's
// put back, an append's taking back) against each way it may not be the runner's, compared with the
// rule written apart from the program. Files of another user need the administrator; elsewhere
// those rows are skipped.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "KilledExports.h"
#include "importexport/ExportKeep.h"
#include "platform/Paths.h"
#include "support/FileBytes.h"
#include "support/TestPaths.h"

namespace ownrecords {
namespace {

constexpr uid_t kOtherUser = 65534;  // "nobody"

QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

// The route that reads a record back.
enum class Route { CopyPutBack, AppendTakenBack };
// What stands in the folder instead of the runner's own record.
enum class Shape {
  Runners,           // the runner's record, as the run left it
  RecordOthers,      // the record another user's
  RecordLoose,       // the record the runner's, others may write it
  RecordLink,        // the record a link (the runner's) to a record elsewhere
  NamedOthers,       // a file the record names (previous bytes, a stage) another user's
  NameClimbs,        // a name in it climbs out of the folder ("../")
  NameAbsolute,      // a name in it is a path ("/...")
  FolderOthers,      // the folder of unfinished exports another user's
  FolderLoose,       // the folder the runner's, others may write it (made so before)
  DataFolderOthers,  // the data folder another user's
};

const char* ShapeName(Shape s) {
  static const char* const names[] = {"the runner's",         "the record another user's",
                                      "the record loose",     "the record a link",
                                      "a named file another user's", "a name climbing out",
                                      "a name that is a path", "the folder another user's",
                                      "the folder loose",     "the data folder another user's"};
  return names[static_cast<int>(s)];
}

bool NeedsAnotherUser(Shape s) {
  return s == Shape::RecordOthers || s == Shape::NamedOthers || s == Shape::FolderOthers ||
         s == Shape::DataFolderOthers;
}

// The rule, apart from the program: acted on only where the record and what it names are the
// runner's alone, in folders of the runner's alone (a folder of the runner's that others may write
// is made the runner's alone first).
bool ActedOn(Shape s) { return s == Shape::Runners || s == Shape::FolderLoose; }

// Rewrites a field of the record.
void SetField(const QString& record, const QByteArray& field, const QByteArray& value) {
  QByteArray text = ReadOrMissing(record);
  QList<QByteArray> lines = text.split('\n');
  for (QByteArray& line : lines)
    if (line.startsWith(field + '=')) line = field + '=' + value;
  ASSERT_TRUE(WriteWhole(record, lines.join('\n')));
}

}  // namespace

TEST(OwnRecords, ARecordIsActedOnOnlyWhereItAndWhatItNamesAreTheRunnersAlone) {
  const bool administrator = ::geteuid() == 0;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString data = platform::UserDataFolder();
  ASSERT_FALSE(data.isEmpty());
  const QString folder = importexport::UnfinishedExportsFolder();
  ASSERT_FALSE(folder.isEmpty());
  const QString victim = data + QStringLiteral("victim");  // a file of the user's beside the folder
  const QByteArray previous = "the previous export\r\nof two lines\r\n";
  const QByteArray next = QByteArray("the new export, longer\r\n").repeated(3);
  const QByteArray cut = next.left(20) + previous.mid(20);
  const QByteArray before = "a,b\r\n";
  for (const Route route : {Route::CopyPutBack, Route::AppendTakenBack}) {
    for (int s = 0; s <= static_cast<int>(Shape::DataFolderOthers); ++s) {
      const Shape shape = static_cast<Shape>(s);
      if (NeedsAnotherUser(shape) && !administrator) continue;
      SCOPED_TRACE(std::string(route == Route::CopyPutBack ? "a copy's put back, " : "an append's taking back, ") +
                   ShapeName(shape));
      const QString target = dir.filePath(QStringLiteral("export%1-%2.csv").arg(int(route)).arg(s));
      ASSERT_TRUE(WriteWhole(victim, "the user's own\n"));
      QByteArray left;
      QString record, named;
      if (route == Route::CopyPutBack) {
        ASSERT_TRUE(WriteWhole(target, previous));
        ASSERT_NO_FATAL_FAILURE(LeaveKilledCopy(target, next));
        ASSERT_TRUE(WriteWhole(target, cut));
        left = cut;
        const QString key = importexport::ExportFileKey(target);
        record = folder + key + QStringLiteral(".replace");
        named = folder + key + QStringLiteral(".previous");
      } else {
        ASSERT_TRUE(WriteWhole(target, before));
        ASSERT_NO_FATAL_FAILURE(LeaveKilledAppend(target, QByteArray(), "x,1\r\ny,2\r\n", 7));
        left = before + QByteArray("x,1\r\ny,2\r\n").left(7);
        const QString key = importexport::ExportFileKey(target);
        record = folder + key + QStringLiteral(".append");
        named = folder + key + QStringLiteral("-killed.new");
      }
      ASSERT_TRUE(QFile::exists(record));
      const QByteArray nameField = route == Route::CopyPutBack ? "Previous" : "Stage";
      QString said;  // what the refusal names
      switch (shape) {
        case Shape::Runners:
          break;
        case Shape::RecordOthers:
          ASSERT_EQ(::chown(Encoded(record).constData(), kOtherUser, gid_t(-1)), 0);
          said = QStringLiteral("\"%1\" belongs to another user (nobody)").arg(record);
          break;
        case Shape::RecordLoose:
          ASSERT_EQ(::chmod(Encoded(record).constData(), 0666), 0);
          said = QStringLiteral("Others may write the file \"%1\"").arg(record);
          break;
        case Shape::RecordLink: {
          const QString elsewhere = dir.filePath(QStringLiteral("record%1-%2").arg(int(route)).arg(s));
          ASSERT_TRUE(QFile::rename(record, elsewhere));
          ASSERT_EQ(::symlink(Encoded(elsewhere).constData(), Encoded(record).constData()), 0);
          said = QStringLiteral("\"%1\" is a link").arg(record);
          break;
        }
        case Shape::NamedOthers:
          ASSERT_EQ(::chown(Encoded(named).constData(), kOtherUser, gid_t(-1)), 0);
          said = QStringLiteral("\"%1\" belongs to another user (nobody)").arg(named);
          break;
        case Shape::NameClimbs:
          ASSERT_NO_FATAL_FAILURE(SetField(record, nameField, "../victim"));
          said = QStringLiteral("it names \"../victim\", which is no file of its folder");
          break;
        case Shape::NameAbsolute:
          ASSERT_NO_FATAL_FAILURE(SetField(record, nameField, Encoded(victim)));
          said = QStringLiteral("it names \"%1\", which is no file of its folder").arg(victim);
          break;
        case Shape::FolderOthers:
          ASSERT_EQ(::chown(Encoded(folder).constData(), kOtherUser, gid_t(-1)), 0);
          said = QStringLiteral("\"%1\" belongs to another user (nobody)").arg(folder.chopped(1));
          break;
        case Shape::FolderLoose:
          ASSERT_EQ(::chmod(Encoded(folder).constData(), 0777), 0);
          break;
        case Shape::DataFolderOthers:
          ASSERT_EQ(::chown(Encoded(data).constData(), kOtherUser, gid_t(-1)), 0);
          said = QStringLiteral("\"%1\" belongs to another user (nobody)").arg(data.chopped(1));
          break;
      }
      QStringList notices;
      importexport::SettleUnfinishedExports([&](const QString& line) { notices << line; });
      // Put back as the folder was, for the next case.
      ASSERT_EQ(::chown(Encoded(data).constData(), ::geteuid(), gid_t(-1)), 0);
      ASSERT_EQ(::chown(Encoded(folder).constData(), ::geteuid(), gid_t(-1)), 0);
      const QString joined = notices.join(u'\n');
      EXPECT_EQ(ReadOrMissing(victim), QByteArray("the user's own\n"));
      if (ActedOn(shape)) {
        EXPECT_EQ(ReadOrMissing(target), route == Route::CopyPutBack ? previous : before) << joined.toStdString();
        EXPECT_FALSE(QFile::exists(record));
        EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                  QFile::Permissions());
      } else {
        EXPECT_EQ(ReadOrMissing(target), left) << joined.toStdString();
        EXPECT_TRUE(QFileInfo(record).isSymLink() || QFile::exists(record));
        EXPECT_TRUE(joined.contains(said)) << joined.toStdString();
        EXPECT_TRUE(joined.contains(QLatin1String("is not acted on"))) << joined.toStdString();
      }
      // The next case begins with an empty folder.
      for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden))
        ASSERT_TRUE(QFile::remove(folder + name)) << name.toStdString();
    }
  }
}

namespace {

QString SourceText(const QString& relative) {
  QFile f(testsupport::SourcePath(relative));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The top-level functions of a source file: name (with its class) and body, by the lines that open
// them at the first column and the "}" that closes them there.
QMap<QString, QString> Functions(const QString& text) {
  QMap<QString, QString> found;
  static const QRegularExpression head(QStringLiteral(R"(^[A-Za-z][^;=(\n]*?([A-Za-z_:]+)\([^;{}]*\)\s*(const\s*)?\{$)"),
                                       QRegularExpression::MultilineOption);
  for (auto m = head.globalMatch(text); m.hasNext();) {
    const auto match = m.next();
    const qsizetype end = text.indexOf(QStringLiteral("\n}"), match.capturedEnd());
    found[match.captured(1)] = text.mid(match.capturedStart(), end - match.capturedStart());
  }
  return found;
}

}  // namespace

// The routes to the program's own folder, found in the sources: every file that names the per-user
// data folder or the folder of unfinished exports has a row saying how what it reads back from there
// is judged; and in the file that reads the records back, every function that reads a field naming
// a file of the folder either refuses a name that is no name inside the folder (NamesRefusal) or
// says why it needs not. A new route without a row fails.
TEST(OwnRecords, EveryRouteToTheProgramsOwnFolderHasARow) {
  const QMap<QString, QString> folderRoutes = {
      {"src/platform/Paths.cpp", "makes the folder 0700 and gives it only where it is the runner's alone"},
      {"src/platform/Paths.h", "declares it"},
      {"src/platform/OwnFiles.cpp", "the judgement itself"},
      {"src/app/TARQApp.cpp", "the nutrient files and the .udl file below a folder given only when the runner's; "
                              "the nutrient folder made 0700"},
      {"src/app/NutrientFile.cpp", "a nutrient list of the folder read only where OwnDataFileProblem finds nothing"},
      {"src/app/DataLinkFile.cpp", "a data-link file of the folder read only where OwnDataFileProblem finds nothing"},
      {"src/dialogs/editing/NutrientsToViewPresenter.cpp", "the nutrient folder made 0700 for this run's list"},
      {"src/platform/ReplacementFile.cpp", "a file made in the folder is 0600 whatever the umask"},
      {"src/platform/WritePath.cpp", "a file made in the folder is 0600 whatever the umask"},
      {"src/platform/HeldFile.cpp", "a file made in the folder is 0600 whatever the umask"},
      {"src/app/TARQApp.h", "passes the folder on"},
      {"src/settings/Product.h", "passes the folder on"},
      {"src/settings/HeadlessAnswers.cpp", "passes the folder on"},
      {"src/settings/HeadlessAnswers.h", "passes the folder on"},
      {"src/settings/AppSettings.cpp", "the settings file, read only where OwnFileProblem finds nothing against it"},
      {"src/report/framework/ReportLayoutFile.cpp", "the report layout, read only where OwnDataFileProblem finds nothing"},
      {"src/importexport/VardolinDoc.cpp", "the default folder of a file dialog: no file read"},
      {"src/importexport/ExportFile.cpp", "stages made there (QTemporaryFile: 0600, a new name)"},
      {"src/importexport/ExportKeep.cpp", "records: FolderRefusal, HeldFile::Refusal, NamesRefusal"},
      {"src/importexport/ExportKeep.h", "declares it"},
      {"src/database/SqliteFile.cpp", "compares a folder with it, to make the default database 0600"},
      {"src/main/Screenshots.cpp", "the screenshot tool writes the settings file there"},
      {"src/report/framework/ReportLayoutFile.h", "declares the layouts' path"},
      {"src/report/framework/ReportControlView.cpp", "the layouts, through LoadReportLayout (OwnDataFileProblem)"},
      {"src/report/documents/PersonReportView.cpp", "the layouts, through LoadReportLayouts (OwnDataFileProblem)"},
      {"src/dialogs/editing/NutrientsToViewDialog.cpp", "the nutrient folder as the dialog's folder; lists read "
                                                        "through nutrientfile::Read (OwnDataFileProblem)"},
      {"src/frame/NutrientFileList.cpp", "lists the nutrient folder's names for a menu; a chosen one is read "
                                         "through nutrientfile::Read (OwnDataFileProblem)"},
  };
  static const QRegularExpression route(
      QStringLiteral(R"(\b(UserDataFolder|GetUserDataFolder|UserDataFolderPath|UnfinishedExportsFolder|)"
                     R"(UnfinishedExportsFolderPath|OwnFolderProblem|OwnFileProblem|OwnDataFileProblem|)"
                     R"(IsInUserDataFolder|MakeOwnFolders|)"
                     // and the paths of the files it keeps there
                     R"(GetNutrientFilesFolder|GetTempNutrientListPath|ReportLayoutFilePath|GetDataLinkPath)\b)"));
  QSet<QString> seen;
  QDirIterator it(testsupport::SourcePath(QStringLiteral("src")), {"*.cpp", "*.h"}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    if (!route.match(QString::fromUtf8(f.readAll())).hasMatch()) continue;
    // Below the source root, whatever folders the checkout itself stands in.
    const QString relative = QDir(testsupport::SourcePath(QString())).relativeFilePath(path);
    seen << relative;
    EXPECT_TRUE(folderRoutes.contains(relative)) << relative.toStdString() << ": a route to the program's own folder "
                                                 << "without a row saying how what it reads back is judged";
  }
  for (auto row = folderRoutes.begin(); row != folderRoutes.end(); ++row)
    EXPECT_TRUE(seen.contains(row.key())) << row.key().toStdString() << ": no such route any more";

  // The fields of a record that name a file of the folder, found in the source, and the functions
  // that read them.
  const QString keep = SourceText(QStringLiteral("src/importexport/ExportKeep.cpp"));
  ASSERT_FALSE(keep.isEmpty());
  QStringList nameFields;
  static const QRegularExpression field(QStringLiteral(R"(constexpr char (k[A-Za-z]*Name)\[\] = "[A-Za-z]+";)"));
  for (auto m = field.globalMatch(keep); m.hasNext();) nameFields << m.next().captured(1);
  EXPECT_GE(nameFields.size(), 3) << nameFields.join(u' ').toStdString();
  const QMap<QString, QString> readers = {
      {"SettleCopy", "refuses"},
      {"SettleAppend", "refuses"},
      {"ProveAppend", "reached from SettleAppend alone, after its refusal"},
      {"NamedFiles", "the names only spare files of the folder's own listing from removal"},
      {"CAppendRecord::Note", "writes a record"},
      {"CKeptCopy::Begin", "writes a record"},
  };
  const QMap<QString, QString> functions = Functions(keep);
  for (auto f = functions.begin(); f != functions.end(); ++f) {
    QStringList read;
    for (const QString& name : nameFields)
      if (f.value().contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name)))) read << name;
    if (read.isEmpty()) continue;
    SCOPED_TRACE(f.key().toStdString());
    ASSERT_TRUE(readers.contains(f.key())) << "reads " << read.join(u' ').toStdString()
                                           << " without a row saying how a name outside the folder is refused";
    if (readers[f.key()] != QLatin1String("refuses")) continue;
    const qsizetype refusal = f.value().indexOf(QLatin1String("NamesRefusal("));
    ASSERT_GE(refusal, 0);
    const QString call = f.value().mid(refusal, f.value().indexOf(QLatin1Char(';'), refusal) - refusal);
    for (const QString& name : read) EXPECT_TRUE(call.contains(name)) << name.toStdString() << " is not judged";
  }
}

}  // namespace ownrecords
