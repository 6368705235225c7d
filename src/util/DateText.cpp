#include "util/DateText.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include "util/NumberText.h"

namespace {

bool IsNoDateValue(const SYSTEMTIME& d) { return d.wYear == 0 && d.wMonth == 0 && d.wDay == 0; }

int Compare(unsigned a, unsigned b) { return a < b ? -1 : (a > b ? 1 : 0); }

bool IsDateSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('\\'); }

// Splits at the first '/', '-' or '\': the text before it and the rest; false when there is none.
bool SplitDatePart(QStringView text, QStringView& head, QStringView& rest) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (IsDateSeparator(text[i])) {
      head = text.left(i);
      rest = text.mid(i + 1);
      return true;
    }
  }
  return false;
}

// A part of a date: ASCII digits alone, at most nine of them (beyond any part of a date, within
// an int). Their count is kept: it tells a year of four digits from a shorter one.
bool ReadDatePart(QStringView part, int& value, qsizetype& digits) {
  if (part.isEmpty() || part.size() > 9) return false;
  int read = 0;
  for (const QChar c : part) {
    if (c.unicode() < '0' || c.unicode() > '9') return false;
    read = read * 10 + (c.unicode() - '0');
  }
  value = read;
  digits = part.size();
  return true;
}

// A time of day "hour:minute[:second[.fraction]]", with "AM" or "PM" for a 12-hour clock; the
// fraction gives the milliseconds (its first three digits).
bool ReadTimeOfDay(QStringView text, SYSTEMTIME& time) {
  QString clock = text.trimmed().toString().toUpper();
  int addHours = -1;  // -1 a 24-hour clock, 0 AM, 12 PM
  if (clock.endsWith(QLatin1String("AM")) || clock.endsWith(QLatin1String("PM"))) {
    addHours = clock.endsWith(QLatin1String("PM")) ? 12 : 0;
    clock.chop(2);
    clock = clock.trimmed();
  }
  const QStringList parts = clock.split(QLatin1Char(':'));
  if (parts.size() < 2 || parts.size() > 3) return false;
  const QStringList secondParts =
      parts.size() == 3 ? parts[2].split(QLatin1Char('.')) : QStringList{QStringLiteral("0")};
  if (secondParts.size() > 2) return false;
  bool ok = true;
  const auto number = [&ok](const QString& part, int limit) {
    int value = -1;
    qsizetype digits = 0;
    if (!ReadDatePart(part, value, digits) || value > limit) ok = false;
    return value;
  };
  int hour = number(parts[0], addHours < 0 ? 23 : 12);
  const int minute = number(parts[1], 59);
  const int second = number(secondParts[0], 59);
  int milliseconds = 0;
  if (secondParts.size() == 2) {
    const QString fraction = secondParts[1].left(3).leftJustified(3, QLatin1Char('0'));
    number(secondParts[1], 999999999);  // digits only
    milliseconds = number(fraction, 999);
  }
  if (!ok || (addHours >= 0 && hour == 0)) return false;
  if (addHours >= 0) hour = hour % 12 + addHours;
  time.wHour = static_cast<uint16_t>(hour);
  time.wMinute = static_cast<uint16_t>(minute);
  time.wSecond = static_cast<uint16_t>(second);
  time.wMilliseconds = static_cast<uint16_t>(milliseconds);
  return true;
}

}  // namespace

QString FormatSystemDate(const SYSTEMTIME& date) {
  if (IsNoDateValue(date)) return QString();
  return QStringLiteral("%1/%2/%3").arg(date.wMonth).arg(date.wDay).arg(date.wYear);
}

DateTextReading ReadDateText(QStringView text, SYSTEMTIME& date, DateTextForm form) {
  const bool inFile = form == DateTextForm::InFile;
  const QStringView whole = inFile ? TrimNumberText(text) : text;
  if (TrimNumberText(whole).isEmpty()) return DateTextReading::Blank;
  QStringView monthText, dayText, rest, yearText, timeText;
  if (!SplitDatePart(whole, monthText, rest) || !SplitDatePart(rest, dayText, yearText))
    return DateTextReading::NotADate;
  if (inFile) {
    // The year ends at the first blank after it; a time of day may follow.
    yearText = TrimNumberText(yearText);
    for (qsizetype i = 0; i < yearText.size(); ++i) {
      if (IsNumberBlank(yearText[i])) {
        timeText = yearText.mid(i + 1);
        yearText = yearText.left(i);
        break;
      }
    }
    monthText = TrimNumberText(monthText);
    dayText = TrimNumberText(dayText);
  }
  int month = 0, day = 0, year = 0;
  qsizetype digits = 0, yearDigits = 0;
  if (!ReadDatePart(monthText, month, digits) || !ReadDatePart(dayText, day, digits) ||
      !ReadDatePart(yearText, year, yearDigits))
    return DateTextReading::NotADate;
  SYSTEMTIME read{};
  if (!timeText.isEmpty() && !ReadTimeOfDay(timeText, read)) return DateTextReading::NotADate;
  // A month and day that no year has are no date, whatever the year's digits say.
  if (!QDate::isValid(2000, month, day)) return DateTextReading::NotADate;
  if (yearDigits < 4) return DateTextReading::ShortYear;
  // Four digits, no more: "02020" is no year of the rule, whatever its value.
  if (yearDigits > 4 || !QDate::isValid(year, month, day)) return DateTextReading::NotADate;
  if (year < 1900) return DateTextReading::BeforeFirstYear;
  read.wYear = static_cast<uint16_t>(year);
  read.wMonth = static_cast<uint16_t>(month);
  read.wDay = static_cast<uint16_t>(day);
  read.wDayOfWeek = static_cast<uint16_t>(QDate(year, month, day).dayOfWeek() % 7);
  date = read;
  return DateTextReading::Date;
}

