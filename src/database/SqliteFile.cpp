#include "database/SqliteFile.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "database/DBVersion.h"
#include "database/DaxLayer.h"
#include "database/Schema.h"
#include "database/SchemaUpgrade.h"
#include "database/SqliteLogs.h"
#include "platform/FileIdentity.h"
#include "platform/OpenFile.h"
#include "platform/Paths.h"
#include "platform/WritePath.h"

namespace dbschema {
namespace {

// The hidden names under which this host's runs put a new database beside target before it takes
// its name; the process id and a counter come last, so a leftover of a run that died can be told
// from a live one.
QString BuildPrefix(const QString& target) {
  QString host = QSysInfo::machineHostName();
  host.replace(QLatin1Char('/'), QLatin1Char('_'));
  return QStringLiteral(".%1.creating.%2.").arg(target, host);
}

// Removes, in the folder held, what runs of this host that died while creating the same file
// left behind (the program before built the database there, beside its companions).
void RemoveLeftovers(const platform::WritePlace& place) {
  const QString name = QFile::decodeName(place.Name());
  const QString prefix = BuildPrefix(name);
  const QStringList names =
      QDir(place.FolderPath()).entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& leftover : names) {
    QString file = leftover;
    for (const char* suffix : kSqliteCompanions)
      if (file.endsWith(QLatin1String(suffix))) file.chop(qsizetype(std::strlen(suffix)));
    if (file.endsWith(QLatin1String("-lognote"))) file.chop(8);
    const QStringList tail = file.mid(prefix.size()).split(QLatin1Char('.'));
    bool ok = tail.size() == 2;
    if (ok) tail[1].toInt(&ok);
    const qint64 pid = ok ? tail[0].toLongLong(&ok) : 0;
    if (!ok || platform::ProcessAlive(pid)) continue;
    platform::RemoveName(place.Folder(), QFile::encodeName(leftover));
  }
}

// The folders in which this user's creates build a database (in the system's temporary folder),
// named with the process's id, so that one a dead run left can be told from a live one's.
constexpr char kBuildFolder[] = "vardolin-create-";

// Removes the folders that this user's creates left in the temporary folder as they died.
void RemoveDeadBuilds(const QString& temporary) {
  const QStringList names = QDir(temporary).entryList({QLatin1String(kBuildFolder) + QLatin1Char('*')},
                                                      QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& name : names) {
    const QStringList parts = name.mid(qsizetype(sizeof kBuildFolder) - 1).split(QLatin1Char('-'));
    bool ok = parts.size() == 2;
    const qint64 pid = ok ? parts[0].toLongLong(&ok) : 0;
    const QString folder = temporary + QLatin1Char('/') + name;
    const QFileInfo info(folder);
    // Only a folder of this user's (never a link another user put there) whose run is gone.
    if (!ok || platform::ProcessAlive(pid) || info.isSymLink() || !info.isDir() || info.ownerId() != ::geteuid())
      continue;
    QDir(folder).removeRecursively();
  }
}

// Copies the built database into a new file of the folder held and puts it under its name there
// without replacing anything: false with the system's error number (EEXIST where a file took the
// name meanwhile).
bool PlaceWithoutReplacing(const QString& built, const platform::WritePlace& place, int& error) {
  static QAtomicInteger<int> counter;
  const QByteArray name = QFile::encodeName(
      BuildPrefix(QFile::decodeName(place.Name())) +
      QStringLiteral("%1.%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1)));
  // A database in the per-user data folder or a folder below it (the default one) holds persons'
  // records: it is made for the user alone. One named elsewhere takes the user's umask, as any file
  // the user makes.
  struct stat folder {}, data{};
  const bool inDataFolder = platform::IsInUserDataFolder(place.FolderPath()) ||
                            (::fstat(place.Folder(), &folder) == 0 &&
                             ::stat(QFile::encodeName(platform::UserDataFolderPath()).constData(), &data) == 0 &&
                             folder.st_dev == data.st_dev && folder.st_ino == data.st_ino);
  return platform::CopyInWithoutReplacing(
      built, place.Folder(), name, place.Name(), error,
      [&] { platform::WriteStepReached(platform::WriteStep::Replacing, place.Path()); }, inDataFolder ? 0600 : 0666);
}

}  // namespace

QString DescribeExistingFile(const QString& path) {
  const platform::FileStamp stamp = platform::StampOf(path);
  if (!stamp.known())
    return QStringLiteral(
               "\"%1\" is in the way (a link to nothing); remove it or name another file. Nothing was changed.")
        .arg(path);
  if (!stamp.regular)
    return QStringLiteral(
               "\"%1\" exists and is not a regular file; name a file that does not exist. Nothing was changed.")
        .arg(path);
  if (stamp.size == 0)
    return QStringLiteral(
               "\"%1\" exists and is empty; remove it, or name a file that does not exist, and run create "
               "again. Nothing was changed.")
        .arg(path);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.read(16) != QByteArray("SQLite format 3\0", 16))
    return QStringLiteral("\"%1\" exists and is not an SQLite database. Nothing was changed.").arg(path);
  file.close();
  bool hasSchema = false;
  try {
    daxLayer::ConnectionSettings s;
    s.backend = daxLayer::Backend::SQLite;
    s.database = path;
    s.readOnly = true;
    hasSchema = HasSchema(daxLayer::OpenConnection(s));
  } catch (const daxLayer::CAPIException&) {
    return QStringLiteral("\"%1\" already exists and cannot be read as a database. Nothing was changed.").arg(path);
  }
  if (hasSchema) return QStringLiteral("\"%1\" already holds a Vardolin database. Nothing was changed.").arg(path);
  return QStringLiteral(
             "\"%1\" is an SQLite database without the Vardolin schema (an interrupted create of an older "
             "version leaves one); remove it and run create again, or name another file. Nothing was changed.")
      .arg(path);
}

bool CreateSqliteFile(const QString& path, const QString& programVersion, QString& errorText) {
  // Made where the path leads without another user's link on the way (platform/WritePath.h), in
  // the folder that walk holds.
  platform::WritePlace place;
  QString refused;
  const bool reached = place.Reach(path, refused);
  if (!reached && place.LinkRefused()) {
    errorText += refused + QStringLiteral(" Nothing was changed.");
    return false;
  }
  const QFileInfo target(path);
  struct stat st {};
  if (platform::EntryAt(path).present || (reached && place.Look(st))) {
    errorText += DescribeExistingFile(path);
    return false;
  }
  if (!reached || place.Name().isEmpty()) {
    errorText += QStringLiteral("The folder of \"%1\" does not exist.").arg(path);
    return false;
  }
  RemoveLeftovers(place);

  // Built in a folder of this run's own, where nothing else can be put on its way, and copied
  // into the held folder whole.
  RemoveDeadBuilds(QDir::tempPath());
  QTemporaryDir building(QDir::tempPath() + QLatin1Char('/') + QLatin1String(kBuildFolder) +
                         QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX"));
  if (!building.isValid()) {
    errorText += QStringLiteral("Cannot make a folder to build the new database in (%1): %2")
                     .arg(QDir::tempPath(), building.errorString());
    return false;
  }
  const QString built = building.filePath(QStringLiteral("new.db"));
  // The program opens only a file that is there: an empty one is a database not made yet.
  QFile empty(built);
  if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    errorText += QStringLiteral("Cannot create a file in the folder %1: %2").arg(building.path(), empty.errorString());
    return false;
  }
  empty.close();
  bool made = false;
  try {
    daxLayer::ConnectionSettings s;
    s.backend = daxLayer::Backend::SQLite;
    s.database = built;
    auto conn = daxLayer::OpenConnection(s);
    made = Create(conn, programVersion, errorText);
    if (made) daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
  } catch (const daxLayer::CAPIException& e) {
    errorText += e.GetMessageString();
    made = false;
  }
  // Closed (not kept for a next request: the file is about to be copied): the last connection of
  // a WAL database folds its log into the file. The file goes in place only when nothing of it
  // is left in a companion.
  daxLayer::CloseIdleConnections();
  if (made) {
    const QFileInfo log(built + QLatin1String("-wal"));
    if (log.exists() && log.size() > 0) {
      errorText += QStringLiteral("The new database could not be written whole into \"%1\".").arg(path);
      made = false;
    }
  }
  if (!made) return false;
  int error = 0;
  if (PlaceWithoutReplacing(built, place, error)) return true;
  if (error == EEXIST)
    errorText += QStringLiteral("Another run made \"%1\" at the same time. ").arg(path) + DescribeExistingFile(path);
  else
    errorText += QStringLiteral("Cannot put the new database in place as \"%1\": %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(error)));
  return false;
}

namespace {

// The companions that lie beside the file, by their paths.
QStringList CompanionsOf(const QString& file) {
  QStringList out;
  for (const char* suffix : kSqliteCompanions)
    if (platform::EntryAt(file + QLatin1String(suffix)).present) out << file + QLatin1String(suffix);
  return out;
}

// A name of the file's own as an SQL identifier: quoted, its quotes doubled, so that no name a
// hand edit gave a table or column changes the statement.
QString Identifier(const QString& name) {
  QString quoted = name;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// SQLite keeps any value in any column, and its integrity check does not look at their types: a
// column of numbers (REAL or INTEGER) that holds a text or a blob, as an edit by hand leaves one,
// the program cannot read (its read of a number refuses a text). One line per such column, naming
// the first row.
QStringList NoNumbersWhereNumbersAre(const daxLayer::ConnectionPtr& conn) {
  QStringList out;
  QStringList tables;
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY "
                           "name"));
  for (; !rs->IsEOF(); rs->MoveNext()) tables << rs->Value(0).toString();
  for (const QString& table : tables) {
    QStringList columns;
    auto info =
        daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table});
    for (; !info->IsEOF(); info->MoveNext()) {
      const QString type = info->Value(1).toString().toUpper();
      if (type == QLatin1String("REAL") || type.contains(QLatin1String("INT"))) columns << info->Value(0).toString();
    }
    if (columns.isEmpty()) continue;
    QStringList counts;
    for (const QString& column : columns)
      counts << QStringLiteral("SUM(typeof(%1) IN ('text', 'blob'))").arg(Identifier(column));
    auto found = daxLayer::ExecuteSQLwithResults(
        conn, QStringLiteral("SELECT %1 FROM %2").arg(counts.join(QStringLiteral(", ")), Identifier(table)));
    for (int i = 0; i < columns.size(); ++i) {
      const qint64 rows = found->Value(i).toLongLong();
      if (rows == 0) continue;
      auto first = daxLayer::ExecuteSQLwithResults(
          conn, QStringLiteral("SELECT rowid, CAST(%1 AS TEXT) FROM %2 WHERE typeof(%1) IN ('text', 'blob') ORDER BY "
                               "rowid LIMIT 1")
                    .arg(Identifier(columns[i]), Identifier(table)));
      out << QStringLiteral(
                 "%1.%2, a column of numbers, holds %3 that %4 no number (the first in row %5: \"%6\"), which the "
                 "program cannot read as one.")
                 .arg(table, columns[i], rows == 1 ? QStringLiteral("1 value") : QStringLiteral("%1 values").arg(rows),
                      rows == 1 ? QStringLiteral("is") : QStringLiteral("are"), first->Value(0).toString(),
                      first->Value(1).toString().left(40));
    }
  }
  return out;
}

