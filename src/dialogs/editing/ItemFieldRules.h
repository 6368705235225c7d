#pragma once
// What the item editors' pages share: the measure keys they fill in, the longest texts their
// fields take, and a date in the user's date format.
#include <QString>

#include "food/QuantityMeasure.h"
#include "util/DisplayTexts.h"

namespace editing::itemfields {

inline constexpr int kGrams = 8;
inline constexpr int kWholeItem = CQuantityMeasure::kWholeItemKey;
inline constexpr int kMaxName = 60;
inline constexpr int kMaxUserCode = 40;
inline constexpr int kMaxCommonName = 60;

inline QString DateText(const SYSTEMTIME& date) {
  return FormatDateText(date, util::DisplayServices().GetDateFormat());
}

}  // namespace editing::itemfields
