/*
 * Reads and writes single columns of a recordset's current row, by column name and with strict
 * type rules. Each SetField and GetField goes through Guard, which finds the column, checks the
 * row and gives failures one message form; the typed work is a lambda run inside it. Readers pass
 * the raw QVariant to a conversion that assigns the value, assigns the default for NULL, or raises
 * a mismatch. A mismatch is first noted in one process-wide record behind a mutex, so it stays
 * countable even if a caller swallows the exception. CUnreadValuesOfItem compares that count at
 * its start and end to attach an item's name.
 */
#include "database/DaxFields.h"

#include <limits>
#include <mutex>

#include "database/DaxFieldValues.h"
#include "database/DaxValues.h"

namespace daxLayer {
namespace {

const QString kSet = QStringLiteral("SetField");
const QString kGet = QStringLiteral("GetField");

// Runs the common steps: recordset, column and current row, then the typed work.
template <class F>
void Guard(const RecordsetPtr& rs, const QString& op, const QString& column, const QString& tag, F&& body,
           const QString& nullTag = QString()) {
  // The column is resolved once per call; body reads or writes it by index.
  if (!rs)
    throw CAPIException(
        MessageText(op, column, nullTag.isEmpty() ? tag : nullTag, QStringLiteral("Missing recordset pointer.")));
  try {
    // The order matters: the column is looked up before the row is checked, so a wrong column name
    // is reported as such even on an empty recordset.
    const int index = rs->FieldIndex(column);
    if (index < 0)
      throw CAPIException(MessageText(op, column, tag), ColumnNotFoundText(column));
    if (rs->IsEOF() || rs->IsBOF())
      throw CAPIException(MessageText(op, column, tag), NoCurrentRowText());
    // The index holds for this call only. Readers fetch by it; the writers ignore it and pass the
    // name, but still gain the column and row checks above.
    body(index);
  } catch (const CAPIException&) {
    // Passed on unchanged, so a mismatch or invalid date raised in body keeps its own text instead
    // of becoming "Unknown error".
    throw;
  } catch (...) {
    throw CAPIException(MessageText(op, column, tag, QStringLiteral("Unknown error")));
  }
}

// True with the number in out when v is a whole number within lo..hi. False covers both a wrong
// type and a number out of range, and leaves out untouched.
bool IntegerIn(const QVariant& v, qint64 lo, qint64 hi, qint64& out) {
  // Reads the stored number in place, without the type tests and conversion below.
  if (v.typeId() == QMetaType::LongLong) {  // as SQLite's rows hold every whole number
    const qint64 s = *static_cast<const qlonglong*>(v.constData());
    if (s < lo || s > hi) return false;
    out = s;
    return true;
  }
  if (!IsInteger(v)) return false;
  // Unsigned values are compared as unsigned: through toLongLong, 18446744073709551615 would
  // become -1 and pass the range check. The lower bound needs no test, as lo is not above zero for
  // the types read here.
  if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong) {
    quint64 u = v.toULongLong();
    if (u > static_cast<quint64>(hi)) return false;
    out = static_cast<qint64>(u);
    return true;
  }
  qint64 s = v.toLongLong();
  if (s < lo || s > hi) return false;
  out = s;
  return true;
}

// The stored values that did not read, counted for the judges of a run's reads, with the latest.
struct UnreadValues {
  // Guards all the fields below; each function that touches them takes it first.
  std::mutex lock;
  // Only ever grows, so a caller can keep an earlier count and later tell whether values failed
  // since.
  qint64 count = 0;
  QString column, found, kind, item;
  qint64 namedUpTo = 0;  // the values up to this count have their item named
};

// The one record shared by all threads, built on first use.
UnreadValues& Unread() {
  static UnreadValues unread;
  return unread;
}

// A stored value as the one line of a failure shows it: a text quoted, on one line and cut short.
QString FoundText(const QVariant& v) {
  // Binary data is described by its size alone, since its bytes would not make a readable line.
  if (v.typeId() == QMetaType::QByteArray) return QStringLiteral("%1 bytes of binary data").arg(v.toByteArray().size());
  constexpr int kShown = 40;
  // Line breaks and runs of whitespace become single spaces before the cut, so the 40 characters
  // are counted on the cleaned text.
  QString text = v.toString().simplified();
  if (text.size() > kShown) text = text.left(kShown) + QStringLiteral("...");
  if (v.typeId() == QMetaType::QString) return QLatin1Char('"') + text + QLatin1Char('"');
  return text;
}

// Completes "which is ..." in UnreadStoredValueText. The tags must match those the readers pass;
// one not listed, such as std::string or std::wstring, gives "no text".
QString KindText(const QString& tag) {
  if (tag == QLatin1String("double")) return QStringLiteral("no number");
  if (tag == QLatin1String("long") || tag == QLatin1String("short"))
    return QStringLiteral("no whole number within the column's range");
  if (tag == QLatin1String("bool")) return QStringLiteral("no flag");
  if (tag == QLatin1String("SYSTEMTIME")) return QStringLiteral("no date");
  return QStringLiteral("no text");
}

// Replaces the details of the previous value. The item is cleared so that an earlier item's name
// is not shown with this value.
void NoteUnread(QAnyStringView column, const QString& tag, const QVariant& v) {
  UnreadValues& unread = Unread();
  const std::lock_guard<std::mutex> held(unread.lock);
  ++unread.count;
  unread.column = column.toString();
  unread.found = FoundText(v);
  unread.kind = KindText(tag);
  unread.item.clear();
}

// Notes the value before throwing. The caller's variable has not been assigned at this point, so
// it keeps what it held.
[[noreturn]] void Mismatch(QAnyStringView column, const QString& tag, const char* text, const QVariant& v) {
  NoteUnread(column, tag, v);
  throw CAPIException(MessageText(kGet, column.toString(), tag, QString::fromLatin1(text)));
}

// Reads a whole-number field into a T: NULL gives the default, a whole number within T's range
// the number, anything else the mismatch.
template <class T>
void WholeFromValue(const QVariant& v, QAnyStringView c, T& value, T def, const QString& tag, const char* mismatch) {
  // The range comes from T: a stored 40000 reads into an int, but raises the mismatch for a short,
  // whose largest value is 32767.
  qint64 n = 0;
  if (v.isNull())
    value = def;
  else if (IntegerIn(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), n))
    value = static_cast<T>(n);
  else
    Mismatch(c, tag, mismatch, v);
}

