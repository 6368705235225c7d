// The dates of a log's days made one per calendar date: every pair of days was compared for
// every date tried, so a log of thousands of days on one date took minutes to read.
#include <gtest/gtest.h>

#include <random>

#include "person/DayDates.h"
#include "support/PersonBuilders.h"
#include "util/DateText.h"

namespace {

// The rule as it reads, day by day over every other day: a day whose calendar date an earlier
// day holds moves to the next date that no other day holds.
std::vector<SYSTEMTIME> RedatedDayByDay(std::vector<SYSTEMTIME> dates) {
  const auto heldByOther = [&dates](size_t self, const SYSTEMTIME& date, size_t end) {
    for (size_t j = 0; j < end; ++j)
      if (j != self && dates[j].wYear != 0 && CompareSystemDates(dates[j], date) == 0) return true;
    return false;
  };
  for (size_t i = 0; i < dates.size(); ++i) {
    if (dates[i].wYear == 0 || !heldByOther(i, dates[i], i)) continue;
    SYSTEMTIME next = dates[i];
    do {
      if (!AddOneDay(next)) break;
    } while (heldByOther(i, next, dates.size()));
    dates[i] = next;
  }
  return dates;
}

}  // namespace

TEST(DayDates, RedatingFollowsTheRuleDayByDay) {
  std::mt19937 random(20260101);
  for (int round = 0; round < 300; ++round) {
    // Up to 30 days on a few dates, some without a date, some at the end of a month or year.
    const SYSTEMTIME starts[] = {testsupport::Utc(2011, 5, 30), testsupport::Utc(2011, 12, 31),
                                 testsupport::Utc(2012, 2, 28), SYSTEMTIME{}};
    std::vector<SYSTEMTIME> dates(random() % 30);
    for (SYSTEMTIME& date : dates) {
      date = starts[random() % 4];
      if (date.wYear != 0)
        for (unsigned days = random() % 4; days > 0; --days) AddOneDay(date);
      date.wHour = static_cast<uint16_t>(random() % 24);
    }
    std::vector<SYSTEMTIME> redated = dates;
    const bool changed = RedateClashingDays(redated);
    const std::vector<SYSTEMTIME> expected = RedatedDayByDay(dates);
    bool differs = false;
    for (size_t i = 0; i < dates.size(); ++i) {
      SCOPED_TRACE("round " + std::to_string(round) + ", day " + std::to_string(i));
      EXPECT_EQ(CompareSystemDateTimes(redated[i], expected[i]), 0);
      differs = differs || CompareSystemDateTimes(dates[i], expected[i]) != 0;
    }
    if (differs) {
      EXPECT_TRUE(changed);
    }
  }
}

// Four thousand days on one date (a file that gives every day the same date) took 44 seconds.
TEST(DayDates, ThousandsOfDaysOnOneDateTakeTheFollowingDates) {
  std::vector<SYSTEMTIME> dates(4000, testsupport::Utc(2011, 5, 14));
  ASSERT_TRUE(RedateClashingDays(dates));
  SYSTEMTIME expected = testsupport::Utc(2011, 5, 14);
  for (size_t i = 0; i < dates.size(); ++i) {
    ASSERT_EQ(CompareSystemDates(dates[i], expected), 0) << "day " << i;
    AddOneDay(expected);
  }
}
