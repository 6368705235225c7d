#pragma once
// What the calories-and-fats report answers its percent and bar columns for a nutrient key: the
// share of the total calories that a source gives (keys 1, 2, 17, 111) and the share of the
// calories from fat (keys 17 to 21), each with the bar's colour and style number.
#include "report/framework/IBarGraphColumnItemProperties.h"

class ICaloriesAndFatsReport {
 public:
  virtual ~ICaloriesAndFatsReport() = default;
  // -1 for a key that is no source of total calories.
  virtual double GetPercentOfTotalCalories(int nutrientKey) const = 0;
  // (0xFFFFFF, -1) for a key that is no source.
  virtual BarColor GetTotalCaloriesBarColor(int nutrientKey) const = 0;
  // 0 for a key that is no source of calories from fat.
  virtual double GetPercentOfCaloriesFromFat(int nutrientKey) const = 0;
  // (0xFFFFFF, -1) for a key that is no source.
  virtual BarColor GetCaloriesFromFatBarColor(int nutrientKey) const = 0;
};
