// The SQLite file checks: what may be opened as a database file, how the driver opens it, and
// which files this process holds connections to.
#include "database/DaxConnection.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QUrl>
#include <map>

#include "database/DaxConnectionDetail.h"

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

// The SQLite files this process has connections to. SQLite's locks are POSIX record locks,
// which belong to the process and are all dropped when the process closes any descriptor of
// the file: checking a file's header while a connection to it is open would silently release
// that connection's locks, and another process could then delete the write-ahead log in use.
// So a file is read only while no connection of this process holds it; later connections
// take what the first check found.
struct SqliteFileUse {
  int connections = 0;
  bool walMode = false;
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

}  // namespace

namespace detail {

// The file's check, or what the check found when a connection of this process holds it.
bool CheckSqliteFileOnce(const QString& path, bool readOnly, bool& walMode, QString& why) {
  const QString key = QFileInfo(path).absoluteFilePath();
  {
    QMutexLocker hold(&g_sqliteFilesMutex);
    auto it = SqliteFiles().find(key);
    if (it != SqliteFiles().end() && it->second.connections > 0) {
      walMode = it->second.walMode;
      return true;
    }
  }
  return CheckSqliteFile(path, readOnly, walMode, why);
}

// How the driver opens an SQLite file: a URI the program builds itself, so that a file that
// vanished in the meantime is never made anew, and a read opens read-only. A database in WAL
// mode is read through a read-write open that refuses writes where its folder allows: a
// read-only open would leave the log and its shared-memory file behind, as it may not remove
// them when it closes last. Not so when a log that holds pages lies beside the file: a
// read-write connection that closes last writes the log into the file, and a log left beside a
// copy that was put in place of its database is the old database's, whose pages would damage
// the copy or give it another database's rows. Such a file is read through a read-only open,
// which reads the log and never writes it into the file (SQLite keeps its shared-memory file
// beside it). A read of the file alone reads it as it stands, the log beside it left unread.
QString SqliteOpenText(const ConnectionSettings& s, bool walMode, bool& queryOnly, QString& why) {
  const QFileInfo info(s.database);
  const QString path = info.absoluteFilePath();
  const QString uri = QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
  queryOnly = false;
  if (s.readOnly && s.fileAlone) return uri + QStringLiteral("?mode=ro&immutable=1");
  bool write = !s.readOnly;
  if (s.readOnly && walMode) {
    const QFileInfo log(path + QStringLiteral("-wal"));
    const bool folderWritable = ::access(QFile::encodeName(info.absolutePath()).constData(), W_OK) == 0;
    if (!folderWritable && !log.exists()) {
      why = QStringLiteral(
                "The database \"%1\" keeps a write-ahead log, and its folder cannot be written: SQLite must put its "
                "shared-memory file beside the database even to read it. Make the folder writable, or copy the "
                "database to a folder that is.")
                .arg(path);
      return QString();
    }
    write = queryOnly = folderWritable && log.size() == 0;
  }
  return uri + (write ? QStringLiteral("?mode=rw") : QStringLiteral("?mode=ro"));
}

void NoteSqliteFileOpen(const void* conn, const QString& path, bool walMode) {
  const QString key = QFileInfo(path).absoluteFilePath();
  QMutexLocker hold(&g_sqliteFilesMutex);
  SqliteFileUse& use = SqliteFiles()[key];
  if (use.connections++ == 0) use.walMode = walMode;
  SqliteFileOf()[conn] = key;
}

void NoteSqliteFileClosed(const void* conn) {
  QMutexLocker hold(&g_sqliteFilesMutex);
  auto held = SqliteFileOf().find(conn);
  if (held != SqliteFileOf().end()) {
    auto it = SqliteFiles().find(held->second);
    if (it != SqliteFiles().end() && --it->second.connections <= 0) SqliteFiles().erase(it);
    SqliteFileOf().erase(held);
  }
}

}  // namespace detail
}  // namespace daxLayer
