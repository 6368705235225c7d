// The SQLite file checks: what may be opened as a database file, what lies beside it, how the
// driver opens it, and which files this process holds connections to.
#include "database/DaxConnection.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "database/DaxConnectionDetail.h"
#include "database/SqliteLogs.h"
#include "platform/FileIdentity.h"
#include "platform/OpenFile.h"
#include "platform/WritePath.h"

namespace daxLayer {
namespace {

// The file of an SQLite database must be one: an existing regular file (never a device or a
// pipe, which opening could block on or damage) that starts with SQLite's header. An empty
// file is a database not made yet: it may be opened to make one, never only to read.
// walMode tells whether the file's header asks for write-ahead logging.
bool CheckSqliteFile(const QString& path, bool readOnly, bool& walMode, QString& why) {
  const QFileInfo info(path);
  if (!info.exists()) {
    why = QStringLiteral("The database file \"%1\" does not exist.").arg(path);
    return false;
  }
  if (!info.isFile()) {
    why = QStringLiteral("\"%1\" is not a regular file, so it cannot be a database.").arg(path);
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    why = QStringLiteral("The database file \"%1\" cannot be read: %2").arg(path, file.errorString());
    return false;
  }
  const QByteArray head = file.read(20);
  if (head.isEmpty() && readOnly) {
    why = QStringLiteral("The file \"%1\" is empty: it holds no database.").arg(path);
    return false;
  }
  if (!head.isEmpty() && !head.startsWith(QByteArray("SQLite format 3\0", 16))) {
    why = QStringLiteral("The file \"%1\" is not an SQLite database.").arg(path);
    return false;
  }
  walMode = head.size() >= 20 && head[18] == 2;
  return true;
}

// The SQLite files this process has connections to, by identity (device and inode), which a
// file reached through a link shares. SQLite's locks are POSIX record locks, which belong to the
// process and are all dropped when the process closes any descriptor of the file: checking a
// file's header, or what lies beside it, while a connection to it is open would silently release
// that connection's locks, and another process could then delete the write-ahead log in use. So a
// file is read only while no connection of this process holds it; later connections take what
// the first check found.
struct SqliteFileUse {
  int connections = 0;
  bool walMode = false;
  QString file;                     // the resolved path the first connection opened
  bool removesOwnLog = false;       // a read in exclusive mode made an empty log beside it, removed at the end
  sqlitelog::IndexesWhole indexes;  // known, from the note at opening or from a count since
  // A file read alone, held against other programs until its last connection closes.
  std::shared_ptr<sqlitelog::FileHold> hold;
};
QMutex g_sqliteFilesMutex;
std::map<QString, SqliteFileUse>& SqliteFiles() {
  static std::map<QString, SqliteFileUse> files;
  return files;
}
// The file each open connection holds.
std::map<const void*, QString>& SqliteFileOf() {
  static std::map<const void*, QString> held;
  return held;
}
// The connections that read a file with an index of their own, under its exclusive lock.
std::set<const void*>& PrivateIndexReaders() {
  static std::set<const void*> readers;
  return readers;
}

// The key of a file in SqliteFiles: its identity, or its path when it cannot be read.
QString FileKey(const QString& file) {
  const QString identity = platform::IdentityOf(file).Key();
  return identity.isEmpty() ? file : identity;
}

bool FolderWritable(const QString& file) { return platform::WhyNotWritable(QFileInfo(file).absolutePath()) == 0; }

// The refusal of a read, or of the program's opening, of what the judge refused.
bool Refused(sqlitelog::Route route, const sqlitelog::Beside& beside, const sqlitelog::JudgeRow& row, QString& why) {
  if (route == sqlitelog::Route::Read ? row.read != sqlitelog::ReadAs::Refused
                                      : row.outcome != sqlitelog::Outcome::Refused)
    return false;
  why = sqlitelog::JudgementText(route, beside, row);
  return true;
}

// The log the judge saw, and how many times this process's connections had let go of it before
// the look, for the VFS to compare with the log SQLite opens (SqliteNotingVfs.cpp, NotJudged).
QString JudgedLogParameters(const sqlitelog::Log& log, quint64 closes) {
  return QStringLiteral("&vardolin_log=") + sqlitelog::JudgedLogKey(log) + QStringLiteral("&vardolin_closes=") +
         QString::number(closes);
}

}  // namespace

namespace detail {

QRecursiveMutex& SqliteOpenings() {
  static QRecursiveMutex openings;
  return openings;
}

// How the driver opens an SQLite file: a URI the program builds itself, of the file itself (links
// resolved), so that a file that vanished in the meantime is never made anew, and a read opens
// read-only; through the program's VFS, which notes the log beside the file before SQLite writes
// it (every open but a read of the file alone).
//
// A read writes nothing into the file and leaves nothing beside it, whatever lies there. What the
// judge refuses for every route is refused (a rollback journal that SQLite would roll back into
// the file, a file of more than one name, a link where SQLite keeps the log); a log the opening
// would refuse is read through, and the read says why it is not taken in. A database in WAL mode
// that no other process has open, with a log or a shared-memory file beside it, is read through a
// read-write open in exclusive locking mode that refuses writes and never writes the log into
// the file as it closes: SQLite then keeps the log's index in the process's memory, leaves the
// shared memory beside the file as it lies, and leaves a log beside the file as it lies (the log
// it made where there was none is removed after). Without anything beside it, it is read through
// an open that refuses writes, whose log and shared memory SQLite removes as it closes. A file this
// process cannot write is read as it stands where no committed change lies beside it, and refused
// where SQLite would have to make a shared-memory file to read its log. A database that another
// process has open is read through its shared memory: a read-only open where a log with pages lies
// beside it, else one that refuses writes. A read of the file alone reads it as it stands.
//
// The program's own (read-write) opening holds the file against other programs and asks the judge
// (sqlitelog::Judge): it takes in a log only where it is the file's own and refuses anything else
// with a line, changing nothing. Its first write gives a file in rollback mode the write-ahead log
// (the program's VFS does), so that no rollback journal is ever its own; a run that only reads
// leaves the file as it is.
bool PrepareSqliteOpening(const ConnectionSettings& s, SqliteOpening& out, QString& why) {
  out = SqliteOpening();
  // A database named through a link that another user put in a folder others may write may be
  // any database of the user's: refused before anything is opened (platform/WritePath.h). The
  // walk's folder is held, and the driver opens the file there. A file that cannot be reached
  // otherwise (a folder missing) is named by the checks below.
  auto place = std::make_shared<platform::WritePlace>();
  if (!place->Reach(s.database, why)) {
    if (place->LinkRefused()) {
      why = QStringLiteral("The database \"%1\" was not opened: %2").arg(s.database, why);
      return false;
    }
    place.reset();
  }
  // The file as the walk reached it (links followed up to its name), where it was judged.
  out.file = place ? place->Path() : sqlitelog::ResolvedFile(s.database);
  out.place = std::move(place);
  const QString uri = QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(out.file, "/"));
  bool heldHere = false;
  bool heldAlone = false;
  QString heldAs;
  {
    QMutexLocker hold(&g_sqliteFilesMutex);
    auto it = SqliteFiles().find(FileKey(out.file));
    if (it != SqliteFiles().end() && it->second.connections > 0) {
      out.walMode = it->second.walMode;
      heldAs = it->second.file;
      heldHere = true;
      heldAlone = it->second.hold != nullptr;
    }
  }
  // SQLite keeps a log beside each name of a file: two names at once would be two logs.
  if (heldHere && heldAs != out.file) {
    why = QStringLiteral(
              "The database file \"%1\" is open in this program through another name (\"%2\"), beside which SQLite "
              "keeps its log; the program did not open it through this one, and nothing was changed.")
              .arg(out.file, heldAs);
    return false;
  }
  if (!heldHere && !CheckSqliteFile(out.file, s.readOnly, out.walMode, why)) return false;
  if (s.readOnly && (s.fileAlone || heldAlone)) {
    out.uri = uri + QStringLiteral("?mode=ro&immutable=1");
    return true;
  }
  const char* vfs = NotingVfsName();
  const QString through = vfs ? QStringLiteral("&vfs=") + QLatin1String(vfs) : QString();
  if (s.readOnly) {
    const bool folderWritable = FolderWritable(out.file);
    const bool fileWritable = platform::WhyNotWritable(out.file) == 0;
    sqlitelog::Log log;
    bool openElsewhere = false;
    bool shmBeside = false;
    QString judgedLog;
    if (heldHere) {
      log = sqlitelog::ReadLog(out.file);
    } else {
      const quint64 closes = LogClosesOf(out.file);
      sqlitelog::Beside beside = sqlitelog::LookBeside(out.file, -1);
      // Open elsewhere in WAL mode with nothing beside this name: the other program has the file
      // through another name, or was ending as it was looked at (its last checkpoint). SQLite,
      // opening it once that program is gone, would make a log and shared memory beside it for the
      // read: looked at again once the moment has passed (the other name is then seen as such).
      if (out.walMode && beside.openElsewhere && !beside.log.present &&
          !beside.companions.contains(sqlitelog::ShmFile(out.file))) {
        const sqlitelog::FileHold hold(out.file, s.busyTimeoutMs);
        beside = sqlitelog::LookBeside(out.file, hold.held() ? hold.descriptor() : -1);
        // Open elsewhere still, and still without its shared memory beside this name: not through it.
        if (beside.openElsewhere && !beside.log.present && !beside.companions.contains(sqlitelog::ShmFile(out.file)))
          beside.otherName = true;
      }
      const sqlitelog::JudgeRow& row = sqlitelog::Judge(beside);
      if (Refused(sqlitelog::Route::Read, beside, row, why)) return false;
      // A log that holds no change of the file as it stands would show other pages than the
      // file's: the file alone is what it holds.
      if (row.read == sqlitelog::ReadAs::FileAlone) {
        out.uri = uri + QStringLiteral("?mode=ro&immutable=1");
        return true;
      }
      out.indexes = sqlitelog::NotedIndexes(out.file);
      log = beside.log;
      openElsewhere = beside.openElsewhere;
      shmBeside = beside.companions.contains(sqlitelog::ShmFile(out.file));
      if (row.outcome != sqlitelog::Outcome::InUse)
        judgedLog = JudgedLogParameters(log, closes);
    }
    // A file that keeps a log, with no change beside it, read through SQLite's own reading would
    // get a log and its shared memory made beside it for the read, and removed after (or left, by
    // a run killed meanwhile): read alone instead, held against other programs' writes while it
    // is open.
    if (!heldHere && out.walMode && !log.holdsCommits && !openElsewhere && fileWritable) {
      auto hold = std::make_shared<sqlitelog::FileHold>(out.file, s.busyTimeoutMs);
      out.waitedMs = hold->waitedMs();
      if (hold->held() && !sqlitelog::ReadLog(out.file).holdsCommits) {
        out.uri = uri + QStringLiteral("?mode=ro&immutable=1");
        out.hold = std::move(hold);
        return true;
      }
    }
    if (!out.walMode && !log.present) {
      out.uri = uri + QStringLiteral("?mode=ro") + through + judgedLog;
      return true;
    }
    if (!heldHere && (log.present || shmBeside) && !openElsewhere && fileWritable) {
      out.uri = uri + QStringLiteral("?mode=rw") + through + judgedLog;
      out.queryOnly = out.privateIndex = true;
      out.removesOwnLog = !log.present;
      return true;
    }
    // A file this process cannot write cannot be read in exclusive mode (its locks need a
    // descriptor that writes): SQLite would make a log and its shared-memory file beside it and,
    // as a connection that cannot write, leave both there, in the file's permissions, in the
    // way of its owner's next write. While no other process has it open, the file alone is the
    // database where no committed change lies beside it; a log with one is read through its
    // shared memory only where that already lies beside the file.
    if (!heldHere && !fileWritable && !openElsewhere) {
      if (!log.holdsCommits) {
        out.uri = uri + QStringLiteral("?mode=ro&immutable=1");
        return true;
      }
      if (!shmBeside) {
        why = QStringLiteral(
                  "A write-ahead log with changes lies beside the database \"%1\" (\"%2\"), and the database file "
                  "cannot be written by this user: SQLite reads such a log only through a shared-memory file that it "
                  "would make beside the database and leave there. This command only reads, so it did not open the "
                  "database, and nothing was changed. Read it as a user who can write the file, or copy the file and "
                  "its log together into a folder of your own (cp \"%1\" \"%2\" FOLDER) and read the copy.")
                  .arg(out.file, sqlitelog::LogFile(out.file));
        return false;
      }
    }
    if (!folderWritable && !log.present) {
      why = QStringLiteral(
                "The database \"%1\" keeps a write-ahead log, and its folder cannot be written: SQLite must put its "
                "shared-memory file beside the database even to read it. Make the folder writable, or copy the "
                "database to a folder that is.")
                .arg(out.file);
      return false;
    }
    out.queryOnly = folderWritable && !log.holdsCommits;
    out.uri = uri + (out.queryOnly ? QStringLiteral("?mode=rw") : QStringLiteral("?mode=ro")) + through + judgedLog;
    return true;
  }
  // The program writes its database from its first statements on. A file this user may not write
  // would still get a log, its shared memory and a note made beside it, in this user's name and
  // in the way of the owner's next write, before the first write failed: refused before that. So
  // is a file in a folder this user may not write, beside which the program can keep neither its
  // log nor its note.
  const int notWritable = heldHere ? 0 : platform::WhyNotWritable(out.file);
  if (notWritable == EACCES || notWritable == EPERM || notWritable == EROFS) {
    why = QStringLiteral(
              "The database file \"%1\" cannot be written by this user (%2); the program writes to its database, so "
              "it did not open it, and nothing was changed. Run it as a user who can write the file, or open a copy "
              "of your own.")
              .arg(out.file, QString::fromLocal8Bit(std::strerror(notWritable)));
    return false;
  }
  if (!heldHere && !FolderWritable(out.file)) {
    why = QStringLiteral(
              "The folder of the database \"%1\" cannot be written by this user: the program keeps the database's "
              "write-ahead log and its note of it beside the file, so it did not open it, and nothing was changed. "
              "Make the folder writable, or move the database to a folder that is.")
              .arg(out.file);
    return false;
  }
  QString judged;
  QString judgedLog;
  if (!heldHere) {
    const sqlitelog::FileHold hold(out.file, s.busyTimeoutMs);
    out.waitedMs = hold.waitedMs();
    const quint64 closes = LogClosesOf(out.file);
    const sqlitelog::Beside beside = sqlitelog::LookBeside(out.file, hold.descriptor());
    const sqlitelog::JudgeRow& row = sqlitelog::Judge(beside);
    if (Refused(sqlitelog::Route::Opening, beside, row, why)) return false;
    // A journal whose rollback would give the file as it stands (its pages read under the hold
    // prove it) holds nothing: removed while the file is held, where SQLite would otherwise roll
    // it back as it opens the file (a rollback the VFS refuses, as no journal is the program's).
    sqlitelog::RemoveDeadNotes(out.file);
    if (row.finding == sqlitelog::Finding::JournalChangingNothing &&
        !platform::RemoveName(sqlitelog::JournalFile(out.file))) {
      why = sqlitelog::JudgementText(sqlitelog::Route::Opening, beside, row);
      return false;
    }
    // A log or shared-memory file this user may not write (another user's run left it, or its
    // permissions were set) makes SQLite open the database for reading alone: the log is never
    // taken in, and the first write fails with no word of why.
    for (const QString& companion : {sqlitelog::LogFile(out.file), sqlitelog::ShmFile(out.file)}) {
      const int denied = beside.companions.contains(companion) ? platform::WhyNotWritable(companion) : 0;
      if (denied != EACCES && denied != EPERM && denied != EROFS) continue;
      why = QStringLiteral(
                "\"%1\" beside the database \"%2\" cannot be written by this user (%3), though the database can: "
                "SQLite would open the database for reading alone, so the program did not open it, and nothing was "
                "changed. Give it the database's owner and permissions (chown --reference=\"%2\" \"%1\"; chmod "
                "--reference=\"%2\" \"%1\") while no program has the database open, and open it again.")
                .arg(companion, out.file, QString::fromLocal8Bit(std::strerror(denied)));
      return false;
    }
    // The note is put in place before the first write: a name there that this user may not replace
    // would stop the run at that write, after the log was begun.
    if (const QString kept = sqlitelog::NoteKeptByAnotherUser(out.file); !kept.isEmpty()) {
      why = QStringLiteral("The database \"%1\" was not opened, and nothing was changed: %2.").arg(out.file, kept);
      return false;
    }
    // The file's own log by an earlier record of the note's, while the note says the file holds
    // other pages: noted anew first, or the run's checkpoint would take the file for one changed
    // under it.
    if (row.outcome == sqlitelog::Outcome::Own && !beside.note.fileUnchanged &&
        sqlitelog::NotedSumOfFile(out.file, false) && !sqlitelog::NoteLogTakenIn(beside, hold.descriptor(), why)) {
      why = QStringLiteral("The database \"%1\" was not opened, and nothing was changed: %2.").arg(out.file, why);
      return false;
    }
    out.indexes = sqlitelog::NotedIndexes(out.file);
    judged = beside.stamp.identity.Key();
    if (row.outcome != sqlitelog::Outcome::InUse) judgedLog = JudgedLogParameters(beside.log, closes);
  }
  out.uri = uri + QStringLiteral("?mode=rw") + through +
            (judged.isEmpty() ? QString() : QStringLiteral("&vardolin_file=") + judged) + judgedLog;
  return true;
}

void NoteSqliteFileOpen(const void* conn, const SqliteOpening& opening) {
  const QString key = FileKey(opening.file);
  QMutexLocker hold(&g_sqliteFilesMutex);
  SqliteFileUse& use = SqliteFiles()[key];
  if (use.connections++ == 0) {
    use.walMode = opening.walMode;
    use.file = opening.file;
    use.indexes = opening.indexes;
  }
  if (opening.hold) use.hold = opening.hold;
  use.removesOwnLog = use.removesOwnLog || opening.removesOwnLog;
  SqliteFileOf()[conn] = key;
  if (opening.privateIndex) PrivateIndexReaders().insert(conn);
}

bool SqliteConnectionMayWait(const void* conn) {
  QMutexLocker hold(&g_sqliteFilesMutex);
  return PrivateIndexReaders().count(conn) == 0;
}

void NoteSqliteFileClosed(const void* conn) {
  QString file;
  bool removesOwnLog = false;
  {
    QMutexLocker hold(&g_sqliteFilesMutex);
    auto held = SqliteFileOf().find(conn);
    if (held != SqliteFileOf().end()) {
      auto it = SqliteFiles().find(held->second);
      if (it != SqliteFiles().end() && --it->second.connections <= 0) {
        file = it->second.file;
        removesOwnLog = it->second.removesOwnLog;
        SqliteFiles().erase(it);
      }
      SqliteFileOf().erase(held);
    }
    PrivateIndexReaders().erase(conn);
  }
  // A read in exclusive mode of a file without a log made an empty one, which it leaves: removed
  // while no other program has the file open (one that opens it meanwhile waits for the hold),
  // and only while it is empty.
  if (removesOwnLog) {
    const sqlitelog::FileHold hold(file, 0);
    if (hold.held() && platform::StampOf(sqlitelog::LogFile(file)).size == 0)
      platform::RemoveName(sqlitelog::LogFile(file));
  }
}

}  // namespace detail

