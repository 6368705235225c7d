/*
 * Turns an energy level into a pattern index and uses that index, with a group or subgroup number,
 * to pick a cell from constant tables. Groups count from 1 and table rows from 0, so group lookups
 * subtract one, while patterns and subgroups index directly. The columns of both amount tables
 * follow the order of the pattern list, so a pattern added or moved there must move in all three.
 * Numbers outside the tables give a fallback value instead of an access past the end. The percent
 * and bar arithmetic uses no table.
 */
#include "person/MyPyramidInfo.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {

// The bounds must rise from row to row, because the search stops at the first one above the
// energy.
struct FoodPattern {
  double upperBound;  // kcal, exclusive
  const char* name;
};

// The last pattern takes everything from 3100 up.
constexpr std::array<FoodPattern, CMyPyramidInfo::kPatternCount> kFoodPatterns{{
    {1100, "1000 Calories Pattern"},
    {1300, "1200 Calories Pattern"},
    {1500, "1400 Calories Pattern"},
    {1700, "1600 Calories Pattern"},
    {1900, "1800 Calories Pattern"},
    {2100, "2000 Calories Pattern"},
    {2300, "2200 Calories Pattern"},
    {2500, "2400 Calories Pattern"},
    {2700, "2600 Calories Pattern"},
    {2900, "2900 Calories Pattern"},
    {3100, "3100 Calories Pattern"},
    {0, "3200 Calories Pattern"},
}};

using PatternRow = std::array<double, CMyPyramidInfo::kPatternCount>;

// Daily amounts by group (1 to 5) and pattern.
constexpr std::array<PatternRow, CMyPyramidInfo::kGroupCount> kGroupAmounts{{
    {3, 4, 5, 5, 6, 6, 7, 8, 9, 10, 10, 10},
    {1, 1.5, 1.5, 2, 2.5, 2.5, 3, 3, 3.5, 3.5, 4, 4},
    {1, 1, 1.5, 1.5, 1.5, 2, 2, 2, 2, 2.5, 2.5, 2.5},
    {2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3},
    {2, 3, 4, 5, 5, 5.5, 6, 6.5, 6.5, 7, 7, 7},
}};

// Weekly cups by vegetable subgroup and pattern; starchy vegetables drop at pattern 3.
constexpr std::array<PatternRow, CMyPyramidInfo::kVegetableSubgroupCount> kVegetableAmounts{{
    {1, 1.5, 1.5, 2, 3, 3, 3, 3, 3, 3, 3, 3},
    {0.5, 1, 1, 1.5, 2, 2, 2, 2, 2.5, 2.5, 2.5, 2.5},
    {0.5, 1, 1, 2.5, 3, 3, 3, 3, 3.5, 3.5, 3.5, 3.5},
    {1.5, 2.5, 2.5, 2, 3, 3, 6, 6, 7, 7, 9, 9},
    {3.5, 4.5, 4.5, 5.5, 6.5, 6.5, 7, 7, 8.5, 8.5, 10, 10},
}};

struct FoodGroup {
  int nutrientKey;
  const char* unit;
};

constexpr const char* kOunces = " oz equivalent";
constexpr const char* kCups = " cup equivalent";
// The position is the group number less one, so the fourth row (521) is group 4.
constexpr std::array<FoodGroup, CMyPyramidInfo::kGroupCount> kFoodGroups{{
    {524, kOunces},
    {525, kCups},
    {510, kCups},
    {521, kCups},
    {526, kOunces},
}};

// The length of "MyPlate - ".
constexpr int kGroupNamePrefixLength = 10;

bool IsPattern(int pattern) { return pattern >= 0 && pattern < CMyPyramidInfo::kPatternCount; }
bool IsGroup(int group) { return group >= 1 && group <= CMyPyramidInfo::kGroupCount; }

}  // namespace

int CMyPyramidInfo::GetPatternIndex(double energy, QString& patternName) {
  // The loop stops before the last row, so that row's bound of 0 is never compared. Bounds are
  // exclusive: 1100 kcal is not below 1100 and gets pattern 1.
  int pattern = 0;
  // A comparison with a NaN fails, so NaN falls through to the last pattern.
  while (pattern < kPatternCount - 1 && !(energy < kFoodPatterns[static_cast<size_t>(pattern)].upperBound)) ++pattern;
  patternName = QString::fromLatin1(kFoodPatterns[static_cast<size_t>(pattern)].name);
  return pattern;
}

double CMyPyramidInfo::GetGroupAmount(int group, int pattern) {
  // Group 2 in pattern 5 reads row 1, column 5: 2.5 cups.
  if (!IsGroup(group) || !IsPattern(pattern)) return -1.0;
  return kGroupAmounts[static_cast<size_t>(group - 1)][static_cast<size_t>(pattern)];
}

double CMyPyramidInfo::GetVegetableAmount(VegetableSubgroup subgroup, int pattern) {
  // An enum variable can hold a number that names no subgroup, so the range is checked here too.
  if (subgroup < 0 || subgroup >= kVegetableSubgroupCount || !IsPattern(pattern)) return -1.0;
  return kVegetableAmounts[static_cast<size_t>(subgroup)][static_cast<size_t>(pattern)];
}

int CMyPyramidInfo::GetGroupNutrientKey(int group) {
  return IsGroup(group) ? kFoodGroups[static_cast<size_t>(group - 1)].nutrientKey : 0;
}

QString CMyPyramidInfo::GetGroupUnitText(int group) {
  return QString::fromLatin1(IsGroup(group) ? kFoodGroups[static_cast<size_t>(group - 1)].unit
                                            : "Invalid MyPlate Nutrient");
}

int CMyPyramidInfo::GetGroupOfNutrient(int nutrientKey) {
  // No group has the key 0, so 0 as a nutrient key finds nothing and also gives 0.
  for (int group = 1; group <= kGroupCount; ++group)
    if (GetGroupNutrientKey(group) == nutrientKey) return group;
  return 0;
}

QString CMyPyramidInfo::GetGroupName(const QString& nutrientName) { return nutrientName.mid(kGroupNamePrefixLength); }

bool CMyPyramidInfo::HasAmount(const QString& valueText, const QString& noDataText) {
  // The match with the no-data text is exact; a text that differs only in case or blanks counts as
  // an amount.
  return !valueText.isEmpty() && (noDataText.isEmpty() || valueText != noDataText);
}

QString CMyPyramidInfo::GetAmountText(const QString& valueText, const QString& noDataText) {
  return HasAmount(valueText, noDataText) ? valueText : QStringLiteral("0");
}

int CMyPyramidInfo::GetPercentOf(double amount, double recommended) {
  // The added half makes the cast round positive values: 2 of 3 gives 67.17 and so 67, 3 of 6
  // gives 50.5 and so 50.
  const double percent = amount / recommended * 100.0 + 0.5;
  // An amount past any sense stays a number rather than overflowing.
  if (!(percent < static_cast<double>(INT_MAX))) return INT_MAX;
  // Converting a double outside the range of int is undefined in C++, so both ends are cut off
  // before the cast.
  if (percent <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(percent);
}

// A value of 3 with a largest of 4 gives 75.5. With 100.0 as the first argument, std::min also
// returns 100 when the quotient is not a number.
double CMyPyramidInfo::GetBarOf(double value, double largest) { return std::min(100.0, value / largest * 100.0 + 0.5); }
