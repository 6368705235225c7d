#include "database/DaxConnection.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QLibraryInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlDriverPlugin>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <QThread>
#include <QUrl>
#include <QVarLengthArray>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <map>
#include <vector>

#include "database/DaxValues.h"
#include "database/LibPq.h"
#include "database/SavepointsOff.h"
#include "database/SqliteValues.h"
#include "database/StatementsRun.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"

namespace daxLayer {
namespace {

std::array<QString, kConnectionSlots>& Table() {
  static std::array<QString, kConnectionSlots> table;
  return table;
}
int g_highestSlot = 0;  // only slot 0 is ever filled
QString g_lastSlotError;

QString NextConnectionName() {
  static QAtomicInteger<quint64> counter;
  return QStringLiteral("dax-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Qt's SQLite driver plugin as Qt installs it, loaded from Qt's plugin folder by its file name
// and registered as the maker of "QSQLITE": otherwise asking QSqlDatabase for "QSQLITE" first lists
// every plugin folder and reads the description of every driver plugin there (a tenth of
// `vardolin-db version`'s own instructions and forty system calls). When a plugin folder of the
// environment or beside the program could hold another driver of that name, or the file does not
// load, nothing is registered and Qt's own search picks it.
//
// Registered, not handed over as a made driver: Qt Sql sets up its clean-up at exit, which closes
// every connection it still holds, with its first registered or searched driver. Made that way,
// the clean-up comes before the idle connections' own (CloseIdleConnections), which then runs
// first and frees a connection's kept statements before its database closes; closed by Qt first,
// SQLite would refuse to close a database with statements still open.
class InstalledSqliteDriver final : public QSqlDriverCreatorBase {
 public:
  explicit InstalledSqliteDriver(QSqlDriverPlugin* plugin) : m_plugin(plugin) {}
  QSqlDriver* createObject() const override { return m_plugin->create(QStringLiteral("QSQLITE")); }

 private:
  QSqlDriverPlugin* m_plugin;
};

void RegisterInstalledSqliteDriver() {
  static const bool registered = [] {
    if (!qEnvironmentVariableIsEmpty("QT_PLUGIN_PATH")) return false;
    if (QFileInfo::exists(platform::ProgramFolder() + QStringLiteral("sqldrivers"))) return false;
    static QLibrary library(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/sqldrivers/libqsqlite.so"));
    const auto instance = reinterpret_cast<QObject* (*)()>(library.resolve("qt_plugin_instance"));
    auto* plugin = instance ? qobject_cast<QSqlDriverPlugin*>(instance()) : nullptr;
    if (!plugin) return false;
    // Qt Sql owns the maker from here and deletes it in its clean-up.
    QSqlDatabase::registerSqlDriver(QStringLiteral("QSQLITE"), new InstalledSqliteDriver(plugin));
    return true;
  }();
  Q_UNUSED(registered);
}

// Case-insensitive comparison key for SQL: ci(text) lower-cases with full Unicode rules, so
// "ÉCLAIR" and "éclair" compare equal. PostgreSQL gets the same function from the schema.
void SqliteCi(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const void* data = sqlite3_value_text16(argv[0]);
  int bytes = sqlite3_value_bytes16(argv[0]);
  QString lowered = QString::fromUtf16(static_cast<const char16_t*>(data), bytes / 2).toLower();
  sqlite3_result_text16(ctx, lowered.utf16(), static_cast<int>(lowered.size() * 2), SQLITE_TRANSIENT);
}

void RegisterSqliteFunctions(QSqlDatabase& db) {
  QVariant handle = db.driver()->handle();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return;
  sqlite3* h = *static_cast<sqlite3* const*>(handle.constData());
  if (!h) return;
  sqlite3_create_function_v2(h, "ci", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, &SqliteCi, nullptr, nullptr,
                             nullptr);
}

int PackSqlState(const QString& state) {
  // PostgreSQL's own packing of a five-character SQLSTATE into an integer.
  int code = 0;
  for (int i = 0; i < state.size() && i < 5; ++i) code |= ((state[i].unicode() - '0') & 0x3F) << (6 * i);
  return code;
}

// A value as it is bound. A NaN is NULL: SQLite would store NULL, PostgreSQL NaN. A text ends at its first NUL, as a
// text field does: SQLite would keep the rest and PostgreSQL refuse the statement. A date-time goes in as the stored
// text of its UTC fields; left to the driver, PostgreSQL would get an instant that the session's time zone turns into
// other fields. A bool goes in as 1 or 0: flags are integer columns, and PostgreSQL refuses a boolean for one.
QVariant Bindable(const QVariant& v) {
  if (IsNaN(v)) return QVariant(QMetaType(QMetaType::Double));
  if (v.typeId() == QMetaType::Bool && !v.isNull()) return v.toBool() ? 1 : 0;
  if (v.typeId() == QMetaType::QString) {
    const QString s = v.toString();
    const qsizetype nul = s.indexOf(QChar(0));
    return nul < 0 ? v : QVariant(s.left(nul));
  }
  if (v.typeId() != QMetaType::QDateTime || v.isNull()) return v;
  const QDateTime dt = v.toDateTime();
  if (!dt.isValid()) return QVariant(QMetaType(QMetaType::QString));
  return StoredDateText(dt);
}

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
// them when it closes last.
QString SqliteOpenText(const ConnectionSettings& s, bool walMode, bool& queryOnly, QString& why) {
  const QFileInfo info(s.database);
  const QString path = info.absoluteFilePath();
  bool write = !s.readOnly;
  queryOnly = false;
  if (s.readOnly && walMode) {
    const bool folderWritable = ::access(QFile::encodeName(info.absolutePath()).constData(), W_OK) == 0;
    if (!folderWritable && !QFileInfo::exists(path + QStringLiteral("-wal"))) {
      why = QStringLiteral(
                "The database \"%1\" keeps a write-ahead log, and its folder cannot be written: SQLite must put its "
                "shared-memory file beside the database even to read it. Make the folder writable, or copy the "
                "database to a folder that is.")
                .arg(path);
      return QString();
    }
    write = queryOnly = folderWritable;
  }
  return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/")) +
         (write ? QStringLiteral("?mode=rw") : QStringLiteral("?mode=ro"));
}

}  // namespace

bool IsNaN(const QVariant& v) {
  const int type = v.typeId();
  return (type == QMetaType::Double || type == QMetaType::Float) && !v.isNull() && std::isnan(v.toDouble());
}

QString StoredDateText(const QDateTime& dt) { return dt.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")); }

QString ProcessTag() {
  static const QString tag = QStringLiteral("vardolin/%1/%2").arg(QSysInfo::machineHostName().left(40)).arg(getpid());
  return tag;
}

namespace {

// A value as the connection text writes it: in double quotes (a quote inside doubled) when it
// holds what would end or change it, so a ';' in a database name stays part of the name.
QString TextValue(const QString& value) {
  const bool plain =
      !value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('"')) && value.trimmed() == value;
  if (plain) return value;
  QString quoted = value;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// One "Key=Value" pair of a connection text.
struct TextPart {
  QString key;    // as written, trimmed
  QString value;  // unquoted
};

// Splits a connection text into its pairs. A value may stand in double quotes, with a doubled
// quote for a quote inside; an unquoted value runs to the next ';' and is trimmed. Errors name
// the position of a part, never its text, which may hold a secret.
bool SplitConnectionText(const QString& text, QList<TextPart>& parts, QString& why) {
  auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
  const qsizetype n = text.size();
  qsizetype i = 0;
  int number = 0;
  while (true) {
    while (i < n && (text[i] == QLatin1Char(';') || blank(text[i]))) ++i;
    if (i >= n) return true;
    ++number;
    qsizetype eq = i;
    while (eq < n && text[eq] != QLatin1Char(';') && text[eq] != QLatin1Char('=')) ++eq;
    TextPart part;
    part.key = text.mid(i, eq - i).trimmed();
    if (eq >= n || text[eq] != QLatin1Char('=') || part.key.isEmpty()) {
      why = QStringLiteral("Part %1 of the connection text is not of the form Key=Value.").arg(number);
      return false;
    }
    i = eq + 1;
    while (i < n && blank(text[i])) ++i;
    if (i < n && text[i] == QLatin1Char('"')) {
      bool closed = false;
      for (++i; i < n; ++i) {
        if (text[i] != QLatin1Char('"')) {
          part.value += text[i];
        } else if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
          part.value += QLatin1Char('"');
          ++i;
        } else {
          closed = true;
          ++i;
          break;
        }
      }
      while (i < n && blank(text[i])) ++i;
      if (!closed || (i < n && text[i] != QLatin1Char(';'))) {
        why = QStringLiteral("Part %1 of the connection text has a quoted value that is not closed, or text after it.")
                  .arg(number);
        return false;
      }
    } else {
      qsizetype end = i;
      while (end < n && text[end] != QLatin1Char(';')) ++end;
      part.value = text.mid(i, end - i).trimmed();
      i = end;
    }
    parts << part;
  }
}

// A key name fit to be shown back: a short plain word. Anything else may be a value typed in
// the wrong place.
QString ShownKey(const QString& key, int number) {
  static const QRegularExpression word(QStringLiteral("^[A-Za-z_]{1,32}$"));
  return word.match(key).hasMatch() ? QStringLiteral("\"%1\"").arg(key) : QStringLiteral("of part %1").arg(number);
}

bool IsPasswordKey(const QString& key) {
  return key == QLatin1String("password") || key == QLatin1String("pwd") || key == QLatin1String("passwd") ||
         key == QLatin1String("passfile");
}

// The libpq options a connection text may carry: time-outs, encryption and a service-file
// entry. Anything else (a host, a port, a login, a password, server settings) is refused: the
// text's own keys name those, and a password never travels in a connection text.
bool CheckOption(const QString& key, const QString& value) {
  static const QRegularExpression number(QStringLiteral("^[0-9]{1,6}$"));
  static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_.-]{1,63}$"));
  static const QRegularExpression path(QStringLiteral("^[^\\s'\"\\\\;=]{1,200}$"));
  if (key == QLatin1String("connect_timeout") || key == QLatin1String("keepalives_idle") ||
      key == QLatin1String("keepalives_interval") || key == QLatin1String("keepalives_count"))
    return number.match(value).hasMatch();
  if (key == QLatin1String("sslmode"))
    return QStringList{"disable", "allow", "prefer", "require", "verify-ca", "verify-full"}.contains(value);
  if (key == QLatin1String("service")) return name.match(value).hasMatch();
  if (key == QLatin1String("sslrootcert") || key == QLatin1String("sslcert") || key == QLatin1String("sslkey") ||
      key == QLatin1String("sslcrl"))
    return path.match(value).hasMatch();
  return false;
}

// Checks the Options value ("key=value" pairs separated by blanks) and gives it back in the
// one form the driver receives.
bool CheckOptions(const QString& options, QString& normalized, QString& why) {
  QStringList kept, seen;
  const QStringList pairs = options.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  for (int i = 0; i < pairs.size(); ++i) {
    const qsizetype eq = pairs[i].indexOf(QLatin1Char('='));
    const QString key = eq > 0 ? pairs[i].left(eq).toLower() : QString();
    const QString value = eq > 0 ? pairs[i].mid(eq + 1) : QString();
    if (IsPasswordKey(key)) {
      why = QStringLiteral("A connection text may not carry a password; use ~/.pgpass or a service file.");
      return false;
    }
    if (key.isEmpty() || !CheckOption(key, value)) {
      why = QStringLiteral(
                "Option %1 of the connection text's Options is not accepted; Options takes connect_timeout, "
                "keepalives_idle, keepalives_interval, keepalives_count, sslmode, sslrootcert, sslcert, sslkey, "
                "sslcrl and service, as key=value separated by blanks.")
                .arg(i + 1);
      return false;
    }
    if (seen.contains(key)) {
      why = QStringLiteral("The connection text's Options name %1 twice.").arg(key);
      return false;
    }
    seen << key;
    kept << key + QLatin1Char('=') + value;
  }
  normalized = kept.join(QLatin1Char(' '));
  return true;
}

// libpq reads a database name holding '=' or starting with a URI prefix as a whole connection
// string (and prints it in errors); such a name may carry a password.
bool LooksLikeConnectionString(const QString& value) {
  return value.contains(QLatin1Char('=')) || value.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
         value.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

}  // namespace

bool CheckConnectionSettings(ConnectionSettings& s, QString& why) {
  if (s.backend == Backend::SQLite) {
    // A URI would let opening create a database, or change how it is opened.
    if (s.database.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
      why = QStringLiteral("An SQLite database is named by its file path, not by a file: URI.");
      return false;
    }
    return true;
  }
  if (LooksLikeConnectionString(s.database)) {
    why = QStringLiteral(
        "The PostgreSQL database name may not be a URI or a connection string; give Database, Host, Port and "
        "User as parts of their own (the password comes from ~/.pgpass or a service file).");
    return false;
  }
  if (s.host.contains(QLatin1Char('=')) || s.user.contains(QLatin1Char('='))) {
    why = QStringLiteral("Host and User take a plain name; write each setting as a Key=Value part of its own.");
    return false;
  }
  return s.options.isEmpty() || CheckOptions(s.options, s.options, why);
}

QString ConnectionSettings::ToText() const {
  QStringList parts;
  parts << QStringLiteral("Driver=") + (backend == Backend::SQLite ? "QSQLITE" : "QPSQL");
  parts << QStringLiteral("Database=") + TextValue(database);
  if (!host.isEmpty()) parts << QStringLiteral("Host=") + TextValue(host);
  if (port > 0) parts << QStringLiteral("Port=") + QString::number(port);
  if (!user.isEmpty()) parts << QStringLiteral("User=") + TextValue(user);
  if (!options.isEmpty()) parts << QStringLiteral("Options=") + TextValue(options);
  if (backend == Backend::SQLite && busyTimeoutMs != 30000)
    parts << QStringLiteral("BusyTimeout=") + QString::number(busyTimeoutMs);
  return parts.join(QLatin1Char(';'));
}

bool ParseConnectionText(const QString& text, ConnectionSettings& out, QString& why) {
  if (text.size() >= kConnectionTextCapacity) {
    why = QStringLiteral("The connection text is %1 characters long; at most %2 are allowed.")
              .arg(text.size())
              .arg(kConnectionTextCapacity - 1);
    return false;
  }
  QList<TextPart> parts;
  if (!SplitConnectionText(text, parts, why)) return false;
  ConnectionSettings s;
  bool haveDriver = false;
  QStringList seen;
  for (int i = 0; i < parts.size(); ++i) {
    const QString key = parts[i].key.toLower();
    const QString& value = parts[i].value;
    if (IsPasswordKey(key)) {
      why = QStringLiteral("A connection text may not carry a password; use ~/.pgpass or a service file.");
      return false;
    }
    // One meaning per key: a later part never overrides an earlier one.
    const QString canonical = key == "provider" ? QStringLiteral("driver")
                              : key == "dbname" ? QStringLiteral("database")
                              : key == "server" ? QStringLiteral("host")
                                                : key;
    if (seen.contains(canonical)) {
      why = QStringLiteral("The connection text names %1 twice.").arg(ShownKey(parts[i].key, i + 1));
      return false;
    }
    seen << canonical;
    if (canonical == "driver") {
      if (value.compare("QSQLITE", Qt::CaseInsensitive) == 0 || value.compare("SQLite", Qt::CaseInsensitive) == 0)
        s.backend = Backend::SQLite;
      else if (value.compare("QPSQL", Qt::CaseInsensitive) == 0 ||
               value.compare("PostgreSQL", Qt::CaseInsensitive) == 0)
        s.backend = Backend::PostgreSQL;
      else {
        why = QStringLiteral("Unknown database driver in part %1 of the connection text; use QSQLITE or QPSQL.")
                  .arg(i + 1);
        return false;
      }
      haveDriver = true;
    } else if (canonical == "database") {
      s.database = value;
    } else if (canonical == "host") {
      s.host = value;
    } else if (key == "port") {
      bool ok = false;
      s.port = value.toInt(&ok);
      if (!ok || s.port <= 0 || s.port > 65535) {
        why = QStringLiteral("Invalid port in part %1 of the connection text; a number from 1 to 65535 is expected.")
                  .arg(i + 1);
        return false;
      }
    } else if (key == "user") {
      s.user = value;
    } else if (key == "options") {
      s.options = value;
    } else if (key == "busytimeout") {
      bool ok = false;
      s.busyTimeoutMs = value.toInt(&ok);
      if (!ok || s.busyTimeoutMs < 0) {
        why = QStringLiteral("Invalid busy timeout in part %1 of the connection text.").arg(i + 1);
        return false;
      }
    } else {
      why = QStringLiteral("Unknown connection text key %1.").arg(ShownKey(parts[i].key, i + 1));
      return false;
    }
  }
  if (!haveDriver) {
    why = QStringLiteral("The connection text names no driver.");
    return false;
  }
  if (s.database.isEmpty()) {
    why = QStringLiteral("The connection text names no database.");
    return false;
  }
  if (!CheckConnectionSettings(s, why)) return false;
  out = s;
  return true;
}

int SetConnectionString(int index, const QString& text) {
  if (index < 0 || index > g_highestSlot) {
    g_lastSlotError = QStringLiteral("Invalid connection string index");
    return 0;
  }
  ConnectionSettings s;
  if (!ParseConnectionText(text, s, g_lastSlotError)) return 0;
  Table()[index] = text;
  g_lastSlotError.clear();
  return 1;
}

QString LastConnectionStringError() { return g_lastSlotError; }

QString GetConnectionString(int index) {
  if (index < 0 || index >= kConnectionSlots) return {};
  return Table()[index];
}

ProviderError ToProviderError(const QSqlError& e) {
  ProviderError p;
  p.description = e.databaseText().trimmed();
  if (p.description.isEmpty()) p.description = e.driverText().trimmed();
  p.sqlState = e.nativeErrorCode();
  bool ok = false;
  int n = p.sqlState.toInt(&ok);
  p.number = ok ? n : PackSqlState(p.sqlState);
  return p;
}

bool IsUniqueViolation(const ProviderError& e) {
  // PostgreSQL: 23505 unique_violation. SQLite: 2067 SQLITE_CONSTRAINT_UNIQUE,
  // 1555 SQLITE_CONSTRAINT_PRIMARYKEY.
  return e.sqlState == QLatin1String("23505") || e.sqlState == QLatin1String("2067") ||
         e.sqlState == QLatin1String("1555");
}

// SQLite's side of a statement time limit: the deadline, and whether the progress handler
// stopped a statement because of it.
struct CConnection::StatementDeadline {
  QDeadlineTimer deadline;
  bool fired = false;
};

namespace {

// The failure that ended the transaction comes first, when it is known: a full disk is named as
// such, not only by what followed from it.
QString TransactionLostText(const QString& cause) {
  if (cause.isEmpty())
    return QStringLiteral("The database ended the transaction after an earlier failure; its work is lost.");
  return QStringLiteral("%1 (the database ended the transaction there; its work is lost)").arg(cause);
}

sqlite3* SqliteHandle(const QSqlDatabase& db) {
  QVariant handle = db.driver()->handle();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(handle.constData());
}

}  // namespace

CConnection::CConnection(const ConnectionSettings& settings, const QString& qtName)
    : m_settings(settings), m_name(qtName), m_prepared(std::make_unique<QMap<QString, QSqlQuery*>>()) {}

CConnection::~CConnection() {
  if (Pending()) Collect(nullptr, nullptr, true);
  if (m_deadline) EndStatementTimeout();
  m_plain.reset();
  m_sqliteStatements.reset();
  {
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    // The rollback first, so that the prepared statements can be freed after it.
    if (db.isOpen() && m_level > 0) db.rollback();
    m_aborted = false;
    for (QSqlQuery* q : *m_prepared) delete q;
    m_prepared->clear();
    FreeSpent();
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(m_name);
  {
    QMutexLocker hold(&g_sqliteFilesMutex);
    auto held = SqliteFileOf().find(this);
    if (held != SqliteFileOf().end()) {
      auto it = SqliteFiles().find(held->second);
      if (it != SqliteFiles().end() && --it->second.connections <= 0) SqliteFiles().erase(it);
      SqliteFileOf().erase(held);
    }
  }
}

void CConnection::NoteFailure() {
  std::any& failures = Kept(QStringLiteral("FailureCount"));
  failures = (failures.has_value() ? std::any_cast<qint64>(failures) : 0) + 1;
  if (m_settings.backend == Backend::PostgreSQL && m_level > 0) m_aborted = true;
  // SQLite ends the whole transaction itself after some failures (a full disk, an I/O error, no
  // memory), savepoints included: the transaction is aborted as well, until its levels are closed.
  if (m_settings.backend == Backend::SQLite && m_level > 0 && !m_aborted) {
    sqlite3* h = SqliteHandle(Session());
    if (h && sqlite3_get_autocommit(h) != 0) {
      m_aborted = true;
      m_abortCause = m_errors.isEmpty() ? QString() : m_errors.last().description;
    }
  }
}

void CConnection::LetGo(QSqlQuery* query) {
  if (m_aborted)
    m_spent << query;
  else
    delete query;
}

void CConnection::FreeSpent() {
  m_aborted = false;
  m_abortCause.clear();
  qDeleteAll(m_spent);
  m_spent.clear();
}

QSqlDatabase CConnection::Database() const {
  // Whoever takes the driver's session may write through it, beside the layer's statements.
  ++m_changes;
  return Session();
}

QSqlDatabase CConnection::Session() const {
  // Whoever reaches the server through the driver goes after the statements sent ahead.
  if (Pending()) const_cast<CConnection*>(this)->Collect(nullptr, nullptr, false);
  return QSqlDatabase::database(m_name, false);
}

void CConnection::NoteChange() {
  if (m_readingOnly == 0) ++m_changes;
}

void CConnection::MarkSavepoint() {
  if (m_changesAtSavepoint.size() <= static_cast<size_t>(m_level)) m_changesAtSavepoint.resize(m_level + 1);
  m_changesAtSavepoint[m_level] = m_changes;
}

bool CConnection::UnchangedSinceSavepoint() const {
  return static_cast<size_t>(m_level) < m_changesAtSavepoint.size() && m_changesAtSavepoint[m_level] == m_changes;
}

// Results are read once, front to back, into recordsets. SQLite steps through them (a scrollable
// query would make the driver keep a second copy); PostgreSQL takes a whole result in one
// message, where a forward-only query would fetch row by row, with an allocation per row that
// the rows kept in memory scatter.
namespace {
bool ReadsForwardOnly(Backend backend) { return backend == Backend::SQLite; }
}  // namespace

namespace {
std::atomic<qint64> g_statementsRun{0};
}  // namespace

qint64 StatementsRun() { return g_statementsRun.load(); }

QSqlQuery& CConnection::Run(const QString& operation, const QString& sql, const QVariantList& params) {
  if (Pending()) Collect(nullptr, nullptr, false);
  ++g_statementsRun;
  NoteChange();
  // Outside the transaction each statement would be kept on its own: refused until the
  // transaction's owner rolls it back.
  if (TransactionLost()) throw CAPIException(MessageText(operation), TransactionLostText(m_abortCause));
  if (params.isEmpty()) {
    // Statements without values run as they are (PostgreSQL prepares no DDL).
    m_plain = std::make_unique<QSqlQuery>(Session());
    m_plain->setForwardOnly(ReadsForwardOnly(m_settings.backend));
    if (!m_plain->exec(sql)) {
      ProviderError e = ToProviderError(m_plain->lastError());
      m_errors << e;
      NoteFailure();
      m_plain.reset();
      throw CAPIException(MessageText(operation), e.description);
    }
    NoteReadShape(sql, *m_plain);
    return *m_plain;
  }
  QSqlQuery*& slot = (*m_prepared)[sql];
  bool fresh = false;
  if (!slot) {
    if (m_prepared->size() > 128) {  // keep the cache small; statements built per call are rare
      for (auto it = m_prepared->begin(); it != m_prepared->end();) {
        if (it.value() && it.key() != sql) {
          LetGo(it.value());
          it = m_prepared->erase(it);
        } else {
          ++it;
        }
      }
    }
    slot = new QSqlQuery(Session());
    slot->setForwardOnly(ReadsForwardOnly(m_settings.backend));
    fresh = true;
  }
  QSqlQuery& q = *slot;
  auto fail = [&]() -> QSqlQuery& {
    ProviderError e = ToProviderError(q.lastError());
    m_errors << e;
    NoteFailure();
    QSqlQuery* dead = slot;
    m_prepared->remove(sql);
    LetGo(dead);
    throw CAPIException(MessageText(operation), e.description);
  };
  if (fresh && !q.prepare(sql)) return fail();
  for (int i = 0; i < params.size(); ++i) q.bindValue(i, Bindable(params[i]));
  if (!q.exec()) return fail();
  NoteReadShape(sql, q);
  return q;
}

void CConnection::RunPlain(const QString& operation, const QString& sql) {
  if (Pending()) Collect(nullptr, nullptr, false);
  ++g_statementsRun;
  if (TransactionLost()) throw CAPIException(MessageText(operation), TransactionLostText(m_abortCause));
  const auto fail = [&](QSqlQuery& q) {
    ProviderError e = ToProviderError(q.lastError());
    m_errors << e;
    NoteFailure();
    return CAPIException(MessageText(operation), e.description);
  };
  if (m_settings.backend != Backend::SQLite) {
    QSqlQuery q(Session());
    if (!q.exec(sql)) throw fail(q);
    return;
  }
  // SQLite prepares the transaction's few statements once for the connection: an import opens
  // and releases a savepoint for every item.
  QSqlQuery*& slot = (*m_prepared)[sql];
  const bool fresh = !slot;
  if (fresh) slot = new QSqlQuery(Session());
  QSqlQuery* q = slot;
  if ((fresh && !q->prepare(sql)) || !q->exec()) {
    const CAPIException failure = fail(*q);
    m_prepared->remove(sql);
    LetGo(q);
    throw failure;
  }
}

// Savepoints are named by their level: dax_sp_N opens level N + 1. Each savepoint statement is
// a statement more (a round trip on PostgreSQL), so the release of a savepoint is owed rather
// than sent: the next savepoint of the same level sends it with its own (in the same message on
// PostgreSQL), and the end of an enclosing level (a release or rollback to an outer savepoint,
// the commit or the rollback) takes it along, as it ends every savepoint opened inside.
// Meanwhile the statements of the enclosing level run inside the savepoint still open, which the
// owed release later makes theirs. A savepoint is never opened twice under one name.
//
// When nothing has changed since the savepoint still open was set (only reads ran behind it,
// CReadingOnly), the next unit of its level takes it over instead of releasing it and setting a
// new one: rolling back to it then undoes exactly what rolling back to a new one would. So a run
// of reads and the unit of work after them (an import's look-ups and its item's save) cost one
// savepoint, not one each.
void CConnection::BeginTrans() {
  if (m_level == 0) {
    RunPlain(QStringLiteral("BeginTrans"),
             m_settings.backend == Backend::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
  } else if (m_releaseOwed && !m_aborted && UnchangedSinceSavepoint()) {
    m_releaseOwed = false;
  } else if (m_settings.backend == Backend::PostgreSQL && !m_aborted) {
    // Sent ahead: the savepoint goes with the statement that follows it.
    if (m_releaseOwed) Send(QStringLiteral("BeginTrans"), QStringLiteral("RELEASE SAVEPOINT dax_sp_%1").arg(m_level), {}, false);
    m_releaseOwed = false;
    Send(QStringLiteral("BeginTrans"), QStringLiteral("SAVEPOINT dax_sp_%1").arg(m_level), {}, false);
    MarkSavepoint();
  } else {
    if (m_releaseOwed)
      RunPlain(QStringLiteral("BeginTrans"), QStringLiteral("RELEASE SAVEPOINT dax_sp_%1").arg(m_level));
    m_releaseOwed = false;
    RunPlain(QStringLiteral("BeginTrans"), QStringLiteral("SAVEPOINT dax_sp_%1").arg(m_level));
    MarkSavepoint();
  }
  ++m_level;
}

void CConnection::CommitTrans() {
  if (m_level <= 0)
    throw CAPIException(MessageText(QStringLiteral("CommitTrans"), QStringLiteral("No transaction is open")));
  // A level is kept only when what was sent ahead in it went through.
  if (Pending()) Collect(nullptr, nullptr, false);
  if (TransactionLost()) {
    if (--m_level == 0) {
      m_releaseOwed = false;
      FreeSpent();
    }
    throw CAPIException(MessageText(QStringLiteral("CommitTrans")), TransactionLostText(m_abortCause));
  }
  if (m_level == 1) {
    RunPlain(QStringLiteral("CommitTrans"), QStringLiteral("COMMIT"));
    m_releaseOwed = false;
  } else if (!m_aborted) {
    m_releaseOwed = true;  // of dax_sp_(level - 1), and with it of any savepoint inside
  } else {
    // In an aborted transaction the server refuses the release, and the caller learns of it here.
    RunPlain(QStringLiteral("CommitTrans"), QStringLiteral("RELEASE SAVEPOINT dax_sp_%1").arg(m_level - 1));
    m_releaseOwed = false;
  }
  --m_level;
  if (m_level == 0) FreeSpent();  // a commit of an aborted transaction rolls it back
}

void CConnection::RollbackTrans() {
  if (m_level <= 0)
    throw CAPIException(MessageText(QStringLiteral("RollbackTrans"), QStringLiteral("No transaction is open")));
  // A failure among the statements sent ahead is what the rollback undoes: noted, not raised.
  if (Pending()) Collect(nullptr, nullptr, true);
  // SQLite rolls the whole transaction back by itself after a full disk, an I/O error or lack of
  // memory: every level is gone already, and rolling one back again would only add "no such
  // savepoint" after the failure that matters.
  if (TransactionLost()) {
    if (--m_level == 0) {
      m_releaseOwed = false;
      FreeSpent();
    }
    return;
  }
  --m_level;
  if (m_level == 0) {
    m_releaseOwed = false;
    RunPlain(QStringLiteral("RollbackTrans"), QStringLiteral("ROLLBACK"));
  } else {
    // The rollback ends an owed savepoint inside; the one rolled back to stays open, as it was
    // when it was set, until released.
    m_releaseOwed = false;
    RunPlain(QStringLiteral("RollbackTrans"), QStringLiteral("ROLLBACK TO SAVEPOINT dax_sp_%1").arg(m_level));
    m_releaseOwed = true;
    MarkSavepoint();
  }
  FreeSpent();
}

// ---- Statements sent ahead (PostgreSQL) ----------------------------------------------------------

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

namespace {

PGconn* PipelineHandle(const QSqlDatabase& db) {
  const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "pg_conn*") != 0) return nullptr;
  return *static_cast<PGconn* const*>(handle.constData());
}

// The statement with PostgreSQL's numbered parameters for its "?" marks (outside quotes), as the
// driver prepares it.
QByteArray NumberedParameters(const QString& sql) {
  QString out;
  out.reserve(sql.size() + 16);
  QChar quote;
  int number = 0;
  for (const QChar c : sql) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
    } else if (c == QLatin1Char('?')) {
      out += QLatin1Char('$') + QString::number(++number);
      continue;
    }
    out += c;
  }
  return out.toUtf8();
}

// A bound value as the text the server reads with the column type's input; null for NULL.
QByteArray ParameterText(const QVariant& value, bool& null) {
  null = value.isNull();
  if (null) return {};
  if (IsInteger(value)) {
    if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong)
      return QByteArray::number(value.toULongLong());
    return QByteArray::number(value.toLongLong());
  }
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
      char text[32];
      const auto end = std::to_chars(text, text + sizeof text, value.toDouble()).ptr;
      return QByteArray(text, static_cast<qsizetype>(end - text));
    }
    case QMetaType::QByteArray:
      return QByteArray("\\x") + value.toByteArray().toHex();
    default: {
      const QString text = value.toString();
      null = text.isNull();
      return text.toUtf8();
    }
  }
}

