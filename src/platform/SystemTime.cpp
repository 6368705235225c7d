/*
 * Converts the SYSTEMTIME record to and from QDateTime and the fractional date number. The date
 * number functions go through the QDateTime ones and so share their validity checks. Failure
 * travels as a value: an all-zero record, an invalid QDateTime or NaN.
 */
#include "platform/SystemTime.h"

#include <QTimeZone>
#include <cmath>
#include <limits>

namespace platform {

bool IsValidSystemTime(const SYSTEMTIME& st) {
  // wDayOfWeek is not looked at, so a record with a wrong weekday still passes.
  return QDate::isValid(st.wYear, st.wMonth, st.wDay) &&
         QTime::isValid(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
}

QDateTime ToDateTime(const SYSTEMTIME& st, Qt::TimeSpec timeSpec) {
  if (st.wYear == 0 || !IsValidSystemTime(st)) return {};
  return QDateTime(QDate(st.wYear, st.wMonth, st.wDay), QTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds),
                   timeSpec);
}

SYSTEMTIME FromDateTime(const QDateTime& dt) {
  if (!dt.isValid()) return {};
  return FromDateTimeFields(dt.toUTC());
}

SYSTEMTIME FromDateTimeFields(const QDateTime& dt) {
  SYSTEMTIME st;
  if (!dt.isValid()) return st;
  const QDate d = dt.date();
  const QTime t = dt.time();
  // The year must fit 16 unsigned bits, and 0 is kept for "no date".
  if (d.year() < 1 || d.year() > 65535) return st;
  st.wYear = static_cast<uint16_t>(d.year());
  st.wMonth = static_cast<uint16_t>(d.month());
  st.wDay = static_cast<uint16_t>(d.day());
  // Qt counts Monday 1 to Sunday 7; the remainder turns Sunday into 0 and leaves the others.
  st.wDayOfWeek = static_cast<uint16_t>(d.dayOfWeek() % 7);
  st.wHour = static_cast<uint16_t>(t.hour());
  st.wMinute = static_cast<uint16_t>(t.minute());
  st.wSecond = static_cast<uint16_t>(t.second());
  st.wMilliseconds = static_cast<uint16_t>(t.msec());
  return st;
}

SYSTEMTIME NowUtc() { return FromDateTime(QDateTime::currentDateTimeUtc()); }

namespace {
const QDate kEpoch(1899, 12, 30);
}

double ToDateNumber(const SYSTEMTIME& st) {
  QDateTime dt = ToDateTime(st);
  if (!dt.isValid()) return std::numeric_limits<double>::quiet_NaN();
  // Noon on 1 January 1900 gives 2.5. 06:00 on 29 December 1899 gives -1 - 0.25 = -1.25, which
  // FromDateNumber splits back into day -1 and a quarter.
  double days = static_cast<double>(kEpoch.daysTo(dt.date()));
  double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
  // Before the epoch the fraction counts away from zero, as the classic date number does.
  return days >= 0 ? days + frac : days - frac;
}

SYSTEMTIME FromDateNumber(double value) {
  // The bound keeps the casts below in range. Large negative values within it fall before year 1
  // and come back as an empty record from FromDateTimeFields.
  if (!std::isfinite(value) || std::fabs(value) > 3.0e6) return {};
  double whole = std::trunc(value);
  double frac = std::fabs(value - whole);
  qint64 ms = std::llround(frac * 86400000.0);
  QDate d = kEpoch.addDays(static_cast<qint64>(whole));
  // Rounding can reach a full day, which QTime cannot hold: a fraction of 0.999999999 is
  // 86399999.91 ms and rounds to 86400000, so it becomes midnight of the next day.
  if (ms >= 86400000) {
    d = d.addDays(1);
    ms -= 86400000;
  }
  return FromDateTime(QDateTime(d, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), Qt::UTC));
}

}  // namespace platform
