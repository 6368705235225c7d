// Connection texts: their parsing and checks (the rules in DaxConnection.h), the slot table, and
// the opening of a connection from a slot.
#include "database/DaxConnection.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>

#include "util/KeyText.h"

namespace daxLayer {
namespace {

std::array<QString, kConnectionSlots>& Table() {
  static std::array<QString, kConnectionSlots> table;
  return table;
}
int g_highestSlot = 0;  // only slot 0 is ever filled
QString g_lastSlotError;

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
      const bool ok = ReadWholeNumberText(value, s.port);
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
      const bool ok = ReadWholeNumberText(value, s.busyTimeoutMs);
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

}  // namespace daxLayer
