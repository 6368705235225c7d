#pragma once
// The date-and-time record that the business objects keep: calendar fields in UTC, each a
// 16-bit unsigned number. Year 0 stands for "no date".
#include <QDateTime>
#include <cstdint>

struct SYSTEMTIME {
  uint16_t wYear = 0;
  uint16_t wMonth = 0;
  uint16_t wDayOfWeek = 0;  // 0 Sunday .. 6 Saturday
  uint16_t wDay = 0;
  uint16_t wHour = 0;
  uint16_t wMinute = 0;
  uint16_t wSecond = 0;
  uint16_t wMilliseconds = 0;

  bool operator==(const SYSTEMTIME&) const = default;
};

namespace platform {

inline bool IsNoDate(const SYSTEMTIME& st) { return st.wYear == 0; }

// A valid calendar date and time of day? (month 1-12, day within the month, hour < 24 ...)
bool IsValidSystemTime(const SYSTEMTIME& st);

// Date-time of a record, its fields read as UTC (or as local time, with Qt::LocalTime); an
// invalid QDateTime for year 0 or an impossible date.
QDateTime ToDateTime(const SYSTEMTIME& st, Qt::TimeSpec timeSpec = Qt::UTC);
// Record of a date-time (taken as UTC); all zero for an invalid date-time.
SYSTEMTIME FromDateTime(const QDateTime& dt);
// Record of the calendar fields a date-time holds, in its own time zone, without a conversion
// to UTC (a local time stays local); all zero for an invalid date-time.
SYSTEMTIME FromDateTimeFields(const QDateTime& dt);

// Current time in UTC.
SYSTEMTIME NowUtc();

// Days since 30 December 1899 with the time of day as the fraction (the date number that
// delimited files and older stores use); NaN for an invalid record.
double ToDateNumber(const SYSTEMTIME& st);
SYSTEMTIME FromDateNumber(double days);

}  // namespace platform