QString DateTextProblem(const QString& text, DateTextReading reading) {
  QString why;
  switch (reading) {
    case DateTextReading::Date:
    case DateTextReading::Blank:
      return QString();
    case DateTextReading::NotADate:
      why = QStringLiteral("is not a date");
      break;
    case DateTextReading::ShortYear:
      why = QStringLiteral("gives its year in fewer than four digits, whose century is not guessed");
      break;
    case DateTextReading::BeforeFirstYear:
      why = QStringLiteral("lies before 1900");
      break;
  }
  return QStringLiteral("\"%1\" %2; a date is month/day/year, the year in four digits from 1900 on (12/31/2026)")
      .arg(text, why);
}

namespace {

// The first and the last time the database holds.
QDateTime FirstStoredTime() { return QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC); }
QDateTime LastStoredTime() { return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC); }

}  // namespace

bool IsStorableUTC(const SYSTEMTIME& utc) {
  const QDateTime time = platform::ToDateTime(utc);
  return time.isValid() && time >= FirstStoredTime() && time <= LastStoredTime();
}

bool LocalDayToUTC(const SYSTEMTIME& day, SYSTEMTIME& utc) {
  const QDate calendar(day.wYear, day.wMonth, day.wDay);
  const QDateTime noon(calendar, QTime(12, 0), Qt::LocalTime);
  if (!noon.isValid()) return false;
  // The local day spans at most a day on either side of its noon: the bound of the database
  // nearest to noon is the time of the day it holds, when the day reaches it at all.
  QDateTime time = noon.toUTC();
  if (time < FirstStoredTime()) time = FirstStoredTime();
  if (time > LastStoredTime()) time = LastStoredTime();
  if (time.toLocalTime().date() != calendar) return false;
  const SYSTEMTIME converted = platform::FromDateTime(time);
  if (platform::IsNoDate(converted)) return false;
  utc = converted;
  return true;
}

DateTextReading ReadItemDateText(QStringView text, SYSTEMTIME& utc) {
  SYSTEMTIME day;
  const DateTextReading reading = ReadDateText(text, day);
  if (reading != DateTextReading::Date) return reading;
  return LocalDayToUTC(day, utc) ? DateTextReading::Date : DateTextReading::NotADate;
}

SYSTEMTIME ParseDateText(const QString& text) {
  SYSTEMTIME st{};
  if (ReadDateText(text, st) != DateTextReading::Date) return SYSTEMTIME{};
  st.wDayOfWeek = 1;
  st.wHour = 1;
  st.wMinute = 1;
  st.wSecond = 1;
  st.wMilliseconds = 1;
  return st;
}

QString FormatSearchBoundDate(const SYSTEMTIME& date) {
  const QDate day(date.wYear, date.wMonth, date.wDay);
  return day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

bool ReadSearchBoundDate(QStringView text, SYSTEMTIME& day) {
  const QDate read = QDate::fromString(text.toString(), QStringLiteral("yyyy-MM-dd"));
  if (!read.isValid()) return false;
  SYSTEMTIME st{};
  st.wYear = static_cast<uint16_t>(read.year());
  st.wMonth = static_cast<uint16_t>(read.month());
  st.wDay = static_cast<uint16_t>(read.day());
  st.wDayOfWeek = static_cast<uint16_t>(read.dayOfWeek() % 7);
  day = st;
  return true;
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
  // The last day of 9999 stored east of Greenwich falls on a day of 10000 further east, a date
  // no reader of the program reads back: the last day a date has stands for it.
  if (local.wYear > 9999) {
    local.wYear = 9999;
    local.wMonth = 12;
    local.wDay = 31;
    local.wDayOfWeek = static_cast<uint16_t>(QDate(9999, 12, 31).dayOfWeek() % 7);
  }
  return local;
}

SYSTEMTIME LocalTimeToUTC(const SYSTEMTIME& local) {
  const QDateTime dt = platform::ToDateTime(local, Qt::LocalTime);
  if (!dt.isValid()) return SYSTEMTIME{};
  return platform::FromDateTime(dt);
}

SYSTEMTIME LocalDayOf(const SYSTEMTIME& utc) {
  const SYSTEMTIME local = UTCToLocalTime(utc);
  return platform::IsNoDate(local) ? utc : local;
}

int CompareLocalDays(const SYSTEMTIME& utcA, const SYSTEMTIME& utcB) {
  return CompareSystemDates(LocalDayOf(utcA), LocalDayOf(utcB));
}

bool LocalTimeOnItsDayToUTC(const SYSTEMTIME& local, SYSTEMTIME& utc) {
  const SYSTEMTIME converted = LocalTimeToUTC(local);
  if (!platform::IsNoDate(converted) && IsStorableUTC(converted)) {
    const SYSTEMTIME back = UTCToLocalTime(converted);
    if (CompareSystemDateTimes(back, local) == 0) {
      utc = converted;
      return true;
    }
  }
  return LocalDayToUTC(local, utc);
}

bool AddOneLocalDay(SYSTEMTIME& utc) {
  const SYSTEMTIME local = UTCToLocalTime(utc);
  if (platform::IsNoDate(local)) return false;
  SYSTEMTIME next = local;
  if (!AddOneDay(next)) return false;
  return LocalTimeOnItsDayToUTC(next, utc);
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
