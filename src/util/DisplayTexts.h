#pragma once
// The texts with which the program shows numbers, percentages, access levels, group lists,
// durations and dates, formatted by the user's display preferences; the validated date format;
// the information boxes and questions that the user can silence; the check of a size typed in
// inches.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/Prompt.h"
#include "platform/SystemTime.h"
#include "util/LongVector.h"
#include "util/MeasureInfo.h"

namespace util {

// What these texts read of the application: the display preferences, the measure list and the
// list of silenced messages. The application installs its implementation at start-up
// (forwarding to its preferences object and the reference lists); until then, and in tools and
// tests, this default answers with the preferences' defaults, no measures and a list of its own.
class IDisplayServices {
 public:
  virtual ~IDisplayServices() = default;
  virtual int GetNumberOfDecimals() const { return 2; }
  virtual QString GetNoDataString() const { return QStringLiteral("--"); }
  // The DisplayMeasure preference: the key of the measure in which weights are shown.
  virtual int GetDisplayMeasureKey() const { return 8; }
  // The measure of a key from the process-wide measure list; the default record (key 0,
  // factor -1) for a key it does not hold.
  virtual CMeasureInfo GetMeasureInfo(int measureKey) const { return CMeasureInfo(); }
  virtual QString GetDateFormat() const { return m_dateFormat; }
  virtual void SetDateFormat(const QString& format) { m_dateFormat = format; }
  // First lines of the messages the user asked not to see again in this run.
  virtual QStringList& GetSilencedMessages() { return m_silenced; }

 private:
  QString m_dateFormat = QStringLiteral("%m/%d/%Y");
  QStringList m_silenced;
};

IDisplayServices& DisplayServices();
// Installs the services (not owned; null restores the default).
void SetDisplayServices(IDisplayServices* services);

}  // namespace util

// "" for a negative value; decimals -1 means the NumberOfDecimals preference; FormatNumber
// with those decimals, trailing zeros cut when asked.
QString FormatNumberText(double value, int decimals, bool cutZeros);
QString GetNoDataString();
// The NoDataString preference for a negative value, else FormatNumberText.
QString FormatNumberOrNoData(double value, int decimals, bool cutZeros);
// part / whole * 100 (-1 when the whole is not positive or the part is negative), written by
// FormatNumberOrNoData when noData is set, else by FormatNumberText, zeros kept; "%" appended
// when asked, after a percentage only: no percentage is the empty text or the no-data text.
QString FormatPercentText(double part, double whole, int decimals, bool noData, bool percentSign);
// A number that is a partial sum (an item that should add to it has no value), marked as the
// FlagMissingValues preference asks everywhere a value is shown or written: "> " before it.
// The caller tells whether the mark is wanted (the preference on, the value partial and not a
// stored one); an empty text stays empty.
QString MarkPartialValue(const QString& number, bool partial);

// Measures. The name of a measure of the measure list; the measure of the DisplayMeasure
// preference; grams in the display measure (-1 for negative grams); grams written in a measure
// (FormatNumberText with the preference's decimals, a blank and the measure's abbreviation).
QString GetMeasureName(int measureKey);
CMeasureInfo GetDisplayMeasure();
double GramsToDisplayMeasure(double grams);
QString FormatInMeasure(double grams, const CMeasureInfo& measure);
QString FormatInDisplayMeasure(double grams);
// One measure of an item: "<quantity> <measure name> = <grams> g", both numbers in short form.
QString FormatMeasureText(double quantity, int measureKey, double gramWeight);

// 0 "access blocked", 1 "read-only access", 2 "full access", else "Error".
QString GetAccessLevelText(int accessLevel);
// The names of the groups, joined by ", ", in the order of the keys; the walk stops at the
// first key that the lookup does not know (a ", " written after the name before it stays).
QString GetGroupNamesText(const CLongVector& groupKeys, const std::function<std::optional<QString>(int)>& groupName);
// Keys that users' items get: 2,000,000 and above.
inline bool IsUserKey(int key) { return key >= 2000000; }

// An exercise duration in seconds as "m:ss" ("2:05", "0:09"); "" for a negative count.
QString FormatMinutesSeconds(int seconds);
// The reverse: digits before a ':' count 60 each, digits after it one each; a text without
// ':' is a plain count. -2 for an empty text, -1 for any other character, a second ':' or a
// count beyond the int range.
int ParseMinutesSeconds(const QString& text);

// The first character from A-Z to a-z, respectively a-z to A-Z.
QString LowerFirstLetter(const QString& text);
QString UpperFirstLetter(const QString& text);

// Breaks a text into lines of less than `width` characters at blanks (the blank stays at the
// line's end), each line followed by "\n", the rest appended whole. A run of `width` or more
// characters without a blank is broken hard after `width` characters. A width below 1 gives
// the text unchanged.
QString WrapText(const QString& text, int width);

// Dates. A format is valid when every '%' is followed by one of a b B c d H I j m M p S U w W
// x X y Y z Z % (a '%' at the very end is not); a format without '%' is valid.
bool IsValidDateFormat(const QString& format);
// The date by strftime codes (C-locale names); "" for no date or an impossible one. An invalid
// format is reported through the prompt service, the DateFormat preference is reset to
// "%m/%d/%Y", and the date is written with that.
QString FormatDateText(const SYSTEMTIME& date, const QString& format);
// Replaces the first occurrence of the month/day/year text of the old date with that of the
// new one; the text is unchanged when it does not hold the old date.
QString ReplaceDateInText(const QString& text, const SYSTEMTIME& oldDate, const SYSTEMTIME& newDate);
// year << 16 | month << 8 | day: a number that sorts like the date.
int GetDateSortValue(const SYSTEMTIME& date);
// The reverse, with the day of week and the time 0; no date (all 0) for a number that is not
// a real calendar date.
SYSTEMTIME DateFromSortValue(int value);
// The local calendar fields of a time in seconds since 1970 (UTC), milliseconds 0.
SYSTEMTIME SystemTimeFromCTime(qint64 secondsSinceEpoch);

// Prompts that the user can silence for the rest of the run. The key of a message is its first
// line; a silenced key is not shown again, whatever the later lines say.
void ShowStopShowInfoMessage(const QString& text);
// IDYES without asking when silenced; otherwise the answer (an unattended run answers
// safeAnswer).
platform::PromptAnswer AskStopShowYesNo(const QString& text,
                                        platform::PromptAnswer safeAnswer = platform::PromptAnswer::No);

// A size typed in inches, checked against a range. The text (at most 50 characters) gets a "0"
// in front when it starts with '.'; it is parsed with ParseQuantity. Invalid text with
// showMessage set is reported: "Please enter a number between <min> inches and <max> inches."
// The edit box itself (writing the text back, selecting it) is the window program's part.
struct InchesCheck {
  bool valid = false;
  double value = -1;  // the parsed value, in the range or not; -1 when it does not parse
  QString text;       // the text as checked (possibly with the "0" in front)
};
InchesCheck ValidateInchesText(const QString& text, double minimum, double maximum, bool showMessage);
