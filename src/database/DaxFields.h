#pragma once
// Typed field access by column name on the current row of a recordset.
//
// Readers accept these stored types (NULL always gives the caller's default):
//   double       floating point and any integer
//   long (int)   integers whose value fits in 32 bits; never a floating-point value or text
//   short        integers whose value fits in 16 bits
//   text         text only (never a number)
//   bool         a boolean, or an integer (non-zero is true): flags are integer columns
//   SYSTEMTIME   a timestamp (PostgreSQL) or ISO-8601 text (SQLite), read as UTC
// Anything else fails with the type-mismatch text and leaves the caller's variable as it was.
//
// Writers store: double, 32- and 16-bit integers, text (up to its first NUL), bool as 1/0,
// SYSTEMTIME as UTC ISO-8601 text with milliseconds (year 0 writes NULL; an impossible date
// fails), and byte arrays appended to the column (an empty array writes nothing).
#include <QByteArray>
#include <QString>
#include <string>

#include "database/DaxRecordset.h"
#include "platform/SystemTime.h"

namespace daxLayer {

void SetField(const RecordsetPtr& rs, const QString& column, const double& value);
void SetField(const RecordsetPtr& rs, const QString& column, const int& value);
void SetField(const RecordsetPtr& rs, const QString& column, const short& value);
void SetField(const RecordsetPtr& rs, const QString& column, const QString& value);
void SetField(const RecordsetPtr& rs, const QString& column, const char* value);
void SetField(const RecordsetPtr& rs, const QString& column, bool value);
void SetField(const RecordsetPtr& rs, const QString& column, SYSTEMTIME value);
void SetField(const RecordsetPtr& rs, const QString& column, const QByteArray& value);

void GetField(const RecordsetPtr& rs, const QString& column, double& value, double defaultValue);
void GetField(const RecordsetPtr& rs, const QString& column, int& value, int defaultValue);
void GetField(const RecordsetPtr& rs, const QString& column, short& value, short defaultValue);
void GetField(const RecordsetPtr& rs, const QString& column, QString& value, const QString& defaultValue);
void GetField(const RecordsetPtr& rs, const QString& column, std::wstring& value, const std::wstring& defaultValue);
void GetField(const RecordsetPtr& rs, const QString& column, bool& value, bool defaultValue);
void GetField(const RecordsetPtr& rs, const QString& column, SYSTEMTIME& value);

// The column's value, or the default for NULL: GetField as an expression.
template <class T>
T FieldOr(const RecordsetPtr& rs, const char* column, const T& defaultValue) {
  T value = defaultValue;
  GetField(rs, QLatin1String(column), value, defaultValue);
  return value;
}

// The stored form of a date, for binding in SQL (NULL for year 0; an invalid QVariant of
// type QString for an impossible date is never produced: such dates raise in SetField).
QVariant DateValue(const SYSTEMTIME& value);
// A stored date value back as a record; false when the value is no date.
bool DateFromValue(const QVariant& stored, SYSTEMTIME& out);

}  // namespace daxLayer