// The driver's error of a failed result, as ToProviderError gives it.
ProviderError PipelineError(PGconn* pg, const PGresult* result) {
  const LibPqFunctions& pq = LibPq();
  ProviderError e;
  const char* state = result ? pq.PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  e.sqlState = QString::fromLatin1(state ? state : "");
  QString message = QString::fromUtf8(result ? pq.PQresultErrorMessage(result) : pq.PQerrorMessage(pg));
  if (!e.sqlState.isEmpty()) message += QStringLiteral("(%1)").arg(e.sqlState);
  e.description = message.trimmed();
  if (e.description.isEmpty()) e.description = QStringLiteral("The statements sent ahead could not be completed.");
  bool ok = false;
  const int n = e.sqlState.toInt(&ok);
  e.number = ok ? n : PackSqlState(e.sqlState);
  return e;
}

// The kinds of column that Qt's driver reads as whole numbers, flags or texts, read the same way.
enum class Kind { Other, Bool, Int, LongLong, Text };
Kind KindOf(Oid type) {
  switch (type) {
    case 16:  // bool
      return Kind::Bool;
    case 20:  // int8
      return Kind::LongLong;
    case 21:  // int2
    case 23:  // int4
    case 26:  // oid
      return Kind::Int;
    case 19:    // name
    case 25:    // text
    case 1042:  // bpchar
    case 1043:  // varchar
      return Kind::Text;
    default:
      return Kind::Other;
  }
}
bool SimpleMetaType(int id) {
  return id == QMetaType::Bool || id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::QString;
}

