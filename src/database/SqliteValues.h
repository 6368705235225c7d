#pragma once
// Values between the program and the SQLite library itself. Every statement that binds a value
// or reads a row on SQLite runs through the library itself, not Qt's driver, whose UTF-16 binds
// and reads change a text holding U+FFFE or U+FFFF: texts go both ways in UTF-8, as stored. A
// failure of the library is reported as the driver's are.
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace daxLayer {

struct ProviderError;

// Binds one value as the layer's statements do (a text ends at its first NUL; a null text or
// byte array, a null value and a NaN are NULL; a bool is 1 or 0; a date-time its stored UTC
// text). A text is bound in UTF-8, copied; a byte array is bound in place: the value must
// outlive the statement's step.
int BindSqlite(sqlite3_stmt* statement, int index, const QVariant& value);

// A column of the statement's current row in the types Qt's driver gives: a whole number as
// qint64, a real as double, a text as QString (read in UTF-8, as stored, where the driver's
// UTF-16 reading turns U+FFFE and U+FFFF into U+FFFD), a blob as QByteArray, NULL as a null text.
QVariant SqliteColumnValue(sqlite3_stmt* statement, int column);
// A text column of the statement's current row as SqliteColumnValue reads it.
QString SqliteColumnText(sqlite3_stmt* statement, int column);
// A column's name as the driver gives it (double quotes taken out).
QString SqliteColumnName(sqlite3_stmt* statement, int column);

// The library's last failure on the session as a provider error: its message, and its extended
// result code as the number and as the text.
ProviderError SqliteError(sqlite3* db);

}  // namespace daxLayer
