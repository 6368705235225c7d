#include "util/DateText.h"

#include <QDate>
#include <QDateTime>

#include "util/CNumbers.h"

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
  const int month = cnum::Atoi(monthText);
  const int day = cnum::Atoi(dayText);
  const int year = cnum::Atoi(yearText);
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
