#pragma once
// Dates in XML interchange files: calendar dates written as "%m/%d/%Y" (no time), read by the one
// reader of the dates that files give (util/DateText.h, ReadDateText), whatever the machine's
// locale: a file reads as the same days on every machine, and a date that does not read is the
// same on each.
#include <QString>

#include "platform/SystemTime.h"

// "%m/%d/%Y" of the record's calendar fields; empty for no date.
QString FormatXMLDate(const SYSTEMTIME& date);
// The calendar date of a text (time of day 0); false, date untouched, when it gives none.
bool ParseXMLDate(const QString& text, SYSTEMTIME& date);

// An item's UTC date as the local calendar date that a file carries.
QString FormatItemDate(const SYSTEMTIME& utc);
// A local calendar date read from a file as the UTC time the item keeps (ReadItemDateText: noon
// of that day in the local time zone). False when the text gives no date; a reader that names
// what did not read calls ReadItemDateText itself.
bool ParseItemDate(const QString& text, SYSTEMTIME& utc);
