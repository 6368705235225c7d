#include "util/DateText.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include "util/KeyText.h"

namespace {

bool IsNoDateValue(const SYSTEMTIME& d) { return d.wYear == 0 && d.wMonth == 0 && d.wDay == 0; }

int Compare(unsigned a, unsigned b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Splits at the first '/', '-' or '\': the text before it and the rest (empty when none).
void SplitDatePart(QStringView text, QStringView& head, QStringView& rest) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('\\')) {
      head = text.left(i);
      rest = text.mid(i + 1);
      return;
    }
  }
  head = text;
  rest = QStringView();
}

}  // namespace

QString FormatSystemDate(const SYSTEMTIME& date) {
  if (IsNoDateValue(date)) return QString();
  return QStringLiteral("%1/%2/%3").arg(date.wMonth).arg(date.wDay).arg(date.wYear);
}

SYSTEMTIME ParseDateText(const QString& text) {
  QStringView monthText, rest, dayText, yearText;
  SplitDatePart(text, monthText, rest);
  SplitDatePart(rest, dayText, yearText);
  // Each part is a whole number without a sign, read as every number a user gives: "12abc" is no
  // month. A time may follow the year after a blank.
  const QStringView yearPart = yearText.trimmed();
  const qsizetype blank = yearPart.indexOf(QLatin1Char(' '));
  int month = 0, day = 0, year = 0;
  if (!ReadUnsignedWholeNumberText(monthText, month) || !ReadUnsignedWholeNumberText(dayText, day) ||
      !ReadUnsignedWholeNumberText(blank < 0 ? yearPart : yearPart.left(blank), year))
    return SYSTEMTIME{};
  if (year < 1 || year > 9999 || !QDate::isValid(year, month, day)) return SYSTEMTIME{};
  SYSTEMTIME st{};
  st.wYear = static_cast<uint16_t>(year);
  st.wMonth = static_cast<uint16_t>(month);
  st.wDay = static_cast<uint16_t>(day);
  st.wDayOfWeek = 1;
  st.wHour = 1;
  st.wMinute = 1;
  st.wSecond = 1;
  st.wMilliseconds = 1;
  return st;
}

SYSTEMTIME ParseDateTimeText(const QString& text) {
  const QString trimmed = text.trimmed();
  const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
  SYSTEMTIME st = ParseDateText(blank < 0 ? trimmed : trimmed.left(blank));
  if (st.wYear == 0) return SYSTEMTIME{};
  st.wHour = st.wMinute = st.wSecond = st.wMilliseconds = 0;
  if (blank < 0) return st;
  QString time = trimmed.mid(blank + 1).trimmed().toUpper();
  int addHours = -1;  // -1 a 24-hour clock, 0 AM, 12 PM
  if (time.endsWith(QLatin1String("AM")) || time.endsWith(QLatin1String("PM"))) {
    addHours = time.endsWith(QLatin1String("PM")) ? 12 : 0;
    time.chop(2);
    time = time.trimmed();
  }
  const QStringList parts = time.split(QLatin1Char(':'));
  if (parts.size() < 2 || parts.size() > 3) return SYSTEMTIME{};
  const QStringList secondParts =
      parts.size() == 3 ? parts[2].split(QLatin1Char('.')) : QStringList{QStringLiteral("0")};
  if (secondParts.size() > 2) return SYSTEMTIME{};
  bool ok = true;
  const auto number = [&ok](const QString& part, int limit) {
    bool partOk = !part.isEmpty();
    for (const QChar c : part) partOk = partOk && c.isDigit() && c.unicode() < 128;
    const int value = partOk ? part.toInt(&partOk) : -1;
    if (!partOk || value < 0 || value > limit) ok = false;
    return value;
  };
  int hour = number(parts[0], addHours < 0 ? 23 : 12);
  const int minute = number(parts[1], 59);
  const int second = number(secondParts[0], 59);
  int milliseconds = 0;
  if (secondParts.size() == 2) {
    const QString& fraction = secondParts[1];
    if (fraction.isEmpty() || fraction.size() > 9) return SYSTEMTIME{};
    number(fraction, 999999999);  // digits only
    milliseconds = ok ? fraction.left(3).leftJustified(3, QLatin1Char('0')).toInt() : 0;
  }
  if (!ok || (addHours >= 0 && hour == 0)) return SYSTEMTIME{};
  if (addHours >= 0) hour = hour % 12 + addHours;
  st.wHour = static_cast<uint16_t>(hour);
  st.wMinute = static_cast<uint16_t>(minute);
  st.wSecond = static_cast<uint16_t>(second);
  st.wMilliseconds = static_cast<uint16_t>(milliseconds);
  return st;
}

int CompareSystemDates(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  if (int c = Compare(a.wYear, b.wYear)) return c;
  if (int c = Compare(a.wMonth, b.wMonth)) return c;
  return Compare(a.wDay, b.wDay);
}

int CompareSystemDateTimes(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  if (int c = CompareSystemDates(a, b)) return c;
  if (int c = Compare(a.wHour, b.wHour)) return c;
  if (int c = Compare(a.wMinute, b.wMinute)) return c;
  return Compare(a.wSecond, b.wSecond);
}

SYSTEMTIME UTCToLocalTime(const SYSTEMTIME& utc) {
  const QDateTime dt = platform::ToDateTime(utc);
  if (!dt.isValid()) return SYSTEMTIME{};
  SYSTEMTIME local = platform::FromDateTimeFields(dt.toLocalTime());
  if (local.wYear < 1900) {
    local.wYear = 1900;
    local.wMonth = 12;
    local.wDay = 12;
    local.wDayOfWeek = static_cast<uint16_t>(QDate(1900, 12, 12).dayOfWeek() % 7);
  }
  return local;
}

SYSTEMTIME LocalTimeToUTC(const SYSTEMTIME& local) {
  const QDateTime dt = platform::ToDateTime(local, Qt::LocalTime);
  if (!dt.isValid()) return SYSTEMTIME{};
  return platform::FromDateTime(dt);
}

bool AddOneDay(SYSTEMTIME& date) {
  const QDate d(date.wYear, date.wMonth, date.wDay);
  if (!d.isValid()) return false;
  const QDate next = d.addDays(1);
  if (next.year() > 65535) return false;
  date.wYear = static_cast<uint16_t>(next.year());
  date.wMonth = static_cast<uint16_t>(next.month());
  date.wDay = static_cast<uint16_t>(next.day());
  date.wDayOfWeek = static_cast<uint16_t>(next.dayOfWeek() % 7);
  date.wMilliseconds = 0;
  return true;
}