// The last line of a failure of the data-access layer: its reason.
QString Reason(const daxLayer::CAPIException& e) {
  return e.Lines().isEmpty() ? QString() : e.Lines().last().trimmed();
}

}  // namespace

QString LogBesideText(const QString& path) {
  namespace log = daxLayer::sqlitelog;
  const QString file = log::ResolvedFile(path);
  const log::Beside beside = log::LookBeside(file, -1);
  // A log that a program which has the database open writes is that program's, in use.
  if (!beside.log.holdsCommits || beside.openElsewhere) return QString();
  const log::JudgeRow& row = log::Judge(beside);
  const QString said = log::JudgementText(log::Route::ReadNote, beside, row);
  if (said.isEmpty()) return QString();
  return QStringLiteral(
             "Note: a write-ahead log with changes lies beside the database (\"%1\", %2 bytes), and no program has "
             "the database open. %3; the database file is read without being changed, and nothing is made beside "
             "it. ")
             .arg(log::LogFile(file))
             .arg(beside.log.bytes)
             .arg(row.read == log::ReadAs::FileAlone
                      ? QStringLiteral("What is shown is the file alone, as it stands, without the log")
                      : QStringLiteral("What is shown includes it")) +
         said;
}

DatabaseFileCheck CheckDatabaseFile(const QString& path) {
  DatabaseFileCheck out;
  // SQLite keeps a file's log and journal beside the file itself, links resolved.
  namespace log = daxLayer::sqlitelog;
  const QString file = log::ResolvedFile(path);
  const QStringList beside = CompanionsOf(file);
  // What lies beside the file, or a file of more than one name, is judged as the program's opening
  // judges it, and named with what the program knows of it; so is the file beside its note alone (a
  // checkpoint of the program's that never ended, its log gone).
  if (!beside.isEmpty() || platform::StampOf(file).links > 1 || platform::MountedAt(file) ||
      platform::EntryAt(log::NoteFile(file)).present) {
    const log::Beside look = log::LookBeside(file, -1);
    const QString said = log::JudgementText(log::Route::Check, look, log::Judge(look));
    if (!said.isEmpty()) {
      out.findings << said;
      return out;
    }
  }
  if (!beside.isEmpty()) {
    out.findings << QStringLiteral(
                        "\"%1\" %2 beside the file, so it is not checked: SQLite writes a log or journal that lies "
                        "beside a database into the file as it opens it, whichever database it came from, so the file "
                        "alone is not what a program reads. A write-ahead log beside a database that a program has "
                        "open, or whose program was killed, holds its last changes, which a copy of the file alone "
                        "lacks: check a copy that takes them in, made with sqlite3 \"%3\" \".backup COPY\" (or open "
                        "the database once with the program first, which writes in a log that its own last run left "
                        "and refuses any other). A log or journal left beside a copy that was put in place of a "
                        "database is the old database's: remove it while no program has the database open. Copy the "
                        "file alone (into an empty folder) only when nothing lies beside it.")
                        .arg(beside.join(QStringLiteral("\" and \"")),
                             beside.size() > 1 ? QStringLiteral("lie") : QStringLiteral("lies"), file);
    return out;
  }
  const platform::FileStamp before = platform::StampOf(file);
  if (!before.known()) {
    out.findings << QStringLiteral("The file \"%1\" does not exist.").arg(file);
    return out;
  }
  daxLayer::ConnectionSettings settings;
  settings.backend = daxLayer::Backend::SQLite;
  settings.database = file;
  settings.readOnly = true;
  settings.fileAlone = true;
  try {
    const daxLayer::ConnectionPtr conn = daxLayer::OpenConnection(settings);
    if (!HasSchema(conn)) {
      out.findings << QStringLiteral("The file \"%1\" holds no Vardolin database.").arg(file);
      return out;
    }
    CDBVersion version;
    QString why;
    if (version.LoadFromDB(conn, why) != 0) {
      out.findings << QStringLiteral("The version record cannot be read: %1").arg(why.trimmed());
      return out;
    }
    out.structureVersion = version.GetStructureVersion();
    const std::uint32_t number = version.GetStructureVersionNumber();
    const std::uint32_t required = CDBVersion::VersionNumber(RequiredStructureVersion());
    if (number > required) {
      out.findings << QStringLiteral(
                          "The database has structure version %1, which a newer program made: this program (of "
                          "structure %2) does not read it. Check it with that program.")
                          .arg(out.structureVersion, RequiredStructureVersion());
      return out;
    }
    if (number < required && !CanUpgrade(out.structureVersion)) {
      out.findings << QStringLiteral(
                          "The database has structure version %1, which this program does not read: the oldest it "
                          "upgrades is %2.")
                          .arg(out.structureVersion, OldestUpgradableStructureVersion());
      return out;
    }
    // The upgrade of an older structure may build every index on ci() again (it may hold the keys
    // of an older program), so what such an index holds now is no damage.
    QSet<QString> rebuilt;
    if (UpgradeRebuildsCaseKeyIndexes(out.structureVersion, daxLayer::Backend::SQLite)) {
      auto rs = daxLayer::ExecuteSQLwithResults(
          conn, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql LIKE '%ci(%'"));
      for (; !rs->IsEOF(); rs->MoveNext()) rebuilt.insert(rs->Value(0).toString().toLower());
    }
    static const QRegularExpression ofIndex(QStringLiteral("\\bindex (\\w+)$"));
    auto rs = daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("PRAGMA integrity_check"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
      // A row may hold several lines, the first naming the schema ("*** in database main ***").
      for (const QString& text : rs->Value(0).toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString line = text.trimmed();
        if (line == QLatin1String("ok") || line.startsWith(QLatin1String("***")) ||
            rebuilt.contains(ofIndex.match(line).captured(1).toLower()))
          continue;
        out.findings << line;
        out.damaged = true;
      }
    }
    out.findings << NoNumbersWhereNumbersAre(conn);
    if (const QString missing = MissingIndexesText(conn); !missing.isEmpty()) out.findings << missing;
  } catch (const daxLayer::CAPIException& e) {
    // What could not be read of a file the open took for a database; an empty file is none.
    out.findings << Reason(e);
    out.damaged = QFileInfo(file).size() > 0;
  }
  if (!platform::StampOf(file).IsUnchanged(before) || !CompanionsOf(file).isEmpty())
    out.findings << QStringLiteral(
        "The file changed while it was checked (a program opened it), so what the check read may "
        "not be what it holds: check a copy of it.");
  out.sound = out.findings.isEmpty();
  return out;
}

}  // namespace dbschema