QVariant PipelineValue(const LibPqFunctions& pq, const PGresult* result, int row, int column, Kind kind) {
  static const QMetaType types[] = {QMetaType(), QMetaType::fromType<bool>(), QMetaType::fromType<int>(),
                                    QMetaType::fromType<qlonglong>(), QMetaType::fromType<QString>()};
  if (pq.PQgetisnull(result, row, column)) return QVariant(types[static_cast<int>(kind)], nullptr);
  const char* value = pq.PQgetvalue(result, row, column);
  switch (kind) {
    case Kind::Bool:
      return QVariant(value[0] == 't');
    case Kind::Int:
      return QVariant(static_cast<int>(std::strtol(value, nullptr, 10)));
    case Kind::LongLong:
      if (value[0] == '-') return QVariant(QByteArray::fromRawData(value, qstrlen(value)).toLongLong());
      return QVariant(QByteArray::fromRawData(value, qstrlen(value)).toULongLong());
    default:
      return QString::fromUtf8(value);
  }
}

}  // namespace

bool CConnection::Lost() const {
  if (m_settings.backend != Backend::PostgreSQL) return false;
  PGconn* pg = PipelineHandle(QSqlDatabase::database(m_name, false));
  return pg && LibPq().PQstatus(pg) == CONNECTION_BAD;
}

