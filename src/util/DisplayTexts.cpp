/*
 * Builds the texts that show numbers, amounts, dates and messages, and reads some of them back.
 * The settings these depend on, such as the number of decimals, the display measure and the
 * silenced messages, come from one services object for the whole process, asked anew at each call,
 * so a changed setting shows in the next text. A negative number means no value and travels
 * through the number functions until it becomes an empty text or the no-data text. Dates are
 * checked against the calendar before they are formatted or unpacked, and one that fails gives an
 * empty text or an all-zero date.
 */
#include "util/DisplayTexts.h"

#include <locale.h>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <climits>
#include <ctime>

#include "util/CNumbers.h"
#include "util/DateText.h"
#include "util/NumberText.h"

namespace util {
namespace {
// Not owned: whoever sets it keeps the object alive until another one, or null, takes its place.
// Null brings back the default object.
IDisplayServices* g_services = nullptr;
IDisplayServices& DefaultServices() {
  static IDisplayServices services;
  return services;
}
}  // namespace

IDisplayServices& DisplayServices() { return g_services ? *g_services : DefaultServices(); }
void SetDisplayServices(IDisplayServices* services) { g_services = services; }

}  // namespace util

using util::DisplayServices;

QString FormatNumberText(double value, int decimals, bool cutZeros) {
  // Tested first, so the -1 that callers pass for no value never reaches the number formatting.
  if (value < 0) return QString();
  // Only -1 asks for the user's setting; any other count, -2 included, goes to FormatNumber as it
  // stands.
  if (decimals == -1) decimals = DisplayServices().GetNumberOfDecimals();
  QString text = FormatNumber(value, decimals, QString());
  if (cutZeros) CutTrailingZeros(text);
  return text;
}

QString GetNoDataString() { return DisplayServices().GetNoDataString(); }

QString FormatNumberOrNoData(double value, int decimals, bool cutZeros) {
  if (value < 0) return GetNoDataString();
  return FormatNumberText(value, decimals, cutZeros);
}

QString FormatPercentText(double part, double whole, int decimals, bool noData, bool percentSign) {
  // A whole of 0 or less would make the division meaningless, so it gives -1, which the formatters
  // below treat as no value. A part of 30 in a whole of 120 gives 25.
  const double percent = (whole <= 0 || part < 0) ? -1 : part / whole * 100;
  QString text = noData ? FormatNumberOrNoData(percent, decimals, false) : FormatNumberText(percent, decimals, false);
  // A sign without a number would read as a value.
  if (percentSign && percent >= 0) text += QLatin1Char('%');
  return text;
}

QString MarkPartialValue(const QString& number, bool partial) {
  return partial && !number.isEmpty() ? QStringLiteral("> ") + number : number;
}

QString GetMeasureName(int measureKey) { return DisplayServices().GetMeasureInfo(measureKey).GetName(); }

CMeasureInfo GetDisplayMeasure() { return DisplayServices().GetMeasureInfo(DisplayServices().GetDisplayMeasureKey()); }

double GramsToDisplayMeasure(double grams) {
  // Keeps no value at exactly -1 instead of a fraction of it that depends on the measure.
  if (grams < 0) return -1;
  return grams / GetDisplayMeasure().GetConversionFactor();
}

QString FormatInMeasure(double grams, const CMeasureInfo& measure) {
  const double amount = grams < 0 ? -1 : grams / measure.GetConversionFactor();
  return FormatNumberText(amount, -1, false) + QLatin1Char(' ') + measure.GetAbbreviation();
}

QString FormatInDisplayMeasure(double grams) { return FormatInMeasure(grams, GetDisplayMeasure()); }

QString FormatMeasureText(double quantity, int measureKey, double gramWeight) {
  return FormatNumberText(quantity, -2, false) + QLatin1Char(' ') + GetMeasureName(measureKey) + QStringLiteral(" = ") +
         FormatNumberText(gramWeight, -2, false) + QStringLiteral(" g");
}

