#pragma once
// The MyPlate food patterns: the daily amounts of five food groups for twelve energy levels
// from 1000 to 3200 kcal, the weekly amounts of the vegetable subgroups, and the arithmetic with
// which the MyPlate report and its report-table rows compare an item's groups with a pattern.
//
// Groups are numbered 1 to 5, each one nutrient of the nutrient list:
//   1 grains (524, ounce equivalents), 2 vegetables (525, cups), 3 fruits (510, cups),
//   4 dairy (521, cups), 5 protein foods (526, ounce equivalents).
// Patterns are numbered 0 to 11; GetPatternIndex maps an energy level to one. Everything is a
// constant: nothing is created and nothing changes at run time.
//
//   QString name;
//   const int pattern = CMyPyramidInfo::GetPatternIndex(2000.0, name);  // 5, "2000 Calories Pattern"
//   CMyPyramidInfo::GetGroupAmount(1, pattern);                          // 6 oz of grains a day
#include <QString>

class CMyPyramidInfo {
 public:
  static constexpr int kGroupCount = 5;
  static constexpr int kPatternCount = 12;

  // The pattern of an energy level (kcal) and its name: the first pattern whose upper bound
  // (1100, 1300, ... 3100) lies above the energy; 11 above them all and for an energy that is
  // not a number. The names are the program's texts, "2900 Calories Pattern" for 2700 to 2900
  // kcal among them.
  static int GetPatternIndex(double energy, QString& patternName);
  // The group's daily amount in the pattern (ounce or cup equivalents); -1 outside the table.
  static double GetGroupAmount(int group, int pattern);

  // The vegetable subgroups, in the order the advice lists them.
  enum VegetableSubgroup { kDarkGreen = 0, kRedAndOrange, kBeansAndPeas, kStarchy, kOtherVegetables };
  static constexpr int kVegetableSubgroupCount = 5;
  // The subgroup's weekly amount in cups in the pattern; -1 outside the table.
  static double GetVegetableAmount(VegetableSubgroup subgroup, int pattern);

  // The group's nutrient key; 0 for a number that is no group.
  static int GetGroupNutrientKey(int group);
  // The unit the amounts of the group are written with (" oz equivalent" or " cup equivalent",
  // blank first); "Invalid MyPlate Nutrient" for a number that is no group.
  static QString GetGroupUnitText(int group);
  // The group of a nutrient key; 0 for a key of no group.
  static int GetGroupOfNutrient(int nutrientKey);

  // The group's caption from its nutrient's name: the name without its first ten characters,
  // the length of the "MyPlate - " the group nutrients' names begin with, whatever they are; a
  // name of ten characters or fewer gives the empty text.
  static QString GetGroupName(const QString& nutrientName);
  // Whether the analysis' value text of an intake holds a value: not empty and not the
  // exporter's no-data text.
  static bool HasAmount(const QString& valueText, const QString& noDataText);
  // The amount text of an intake: the analysis' value text, or "0" when the value is missing.
  static QString GetAmountText(const QString& valueText, const QString& noDataText);
  // The intake in whole percent of the recommendation: the integer part (toward zero) of
  // amount / recommended x 100 + 0.5. The recommendation of a pattern is never 0.
  static int GetPercentOf(double amount, double recommended);
  // A bar length in percent of the largest value: value / largest x 100 + 0.5, at most 100.
  static double GetBarOf(double value, double largest);
};