QString CConnection::LostText() const {
  PGconn* pg =
      m_settings.backend == Backend::PostgreSQL ? PipelineHandle(QSqlDatabase::database(m_name, false)) : nullptr;
  const QString reason = pg ? OneLineText(QString::fromUtf8(LibPq().PQerrorMessage(pg))) : QString();
  return reason.isEmpty() ? QStringLiteral("The connection to the database was lost.")
                          : QStringLiteral("The connection to the database was lost: %1").arg(reason);
}

bool CConnection::Pending() const { return m_pipeline && !m_pipeline->sent.empty(); }

void CConnection::NoteReadShape(const QString& sql, QSqlQuery& query) {
  if (m_settings.backend != Backend::PostgreSQL || !query.isSelect()) return;
  if (!m_pipeline) m_pipeline = std::make_unique<Pipeline>();
  if (m_pipeline->shapes.contains(sql)) return;
  const QSqlRecord record = query.record();
  bool simple = record.count() > 0;
  for (int i = 0; i < record.count() && simple; ++i) simple = SimpleMetaType(record.field(i).metaType().id());
  m_pipeline->shapes.insert(sql, simple);
}

void CConnection::Send(const QString& operation, const QString& sql, const QVariantList& params, bool read) {
  const LibPqFunctions& pq = LibPq();
  PGconn* pg = PipelineHandle(QSqlDatabase::database(m_name, false));
  if (!m_pipeline) m_pipeline = std::make_unique<Pipeline>();
  Pipeline& pipe = *m_pipeline;
  const auto failed = [&] {
    const ProviderError e = PipelineError(pg, nullptr);
    if (!pipe.sent.empty()) Collect(nullptr, nullptr, true);
    m_errors << e;
    NoteFailure();
    throw CAPIException(MessageText(operation), e.description);
  };
  if (!pg) throw CAPIException(MessageText(operation), QStringLiteral("The database session cannot be reached."));
  if (pq.PQpipelineStatus(pg) == PQ_PIPELINE_OFF && pq.PQenterPipelineMode(pg) != 1) failed();
  if (params.isEmpty()) {
    // Without values (a savepoint's statement, say) it goes as it is, prepared under no name.
    if (pq.PQsendQueryParams(pg, sql.toUtf8().constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) != 1) failed();
    pipe.sent.push_back({operation, sql, read, false});
    ++g_statementsRun;
    return;
  }
  QByteArray name = pipe.names.value(sql);
  if (name.isEmpty()) {
    name = "dax_ahead_" + QByteArray::number(++pipe.nextName);
    if (pq.PQsendPrepare(pg, name.constData(), NumberedParameters(sql).constData(), static_cast<int>(params.size()),
                         nullptr) != 1)
      failed();
    pipe.names.insert(sql, name);
    pipe.sent.push_back({operation, sql, false, true});
  }
  std::vector<QByteArray> texts(params.size());
  std::vector<const char*> values(params.size(), nullptr);
  for (qsizetype i = 0; i < params.size(); ++i) {
    bool null = false;
    texts[i] = ParameterText(Bindable(params[i]), null);
    values[i] = null ? nullptr : texts[i].constData();
  }
  if (pq.PQsendQueryPrepared(pg, name.constData(), static_cast<int>(params.size()), values.data(), nullptr, nullptr,
                             0) != 1)
    failed();
  pipe.sent.push_back({operation, sql, read, false});
  ++g_statementsRun;
}

