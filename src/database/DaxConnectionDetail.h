#pragma once
// What the sources of the connection share (not part of the public interface): CConnection's
// core (DaxConnection.cpp), its transactions and savepoints (DaxTransactions.cpp), the
// connection texts and slot table (DaxConnectionText.cpp), the SQLite file checks
// (DaxSqliteFiles.cpp) and the statements sent ahead on PostgreSQL (DaxPipeline.cpp).
#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QString>
#include <QVariant>
#include <atomic>
#include <vector>

#include "database/DaxConnection.h"

struct sqlite3;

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

// The SQLite file's check before a connection opens it, or what the check found while a
// connection of this process holds the file; walMode tells whether it keeps a write-ahead log.
bool CheckSqliteFileOnce(const QString& path, bool readOnly, bool& walMode, QString& why);
// The URI the driver opens the file of the settings by (empty, with why, when it cannot be read).
QString SqliteOpenText(const ConnectionSettings& s, bool walMode, bool& queryOnly, QString& why);
// SQLite reports a read of its file that the system refused (EIO: a disk that cannot read the
// page) as a damaged database, "database disk image is malformed". The reads of SQLite's own
// files go through WatchSqliteReads once it has run (before the first connection), and
// TakeSqliteReadError gives the system's error number of the last refused read on this thread
// since the last call (0 for none), and forgets it.
void WatchSqliteReads();
int TakeSqliteReadError();
// A connection of this process opened the file, or let go of it.
void NoteSqliteFileOpen(const void* conn, const QString& path, bool walMode);
void NoteSqliteFileClosed(const void* conn);

// The server's notices of a PostgreSQL session (warnings such as the one a server sends as it
// stops) go to Qt's message log in kServerNoticeCategory, not straight to standard error, so
// that a run that prints only its own messages can leave them out.
void RouteServerNotices(const QSqlDatabase& db);

}  // namespace detail
}  // namespace daxLayer
