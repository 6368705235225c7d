#pragma once
// The consistency tests of a food's nutrient values: an entered total against the sum of its
// components (the weight against protein, fat, carbohydrate, alcohol, water and ash; the total
// fat against its four kinds; the calories against the 4-4-9-7 estimate). Each grades the
// difference 1 (within the tolerance), 0 (within twice it) or -1 (beyond, or not computable).
// Pure functions: the food calculator shows their answers and the nutrients page paints its
// stoplight from them.
#include <QString>
#include <functional>
#include <vector>

class CBaseFoodInterface;

namespace editing {

// What one test used, for showing: the ratio shown, both totals and the components as adjusted.
struct ComponentCheckResult {
  QString name;
  double ratio = 0.0;
  double estimated = 0.0;
  double entered = 0.0;
  std::vector<double> components;
};

// A nutrient value of the food by key; a missing value is negative.
using NutrientValueSource = std::function<double(int nutrientKey)>;

bool AnyNegative(const std::vector<double>& values);
// The sum of the values above -1; -1 when there is none.
double SumOfPresentValues(const std::vector<double>& values);
// -1 when a < 0; else 1 when b < 0; else 0 when |a - b| < 0.001; else |a - b| / b when b > 0;
// else 1.
double RelativeDifference(double a, double b);
bool IsDifferenceWithinTolerance(double difference, double tolerance);
int GradeDifference(double a, double b, double tolerance);

// The tests over a value source (the name goes into the result only).
int CheckWeightComponents(const NutrientValueSource& value, double tolerance, bool missingAsZero,
                          ComponentCheckResult* result, const QString& name = {});
int CheckFatComponents(const NutrientValueSource& value, double tolerance, bool missingAsZero,
                       ComponentCheckResult* result, const QString& name = {});
int CheckCalorieComponents(const NutrientValueSource& value, double tolerance, bool missingAsZero,
                           ComponentCheckResult* result, const QString& name = {});

// The values of a food as the tests read them: for 1.0 of the nutrient basis (one serving of a
// recipe), with net yield and yield adjustments.
NutrientValueSource FoodValueSource(const CBaseFoodInterface& food);
int CheckWeightComponents(const CBaseFoodInterface& food, double tolerance, bool missingAsZero,
                          ComponentCheckResult* result);
int CheckFatComponents(const CBaseFoodInterface& food, double tolerance, bool missingAsZero,
                       ComponentCheckResult* result);
int CheckCalorieComponents(const CBaseFoodInterface& food, double tolerance, bool missingAsZero,
                           ComponentCheckResult* result);

}  // namespace editing