void CConnection::Collect(QStringList* names, QVector<QVector<QVector<QVariant>>>* reads, bool quietly) {
  const LibPqFunctions& pq = LibPq();
  Pipeline& pipe = *m_pipeline;
  PGconn* pg = PipelineHandle(QSqlDatabase::database(m_name, false));
  std::vector<Pipeline::Sent> sent;
  sent.swap(pipe.sent);
  bool failed = false;
  ProviderError error;
  QString failedOperation;
  const auto fail = [&](const QString& operation, const PGresult* result) {
    if (failed) return;
    failed = true;
    error = PipelineError(pg, result);
    failedOperation = operation;
  };
  if (!pg || pq.PQpipelineSync(pg) != 1) {
    fail(sent.empty() ? QString() : sent.front().operation, nullptr);
  } else {
    for (const Pipeline::Sent& statement : sent) {
      bool answered = false;
      while (PGresult* result = pq.PQgetResult(pg)) {
        answered = true;
        const ExecStatusType status = pq.PQresultStatus(result);
        if (status == PGRES_FATAL_ERROR) {
          fail(statement.operation, result);
        } else if (status == PGRES_PIPELINE_ABORTED) {
          fail(statement.operation, nullptr);
        } else if (status == PGRES_TUPLES_OK && statement.read && names && reads) {
          const int columns = pq.PQnfields(result);
          std::vector<Kind> kinds(columns);
          const bool named = !names->isEmpty();
          for (int c = 0; c < columns; ++c) {
            kinds[c] = KindOf(pq.PQftype(result, c));
            if (!named) *names << QString::fromUtf8(pq.PQfname(result, c));
          }
          const int count = pq.PQntuples(result);
          QVector<QVector<QVariant>>* rows = &reads->emplace_back();
          rows->reserve(count);
          for (int r = 0; r < count; ++r) {
            QVector<QVariant> row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c) row << PipelineValue(pq, result, r, c, kinds[c]);
            rows->push_back(std::move(row));
          }
        }
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && statement.prepare)
          pipe.names.remove(statement.sql);  // not prepared: prepared again next time
        pq.PQclear(result);
      }
      if (!answered) fail(statement.operation, nullptr);
    }
    // The end of the pipeline's sync, then back to one statement at a time.
    while (PGresult* result = pq.PQgetResult(pg)) {
      const bool end = pq.PQresultStatus(result) == PGRES_PIPELINE_SYNC;
      pq.PQclear(result);
      if (end) break;
    }
  }
  if (pg && pq.PQexitPipelineMode(pg) != 1 && !failed) fail(QString(), nullptr);
  if (!failed) return;
  m_errors << error;
  NoteFailure();
  if (!quietly) throw CAPIException(MessageText(failedOperation), error.description);
}

