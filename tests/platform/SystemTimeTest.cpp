/*
 * Checks the conversions between SYSTEMTIME records, date numbers and QDateTime, in both
 * directions and for dates that do not exist.
 */
#include <gtest/gtest.h>

#include "platform/SystemTime.h"

#include <cmath>

using namespace platform;

TEST(SystemTime, DateNumberOfAKnownMoment) {
  // The third field is the weekday, not the day. Its 0 is wrong for this date and is ignored; the
  // way back works out 1.
  SYSTEMTIME st{2004, 3, 0, 1, 10, 30, 0, 0};
  // Whole days count from 30 December 1899, and 10:30 is 10.5 / 24 = 0.4375 of a day.
  EXPECT_DOUBLE_EQ(ToDateNumber(st), 38047.4375);
  SYSTEMTIME back = FromDateNumber(38047.4375);
  EXPECT_EQ(back.wYear, 2004);
  EXPECT_EQ(back.wMonth, 3);
  EXPECT_EQ(back.wDay, 1);
  EXPECT_EQ(back.wHour, 10);
  EXPECT_EQ(back.wMinute, 30);
  EXPECT_EQ(back.wDayOfWeek, 1);  // a Monday
}

TEST(SystemTime, ImpossibleDatesAreNoDate) {
  EXPECT_FALSE(IsValidSystemTime(SYSTEMTIME{2004, 13, 0, 1}));
  EXPECT_FALSE(IsValidSystemTime(SYSTEMTIME{2004, 2, 0, 30}));
  EXPECT_FALSE(ToDateTime(SYSTEMTIME{2004, 1, 0, 0}).isValid());
  // NaN, because 0 would be a real date.
  EXPECT_TRUE(std::isnan(ToDateNumber(SYSTEMTIME{})));
}

// A date-time held at another offset: FromDateTime gives its UTC fields, FromDateTimeFields
// the fields as held; both all zero for an invalid date-time.
TEST(SystemTime, RecordOfADateTimeInUtcOrAsHeld) {
  const QDateTime held(QDate(2004, 3, 1), QTime(0, 30, 15, 250), Qt::OffsetFromUTC, 3600);
  // One hour back from 00:30 crosses into 29 February, a Sunday, so the weekday becomes 0.
  EXPECT_EQ(FromDateTime(held), (SYSTEMTIME{2004, 2, 0, 29, 23, 30, 15, 250}));
  EXPECT_EQ(FromDateTimeFields(held), (SYSTEMTIME{2004, 3, 1, 1, 0, 30, 15, 250}));
  EXPECT_EQ(FromDateTime(QDateTime()), SYSTEMTIME{});
  EXPECT_EQ(FromDateTimeFields(QDateTime()), SYSTEMTIME{});
  EXPECT_EQ(ToDateTime(SYSTEMTIME{2004, 3, 1, 1, 0, 30, 15, 250}, Qt::LocalTime).timeSpec(), Qt::LocalTime);
}