QString GetAccessLevelText(int accessLevel) {
  switch (accessLevel) {
    case 0:
      return QStringLiteral("access blocked");
    case 1:
      return QStringLiteral("read-only access");
    case 2:
      return QStringLiteral("full access");
    default:
      return QStringLiteral("Error");
  }
}

QString GetGroupNamesText(const CLongVector& groupKeys, const std::function<std::optional<QString>(int)>& groupName) {
  QString text;
  const int count = groupKeys.GetCount();
  // An empty groupName is tested here because calling an empty std::function throws; the text then
  // stays empty.
  for (int i = 0; i < count && groupName; ++i) {
    const std::optional<QString> name = groupName(groupKeys.GetAt(i));
    if (!name) break;
    text += *name;
    if (i + 1 < count) text += QStringLiteral(", ");
  }
  return text;
}

// The seconds are padded to two digits and the minutes are not: 125 gives "2:05" and 45 gives
// "0:45". There is no hour part, so 3600 gives "60:00".
QString FormatMinutesSeconds(int seconds) {
  if (seconds < 0) return QString();
  const int larger = seconds >= 60 ? seconds / 60 : 0;
  const int smaller = larger > 0 ? seconds % 60 : seconds;
  return QStringLiteral("%1:%2").arg(larger).arg(smaller, 2, 10, QLatin1Char('0'));
}

// Gives seconds, or one of two negative results: -2 for an empty text, -1 for one that is no time.
// Without a colon the number is seconds, so "90" gives 90 and "2:05" gives 125. The part after the
// colon may exceed 59: "1:75" gives 135.
int ParseMinutesSeconds(const QString& text) {
  if (text.isEmpty()) return -2;
  qint64 before = 0, after = 0;
  bool colon = false;
  for (QChar c : text) {
    if (c == QLatin1Char(':')) {
      if (colon) return -1;
      colon = true;
      continue;
    }
    if (!cnum::IsCDigit(c)) return -1;
    qint64& part = colon ? after : before;
    part = part * 10 + (c.unicode() - u'0');
    // Checked after each digit, so a long row of digits cannot overflow the 64-bit part, and the
    // later multiplication by 60 fits as well.
    if (part > INT_MAX) return -1;
  }
  const qint64 total = colon ? before * 60 + after : before;
  return total > INT_MAX ? -1 : static_cast<int>(total);
}

QString LowerFirstLetter(const QString& text) {
  QString out = text;
  // Only the letters A to Z are changed; any other first character, an accented capital for
  // example, stays as it is.
  if (!out.isEmpty() && out[0] >= QLatin1Char('A') && out[0] <= QLatin1Char('Z')) out[0] = out[0].toLower();
  return out;
}

QString UpperFirstLetter(const QString& text) {
  QString out = text;
  if (!out.isEmpty() && out[0] >= QLatin1Char('a') && out[0] <= QLatin1Char('z')) out[0] = out[0].toUpper();
  return out;
}

// Cuts each line after its last blank within width characters and keeps that blank at the line's
// end, so no character is lost. With width 10, "hello world foo" becomes "hello ", a line break
// and "world foo". Each cut takes at least one character, which is what ends the loop.
QString WrapText(const QString& text, int width) {
  if (width < 1) return text;
  QString out;
  QStringView rest(text);
  while (!rest.isEmpty()) {
    if (rest.size() < width) {
      out += rest;
      break;
    }
    QStringView line = rest.left(width);
    if (line.back() != QLatin1Char(' ')) {
      const qsizetype blank = line.lastIndexOf(QLatin1Char(' '));
      if (blank >= 0) line = line.left(blank + 1);  // else: no blank at all, break hard
    }
    out += line;
    out += QLatin1Char('\n');
    rest = rest.mid(line.size());
  }
  return out;
}