// The stored form of a date ("yyyy-MM-ddTHH:mm:ss.zzz", StoredDateText) read field by field: an
// export reads two dates an item, and Qt's parse of the text cost more than the rest of the
// item's main row. False for any other text, which the general parse reads.
bool StoredDateFromText(const QString& text, SYSTEMTIME& out) {
  constexpr int kLength = 23;
  // The length test comes first because the fixed positions read below rely on 23 characters.
  if (text.size() != kLength) return false;
  // Takes plain ASCII digits only, so a sign or a space inside a field sends the text to the
  // general parse.
  const auto digits = [&](int from, int count, int& value) {
    value = 0;
    for (int i = from; i < from + count; ++i) {
      const char16_t c = text[i].unicode();
      if (c < u'0' || c > u'9') return false;
      value = value * 10 + (c - u'0');
    }
    return true;
  };
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
  if (text[4] != u'-' || text[7] != u'-' || (text[10] != u'T' && text[10] != u' ') || text[13] != u':' ||
      text[16] != u':' || text[19] != u'.')
    return false;
  if (!digits(0, 4, year) || !digits(5, 2, month) || !digits(8, 2, day) || !digits(11, 2, hour) ||
      !digits(14, 2, minute) || !digits(17, 2, second) || !digits(20, 3, ms))
    return false;
  // Rejects fields that are digits but no date, such as 2023-02-30. out is written only after
  // every check has passed.
  const QDate date(year, month, day);
  if (year < 1 || !date.isValid() || !QTime::isValid(hour, minute, second, ms)) return false;
  // The fields as FromDateTimeFields gives them for this date and time in UTC, without building
  // the QDateTime (its fields are worked out again from a count of milliseconds).
  out = SYSTEMTIME();
  out.wYear = static_cast<uint16_t>(year);
  out.wMonth = static_cast<uint16_t>(month);
  out.wDay = static_cast<uint16_t>(day);
  // Qt counts Monday as 1 to Sunday as 7, while SYSTEMTIME has Sunday as 0: 7 % 7 gives 0 and the
  // other days stay as they are.
  out.wDayOfWeek = static_cast<uint16_t>(date.dayOfWeek() % 7);
  out.wHour = static_cast<uint16_t>(hour);
  out.wMinute = static_cast<uint16_t>(minute);
  out.wSecond = static_cast<uint16_t>(second);
  out.wMilliseconds = static_cast<uint16_t>(ms);
  return true;
}

}  // namespace

