#pragma once
// Dates in XML interchange files: calendar dates written as "%m/%d/%Y" (no time). Reading takes
// that form first and then the user's locale's short and long date forms, so files written by
// the program read the same on any machine.
#include <QString>

#include "platform/SystemTime.h"

// "%m/%d/%Y" of the record's calendar fields; empty for no date.
QString FormatXMLDate(const SYSTEMTIME& date);
// The calendar date of a text (time of day 0); false, date untouched, when it gives none.
bool ParseXMLDate(const QString& text, SYSTEMTIME& date);

// An item's UTC date as the local calendar date that a file carries.
QString FormatItemDate(const SYSTEMTIME& utc);
// A local calendar date read from a file as the UTC time the item keeps: noon of that day in
// the local time zone, so that the date shows as the same calendar day again (midnight may not
// exist on a day when the clocks change). False when the text gives no date. The year is kept
// as read; the item's setter decides about years before 1900.
bool ParseItemDate(const QString& text, SYSTEMTIME& utc, int* year = nullptr);
