/*
 * Turns dates into month/day/year text and back; the item functions also convert between UTC and
 * local time, while the others take the calendar fields as they stand.
 */
#include "xml/XMLDates.h"

#include "util/DateText.h"

QString FormatXMLDate(const SYSTEMTIME& date) {
  if (platform::IsNoDate(date)) return QString();
  return QStringLiteral("%1/%2/%3")
      .arg(date.wMonth, 2, 10, QLatin1Char('0'))
      .arg(date.wDay, 2, 10, QLatin1Char('0'))
      .arg(date.wYear, 4, 10, QLatin1Char('0'));
}

bool ParseXMLDate(const QString& text, SYSTEMTIME& date) {
  SYSTEMTIME day;
  if (ReadDateText(text, day) != DateTextReading::Date) return false;
  day.wHour = day.wMinute = day.wSecond = day.wMilliseconds = 0;
  date = day;
  return true;
}

QString FormatItemDate(const SYSTEMTIME& utc) {
  if (platform::IsNoDate(utc)) return QString();
  // Local time can fall on another day: 02:00 UTC on March 5 is written as 03/04 five hours behind
  // UTC.
  return FormatXMLDate(UTCToLocalTime(utc));
}

bool ParseItemDate(const QString& text, SYSTEMTIME& utc) {
  return ReadItemDateText(text, utc) == DateTextReading::Date;
}