bool IsValidDateFormat(const QString& format) {
  // The codes that may follow a '%'. Checking them first matters because strftime leaves the
  // result for an unknown code undefined.
  static const QString kCodes = QStringLiteral("abBcdHIjmMpSUwWxXyYzZ%");
  qsizetype i = format.indexOf(QLatin1Char('%'));
  while (i >= 0) {
    if (i + 1 >= format.size() || !kCodes.contains(format.at(i + 1))) return false;
    // Steps over the code as well, so the second sign of "%%" is not taken for the start of
    // another code.
    i = format.indexOf(QLatin1Char('%'), i + 2);
  }
  return true;
}

namespace {

const QString kDefaultDateFormat = QStringLiteral("%m/%d/%Y");

QString Strftime(const SYSTEMTIME& date, const QString& format) {
  const QDate d(date.wYear, date.wMonth, date.wDay);
  const QTime t(date.wHour, date.wMinute, date.wSecond);
  // Keeps impossible fields away from strftime, which expects each one within its range.
  if (!d.isValid() || !t.isValid()) return QString();
  std::tm tm{};
  tm.tm_year = date.wYear - 1900;
  tm.tm_mon = date.wMonth - 1;
  tm.tm_mday = date.wDay;
  tm.tm_hour = date.wHour;
  tm.tm_min = date.wMinute;
  tm.tm_sec = date.wSecond;
  // Qt counts Monday as 1 to Sunday as 7, while tm counts from Sunday as 0, so 7 has to become 0.
  // The day of the year below likewise starts at 0 instead of 1.
  tm.tm_wday = d.dayOfWeek() % 7;
  tm.tm_yday = d.dayOfYear() - 1;
  tm.tm_isdst = -1;
  // Created once and kept while the program runs. It makes names of months and days come out the
  // same whatever the user's locale.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const QByteArray fmt = format.toUtf8();
  if (fmt.isEmpty()) return QString();
  // strftime returns 0 both for a buffer that is too small and for an empty result, so the two
  // cannot be told apart. The buffer grows from 256 bytes by a factor of four up to 1048576, after
  // which the text counts as empty.
  for (size_t size = 256; size <= (1u << 20); size *= 4) {
    QByteArray buf(static_cast<qsizetype>(size), '\0');
    const size_t n = strftime_l(buf.data(), size, fmt.constData(), &tm, c);
    if (n > 0) return QString::fromUtf8(buf.constData(), static_cast<qsizetype>(n));
  }
  return QString();
}

}  // namespace

// A refused format is named in a warning, replaced in the settings by the default, and the date is
// still formatted, with that default.
QString FormatDateText(const SYSTEMTIME& date, const QString& format) {
  if (IsValidDateFormat(format)) return Strftime(date, format);
  platform::ShowMessage(QStringLiteral("Invalid Date Format. %1 is not a recognized format. Resetting format to %2.")
                            .arg(format, kDefaultDateFormat),
                        platform::PromptIcon::Warning);
  DisplayServices().SetDateFormat(kDefaultDateFormat);
  return Strftime(date, kDefaultDateFormat);
}

// Looks for the old date in the form FormatSystemDate writes, so one with leading zeros is not
// found and the text comes back unchanged. Only the first occurrence is replaced.
QString ReplaceDateInText(const QString& text, const SYSTEMTIME& oldDate, const SYSTEMTIME& newDate) {
  const QString oldText = FormatSystemDate(oldDate);
  const qsizetype at = text.indexOf(oldText);
  if (at < 0) return text;
  QString out = text;
  out.replace(at, oldText.size(), FormatSystemDate(newDate));
  return out;
}

// The year sits above the month and the month above the day, so comparing the numbers compares the
// dates. 12/31/2005 gives 2005 * 65536 + 12 * 256 + 31 = 131402783.
int GetDateSortValue(const SYSTEMTIME& date) { return date.wYear << 16 | date.wMonth << 8 | date.wDay; }

