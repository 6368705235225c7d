// A run of the program killed at any moment never costs a committed row and never stops the next
// run: its own log is taken in without the user. A log or journal that is not provably the file's
// own is never written into it, by any route (a rollback journal as a log, a second name of the
// file, a copy put over the file keeping its inode, two names open at once): every refusal says
// what the program knows of it and gives only a remedy that keeps every commit. A read writes
// nothing into the file or beside it.
//
// SQLite takes whatever lies beside a file into it as it opens it; the program's opening takes in
// the log of its own run that was killed (its last commits live there) and refuses, changing
// nothing, any other: an older log of the database, another database's, another program's, its
// own beside a file that was replaced since, a rollback journal. A read (vardolin-db version and
// lists) takes in nothing whatever lies beside the file, and leaves nothing beside it; it refuses
// a journal that would be rolled back.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "PersistTestSupport.h"
#include "database/DaxConnectionDetail.h"
#include "database/SqliteFile.h"
#include "database/SqliteLogs.h"
#include "platform/FileIdentity.h"
#include "support/EventWait.h"
#include "support/TestPaths.h"

namespace {

using persisttest::Exec;

QByteArray Digest(const QString& path) {
  if (!QFileInfo(path).isFile()) return QByteArray();  // never a pipe's open, which waits
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Runs fn in a child process that ends without closing anything, as a run that is killed ends (fn
// ends it where a connection it holds would otherwise be let go of).
void KilledRun(const std::function<void()>& fn) {
  daxLayer::CloseIdleConnections();
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    try {
      fn();
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

namespace log = daxLayer::sqlitelog;

// The steps of a run as the program's watch sees them (log::SetStepWatch): the one a child is
// killed at, and where a child writes down every step of a whole run.
std::atomic<long> g_stepsTaken{0};
long g_killAtStep = 0;
int g_stepRecords = -1;
struct StepRecord {
  int kind = 0;
  int file = 0;
  qint64 offset = 0;
  qint64 size = 0;
  bool commitFrame = false;  // the header of a log's frame that commits
};
void KillOrRecordStep(const log::Step& step) {
  const long taken = ++g_stepsTaken;
  if (g_stepRecords >= 0) {
    StepRecord record{int(step.kind), int(step.file), step.offset, step.size, false};
    record.commitFrame = step.kind == log::StepKind::Write && step.file == log::StepFile::Log && step.size == 24 &&
                         step.bytes && qFromBigEndian<quint32>(step.bytes + 4) != 0;
    if (::write(g_stepRecords, &record, sizeof record) != sizeof record) ::_exit(6);
  }
  if (taken == g_killAtStep) ::raise(SIGKILL);
}

// Runs fn in a child process killed at the step (0: at none, to its end), or recording its
// steps into records; the child's wait status.
int RunWatched(const std::function<void()>& fn, long killAt, std::vector<StepRecord>* records = nullptr) {
  daxLayer::CloseIdleConnections();
  std::fflush(nullptr);
  int channel[2] = {-1, -1};
  if (records && ::pipe(channel) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    if (records) {
      ::close(channel[0]);
      g_stepRecords = channel[1];
    }
    g_killAtStep = killAt;
    log::SetStepWatch(&KillOrRecordStep);
    try {
      fn();
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  if (records) {
    ::close(channel[1]);
    StepRecord record;
    while (::read(channel[0], &record, sizeof record) == sizeof record) records->push_back(record);
    ::close(channel[0]);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

// A program of the sqlite3 library alone killed while it writes a log into its database file: the
// n-th write of a main database file through the "killing" VFS (the default's, with its writes
// counted) ends the process before it is made.
int g_databaseWritesLeft = -1;
sqlite3_io_methods g_countedMethods;
int (*g_databaseWrite)(sqlite3_file*, const void*, int, sqlite3_int64) = nullptr;
int CountedWrite(sqlite3_file* f, const void* bytes, int amount, sqlite3_int64 at) {
  if (g_databaseWritesLeft >= 0 && g_databaseWritesLeft-- == 0) ::_exit(9);
  return g_databaseWrite(f, bytes, amount, at);
}
sqlite3_vfs g_killingVfs;
int KillingOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
  const int rc = real->xOpen(real, name, f, flags, outFlags);
  if (rc == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_DB) && f->pMethods) {
    if (!g_databaseWrite) {
      g_countedMethods = *f->pMethods;
      g_databaseWrite = f->pMethods->xWrite;
      g_countedMethods.xWrite = &CountedWrite;
    }
    f->pMethods = &g_countedMethods;
  }
  return rc;
}
// In the child only: opens file through the killing VFS.
sqlite3* OpenKillable(const QString& file) {
  g_killingVfs = *sqlite3_vfs_find(nullptr);
  g_killingVfs.zName = "killing";
  g_killingVfs.xOpen = &KillingOpen;
  sqlite3_vfs_register(&g_killingVfs, 0);
  sqlite3* h = nullptr;
  if (sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, "killing") != SQLITE_OK) ::_exit(3);
  return h;
}
// Runs fn(h) on the file through the killing VFS in a child, then closes the database, which writes
// the log into the file and is killed once writesDone writes of the file are made; the child's wait
// status (killed: exited with 9).
int KilledClosing(const QString& file, int writesDone, const std::function<bool(sqlite3*)>& fn) {
  daxLayer::CloseIdleConnections();
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    sqlite3* h = OpenKillable(file);
    if (!fn(h)) ::_exit(4);
    g_databaseWritesLeft = writesDone;
    sqlite3_close(h);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

class SqliteLogsTest : public DbTest {
 protected:
  daxLayer::ConnectionSettings On(const QString& file, bool readOnly = false) const {
    daxLayer::ConnectionSettings s = Settings();
    s.database = file;
    s.readOnly = readOnly;
    s.busyTimeoutMs = 2000;
    return s;
  }
  // A measure's factor, the value the cases change.
  static QString Factor(const daxLayer::ConnectionPtr& c) {
    return daxLayer::ExecuteSQLwithResults(c, QStringLiteral("SELECT ConversionFactor FROM UMeasureInfo WHERE "
                                                             "MeasureKey = (SELECT MIN(MeasureKey) FROM UMeasureInfo)"))
        ->Value(0)
        .toString();
  }
  static QString SetFactor(double value) {
    return QStringLiteral(
               "UPDATE UMeasureInfo SET ConversionFactor = %1 WHERE MeasureKey = (SELECT MIN(MeasureKey) FROM "
               "UMeasureInfo)")
        .arg(value);
  }
  // The program's run on the file, killed once the statement has committed, before anything wrote
  // its log into the file: its log beside the file.
  void ProgramKilledAfter(const QString& file, const QString& sql) {
    KilledRun([&] {
      const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(file));
      Exec(c, sql);
      ::_exit(0);  // with the connection open: no checkpoint, no close
    });
    ASSERT_TRUE(daxLayer::sqlitelog::ReadLog(file).holdsCommits);
  }
  // The sqlite3 shell's .restore of from into file, killed once it has committed, before it closes
  // the database (which would write its log into the file): its log holds the whole database.
  static void RestoreKilledAfterItsCommit(const QString& file, const QString& from) {
    KilledRun([&] {
      sqlite3 *into = nullptr, *source = nullptr;
      if (sqlite3_open_v2(file.toUtf8().constData(), &into, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
          sqlite3_open_v2(from.toUtf8().constData(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        ::_exit(3);
      sqlite3_backup* b = sqlite3_backup_init(into, "main", source, "main");
      if (!b || sqlite3_backup_step(b, -1) != SQLITE_DONE) ::_exit(4);
      ::_exit(0);
    });
    ASSERT_TRUE(log::ReadLog(file).holdsCommits);
  }
  // The program's run on the file, to its end.
  void ProgramRun(const QString& file, const QString& sql) {
    Exec(daxLayer::OpenConnection(On(file)), sql);
    daxLayer::CloseIdleConnections();
  }
  // What opening the file reads ("read:" and the factor) or why it refuses ("refused:" and the
  // failure), in a process of a user other than root (root may write every file).
  static QByteArray OpenedAsAnotherUser(const daxLayer::ConnectionSettings& s) {
    daxLayer::CloseIdleConnections();
    std::fflush(nullptr);
    int channel[2];
    if (::pipe(channel) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(channel[0]);
      if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
        ::_exit(3);
      QByteArray answer;
      try {
        answer = "read:" + Factor(daxLayer::OpenConnection(s)).toUtf8();
      } catch (const daxLayer::CAPIException& e) {
        answer = "refused:" + e.GetMessageString().toUtf8();
      }
      daxLayer::CloseIdleConnections();
      ::_exit(::write(channel[1], answer.constData(), size_t(answer.size())) == answer.size() ? 0 : 4);
    }
    ::close(channel[1]);
    QByteArray answer;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answer : "the child failed: " + QByteArray::number(status);
  }
  // Another program's read (the sqlite3 library alone, as the sqlite3 shell's .backup reads the
  // database): it takes in the committed frames of the log beside the file as it opens it and, as
  // it closes, writes them into the file and removes the log.
  static void AnotherProgramReads(const QString& file) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h, "SELECT COUNT(*) FROM sqlite_schema", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(h);
    sqlite3_close(h);
  }
  // Another program's write (the sqlite3 library alone), killed once it has committed.
  static void OtherProgramKilledAfter(const QString& file, const QString& sql) {
    KilledRun([&] {
      sqlite3* h = nullptr;
      if (sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) ::_exit(3);
      sqlite3_exec(h, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
      if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(4);
    });
  }
  // Turns the file to rollback mode (as a file made from the sqlite3 shell's .dump is), with a
  // table of many pages that a transaction can change beyond the cache.
  static void RollbackMode(const QString& file) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h,
                           "PRAGMA journal_mode=DELETE; CREATE TABLE Filler (x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 "
                           "UNION ALL SELECT i + 1 FROM n WHERE i < 100) INSERT INTO Filler SELECT randomblob(3000) "
                           "FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(h);
    sqlite3_close(h);
  }
  // Another program's run (the sqlite3 library alone) on a file in rollback mode, killed in a
  // transaction that has written pages into the file: its journal, which SQLite rolls back, beside
  // the file.
  static void OtherProgramKilledWriting(const QString& file) {
    KilledRun([&] {
      sqlite3* h = nullptr;
      if (sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) ::_exit(3);
      sqlite3_exec(h, "PRAGMA cache_size=1; BEGIN; UPDATE Filler SET x = zeroblob(3000)", nullptr, nullptr, nullptr);
      if (!log::HotJournal(file)) ::_exit(5);
      ::_exit(0);  // with the connection and its transaction open
    });
  }
  // The program's run on the file, killed in the checkpoint that writes its change into the file,
  // once its note is written and writesDone of its writes are (0: before page 1, its first).
  void ProgramKilledInCheckpoint(const QString& file, const QString& sql, int writesDone) {
    const int status = RunWatched(
        [&] {
          const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(file));
          Exec(c, sql);
          g_killAtStep = writesDone;
          log::SetStepWatch(+[](const log::Step& step) {
            static long written = 0;
            if (step.kind == log::StepKind::NoteRename) written = 0;
            if (step.kind == log::StepKind::Write && step.file == log::StepFile::Database && written++ == g_killAtStep)
              ::raise(SIGKILL);
          });
          Exec(c, QStringLiteral("PRAGMA wal_checkpoint"));
          ::_exit(7);
        },
        0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    ASSERT_TRUE(log::ReadLog(file).holdsCommits);
  }
  // The sqlite3 shell's read of the file (which takes in the log beside it), killed as it closes
  // the database once it has written writesDone pages of the log into the file.
  static void ReadKilledAsItCloses(const QString& file, int writesDone) {
    const int status = KilledClosing(file, writesDone, [](sqlite3* h) {
      return sqlite3_exec(h, "SELECT COUNT(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK;
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << status;
    ASSERT_TRUE(log::ReadLog(file).holdsCommits);
  }
  // The sqlite3 shell's .restore of from into file, killed as it closes the database once it has
  // written writesDone pages of its log into the file.
  static void RestoreKilledAsItCloses(const QString& file, const QString& from, int writesDone) {
    const int status = KilledClosing(file, writesDone, [&](sqlite3* into) {
      sqlite3* source = nullptr;
      if (sqlite3_open_v2(from.toUtf8().constData(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return false;
      sqlite3_backup* b = sqlite3_backup_init(into, "main", source, "main");
      const bool done = b && sqlite3_backup_step(b, -1) == SQLITE_DONE && sqlite3_backup_finish(b) == SQLITE_OK;
      sqlite3_close(source);
      return done;
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << status;
    ASSERT_TRUE(log::ReadLog(file).holdsCommits);
  }
  // The file and every companion beside it copied away with their times (cp -p), removed, and
  // copied back the same way: new files of the same bytes and times, as a move to another file
  // system and back leaves them.
  void MovedAwayAndBack(const QString& file) {
    const QDir at = QFileInfo(file).dir();
    QDir aside(folder.filePath(QStringLiteral("aside")));
    ASSERT_TRUE(QDir().mkpath(aside.path()));
    const QString name = QFileInfo(file).fileName();
    QStringList moved;
    for (const QString& entry : Entries(at.path()))
      if (entry.startsWith(name)) moved << entry;
    for (const QString& entry : moved) {
      ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-p"), at.filePath(entry), aside.path()}), 0);
      ASSERT_TRUE(QFile::remove(at.filePath(entry)));
    }
    for (const QString& entry : moved) {
      ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-p"), aside.filePath(entry), at.path()}), 0);
    }
    ASSERT_TRUE(aside.removeRecursively());
  }
  // The folder emptied, and a new database at file (no connection of the process open).
  void FreshFile(const QString& file) {
    daxLayer::CloseIdleConnections();
    for (const QString& name : Entries(folder.path())) QFile::remove(folder.filePath(name));
    ASSERT_TRUE(QFile::copy(Settings().database, file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  }
  // Nothing with changes lies beside the file, which holds value alone and is sound.
  void ExpectTheFileAloneHolds(const QString& file, const QString& value) const {
    EXPECT_FALSE(log::ReadLog(file).holdsCommits) << "a log with changes left beside the file";
    daxLayer::ConnectionSettings alone = On(file, true);
    alone.fileAlone = true;
    const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(alone);
    EXPECT_EQ(Factor(c), value) << "the file alone";
    EXPECT_EQ(daxLayer::ExecuteSQLwithResults(c, QStringLiteral("PRAGMA quick_check"))->Value(0).toString(),
              QStringLiteral("ok"));
  }
  static void Move(const QString& from, const QString& to) {
    QFile::remove(to);
    ASSERT_TRUE(QFile::rename(from, to));
  }
  // Overwrites the file in place (its inode kept), as cp does.
  static void CopyOver(const QString& from, const QString& to) {
    QFile in(from), out(to);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::ReadWrite | QIODevice::Truncate));
    out.write(in.readAll());
  }
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }

  QTemporaryDir folder;
};

// What lies beside the file as each case leaves it, and what the program's opening and a read
// make of it: the program takes in its own log (the value its killed run committed) and refuses
// every other log or journal, naming it; the read shows what the log holds, refuses a journal,
// and neither changes a byte of the file or what lies beside it unless it took the log in.
TEST_P(SqliteLogsTest, TheProgramTakesInOnlyItsOwnLogAndAReadNone) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  enum class Program { TakesIn, Refuses, Opens };
  const QString file = folder.filePath(QStringLiteral("copy.vdb"));
  const QString other = folder.filePath(QStringLiteral("other.vdb"));
  const QString earlier = folder.filePath(QStringLiteral("earlier.vdb"));
  const QString link = folder.filePath(QStringLiteral("latest.vdb"));
  const QString dated = folder.filePath(QStringLiteral("dated/2026-12-16.vdb"));
  const auto put = [&](const QString& at) {
    ASSERT_TRUE(QFile::copy(Settings().database, at));
    QFile::setPermissions(at, QFile::ReadOwner | QFile::WriteOwner);
  };
  const struct {
    const char* what;
    std::function<void()> make;  // leaves file (or the link) with what lies beside it
    Program program;
    QString value;     // what the program's opening, or a read, finds (empty: as the copy holds it)
    QString refusal;   // the beginning of the program's refusal
    bool readRefused;  // the read refuses too (a journal)
  } cases[] = {
      {"nothing beside the file", [&] { put(file); }, Program::Opens, QString(), QString(), false},
      {"the log of the program's own run, killed after its change",
       [&] {
         put(file);
         ProgramKilledAfter(file, SetFactor(111));
       },
       Program::TakesIn, QStringLiteral("111"), QString(), false},
      {"the log SQLite began anew after the program's automatic checkpoint, the run killed after its next change",
       [&] {
         put(file);
         const int status = RunWatched(
             [&] {
               const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(file));
               // More than the automatic checkpoint's 1,000 pages in one commit: written into the
               // file as it commits, and the log begun anew by the next change.
               Exec(c, QStringLiteral("CREATE TABLE Bulk (x BLOB)"));
               Exec(c, QStringLiteral("INSERT INTO Bulk WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                      "FROM n WHERE i < 1200) SELECT randomblob(3500) FROM n"));
               const log::Log first = log::ReadLog(file);
               Exec(c, SetFactor(313));
               const log::Log second = log::ReadLog(file);
               // The second log is another: begun anew over the first, all of it in the file.
               if (!first.headerValid || !second.headerValid || first.salt1 == second.salt1) ::_exit(8);
               ::_exit(0);
             },
             0);
         ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
       },
       Program::TakesIn, QStringLiteral("313"), QString(), false},
      {"the program's log, killed again after a run that took the earlier one in",
       [&] {
         put(file);
         ProgramKilledAfter(file, SetFactor(111));
         ProgramRun(file, SetFactor(222));
         ProgramKilledAfter(file, SetFactor(333));
       },
       Program::TakesIn, QStringLiteral("333"), QString(), false},
      {"the program's log, killed while its checkpoint wrote the file (after page 1, before the change's page)",
       [&] {
         put(file);
         ProgramKilledInCheckpoint(file, SetFactor(444), 1);
       },
       Program::TakesIn, QStringLiteral("444"), QString(), false},
      {"the program's log, killed in its checkpoint, then an earlier copy put over the file",
       [&] {
         put(earlier);
         ProgramRun(earlier, SetFactor(554));
         put(file);
         ProgramKilledInCheckpoint(file, SetFactor(445), 1);
         CopyOver(earlier, file);
       },
       Program::Refuses, QString(), QStringLiteral("a write-ahead log lies beside it ("), false},
      {"the program's log, killed as its checkpoint noted page 1, before writing it",
       [&] {
         put(file);
         ProgramKilledInCheckpoint(file, SetFactor(446), 0);
       },
       Program::TakesIn, QStringLiteral("446"), QString(), false},
      {"an older log of the database, kept aside after a change, then two changes written in",
       [&] {
         put(file);
         ProgramKilledAfter(file, SetFactor(111));
         ASSERT_TRUE(QFile::copy(file + QStringLiteral("-wal"), folder.filePath(QStringLiteral("kept-wal"))));
         ProgramRun(file, SetFactor(222));
         ProgramRun(file, SetFactor(333));
         ASSERT_TRUE(QFile::copy(folder.filePath(QStringLiteral("kept-wal")), file + QStringLiteral("-wal")));
       },
       Program::Refuses, QString(), QStringLiteral("a write-ahead log lies beside it ("), false},
      {"the program's log, then an earlier copy put over the file",
       [&] {
         put(earlier);
         ProgramRun(earlier, SetFactor(554));
         put(file);
         ProgramKilledAfter(file, SetFactor(555));
         CopyOver(earlier, file);
       },
       Program::Refuses, QString(), QStringLiteral("a write-ahead log lies beside it ("), false},
      {"the program's log, then a copy moved in place of the file",
       [&] {
         put(earlier);
         ProgramRun(earlier, SetFactor(554));
         put(file);
         ProgramKilledAfter(file, SetFactor(555));
         Move(earlier, file);
       },
       Program::Refuses, QString(), QStringLiteral("a write-ahead log lies beside it ("), false},
      {"another database's log, of the program's killed run on it",
       [&] {
         put(other);
         ProgramKilledAfter(other, SetFactor(777));
         put(file);
         ProgramRun(file, SetFactor(1));
         ASSERT_TRUE(QFile::copy(other + QStringLiteral("-wal"), file + QStringLiteral("-wal")));
       },
       Program::Refuses, QString(), QStringLiteral("a write-ahead log lies beside it ("), false},
      {"the log of another program's run on the file, killed after its change",
       [&] {
         put(file);
         ProgramRun(file, SetFactor(1));
         OtherProgramKilledAfter(file, SetFactor(888));
       },
       Program::Refuses, QString(), QStringLiteral("a write-ahead log lies beside it ("), false},
      {"a log beside a file of a release before (no note)",
       [&] {
         put(file);
         OtherProgramKilledAfter(file, SetFactor(888));
       },
       Program::Refuses, QString(), QStringLiteral("a write-ahead log lies beside it ("), false},
      {"a log without a committed frame (a transaction killed before its commit)",
       [&] {
         put(file);
         Write(file + QStringLiteral("-wal"), QByteArray(5000, 'x'));
       },
       Program::Opens, QString(), QString(), false},
      // Its pages prove that it rolls nothing back (it has no header): the file alone is the database.
      {"a hot journal of no header beside a file that keeps a log",
       [&] {
         put(file);
         Write(file + QStringLiteral("-journal"), QByteArray(4096, '\x17'));
       },
       Program::Opens, QString(), QString(), false},
      {"an empty journal (none SQLite would roll back)",
       [&] {
         put(file);
         Write(file + QStringLiteral("-journal"), QByteArray());
       },
       Program::Opens, QString(), QString(), false},
      {"in rollback mode, the program's own run killed after its change: the file got its log first",
       [&] {
         put(file);
         RollbackMode(file);
         ProgramKilledAfter(file, SetFactor(121));
       },
       Program::TakesIn, QStringLiteral("121"), QString(), false},
      {"in rollback mode, the journal of another program's run on another file",
       [&] {
         put(other);
         RollbackMode(other);
         OtherProgramKilledWriting(other);
         put(file);
         RollbackMode(file);
         ASSERT_TRUE(QFile::copy(other + QStringLiteral("-journal"), file + QStringLiteral("-journal")));
       },
       Program::Refuses, QString(), QStringLiteral("and nothing was changed: a rollback journal"), true},
      {"named through a link whose file has another database's log beside it",
       [&] {
         ASSERT_TRUE(QDir().mkpath(QFileInfo(dated).absolutePath()));
         put(other);
         ProgramKilledAfter(other, SetFactor(777));
         put(dated);
         ASSERT_TRUE(QFile::copy(other + QStringLiteral("-wal"), dated + QStringLiteral("-wal")));
         ASSERT_TRUE(QFile::link(QStringLiteral("dated/2026-12-16.vdb"), link));
       },
       Program::Refuses, QString(), QStringLiteral("a write-ahead log lies beside it ("), false},
      {"named through a link to the file of the program's killed run",
       [&] {
         ASSERT_TRUE(QDir().mkpath(QFileInfo(dated).absolutePath()));
         put(dated);
         ProgramKilledAfter(dated, SetFactor(999));
         ASSERT_TRUE(QFile::link(QStringLiteral("dated/2026-12-16.vdb"), link));
       },
       Program::TakesIn, QStringLiteral("999"), QString(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    daxLayer::CloseIdleConnections();
    for (const QString& name : Entries(folder.path())) {
      QFileInfo info(folder.filePath(name));
      if (info.isDir() && !info.isSymLink())
        QDir(info.filePath()).removeRecursively();
      else
        QFile::remove(info.filePath());
    }
    c.make();
    if (HasFatalFailure()) return;
    // A journal rolled back gives the value of before the killed transaction.
    const QString original = Factor(Connect());
    daxLayer::CloseIdleConnections();
    const bool linked = QFileInfo(link).isSymLink();
    const QString named = linked ? link : file;
    const QString real = linked ? dated : file;
    const QString realFolder = QFileInfo(real).absolutePath();
    QString asCopied;
    {
      // What the file alone holds.
      daxLayer::ConnectionSettings alone = On(real, true);
      alone.fileAlone = true;
      asCopied = Factor(daxLayer::OpenConnection(alone));
      daxLayer::CloseIdleConnections();
    }
    const QByteArray bytes = Digest(real), log = Digest(real + QStringLiteral("-wal"));
    const QStringList beside = Entries(realFolder);

    // A read: the file and what lies beside it as they were. It reads through a log (another
    // database's may make it fail), and shows what the program's own log holds.
    try {
      const QString read = Factor(daxLayer::OpenConnection(On(named, true)));
      EXPECT_FALSE(c.readRefused);
      if (c.program == Program::TakesIn) {
        EXPECT_EQ(read, c.value) << "the read";
      }
    } catch (const daxLayer::CAPIException& e) {
      const QString text = e.GetMessageString();
      EXPECT_TRUE(!c.readRefused || text.contains(c.refusal)) << text.toStdString();
      EXPECT_TRUE(c.readRefused || c.program == Program::Refuses) << text.toStdString();
    }
    daxLayer::CloseIdleConnections();
    EXPECT_EQ(Digest(real), bytes) << "the read changed the file";
    EXPECT_EQ(Digest(real + QStringLiteral("-wal")), log) << "the read changed the log";
    EXPECT_EQ(Entries(realFolder), beside) << "the read left something beside the file";

    // The program's opening.
    try {
      const QString found = Factor(daxLayer::OpenConnection(On(named)));
      EXPECT_NE(c.program, Program::Refuses) << found.toStdString();
      EXPECT_EQ(found, !c.value.isEmpty() ? c.value : c.program == Program::TakesIn ? original : asCopied);
      daxLayer::CloseIdleConnections();
      EXPECT_FALSE(daxLayer::sqlitelog::ReadLog(real).holdsCommits);
      // The file alone holds it now.
      daxLayer::ConnectionSettings alone = On(real, true);
      alone.fileAlone = true;
      EXPECT_EQ(Factor(daxLayer::OpenConnection(alone)), found);
      EXPECT_EQ(daxLayer::ExecuteSQLwithResults(daxLayer::OpenConnection(alone), QStringLiteral("PRAGMA quick_check"))
                    ->Value(0)
                    .toString(),
                QStringLiteral("ok"));
    } catch (const daxLayer::CAPIException& e) {
      EXPECT_EQ(c.program, Program::Refuses) << e.GetMessageString().toStdString();
      const QString text = e.GetMessageString();
      EXPECT_TRUE(text.contains(c.refusal)) << text.toStdString();
      EXPECT_TRUE(text.contains(QStringLiteral("\"%1").arg(QFileInfo(real).canonicalFilePath())))
          << "names the file itself: " << text.toStdString();
      EXPECT_TRUE(text.contains(QLatin1String("nothing was changed"))) << text.toStdString();
      EXPECT_EQ(Digest(real), bytes) << "the refusal changed the file";
      EXPECT_EQ(Digest(real + QStringLiteral("-wal")), log) << "the refusal changed the log";
    }
    daxLayer::CloseIdleConnections();
  }
}

// A read by a user who may not write the file: SQLite cannot hold such a file in exclusive mode,
// and what it made beside the file to read a log it would leave there, in the file's
// permissions, in the way of the owner's next write. The read takes the file as it stands where
// nothing committed lies beside it, reads a log through the shared memory that lies beside it
// already, and else refuses, saying how to read it; it makes and changes nothing beside the file.
TEST_P(SqliteLogsTest, AReadOfAFileTheUserMayNotWriteLeavesNothingBesideIt) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  const QString file = folder.filePath(QStringLiteral("copy.vdb"));
  const QString shm = file + QStringLiteral("-shm");
  const struct {
    const char* what;
    std::function<void()> make;  // what lies beside the file
    bool folderReadOnly;
    const char* read;     // the value read ("" the file's as copied), or nullptr: refused
    bool writes = false;  // the program's own opening, which writes, rather than a read
  } cases[] = {
      {"nothing beside the file", [] {}, false, ""},
      {"nothing beside the file, in a folder the user may not write", [] {}, true, ""},
      {"a log without a committed frame", [&] { Write(file + QStringLiteral("-wal"), QByteArray(5000, 'x')); }, false,
       ""},
      {"another program's log with its change, and its shared memory",
       [&] { OtherProgramKilledAfter(file, SetFactor(888)); }, false, "888"},
      {"another program's log with its change alone",
       [&] {
         OtherProgramKilledAfter(file, SetFactor(888));
         QFile::remove(shm);
       },
       false, nullptr},
      {"another program's log with its change alone, in a folder the user may not write",
       [&] {
         OtherProgramKilledAfter(file, SetFactor(888));
         QFile::remove(shm);
       },
       true, nullptr},
      // The program's own opening writes from its first statement: refused before it makes a log,
      // its shared memory or a note beside the file.
      {"the program's own opening, nothing beside the file", [] {}, false, nullptr, true},
      {"the program's own opening, a log without a committed frame",
       [&] { Write(file + QStringLiteral("-wal"), QByteArray(5000, 'x')); }, false, nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    daxLayer::CloseIdleConnections();
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777));
    for (const QString& name : Entries(folder.path())) QFile::remove(folder.filePath(name));
    ASSERT_TRUE(QFile::copy(Settings().database, file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    daxLayer::ConnectionSettings alone = On(file, true);
    alone.fileAlone = true;
    const QString asCopied = Factor(daxLayer::OpenConnection(alone));
    daxLayer::CloseIdleConnections();
    c.make();
    if (HasFatalFailure()) return;
    // Everything may be read by anyone and written by no one but root; the folder written by anyone
    // unless the case says otherwise.
    for (const QString& name : Entries(folder.path()))
      QFile::setPermissions(folder.filePath(name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(folder.path(),
                          c.folderReadOnly ? QFileDevice::Permissions(0x5555) : QFileDevice::Permissions(0x7777));
    QStringList beside = Entries(folder.path());
    std::vector<QByteArray> digests;
    for (const QString& name : beside) digests.push_back(Digest(folder.filePath(name)));

    // The read, in a process of a user other than root (root may write every file).
    const QByteArray answer = OpenedAsAnotherUser(On(file, !c.writes));

    if (c.read) {
      EXPECT_EQ(QString::fromUtf8(answer), QStringLiteral("read:") + (*c.read ? QString::fromUtf8(c.read) : asCopied));
    } else if (c.writes) {
      EXPECT_TRUE(answer.startsWith("refused:") && answer.contains("cannot be written by this user")) << answer.data();
    } else {
      EXPECT_TRUE(answer.startsWith("refused:") &&
                  answer.contains("A write-ahead log with changes lies beside the database"))
          << answer.data();
      EXPECT_TRUE(answer.contains("nothing was changed")) << answer.data();
    }
    EXPECT_EQ(Entries(folder.path()), beside) << "the read left something beside the file";
    for (size_t i = 0; i < digests.size() && i < size_t(beside.size()); ++i)
      EXPECT_EQ(Digest(folder.filePath(beside[int(i)])), digests[i]) << beside[int(i)].toStdString();
  }
  QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777));
}

// A killed run's log, or its shared memory, that the next run's user may not write (another user's
// run left it, or its permissions were set): SQLite would open the database for reading alone,
// never take the log in, and fail the first write. The next run refuses, naming the file, and
// changes nothing; once the file has the database's permissions, the log is taken in.
TEST_P(SqliteLogsTest, ACompanionTheUserMayNotWriteIsNamedAndKept) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  const QString file = folder.filePath(QStringLiteral("mine.vdb"));
  // The program's opening in a process of a user other than root, who owns what lies in the folder.
  const auto open = [&] { return OpenedAsAnotherUser(On(file)); };
  for (const QString& companion : {log::LogFile(file), log::ShmFile(file)}) {
    SCOPED_TRACE(companion.toStdString());
    daxLayer::CloseIdleConnections();
    for (const QString& name : Entries(folder.path())) QFile::remove(folder.filePath(name));
    QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777));
    ASSERT_TRUE(QFile::copy(Settings().database, file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    ProgramKilledAfter(file, SetFactor(321));
    ASSERT_TRUE(QFile::exists(companion));
    for (const QString& name : Entries(folder.path())) {
      if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(folder.filePath(name)).constData(), 65534, 65534), 0);
      }
    }
    QFile::setPermissions(companion, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QStringList beside = Entries(folder.path());
    std::vector<QByteArray> digests;
    for (const QString& name : beside) digests.push_back(Digest(folder.filePath(name)));

    const QByteArray refused = open();
    EXPECT_TRUE(refused.startsWith("refused:") && refused.contains("cannot be written by this user") &&
                refused.contains(QFile::encodeName(companion)) && refused.contains("nothing was changed"))
        << refused.data();
    EXPECT_EQ(Entries(folder.path()), beside);
    for (size_t i = 0; i < digests.size() && i < size_t(beside.size()); ++i)
      EXPECT_EQ(Digest(folder.filePath(beside[int(i)])), digests[i]) << beside[int(i)].toStdString();

    QFile::setPermissions(companion, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(open(), QByteArray("read:321"));
  }
  QFile::setPermissions(folder.path(), QFileDevice::Permissions(0x7777));
}

// The note beside the database is put in place by a rename before each log the program begins. In
// a sticky folder (the system's temporary folder) a name of another user's there cannot be replaced
// by this user: the opening refuses, naming the note and its owner, and changes nothing, and a note
// put there after the opening stops the write as a write, with the same words. Where the rename
// can replace it (no sticky bit, or the note this user's own), the run writes; a leftover of
// another user's beside it is none of the program's to remove.
TEST_P(SqliteLogsTest, ANoteAnotherUserLeftBesideTheDatabaseIsNamedWithItsOwner) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's note";
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two other users";
  const uid_t runner = 65534, other = 65533;
  const QString file = folder.filePath(QStringLiteral("shared.vdb"));
  const QString note = log::NoteFile(file);
  const QString leftover = note + QStringLiteral(".1");  // pid 1 never runs the program
  enum class At { Nothing, OthersNote, RunnersNote, OthersLeftover, OthersNoteAfterOpening };
  struct Case {
    const char* what;
    mode_t folderMode;
    At at;
    bool refused;
  };
  const Case cases[] = {
      {"sticky folder, another user's note", 01777, At::OthersNote, true},
      {"sticky folder, the note put there after the opening", 01777, At::OthersNoteAfterOpening, true},
      {"sticky folder, the runner's own note", 01777, At::RunnersNote, false},
      {"sticky folder, nothing beside the file", 01777, At::Nothing, false},
      {"folder without the sticky bit, another user's note", 0777, At::OthersNote, false},
      {"folder without the sticky bit, another user's leftover note", 0777, At::OthersLeftover, false},
  };
  const auto plant = [&](const QString& path, uid_t owner) {
    Write(path, QByteArray("not the program's note\n"));
    return ::chown(QFile::encodeName(path).constData(), owner, owner) == 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    daxLayer::CloseIdleConnections();
    ::chmod(QFile::encodeName(folder.path()).constData(), 0777);
    for (const QString& name : Entries(folder.path())) QFile::remove(folder.filePath(name));
    ASSERT_TRUE(QFile::copy(Settings().database, file));
    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), runner, runner), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0600), 0);
    const uid_t owner = c.at == At::RunnersNote ? runner : other;
    const QString at = c.at == At::OthersLeftover ? leftover : note;
    if (c.at == At::OthersNote || c.at == At::RunnersNote || c.at == At::OthersLeftover) {
      ASSERT_TRUE(plant(at, owner));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), c.folderMode), 0);
    const QByteArray before = Digest(file);

    // The runner's write, in a process of its own; for the note planted after the opening, the
    // child waits for it between the opening and the write.
    std::fflush(nullptr);
    int answerPipe[2], opened[2], planted[2];
    ASSERT_EQ(::pipe(answerPipe), 0);
    ASSERT_EQ(::pipe(opened), 0);
    ASSERT_EQ(::pipe(planted), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      for (int fd : {answerPipe[0], opened[0], planted[1]}) ::close(fd);
      if (::setgroups(0, nullptr) != 0 || ::setgid(runner) != 0 || ::setuid(runner) != 0) ::_exit(3);
      QByteArray answer;
      try {
        const daxLayer::ConnectionPtr conn = daxLayer::OpenConnection(On(file));
        char go = 0;
        if (::write(opened[1], "o", 1) != 1 || ::read(planted[0], &go, 1) != 1) ::_exit(5);
        ::close(opened[1]);
        Exec(conn, SetFactor(555));
        answer = "wrote:" + Factor(conn).toUtf8();
      } catch (const daxLayer::CAPIException& e) {
        answer = "refused:" + e.GetMessageString().toUtf8();
      }
      daxLayer::CloseIdleConnections();
      ::_exit(::write(answerPipe[1], answer.constData(), size_t(answer.size())) == answer.size() ? 0 : 4);
    }
    for (int fd : {answerPipe[1], opened[1], planted[0]}) ::close(fd);
    // Whether the child opened (or failed to, closing its end).
    char step = 0;
    const bool childOpened = ::read(opened[0], &step, 1) == 1;
    ::close(opened[0]);
    if (childOpened && c.at == At::OthersNoteAfterOpening) {
      EXPECT_TRUE(plant(note, other));
    }
    if (childOpened) {
      EXPECT_EQ(::write(planted[1], "p", 1), 1);
    }
    ::close(planted[1]);
    QByteArray answer;
    char buffer[4096];
    for (ssize_t got; (got = ::read(answerPipe[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, got);
    ::close(answerPipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    if (c.refused) {
      EXPECT_TRUE(answer.startsWith("refused:")) << answer.data();
      EXPECT_TRUE(answer.contains(QFile::encodeName(note)) && answer.contains("belongs to another user (user 65533)") &&
                  answer.contains("sticky bit"))
          << answer.data();
      // Never called a read: the run stopped at a write.
      EXPECT_FALSE(answer.contains("could not be read")) << answer.data();
      if (c.at == At::OthersNote) {
        EXPECT_TRUE(answer.contains("nothing was changed")) << answer.data();
        EXPECT_EQ(Digest(file), before);
        EXPECT_EQ(Entries(folder.path()), QStringList({QStringLiteral("shared.vdb"),
                                                       QStringLiteral("shared.vdb-lognote")}));
      }
      EXPECT_EQ(platform::EntryAt(note).owner, other);
    } else {
      EXPECT_EQ(answer, QByteArray("wrote:555"));
      EXPECT_EQ(platform::EntryAt(note).owner, runner) << "the note is the runner's after its write";
      if (c.at == At::OthersLeftover) {
        EXPECT_EQ(platform::EntryAt(leftover).owner, other) << "another user's leftover removed";
      }
    }
  }
  ::chmod(QFile::encodeName(folder.path()).constData(), 0777);
}

// Another program that holds the file for a moment (its own opening's hold, a read in exclusive
// mode) has not got it open: the opening waits for it, as SQLite would, and then judges the log
// beside the file, which SQLite would otherwise take in once the moment passed.
TEST_P(SqliteLogsTest, AnOpeningWaitsOutAMomentsHoldAndStillJudgesTheLog) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  const QString file = folder.filePath(QStringLiteral("copy.vdb"));
  const QString other = folder.filePath(QStringLiteral("other.vdb"));
  for (const QString& at : {file, other}) {
    ASSERT_TRUE(QFile::copy(Settings().database, at));
    QFile::setPermissions(at, QFile::ReadOwner | QFile::WriteOwner);
  }
  ProgramKilledAfter(other, SetFactor(777));
  ProgramRun(file, SetFactor(1));
  ASSERT_TRUE(QFile::copy(other + QStringLiteral("-wal"), file + QStringLiteral("-wal")));
  const QByteArray bytes = Digest(file), log = Digest(file + QStringLiteral("-wal"));

  daxLayer::CloseIdleConnections();
  std::fflush(nullptr);
  int held[2];
  ASSERT_EQ(::pipe(held), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // The locks SQLite and the program take, held for a moment.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x40000000;
    lock.l_len = 512;
    const bool locked = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0;
    const char said = locked ? 'y' : 'n';
    if (::write(held[1], &said, 1) != 1 || !locked) ::_exit(3);
    ::usleep(400000);
    ::_exit(0);
  }
  char said = 0;
  ASSERT_EQ(::read(held[0], &said, 1), 1);
  ASSERT_EQ(said, 'y');
  try {
    const QString found = Factor(daxLayer::OpenConnection(On(file)));
    ADD_FAILURE() << "opened, and read " << found.toStdString();
  } catch (const daxLayer::CAPIException& e) {
    EXPECT_TRUE(e.GetMessageString().contains(QLatin1String("a write-ahead log lies beside it (")))
        << e.GetMessageString().toStdString();
  }
  daxLayer::CloseIdleConnections();
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(held[0]);
  ::close(held[1]);
  EXPECT_EQ(Digest(file), bytes) << "the opening changed the file";
  EXPECT_EQ(Digest(file + QStringLiteral("-wal")), log) << "the opening changed the log";
}

// Threads of one process open and close connections of one file at once, none open before them:
// the process's check of what lies beside the file, its hold of the file and its own log are
// one opening at a time, so that no opening takes a log that another thread's connection writes
// for a stranger's, starts a log under it, or lets go of its locks. Every write is kept, and the
// file is whole.
TEST_P(SqliteLogsTest, ThreadsOpeningOneFileAtOnceEachFindItTheirOwn) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  const QString file = folder.filePath(QStringLiteral("shared.vdb"));
  ASSERT_TRUE(QFile::copy(Settings().database, file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  Exec(daxLayer::OpenConnection(On(file)), QStringLiteral("CREATE TABLE Written (thread INTEGER, round INTEGER)"));
  daxLayer::CloseIdleConnections();
  constexpr int kThreads = 6, kRounds = 40;
  std::atomic<int> failures{0};
  std::vector<QString> reasons(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        try {
          // Each round opens anew: off the application thread no connection waits open.
          const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(file));
          Exec(c, QStringLiteral("INSERT INTO Written VALUES (%1, %2)").arg(t).arg(round));
        } catch (const daxLayer::CAPIException& e) {
          ++failures;
          reasons[t] = e.GetMessageString();
          return;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const QString& reason : reasons) EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
  EXPECT_EQ(failures.load(), 0);
  daxLayer::CloseIdleConnections();
  const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(file));
  EXPECT_EQ(daxLayer::ExecuteSQLwithResults(c, QStringLiteral("SELECT COUNT(*) FROM Written"))->Value(0).toInt(),
            kThreads * kRounds);
  EXPECT_EQ(daxLayer::ExecuteSQLwithResults(c, QStringLiteral("PRAGMA integrity_check"))->Value(0).toString(),
            QStringLiteral("ok"));
}

// A run killed as it put its note in place leaves the note under its own name: a read leaves it
// (reads write nothing), the program's next opening removes it whether or not it writes, and the
// note in place and every commit stay.
TEST_P(SqliteLogsTest, ANoteLeftUnderAKilledRunsNameGoesWithTheNextOpening) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's note";
  const QString file = folder.filePath(QStringLiteral("noted.vdb"));
  ASSERT_TRUE(QFile::copy(Settings().database, file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  ProgramRun(file, SetFactor(61));
  const int status = RunWatched(
      [&] {
        log::SetStepWatch(+[](const log::Step& step) {
          if (step.kind == log::StepKind::NoteRename) ::raise(SIGKILL);
        });
        Exec(daxLayer::OpenConnection(On(file)), SetFactor(62));
      },
      0);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  const auto leftovers = [&] {
    return QDir(folder.path())
        .entryList({QFileInfo(log::NoteFile(file)).fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
  };
  ASSERT_EQ(leftovers().size(), 1);
  const QByteArray note = Digest(log::NoteFile(file));
  EXPECT_EQ(Factor(daxLayer::OpenConnection(On(file, true))), QStringLiteral("61"));
  daxLayer::CloseIdleConnections();
  EXPECT_EQ(leftovers().size(), 1) << "a read removed it";
  EXPECT_EQ(Factor(daxLayer::OpenConnection(On(file))), QStringLiteral("61"));
  daxLayer::CloseIdleConnections();
  EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
  EXPECT_EQ(Digest(log::NoteFile(file)), note);
}

// The moment of the race above, made to happen: an opening judges the log its killed run left
// (the only connection of the process then), lets go of the process's hold of its openings, and
// before its first read another thread's connection opens, commits and closes, which writes the
// log into the file and removes it. The opening then finds no log where it judged one with
// changes: the log is the program's own, left by its own connection, and the opening reads on.
namespace opened_race {
std::function<void()> g_between;
std::thread::id g_judging;
void Between(const QString&) {
  if (std::this_thread::get_id() == g_judging && g_between) std::exchange(g_between, nullptr)();
}
}  // namespace opened_race

TEST_P(SqliteLogsTest, AnotherThreadsCloseBetweenAnOpeningsLookAndItsFirstReadIsTheProgramsOwn) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  const QString file = folder.filePath(QStringLiteral("shared.vdb"));
  ASSERT_TRUE(QFile::copy(Settings().database, file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  Exec(daxLayer::OpenConnection(On(file)), QStringLiteral("CREATE TABLE Written (thread INTEGER, round INTEGER)"));
  daxLayer::CloseIdleConnections();
  for (const bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "a read" : "the program's opening");
    ProgramKilledAfter(file, QStringLiteral("INSERT INTO Written VALUES (0, %1)").arg(int(readOnly)));
    bool closed = false;
    opened_race::g_judging = std::this_thread::get_id();
    opened_race::g_between = [&] {
      std::thread([&] {
        const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(file));
        Exec(c, QStringLiteral("INSERT INTO Written VALUES (1, %1)").arg(int(readOnly)));
      }).join();
      closed = !QFile::exists(file + QStringLiteral("-wal"));
    };
    log::SetOpenedWatch(&opened_race::Between);
    try {
      const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(file, readOnly));
      EXPECT_EQ(daxLayer::ExecuteSQLwithResults(c, QStringLiteral("SELECT COUNT(*) FROM Written"))->Value(0).toInt(),
                2 * (int(readOnly) + 1));
    } catch (const daxLayer::CAPIException& e) {
      ADD_FAILURE() << "refused: " << e.GetMessageString().toStdString();
    }
    log::SetOpenedWatch(nullptr);
    EXPECT_TRUE(closed) << "the other thread's close left the log beside the file";
    EXPECT_FALSE(opened_race::g_between) << "the opening was not watched between its look and its first read";
    daxLayer::CloseIdleConnections();
  }
  // The same log put back by hand after that close is another's: still refused.
  ProgramKilledAfter(file, QStringLiteral("INSERT INTO Written VALUES (0, 2)"));
  const QString kept = folder.filePath(QStringLiteral("kept-wal"));
  ASSERT_TRUE(QFile::copy(file + QStringLiteral("-wal"), kept));
  opened_race::g_between = [&] {
    std::thread([&] { Exec(daxLayer::OpenConnection(On(file)), QStringLiteral("INSERT INTO Written VALUES (1, 2)")); })
        .join();
    ASSERT_FALSE(QFile::exists(file + QStringLiteral("-wal")));
    ASSERT_TRUE(QFile::copy(kept, file + QStringLiteral("-wal")));
  };
  log::SetOpenedWatch(&opened_race::Between);
  try {
    const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(file));
    Exec(c, QStringLiteral("INSERT INTO Written VALUES (2, 2)"));
    ADD_FAILURE() << "a log put beside the file after the look was taken in";
  } catch (const daxLayer::CAPIException& e) {
    // Looked at again, it is judged for what it is.
    EXPECT_TRUE(e.GetMessageString().contains(QLatin1String("an older copy of the log")))
        << e.GetMessageString().toStdString();
  }
  log::SetOpenedWatch(nullptr);
  daxLayer::CloseIdleConnections();
  QFile::remove(file + QStringLiteral("-wal"));
  QFile::remove(file + QStringLiteral("-shm"));

  // Another process there instead (the sqlite3 shell), which takes the log in, commits and closes:
  // no close of this process tells of it, and the opening looks again.
  const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  if (shell.isEmpty()) GTEST_SKIP() << "no sqlite3 shell";
  ProgramKilledAfter(file, QStringLiteral("INSERT INTO Written VALUES (0, 3)"));
  opened_race::g_between = [&] {
    QProcess p;
    p.start(shell, {file, QStringLiteral("INSERT INTO Written VALUES (1, 3)")});
    ASSERT_TRUE(p.waitForFinished(testsupport::kEventWaitMs));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    ASSERT_FALSE(QFile::exists(file + QStringLiteral("-wal")));
  };
  log::SetOpenedWatch(&opened_race::Between);
  try {
    const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(file));
    EXPECT_EQ(daxLayer::ExecuteSQLwithResults(c, QStringLiteral("SELECT COUNT(*) FROM Written WHERE round = 3"))
                  ->Value(0)
                  .toInt(),
              2);
  } catch (const daxLayer::CAPIException& e) {
    ADD_FAILURE() << "refused: " << e.GetMessageString().toStdString();
  }
  log::SetOpenedWatch(nullptr);
  EXPECT_FALSE(opened_race::g_between);
  daxLayer::CloseIdleConnections();
}

// The rows a table of kills writes and reads: KillTable(n, pad), in a copy of the test's database
// made as the case asks (in WAL mode, or in rollback mode as a file made from .dump is).
QString KillBase(const QString& from, const QString& at, bool rollback) {
  if (!QFile::copy(from, at)) return QStringLiteral("copy failed");
  QFile::setPermissions(at, QFile::ReadOwner | QFile::WriteOwner);
  sqlite3* h = nullptr;
  if (sqlite3_open_v2(at.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    return QStringLiteral("open failed");
  const QByteArray sql = QByteArray("CREATE TABLE KillTable (n INTEGER, pad TEXT); PRAGMA wal_checkpoint(TRUNCATE);") +
                         (rollback ? "PRAGMA journal_mode=DELETE;" : "");
  char* error = nullptr;
  const int rc = sqlite3_exec(h, sql.constData(), nullptr, nullptr, &error);
  const QString why = rc == SQLITE_OK ? QString() : QString::fromUtf8(error);
  sqlite3_free(error);
  sqlite3_close(h);
  return why;
}

// A run of the program that commits rows in one transaction, then ends as a run ends (its
// connection idle, which writes the log into the file, then closed).
void WriteKillRows(const daxLayer::ConnectionSettings& s, int rows) {
  {
    const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(s);
    c->BeginTrans();
    Exec(c,
         QStringLiteral("INSERT INTO KillTable (n, pad) WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k "
                        "WHERE i < ?) SELECT i, printf('%0200d', i) FROM k"),
         {rows});
    c->CommitTrans();
  }
  daxLayer::CloseIdleConnections();
}

// A run of the program killed at each step of its writes (each write and sync of its transaction,
// of its checkpoints, of its note, and the header that gives a file in rollback mode its log), in
// WAL and in rollback mode, for one row and for 20,000: the next run opens the database (takes the
// log in, without a word from the user), and holds the rows exactly where the killed run had
// committed them, by the model: the transaction counts once its commit frame is whole in the log.
// The file alone holds them after that run, and is whole.
TEST_P(SqliteLogsTest, AKilledRunLosesNoCommitAndStopsNoRun) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  const QString file = folder.filePath(QStringLiteral("killed.vdb"));
  const QString movedFolder = folder.filePath(QStringLiteral("moved"));
  // A folder on another file system than the test's, where there is one.
  std::optional<QTemporaryDir> elsewhere;
  if (QFileInfo(QStringLiteral("/dev/shm")).isWritable() &&
      platform::StampOf(QStringLiteral("/dev/shm")).identity.device != platform::StampOf(folder.path()).identity.device)
    elsewhere.emplace(QStringLiteral("/dev/shm/vardolin-moved-XXXXXX"));
  const auto clear = [&] {
    daxLayer::CloseIdleConnections();
    QDir(movedFolder).removeRecursively();
    for (const QString& name : Entries(folder.path())) QFile::remove(folder.filePath(name));
    if (elsewhere)
      for (const QString& name : Entries(elsewhere->path())) QFile::remove(elsewhere->filePath(name));
  };
  // What may happen to the file between the killed run and the next, none of which changes a byte
  // of it (each kill gets one, in turn): its permissions set, a second name made and removed (as
  // a snapshot tool does), its access time set and its modification time put back, or cut to
  // whole seconds (as a copy to a file system of coarser times leaves it), its folder moved with
  // everything in it, on its file system or to another (a copy of each, then the old removed); and
  // where the run was killed in its checkpoint, another program's read (the sqlite3 shell's
  // .backup), which ends the checkpoint and removes the log.
  // Returns the path the next run opens.
  enum class After {
    Nothing,
    Permissions,
    NameMadeAndRemoved,
    TimesSet,
    FolderMoved,
    TimesCutToSeconds,
    FolderMovedToAnotherFileSystem,
    AnotherProgramReads
  };
  const After afters[] = {After::Nothing,
                          After::Permissions,
                          After::NameMadeAndRemoved,
                          After::TimesSet,
                          After::FolderMoved,
                          After::TimesCutToSeconds,
                          After::FolderMovedToAnotherFileSystem};
  const auto happen = [&](After after) -> QString {
    switch (after) {
      case After::Nothing:
        break;
      case After::Permissions:
        EXPECT_EQ(::chmod(QFile::encodeName(file).constData(), 0600), 0);
        break;
      case After::NameMadeAndRemoved: {
        const QByteArray second = QFile::encodeName(folder.filePath(QStringLiteral("snapshot.vdb")));
        EXPECT_EQ(::link(QFile::encodeName(file).constData(), second.constData()), 0);
        EXPECT_EQ(::unlink(second.constData()), 0);
        break;
      }
      case After::TimesSet: {
        const platform::FileStamp stamp = platform::StampOf(file);
        const struct timespec times[2] = {{0, UTIME_NOW},
                                          {time_t(stamp.modifiedNs / 1000000000), long(stamp.modifiedNs % 1000000000)}};
        EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
        break;
      }
      case After::FolderMoved: {
        // The folder's entries into another folder on the same device, all together.
        EXPECT_TRUE(QDir().mkdir(movedFolder));
        for (const QString& name : Entries(folder.path())) {
          if (name != QLatin1String("moved")) {
            EXPECT_TRUE(QFile::rename(folder.filePath(name), QDir(movedFolder).filePath(name))) << name.toStdString();
          }
        }
        return QDir(movedFolder).filePath(QStringLiteral("killed.vdb"));
      }
      case After::TimesCutToSeconds: {
        const platform::FileStamp stamp = platform::StampOf(file);
        const struct timespec times[2] = {{0, UTIME_NOW}, {time_t(stamp.modifiedNs / 1000000000), 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
        break;
      }
      case After::FolderMovedToAnotherFileSystem: {
        if (!elsewhere) break;
        for (const QString& name : Entries(folder.path())) {
          if (name == QLatin1String("moved")) continue;
          EXPECT_TRUE(QFile::copy(folder.filePath(name), elsewhere->filePath(name))) << name.toStdString();
          EXPECT_TRUE(QFile::remove(folder.filePath(name))) << name.toStdString();
        }
        return elsewhere->filePath(QStringLiteral("killed.vdb"));
      }
      case After::AnotherProgramReads:
        AnotherProgramReads(file);
        break;
    }
    return file;
  };
  for (const bool rollback : {false, true}) {
    for (const int rows : {1, 20000}) {
      SCOPED_TRACE(QStringLiteral("%1, %2 rows").arg(rollback ? "rollback mode" : "WAL mode").arg(rows).toStdString());
      clear();
      ASSERT_EQ(KillBase(Settings().database, file, rollback), QString());
      std::vector<StepRecord> steps;
      const int whole = RunWatched([&] { WriteKillRows(On(file), rows); }, 0, &steps);
      ASSERT_TRUE(WIFEXITED(whole) && WEXITSTATUS(whole) == 0) << whole;
      // The model: the step that writes the page of the commit frame (the one after its header).
      long committing = 0;
      for (size_t i = 0; i + 1 < steps.size() && committing == 0; ++i)
        if (steps[i].commitFrame) committing = long(i) + 2;
      ASSERT_GT(committing, 0) << "no commit frame among " << steps.size() << " steps";
      // Every step for one row; for 20,000 rows every step but the frames' (the first, those
      // around the commit and the last of each kind of step and file kept).
      std::set<long> chosen;
      std::map<std::pair<int, int>, std::vector<long>> byKind;
      for (size_t i = 0; i < steps.size(); ++i) byKind[{steps[i].kind, steps[i].file}].push_back(long(i) + 1);
      for (const auto& [kind, at] : byKind) {
        const bool frames = kind.first == int(log::StepKind::Write) && kind.second == int(log::StepFile::Log);
        if (rows == 1 || (!frames && at.size() <= 8)) {
          chosen.insert(at.begin(), at.end());
          continue;
        }
        for (const size_t i : {size_t(0), size_t(1), at.size() / 2, at.size() - 1})
          chosen.insert(at[qMin(i, at.size() - 1)]);
      }
      for (long k = committing - 2; k <= committing + 1; ++k) chosen.insert(k);
      std::set<int> kinds;
      for (const long k : chosen) {
        if (k < 1 || k > long(steps.size())) continue;
        const StepRecord& step = steps[size_t(k - 1)];
        kinds.insert(step.kind);
        // A kill in the checkpoint (or as its note is put in place), then another program's read as
        // well, which writes the rest of the log into the file and removes it.
        std::vector<After> thens{afters[size_t(k) % std::size(afters)]};
        if (k > committing &&
            (step.file == int(log::StepFile::Database) || step.kind == int(log::StepKind::NoteRename)))
          thens.push_back(After::AnotherProgramReads);
        for (const After after : thens) {
          SCOPED_TRACE(QStringLiteral("killed at step %1 of %2 (kind %3, file %4, offset %5), then %6")
                           .arg(k)
                           .arg(steps.size())
                           .arg(step.kind)
                           .arg(step.file)
                           .arg(step.offset)
                           .arg(int(after))
                           .toStdString());
          clear();
          ASSERT_EQ(KillBase(Settings().database, file, rollback), QString());
          const int status = RunWatched([&] { WriteKillRows(On(file), rows); }, k);
          ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
          const QString next = happen(after);
          const int expected = k > committing ? rows : 0;
          try {
            const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(next));
            EXPECT_EQ(persisttest::Count(c, QStringLiteral("KillTable")), expected);
          } catch (const daxLayer::CAPIException& e) {
            ADD_FAILURE() << "the next run was refused: " << e.GetMessageString().toStdString();
            continue;
          }
          daxLayer::CloseIdleConnections();
          EXPECT_FALSE(log::ReadLog(next).holdsCommits) << "the next run left a log with changes";
          daxLayer::ConnectionSettings alone = On(next, true);
          alone.fileAlone = true;
          const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(alone);
          EXPECT_EQ(persisttest::Count(c, QStringLiteral("KillTable")), expected) << "the file alone";
          EXPECT_EQ(daxLayer::ExecuteSQLwithResults(c, QStringLiteral("PRAGMA quick_check"))->Value(0).toString(),
                    QStringLiteral("ok"));
        }
      }
      // The kinds of step the run takes were each killed at: the note's, the log's and the
      // checkpoint's (and the header's that gives a file in rollback mode its log).
      for (const log::StepKind kind :
           {log::StepKind::NoteWrite, log::StepKind::NoteRename, log::StepKind::Write, log::StepKind::Sync})
        EXPECT_TRUE(kinds.count(int(kind))) << "no kill at a step of kind " << int(kind);
      if (rollback) {
        EXPECT_TRUE(kinds.count(int(log::StepKind::Convert)));
      }
    }
  }
}

// A run of the program killed at each step of its writes; then a copy of the file alone, changed by
// another program where the killed run wrote nothing (its size and page 1 kept), put over it in
// place (its inode kept) with its modification time put back: the next run never writes the killed
// run's log into it. It refuses, changing nothing, or opens the copy as it was put there.
TEST_P(SqliteLogsTest, AKilledRunsLogIsNeverWrittenIntoAChangedCopyPutOverItsFile) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  const QString file = folder.filePath(QStringLiteral("killed.vdb"));
  const QString changed = folder.filePath(QStringLiteral("changed.vdb"));
  const auto clear = [&] {
    daxLayer::CloseIdleConnections();
    for (const QString& name : Entries(folder.path())) QFile::remove(folder.filePath(name));
  };
  clear();
  ASSERT_EQ(KillBase(Settings().database, file, false), QString());
  std::vector<StepRecord> steps;
  const int whole = RunWatched([&] { WriteKillRows(On(file), 1); }, 0, &steps);
  ASSERT_TRUE(WIFEXITED(whole) && WEXITSTATUS(whole) == 0) << whole;
  int refused = 0;
  for (long k = 1; k <= long(steps.size()); ++k) {
    SCOPED_TRACE(QStringLiteral("killed at step %1 of %2").arg(k).arg(steps.size()).toStdString());
    clear();
    ASSERT_EQ(KillBase(Settings().database, file, false), QString());
    const int status = RunWatched([&] { WriteKillRows(On(file), 1); }, k);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    // The copy, changed by the sqlite3 library alone (a file killed in its checkpoint may not open).
    ASSERT_TRUE(QFile::copy(file, changed));
    int copyRows = -1;
    {
      sqlite3* h = nullptr;
      const bool opened =
          sqlite3_open_v2(changed.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
      const bool set =
          opened && sqlite3_exec(h, SetFactor(777).toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
      sqlite3_stmt* count = nullptr;
      if (set && sqlite3_prepare_v2(h, "SELECT COUNT(*) FROM KillTable", -1, &count, nullptr) == SQLITE_OK &&
          sqlite3_step(count) == SQLITE_ROW)
        copyRows = sqlite3_column_int(count, 0);
      sqlite3_finalize(count);
      sqlite3_close(h);
    }
    if (copyRows < 0 || QFileInfo(changed).size() != QFileInfo(file).size()) continue;
    const platform::FileStamp stamp = platform::StampOf(file);
    CopyOver(changed, file);
    const struct timespec times[2] = {{0, UTIME_NOW},
                                      {time_t(stamp.modifiedNs / 1000000000), long(stamp.modifiedNs % 1000000000)}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    const QByteArray bytes = Digest(file);
    try {
      const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(file));
      EXPECT_EQ(Factor(c), QStringLiteral("777"));
      EXPECT_EQ(persisttest::Count(c, QStringLiteral("KillTable")), copyRows) << "the log was written into the copy";
      EXPECT_EQ(daxLayer::ExecuteSQLwithResults(c, QStringLiteral("PRAGMA quick_check"))->Value(0).toString(),
                QStringLiteral("ok"));
    } catch (const daxLayer::CAPIException& e) {
      ++refused;
      EXPECT_TRUE(e.GetMessageString().contains(QLatin1String("othing was changed")))
          << e.GetMessageString().toStdString();
      EXPECT_EQ(Digest(file), bytes) << "the refusal changed the file";
    }
  }
  // The kills past the commit, before the run removed its log, leave one to refuse.
  EXPECT_GT(refused, 0);
}

// A copy put over the file, or another database's log put over the file's log, while a run of the
// program has them open (cp keeps the inode): the run's checkpoint writes nothing into the file; the
// run's log (or what lies in its place) stays beside the file, which holds what it held, the run says
// so as it ends, and the next opening refuses the log.
TEST_P(SqliteLogsTest, ACopyPutOverAFileOrItsLogInUseGetsNothingWrittenIn) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  const QString file = folder.filePath(QStringLiteral("used.vdb"));
  const QString other = folder.filePath(QStringLiteral("other.vdb"));
  const struct {
    const char* what;
    bool overLog;  // put over the log (else over the file)
    const char* said;
  } cases[] = {
      {"an earlier copy put over the file", false, "no longer holds what it held when this run began"},
      {"another database's log put over the file's log", true, "was replaced or written over"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    daxLayer::CloseIdleConnections();
    for (const QString& name : Entries(folder.path())) QFile::remove(folder.filePath(name));
    for (const QString& at : {file, other}) {
      ASSERT_TRUE(QFile::copy(Settings().database, at));
      QFile::setPermissions(at, QFile::ReadOwner | QFile::WriteOwner);
    }
    ProgramRun(other, SetFactor(901));
    ProgramRun(file, SetFactor(902));
    // Another database's log, longer than the run's (SQLite reads no frame past a log's end).
    if (c.overLog)
      ProgramKilledAfter(other, QStringLiteral("CREATE TABLE Big AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
                                               "i + 1 FROM n WHERE i < 50) SELECT randomblob(3000) AS x FROM n"));
    const QString from = c.overLog ? log::LogFile(other) : other;
    const QString to = c.overLog ? log::LogFile(file) : file;
    const QByteArray fileBefore = c.overLog ? Digest(file) : Digest(other);
    {
      const daxLayer::ConnectionPtr connection = daxLayer::OpenConnection(On(file));
      Exec(connection, SetFactor(903));
      // Put over by another process: a descriptor of this one closed on the file would let go of
      // the connection's locks.
      std::fflush(nullptr);
      const pid_t child = ::fork();
      if (child == 0) {
        QFile in(from), out(to);
        const bool done = in.open(QIODevice::ReadOnly) && out.open(QIODevice::ReadWrite | QIODevice::Truncate) &&
                          out.write(in.readAll()) == in.size();
        ::_exit(done ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      try {
        daxLayer::ExecuteSQLwithResults(connection, QStringLiteral("PRAGMA wal_checkpoint"));
        ADD_FAILURE() << "the checkpoint was not refused";
      } catch (const daxLayer::CAPIException& e) {
        EXPECT_TRUE(e.GetMessageString().contains(QLatin1String(c.said))) << e.GetMessageString().toStdString();
      }
    }
    daxLayer::CloseIdleConnections();  // its last checkpoint, as it closes, refused too
    // The run says so as it ends: its last changes are not in the file.
    const QStringList unwritten = daxLayer::TakeUnwrittenLogLines();
    ASSERT_EQ(unwritten.size(), 1) << unwritten.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(unwritten[0].contains(QLatin1Char('"') + file + QLatin1Char('"')) &&
                unwritten[0].contains(QLatin1String(c.said)))
        << unwritten[0].toStdString();
    EXPECT_EQ(Digest(file), fileBefore) << "the run wrote into the file";
    EXPECT_TRUE(log::ReadLog(file).holdsCommits) << "the log left the file's side";
    try {
      daxLayer::OpenConnection(On(file));
      ADD_FAILURE() << "the log was taken into the file";
    } catch (const daxLayer::CAPIException& e) {
      EXPECT_TRUE(e.GetMessageString().contains(QLatin1String("a write-ahead log lies beside it (")))
          << e.GetMessageString().toStdString();
    }
    daxLayer::CloseIdleConnections();
    EXPECT_EQ(Digest(file), fileBefore);
  }
}

// The database file moved to another name while a run of the program has it open, between its
// commit and its checkpoint: as the checkpoint's note is put in place (the note looked at the path
// a moment before), or once the checkpoint wrote its pages into the file it has open. No commit is
// lost, and the run says where its changes are: in its log beside the path, nothing written into
// the moved file; or in the moved file (and in the log too). Put back at its name, the file is
// opened with every commit, and no log with changes is left beside it.
TEST_P(SqliteLogsTest, AFileMovedUnderARunsCheckpointLosesNoCommitAndIsSaidAsItIs) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  const QString file = folder.filePath(QStringLiteral("moving.vdb"));
  const QString away = folder.filePath(QStringLiteral("away.vdb"));
  static QByteArray s_from, s_to;
  static log::StepKind s_kind;
  static log::StepFile s_file;
  static bool s_moved = false;
  const struct {
    const char* what;
    log::StepKind kind;
    log::StepFile at;
    bool written;  // the moved file holds the change
    const char* said;
  } cases[] = {
      {"moved as the checkpoint's note is put in place", log::StepKind::NoteRename, log::StepFile::Note, false,
       "stay in its write-ahead log beside the file and were not written into it: the database"},
      {"moved once the checkpoint wrote its pages, as it syncs them", log::StepKind::Sync, log::StepFile::Database,
       true, "were written into the database file the run had open, which no longer lies at that name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(FreshFile(file));
    daxLayer::TakeUnwrittenLogLines();  // what the closes said
    ProgramRun(file, SetFactor(401));
    {
      const daxLayer::ConnectionPtr connection = daxLayer::OpenConnection(On(file));
      Exec(connection, SetFactor(402));
      s_from = QFile::encodeName(file);
      s_to = QFile::encodeName(away);
      s_kind = c.kind;
      s_file = c.at;
      s_moved = false;
      // Moved by this process: a rename closes no descriptor, so the connection keeps its locks.
      log::SetStepWatch(+[](const log::Step& step) {
        if (!s_moved && step.kind == s_kind && step.file == s_file)
          s_moved = ::rename(s_from.constData(), s_to.constData()) == 0;
      });
      try {
        daxLayer::ExecuteSQLwithResults(connection, QStringLiteral("PRAGMA wal_checkpoint"));
      } catch (const daxLayer::CAPIException&) {}
      log::SetStepWatch(nullptr);
      ASSERT_TRUE(s_moved);
    }
    daxLayer::CloseIdleConnections();  // its last checkpoint, as it closes, refused too
    const QStringList lines = daxLayer::TakeUnwrittenLogLines();
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines[0].contains(QLatin1String(c.said)) && lines[0].contains(QLatin1Char('"') + file + '"'))
        << lines[0].toStdString();
    {
      daxLayer::ConnectionSettings alone = On(away, true);
      alone.fileAlone = true;
      EXPECT_EQ(Factor(daxLayer::OpenConnection(alone)), c.written ? QStringLiteral("402") : QStringLiteral("401"))
          << "the moved file alone";
    }
    daxLayer::CloseIdleConnections();
    Move(away, file);
    EXPECT_EQ(Factor(daxLayer::OpenConnection(On(file))), QStringLiteral("402"));
    daxLayer::CloseIdleConnections();
    ExpectTheFileAloneHolds(file, QStringLiteral("402"));
  }
}

// An older log of the program's put back beside the file is refused, and the line says what the
// file holds of it, read from the pages: all of them (a copy kept aside and put back after a run
// took the log in), so removing it loses nothing; or not (the log moved aside after its run was
// killed, a run of the program since, then the log put back), so no line says the file holds it.
TEST_P(SqliteLogsTest, AnOlderLogIsRefusedSayingWhatTheFileHoldsOfIt) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  const QString file = folder.filePath(QStringLiteral("older.vdb"));
  const QString aside = folder.filePath(QStringLiteral("aside-wal"));
  const struct {
    const char* what;
    bool moved;           // the log moved aside (else a copy of it kept aside)
    QStringList between;  // the runs between
    bool inFile;          // the file then holds every page of the log
    QString afterRemove;  // what the file holds once the log is removed, as the line says
  } cases[] = {
      {"a copy kept aside, a run that took the log in, one that wrote other pages",
       false,
       {QStringLiteral("SELECT 1"), QStringLiteral("CREATE TABLE Other (x)")},
       true,
       QStringLiteral("191")},
      {"the log moved aside, a run without it", true, {SetFactor(192)}, false, QStringLiteral("192")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(FreshFile(file));
    ProgramKilledAfter(file, SetFactor(191));
    if (c.moved) {
      ASSERT_TRUE(QFile::rename(log::LogFile(file), aside));
      QFile::remove(log::ShmFile(file));
    } else {
      ASSERT_TRUE(QFile::copy(log::LogFile(file), aside));
    }
    for (const QString& run : c.between) ProgramRun(file, run);
    ASSERT_FALSE(QFile::exists(log::LogFile(file)));
    ASSERT_TRUE(QFile::rename(aside, log::LogFile(file)));
    const QByteArray bytes = Digest(file);
    QString said;
    try {
      daxLayer::OpenConnection(On(file));
      ADD_FAILURE() << "the older log was taken in";
    } catch (const daxLayer::CAPIException& e) {
      said = e.GetMessageString();
    }
    daxLayer::CloseIdleConnections();
    EXPECT_EQ(Digest(file), bytes);
    EXPECT_EQ(said.contains(QLatin1String("the file holds every page of it")), c.inFile) << said.toStdString();
    EXPECT_FALSE(said.contains(QLatin1String("the file holds all of it"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QLatin1String("emove \""))) << said.toStdString();
    // The remedy that keeps the file as it stands.
    QFile::remove(log::LogFile(file));
    QFile::remove(log::ShmFile(file));
    const daxLayer::ConnectionPtr after = daxLayer::OpenConnection(On(file));
    EXPECT_EQ(Factor(after), c.afterRemove);
    EXPECT_EQ(daxLayer::ExecuteSQLwithResults(after, QStringLiteral("PRAGMA quick_check"))->Value(0).toString(),
              QStringLiteral("ok"));
  }
}

// A killed run's file and log copied aside together, the database used on, then the two put back:
// the opening takes the log in and the run writes it into the file as it ends, whatever later runs
// wrote. With nothing between but the run that wrote that log in, the pair cannot be told from a
// copy of the file restored alone beside the log its run left (or, copied while a checkpoint of it
// was under way, from the file another program wrote since): the opening refuses, and the remedy
// the line gives for a pair put back keeps the killed run's commit and a sound file.
TEST_P(SqliteLogsTest, AFileAndItsLogPutBackTogetherKeepTheKilledRunsCommit) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  const QString file = folder.filePath(QStringLiteral("pair.vdb"));
  const QString kept = folder.filePath(QStringLiteral("kept.vdb"));
  const struct {
    const char* what;
    bool inCheckpoint;    // killed in the checkpoint, after its first writes into the file
    QStringList between;  // the runs between the copy and its putting back
    bool refused;
  } cases[] = {
      {"a run that took the log in", false, {QStringLiteral("SELECT 1")}, true},
      {"a run that took the log in, runs that wrote since",
       false,
       {QStringLiteral("SELECT 1"), SetFactor(242), QStringLiteral("CREATE TABLE Later (x)")},
       false},
      {"killed in its checkpoint, a run that ended it, runs that wrote since",
       true,
       {QStringLiteral("SELECT 1"), SetFactor(242)},
       false},
      {"killed in its checkpoint, a run that ended it", true, {QStringLiteral("SELECT 1")}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(FreshFile(file));
    daxLayer::TakeUnwrittenLogLines();  // what the closes said
    ProgramRun(file, SetFactor(240));
    if (c.inCheckpoint)
      ProgramKilledInCheckpoint(file, SetFactor(241), 1);
    else
      ProgramKilledAfter(file, SetFactor(241));
    ASSERT_TRUE(QFile::copy(file, kept) && QFile::copy(log::LogFile(file), log::LogFile(kept)));
    for (const QString& run : c.between) ProgramRun(file, run);
    CopyOver(kept, file);
    QFile::remove(log::LogFile(file));
    QFile::remove(log::ShmFile(file));
    ASSERT_TRUE(QFile::copy(log::LogFile(kept), log::LogFile(file)));
    if (c.refused) {
      QString said;
      try {
        daxLayer::OpenConnection(On(file));
        ADD_FAILURE() << "taken in";
      } catch (const daxLayer::CAPIException& e) {
        said = e.Lines().isEmpty() ? e.GetMessageString() : e.Lines().last();
      }
      daxLayer::CloseIdleConnections();
      EXPECT_TRUE(said.contains(QLatin1String("put back together")) && said.contains(QLatin1String("wal_checkpoint")))
          << said.toStdString();
      AnotherProgramReads(file);  // the remedy: sqlite3 takes the log in
    }
    EXPECT_EQ(Factor(daxLayer::OpenConnection(On(file))), QStringLiteral("241"));
    daxLayer::CloseIdleConnections();
    EXPECT_EQ(daxLayer::TakeUnwrittenLogLines(), QStringList()) << "the run's end said its log stayed beside the file";
    ExpectTheFileAloneHolds(file, QStringLiteral("241"));
  }
}

// The log of a killed run given a second name (kept with ln, or its folder copied with cp -al) is
// refused by every route without a word of removing it; given a name of its own as the line says,
// it is taken in, and the other name keeps what it held.
TEST_P(SqliteLogsTest, ALogOfTwoNamesIsNeverToldToBeRemoved) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  const QString file = folder.filePath(QStringLiteral("named.vdb"));
  const QString kept = folder.filePath(QStringLiteral("kept-wal"));
  ASSERT_TRUE(QFile::copy(Settings().database, file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  ProgramKilledAfter(file, SetFactor(261));
  QFile::remove(log::ShmFile(file));
  ASSERT_EQ(::link(QFile::encodeName(log::LogFile(file)).constData(), QFile::encodeName(kept).constData()), 0);
  const QByteArray logBytes = Digest(kept);
  QStringList said;
  for (const bool read : {false, true}) {
    try {
      daxLayer::OpenConnection(On(file, read));
      ADD_FAILURE() << (read ? "read" : "opened");
    } catch (const daxLayer::CAPIException& e) {
      said << (e.Lines().isEmpty() ? e.GetMessageString() : e.Lines().last());
    }
    daxLayer::CloseIdleConnections();
  }
  said << dbschema::CheckDatabaseFile(file).findings;
  for (const QString& line : said) {
    EXPECT_TRUE(line.contains(QLatin1String("do not remove it")) && line.contains(QLatin1String("cp -p")))
        << line.toStdString();
    EXPECT_FALSE(line.contains(QLatin1String("(rm "))) << line.toStdString();
  }
  // The remedy: a name of its own.
  const QString own = log::LogFile(file) + QStringLiteral(".own");
  ASSERT_TRUE(QFile::copy(log::LogFile(file), own));
  ASSERT_EQ(::rename(QFile::encodeName(own).constData(), QFile::encodeName(log::LogFile(file)).constData()), 0);
  EXPECT_EQ(Factor(daxLayer::OpenConnection(On(file))), QStringLiteral("261"));
  daxLayer::CloseIdleConnections();
  ExpectTheFileAloneHolds(file, QStringLiteral("261"));
  EXPECT_EQ(Digest(kept), logBytes) << "the other name";
}

// A rollback journal renamed to the log's name, and the program's log renamed to the journal's, are
// refused by the opening, a read and the check, naming what each is, and nothing is changed;
// given back its name as the line says, the journal is rolled back (its unfinished change undone)
// and the log taken in (its commit kept).
TEST_P(SqliteLogsTest, ACompanionUnderTheOthersNameIsRefusedAndItsNameGivenBack) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  const QString file = folder.filePath(QStringLiteral("renamed.vdb"));
  for (const bool journal : {true, false}) {
    SCOPED_TRACE(journal ? "a journal at the log's name" : "a log at the journal's name");
    ASSERT_NO_FATAL_FAILURE(FreshFile(file));
    ProgramRun(file, SetFactor(250));
    const QString from = journal ? log::JournalFile(file) : log::LogFile(file);
    const QString to = journal ? log::LogFile(file) : log::JournalFile(file);
    if (journal) {
      RollbackMode(file);
      OtherProgramKilledWriting(file);
    } else {
      ProgramKilledAfter(file, SetFactor(251));
      QFile::remove(log::ShmFile(file));
    }
    Move(from, to);
    const QByteArray bytes = Digest(file), companion = Digest(to);
    const QStringList entries = Entries(folder.path());
    for (const bool read : {false, true}) {
      try {
        daxLayer::OpenConnection(On(file, read));
        ADD_FAILURE() << (read ? "read" : "opened");
      } catch (const daxLayer::CAPIException& e) {
        const QString said = e.Lines().isEmpty() ? e.GetMessageString() : e.Lines().last();
        EXPECT_TRUE(said.contains(QStringLiteral("(mv \"%1\" \"%2\")").arg(to, from))) << said.toStdString();
      }
      daxLayer::CloseIdleConnections();
    }
    const dbschema::DatabaseFileCheck check = dbschema::CheckDatabaseFile(file);
    EXPECT_FALSE(check.sound);
    EXPECT_TRUE(check.findings.join(QLatin1Char(' ')).contains(QStringLiteral("(mv \"%1\" \"%2\")").arg(to, from)))
        << check.findings.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Digest(file), bytes);
    EXPECT_EQ(Digest(to), companion);
    EXPECT_EQ(Entries(folder.path()), entries);
    // Its name given back.
    Move(to, from);
    if (journal) AnotherProgramReads(file);  // the journal's own remedy: sqlite3 rolls it back
    const daxLayer::ConnectionPtr c2 = daxLayer::OpenConnection(On(file));
    EXPECT_EQ(Factor(c2), journal ? QStringLiteral("250") : QStringLiteral("251"));
    if (journal) {
      EXPECT_EQ(
          daxLayer::ExecuteSQLwithResults(c2, QStringLiteral("SELECT COUNT(*) FROM Filler WHERE x = zeroblob(3000)"))
              ->Value(0)
              .toInt(),
          0)
          << "the unfinished change stayed in the file";
    }
    EXPECT_EQ(daxLayer::ExecuteSQLwithResults(c2, QStringLiteral("PRAGMA quick_check"))->Value(0).toString(),
              QStringLiteral("ok"));
  }
}

// A rollback journal beside a file is never said to hold no change unless its own pages prove it:
// the remedy each refusal gives, followed as written, keeps every commit and ends in a file the
// program opens. A restore by the sqlite3 shell killed after it wrote page 1 (whose header then asks
// for a log) leaves a journal without which the file is damaged: it is rolled back, never removed.
// Each refusal of a log that a read reads but the opening refuses (the judge's rows found so from
// its table: the user alone can tell which remedy applies), with what the user knows of how it
// came there: the line offers a copy of everything first and the remedy for that situation, and
// followed as a user would, the program opens the database holding every commit the user meant
// to keep; a log moved aside is kept, never removed.
TEST_P(SqliteLogsTest, EveryLogRefusalsRemedyFollowedKeepsEveryCommit) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  using log::Finding;
  const QString file = folder.filePath(QStringLiteral("db.vdb"));
  const QString earlier = folder.filePath(QStringLiteral("earlier.vdb"));
  const QString other = folder.filePath(QStringLiteral("other.vdb"));
  const QString kept = folder.filePath(QStringLiteral("kept.vdb"));
  const auto put = [&](const QString& at) {
    ASSERT_TRUE(QFile::copy(Settings().database, at));
    QFile::setPermissions(at, QFile::ReadOwner | QFile::WriteOwner);
  };
  put(file);
  const QString base = Factor(daxLayer::OpenConnection(On(file, true)));
  enum class Follow { TakeIn, MoveLogAside, PutBackTheFile, RemoveWhatIsAtTheNote };
  const struct {
    Finding finding;
    const char* situation;  // what the user knows
    std::function<void()> make;
    Follow follow;
    QString value;  // what the database holds then, every commit the user means to keep
  } cases[] = {
      {Finding::OwnLogFileChanged, "a copy put over the file since a run was killed, to be kept",
       [&] {
         put(earlier);
         ProgramRun(earlier, SetFactor(180));
         put(file);
         ProgramKilledAfter(file, SetFactor(181));
         CopyOver(earlier, file);
       },
       Follow::MoveLogAside, QStringLiteral("180")},
      {Finding::OlderOwnLog, "an older log put back alone after later runs",
       [&] {
         put(file);
         ProgramKilledAfter(file, SetFactor(191));
         ASSERT_TRUE(QFile::copy(log::LogFile(file), folder.filePath(QStringLiteral("old-wal"))));
         ProgramRun(file, SetFactor(192));
         ProgramRun(file, SetFactor(193));
         ASSERT_TRUE(QFile::copy(folder.filePath(QStringLiteral("old-wal")), log::LogFile(file)));
       },
       Follow::MoveLogAside, QStringLiteral("193")},
      {Finding::OwnLogOfAnotherState, "an older copy moved in beside a killed run's log; the file that lay there kept",
       [&] {
         put(file);
         ProgramRun(file, SetFactor(210));
         ASSERT_TRUE(QFile::copy(file, earlier));
         ProgramRun(file, SetFactor(211));
         ProgramKilledAfter(file, SetFactor(212));
         ASSERT_TRUE(QFile::copy(file, kept));
         Move(earlier, file);
       },
       Follow::PutBackTheFile, QStringLiteral("212")},
      {Finding::OwnLogOfAnotherState, "an older copy moved in beside a killed run's log, to be kept",
       [&] {
         put(file);
         ProgramRun(file, SetFactor(220));
         ASSERT_TRUE(QFile::copy(file, earlier));
         ProgramRun(file, SetFactor(221));
         ProgramKilledAfter(file, SetFactor(222));
         Move(earlier, file);
       },
       Follow::MoveLogAside, QStringLiteral("220")},
      {Finding::LogOfAnotherFile, "another database's log put beside the file",
       [&] {
         sqlite3* h = nullptr;
         ASSERT_EQ(sqlite3_open_v2(other.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                   SQLITE_OK);
         sqlite3_exec(h, "PRAGMA page_size=1024; PRAGMA journal_mode=WAL; CREATE TABLE t (x)", nullptr, nullptr,
                      nullptr);
         sqlite3_close(h);
         OtherProgramKilledAfter(other, QStringLiteral("INSERT INTO t VALUES (1)"));
         put(file);
         ASSERT_TRUE(QFile::copy(log::LogFile(other), log::LogFile(file)));
       },
       Follow::MoveLogAside, base},
      {Finding::LogOfAnotherProgram, "another program killed after its commit",
       [&] {
         put(file);
         ProgramRun(file, SetFactor(1));
         OtherProgramKilledAfter(file, SetFactor(201));
       },
       Follow::TakeIn, QStringLiteral("201")},
      {Finding::LogBesideReplacedFile, "another file moved in with its own log, its program killed",
       [&] {
         put(earlier);
         OtherProgramKilledAfter(earlier, SetFactor(230));
         put(file);
         ProgramRun(file, SetFactor(231));
         Move(earlier, file);
         Move(log::LogFile(earlier), log::LogFile(file));
       },
       Follow::TakeIn, QStringLiteral("230")},
      {Finding::LogUnknown, "another program killed after its commit, no note",
       [&] {
         put(file);
         OtherProgramKilledAfter(file, SetFactor(241));
       },
       Follow::TakeIn, QStringLiteral("241")},
      {Finding::NoteInTheWay, "a folder made at the note's name",
       [&] {
         put(file);
         ASSERT_TRUE(QDir().mkdir(log::NoteFile(file)));
       },
       Follow::RemoveWhatIsAtTheNote, base},
  };
  // Every row that a read reads through or beside but the opening refuses has a case.
  for (const log::JudgeRow& row : log::JudgeTable()) {
    if (row.outcome == log::Outcome::Refused && row.read != log::ReadAs::Refused) {
      EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&](const auto& c) { return c.finding == row.finding; }))
          << "no remedy is followed for the row \"" << row.name << "\"";
    }
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    daxLayer::CloseIdleConnections();
    for (const QString& name : Entries(folder.path())) {
      const QFileInfo info(folder.filePath(name));
      if (info.isDir())
        QDir(info.filePath()).removeRecursively();
      else
        QFile::remove(info.filePath());
    }
    c.make();
    if (HasFatalFailure()) return;
    const log::Beside beside = log::LookBeside(file, -1);
    const log::JudgeRow& row = log::Judge(beside);
    ASSERT_EQ(row.finding, c.finding) << "judged as " << row.name;
    QString line;
    try {
      daxLayer::OpenConnection(On(file));
      ADD_FAILURE() << "opened";
    } catch (const daxLayer::CAPIException& e) {
      line = e.Lines().isEmpty() ? e.GetMessageString() : e.Lines().last();
    }
    daxLayer::CloseIdleConnections();
    const QString f = QLatin1Char('"') + file + QLatin1Char('"');
    const QString wal = QLatin1Char('"') + log::LogFile(file) + QLatin1Char('"');
    // The copy of everything first, where a log lies beside the file: followed.
    if (beside.log.holdsCommits) {
      EXPECT_TRUE(line.contains(QStringLiteral("cp -p ") + f)) << line.toStdString();
      const QString all = folder.filePath(QStringLiteral("all"));
      ASSERT_TRUE(QDir().mkpath(all));
      for (const QString& name : Entries(folder.path())) {
        if (name.startsWith(QFileInfo(file).fileName())) {
          ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-p"), folder.filePath(name), all}), 0);
        }
      }
    }
    EXPECT_FALSE(line.contains(QStringLiteral("remove ") + wal)) << "a log with commits told to be removed";
    switch (c.follow) {
      case Follow::TakeIn: {
        EXPECT_TRUE(line.contains(QStringLiteral("sqlite3 %1 \"PRAGMA wal_checkpoint\"").arg(f))) << line.toStdString();
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h, "PRAGMA wal_checkpoint", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
        break;
      }
      case Follow::MoveLogAside: {
        const QString aside = log::LogFile(file) + QStringLiteral(".kept");
        EXPECT_TRUE(line.contains(QStringLiteral("mv %1 \"%2\"").arg(wal, aside))) << line.toStdString();
        ASSERT_TRUE(QFile::rename(log::LogFile(file), aside));
        QFile::remove(log::ShmFile(file));
        const log::Log keptLog = log::ReadLogWith(
            [&](qint64 at, qint64 bytes) {
              QFile in(aside);
              return in.open(QIODevice::ReadOnly) && in.seek(at) ? in.read(bytes) : QByteArray();
            },
            QFileInfo(aside).size());
        EXPECT_TRUE(keptLog.holdsCommits) << "the log moved aside lost its commits";
        break;
      }
      case Follow::PutBackTheFile:
        EXPECT_TRUE(line.contains(QStringLiteral("put that file back"))) << line.toStdString();
        Move(kept, file);
        break;
      case Follow::RemoveWhatIsAtTheNote:
        EXPECT_TRUE(line.contains(QStringLiteral("rm -r \"%1\"").arg(log::NoteFile(file)))) << line.toStdString();
        ASSERT_TRUE(QDir(log::NoteFile(file)).removeRecursively());
        break;
    }
    try {
      EXPECT_EQ(Factor(daxLayer::OpenConnection(On(file))), c.value);
    } catch (const daxLayer::CAPIException& e) {
      ADD_FAILURE() << "refused after the remedy: " << e.GetMessageString().toStdString();
    }
    daxLayer::CloseIdleConnections();
    ExpectTheFileAloneHolds(file, c.value);
  }
}

// A read of the sqlite3 shell killed as it wrote a killed run's log into the file, then the log
// taken away by hand: the file holds part of it. The check never calls it sound while the shared
// memory that records that lies beside it, and its remedy, followed, keeps the run's commit.
TEST_P(SqliteLogsTest, TheCheckNeverCallsSoundAFileWhoseLogWasTakenAwayPartWrittenIn) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  const QString file = folder.filePath(QStringLiteral("db.vdb"));
  ASSERT_TRUE(QFile::copy(Settings().database, file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  KilledRun([&] {
    const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(file));
    Exec(c, QStringLiteral("CREATE TABLE Grown (x)"));
    Exec(c, SetFactor(311));
    ::_exit(0);
  });
  ReadKilledAsItCloses(file, 1);
  const QString aside = folder.filePath(QStringLiteral("aside-wal"));
  ASSERT_TRUE(QFile::rename(log::LogFile(file), aside));
  const dbschema::DatabaseFileCheck check = dbschema::CheckDatabaseFile(file);
  EXPECT_FALSE(check.sound);
  const QString said = check.findings.join(QLatin1Char('\n'));
  EXPECT_TRUE(said.contains(QStringLiteral("is no longer beside it"))) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("Put the log back"))) << said.toStdString();
  ASSERT_TRUE(QFile::rename(aside, log::LogFile(file)));
  EXPECT_EQ(Factor(daxLayer::OpenConnection(On(file))), QStringLiteral("311"));
  daxLayer::CloseIdleConnections();
  ExpectTheFileAloneHolds(file, QStringLiteral("311"));
  EXPECT_TRUE(dbschema::CheckDatabaseFile(file).sound);
}

TEST_P(SqliteLogsTest, AJournalsRemedyFollowedKeepsEveryCommit) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's journal";
  const QString file = folder.filePath(QStringLiteral("journal.vdb"));
  const QString source = folder.filePath(QStringLiteral("backup.vdb"));
  // A larger copy of the database, in WAL mode as the program keeps its files.
  const auto largerCopy = [&] {
    ASSERT_TRUE(QFile::copy(Settings().database, source));
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(source.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h,
                           "CREATE TABLE Big (x BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 400) INSERT INTO Big SELECT randomblob(3000) FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(h);
  };
  // sqlite3's .restore of that copy, killed once its journal is hot and page 1 is written.
  const auto restoreKilled = [&] {
    KilledRun([&] {
      sqlite3 *to = nullptr, *from = nullptr;
      if (sqlite3_open_v2(file.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
          sqlite3_open_v2(source.toUtf8().constData(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        ::_exit(3);
      sqlite3_exec(to, "PRAGMA cache_size=1", nullptr, nullptr, nullptr);
      sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
      if (!copy) ::_exit(4);
      const qint64 before = QFileInfo(file).size();
      while (!(log::HotJournal(file) && QFileInfo(file).size() > before))
        if (sqlite3_backup_step(copy, 5) != SQLITE_OK) ::_exit(5);
      // Page 1 of the copy, as the restore writes it: its header asks for a log.
      const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR);
      const char wal[2] = {2, 2};
      if (fd < 0 || ::pwrite(fd, wal, 2, 18) != 2) ::_exit(6);
      ::_exit(0);
    });
  };
  const struct {
    const char* name;
    std::function<void()> make;
    log::Finding finding;
    bool changesNothing;
  } cases[] = {
      {"a restore killed after page 1", [&] { ASSERT_NO_FATAL_FAILURE(largerCopy()); restoreKilled(); },
       log::Finding::JournalBesideLogFile, false},
      {"another program killed as it wrote", [&] { OtherProgramKilledWriting(file); }, log::Finding::Journal, false},
      {"a journal rolled back already, put back beside the file",
       [&] {
         const QByteArray before = Digest(file);
         OtherProgramKilledWriting(file);
         ASSERT_TRUE(QFile::copy(log::JournalFile(file), source));
         AnotherProgramReads(file);  // rolls it back
         ASSERT_EQ(Digest(file), before);
         ASSERT_TRUE(QFile::rename(source, log::JournalFile(file)));
       },
       log::Finding::JournalChangingNothing, true},
      {"a journal of no header", [&] { Write(log::JournalFile(file), QByteArray(4096, '\x17')); },
       log::Finding::JournalChangingNothing, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(FreshFile(file));
    ProgramRun(file, SetFactor(301));
    RollbackMode(file);
    const QByteArray committed = Digest(file);
    ASSERT_NO_FATAL_FAILURE(c.make());
    ASSERT_TRUE(log::HotJournal(file));
    const log::Beside beside = log::LookBeside(file, -1);
    const log::JudgeRow& row = log::Judge(beside);
    EXPECT_EQ(row.finding, c.finding) << row.name;
    EXPECT_EQ(beside.journalChangesNothing, c.changesNothing);
    const QString journal = QStringLiteral("\"%1\"").arg(log::JournalFile(file));
    const QString rollBack = QStringLiteral("sqlite3 \"%1\" \"PRAGMA quick_check\"").arg(file);
    for (const log::Route route : {log::Route::Opening, log::Route::Read, log::Route::Check}) {
      const QString said = log::JudgementText(route, beside, row);
      EXPECT_TRUE(said.contains(rollBack)) << said.toStdString();
      EXPECT_EQ(said.contains(QStringLiteral("Remove %1").arg(journal)), c.changesNothing) << said.toStdString();
      EXPECT_NE(said.contains(QLatin1String("Do not remove the journal")), c.changesNothing) << said.toStdString();
    }
    // The check fails it, saying the remedy, and changes nothing.
    const QByteArray bytes = Digest(file);
    EXPECT_FALSE(dbschema::CheckDatabaseFile(file).sound);
    EXPECT_EQ(Digest(file), bytes);
    if (c.changesNothing) {
      // The file alone is the database: a read reads it as it stands, leaving the journal; the
      // program's opening removes the journal and opens it.
      EXPECT_EQ(Factor(daxLayer::OpenConnection(On(file, true))), QStringLiteral("301"));
      daxLayer::CloseIdleConnections();
      EXPECT_TRUE(QFile::exists(log::JournalFile(file))) << "a read removed the journal";
      EXPECT_EQ(Factor(daxLayer::OpenConnection(On(file))), QStringLiteral("301"));
      daxLayer::CloseIdleConnections();
      EXPECT_FALSE(QFile::exists(log::JournalFile(file)));
    } else {
      // Every route refuses it and changes nothing; then the remedy it leads with, followed.
      for (const bool read : {false, true}) {
        EXPECT_THROW(daxLayer::OpenConnection(On(file, read)), daxLayer::CAPIException);
        daxLayer::CloseIdleConnections();
      }
      EXPECT_EQ(Digest(file), bytes);
      AnotherProgramReads(file);  // sqlite3 FILE "PRAGMA quick_check": SQLite rolls the journal back
    }
    EXPECT_FALSE(log::HotJournal(file));
    EXPECT_EQ(Digest(file), committed) << "the file is not as the last commit left it";
    EXPECT_TRUE(dbschema::CheckDatabaseFile(file).sound);
    EXPECT_EQ(Factor(daxLayer::OpenConnection(On(file))), QStringLiteral("301"));
    daxLayer::CloseIdleConnections();
    QFile::remove(source);
  }
}

// A child that holds the file as SQLite's last connection does while it ends (every lock byte,
// for writing), for ms milliseconds from the moment it is made.
class HeldForAMoment {
 public:
  HeldForAMoment(const QString& file, int ms) {
    int ready[2] = {-1, -1};
    if (::pipe(ready) != 0) return;
    std::fflush(nullptr);
    m_child = ::fork();
    if (m_child == 0) {
      const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR);
      struct flock lock = {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      lock.l_start = 0x40000000;
      lock.l_len = 512;
      const char said = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
      if (::write(ready[1], &said, 1) != 1) ::_exit(3);
      ::usleep(useconds_t(ms) * 1000);
      ::_exit(0);
    }
    ::close(ready[1]);
    char said = 0;
    EXPECT_TRUE(::read(ready[0], &said, 1) == 1 && said == 'y') << "the child could not hold the file";
    ::close(ready[0]);
  }
  ~HeldForAMoment() {
    int status = 0;
    if (m_child > 0) ::waitpid(m_child, &status, 0);
  }
  HeldForAMoment(const HeldForAMoment&) = delete;
  HeldForAMoment& operator=(const HeldForAMoment&) = delete;

 private:
  pid_t m_child = -1;
};

// A child that holds the file open through the program's connection until it is let go.
class OpenElsewhereChild {
 public:
  OpenElsewhereChild(const daxLayer::ConnectionSettings& s) {
    daxLayer::CloseIdleConnections();
    std::fflush(nullptr);
    if (::pipe(m_ready) != 0 || ::pipe(m_go) != 0) return;
    m_child = ::fork();
    if (m_child == 0) {
      ::close(m_ready[0]);
      ::close(m_go[1]);
      char said = 'n';
      daxLayer::ConnectionPtr c;
      try {
        c = daxLayer::OpenConnection(s);
        daxLayer::ExecuteSQLwithResults(c, QStringLiteral("SELECT COUNT(*) FROM UMeasureInfo"));
        said = 'y';
      } catch (...) {}
      if (::write(m_ready[1], &said, 1) != 1) ::_exit(3);
      char any = 0;
      if (::read(m_go[0], &any, 1) < 0) ::_exit(4);
      ::_exit(0);
    }
    ::close(m_ready[1]);
    ::close(m_go[0]);
    char said = 0;
    m_open = ::read(m_ready[0], &said, 1) == 1 && said == 'y';
  }
  ~OpenElsewhereChild() {
    if (m_child <= 0) return;
    ::close(m_go[1]);
    ::close(m_ready[0]);
    int status = 0;
    ::waitpid(m_child, &status, 0);
  }
  bool open() const { return m_open; }

 private:
  pid_t m_child = -1;
  int m_ready[2] = {-1, -1};
  int m_go[2] = {-1, -1};
  bool m_open = false;
};

// A note as a release before this one wrote it (its own log started at the opening), naming the
// file as it stands and the log beside it.
void WriteNoteOfReleaseBefore(const QString& file, const char* state) {
  const platform::FileStamp stamp = platform::StampOf(file);
  const log::Log beside = log::ReadLog(file);
  QByteArray text = "Vardolin's note of the write-ahead log it left beside the file\nfile=" + file.toUtf8() + '\n';
  text += QStringLiteral("stamp=%1 %2 %3 %4 %5\n")
              .arg(stamp.identity.device)
              .arg(stamp.identity.inode)
              .arg(stamp.size)
              .arg(stamp.modifiedNs)
              .arg(stamp.changedNs)
              .toLatin1();
  if (beside.headerValid)
    text += QStringLiteral("log=%1 %2\n")
                .arg(beside.salt1, 8, 16, QLatin1Char('0'))
                .arg(beside.salt2, 8, 16, QLatin1Char('0'))
                .toLatin1();
  text += QByteArray("state=") + state + '\n';
  QFile note(log::NoteFile(file));
  ASSERT_TRUE(note.open(QIODevice::WriteOnly | QIODevice::Truncate));
  note.write(text);
}

// Each row of the judge's table (what lies beside a file, and how the file came to be there),
// reached by a case that makes it as a user or a program would, and what each route does with
// it: the program's opening takes in its own log and refuses the rest with one line naming the
// file, what the program knows of what lies there and a remedy, changing nothing; a read reads
// through a log (saying why the program does not take it in) and refuses the rest; the check fails
// the file, saying which case it found. The rows reached are the table's rows, every one.
TEST_P(SqliteLogsTest, EveryRowOfTheJudgeIsReachedAndSaid) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  using log::Finding;
  const QString file = folder.filePath(QStringLiteral("judged.vdb"));
  const QString other = folder.filePath(QStringLiteral("other.vdb"));
  const QString earlier = folder.filePath(QStringLiteral("earlier.vdb"));
  const QString renamed = folder.filePath(QStringLiteral("renamed.vdb"));
  const auto put = [&](const QString& at) {
    ASSERT_TRUE(QFile::copy(Settings().database, at));
    QFile::setPermissions(at, QFile::ReadOwner | QFile::WriteOwner);
  };
  std::optional<OpenElsewhereChild> holder;
  QString judged = file;  // the name the case opens the file by
  const struct {
    Finding finding;
    std::function<void()> make;
    QString value;  // an own log: what the opening finds
  } cases[] = {
      {Finding::PlantedCompanion,
       [&] {
         put(file);
         ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent/elsewhere-wal"), log::LogFile(file)));
       },
       QString()},
      {Finding::PlantedCompanion,
       [&] {
         put(file);
         ASSERT_TRUE(QDir().mkdir(log::ShmFile(file)));
       },
       QString()},
      {Finding::PlantedCompanion,
       [&] {
         // A pipe where the log goes, and one where the journal goes: an open of either waits for
         // a writer, so neither is opened.
         put(file);
         ASSERT_EQ(::mkfifo(QFile::encodeName(log::LogFile(file)).constData(), 0600), 0);
       },
       QString()},
      {Finding::PlantedCompanion,
       [&] {
         put(file);
         ASSERT_EQ(::mkfifo(QFile::encodeName(log::JournalFile(file)).constData(), 0600), 0);
       },
       QString()},
      {Finding::PlantedCompanion,
       [&] {
         // A socket where the journal goes.
         put(file);
         const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
         ASSERT_GE(listener, 0);
         struct sockaddr_un at {};
         at.sun_family = AF_UNIX;
         const QByteArray path = QFile::encodeName(log::JournalFile(file));
         ASSERT_LT(size_t(path.size()), sizeof at.sun_path);
         std::memcpy(at.sun_path, path.constData(), size_t(path.size()));
         EXPECT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
         ::close(listener);
       },
       QString()},
      {Finding::PlantedCompanion,
       [&] {
         // A second name of another file where the log goes: SQLite would write the log into it.
         put(file);
         put(other);
         ASSERT_EQ(::link(QFile::encodeName(other).constData(), QFile::encodeName(log::LogFile(file)).constData()), 0);
       },
       QString()},
      {Finding::ForeignCompanion,
       [&] {
         // Another user's log (with its note), put beside the file in a folder others may write.
         put(file);
         ProgramKilledAfter(file, SetFactor(126));
         for (const QString& planted : {log::LogFile(file), log::NoteFile(file)}) {
           ASSERT_EQ(::chown(QFile::encodeName(planted).constData(), 65534, 65534), 0);
         }
       },
       QString()},
      {Finding::NoteInTheWay,
       [&] {
         put(file);
         ASSERT_TRUE(QDir().mkdir(log::NoteFile(file)));
       },
       QString()},
      {Finding::OtherNames,
       [&] {
         put(file);
         ProgramKilledAfter(file, SetFactor(131));
         ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
       },
       QString()},
      {Finding::OpenThroughOtherName,
       [&] {
         put(file);
         holder.emplace(On(file));
         ASSERT_TRUE(holder->open());
         ASSERT_TRUE(QFile::rename(file, renamed));
         judged = renamed;
       },
       QString()},
      {Finding::LogDamaged,
       [&] {
         // A killed run's log of many frames, a byte of its second frame's page changed since.
         put(file);
         ProgramKilledAfter(file,
                            QStringLiteral("CREATE TABLE Grown AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                           "SELECT i + 1 FROM n WHERE i < 2000) SELECT i, randomblob(100) FROM n"));
         const qint64 frameBytes = 24 + qint64(log::ReadLog(file).pageSize);
         QFile wal(log::LogFile(file));
         ASSERT_TRUE(wal.open(QIODevice::ReadWrite));
         ASSERT_TRUE(wal.seek(32 + frameBytes + 24 + 100));
         const char flipped = char(wal.peek(1).at(0) ^ 0x55);
         wal.write(&flipped, 1);
       },
       QString()},
      {Finding::LogCutShort,
       [&] {
         // A killed run's log of many frames, cut short since (a move of it cut off part-way), its
         // shared memory beside it.
         put(file);
         ProgramKilledAfter(file,
                            QStringLiteral("CREATE TABLE Grown AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                           "SELECT i + 1 FROM n WHERE i < 2000) SELECT i, randomblob(100) FROM n"));
         ASSERT_TRUE(QFile::exists(log::ShmFile(file)));
         ASSERT_TRUE(QFile::resize(log::LogFile(file), 32 + 2 * (24 + qint64(log::ReadLog(file).pageSize))));
       },
       QString()},
      {Finding::JournalAtLogName,
       [&] {
         // Another program's journal, killed mid-transaction, renamed to the log's name.
         put(file);
         RollbackMode(file);
         OtherProgramKilledWriting(file);
         Move(log::JournalFile(file), log::LogFile(file));
       },
       QString()},
      {Finding::LogAtJournalName,
       [&] {
         // The program's own log of a killed run, renamed to the journal's name.
         put(file);
         ProgramKilledAfter(file, SetFactor(231));
         QFile::remove(log::ShmFile(file));
         Move(log::LogFile(file), log::JournalFile(file));
       },
       QString()},
      {Finding::WholeLogOfAnotherProgram,
       [&] {
         put(file);
         ProgramRun(file, SetFactor(171));
         put(other);
         ProgramRun(other, SetFactor(172));
         RestoreKilledAfterItsCommit(file, other);
       },
       QStringLiteral("172")},
      {Finding::JournalChangingNothing,
       [&] {
         put(file);
         Write(log::JournalFile(file), QByteArray(4096, '\x17'));
       },
       QString()},
      {Finding::JournalBesideLogFile,
       [&] {
         // A write in rollback mode killed, whose page 1 (as a restore's) asks for a log.
         put(file);
         RollbackMode(file);
         OtherProgramKilledWriting(file);
         QFile f(file);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         ASSERT_TRUE(f.seek(18));
         ASSERT_EQ(f.write(QByteArray("\x02\x02", 2)), 2);
       },
       QString()},
      {Finding::JournalOfReleaseBefore,
       [&] {
         put(file);
         RollbackMode(file);
         OtherProgramKilledWriting(file);
         WriteNoteOfReleaseBefore(file, "rollback-open");
       },
       QString()},
      {Finding::Journal,
       [&] {
         put(file);
         RollbackMode(file);
         OtherProgramKilledWriting(file);
       },
       QString()},
      {Finding::InUse,
       [&] {
         put(file);
         holder.emplace(On(file));
         ASSERT_TRUE(holder->open());
       },
       QString()},
      {Finding::OwnLogOfReleaseBefore,
       [&] {
         put(file);
         OtherProgramKilledAfter(file, SetFactor(141));
         WriteNoteOfReleaseBefore(file, "settled");
       },
       QStringLiteral("141")},
      {Finding::OwnLog,
       [&] {
         put(file);
         ProgramKilledAfter(file, SetFactor(151));
       },
       QStringLiteral("151")},
      {Finding::OwnLogCheckpointBegun,
       [&] {
         put(file);
         ProgramKilledInCheckpoint(file, SetFactor(161), 1);
       },
       QStringLiteral("161")},
      {Finding::OwnLogCheckpointBegun,
       [&] {
         // Killed in its checkpoint, then the folder moved with everything in it: the file already
         // has the checkpoint's first page, and its stamp is no longer the log's.
         put(file);
         ProgramKilledInCheckpoint(file, SetFactor(162), 1);
         const QString moved = folder.filePath(QStringLiteral("moved"));
         ASSERT_TRUE(QDir().mkdir(moved));
         for (const QString& name : Entries(folder.path()))
           if (name != QLatin1String("moved")) {
             ASSERT_TRUE(QFile::rename(folder.filePath(name), moved + '/' + name));
           }
         judged = moved + QStringLiteral("/judged.vdb");
       },
       QStringLiteral("162")},
      {Finding::OwnLogCheckpointBegun,
       [&] {
         // Killed in its checkpoint; the file and its log copied aside together, the database used
         // on, then the two put back over it (cp, the file's inode kept).
         put(file);
         ProgramKilledInCheckpoint(file, SetFactor(163), 1);
         const QString kept = folder.filePath(QStringLiteral("kept.vdb"));
         ASSERT_TRUE(QFile::copy(file, kept) && QFile::copy(log::LogFile(file), log::LogFile(kept)));
         ProgramRun(file, SetFactor(164));
         CopyOver(kept, file);
         QFile::remove(log::LogFile(file));
         ASSERT_TRUE(QFile::copy(log::LogFile(kept), log::LogFile(file)));
       },
       QStringLiteral("163")},
      {Finding::CheckpointUnfinished,
       [&] {
         // Killed in its checkpoint, then its log removed, and the file's pages not whole: a page
         // the checkpoint left half-written.
         put(file);
         ProgramKilledInCheckpoint(file, SetFactor(168), 1);
         QFile::remove(log::LogFile(file));
         QFile::remove(log::ShmFile(file));
         QFile f(file);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         const qint64 pageSize = qFromBigEndian<quint16>(f.read(18).constData() + 16);
         ASSERT_TRUE(f.seek(pageSize));
         f.write(QByteArray(64, '\xee'));
       },
       QString()},
      {Finding::CheckpointFinished,
       [&] {
         // Killed in its checkpoint, then its log removed: the file's pages are whole, as after a
         // checkpoint another program ended, so the state is not refused (the log's change is gone
         // with the log).
         put(file);
         ProgramKilledInCheckpoint(file, SetFactor(168), 1);
         QFile::remove(log::LogFile(file));
         QFile::remove(log::ShmFile(file));
       },
       QString()},
      {Finding::CheckpointFinished,
       [&] {
         // Killed in its checkpoint; another program wrote the rest of its log in with a commit of
         // its own (as another run's commits join a log while a checkpoint writes it): the file
         // holds more than the checkpoint leaves, whole, and every commit.
         put(file);
         ProgramKilledInCheckpoint(file, SetFactor(165), 1);
         AnotherProgramReads(file);
         sqlite3* h = nullptr;
         ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
         EXPECT_EQ(sqlite3_exec(h, SetFactor(166).toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
         sqlite3_close(h);
       },
       QStringLiteral("166")},
      {Finding::CheckpointFinished,
       [&] {
         // Killed in its checkpoint, then the database read by another program (the sqlite3 shell's
         // .backup, the check's own remedy), which wrote the rest of the log in and removed it.
         put(file);
         ProgramKilledInCheckpoint(file, SetFactor(167), 1);
         AnotherProgramReads(file);
         ASSERT_FALSE(QFile::exists(log::LogFile(file)));
       },
       QStringLiteral("167")},
      {Finding::CheckpointFinished,
       [&] {
         // The same of a change that writes page 1 (the log's image of it, not the stamped one, is
         // what the other program writes).
         put(file);
         ProgramKilledInCheckpoint(file, QStringLiteral("CREATE TABLE Grown AS SELECT 169 AS x"), 1);
         ASSERT_TRUE(log::ReadLog(file).firstPageStamp.has_value());
         AnotherProgramReads(file);
         ASSERT_FALSE(QFile::exists(log::LogFile(file)));
       },
       QString()},
      {Finding::OwnLogBegunOnFile,
       [&] {
         // Killed after its commit (one that changes page 1); the file and its log copied aside
         // together, the database used on, then the two put back over it.
         put(file);
         KilledRun([&] {
           const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(file));
           Exec(c, QStringLiteral("CREATE TABLE Grown (x)"));
           Exec(c, SetFactor(175));
           ::_exit(0);
         });
         ASSERT_TRUE(log::ReadLog(file).firstPageStamp.has_value());
         const QString kept = folder.filePath(QStringLiteral("kept.vdb"));
         ASSERT_TRUE(QFile::copy(file, kept) && QFile::copy(log::LogFile(file), log::LogFile(kept)));
         ProgramRun(file, SetFactor(176));
         CopyOver(kept, file);
         QFile::remove(log::LogFile(file));
         ASSERT_TRUE(QFile::copy(log::LogFile(kept), log::LogFile(file)));
       },
       QStringLiteral("175")},
      {Finding::OwnLogBegunOnFile,
       [&] {
         // Killed after its commit; the file and its log copied aside together; the next run
         // writes the log into the file, a later one writes the file; then the two put back.
         put(file);
         ProgramKilledAfter(file, SetFactor(241));
         const QString kept = folder.filePath(QStringLiteral("kept.vdb"));
         ASSERT_TRUE(QFile::copy(file, kept) && QFile::copy(log::LogFile(file), log::LogFile(kept)));
         ProgramRun(file, QStringLiteral("SELECT 1"));
         ProgramRun(file, SetFactor(242));
         CopyOver(kept, file);
         QFile::remove(log::LogFile(file));
         ASSERT_TRUE(QFile::copy(log::LogFile(kept), log::LogFile(file)));
       },
       QStringLiteral("241")},
      {Finding::CheckpointInterrupted,
       [&] {
         // Killed after its commit (of several pages); the file moved away and back with its
         // companions and note; then a read of the sqlite3 shell killed as it wrote the log in.
         put(file);
         KilledRun([&] {
           const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(file));
           Exec(c, QStringLiteral("CREATE TABLE Grown (x)"));
           Exec(c, SetFactor(301));
           ::_exit(0);
         });
         MovedAwayAndBack(file);
         ReadKilledAsItCloses(file, 1);
       },
       QStringLiteral("301")},
      {Finding::CheckpointInterrupted,
       [&] {
         // The same, the file left where it was.
         put(file);
         KilledRun([&] {
           const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(file));
           Exec(c, QStringLiteral("CREATE TABLE Grown (x)"));
           Exec(c, SetFactor(302));
           ::_exit(0);
         });
         ReadKilledAsItCloses(file, 2);
       },
       QStringLiteral("302")},
      {Finding::CheckpointInterrupted,
       [&] {
         // The sqlite3 shell's .restore of a copy, killed as it wrote its log into the file.
         put(other);
         ProgramRun(other, SetFactor(303));
         put(file);
         ProgramRun(file, SetFactor(1));
         RestoreKilledAsItCloses(file, other, 3);
       },
       QStringLiteral("303")},
      {Finding::OwnLogWrittenIn,
       [&] {
         put(file);
         // Killed as it began its log anew over one it had written into the file: noted, the old
         // log still there.
         const int status = RunWatched(
             [&] {
               const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(file));
               Exec(c, SetFactor(171));
               Exec(c, QStringLiteral("PRAGMA wal_checkpoint"));
               log::SetStepWatch(+[](const log::Step& step) {
                 if (step.kind == log::StepKind::Write && step.file == log::StepFile::Log && step.offset == 0)
                   ::raise(SIGKILL);
               });
               Exec(c, SetFactor(172));
               ::_exit(7);
             },
             0);
         ASSERT_TRUE(WIFSIGNALED(status)) << status;
       },
       QStringLiteral("171")},
      {Finding::OwnLogFileChanged,
       [&] {
         put(earlier);
         ProgramRun(earlier, SetFactor(180));
         put(file);
         ProgramKilledAfter(file, SetFactor(181));
         CopyOver(earlier, file);
       },
       QString()},
      {Finding::OlderOwnLog,
       [&] {
         put(file);
         ProgramKilledAfter(file, SetFactor(191));
         ASSERT_TRUE(QFile::copy(log::LogFile(file), folder.filePath(QStringLiteral("kept-wal"))));
         ProgramRun(file, SetFactor(192));
         ProgramRun(file, SetFactor(193));
         ASSERT_TRUE(QFile::copy(folder.filePath(QStringLiteral("kept-wal")), log::LogFile(file)));
       },
       QString()},
      {Finding::LogOfAnotherFile,
       [&] {
         // Another database's log, of pages of another size.
         sqlite3* h = nullptr;
         ASSERT_EQ(sqlite3_open_v2(other.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                   SQLITE_OK);
         sqlite3_exec(h, "PRAGMA page_size=1024; PRAGMA journal_mode=WAL; CREATE TABLE t (x)", nullptr, nullptr,
                      nullptr);
         sqlite3_close(h);
         OtherProgramKilledAfter(other, QStringLiteral("INSERT INTO t VALUES (1)"));
         put(file);
         ASSERT_TRUE(QFile::copy(log::LogFile(other), log::LogFile(file)));
       },
       QString()},
      {Finding::LogOfAnotherFile,
       [&] {
         // An older copy's log that holds page 1: the file's stamp is not the log's.
         put(earlier);
         OtherProgramKilledAfter(earlier, QStringLiteral("CREATE TABLE Grown (x)"));
         put(file);
         ProgramRun(file, SetFactor(1));
         ASSERT_TRUE(QFile::copy(log::LogFile(earlier), log::LogFile(file)));
       },
       QString()},
      {Finding::LogOfAnotherProgram,
       [&] {
         put(file);
         ProgramRun(file, SetFactor(1));
         OtherProgramKilledAfter(file, SetFactor(201));
       },
       QString()},
      {Finding::OwnLogOfAnotherState,
       [&] {
         // An older copy of the file put back (moved in) beside the log and note of a run killed
         // since: the note names the log, begun on other pages.
         put(file);
         ProgramRun(file, SetFactor(210));
         ASSERT_TRUE(QFile::copy(file, earlier));
         ProgramRun(file, SetFactor(211));
         ProgramKilledAfter(file, SetFactor(212));
         Move(earlier, file);
       },
       QString()},
      {Finding::OwnLogOfAnotherState,
       [&] {
         // An older copy moved in beside the log and shared memory of a read of the sqlite3 shell
         // killed as it wrote the log of a killed run in: not the file that read was writing.
         put(file);
         ProgramRun(file, SetFactor(213));
         ASSERT_TRUE(QFile::copy(file, earlier));
         ProgramRun(file, SetFactor(215));
         KilledRun([&] {
           const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(file));
           Exec(c, QStringLiteral("CREATE TABLE Grown (x)"));
           Exec(c, SetFactor(214));
           ::_exit(0);
         });
         ReadKilledAsItCloses(file, 1);
         Move(earlier, file);
       },
       QString()},
      {Finding::LogBesideReplacedFile,
       [&] {
         // Another file moved in with its log (another program's, killed) in place of the one the
         // program's last run had open.
         put(earlier);
         OtherProgramKilledAfter(earlier, SetFactor(210));
         put(file);
         ProgramRun(file, SetFactor(211));
         Move(earlier, file);
         Move(log::LogFile(earlier), log::LogFile(file));
       },
       QString()},
      {Finding::LogUnknown,
       [&] {
         put(file);
         OtherProgramKilledAfter(file, SetFactor(221));
       },
       QString()},
      {Finding::LogUnknown,
       [&] {
         // The program's killed run's log, its note's name taken by a folder: no note, so the log
         // is one no note tells of (never read through with the .backup remedy).
         put(file);
         ProgramKilledAfter(file, SetFactor(272));
         QFile::remove(log::NoteFile(file));
         ASSERT_TRUE(QDir().mkdir(log::NoteFile(file)));
       },
       QString()},
      {Finding::LogWithoutCommits,
       [&] {
         put(file);
         Write(log::LogFile(file), QByteArray(5000, 'x'));
       },
       QString()},
      {Finding::NothingBeside, [&] { put(file); }, QString()},
  };
  std::set<Finding> reached;
  for (const auto& c : cases) {
    const auto row = std::find_if(log::JudgeTable().begin(), log::JudgeTable().end(),
                                  [&](const log::JudgeRow& r) { return r.finding == c.finding; });
    ASSERT_NE(row, log::JudgeTable().end());
    SCOPED_TRACE(row->name);
    holder.reset();
    daxLayer::CloseIdleConnections();
    for (const QString& name : Entries(folder.path())) {
      const QFileInfo info(folder.filePath(name));
      if (info.isDir() && !info.isSymLink())
        QDir(info.filePath()).removeRecursively();
      else
        QFile::remove(info.filePath());
    }
    judged = file;
    // Another user's file is made only by root here.
    if (c.finding == Finding::ForeignCompanion && ::geteuid() != 0) {
      reached.insert(c.finding);
      continue;
    }
    c.make();
    if (HasFatalFailure()) return;
    const log::Beside beside = log::LookBeside(judged, -1);
    const log::JudgeRow& found = log::Judge(beside);
    EXPECT_EQ(found.finding, c.finding) << "judged as " << found.name;
    reached.insert(found.finding);
    const QByteArray bytes = Digest(judged), logBytes = Digest(log::LogFile(judged));
    const QStringList entries = Entries(folder.path());

    // The check fails the file whenever something lies beside it or it has another name, saying
    // what it found; it changes nothing.
    const dbschema::DatabaseFileCheck check = dbschema::CheckDatabaseFile(judged);
    if (c.finding == Finding::NothingBeside || c.finding == Finding::NoteInTheWay ||
        c.finding == Finding::CheckpointFinished) {
      EXPECT_TRUE(check.sound) << check.findings.join(QLatin1Char('\n')).toStdString();
    } else if (c.finding != Finding::OpenThroughOtherName) {
      EXPECT_FALSE(check.sound);
      const QString said = log::JudgementText(log::Route::Check, beside, *row);
      EXPECT_FALSE(said.isEmpty());
      EXPECT_TRUE(check.findings.contains(said)) << check.findings.join(QLatin1Char('\n')).toStdString();
      // .backup writes the log into the copy: given only for a log that is the file's own, or in
      // use by the program that has the database open.
      if (row->outcome != log::Outcome::Own && row->outcome != log::Outcome::InUse) {
        EXPECT_FALSE(said.contains(QLatin1String(".backup COPY"))) << said.toStdString();
      }
    }

    // A read.
    const bool readRefused = row->read == log::ReadAs::Refused;
    try {
      const QString read = Factor(daxLayer::OpenConnection(On(judged, true)));
      EXPECT_FALSE(readRefused) << read.toStdString();
      if (!c.value.isEmpty()) {
        EXPECT_EQ(read, c.value) << "the read";
      }
    } catch (const daxLayer::CAPIException& e) {
      EXPECT_TRUE(readRefused) << e.GetMessageString().toStdString();
    }
    daxLayer::CloseIdleConnections();
    if (beside.log.holdsCommits && row->outcome != log::Outcome::InUse && !readRefused) {
      EXPECT_FALSE(dbschema::LogBesideText(judged).isEmpty()) << "the read says nothing of the log";
    }

    // The program's opening.
    if (row->outcome != log::Outcome::InUse) {
      try {
        const QString value = Factor(daxLayer::OpenConnection(On(judged)));
        EXPECT_NE(row->outcome, log::Outcome::Refused) << value.toStdString();
        if (!c.value.isEmpty()) {
          EXPECT_EQ(value, c.value);
        }
      } catch (const daxLayer::CAPIException& e) {
        // The refusal is the judge's line for the opening, as the last line of the failure.
        const QString text = e.Lines().isEmpty() ? e.GetMessageString() : e.Lines().last();
        EXPECT_EQ(row->outcome, log::Outcome::Refused) << text.toStdString();
        EXPECT_EQ(text, log::JudgementText(log::Route::Opening, beside, *row));
        EXPECT_FALSE(text.contains(QLatin1Char('\n'))) << "one line: " << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("\"") + judged)) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("othing was changed"))) << text.toStdString();
        EXPECT_EQ(Digest(judged), bytes) << "the refusal changed the file";
        EXPECT_EQ(Digest(log::LogFile(judged)), logBytes) << "the refusal changed the log";
        EXPECT_EQ(Entries(folder.path()), entries) << "the refusal left something beside the file";
      }
      daxLayer::CloseIdleConnections();
    }
  }
  holder.reset();
  for (const log::JudgeRow& row : log::JudgeTable())
    EXPECT_TRUE(reached.count(row.finding)) << "no case reaches the row \"" << row.name << "\"";
}

// What lies beside a file (another database's log or journal, an older log of the same database,
// another program's log, the program's own killed run's) by how the file came to be there (as it
// was, a copy put over it keeping its inode, a copy moved in, the sqlite3 shell's .backup into it,
// through a second name, through a symbolic link), against a model of the rule written apart: the
// program takes in only its own log beside the file it left (or one that holds the same pages),
// reached by any link, or an older log of its own put back with the file it was begun on (a backup
// pair); a second name is
// refused whatever lies beside it; after .backup (the shell writes what lies beside the file into
// it, then the copy over it) the file holds the copy; everything else is refused with one line and
// nothing changed. Never a file opened with another file's pages.
TEST_P(SqliteLogsTest, ALogNotTheFilesOwnIsNeverTakenInHoweverTheFileCame) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  enum class Beside {
    OwnKilledRun,
    AnotherDatabasesLog,
    AnotherDatabasesJournal,
    OlderLogOfTheSame,
    AnotherProgramsLog,
    OwnLogWrittenInThenTheFileWritten,
  };
  enum class Came { AsItWas, CopyOver, MovedIn, ShellBackup, SecondName, SymbolicLink };
  const QString file = folder.filePath(QStringLiteral("db.vdb"));
  const QString copy = folder.filePath(QStringLiteral("backup.vdb"));
  const QString other = folder.filePath(QStringLiteral("other.vdb"));
  const QString second = folder.filePath(QStringLiteral("second.vdb"));
  const QString symbolic = folder.filePath(QStringLiteral("named.vdb"));
  const auto put = [&](const QString& at) {
    ASSERT_TRUE(QFile::copy(Settings().database, at));
    QFile::setPermissions(at, QFile::ReadOwner | QFile::WriteOwner);
  };
  const QString copied = QStringLiteral("5");  // what the copy holds
  for (const Beside beside :
       {Beside::OwnKilledRun, Beside::AnotherDatabasesLog, Beside::AnotherDatabasesJournal, Beside::OlderLogOfTheSame,
        Beside::AnotherProgramsLog, Beside::OwnLogWrittenInThenTheFileWritten}) {
    for (const Came came :
         {Came::AsItWas, Came::CopyOver, Came::MovedIn, Came::ShellBackup, Came::SecondName, Came::SymbolicLink}) {
      SCOPED_TRACE(QStringLiteral("beside: %1, came: %2").arg(int(beside)).arg(int(came)).toStdString());
      daxLayer::CloseIdleConnections();
      for (const QString& name : Entries(folder.path())) QFile::remove(folder.filePath(name));
      put(file);
      ProgramRun(file, SetFactor(5));
      ASSERT_TRUE(QFile::copy(file, copy));  // the backup, taken while nothing lies beside the file
      QString killed;                        // the value of the program's own killed run
      switch (beside) {
        case Beside::OwnKilledRun:
          killed = QStringLiteral("61");
          ProgramKilledAfter(file, SetFactor(61));
          break;
        case Beside::AnotherDatabasesLog:
          put(other);
          ProgramKilledAfter(other, SetFactor(62));
          ASSERT_TRUE(QFile::copy(log::LogFile(other), log::LogFile(file)));
          break;
        case Beside::AnotherDatabasesJournal:
          put(other);
          RollbackMode(other);
          OtherProgramKilledWriting(other);
          ASSERT_TRUE(QFile::copy(log::JournalFile(other), log::JournalFile(file)));
          break;
        case Beside::OlderLogOfTheSame:
          killed = QStringLiteral("63");
          ProgramKilledAfter(file, SetFactor(63));
          ASSERT_TRUE(QFile::copy(log::LogFile(file), folder.filePath(QStringLiteral("kept-wal"))));
          ProgramRun(file, SetFactor(64));
          ASSERT_TRUE(QFile::copy(folder.filePath(QStringLiteral("kept-wal")), log::LogFile(file)));
          break;
        case Beside::AnotherProgramsLog:
          OtherProgramKilledAfter(file, SetFactor(65));
          break;
        case Beside::OwnLogWrittenInThenTheFileWritten: {
          // A copy of the program's whole log, taken as its checkpoint began; the run ends, the log
          // all in the file; another program writes the file; the copy is put back.
          const int status = RunWatched(
              [&] {
                {
                  const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(file));
                  Exec(c, SetFactor(66));
                  static QString kept;
                  kept = file;
                  log::SetStepWatch(+[](const log::Step& step) {
                    if (step.kind == log::StepKind::NoteWrite && !QFile::exists(kept + QStringLiteral(".kept-wal")))
                      QFile::copy(log::LogFile(kept), kept + QStringLiteral(".kept-wal"));
                  });
                  Exec(c, QStringLiteral("PRAGMA wal_checkpoint"));
                }
                daxLayer::CloseIdleConnections();
              },
              0);
          ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
          daxLayer::CloseIdleConnections();
          ASSERT_FALSE(QFile::exists(log::LogFile(file)));
          sqlite3* h = nullptr;
          ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
          EXPECT_EQ(sqlite3_exec(h, SetFactor(67).toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
          sqlite3_close(h);
          ASSERT_TRUE(QFile::rename(file + QStringLiteral(".kept-wal"), log::LogFile(file)));
          break;
        }
      }
      if (HasFatalFailure()) return;
      QString named = file;
      switch (came) {
        case Came::AsItWas:
          break;
        case Came::CopyOver:
          CopyOver(copy, file);
          break;
        case Came::MovedIn:
          ASSERT_TRUE(QFile::copy(copy, folder.filePath(QStringLiteral("moving.vdb"))));
          Move(folder.filePath(QStringLiteral("moving.vdb")), file);
          break;
        case Came::ShellBackup: {
          sqlite3* from = nullptr;
          sqlite3* to = nullptr;
          ASSERT_EQ(sqlite3_open_v2(copy.toUtf8().constData(), &from, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
          ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
          sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
          ASSERT_NE(backup, nullptr) << sqlite3_errmsg(to);
          EXPECT_EQ(sqlite3_backup_step(backup, -1), SQLITE_DONE);
          sqlite3_backup_finish(backup);
          sqlite3_close(from);
          sqlite3_close(to);
          break;
        }
        case Came::SecondName:
          ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(second).constData()), 0);
          named = second;
          break;
        case Came::SymbolicLink:
          ASSERT_TRUE(QFile::link(QStringLiteral("db.vdb"), symbolic));
          named = symbolic;
          break;
      }
      // The model.
      enum class Expect { TakesIn, Copied, Refused };
      Expect expected = Expect::Refused;
      if (came == Came::ShellBackup)
        expected = Expect::Copied;
      else if ((came == Came::AsItWas || came == Came::SymbolicLink) && beside == Beside::OwnKilledRun)
        expected = Expect::TakesIn;
      // The backup holds what the file held as the killed run's log, or the older log, was begun on
      // it: the two put together are a pair, the killed run's commit on the backup. (The log the note
      // says a run wrote in whole beside the file as it began is the replaced database's, or the two
      // put back together: only the user can tell.)
      else if ((came == Came::CopyOver || came == Came::MovedIn) &&
               (beside == Beside::OlderLogOfTheSame || beside == Beside::OwnKilledRun))
        expected = Expect::TakesIn;

      const QByteArray bytes = Digest(file), logBytes = Digest(log::LogFile(file)),
                       journalBytes = Digest(log::JournalFile(file));
      const QStringList entries = Entries(folder.path());
      try {
        const QString value = Factor(daxLayer::OpenConnection(On(named)));
        EXPECT_NE(expected, Expect::Refused) << "opened, and read " << value.toStdString();
        EXPECT_EQ(value, expected == Expect::TakesIn ? killed : copied);
        daxLayer::CloseIdleConnections();
        daxLayer::ConnectionSettings alone = On(file, true);
        alone.fileAlone = true;
        EXPECT_EQ(daxLayer::ExecuteSQLwithResults(daxLayer::OpenConnection(alone), QStringLiteral("PRAGMA quick_check"))
                      ->Value(0)
                      .toString(),
                  QStringLiteral("ok"));
      } catch (const daxLayer::CAPIException& e) {
        const QString text = e.Lines().isEmpty() ? e.GetMessageString() : e.Lines().last();
        EXPECT_EQ(expected, Expect::Refused) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1Char('\n'))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1Char('"') + log::ResolvedFile(named))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("othing was changed"))) << text.toStdString();
        EXPECT_EQ(Digest(file), bytes);
        EXPECT_EQ(Digest(log::LogFile(file)), logBytes);
        EXPECT_EQ(Digest(log::JournalFile(file)), journalBytes);
        EXPECT_EQ(Entries(folder.path()), entries);
      }
      daxLayer::CloseIdleConnections();
    }
  }
}

// A write whose note cannot be written before it (a full disk, or, as here, something in the way
// of the note's new file) fails, saying why, and writes nothing: the next run finds the file as it
// was and nothing it would take in.
TEST_P(SqliteLogsTest, AWriteWhoseNoteCannotBeWrittenFailsSayingWhy) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  const QString file = folder.filePath(QStringLiteral("noted.vdb"));
  ASSERT_TRUE(QFile::copy(Settings().database, file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  const QString before = Factor(daxLayer::OpenConnection(On(file, true)));
  daxLayer::CloseIdleConnections();
  const QString inTheWay = log::NoteFile(file) + QStringLiteral(".%1").arg(::getpid());
  ASSERT_TRUE(QDir().mkdir(inTheWay));
  try {
    Exec(daxLayer::OpenConnection(On(file)), SetFactor(31));
    ADD_FAILURE() << "written without its note";
  } catch (const daxLayer::CAPIException& e) {
    EXPECT_TRUE(
        e.GetMessageString().contains(QStringLiteral("the note \"%1\" cannot be made").arg(log::NoteFile(file))))
        << e.GetMessageString().toStdString();
  }
  daxLayer::CloseIdleConnections();
  ASSERT_TRUE(QDir().rmdir(inTheWay));
  EXPECT_FALSE(log::ReadLog(file).holdsCommits);
  EXPECT_EQ(Factor(daxLayer::OpenConnection(On(file))), before);
}

// The note names its file whatever characters its name holds (a line end among them, which would
// end a line of the note): the program's own killed run's log is taken in, another program's
// refused.
TEST_P(SqliteLogsTest, TheNoteNamesItsFileWhateverItsName) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  const QString file = folder.filePath(QStringLiteral("line\nstate=begun %41.vdb"));
  for (const bool own : {true, false}) {
    SCOPED_TRACE(own ? "the program's own log" : "another program's log");
    ASSERT_NO_FATAL_FAILURE(FreshFile(file));
    ProgramRun(file, SetFactor(41));
    if (own)
      ProgramKilledAfter(file, SetFactor(42));
    else
      OtherProgramKilledAfter(file, SetFactor(43));
    const log::Beside beside = log::LookBeside(file, -1);
    EXPECT_TRUE(beside.note.namesFile);
    try {
      EXPECT_EQ(Factor(daxLayer::OpenConnection(On(file))), QStringLiteral("42"));
      EXPECT_TRUE(own);
    } catch (const daxLayer::CAPIException& e) {
      EXPECT_FALSE(own) << e.GetMessageString().toStdString();
    }
  }
}

// Where the program writes a note, it has the database's permissions: a database only its owner
// may read keeps a note only its owner may read.
TEST_P(SqliteLogsTest, TheNoteHasTheDatabasesPermissions) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  for (const uint permissions : {0600u, 0640u, 0664u}) {
    const QString file = folder.filePath(QStringLiteral("kept-%1.vdb").arg(permissions, 0, 8));
    ASSERT_TRUE(QFile::copy(Settings().database, file));
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), permissions), 0);
    ProgramRun(file, SetFactor(3));
    const platform::FileStamp note = platform::StampOf(log::NoteFile(file));
    ASSERT_TRUE(note.known());
    EXPECT_EQ(note.permissions, permissions);
  }
}