void CConnection::RunAhead(const QString& operation, const QString& sql, const QVariantList& params) {
  if (!SendsAhead()) {
    Run(operation, sql, params).finish();
    return;
  }
  if (TransactionLost()) throw CAPIException(MessageText(operation), TransactionLostText(m_abortCause));
  NoteChange();
  Send(operation, sql, params, false);
}

void CConnection::FinishStatementsAhead() {
  if (Pending()) Collect(nullptr, nullptr, false);
}

bool CConnection::ReadAfterStatementsAhead(const QString& operation, const QString& sql, const QVariantList& params,
                                           QStringList& names, QVector<QVector<QVariant>>& rows) {
  if (!Pending() || !m_pipeline->shapes.value(sql, false)) return false;
  NoteChange();
  Send(operation, sql, params, true);
  QVector<QVector<QVector<QVariant>>> reads;
  Collect(&names, &reads, false);
  rows = reads.value(0);
  return true;
}

void CConnection::BeginStatementTimeout(int seconds) {
  if (seconds <= 0) return;
  const QString op = QStringLiteral("BeginStatementTimeout");
  if (m_settings.backend == Backend::SQLite) {
    m_deadline = std::make_unique<StatementDeadline>();
    m_deadline->deadline = QDeadlineTimer(qint64(seconds) * 1000);
    // Called every thousand steps of a statement; non-zero interrupts it.
    const auto check = [](void* arg) {
      auto* limit = static_cast<StatementDeadline*>(arg);
      if (!limit->deadline.hasExpired()) return 0;
      limit->fired = true;
      return 1;
    };
    if (sqlite3* h = SqliteHandle(Session())) sqlite3_progress_handler(h, 1000, check, m_deadline.get());
    return;
  }
  QSqlQuery& current = Run(op, QStringLiteral("SELECT current_setting('statement_timeout')"));
  const QString saved = current.next() ? current.value(0).toString() : QStringLiteral("0");
  current.finish();
  Run(op, QStringLiteral("SELECT set_config('statement_timeout', ?, false)"), {QString::number(qint64(seconds) * 1000)})
      .finish();
  m_savedStatementTimeout = saved;
}

void CConnection::EndStatementTimeout() {
  if (m_deadline) {
    if (sqlite3* h = SqliteHandle(Session())) sqlite3_progress_handler(h, 0, nullptr, nullptr);
    m_deadline.reset();
    return;
  }
  if (m_savedStatementTimeout.isNull()) return;
  const QString saved = std::exchange(m_savedStatementTimeout, QString());
  try {
    Run(QStringLiteral("EndStatementTimeout"), QStringLiteral("SELECT set_config('statement_timeout', ?, false)"),
        {saved})
        .finish();
  } catch (const CAPIException&) {
    // Only a transaction aborted by the failed statement refuses it; rolling that transaction
    // back puts the setting back as well.
    if (!m_errors.isEmpty()) m_errors.removeLast();
  }
}

bool CConnection::IsStatementTimeout(const ProviderError& e) const {
  if (m_settings.backend == Backend::SQLite) return m_deadline && m_deadline->fired;
  return e.sqlState == QLatin1String("57014") && !m_savedStatementTimeout.isNull();
}

struct CConnection::SqliteStatements {
  static constexpr size_t kKept = 16;
  std::vector<std::pair<QByteArray, sqlite3_stmt*>> kept;  // the one used last at the back
  SqliteStatements() = default;
  SqliteStatements(const SqliteStatements&) = delete;
  SqliteStatements& operator=(const SqliteStatements&) = delete;
  ~SqliteStatements() {
    for (const auto& [sql, statement] : kept) sqlite3_finalize(statement);
  }
};

