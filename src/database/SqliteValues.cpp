#include "database/SqliteValues.h"

#include <sqlite3.h>

#include <QDateTime>
#include <cstring>

#include "database/DaxConnection.h"
#include "database/DaxValues.h"
#include "util/AsciiText.h"

namespace daxLayer {

namespace {
// A text goes to the library in UTF-8, the database's own encoding, so that it is stored as it
// stands: a text bound in UTF-16 loses a first U+FFFE, which the library takes for the mark of
// the other byte order (it stores the rest byte-swapped).
int BindUtf8(sqlite3_stmt* st, int index, QStringView text) {
  const QByteArray bytes = text.toUtf8();
  return sqlite3_bind_text64(st, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                             SQLITE_TRANSIENT, SQLITE_UTF8);
}
}  // namespace

int BindSqlite(sqlite3_stmt* st, int index, const QVariant& value) {
  if (value.isNull() || IsNaN(value)) return sqlite3_bind_null(st, index);
  if (IsInteger(value) || value.typeId() == QMetaType::Bool) return sqlite3_bind_int64(st, index, value.toLongLong());
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return sqlite3_bind_double(st, index, value.toDouble());
    case QMetaType::QString: {
      const QString& text = *static_cast<const QString*>(value.constData());
      if (text.isNull()) return sqlite3_bind_null(st, index);  // as the driver binds a null text
      // As every backend stores it (StoredText): to its first NUL, without marks at its start.
      qsizetype size = text.indexOf(QChar(0));
      if (size < 0) size = text.size();
      qsizetype start = 0;
      while (start < size && text[start] == QChar(0xFEFF)) ++start;
      return BindUtf8(st, index, QStringView(text).mid(start, size - start));
    }
    case QMetaType::QByteArray: {
      const QByteArray& bytes = *static_cast<const QByteArray*>(value.constData());
      if (bytes.isNull()) return sqlite3_bind_null(st, index);  // as the driver binds it
      return sqlite3_bind_blob(st, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_STATIC);
    }
    case QMetaType::QDateTime: {
      const QDateTime dt = value.toDateTime();
      if (!dt.isValid()) return sqlite3_bind_null(st, index);
      return BindUtf8(st, index, StoredDateText(dt));
    }
    default: {
      const QString raw = value.toString();
      if (raw.isNull()) return sqlite3_bind_null(st, index);
      return BindUtf8(st, index, StoredText(raw));
    }
  }
}

QVariant SqliteColumnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB:
      return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                 sqlite3_column_bytes(statement, column)));
    case SQLITE_NULL:
      return QVariant(QMetaType::fromType<QString>());
    default:
      return QVariant(SqliteColumnText(statement, column));
  }
}

QString SqliteColumnText(sqlite3_stmt* statement, int column) {
  // Read in UTF-8, as stored: the library's UTF-16 reading turns U+FFFE and U+FFFF, wherever
  // they stand, into U+FFFD. A plain ASCII text becomes a text as it stands (the common case,
  // cheaper still); a NUL inside is kept either way.
  const char* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  if (!bytes) return QString();
  if (util::IsPlainAscii(QByteArrayView(bytes, size))) return QString::fromLatin1(bytes, size);
  return QString::fromUtf8(bytes, size);
}

QString SqliteColumnName(sqlite3_stmt* statement, int column) {
  return QString::fromUtf8(sqlite3_column_name(statement, column)).remove(QLatin1Char('"'));
}

ProviderError SqliteError(sqlite3* db) {
  const int code = sqlite3_extended_errcode(db);
  return ProviderError{QString::fromUtf8(sqlite3_errmsg(db)), code, QString::number(code)};
}

}  // namespace daxLayer