// Taken before a piece of work and compared afterwards, this count shows whether stored values
// failed to read in between.
qint64 UnreadStoredValues() {
  UnreadValues& unread = Unread();
  const std::lock_guard<std::mutex> held(unread.lock);
  return unread.count;
}

QString UnreadStoredValueText() {
  UnreadValues& unread = Unread();
  const std::lock_guard<std::mutex> held(unread.lock);
  // An empty text means that nothing has failed to read so far.
  if (unread.count == 0) return QString();
  if (unread.item.isEmpty())
    return QStringLiteral("The column %1 holds %2, which is %3.").arg(unread.column, unread.found, unread.kind);
  return QStringLiteral("%1 holds %2 in its column %3, which is %4.")
      .arg(unread.item, unread.found, unread.column, unread.kind);
}

void NameItemOfUnreadValues(qint64 since, const QString& item) {
  UnreadValues& unread = Unread();
  const std::lock_guard<std::mutex> held(unread.lock);
  // Does nothing when no value failed after since, or when the latest is already named. With since
  // 4 and count 6 the inner load names the item and sets namedUpTo to 6; an outer load with since
  // 3 then finds 6 >= 6 and leaves that name. A seventh failure would be open for naming again.
  if (unread.count <= since || unread.namedUpTo >= unread.count) return;
  QString named = item;
  // The name opens the sentence in UnreadStoredValueText, so "the item 12" becomes "The item 12".
  if (!named.isEmpty()) named[0] = named[0].toUpper();
  unread.item = named;
  unread.namedUpTo = unread.count;
}

CUnreadValuesOfItem::~CUnreadValuesOfItem() {
  // The item's text is asked for only when a value failed, so a load without failures does not pay
  // for building it.
  if (UnreadStoredValues() <= m_since) return;
  // This often runs while a mismatch is unwinding the stack, and an exception leaving a destructor
  // would end the program.
  try {
    NameItemOfUnreadValues(m_since, m_item());
  } catch (...) {
    // The value's own line stands without its item.
  }
}

QVariant DateValue(const SYSTEMTIME& st) {
  // Year 0 stands for "no date" and becomes a NULL of text type, matching the text form in which
  // dates are stored.
  if (st.wYear == 0) return QVariant(QMetaType(QMetaType::QString));
  QDateTime dt = platform::ToDateTime(st);
  // An impossible date gives an invalid QVariant here rather than an exception, so direct callers
  // have to check for it.
  if (!dt.isValid()) return QVariant();
  return StoredDateText(dt);
}

