#include "xml/XMLDates.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include "util/DateText.h"

QString FormatXMLDate(const SYSTEMTIME& date) {
  if (platform::IsNoDate(date)) return QString();
  return QStringLiteral("%1/%2/%3")
      .arg(date.wMonth, 2, 10, QLatin1Char('0'))
      .arg(date.wDay, 2, 10, QLatin1Char('0'))
      .arg(date.wYear, 4, 10, QLatin1Char('0'));
}

namespace {

bool ToRecord(const QDate& day, SYSTEMTIME& date) {
  if (!day.isValid() || day.year() < 1 || day.year() > 9999) return false;
  SYSTEMTIME out;
  out.wYear = static_cast<uint16_t>(day.year());
  out.wMonth = static_cast<uint16_t>(day.month());
  out.wDay = static_cast<uint16_t>(day.day());
  out.wDayOfWeek = static_cast<uint16_t>(day.dayOfWeek() % 7);
  date = out;
  return true;
}

}  // namespace

bool ParseXMLDate(const QString& text, SYSTEMTIME& date) {
  static const QRegularExpression kMonthDayYear(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{1,4})\\s*$"));
  const QString trimmed = text.trimmed();
  if (const auto match = kMonthDayYear.match(trimmed); match.hasMatch()) {
    const QDate day(match.captured(3).toInt(), match.captured(1).toInt(), match.captured(2).toInt());
    return ToRecord(day, date);
  }
  const QLocale locale = QLocale::system();
  for (const auto format : {QLocale::ShortFormat, QLocale::LongFormat}) {
    const QDate day = locale.toDate(trimmed, format);
    if (day.isValid()) return ToRecord(day, date);
    const QDateTime moment = locale.toDateTime(trimmed, format);
    if (moment.isValid()) return ToRecord(moment.date(), date);
  }
  return false;
}

QString FormatItemDate(const SYSTEMTIME& utc) {
  if (platform::IsNoDate(utc)) return QString();
  return FormatXMLDate(UTCToLocalTime(utc));
}

bool ParseItemDate(const QString& text, SYSTEMTIME& utc, int* year) {
  SYSTEMTIME day;
  if (!ParseXMLDate(text, day)) return false;
  if (year) *year = day.wYear;
  const QDate calendar(day.wYear, day.wMonth, day.wDay);
  const QDateTime noon(calendar, QTime(12, 0), Qt::LocalTime);
  if (!noon.isValid()) return false;
  const SYSTEMTIME converted = platform::FromDateTime(noon.toUTC());
  if (platform::IsNoDate(converted)) return false;
  utc = converted;
  return true;
}
