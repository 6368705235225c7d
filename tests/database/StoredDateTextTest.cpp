// A date is stored as "yyyy-MM-ddTHH:mm:ss.zzz" in UTC: the text written field by field is the
// one the date-time format gives, for every field at its bounds, any time zone, and the years
// of more or fewer digits.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <vector>

#include "database/DaxConnection.h"

namespace {

QString FormattedStoredDate(const QDateTime& dt) {
  return dt.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

TEST(StoredDateText, IsTheFormatsTextForEveryField) {
  std::vector<QDateTime> cases;
  for (const int year : {1, 9, 10, 99, 100, 999, 1000, 1969, 1970, 2000, 2024, 9998, 9999, 10000, 12345})
    for (const int month : {1, 2, 9, 10, 12})
      for (const int day : {1, 9, 10, 28})
        for (const QTime& time : {QTime(0, 0), QTime(9, 9, 9, 9), QTime(10, 59, 59, 99), QTime(23, 59, 59, 999),
                                  QTime(12, 0, 0, 100)})
          cases.emplace_back(QDate(year, month, day), time, Qt::UTC);
  // Other zones, converted to UTC first (across a day's and a year's end).
  cases.emplace_back(QDate(2026, 12, 31), QTime(23, 30, 0, 5), QTimeZone(3600 * 5));
  cases.emplace_back(QDate(2026, 1, 1), QTime(0, 15, 0, 50), QTimeZone(3600 * 2));
  cases.emplace_back(QDate(9999, 12, 31), QTime(23, 0), QTimeZone(-3600 * 3));
  cases.emplace_back(QDate(1, 1, 1), QTime(0, 30), QTimeZone(3600));
  cases.emplace_back(QDate(2026, 6, 1), QTime(8, 0), Qt::LocalTime);
  for (const QDateTime& dt : cases) {
    SCOPED_TRACE(dt.toString(Qt::ISODateWithMs).toStdString());
    EXPECT_EQ(daxLayer::StoredDateText(dt), FormattedStoredDate(dt));
  }
}

}  // namespace