// A run that only reads writes nothing into the file or beside it, through any route: the
// program's own opening (an export), a read (vardolin-db version and lists) and the check leave the
// file's bytes and times and its folder as they were, a shared-memory file a killed run left there
// too.
// A file mounted at another path (a bind mount of the file itself) has a second name in another
// folder that no link count shows: a run killed through one name leaves its log where a run
// through the other does not look. The judge refuses it, and the check fails it. Made in a mount
// namespace of a child's own, where the system allows one.
TEST_P(SqliteLogsTest, AFileMountedAtAnotherPathIsRefused) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  const QString file = folder.filePath(QStringLiteral("a/bound.vdb"));
  const QString bound = folder.filePath(QStringLiteral("b/bound.vdb"));
  ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("a"))) &&
              QDir().mkpath(folder.filePath(QStringLiteral("b"))));
  ASSERT_TRUE(QFile::copy(Settings().database, file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  ProgramKilledAfter(file, SetFactor(311));
  Write(bound, QByteArray());
  daxLayer::CloseIdleConnections();
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(QFile::encodeName(file).constData(), QFile::encodeName(bound).constData(), nullptr, MS_BIND, nullptr) !=
            0)
      ::_exit(77);
    const log::Beside beside = log::LookBeside(bound, -1);
    if (log::Judge(beside).finding != log::Finding::OtherNames) ::_exit(1);
    if (!log::JudgementText(log::Route::Opening, beside, log::Judge(beside)).contains(QLatin1String("bind mount")))
      ::_exit(2);
    if (dbschema::CheckDatabaseFile(bound).sound) ::_exit(3);
    try {
      daxLayer::OpenConnection(On(bound));
      ::_exit(4);
    } catch (const daxLayer::CAPIException&) {}
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace of a test's own here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Through its own name, the killed run's log is taken in.
  EXPECT_EQ(Factor(daxLayer::OpenConnection(On(file))), QStringLiteral("311"));
}

