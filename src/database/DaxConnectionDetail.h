#pragma once
// What the sources of the connection share (not part of the public interface): CConnection's
// core (DaxConnection.cpp), its transactions and savepoints (DaxTransactions.cpp), the
// connection texts and slot table (DaxConnectionText.cpp), the SQLite file checks
// (DaxSqliteFiles.cpp) and the statements sent ahead on PostgreSQL (DaxPipeline.cpp).
#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QVariant>
#include <atomic>
#include <memory>
#include <vector>

#include "database/DaxConnection.h"
#include "database/SqliteLogs.h"

struct sqlite3;
namespace platform {
class WritePlace;
}  // namespace platform

namespace daxLayer {

// The statements sent ahead and not yet collected, and what the connection learned of the
// statements it sends ahead.
struct CConnection::Pipeline {
  struct Sent {
    QString operation;
    QString sql;
    bool read = false;
    bool prepare = false;
  };
  std::vector<Sent> sent;
  QHash<QString, QByteArray> names;  // statement text -> the name it is prepared under
  QHash<QString, bool> shapes;       // statement text -> its columns read here as through the driver
  int nextName = 0;
};

// SQLite's side of a statement time limit: the deadline, and whether the progress handler
// stopped a statement because of it.
struct CConnection::StatementDeadline {
  QDeadlineTimer deadline;
  bool fired = false;
};

namespace detail {

// The SQLite library's handle of the driver's session; null on PostgreSQL or a closed session.
sqlite3* SqliteHandle(const QSqlDatabase& db);

// The statements of every connection, as StatementsRun reports them.
inline std::atomic<qint64> g_statementsRun{0};

// PostgreSQL's own packing of a five-character SQLSTATE into an integer.
int PackSqlState(const QString& state);

// A value as it is bound (DaxConnection.cpp says how each kind goes in).
QVariant Bindable(const QVariant& v);

// The refusal of a statement after SQLite ended the transaction, naming the failure that ended it.
QString TransactionLostText(const QString& cause);

// How an SQLite file is opened, decided before the driver opens it (DaxSqliteFiles.cpp).
struct SqliteOpening {
  QString file;               // the database file, links resolved
  QString uri;                // what the driver opens
  bool walMode = false;       // the file keeps a write-ahead log
  bool queryOnly = false;     // a read through a read-write open that refuses writes
  bool privateIndex = false;  // ... in exclusive locking mode, never writing the log into the file
  bool removesOwnLog = false;       // ... which makes an empty log beside a file that had none: removed after
  sqlitelog::IndexesWhole indexes;  // what the note beside the file says of its indexes
  int waitedMs = 0;                 // the wait for another program's moment's hold, of the settings' wait
  // A file that keeps a log read alone (with nothing beside it): held against other programs' writes
  // while the process has it open, let go of as its last connection closes.
  std::shared_ptr<sqlitelog::FileHold> hold;
  // Where the file lies, as the walk that judged its path holds its folder (platform/WritePath.h):
  // the driver's open of the file is made there (SqliteOpenInPlace).
  std::shared_ptr<const platform::WritePlace> place;
};
// While it lives, the SQLite library's open of the opening's file on this thread (its first open
// in that time) is made in the folder its place holds, never by the path, which a link put on it
// since the judgement would lead elsewhere: held around the driver's open of a connection.
class SqliteOpenInPlace {
 public:
  explicit SqliteOpenInPlace(const SqliteOpening& opening);
  ~SqliteOpenInPlace();
  SqliteOpenInPlace(const SqliteOpenInPlace&) = delete;
  SqliteOpenInPlace& operator=(const SqliteOpenInPlace&) = delete;
};
// The SQLite file's check before a connection opens it (or what the check found while a
// connection of this process holds the file), what lies beside it, and how it is opened; false,
// with why, for a file that cannot be opened so, or beside which lies a log or journal that the
// opening would take into the file and must not.
bool PrepareSqliteOpening(const ConnectionSettings& s, SqliteOpening& out, QString& why);
// The driver's connection as the opening needs it, before its first statement.
void SetUpSqliteConnection(const void* conn, sqlite3* handle, const SqliteOpening& opening);
// A passive checkpoint of the connection's log (noted, as every checkpoint through the program's
// VFS is).
void CheckpointSqlite(const void* conn, sqlite3* handle);
// A checkpoint that the program's VFS refused to write (the file changed, moved or was removed
// under the connection, or the note beside it could not be written): kept, as a line naming the
// file and why, for the run to say as it ends (TakeUnwrittenLogLines).
void NoteUnwrittenLog(const QString& file, const QString& why);
// A line of the same kind, given whole: a checkpoint that wrote the log into the file it had open
// and could not note it (the file moved or removed meanwhile, or the note not written).
void NoteLogLine(const QString& line);
// The name of the VFS through which the program opens its SQLite files (SqliteNotingVfs.cpp): it
// notes the log beside the file before SQLite writes it, and stamps and notes the first page of
// each checkpoint before it writes the file. Null where SQLite's own VFS is not the unix one.
const char* NotingVfsName();
// How many times the last of this process's connections to the file let go of its log: taken
// before the opening's look at what lies beside the file and given to the VFS with what it judged
// (the URI's vardolin_closes), so that a log another thread's connection left as it closed since
// is taken for the program's own.
quint64 LogClosesOf(const QString& file);
// Why the note beside the file could not be written before a step, which then failed (SQLite
// reports "disk I/O error"), on this thread since the last call; empty for none. Forgets it.
QString TakeNoteFailure();
// Why SQLite's opening of a log or journal was refused on this thread, as it was not the one the
// opening judged (SqliteNotingVfs.cpp), since the last call; empty for none. Forgets it.
QString TakeNotJudged();
// SQLite reports a read of its file that the system refused (EIO: a disk that cannot read the
// page) as a damaged database, "database disk image is malformed". The reads of SQLite's own
// files go through WatchSqliteReads once it has run (before the first connection), and
// TakeSqliteReadError gives the system's error number of the last refused read on this thread
// since the last call (0 for none), and forgets it.
void WatchSqliteReads();
int TakeSqliteReadError();
// Held by each opening of an SQLite file from its check of what lies beside the file until the
// process counts its connection, and by each closing from before its note until the process has
// let go of it: one at a time in the process. Another thread's connection is no other process's
// to the checks (the system's locks of one process do not conflict), a connection opened but not
// yet counted would have its log taken for a stranger's or started anew under it, and the hold's
// release lets go of every lock of the process on the file.
QRecursiveMutex& SqliteOpenings();
// A connection of this process opened the file, or let go of it.
void NoteSqliteFileOpen(const void* conn, const SqliteOpening& opening);
void NoteSqliteFileClosed(const void* conn);
// False for a connection that must not wait open for the next request: one that reads with an
// index of its own holds the file's exclusive lock while it is open.
bool SqliteConnectionMayWait(const void* conn);

// The server's notices of a PostgreSQL session (warnings such as the one a server sends as it
// stops) go to Qt's message log in kServerNoticeCategory, not straight to standard error, so
// that a run that prints only its own messages can leave them out.
void RouteServerNotices(const QSqlDatabase& db);

}  // namespace detail
}  // namespace daxLayer