namespace sqlitelog {

IndexesWhole KnownIndexes(const void* conn) {
  QMutexLocker hold(&g_sqliteFilesMutex);
  auto held = SqliteFileOf().find(conn);
  if (held == SqliteFileOf().end()) return {};
  auto it = SqliteFiles().find(held->second);
  return it != SqliteFiles().end() ? it->second.indexes : IndexesWhole();
}

void NoteIndexesWhole(const void* conn, const IndexesWhole& indexes) {
  QMutexLocker hold(&g_sqliteFilesMutex);
  auto held = SqliteFileOf().find(conn);
  if (held == SqliteFileOf().end()) return;
  auto it = SqliteFiles().find(held->second);
  if (it != SqliteFiles().end()) it->second.indexes = indexes;
}

IndexesWhole KnownIndexesOfFile(const platform::FileIdentity& identity) {
  QMutexLocker hold(&g_sqliteFilesMutex);
  auto it = SqliteFiles().find(identity.Key());
  return it != SqliteFiles().end() ? it->second.indexes : IndexesWhole();
}

}  // namespace sqlitelog

namespace {
QMutex g_unwrittenMutex;
QStringList& UnwrittenLogLines() {
  static QStringList lines;
  return lines;
}
}  // namespace

namespace detail {

void CheckpointSqlite(const void*, sqlite3* h) {
  sqlite3_wal_checkpoint_v2(h, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  // One refused was kept for the run to say (NoteUnwrittenLog): its reason belongs to no later
  // statement's failure.
  TakeNoteFailure();
}

void NoteUnwrittenLog(const QString& file, const QString& why) {
  const QString line =
      QStringLiteral(
          "The last changes of this run on the database \"%1\" stay in its write-ahead log beside the file and were "
          "not written into it: %2.")
          .arg(file, why);
  NoteLogLine(line);
}

void NoteLogLine(const QString& line) {
  const QMutexLocker hold(&g_unwrittenMutex);
  if (!UnwrittenLogLines().contains(line)) UnwrittenLogLines() << line;
}

void SetUpSqliteConnection(const void*, sqlite3* h, const SqliteOpening& opening) {
  if (!h) return;
  // A read writes nothing into the file: not even, as the last connection to close, the log a
  // writer that ended meanwhile left (the next run of the program takes it in).
  if (opening.queryOnly) sqlite3_db_config(h, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (opening.privateIndex) {
    sqlite3_db_config(h, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(h, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
  }
}

namespace {
// The file whose opening this thread holds: its place, until the library's first open in that
// time, which is the file's own (sqlite3_open_v2 opens the database file before anything else).
thread_local const platform::WritePlace* t_openPlace = nullptr;
using OpenCall = int (*)(const char*, int, int);
OpenCall g_open = nullptr;
// The library's open of a file: the file held in place is opened in its folder, never following a
// link at its name, whatever name the library made of its path (it follows the links it finds on
// the path itself); every other file as the library asks.
int OpenHeldInPlace(const char* path, int flags, int mode) {
  // Only a path that ends in the file's name is its open (never the library's own /dev/urandom).
  const platform::WritePlace* place = t_openPlace;
  if (place && place->IsReached() && !place->Name().isEmpty() && path &&
      QByteArray(path).endsWith('/' + place->Name())) {
    t_openPlace = nullptr;
    return ::openat(place->Folder(), place->Name().constData(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
  }
  return g_open(path, flags, mode);
}
}  // namespace

SqliteOpenInPlace::SqliteOpenInPlace(const SqliteOpening& opening) {
  // The unix VFS's open is one entry of its table of system calls, replaced once.
  static const bool installed = [] {
    sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
    if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall) return false;
    g_open = reinterpret_cast<OpenCall>(vfs->xGetSystemCall(vfs, "open"));
    return g_open &&
           vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&OpenHeldInPlace)) == SQLITE_OK;
  }();
  Q_UNUSED(installed);
  t_openPlace = installed ? opening.place.get() : nullptr;
}

SqliteOpenInPlace::~SqliteOpenInPlace() { t_openPlace = nullptr; }

namespace {
// The refused read of this thread not yet taken, and the library's own reads of its files.
thread_local int t_readError = 0;
using PreadCall = ssize_t (*)(int, void*, size_t, off_t);
PreadCall g_pread = nullptr;
PreadCall g_pread64 = nullptr;
ssize_t WatchedRead(PreadCall call, int fd, void* buffer, size_t count, off_t offset) {
  const ssize_t got = call(fd, buffer, count, offset);
  if (got < 0) t_readError = errno;
  return got;
}
ssize_t WatchedPread(int fd, void* buffer, size_t count, off_t offset) {
  return WatchedRead(g_pread, fd, buffer, count, offset);
}
ssize_t WatchedPread64(int fd, void* buffer, size_t count, off_t offset) {
  return WatchedRead(g_pread64, fd, buffer, count, offset);
}
}  // namespace

void WatchSqliteReads() {
  // The unix VFS's system calls are one table for all its variants: each read call it uses is
  // replaced once, by one that passes every read on and notes a refusal.
  static const bool watched = [] {
    sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
    if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall) return false;
    const struct {
      const char* name;
      PreadCall* real;
      PreadCall watched;
    } calls[] = {{"pread", &g_pread, &WatchedPread}, {"pread64", &g_pread64, &WatchedPread64}};
    for (const auto& call : calls) {
      *call.real = reinterpret_cast<PreadCall>(vfs->xGetSystemCall(vfs, call.name));
      if (*call.real) vfs->xSetSystemCall(vfs, call.name, reinterpret_cast<sqlite3_syscall_ptr>(call.watched));
    }
    return true;
  }();
  Q_UNUSED(watched);
}

int TakeSqliteReadError() {
  const int error = t_readError;
  t_readError = 0;
  return error;
}

}  // namespace detail

QStringList TakeUnwrittenLogLines() {
  const QMutexLocker hold(&g_unwrittenMutex);
  QStringList lines;
  lines.swap(UnwrittenLogLines());
  return lines;
}

}  // namespace daxLayer