// The judge looks at what lies beside the file, then SQLite opens the log: a log put in its place
// between the two (another database's, one with changes where there was none) is refused as SQLite
// opens it, and nothing is changed; the log judged, or one another program has open, is read.
TEST_P(SqliteLogsTest, ALogPutInPlaceAfterTheLookIsNotTakenIn) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  const QString file = folder.filePath(QStringLiteral("raced.vdb"));
  const QString other = folder.filePath(QStringLiteral("other.vdb"));
  ASSERT_TRUE(QFile::copy(Settings().database, file) && QFile::copy(Settings().database, other));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);
  ProgramKilledAfter(other, SetFactor(301));
  ASSERT_NE(daxLayer::detail::NotingVfsName(), nullptr);
  // SQLite's reading of the file through the program's VFS, told what was judged; SQLite's code.
  const auto read = [&](const QString& judgedLog) {
    sqlite3* h = nullptr;
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(file, "/") + "?vfs=" + daxLayer::detail::NotingVfsName() +
                           "&vardolin_log=" + judgedLog.toLatin1();
    int rc = sqlite3_open_v2(uri.constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(h, "SELECT COUNT(*) FROM UMeasureInfo", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    return rc;
  };
  struct {
    const char* what;
    bool own;  // the log judged is the one there
  } cases[] = {{"another database's log put where none was judged", false},
               {"another database's log put in place of the one judged", false},
               {"the log judged", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    daxLayer::CloseIdleConnections();
    QFile::remove(log::LogFile(file));
    QFile::remove(log::ShmFile(file));
    QString judgedLog = QStringLiteral("none");
    if (QByteArray(c.what).contains("in place of") || c.own) {
      ProgramKilledAfter(file, SetFactor(302));
      judgedLog = log::JudgedLogKey(log::ReadLog(file));
    }
    if (!c.own) {
      QFile::remove(log::LogFile(file));
      ASSERT_TRUE(QFile::copy(log::LogFile(other), log::LogFile(file)));
    }
    const QByteArray bytes = Digest(file), logBytes = Digest(log::LogFile(file));
    const int rc = read(judgedLog);
    if (c.own) {
      EXPECT_EQ(rc, SQLITE_OK);
      continue;
    }
    EXPECT_EQ(rc & 0xff, SQLITE_IOERR);
    EXPECT_TRUE(daxLayer::detail::TakeNoteFailure().contains(QLatin1String("before SQLite opened it")));
    EXPECT_EQ(Digest(file), bytes) << "the file";
    EXPECT_EQ(Digest(log::LogFile(file)), logBytes) << "the log";
  }
}

TEST_P(SqliteLogsTest, ARunThatOnlyReadsWritesNothing) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  const QString file = folder.filePath(QStringLiteral("read.vdb"));
  ASSERT_TRUE(QFile::copy(Settings().database, file));
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  ProgramRun(file, SetFactor(7));  // the program's note is there, as after any run that wrote
  const struct {
    const char* what;
    std::function<void()> read;
    bool staleShm;
    bool killedLog = false;  // the log of a killed run beside the file (its entry's times kept too, root or not)
  } routes[] = {
      {"the program's own opening, reading only", [&] { Factor(daxLayer::OpenConnection(On(file))); }, false},
      {"a read", [&] { Factor(daxLayer::OpenConnection(On(file, true))); }, false},
      {"a read, beside a shared-memory file a killed run left",
       [&] { Factor(daxLayer::OpenConnection(On(file, true))); }, true},
      {"the note a read prints", [&] { dbschema::LogBesideText(file); }, true},
      {"the check", [&] { dbschema::CheckDatabaseFile(file); }, false},
      {"a read as another program that had the file open ends (it holds the file a moment as it closes)",
       [&] {
         const HeldForAMoment closing(file, 300);
         Factor(daxLayer::OpenConnection(On(file, true)));
       },
       false},
      {"the program's own opening of a file in rollback mode, reading only (it keeps its mode)",
       [&] {
         daxLayer::CloseIdleConnections();
         RollbackMode(file);
         Factor(daxLayer::OpenConnection(On(file)));
       },
       false},
      {"a read, beside the log a killed run left", [&] { Factor(daxLayer::OpenConnection(On(file, true))); }, false,
       true},
  };
  for (const auto& r : routes) {
    SCOPED_TRACE(r.what);
    daxLayer::CloseIdleConnections();
    QFile::remove(log::ShmFile(file));
    if (r.staleShm) Write(log::ShmFile(file), QByteArray(32768, '\0'));
    if (r.killedLog) ProgramKilledAfter(file, SetFactor(9));
    const QByteArray bytes = Digest(file);
    const platform::FileStamp stamp = platform::StampOf(file);
    const QStringList entries = Entries(folder.path());
    const qint64 folderWritten = platform::StampOf(folder.path()).modifiedNs;
    std::vector<platform::FileStamp> besides;
    for (const QString& name : entries) besides.push_back(platform::StampOf(folder.filePath(name)));
    if (QByteArray(r.what).contains("rollback")) {
      // Made before what is compared: the read alone is what must change nothing.
      r.read();
      daxLayer::CloseIdleConnections();
      const QByteArray inRollback = Digest(file);
      const platform::FileStamp rollbackStamp = platform::StampOf(file);
      Factor(daxLayer::OpenConnection(On(file)));
      daxLayer::CloseIdleConnections();
      EXPECT_EQ(Digest(file), inRollback) << "the file's bytes";
      EXPECT_TRUE(platform::StampOf(file).IsUnchanged(rollbackStamp)) << "the file's times";
      EXPECT_EQ(log::ReadHead(platform::Descriptor::Open(file, platform::Descriptor::Access::Read).Fd()).walMode,
                false);
      continue;
    }
    r.read();
    daxLayer::CloseIdleConnections();
    EXPECT_EQ(Digest(file), bytes) << "the file's bytes";
    EXPECT_TRUE(platform::StampOf(file).IsUnchanged(stamp)) << "the file's times";
    EXPECT_EQ(Entries(folder.path()), entries) << "the folder";
    // Nothing made beside the file and removed again either, by a route that opens the file only
    // to read (the program's own opening has SQLite's log and shared memory while it is open).
    if (!QByteArray(r.what).contains("own opening")) {
      EXPECT_EQ(platform::StampOf(folder.path()).modifiedNs, folderWritten) << "the folder was written";
    }
    for (size_t i = 0; i < besides.size() && i < size_t(entries.size()); ++i)
      EXPECT_TRUE(platform::StampOf(folder.filePath(entries[int(i)])).IsUnchanged(besides[i]))
          << entries[int(i)].toStdString();
  }
  // A read killed at any step leaves nothing that stops the check.
  daxLayer::CloseIdleConnections();
  QFile::remove(log::ShmFile(file));
  ProgramRun(file, SetFactor(8));
  std::vector<StepRecord> steps;
  RunWatched([&] { Factor(daxLayer::OpenConnection(On(file, true))); }, 0, &steps);
  for (long k = 1; k <= long(steps.size()) + 1; ++k) {
    SCOPED_TRACE(k);
    RunWatched([&] { Factor(daxLayer::OpenConnection(On(file, true))); }, k);
    const dbschema::DatabaseFileCheck check = dbschema::CheckDatabaseFile(file);
    EXPECT_TRUE(check.sound) << check.findings.join(QLatin1Char('\n')).toStdString();
  }
}

// Every caller of the judge acts for one of its routes, and every route has a caller: a new
// caller, or a new route, needs its row in the tables above.
TEST(SqliteJudgeRoutes, EveryCallerOfTheJudgeIsARoute) {
  const std::map<QString, QStringList> expected = {
      {QStringLiteral("src/database/DaxSqliteFiles.cpp"), {QStringLiteral("Read"), QStringLiteral("Opening")}},
      {QStringLiteral("src/database/SqliteFile.cpp"), {QStringLiteral("ReadNote"), QStringLiteral("Check")}},
  };
  std::map<QString, QStringList> found;
  QStringList routesNamed;
  static const QRegularExpression call(QStringLiteral("log::Judge\\("));
  static const QRegularExpression route(QStringLiteral("Route::(\\w+)"));
  const QDir source(testsupport::SourcePath(QStringLiteral("src")));
  std::vector<QString> folders{source.path()};
  while (!folders.empty()) {
    const QDir dir(folders.back());
    folders.pop_back();
    for (const QFileInfo& info : dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
      if (info.isDir()) {
        folders.push_back(info.filePath());
        continue;
      }
      if (!info.fileName().endsWith(QLatin1String(".cpp")) || info.fileName() == QLatin1String("SqliteLogs.cpp"))
        continue;
      QFile f(info.filePath());
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      const QString text = QString::fromUtf8(f.readAll());
      if (!text.contains(call)) continue;
      const QString relative = QStringLiteral("src/") + source.relativeFilePath(info.filePath());
      for (auto it = route.globalMatch(text); it.hasNext();) found[relative] << it.next().captured(1);
    }
  }
  for (auto& [path, routes] : found) {
    routes.removeDuplicates();
    routes.sort();
    routesNamed << routes;
  }
  for (const auto& [path, routes] : expected) {
    QStringList sorted = routes;
    sorted.sort();
    EXPECT_EQ(found[path], sorted) << path.toStdString();
  }
  EXPECT_EQ(found.size(), expected.size()) << "a file that asks the judge has no row";
  for (const log::Route r : log::kRoutes) {
    const char* names[] = {"Opening", "Read", "ReadNote", "Check"};
    ASSERT_LT(int(r), 4) << "a route with no row in this table";
    EXPECT_TRUE(routesNamed.contains(QLatin1String(names[int(r)]))) << names[int(r)];
  }
}


// Random sequences of ordinary use, each from a fixed seed, against a model of which commits
// exist: the program's runs (one, or three at once), some killed at a random step of their writes;
// the sqlite3 shell's reads, .backup, .restore (killed too) and journal modes; the file copied with
// its companions into another folder and used there; and, where the program refuses the file, the
// remedy its line leads with followed as the user who did these things would. After each step a
// read of the program's finds every commit the model knows of; a file whose pages SQLite's own
// recovery gives whole, with every commit, is never refused. VARDOLIN_SEQUENCE_SEEDS runs more.
namespace sequences {
// A committed set the file may hold: after a killed .restore, the one before or the backup's.
using Rows = std::set<int>;
Rows Union(const Rows& a, const Rows& b) {
  Rows all = a;
  all.insert(b.begin(), b.end());
  return all;
}
bool Holds(const Rows& seen, const Rows& must) { return std::includes(seen.begin(), seen.end(), must.begin(), must.end()); }
// The rows of a database through SQLite alone (no program VFS), or nullopt where it cannot read them
// whole (quick_check fails, or an error).
std::optional<Rows> SqliteRows(const QString& file, bool checkPages) {
  sqlite3* h = nullptr;
  std::optional<Rows> rows;
  if (sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    bool whole = true;
    if (checkPages) {
      sqlite3_stmt* st = nullptr;
      whole = sqlite3_prepare_v2(h, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
              sqlite3_step(st) == SQLITE_ROW &&
              QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
      sqlite3_finalize(st);
    }
    sqlite3_stmt* st = nullptr;
    if (whole && sqlite3_prepare_v2(h, "SELECT id FROM Seq", -1, &st, nullptr) == SQLITE_OK) {
      rows.emplace();
      int rc;
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) rows->insert(sqlite3_column_int(st, 0));
      if (rc != SQLITE_DONE) rows.reset();
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(h);
  return rows;
}
bool SqliteExec(const QString& file, const char* sql) {
  sqlite3* h = nullptr;
  const bool done = sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                    sqlite3_exec(h, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(h);
  return done;
}
// The file's companions as a user copies them: every file beside it whose name begins with its own.
QStringList Companions(const QString& file) {
  const QFileInfo info(file);
  QStringList found;
  for (const QString& name : Entries(info.path()))
    if (name.startsWith(info.fileName() + QLatin1Char('-'))) found << info.path() + QLatin1Char('/') + name;
  return found;
}
}  // namespace sequences

TEST_P(SqliteLogsTest, OrdinaryUseNeverLosesACommitNorRefusesAWholeFile) {
  if (IsPostgres()) GTEST_SKIP() << "an SQLite file's log";
  using sequences::Rows;
  const int seeds = qMax(3, qEnvironmentVariableIntValue("VARDOLIN_SEQUENCE_SEEDS"));
  constexpr int kSteps = 14;
  for (int seed = 1; seed <= seeds; ++seed) {
    QRandomGenerator chance{quint32(seed)};
    QStringList said;  // the sequence so far, for a failure's row
    const auto trace = [&] { return QStringLiteral("seed %1: %2").arg(seed).arg(said.join(QStringLiteral("; "))); };
    daxLayer::CloseIdleConnections();
    const QString base = folder.filePath(QStringLiteral("seq%1").arg(seed));
    ASSERT_TRUE(QDir().mkpath(base));
    QString file = base + QStringLiteral("/a/data.vdb");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(QFile::copy(Settings().database, file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(sequences::SqliteExec(file, "CREATE TABLE Seq (id INTEGER)"));
    // The model: the sets the file may hold (each a lower bound: a killed run's row may be there).
    std::vector<Rows> may{Rows{}};
    Rows written;  // every row a run tried to write
    std::map<QString, Rows> backups;
    int next = 1, copies = 0;
    // A run of the program that writes one row, killed at killAt (0: none); its child.
    const auto startRun = [&](int id, long killAt) {
      const pid_t child = ::fork();
      if (child == 0) {
        g_stepsTaken = 0;
        g_killAtStep = killAt;
        log::SetStepWatch(&KillOrRecordStep);
        try {
          Exec(daxLayer::OpenConnection(On(file)), QStringLiteral("INSERT INTO Seq VALUES (%1)").arg(id));
          daxLayer::CloseIdleConnections();
        } catch (const daxLayer::CAPIException& e) {
          std::fprintf(stderr, "run %d: %s\n", id, e.GetMessageString().toUtf8().constData());
          ::_exit(2);
        }
        ::_exit(0);
      }
      written.insert(id);
      return child;
    };
    const auto runs = [&](int count, bool oneKilled) {
      daxLayer::CloseIdleConnections();
      std::fflush(nullptr);
      std::vector<std::pair<pid_t, int>> children;
      const int killed = oneKilled ? chance.bounded(count) : -1;
      for (int i = 0; i < count; ++i) {
        const int id = next++;
        children.emplace_back(startRun(id, i == killed ? long(chance.bounded(1, 40)) : 0), id);
      }
      QStringList ends;
      Rows committed;
      for (const auto& [child, id] : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) committed.insert(id);
        ends << (WIFSIGNALED(status) ? QStringLiteral("killed") : QString::number(WEXITSTATUS(status)));
        // A run that failed on a file SQLite reads whole is a refusal of ordinary use.
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0) ADD_FAILURE() << "a run failed: " << trace().toStdString();
      }
      said << QStringLiteral("%1 run(s)%2: %3").arg(count).arg(oneKilled ? " one killed" : "").arg(ends.join(','));
      for (Rows& rows : may) rows = sequences::Union(rows, committed);
    };
    // What the program's read finds, checked against the model, or why it refused.
    const auto observe = [&]() -> QString {
      daxLayer::CloseIdleConnections();
      Rows seen;
      try {
        const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(file, true));
        const auto rows = daxLayer::ExecuteSQLwithResults(c, QStringLiteral("SELECT id FROM Seq"));
        for (; !rows->IsEOF(); rows->MoveNext()) seen.insert(rows->Value(0).toInt());
      } catch (const daxLayer::CAPIException& e) {
        daxLayer::CloseIdleConnections();
        return e.GetMessageString();
      }
      daxLayer::CloseIdleConnections();
      std::vector<Rows> held;
      for (const Rows& rows : may)
        if (sequences::Holds(seen, rows)) held.push_back(seen);
      EXPECT_FALSE(held.empty()) << "a commit was lost: " << trace().toStdString();
      EXPECT_TRUE(sequences::Holds(written, seen)) << "rows no run wrote: " << trace().toStdString();
      if (!held.empty()) may = {seen};
      return QString();
    };
    // A refusal, judged: never of a file SQLite's own recovery gives whole with every commit; then
    // the remedy its line leads with, followed.
    const auto refused = [&](const QString& why) {
      const QString probe = base + QStringLiteral("/probe");
      QDir(probe).removeRecursively();
      QDir().mkpath(probe);
      const QString copy = probe + QLatin1Char('/') + QFileInfo(file).fileName();
      QFile::copy(file, copy);
      for (const QString& companion : sequences::Companions(file))
        if (!companion.endsWith(QLatin1String("-shm")) && !companion.endsWith(QLatin1String("-lognote")))
          QFile::copy(companion, probe + QLatin1Char('/') + QFileInfo(companion).fileName());
      const std::optional<Rows> recovered = sequences::SqliteRows(copy, true);
      bool all = recovered.has_value();
      for (const Rows& rows : may) all = all && sequences::Holds(*recovered, rows);
      EXPECT_FALSE(all) << "a whole file with every commit was refused: " << why.toStdString() << "\n"
                        << trace().toStdString();
      const log::Beside beside = log::LookBeside(file, -1);
      const log::JudgeRow& row = log::Judge(beside);
      said << QStringLiteral("refused (%1), remedy followed").arg(QLatin1String(row.name));
      switch (row.finding) {
        case log::Finding::JournalChangingNothing:
        case log::Finding::JournalBesideLogFile:
        case log::Finding::JournalOfReleaseBefore:
        case log::Finding::Journal:
          sequences::SqliteExec(file, "PRAGMA quick_check");
          break;
        case log::Finding::CheckpointUnfinished:
          ASSERT_TRUE(QFile::rename(log::NoteFile(file), log::NoteFile(file) + QStringLiteral(".old")));
          break;
        default:
          // The remedy of a log that no copy was put beside: take it in.
          sequences::SqliteExec(file, "PRAGMA wal_checkpoint");
          break;
      }
    };
    for (int step = 0; step < kSteps && !HasFailure(); ++step) {
      const int what = int(chance.bounded(12));
      switch (what) {
        case 0:
        case 1:
          runs(1, false);
          break;
        case 2:
          runs(1, true);
          break;
        case 3:
          runs(3, chance.bounded(2) == 0);
          break;
        case 4:
          said << QStringLiteral("sqlite3 read");
          sequences::SqliteRows(file, false);
          break;
        case 5: {
          const QString to = base + QStringLiteral("/backup%1.vdb").arg(backups.size());
          said << QStringLiteral(".backup");
          sqlite3 *from = nullptr, *into = nullptr;
          sqlite3_open_v2(file.toUtf8().constData(), &from, SQLITE_OPEN_READWRITE, nullptr);
          sqlite3_open_v2(to.toUtf8().constData(), &into, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
          sqlite3_backup* b = sqlite3_backup_init(into, "main", from, "main");
          const bool done = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
          sqlite3_backup_finish(b);
          sqlite3_close(into);
          sqlite3_close(from);
          const std::optional<Rows> rows = sequences::SqliteRows(to, true);
          if (done && rows) backups[to] = *rows;
          break;
        }
        case 6:
        case 7: {
          if (backups.empty()) break;
          auto chosen = backups.begin();
          std::advance(chosen, chance.bounded(int(backups.size())));
          const QString from = chosen->first;
          const bool kill = what == 7;
          // Killed part-way, or once it has committed (0), before it closes the database.
          const int killAfter = int(chance.bounded(0, 12));
          said << QStringLiteral(".restore%1").arg(!kill ? QString()
                                                   : killAfter ? QStringLiteral(" killed after %1 pages").arg(killAfter)
                                                               : QStringLiteral(" killed after its commit"));
          daxLayer::CloseIdleConnections();
          std::fflush(nullptr);
          const pid_t child = ::fork();
          if (child == 0) {
            sqlite3 *into = nullptr, *source = nullptr;
            if (sqlite3_open_v2(file.toUtf8().constData(), &into, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
                sqlite3_open_v2(from.toUtf8().constData(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
              ::_exit(3);
            sqlite3_exec(into, "PRAGMA cache_size=1", nullptr, nullptr, nullptr);
            sqlite3_backup* b = sqlite3_backup_init(into, "main", source, "main");
            if (!b) ::_exit(4);
            int rc = SQLITE_OK;
            for (int pages = 0; rc == SQLITE_OK; ++pages) {
              if (kill && killAfter > 0 && pages == killAfter) ::raise(SIGKILL);
              rc = sqlite3_backup_step(b, 1);
            }
            // A restore of fewer pages is killed once it has committed, before it closes the database.
            if (kill) ::raise(SIGKILL);
            const bool done = sqlite3_backup_finish(b) == SQLITE_OK && rc == SQLITE_DONE;
            sqlite3_close(source);
            if (!done || sqlite3_close(into) != SQLITE_OK) ::_exit(5);
            ::_exit(0);
          }
          int status = 0;
          ::waitpid(child, &status, 0);
          // A restore killed once it committed has replaced the database.
          if ((WIFEXITED(status) && WEXITSTATUS(status) == 0) || (kill && killAfter == 0)) {
            may = {chosen->second};
          } else if (WIFSIGNALED(status)) {
            may.push_back(chosen->second);
          } else {
            said << QStringLiteral("(restore failed %1)").arg(status);
          }
          break;
        }
        case 8: {
          const bool wal = chance.bounded(2) == 0;
          said << QStringLiteral("journal_mode=%1").arg(wal ? "WAL" : "DELETE");
          sequences::SqliteExec(file, wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
          break;
        }
        case 9: {
          // cp FILE FILE-* FOLDER, then the copy is the database used.
          const QString into = base + QStringLiteral("/copy%1").arg(++copies);
          ASSERT_TRUE(QDir().mkpath(into));
          const QString copy = into + QLatin1Char('/') + QFileInfo(file).fileName();
          said << QStringLiteral("copied with %1").arg(sequences::Companions(file).size());
          for (const QString& from : QStringList{file} + sequences::Companions(file))
            ASSERT_TRUE(QFile::copy(from, into + QLatin1Char('/') + QFileInfo(from).fileName()));
          file = copy;
          break;
        }
        case 10: {
          // A run killed once it has committed, before it writes its log into the file (at times),
          // then the sqlite3 shell's read, killed as it closes the database part-way through
          // writing what lies beside the file into it (or not killed, when there is less to write).
          if (chance.bounded(2) == 0) {
            const int id = next++;
            written.insert(id);
            daxLayer::CloseIdleConnections();
            std::fflush(nullptr);
            const pid_t child = ::fork();
            if (child == 0) {
              try {
                const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(file));
                Exec(c, QStringLiteral("INSERT INTO Seq VALUES (%1)").arg(id));
                // Pages enough for a checkpoint to be killed part-way through.
                Exec(c, QStringLiteral("CREATE TABLE IF NOT EXISTS Pad (x BLOB)"));
                Exec(c, QStringLiteral("INSERT INTO Pad VALUES (randomblob(20000))"));
              } catch (...) {
                ::_exit(2);
              }
              ::_exit(0);  // with the connection open: its log left beside the file
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            said << QStringLiteral("1 run killed after its commit: %1").arg(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
              for (Rows& rows : may) rows = sequences::Union(rows, Rows{id});
            else
              ADD_FAILURE() << "a run failed: " << trace().toStdString();
          }
          const int writes = int(chance.bounded(0, 6));
          const int status = KilledClosing(file, writes, [](sqlite3* h) {
            return sqlite3_exec(h, "SELECT COUNT(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK;
          });
          said << QStringLiteral("sqlite3 read killed as it closed after %1 writes: %2")
                      .arg(writes)
                      .arg(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
          break;
        }
        case 11:
          said << QStringLiteral("moved away and back with %1 (cp -p)").arg(sequences::Companions(file).size());
          MovedAwayAndBack(file);
          break;
      }
      if (const QString why = observe(); !why.isEmpty()) {
        refused(why);
        const QString again = observe();
        EXPECT_TRUE(again.isEmpty()) << "refused after the remedy: " << again.toStdString() << "\n"
                                     << trace().toStdString();
      }
    }
    if (qEnvironmentVariableIsSet("VARDOLIN_SEQUENCE_SEEDS")) std::printf("%s\n", qPrintable(trace()));
    // The sequence ends with the program's own opening, which writes: every commit, a whole file.
    daxLayer::CloseIdleConnections();
    try {
      const int id = next++;
      written.insert(id);
      const daxLayer::ConnectionPtr c = daxLayer::OpenConnection(On(file));
      Exec(c, QStringLiteral("INSERT INTO Seq VALUES (%1)").arg(id));
      EXPECT_EQ(daxLayer::ExecuteSQLwithResults(c, QStringLiteral("PRAGMA quick_check"))->Value(0).toString(),
                QStringLiteral("ok"))
          << trace().toStdString();
      for (Rows& rows : may) rows.insert(id);
    } catch (const daxLayer::CAPIException& e) {
      ADD_FAILURE() << "the last run was refused: " << e.GetMessageString().toStdString() << "\n"
                    << trace().toStdString();
    }
    daxLayer::CloseIdleConnections();
    EXPECT_TRUE(observe().isEmpty()) << trace().toStdString();
  }
}

}  // namespace

VARDOLIN_DB_TEST_SUITE(SqliteLogsTest);
