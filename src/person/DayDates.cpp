#include "person/DayDates.h"

#include "util/DateText.h"

namespace {
bool IsDated(const SYSTEMTIME& date) { return date.wYear != 0; }

bool HeldByOther(const std::vector<SYSTEMTIME>& dates, size_t self, const SYSTEMTIME& date, size_t end) {
  for (size_t j = 0; j < end; ++j)
    if (j != self && IsDated(dates[j]) && CompareSystemDates(dates[j], date) == 0) return true;
  return false;
}
}  // namespace

bool RedateClashingDays(std::vector<SYSTEMTIME>& dates) {
  bool changed = false;
  for (size_t i = 0; i < dates.size(); ++i) {
    if (!IsDated(dates[i]) || !HeldByOther(dates, i, dates[i], i)) continue;
    SYSTEMTIME next = dates[i];
    do {
      if (!AddOneDay(next)) break;
    } while (HeldByOther(dates, i, next, dates.size()));
    dates[i] = next;
    changed = true;
  }
  return changed;
}

bool IsDateFree(const std::vector<SYSTEMTIME>& dates, const SYSTEMTIME& date, int start, bool skipStart) {
  for (int j = start < 0 ? 0 : start; j < static_cast<int>(dates.size()); ++j) {
    if (skipStart && j == start) continue;
    if (CompareSystemDates(dates[static_cast<size_t>(j)], date) == 0) return false;
  }
  return true;
}
