#pragma once
// The date values of the business objects as text, compared, converted between UTC and local
// time, and advanced by a day. A date whose year, month and day are all 0 is no date.
#include <QString>

#include "platform/SystemTime.h"

// "month/day/year" without leading zeros ("12/31/2005"); empty for no date.
QString FormatSystemDate(const SYSTEMTIME& date);
// A date from month/day/year text, the parts separated by '/', '-' or '\' ("12-31-2005"); the
// time is 01:01:01.001. Text that gives no real calendar date (month 13, day 0, 31 April, a
// missing part) gives no date (all fields 0).
SYSTEMTIME ParseDateText(const QString& text);
// A date and time of day from "month/day/year" (the date separators as ParseDateText takes them)
// followed by a time "hour:minute[:second[.fraction]]", with "AM" or "PM" for a 12-hour clock
// ("12/31/2005 4:05:09 PM"); the date alone is midnight. Text that gives no real date or time
// gives no date (all fields 0).
SYSTEMTIME ParseDateTimeText(const QString& text);

// -1, 0 or 1 by year, then month, then day.
int CompareSystemDates(const SYSTEMTIME& a, const SYSTEMTIME& b);
// The same, then hour, minute and second (milliseconds ignored).
int CompareSystemDateTimes(const SYSTEMTIME& a, const SYSTEMTIME& b);

// Local time of a UTC time in the system's time zone; a result before 1900 becomes 12
// December 1900 with its time of day kept. All zero for a time that is not a real one.
SYSTEMTIME UTCToLocalTime(const SYSTEMTIME& utc);
// UTC of a local time; all zero for a time that is not a real one.
SYSTEMTIME LocalTimeToUTC(const SYSTEMTIME& local);

// The next calendar day, the time of day kept, milliseconds 0, the day of week set. A date
// that is not a real calendar date is left alone and false returned.
bool AddOneDay(SYSTEMTIME& date);

// The year lies above 1890 and below 3000.
inline bool IsValidYear(const SYSTEMTIME& date) { return date.wYear > 1890 && date.wYear < 3000; }