SYSTEMTIME DateFromSortValue(int value) {
  const int year = (value >> 16) & 0xFFFF;
  const int month = (value >> 8) & 0xFF;
  const int day = value & 0xFF;
  // A value that holds no calendar date, 0 among them, gives the all-zero date. The time of day
  // and the day of the week are not in the value and stay 0.
  if (!QDate::isValid(year, month, day) || year < 1) return SYSTEMTIME{};
  SYSTEMTIME st{};
  st.wYear = static_cast<uint16_t>(year);
  st.wMonth = static_cast<uint16_t>(month);
  st.wDay = static_cast<uint16_t>(day);
  return st;
}

SYSTEMTIME SystemTimeFromCTime(qint64 secondsSinceEpoch) {
  const QDateTime local = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::LocalTime);
  SYSTEMTIME st{};
  // The year field has 16 bits, so a larger year would wrap to a wrong one in the cast below.
  if (!local.isValid() || local.date().year() < 1 || local.date().year() > 65535) return st;
  st.wYear = static_cast<uint16_t>(local.date().year());
  st.wMonth = static_cast<uint16_t>(local.date().month());
  st.wDayOfWeek = static_cast<uint16_t>(local.date().dayOfWeek() % 7);
  st.wDay = static_cast<uint16_t>(local.date().day());
  st.wHour = static_cast<uint16_t>(local.time().hour());
  st.wMinute = static_cast<uint16_t>(local.time().minute());
  st.wSecond = static_cast<uint16_t>(local.time().second());
  return st;
}

namespace {
// The first line alone identifies a message: texts that differ only in later lines are silenced
// together.
QString MessageKey(const QString& text) {
  const qsizetype nl = text.indexOf(QLatin1Char('\n'));
  return nl < 0 ? text : text.left(nl);
}
}  // namespace

void ShowStopShowInfoMessage(const QString& text) {
  // A reference to the services' own list, so what is appended below is still there at the next
  // call.
  QStringList& silenced = DisplayServices().GetSilencedMessages();
  const QString key = MessageKey(text);
  if (silenced.contains(key, Qt::CaseSensitive)) return;
  if (platform::ShowMessageOfferingStop(text).stopShowing) silenced.append(key);
}

platform::PromptAnswer AskStopShowYesNo(const QString& text, platform::PromptAnswer safeAnswer) {
  QStringList& silenced = DisplayServices().GetSilencedMessages();
  const QString key = MessageKey(text);
  // A silenced question counts as answered with Yes; safeAnswer plays no part then, as it only
  // goes to the prompt.
  if (silenced.contains(key, Qt::CaseSensitive)) return platform::PromptAnswer::Yes;
  const platform::PromptReply reply = platform::AskYesNoOfferingStop(text, safeAnswer);
  if (reply.stopShowing) silenced.append(key);
  return reply.answer;
}

InchesCheck ValidateInchesText(const QString& input, double minimum, double maximum, bool showMessage) {
  InchesCheck check;
  // The text handed back may differ from the input: it is cut to 50 characters, and ".5" becomes
  // "0.5".
  check.text = input.left(50);
  if (check.text.startsWith(QLatin1Char('.'))) check.text.prepend(QLatin1Char('0'));
  double value = -1;
  // The limits are compared only once the text has been read as a number, and both of them are
  // allowed values.
  check.valid = ParseQuantity(check.text, value) && value >= minimum && value <= maximum;
  check.value = value;
  if (!check.valid && showMessage) {
    // Two significant digits: a limit of 0.25 reads "0.25 inches" and one of 12 reads "12 inches".
    const QString low = cnum::FormatGeneral(minimum, 2) + QStringLiteral(" inches");
    const QString high = cnum::FormatGeneral(maximum, 2) + QStringLiteral(" inches");
    platform::ShowMessage(QStringLiteral("Please enter a number between %1 and %2.").arg(low, high),
                          platform::PromptIcon::Warning, QString(), 61715);
  }
  return check;
}