// Accepts a timestamp, a date or a text. out counts only when the result is true, as the QDate
// branch writes it before testing validity.
bool DateFromValue(const QVariant& v, SYSTEMTIME& out) {
  if (v.typeId() == QMetaType::QDateTime) {
    QDateTime dt = v.toDateTime();
    // A timestamp without time zone comes back with its stored fields: they are UTC.
    dt = QDateTime(dt.date(), dt.time(), Qt::UTC);
    if (!dt.isValid()) return false;
    out = platform::FromDateTime(dt);
    return true;
  }
  if (v.typeId() == QMetaType::QDate) {
    // A date without a time is taken as midnight UTC.
    out = platform::FromDateTime(QDateTime(v.toDate(), QTime(0, 0), Qt::UTC));
    return v.toDate().isValid();
  }
  if (v.typeId() == QMetaType::QString) {
    // Tries the exact stored form first; anything else falls through to the slower, more lenient
    // parse.
    if (StoredDateFromText(v.toString(), out)) return true;
    QString s = v.toString().trimmed();
    // Brings the variants to one form: "2024-05-01 08:30:00Z" loses its Z, gets a T for the space,
    // and is then parsed with a single Z added back.
    if (s.endsWith(QLatin1Char('Z'))) s.chop(1);
    s.replace(QLatin1Char(' '), QLatin1Char('T'));
    // Read as UTC: as local time, fields that fall into the local clock's spring-forward gap
    // would be no time at all.
    QDateTime dt = QDateTime::fromString(s + QLatin1Char('Z'), Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(s, Qt::ISODateWithMs);  // a text with its own offset
    if (!dt.isValid()) return false;
    out = platform::FromDateTime(dt);
    return true;
  }
  return false;
}

void SetField(const RecordsetPtr& rs, const QString& c, const double& v) {
  Guard(rs, kSet, c, QStringLiteral("double"), [&]([[maybe_unused]] int index) { rs->SetValue(c, v); });
}
void SetField(const RecordsetPtr& rs, const QString& c, const int& v) {
  Guard(rs, kSet, c, QStringLiteral("long"), [&]([[maybe_unused]] int index) { rs->SetValue(c, v); });
}
void SetField(const RecordsetPtr& rs, const QString& c, const short& v) {
  // Widened to int, so a short is stored the same way as a 32-bit number.
  Guard(rs, kSet, c, QStringLiteral("short"),
        [&]([[maybe_unused]] int index) { rs->SetValue(c, static_cast<int>(v)); });
}
void SetField(const RecordsetPtr& rs, const QString& c, const QString& v) {
  // A null QString is written as an empty text, not as NULL.
  Guard(rs, kSet, c, QStringLiteral("std::string"),
        [&]([[maybe_unused]] int index) { rs->SetValue(c, v.isNull() ? QString(QLatin1String("")) : StoredText(v)); });
}
void SetField(const RecordsetPtr& rs, const QString& c, const char* v) {
  // A null pointer is written as an empty text too.
  SetField(rs, c, v ? QString::fromUtf8(v) : QString(QLatin1String("")));
}
void SetField(const RecordsetPtr& rs, const QString& c, bool v) {
  // Stored as a whole number, which the bool reader accepts as a flag.
  Guard(rs, kSet, c, QStringLiteral("bool"), [&]([[maybe_unused]] int index) { rs->SetValue(c, v ? 1 : 0); });
}
void SetField(const RecordsetPtr& rs, const QString& c, SYSTEMTIME v) {
  Guard(rs, kSet, c, QStringLiteral("SYSTEMTIME"), [&]([[maybe_unused]] int index) {
    // Year 0 skips the check because DateValue turns it into NULL. Other impossible dates fail
    // here, before anything is written: 30 February 2023 gives "2023-2-30 is not a valid date".
    if (v.wYear != 0 && !platform::IsValidSystemTime(v))
      throw CAPIException(
          MessageText(kSet, c, QStringLiteral("SYSTEMTIME"),
                      QStringLiteral("%1-%2-%3 is not a valid date").arg(v.wYear).arg(v.wMonth).arg(v.wDay)));
    rs->SetValue(c, DateValue(v));
  });
}
void SetField(const RecordsetPtr& rs, const QString& c, const QByteArray& v) {
  Guard(
      rs, kSet, c, QStringLiteral("BLOB"),
      [&]([[maybe_unused]] int index) {
        // A null array leaves the column as it was; it does not clear it.
        if (v.isNull()) return;
        rs->AppendChunk(c, v);
      },
      QStringLiteral("blob"));
}

// Whole numbers are widened, but text is never parsed: a stored "5.76" raises the mismatch.
void FieldFromValue(const QVariant& v, QAnyStringView c, double& value, double def) {
  if (v.isNull())
    value = def;
  else if (v.typeId() == QMetaType::Double)
    value = v.toDouble();
  else if (IsInteger(v))
    value = static_cast<double>(v.toLongLong());
  else
    Mismatch(c, QStringLiteral("double"), "Field type is not double", v);
}

void FieldFromValue(const QVariant& v, QAnyStringView c, int& value, int def) {
  WholeFromValue(v, c, value, def, QStringLiteral("long"), "Field type is not long");
}

void FieldFromValue(const QVariant& v, QAnyStringView c, short& value, short def) {
  WholeFromValue(v, c, value, def, QStringLiteral("short"), "Field type is not short");
}

// StoredText is applied on reading as well as on writing, so both directions follow the same text
// rule.
void FieldFromValue(const QVariant& v, QAnyStringView c, QString& value, const QString& def) {
  if (v.isNull())
    value = def;
  else if (v.typeId() == QMetaType::QString)
    value = StoredText(v.toString());
  else
    Mismatch(c, QStringLiteral("std::string"), "Field type is not string", v);
}

// Any whole number other than zero is true, so 2 reads as true; a floating-point 1.0 raises the
// mismatch.
void FieldFromValue(const QVariant& v, QAnyStringView c, bool& value, bool def) {
  if (v.isNull())
    value = def;
  else if (v.typeId() == QMetaType::Bool)
    value = v.toBool();
  else if (IsInteger(v))
    value = v.toLongLong() != 0;
  else
    Mismatch(c, QStringLiteral("bool"), "Field type is not bool", v);
}

void GetField(const RecordsetPtr& rs, const QString& c, double& value, double def) {
  Guard(rs, kGet, c, QStringLiteral("double"), [&](int index) { FieldFromValue(rs->ValueAt(index), c, value, def); });
}

void GetField(const RecordsetPtr& rs, const QString& c, int& value, int def) {
  Guard(rs, kGet, c, QStringLiteral("long"), [&](int index) { FieldFromValue(rs->ValueAt(index), c, value, def); });
}

void GetField(const RecordsetPtr& rs, const QString& c, short& value, short def) {
  Guard(rs, kGet, c, QStringLiteral("short"), [&](int index) { FieldFromValue(rs->ValueAt(index), c, value, def); });
}

void GetField(const RecordsetPtr& rs, const QString& c, QString& value, const QString& def) {
  Guard(rs, kGet, c, QStringLiteral("std::string"),
        [&](int index) { FieldFromValue(rs->ValueAt(index), c, value, def); });
}

// Follows the QString reader's rules, but converts here because FieldFromValue has no std::wstring
// overload.
void GetField(const RecordsetPtr& rs, const QString& c, std::wstring& value, const std::wstring& def) {
  const QString tag = QStringLiteral("std::wstring");
  Guard(rs, kGet, c, tag, [&]([[maybe_unused]] int index) {
    const QVariant& v = rs->ValueAt(index);
    if (v.isNull())
      value = def;
    else if (v.typeId() == QMetaType::QString)
      value = StoredText(v.toString()).toStdWString();
    else
      Mismatch(c, tag, "Field type is not wstring", v);
  });
}

void GetField(const RecordsetPtr& rs, const QString& c, bool& value, bool def) {
  Guard(rs, kGet, c, QStringLiteral("bool"), [&](int index) { FieldFromValue(rs->ValueAt(index), c, value, def); });
}

void GetField(const RecordsetPtr& rs, const QString& c, SYSTEMTIME& value) {
  const QString tag = QStringLiteral("SYSTEMTIME");
  Guard(rs, kGet, c, tag, [&]([[maybe_unused]] int index) {
    const QVariant& v = rs->ValueAt(index);
    // Parsed into a local first, so a failed parse cannot leave the caller's value half written.
    SYSTEMTIME st;
    if (v.isNull())
      value = SYSTEMTIME{};
    else if (DateFromValue(v, st))
      value = st;
    else
      Mismatch(c, tag, "Field type is not time/date", v);
  });
}

}  // namespace daxLayer
