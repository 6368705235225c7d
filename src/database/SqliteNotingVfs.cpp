// The VFS through which the program opens its SQLite files: SQLite's own (unix), with the note
// beside the file written before each step that a run killed in it would leave unexplained.
//
// - Before SQLite writes the header of a log (a new log, or one begun anew after a checkpoint that
//   wrote all of the last into the file), the note names the new log's salts, the one it replaces
//   and the file as it stands: a run killed from then on leaves a log the note names beside a file
//   as noted, or no committed change at all.
// - Before a checkpoint writes anything into the file, it writes page 1 first: the log's image of
//   it where the checkpoint writes one (SQLite writes a checkpoint's pages in their order, page 1
//   first), else the file's own, and either with a stamp of the program's in its user version
//   that no other file has, which the note names first. A run killed in the checkpoint leaves a
//   file whose page 1 is the noted one, everything else it wrote coming from the log, which the
//   next run writes again; a copy put over the file has another page 1 (SqliteLogs.h).
// Every other call is SQLite's own.
#include <sqlite3.h>

#include <sys/stat.h>
#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QString>
#include <QtEndian>

#include <cstring>
#include <functional>
#include <optional>

#include "database/DaxConnectionDetail.h"
#include "database/SqliteLogs.h"

namespace daxLayer::detail {
namespace {

namespace log = sqlitelog;

enum class Kind { Database, Log, Journal, Other };

struct NotingFile;

// What the VFS keeps of a file it opened.
struct Noted {
  Kind kind = Kind::Other;
  QString path;                     // the database file's
  platform::FileIdentity identity;  // the database file's, as opened
  NotingFile* database = nullptr;   // a log's or journal's database file
  NotingFile* log = nullptr;        // a database file's log, while open
  bool checkpointing = false;
  bool stamped = false;
  std::optional<log::NotedLog> checkpointed;  // the log the checkpoint writes, noted
  bool whole = false;  // the checkpoint wrote the log into the file and ends with the file's sync
  // What the checkpoint leaves as it is: the pages it writes, and what the others of the file's first
  // keptPages held as it began (log::KeptPage).
  std::vector<bool> written;
  std::optional<log::ContentSum> kept;
  quint32 keptPages = 0;
  bool counted = false;  // a log counted in LogUses
  // The log's last committed frame that a checkpoint wrote into the file this run has open after
  // the file was moved or removed from its path (said as such): a later checkpoint refused for the
  // same reason has nothing more to say until the log holds more.
  std::optional<log::LogEnd> writtenAway;
  // A database file's shared memory as SQLite maps it (its first region, which begins with the
  // header of the log's index: the log's salts and last committed frame as SQLite knows them).
  const volatile void* shm = nullptr;
};

struct NotingFile {
  sqlite3_file base;
  sqlite3_file* real;
  Noted* noted;
};

constexpr int kFileBytes = int((sizeof(NotingFile) + 7) & ~size_t(7));

sqlite3_vfs* g_real = nullptr;
thread_local QString t_noteFailure;
// A log or journal refused as SQLite opened it (NotJudged), on this thread.
thread_local QString t_notJudged;

// The logs of this process's connections, by their database file: a log that another of its
// connections writes is the program's own, whatever was judged before. So is the log the last of
// them left as it closed (written into the file, kept, or removed by SQLite after): an opening
// that judged the log before that close compares what it opens with what the close left.
struct LogUse {
  int open = 0;           // connections of this process that have the log open
  quint64 closes = 0;     // times the last of them closed it
  QString left;           // the log as the last close left it (log::JudgedLogKey)
};
QMutex g_logsMutex;
QHash<QString, LogUse>& LogUses() {
  static QHash<QString, LogUse> logs;
  return logs;
}

NotingFile* Of(sqlite3_file* file) { return reinterpret_cast<NotingFile*>(file); }
sqlite3_file* Real(sqlite3_file* file) { return Of(file)->real; }

log::StepFile StepFileOf(const Noted* noted) {
  if (!noted) return log::StepFile::Other;
  switch (noted->kind) {
    case Kind::Database:
      return log::StepFile::Database;
    case Kind::Log:
      return log::StepFile::Log;
    case Kind::Journal:
      return log::StepFile::Journal;
    case Kind::Other:
      break;
  }
  return log::StepFile::Other;
}

bool Fail(const QString& why) {
  t_noteFailure = why;
  return false;
}

log::Log LogOf(NotingFile* logFile);

// A checkpoint refused: the log stays, and the run says so as it ends (where the log holds a change
// not said to be in the file already).
int RefuseCheckpoint(const Noted* noted, const QString& why, int rc) {
  Fail(why);
  if (!noted->writtenAway || !noted->log || LogOf(noted->log).End() != noted->writtenAway)
    NoteUnwrittenLog(noted->path, why);
  return rc;
}

// Why the database's path no longer names the file the run has open (moved or removed, or another
// file put at its name), or empty while it does.
QString NoLongerAt(const Noted* noted) {
  const platform::FileStamp stamp = platform::StampOf(noted->path);
  if (stamp.known() && stamp.identity.IsSameFile(noted->identity)) return QString();
  return stamp.known()
             ? QStringLiteral("another file was put in place of the database \"%1\" while this run had it open")
                   .arg(noted->path)
             : QStringLiteral("the database \"%1\" was moved or removed while this run had it open").arg(noted->path);
}

// The log as it stands, read through SQLite's own file of it.
log::Log LogOf(NotingFile* logFile) {
  sqlite3_file* real = logFile->real;
  sqlite3_int64 size = 0;
  if (real->pMethods->xFileSize(real, &size) != SQLITE_OK) return log::Log();
  return log::ReadLogWith(
      [&](qint64 at, qint64 bytes) {
        QByteArray piece(bytes, Qt::Uninitialized);
        // A short read fills the rest with zeros (SQLITE_IOERR_SHORT_READ): no frame there is valid.
        const int rc = real->pMethods->xRead(real, piece.data(), int(bytes), at);
        return rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ ? piece : QByteArray();
      },
      size);
}

// The file's page size, from its header; 0 for a file without a valid one.
quint32 PageSizeOf(sqlite3_file* real) {
  uchar head[100];
  if (real->pMethods->xRead(real, head, sizeof head, 0) != SQLITE_OK) return 0;
  const quint32 size = qFromBigEndian<quint16>(head + 16) == 1 ? 65536 : qFromBigEndian<quint16>(head + 16);
  return size >= 512 && (size & (size - 1)) == 0 ? size : 0;
}

// Reads the file through SQLite's own file of it.
log::ReadBytes ReaderOf(sqlite3_file* real) {
  return [real](qint64 at, qint64 bytes) {
    QByteArray piece(bytes, Qt::Uninitialized);
    return real->pMethods->xRead(real, piece.data(), int(bytes), at) == SQLITE_OK ? piece : QByteArray();
  };
}

// The sum of the pages of the file that wanted names, as it stands.
std::optional<log::ContentSum> SumOfFile(sqlite3_file* real, const std::function<bool(quint32)>& wanted) {
  sqlite3_int64 size = 0;
  const quint32 pageSize = PageSizeOf(real);
  if (pageSize == 0 || real->pMethods->xFileSize(real, &size) != SQLITE_OK) return std::nullopt;
  return log::SumOfPages(ReaderOf(real), size, pageSize, wanted);
}

// What the file holds as it stands: as the note says where nothing has written it since, else
// read whole.
std::optional<log::ContentSum> SumNow(const Noted* database, sqlite3_file* real) {
  if (const std::optional<log::ContentSum> noted = log::NotedSumOfFile(database->path)) return noted;
  return SumOfFile(real, [](quint32) { return true; });
}

// The digest of the file's page 1 as it stands; empty for a file without one.
QByteArray FirstPageDigest(sqlite3_file* real) {
  uchar head[100];
  if (real->pMethods->xRead(real, head, sizeof head, 0) != SQLITE_OK) return QByteArray();
  const quint32 size = qFromBigEndian<quint16>(head + 16) == 1 ? 65536 : qFromBigEndian<quint16>(head + 16);
  if (size < 512 || (size & (size - 1)) != 0) return QByteArray();
  QByteArray page(int(size), Qt::Uninitialized);
  if (real->pMethods->xRead(real, page.data(), int(size), 0) != SQLITE_OK) return QByteArray();
  return log::PageDigest(page);
}

// Before SQLite writes a log's header: the note of the new log.
bool NoteLogHeader(NotingFile* logFile, const void* header) {
  const Noted* database = logFile->noted->database ? logFile->noted->database->noted : nullptr;
  const auto salts = log::LogHeaderSalts(header);
  if (!database || !salts) return true;
  // The log the header replaces, all of it written into the file (SQLite begins a log anew only
  // then): where it reaches.
  const log::Log replaced = LogOf(logFile);
  log::NoteFacts facts;
  facts.state = log::NoteState::Begun;
  facts.log.salt1 = salts->first;
  facts.log.salt2 = salts->second;
  if (replaced.headerValid && std::make_pair(replaced.salt1, replaced.salt2) != *salts)
    facts.before = log::NotedLog{replaced.salt1, replaced.salt2, replaced.End()};
  facts.indexes = log::KnownIndexesOfFile(database->identity);
  facts.begunOn = FirstPageDigest(logFile->noted->database->real);
  facts.sum = SumNow(database, logFile->noted->database->real);
  QString why;
  return log::WriteNote(database->path, database->identity, facts, why) || Fail(why);
}

// The log's salts and last committed frame as SQLite knows them (IndexedLogOf), from the shared
// memory SQLite has mapped.
std::optional<std::pair<std::pair<quint32, quint32>, log::LogEnd>> IndexedLog(const volatile void* shm) {
  if (!shm) return std::nullopt;
  uchar copies[96];
  for (int i = 0; i < 96; ++i) copies[i] = static_cast<const volatile uchar*>(shm)[i];
  return log::IndexedLogOf(copies);
}

// Before a checkpoint's first write into the file: page 1 first, stamped and noted. page: the
// write's own bytes at offset. written: page 1 went into the file (where the write was page 1's,
// in place of it).
int StampFirstPage(NotingFile* file, const void* page, int bytes, sqlite3_int64 offset, bool& written) {
  written = false;
  Noted* noted = file->noted;
  noted->stamped = true;
  sqlite3_file* real = file->real;
  QByteArray first;
  uchar head[100];
  if (offset == 0 && page) {
    first = QByteArray(static_cast<const char*>(page), bytes);
  } else if (real->pMethods->xRead(real, head, sizeof head, 0) == SQLITE_OK) {
    const quint32 size = qFromBigEndian<quint16>(head + 16) == 1 ? 65536 : qFromBigEndian<quint16>(head + 16);
    first.resize(size);
    if (real->pMethods->xRead(real, first.data(), int(size), 0) != SQLITE_OK) first.clear();
  }
  uchar current[4] = {0, 0, 0, 0};
  real->pMethods->xRead(real, current, sizeof current, log::kUserVersionAt);
  if (first.size() >= 100) {
    // A stamp that neither the file nor the page held.
    quint32 stamp = 0;
    do {
      stamp = QRandomGenerator::system()->generate();
    } while (stamp == qFromBigEndian<quint32>(current) ||
             stamp == qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(first.constData()) + log::kUserVersionAt));
    qToBigEndian<quint32>(stamp, first.data() + log::kUserVersionAt);
  } else {
    first.clear();
  }
  log::NoteFacts facts;
  facts.state = log::NoteState::Checkpointing;
  noted->written.clear();
  noted->kept.reset();
  noted->keptPages = 0;
  // The file must still hold what the note says it held as the log was begun on it (or after the
  // checkpoint before): a copy put over it, or another program's write, while this run had it open
  // would otherwise get this run's pages among its own. Read only where its stamps moved since.
  std::optional<log::ContentSum> whole = log::NotedSumOfFile(noted->path);
  if (!whole) {
    if (const std::optional<log::ContentSum> said = log::NotedSumOfFile(noted->path, false)) {
      whole = SumOfFile(real, [](quint32) { return true; });
      if (whole != said) {
        return RefuseCheckpoint(
            noted,
            QStringLiteral("the database file \"%1\" no longer holds what it held when this run began its log "
                           "(another program wrote it, or a copy was put over it, while this run had it open): "
                           "the run's changes stay in its log beside the file, and nothing of it was written into "
                           "the file")
                .arg(noted->path),
            SQLITE_IOERR_WRITE);
      }
    }
  }
  // The log must still be the one SQLite wrote and indexed: one put in its place, or written over,
  // while this run had it open would have its frames written into the file.
  // The index is read before the log: other runs go on committing while a checkpoint runs, and a
  // log read first would lack the frames they add before the index is read.
  if (noted->log) {
    const auto indexed = IndexedLog(noted->shm);
    const log::Log current = LogOf(noted->log);
    if (indexed && (!current.headerValid || std::make_pair(current.salt1, current.salt2) != indexed->first ||
                    !current.Holds(indexed->second)))
      return RefuseCheckpoint(
          noted,
          QStringLiteral("the write-ahead log beside the database \"%1\" was replaced or written over while this run "
                         "had it open, so it no longer holds what SQLite wrote there: nothing of it was written into "
                         "the file")
              .arg(noted->path),
          SQLITE_IOERR_WRITE);
  }
  if (noted->log) {
    // The log the checkpoint writes, to its last committed frame now, and what the pages it leaves
    // as they are hold: what the file holds less the pages it writes, where the note knows what the
    // file holds, else those pages read.
    const log::Log current = LogOf(noted->log);
    if (current.headerValid) facts.log = log::NotedLog{current.salt1, current.salt2, current.End()};
    quint32 databasePages = 0;
    sqlite3_int64 size = 0;
    const quint32 pageSize = PageSizeOf(real);
    if (const std::optional<log::LogEnd> end = current.End();
        end && pageSize > 0 && real->pMethods->xFileSize(real, &size) == SQLITE_OK) {
      std::vector<bool> written = log::PagesWrittenTo(current, *end, databasePages);
      const quint32 keptPages = quint32(qMin<qint64>(log::PagesOf(size, pageSize), databasePages));
      const auto kept = [&](quint32 page) { return log::KeptPage(page, written, keptPages); };
      std::optional<log::ContentSum> sum;
      if (whole && databasePages > 0) {
        if (const auto others = SumOfFile(real, [&](quint32 page) { return !kept(page); })) sum = *whole - *others;
      } else if (databasePages > 0) {
        sum = SumOfFile(real, kept);
      }
      if (sum) {
        // What the file holds once all of the log is written in, whoever ends the checkpoint: the
        // kept pages, the log's last image of each page it writes, page 1 aside (stamped here, or
        // the log's or the file's own where another program writes it), the database's size.
        QByteArray logFirst;
        const std::optional<log::ContentSum> fromLog = log::SumOfLogPages(
            current, *end, ReaderOf(noted->log->real),
            [&](quint32 page) { return page != 1 && page < written.size() && written[page]; }, &logFirst);
        const QByteArray wholeFirst = logFirst.isEmpty() ? FirstPageDigest(real) : log::PageDigest(logFirst);
        if (fromLog && !wholeFirst.isEmpty()) {
          facts.wholeSum = *sum + *fromLog;
          facts.wholePages = databasePages;
          facts.wholeFirstPage = wholeFirst;
        }
        noted->written = std::move(written);
        noted->kept = sum;
        noted->keptPages = keptPages;
        facts.sum = sum;
        facts.keptPages = keptPages;
      }
    }
  }
  facts.firstPage = first.isEmpty() ? QByteArray() : log::PageDigest(first);
  facts.indexes = log::KnownIndexesOfFile(noted->identity);
  noted->checkpointed = facts.log;
  // The note names the file at its path: a file moved, removed or replaced before the note, or
  // since it was begun (as it was put in place), gets nothing written, and its log stays beside
  // the path for the file put back there.
  const auto refuseGone = [&] {
    const QString gone = NoLongerAt(noted);
    return gone.isEmpty() ? SQLITE_OK
                          : RefuseCheckpoint(noted,
                                             gone + QStringLiteral("; put the file it had open back at that name and "
                                                                   "open the database with the program, which takes "
                                                                   "the log in"),
                                             SQLITE_IOERR_WRITE);
  };
  if (const int rc = refuseGone(); rc != SQLITE_OK) return rc;
  QString why;
  if (!log::WriteNote(noted->path, noted->identity, facts, why))
    return RefuseCheckpoint(noted, why, SQLITE_IOERR_WRITE);
  if (const int rc = refuseGone(); rc != SQLITE_OK) return rc;
  if (first.isEmpty()) return SQLITE_OK;
  written = true;
  log::WatchStep({log::StepKind::Write, log::StepFile::Database, 0, first.constData(), first.size()});
  return real->pMethods->xWrite(real, first.constData(), int(first.size()), 0);
}

// The file's methods: SQLite's own, but for writes, truncations, syncs and the checkpoint's
// bounds.
int Close(sqlite3_file* file) {
  NotingFile* f = Of(file);
  Noted* noted = f->noted;
  if (noted && noted->kind == Kind::Log && noted->database && noted->database->noted &&
      noted->database->noted->log == f)
    noted->database->noted->log = nullptr;
  if (!noted || noted->kind != Kind::Log || !noted->counted) {
    const int rc = f->real->pMethods->xClose(f->real);
    delete noted;
    f->noted = nullptr;
    return rc;
  }
  // The last of the process's connections leaves the log as it stands: read before it lets go,
  // under the same hold as an opening's comparison (NotJudged), which so sees the log either still
  // open here or as left.
  const QMutexLocker hold(&g_logsMutex);
  LogUse& use = LogUses()[noted->path];
  if (use.open <= 1) {
    use.left = log::JudgedLogKey(LogOf(f));
    ++use.closes;
  }
  use.open = qMax(0, use.open - 1);
  const int rc = f->real->pMethods->xClose(f->real);
  delete noted;
  f->noted = nullptr;
  return rc;
}
int Read(sqlite3_file* file, void* buffer, int bytes, sqlite3_int64 offset) {
  return Real(file)->pMethods->xRead(Real(file), buffer, bytes, offset);
}
int Write(sqlite3_file* file, const void* buffer, int bytes, sqlite3_int64 offset) {
  NotingFile* f = Of(file);
  Noted* noted = f->noted;
  if (noted && noted->kind == Kind::Log && offset == 0 && bytes == 32 && !NoteLogHeader(f, buffer))
    return SQLITE_IOERR_WRITE;
  if (noted && noted->kind == Kind::Database && noted->checkpointing && !noted->stamped) {
    bool written = false;
    const int rc = StampFirstPage(f, buffer, bytes, offset, written);
    if (rc != SQLITE_OK || (written && offset == 0)) return rc;
  }
  log::WatchStep({log::StepKind::Write, StepFileOf(noted), offset, static_cast<const char*>(buffer), bytes});
  return f->real->pMethods->xWrite(f->real, buffer, bytes, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  NotingFile* f = Of(file);
  Noted* noted = f->noted;
  if (noted && noted->kind == Kind::Database && noted->checkpointing && !noted->stamped) {
    bool written = false;
    const int rc = StampFirstPage(f, nullptr, 0, 1, written);
    if (rc != SQLITE_OK) return rc;
  }
  log::WatchStep({log::StepKind::Truncate, StepFileOf(noted), size});
  return f->real->pMethods->xTruncate(f->real, size);
}
int Sync(sqlite3_file* file, int flags) {
  Noted* noted = Of(file)->noted;
  log::WatchStep({log::StepKind::Sync, StepFileOf(noted)});
  const int rc = Real(file)->pMethods->xSync(Real(file), flags);
  // The sync that ends a checkpoint which wrote all of its log into the file: noted, so that a copy
  // of that log put back after the file changed again is known for what it is. A note that cannot
  // be written fails the checkpoint, whose log then stays to be written in again.
  if (rc == SQLITE_OK && noted && noted->kind == Kind::Database && noted->whole) {
    noted->whole = false;
    log::NoteFacts facts;
    facts.state = log::NoteState::Written;
    if (noted->checkpointed) facts.log = *noted->checkpointed;
    // What the file holds now: the pages the checkpoint left as they were, and the rest read.
    if (noted->kept) {
      const auto others =
          SumOfFile(Real(file), [&](quint32 page) { return !log::KeptPage(page, noted->written, noted->keptPages); });
      if (others) facts.sum = *noted->kept + *others;
    }
    facts.indexes = log::KnownIndexesOfFile(noted->identity);
    QString why;
    if (!log::WriteNote(noted->path, noted->identity, facts, why)) {
      // The pages are in the file the run has open, and synced; the log stays (the checkpoint
      // fails), holding them too.
      Fail(why);
      if (const QString gone = NoLongerAt(noted); !gone.isEmpty()) {
        noted->writtenAway = noted->checkpointed ? noted->checkpointed->end : std::nullopt;
        NoteLogLine(QStringLiteral("The last changes of this run on the database \"%1\" were written into the "
                                   "database file the run had open, which no longer lies at that name (%2): that "
                                   "file holds them wherever it now lies. The run's write-ahead log, which holds them "
                                   "too, stays beside \"%1\": put the file back at that name and the program takes "
                                   "the log in again, changing nothing.")
                        .arg(noted->path, gone));
      } else {
        NoteLogLine(QStringLiteral("The last changes of this run on the database \"%1\" were written into the file, "
                                   "but the note of that could not be written (%2): the run's write-ahead log, which "
                                   "holds them too, stays beside the file, and the program's next opening takes it in "
                                   "again, changing nothing.")
                        .arg(noted->path, why));
      }
      return SQLITE_IOERR_FSYNC;
    }
  }
  return rc;
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) { return Real(file)->pMethods->xFileSize(Real(file), size); }
// A write of a file in rollback mode begins with its reserved lock: the file gets its write-ahead
// log first, under the file's exclusive lock (no other connection reads it meanwhile), in one
// write of its header. SQLite then hears that the file is busy, lets go of it, and, taking it
// again, reads the header anew and writes in WAL mode: the program keeps no rollback journal of its
// own, which a run killed in the middle would leave for the next to refuse.
int Lock(sqlite3_file* file, int level) {
  sqlite3_file* real = Real(file);
  const Noted* noted = Of(file)->noted;
  if (level != SQLITE_LOCK_RESERVED || !noted || noted->kind != Kind::Database)
    return real->pMethods->xLock(real, level);
  QByteArray head(100, '\0');
  if (real->pMethods->xRead(real, head.data(), int(head.size()), 0) != SQLITE_OK)
    return real->pMethods->xLock(real, level);
  const QByteArray header = log::WalHeaderFor(head);
  if (header.isEmpty()) return real->pMethods->xLock(real, level);
  int rc = real->pMethods->xLock(real, SQLITE_LOCK_RESERVED);
  if (rc != SQLITE_OK) return rc;
  rc = real->pMethods->xLock(real, SQLITE_LOCK_EXCLUSIVE);
  if (rc == SQLITE_OK) {
    log::WatchStep(
        {log::StepKind::Convert, log::StepFile::Database, log::kWalHeaderAt, header.constData(), header.size()});
    rc = real->pMethods->xWrite(real, header.constData(), int(header.size()), log::kWalHeaderAt);
    if (rc == SQLITE_OK) {
      log::WatchStep({log::StepKind::ConvertSync, log::StepFile::Database});
      rc = real->pMethods->xSync(real, SQLITE_SYNC_NORMAL);
    }
  }
  const int let = real->pMethods->xUnlock(real, SQLITE_LOCK_SHARED);
  if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) return rc;
  return let != SQLITE_OK ? let : SQLITE_BUSY;
}
int Unlock(sqlite3_file* file, int level) { return Real(file)->pMethods->xUnlock(Real(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) {
  return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
  if (Noted* noted = Of(file)->noted; noted && noted->kind == Kind::Database) {
    if (op == SQLITE_FCNTL_CKPT_START) {
      noted->checkpointing = true;
      noted->stamped = false;
      noted->whole = false;
      noted->checkpointed.reset();
    } else if (op == SQLITE_FCNTL_CKPT_DONE) {
      noted->checkpointing = false;
      // SQLite syncs the file next only where the checkpoint wrote all of the log.
      noted->whole = noted->stamped && noted->checkpointed.has_value();
    }
  }
  return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }
int DeviceCharacteristics(sqlite3_file* file) { return Real(file)->pMethods->xDeviceCharacteristics(Real(file)); }
int ShmMap(sqlite3_file* file, int region, int bytes, int extend, void volatile** out) {
  const int rc = Real(file)->pMethods->xShmMap(Real(file), region, bytes, extend, out);
  if (Noted* noted = Of(file)->noted; rc == SQLITE_OK && region == 0 && noted && out && *out) noted->shm = *out;
  return rc;
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
  if (Noted* noted = Of(file)->noted) noted->shm = nullptr;
  return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int bytes, void** out) {
  return Real(file)->pMethods->xFetch(Real(file), offset, bytes, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
  return Real(file)->pMethods->xUnfetch(Real(file), offset, page);
}

// One table of methods per version of SQLite's own: a file whose methods lack the shared memory
// must not seem to have it.
const sqlite3_io_methods g_methods[3] = {
    {1, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
     DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {2, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, nullptr, nullptr},
    {3, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl, SectorSize,
     DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch},
};

// Whether the log or journal SQLite opens is the one the opening judged (the database's URI names
// it): the judge's look and SQLite's opening are two moments, and a log put in place between them
// would be taken in unjudged. Why not, or empty. Another connection of this process that has the
// log open, or one of another program (which holds the log's shared memory), writes it since.
QString NotJudged(NotingFile* f, sqlite3_filename name) {
  const Noted* noted = f->noted;
  const char* judged = noted->database ? sqlite3_uri_parameter(name, "vardolin_log") : nullptr;
  if (!judged) return QString();
  if (noted->kind == Kind::Journal) {
    // The program writes no rollback journal of its own (its first write gives the file the
    // log): SQLite opens one that is there only to roll it back into the file.
    sqlite3_int64 size = 0;
    char first = 0;
    if (f->real->pMethods->xFileSize(f->real, &size) != SQLITE_OK || size == 0 ||
        f->real->pMethods->xRead(f->real, &first, 1, 0) != SQLITE_OK || first == 0)
      return QString();
    return QStringLiteral(
               "a rollback journal was put beside the database \"%1\" after the program looked at what lay beside it "
               "and before SQLite opened it; it was not rolled into the file, and nothing was changed. Look at what "
               "lies beside the database (vardolin-db check) and open it again.")
        .arg(noted->path);
  }
  {
    // One state for the look and the comparison: a connection of this process that closes
    // between them (and SQLite then writing its log into the file and removing it) would leave
    // neither the count nor the log the judge saw.
    const QMutexLocker hold(&g_logsMutex);
    const LogUse use = LogUses().value(noted->path);
    if (use.open > 0) return QString();
    // Where a connection of this process let go of the log since the judge looked, what the last
    // such close left (none, once SQLite removed it) is the program's own, and the log the judge
    // saw no longer the file's: that close may have written it into the file.
    const sqlite3_int64 closes = sqlite3_uri_int64(name, "vardolin_closes", -1);
    const bool closedSince = closes >= 0 && quint64(closes) != use.closes;
    if (log::LogIsJudged(LogOf(f), closedSince ? use.left : QString::fromLatin1(judged))) return QString();
  }
  if (log::ShmInUseElsewhere(noted->path)) return QString();
  return QStringLiteral(
             "the write-ahead log beside the database \"%1\" was replaced or written after the program looked at "
             "what lay beside it and before SQLite opened it; it was not taken into the file, and nothing was "
             "changed. Look at what lies beside the database (vardolin-db check) and open it again.")
      .arg(noted->path);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  NotingFile* f = Of(file);
  f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kFileBytes);
  f->noted = nullptr;
  const int rc = g_real->xOpen(g_real, name, f->real, flags, outFlags);
  if (!f->real->pMethods) {
    file->pMethods = nullptr;
    return rc;
  }
  file->pMethods = &g_methods[qBound(1, f->real->pMethods->iVersion, 3) - 1];
  if (rc != SQLITE_OK || !name) return rc;
  auto* noted = new Noted;
  if (flags & SQLITE_OPEN_MAIN_DB) {
    noted->kind = Kind::Database;
    noted->path = QString::fromUtf8(name);
    noted->identity = platform::IdentityOf(noted->path);
    // The file the opening judged, or none: another put in its place since is not opened.
    const char* judged = sqlite3_uri_parameter(name, "vardolin_file");
    if (judged &&
        !platform::FileIdentity::FromKey(QString::fromLatin1(judged), QString()).IsSameFile(noted->identity)) {
      delete noted;
      file->pMethods->xClose(file);
      file->pMethods = nullptr;
      return SQLITE_CANTOPEN;
    }
  } else if (flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) {
    noted->kind = (flags & SQLITE_OPEN_WAL) ? Kind::Log : Kind::Journal;
    noted->database = Of(sqlite3_database_file_object(name));
    if (noted->database && noted->database->noted && noted->database->noted->kind == Kind::Database) {
      noted->path = noted->database->noted->path;
      if (noted->kind == Kind::Log) noted->database->noted->log = f;
    } else {
      noted->database = nullptr;
    }
  }
  f->noted = noted;
  if (noted->kind == Kind::Log || noted->kind == Kind::Journal) {
    if (const QString why = NotJudged(f, name); !why.isEmpty()) {
      Fail(why);
      t_notJudged = why;
      file->pMethods->xClose(file);
      file->pMethods = nullptr;
      return SQLITE_IOERR;
    }
  }
  if (noted->kind == Kind::Log) {
    const QMutexLocker hold(&g_logsMutex);
    ++LogUses()[noted->path].open;
    noted->counted = true;
  }
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
  const QByteArray path(name);
  const log::StepFile which = path.endsWith("-wal")       ? log::StepFile::Log
                              : path.endsWith("-journal") ? log::StepFile::Journal
                                                          : log::StepFile::Other;
  log::WatchStep({log::StepKind::Remove, which});
  // SQLite removes the log as the last connection closes it, after the close: what it left is none.
  std::optional<QMutexLocker<QMutex>> hold;
  if (which == log::StepFile::Log) hold.emplace(&g_logsMutex);
  const int rc = g_real->xDelete(g_real, name, syncFolder);
  if (which == log::StepFile::Log && rc == SQLITE_OK) {
    const auto use = LogUses().find(QString::fromUtf8(path.chopped(4)));
    if (use != LogUses().end() && use->open == 0) use->left = QStringLiteral("none");
  }
  return rc;
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int bytes, char* out) {
  return g_real->xFullPathname(g_real, name, bytes, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int bytes, char* out) { g_real->xDlError(g_real, bytes, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return g_real->xDlSym(g_real, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { g_real->xDlClose(g_real, handle); }
int Randomness(sqlite3_vfs*, int bytes, char* out) { return g_real->xRandomness(g_real, bytes, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return g_real->xSleep(g_real, microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int bytes, char* out) { return g_real->xGetLastError(g_real, bytes, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }
int SetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
  return g_real->xSetSystemCall(g_real, name, call);
}
sqlite3_syscall_ptr GetSystemCall(sqlite3_vfs*, const char* name) { return g_real->xGetSystemCall(g_real, name); }
const char* NextSystemCall(sqlite3_vfs*, const char* name) { return g_real->xNextSystemCall(g_real, name); }

// SQLite's unix VFS, run by the administrator, gives each log and journal it opens the database's
// owner and group, whether or not it has them: a change of the file's entry (its change time) that
// a read, which must change nothing beside the file, would make too. The same call, made only where
// the owner or group is another.
using FchownCall = int (*)(int, uid_t, gid_t);
FchownCall g_fchown = nullptr;
int FchownWhereOther(int fd, uid_t owner, gid_t group) {
  struct stat st {};
  if (::fstat(fd, &st) == 0 && (owner == uid_t(-1) || st.st_uid == owner) && (group == gid_t(-1) || st.st_gid == group))
    return 0;
  return g_fchown(fd, owner, group);
}

}  // namespace

const char* NotingVfsName() {
  static const char* const name = [] {
    static sqlite3_vfs vfs{};
    g_real = sqlite3_vfs_find("unix");
    if (!g_real || g_real->iVersion < 3) return static_cast<const char*>(nullptr);
    // One table of system calls serves every variant of the unix VFS: replaced once, here.
    g_fchown = reinterpret_cast<FchownCall>(g_real->xGetSystemCall(g_real, "fchown"));
    if (g_fchown) g_real->xSetSystemCall(g_real, "fchown", reinterpret_cast<sqlite3_syscall_ptr>(&FchownWhereOther));
    vfs.iVersion = 3;
    vfs.szOsFile = kFileBytes + g_real->szOsFile;
    vfs.mxPathname = g_real->mxPathname;
    vfs.zName = "vardolin";
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xDlOpen = DlOpen;
    vfs.xDlError = DlError;
    vfs.xDlSym = DlSym;
    vfs.xDlClose = DlClose;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    vfs.xSetSystemCall = SetSystemCall;
    vfs.xGetSystemCall = GetSystemCall;
    vfs.xNextSystemCall = NextSystemCall;
    return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK ? vfs.zName : static_cast<const char*>(nullptr);
  }();
  return name;
}

quint64 LogClosesOf(const QString& file) {
  const QMutexLocker hold(&g_logsMutex);
  return LogUses().value(file).closes;
}

QString TakeNotJudged() {
  QString refused;
  refused.swap(t_notJudged);
  return refused;
}

QString TakeNoteFailure() {
  QString failure;
  failure.swap(t_noteFailure);
  return failure;
}

}  // namespace daxLayer::detail
