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
#include <functional>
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

// The stored values that did not read as their column's type (a text in a column of numbers or
// dates, as a hand edit or another program leaves one in an SQLite file), counted since the
// program started. The database gave what it holds, not what was stored: a failure of the
// database, which the judges of a run's reads (CStartupReads, NeedRead, CRunStatements) count as
// they count a failed statement, whatever the reader did with the mismatch it raised (an item's
// load that fails and is taken for "no item", a line marked as without data).
qint64 UnreadStoredValues();
// The latest in one line: "The item 12 (Butter) holds "5,76" in its column NutrientValue, which
// is no number." ("The column ... holds ..." while no item is named).
QString UnreadStoredValueText();
// Names the item ("the item 12 (Butter)") of the values that did not read since the count since,
// unless one is named already: the load of the item that holds them names it first, before the
// recipe or person that loads it.
void NameItemOfUnreadValues(qint64 since, const QString& item);

// Names the item of the stored values that did not read during its life (NameItemOfUnreadValues)
// as it ends, by what item then answers ("the item 12 (Butter)"): an item's load holds one.
class CUnreadValuesOfItem {
 public:
  explicit CUnreadValuesOfItem(std::function<QString()> item)
      : m_since(UnreadStoredValues()), m_item(std::move(item)) {}
  ~CUnreadValuesOfItem();
  CUnreadValuesOfItem(const CUnreadValuesOfItem&) = delete;
  CUnreadValuesOfItem& operator=(const CUnreadValuesOfItem&) = delete;

 private:
  qint64 m_since;
  std::function<QString()> m_item;
};

// The stored form of a date, for binding in SQL (NULL for year 0; an invalid QVariant of
// type QString for an impossible date is never produced: such dates raise in SetField).
QVariant DateValue(const SYSTEMTIME& value);
// A stored date value back as a record; false when the value is no date.
bool DateFromValue(const QVariant& stored, SYSTEMTIME& out);

}  // namespace daxLayer
