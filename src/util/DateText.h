#pragma once
// The date values of the business objects as text, compared, converted between UTC and local
// time, and advanced by a day. A date whose year, month and day are all 0 is no date.
#include <QString>
#include <QStringView>

#include "platform/SystemTime.h"

// "month/day/year" without leading zeros ("12/31/2005"); empty for no date.
QString FormatSystemDate(const SYSTEMTIME& date);

// The one reader of the dates that files, the clipboard and the command line give, so that every
// reader takes the same text for the same day or names it in the same words, whatever the
// machine's locale: month/day/year, the parts separated by '/', '-' or '\\' ("12-31-2005"), each
// part digits alone (no sign, no fraction), a real calendar date, the year written in four digits
// from 1900 to 9999. A year of fewer digits ("1/1/05", as spreadsheets write one) is not read:
// its century would be a guess, and a guess stores a date nobody wrote. A year before 1900 is
// not read either: no date of the program lies before it.
enum class DateTextReading {
  Date,             // the date was read
  Blank,            // nothing but blanks: no date given
  NotADate,         // no month/day/year of the calendar ("13/45/2005", "31.12.05", "12/31/2005x")
  ShortYear,        // a year of one to three digits ("1/1/05")
  BeforeFirstYear,  // a year before 1900 ("12/31/1899", "1/1/0005")
};
// What a reader takes around the date. InFile: blanks around the text and its parts (every blank
// of IsNumberBlank), and a time of day after the year and a blank: "hour:minute[:second[.fraction]]"
// with "AM" or "PM" for a 12-hour clock ("12/31/2005 4:05:09 PM"). Alone: digits and separators,
// nothing else (the command line).
enum class DateTextForm { InFile, Alone };
// Reads a date: the calendar date and the time of day the text gives (midnight when none), the
// day of the week set; `date` is left alone unless the result is Date.
DateTextReading ReadDateText(QStringView text, SYSTEMTIME& date, DateTextForm form = DateTextForm::InFile);
// What every reader says of a date that does not read, after what it names ("createDate"):
// "\"13/45/2005\" is not a date; a date is month/day/year, the year in four digits from 1900 on
// (12/31/2026)", with the reason of each reading; empty for Date and Blank.
QString DateTextProblem(const QString& text, DateTextReading reading);

// The times a date of the database may hold, in UTC: from the start of 1900 to the end of 9999.
// SQLite keeps a date as its text and compares texts, so a year of five digits ("10000-01-01")
// sorts before every other, and no reader of a stored date reads one; the items keep no date
// before 1900 (a year before it becomes 12 December 1900).
bool IsStorableUTC(const SYSTEMTIME& utc);
// A calendar date as the time an item keeps: noon of that day in the local time zone, as UTC, so
// that the date shows as the same calendar day again in the local time zone (midnight may not
// exist on a day when the clocks change). Where that noon lies outside the times the database
// holds (1 January 1900 in a zone then ahead of UTC by more than twelve hours, as the local mean
// time of the Pacific's zones was; 31 December 9999 in a zone behind UTC by twelve), the time
// of that day nearest to noon that the database holds. False, utc untouched, for no real date
// and for a day the database cannot hold at any of its times.
bool LocalDayToUTC(const SYSTEMTIME& day, SYSTEMTIME& utc);
// A date of a file read for an item (ReadDateText, then LocalDayToUTC): utc is set for Date alone.
DateTextReading ReadItemDateText(QStringView text, SYSTEMTIME& utc);

// A date read by ReadDateText with the time 01:01:01.001 and the day of week 1; no date (all
// fields 0) for a text that gives none.
SYSTEMTIME ParseDateText(const QString& text);

// The bounds of a search by dates as the search procedures take them, "yyyy-MM-dd": the export's
// selection writes them and the procedures read them, here alone. Empty for no calendar date;
// false, day untouched, for a text that is no such date.
QString FormatSearchBoundDate(const SYSTEMTIME& date);
bool ReadSearchBoundDate(QStringView text, SYSTEMTIME& day);

// -1, 0 or 1 by year, then month, then day.
int CompareSystemDates(const SYSTEMTIME& a, const SYSTEMTIME& b);
// The same, then hour, minute and second (milliseconds ignored).
int CompareSystemDateTimes(const SYSTEMTIME& a, const SYSTEMTIME& b);

// Local time of a UTC time in the system's time zone; a result before 1900 becomes 12
// December 1900 with its time of day kept, one after 9999 (the last times the database holds,
// seen east of where they were stored) 31 December 9999. All zero for a time that is not a real
// one.
SYSTEMTIME UTCToLocalTime(const SYSTEMTIME& utc);
// UTC of a local time; all zero for a time that is not a real one.
SYSTEMTIME LocalTimeToUTC(const SYSTEMTIME& local);

// The calendar day of a stored date (UTC) is its day where the user is: every date of an item that
// is shown, defaulted, compared or written as a day goes through these. The local time of a UTC
// time (UTCToLocalTime); a time that is no real one (no date among them) as it stands.
SYSTEMTIME LocalDayOf(const SYSTEMTIME& utc);
// -1, 0 or 1 by the local days of two stored UTC dates.
int CompareLocalDays(const SYSTEMTIME& utcA, const SYSTEMTIME& utcB);
// The UTC of a local time that stays on its local day: the time itself, or (LocalDayToUTC) noon of
// that day where the clocks skip it or the database cannot hold it. False, utc untouched, for no
// real date and a day the database cannot hold.
bool LocalTimeOnItsDayToUTC(const SYSTEMTIME& local, SYSTEMTIME& utc);
// A stored UTC date moved to the next local day at the same local time of day (noon where the
// clocks skip that time). False, utc untouched, for a date that is no real one and for a next day
// the database cannot hold (after 31 December 9999).
bool AddOneLocalDay(SYSTEMTIME& utc);

// The next calendar day, the time of day kept, milliseconds 0, the day of week set. A date
// that is not a real calendar date is left alone and false returned.
bool AddOneDay(SYSTEMTIME& date);

// The year lies above 1890 and below 3000.
inline bool IsValidYear(const SYSTEMTIME& date) { return date.wYear > 1890 && date.wYear < 3000; }