sqlite3_stmt* CConnection::KeptSqliteStatement(const QByteArray& sql) {
  sqlite3* h = SqliteHandle(Session());
  if (!h) return nullptr;
  if (!m_sqliteStatements) m_sqliteStatements = std::make_unique<SqliteStatements>();
  auto& kept = m_sqliteStatements->kept;
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (it->first != sql) continue;
    auto found = *it;
    kept.erase(it);
    kept.push_back(found);
    sqlite3_reset(found.second);
    sqlite3_clear_bindings(found.second);
    return found.second;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(h, sql.constData(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return nullptr;
  }
  if (kept.size() >= SqliteStatements::kKept) {
    sqlite3_finalize(kept.front().second);
    kept.erase(kept.begin());
  }
  kept.emplace_back(sql, statement);
  return statement;
}

void CConnection::ReadSqliteRows(const QString& operation, const QString& sql, const QVariantList& params,
                                 const std::function<void(const QStringList& names)>& columns,
                                 const std::function<void(QVariant* values)>& row) {
  QVarLengthArray<QVariant, 16> values;
  StepSqliteRows(
      operation, sql, params,
      [&](const QStringList& names) {
        values.resize(names.size());
        columns(names);
      },
      [&](sqlite3_stmt* statement) {
        for (qsizetype c = 0; c < values.size(); ++c) values[c] = SqliteColumnValue(statement, static_cast<int>(c));
        row(values.data());
      });
}

void CConnection::StepSqliteRows(const QString& operation, const QString& sql, const QVariantList& params,
                                 const std::function<void(const QStringList& names)>& columns,
                                 const std::function<void(sqlite3_stmt* statement)>& row) {
  ++g_statementsRun;
  NoteChange();
  if (TransactionLost()) throw CAPIException(MessageText(operation), TransactionLostText(m_abortCause));
  sqlite3* h = SqliteHandle(Session());
  sqlite3_stmt* statement = h ? KeptSqliteStatement(sql.toUtf8()) : nullptr;
  const auto fail = [&] {
    const ProviderError e =
        h ? SqliteError(h)
          : ProviderError{QStringLiteral("No SQLite session."), SQLITE_MISUSE, QString::number(SQLITE_MISUSE)};
    if (statement) {
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
    }
    m_errors << e;
    NoteFailure();
    throw CAPIException(MessageText(operation), e.description);
  };
  if (!statement) fail();
  // The bound texts stay in params until the statement is reset.
  for (int i = 0; i < params.size(); ++i)
    if (BindSqlite(statement, i + 1, params[i]) != SQLITE_OK) fail();
  const int width = sqlite3_column_count(statement);
  QStringList names;
  for (int c = 0; c < width; ++c) names << SqliteColumnName(statement, c);
  columns(names);
  int stepped = SQLITE_ROW;
  while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
  if (stepped != SQLITE_DONE) fail();
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

int CConnection::MaxBoundValues() {
  if (m_maxBound > 0) return m_maxBound;
  m_maxBound = 65535;
  if (m_settings.backend == Backend::SQLite) {
    m_maxBound = 999;  // the smallest limit any SQLite build has
    if (sqlite3* h = SqliteHandle(Session())) m_maxBound = sqlite3_limit(h, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
  }
  return m_maxBound;
}

QString CConnection::LoginName() {
  if (m_login.isEmpty()) {
    if (m_settings.backend == Backend::PostgreSQL) {
      QSqlQuery& q = Run(QStringLiteral("LoginName"), QStringLiteral("SELECT session_user"));
      if (q.next()) m_login = q.value(0).toString();
      q.finish();
    } else {
      m_login = QString::fromLocal8Bit(qgetenv("USER"));
      if (m_login.isEmpty()) m_login = QString::fromLocal8Bit(qgetenv("LOGNAME"));
      if (m_login.isEmpty()) m_login = QStringLiteral("uid%1").arg(getuid());
    }
  }
  return m_login;
}

qint64 CConnection::SessionId() {
  if (m_session < 0) {
    if (m_settings.backend == Backend::PostgreSQL) {
      QSqlQuery& q = Run(QStringLiteral("SessionId"), QStringLiteral("SELECT pg_backend_pid()"));
      if (q.next()) m_session = q.value(0).toLongLong();
      q.finish();
    } else {
      m_session = getpid();
    }
  }
  return m_session;
}

bool CConnection::ReadyToIdle() {
  if (m_level != 0 || m_aborted || m_deadline || !m_savedStatementTimeout.isNull()) return false;
  const QSqlDatabase db = Session();
  sqlite3* h = db.isOpen() ? SqliteHandle(db) : nullptr;
  if (!h) return false;
  m_plain.reset();
  for (QSqlQuery* q : *m_prepared) q->finish();
  // No transaction and no statement half read: an idle connection holds no lock and no snapshot.
  if (sqlite3_get_autocommit(h) == 0) return false;
  for (sqlite3_stmt* st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st))
    if (sqlite3_stmt_busy(st)) return false;
  // Nor a temporary table or view, which the next request would find.
  sqlite3_stmt* temporary = nullptr;
  bool leftover = true;
  if (sqlite3_prepare_v2(h, "SELECT 1 FROM sqlite_temp_master LIMIT 1", -1, &temporary, nullptr) == SQLITE_OK)
    leftover = sqlite3_step(temporary) != SQLITE_DONE;
  sqlite3_finalize(temporary);
  if (leftover) return false;
  // What this connection wrote goes into the database file now, as a close would put it there:
  // the file alone holds the data while its connection waits (a copy of it, say).
  const int changes = sqlite3_total_changes(h);
  if (changes != m_changesFolded && !m_settings.readOnly) {
    sqlite3_wal_checkpoint_v2(h, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    m_changesFolded = changes;
  }
  m_errors.clear();
  m_kept.clear();
  return true;
}

namespace {

// Connections kept open between requests. Every request gets a connection of its own, which it
// keeps for its one operation; when its last holder lets go of an SQLite connection, the
// connection waits here for the next request with the same settings instead of closing, so
// that SQLite need not read and parse the database's schema again (nine times in a one-row run,
// over a quarter of its instructions). It comes back with its facts (Kept) and errors forgotten and
// no transaction, statement or lock open. Only the application's thread keeps connections,
// for a minute at most and a few at a time, and never one whose file was replaced meanwhile;
// they close with the application object, or with CloseIdleConnections. PostgreSQL sessions
// always close: a server session names the holder of record locks.
struct IdleConnection {
  CConnection* conn = nullptr;
  QString key;
  dev_t device = 0;
  ino_t inode = 0;
  QDeadlineTimer expires;
};
constexpr size_t kIdleConnections = 4;
constexpr int kIdleMilliseconds = 60000;
std::vector<IdleConnection>& Idle() {
  static std::vector<IdleConnection> idle;
  return idle;
}

// Settings under which an idle connection serves a request.
QString IdleKey(const ConnectionSettings& s) {
  return QFileInfo(s.database).absoluteFilePath() + QLatin1Char('\n') + QString::number(s.readOnly ? 1 : 0) +
         QLatin1Char('\n') + QString::number(s.busyTimeoutMs);
}

bool OnApplicationThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && app->thread() == QThread::currentThread();
}

bool FileIdentity(const QString& path, dev_t& device, ino_t& inode) {
  struct stat info {};
  if (::stat(QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(), &info) != 0) return false;
  device = info.st_dev;
  inode = info.st_ino;
  return true;
}

void CloseExpired() {
  auto& idle = Idle();
  for (auto it = idle.begin(); it != idle.end();) {
    if (it->expires.hasExpired()) {
      delete it->conn;
      it = idle.erase(it);
    } else {
      ++it;
    }
  }
}

void LetGoOfConnection(CConnection* conn) {
  dev_t device = 0;
  ino_t inode = 0;
  const bool keep = conn->GetBackend() == Backend::SQLite && conn->Settings().database != QLatin1String(":memory:") &&
                    OnApplicationThread() && FileIdentity(conn->Settings().database, device, inode) &&
                    conn->ReadyToIdle();
  if (!keep) {
    delete conn;
    return;
  }
  static const bool drained = [] {
    qAddPostRoutine(CloseIdleConnections);
    return true;
  }();
  Q_UNUSED(drained);
  CloseExpired();
  auto& idle = Idle();
  if (idle.size() >= kIdleConnections) {
    delete idle.front().conn;
    idle.erase(idle.begin());
  }
  idle.push_back({conn, IdleKey(conn->Settings()), device, inode, QDeadlineTimer(kIdleMilliseconds)});
}

ConnectionPtr TakeIdleConnection(const ConnectionSettings& s) {
  if (s.backend != Backend::SQLite || Idle().empty() || !OnApplicationThread()) return nullptr;
  CloseExpired();
  const QString key = IdleKey(s);
  auto& idle = Idle();
  for (auto it = idle.end(); it != idle.begin();) {
    --it;
    if (it->key != key) continue;
    CConnection* conn = it->conn;
    dev_t device = 0;
    ino_t inode = 0;
    const bool same = FileIdentity(s.database, device, inode) && device == it->device && inode == it->inode;
    idle.erase(it);
    if (same) return ConnectionPtr(conn, &LetGoOfConnection);
    delete conn;  // the file was replaced or removed: a connection to it would read the old one
    return nullptr;
  }
  return nullptr;
}

}  // namespace

void CloseIdleConnections() {
  // Idle connections belong to the application's thread, which alone may close them.
  if (QCoreApplication::instance() && !OnApplicationThread()) return;
  auto& idle = Idle();
  while (!idle.empty()) {
    CConnection* conn = idle.back().conn;
    idle.pop_back();
    delete conn;
  }
}

namespace {

// The password typed for this run and the login it belongs to.
struct SessionLogin {
  QMutex mutex;
  QString host, user, password;
  int port = 0;
};
SessionLogin& Login() {
  static SessionLogin login;
  return login;
}

// The session's password for a PostgreSQL connection of the settings; null when none belongs to
// their host, port and login.
QString SessionPasswordFor(const ConnectionSettings& s) {
  SessionLogin& login = Login();
  QMutexLocker hold(&login.mutex);
  if (login.password.isEmpty() || s.user.isEmpty() || s.user != login.user || s.host != login.host ||
      s.port != login.port)
    return QString();
  return login.password;
}

}  // namespace

void SetSessionPassword(const ConnectionSettings& s, const QString& password) {
  // A core file or another process of the user must not read it from this one's memory.
  if (!password.isEmpty()) platform::KeepMemoryPrivate();
  SessionLogin& login = Login();
  QMutexLocker hold(&login.mutex);
  login.host = s.host;
  login.port = s.port;
  login.user = s.user;
  login.password = password;
}

bool ServerAsksForPassword(const ConnectionSettings& s, QString* login) {
  if (s.backend != Backend::PostgreSQL) return false;
  // The same parameters as the driver's (without a password), the database name taken as a
  // name, never expanded as a connection string.
  std::vector<QByteArray> keys, values;
  const auto add = [&](const char* key, const QString& value) {
    keys.emplace_back(key);
    values.push_back(value.toUtf8());
  };
  add("dbname", s.database);
  if (!s.host.isEmpty()) add("host", s.host);
  if (s.port > 0) add("port", QString::number(s.port));
  if (!s.user.isEmpty()) add("user", s.user);
  for (const QString& option : s.options.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const qsizetype eq = option.indexOf(QLatin1Char('='));
    if (eq <= 0) continue;
    keys.push_back(option.left(eq).toUtf8());
    values.push_back(option.mid(eq + 1).toUtf8());
  }
  std::vector<const char*> keyList, valueList;
  for (size_t i = 0; i < keys.size(); ++i) {
    keyList.push_back(keys[i].constData());
    valueList.push_back(values[i].constData());
  }
  keyList.push_back(nullptr);
  valueList.push_back(nullptr);
  // Without libpq no connection could have asked.
  QString unloaded;
  if (!LoadLibPq(unloaded)) return false;
  const LibPqFunctions& pq = LibPq();
  PGconn* pg = pq.PQconnectdbParams(keyList.data(), valueList.data(), 0);
  if (!pg) return false;
  const bool asks = pq.PQstatus(pg) == CONNECTION_BAD && pq.PQconnectionNeedsPassword(pg) == 1;
  if (login) *login = QString::fromUtf8(pq.PQuser(pg));
  pq.PQfinish(pg);
  return asks;
}

QString PasswordNotGivenText(const QString& login) {
  return QStringLiteral(
             "The database server asks for the password of the login \"%1\", which this run does not ask for: put "
             "it in ~/.pgpass, or in a PostgreSQL service file (PGSERVICEFILE, PGSERVICE).")
      .arg(login);
}

ConnectionPtr OpenConnection(const ConnectionSettings& settings) {
  // Before the library's first use: SQLite counts every allocation it makes under a mutex, a
  // lock and unlock for each of the thousands of allocations of a connection's schema and
  // statements (about a twentieth of a short run), for statistics that the program never reads
  // (sqlite3_memory_used, the heap limits). Refused, and harmless, once the library is in use.
  static const bool noMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
  Q_UNUSED(noMemoryStatistics);
  const QString op = QStringLiteral("GetConnection");
  ConnectionSettings s = settings;
  QString refused;
  if (!CheckConnectionSettings(s, refused)) throw CAPIException(MessageText(op), refused);
  if (ConnectionPtr idle = TakeIdleConnection(s)) return idle;
  // libpq comes with the first PostgreSQL connection, and the layer's own calls of it with it.
  QString noLibPq;
  if (s.backend == Backend::PostgreSQL && !LoadLibPq(noLibPq)) throw CAPIException(MessageText(op), noLibPq);
  const QString name = NextConnectionName();
  ConnectionPtr conn(new CConnection(s, name), &LetGoOfConnection);
  if (s.backend == Backend::SQLite) RegisterInstalledSqliteDriver();
  QSqlDatabase db = QSqlDatabase::addDatabase(s.backend == Backend::SQLite ? "QSQLITE" : "QPSQL", name);
  if (!db.isValid())
    throw CAPIException(MessageText(op), QStringLiteral("The database driver %1 is not installed.")
                                             .arg(s.backend == Backend::SQLite ? "QSQLITE" : "QPSQL"));
  bool queryOnly = false;
  bool checkedWalMode = false;
  if (s.backend == Backend::SQLite && s.database != QLatin1String(":memory:")) {
    QString why;
    bool walMode = false;
    if (!CheckSqliteFileOnce(s.database, s.readOnly, walMode, why)) throw CAPIException(MessageText(op), why);
    checkedWalMode = walMode;
    const QString uri = SqliteOpenText(s, walMode, queryOnly, why);
    if (uri.isEmpty()) throw CAPIException(MessageText(op), why);
    db.setDatabaseName(uri);
    QString options = QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(s.busyTimeoutMs);
    if (s.readOnly && !queryOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
  } else if (s.backend == Backend::SQLite) {
    db.setDatabaseName(s.database);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(s.busyTimeoutMs));
  } else {
    db.setDatabaseName(s.database);
    if (!s.host.isEmpty()) db.setHostName(s.host);
    if (s.port > 0) db.setPort(s.port);
    if (!s.user.isEmpty()) db.setUserName(s.user);
    if (!s.options.isEmpty()) db.setConnectOptions(s.options);
    const QString password = SessionPasswordFor(s);
    if (!password.isEmpty()) db.setPassword(password);
  }
  const bool opened = db.open();
  // The driver needs the password only to open: the connection keeps no copy of it.
  if (!db.password().isEmpty()) db.setPassword(QString());
  if (!opened) {
    ProviderError e = ToProviderError(db.lastError());
    throw CAPIException(MessageText(op), e.description);
  }
  if (s.backend == Backend::SQLite && s.database != QLatin1String(":memory:")) {
    const QString key = QFileInfo(s.database).absoluteFilePath();
    QMutexLocker hold(&g_sqliteFilesMutex);
    SqliteFileUse& use = SqliteFiles()[key];
    if (use.connections++ == 0) use.walMode = checkedWalMode;
    SqliteFileOf()[conn.get()] = key;
  }
  if (s.backend == Backend::SQLite) {
    // Connection settings only: opening never writes to the file. The journal mode (WAL) is
    // the file's own, set when the program creates the database.
    RegisterSqliteFunctions(db);
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // The statement and savepoint journals of long write transactions (an import run) stay in
    // memory instead of temporary files.
    q.exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
    if (s.readOnly) q.exec(QStringLiteral("PRAGMA query_only=ON"));
  } else {
    QSqlQuery q(db);
    q.exec(QStringLiteral("SET client_min_messages=warning"));
    // Name this process on the server, so that counting the other users leaves out the
    // program's own connections.
    q.prepare(QStringLiteral("SELECT set_config('application_name', ?, false)"));
    q.addBindValue(ProcessTag());
    q.exec();
    if (s.readOnly) q.exec(QStringLiteral("SET default_transaction_read_only = on"));
  }
  return conn;
}

ConnectionPtr GetConnection(int index) {
  const QString op = QStringLiteral("GetConnection");
  if (index < 0 || index >= kConnectionSlots)
    throw CAPIException(MessageText(op, QStringLiteral("Invalid connection string index")));
  ConnectionSettings s;
  QString why;
  const QString text = Table()[index];
  if (text.isEmpty()) throw CAPIException(MessageText(op), QStringLiteral("The connection string is empty."));
  if (!ParseConnectionText(text, s, why)) throw CAPIException(MessageText(op), why);
  try {
    return OpenConnection(s);
  } catch (const CAPIException&) {
    throw;
  } catch (...) {
    throw CAPIException(MessageText(op, QStringLiteral("Unknown error")));
  }
}

CSavepoint::CSavepoint(const ConnectionPtr& conn) : m_conn(conn) {
  if (m_conn && m_conn->TransactionLevel() > 0 && !SavepointsOff(*m_conn)) {
    m_conn->BeginTrans();
    m_active = true;
  }
}

CSavepoint::~CSavepoint() {
  if (!m_active) return;
  try {
    m_conn->RollbackTrans();
  } catch (...) {}
}

namespace {
const QString kSavepointsOff = QStringLiteral("SavepointsOff");
}

CSavepointsOff::CSavepointsOff(const ConnectionPtr& conn) : m_conn(conn) {
  if (!m_conn) return;
  std::any& off = m_conn->Kept(kSavepointsOff);
  off = (off.has_value() ? std::any_cast<int>(off) : 0) + 1;
}

CSavepointsOff::~CSavepointsOff() {
  if (!m_conn) return;
  std::any& off = m_conn->Kept(kSavepointsOff);
  off = std::any_cast<int>(off) - 1;
}

bool SavepointsOff(CConnection& conn) {
  const std::any& off = conn.Kept(kSavepointsOff);
  return off.has_value() && std::any_cast<int>(off) > 0;
}

qint64 FailureCount(CConnection& conn) {
  const std::any& failures = conn.Kept(QStringLiteral("FailureCount"));
  return failures.has_value() ? std::any_cast<qint64>(failures) : 0;
}

void CSavepoint::Release() {
  if (!m_active) return;
  m_active = false;
  m_conn->CommitTrans();
}

}  // namespace daxLayer
