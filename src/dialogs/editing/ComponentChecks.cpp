/*
 * Compares an entered nutrient total with the total its components give and grades the gap. Each
 * check reads values by key from a source, collects the components and hands them to RunCheck,
 * which sums them, fills the optional result and grades. The overloads for a food wrap it in such
 * a source and add its name. Negative values stand for missing ones throughout, and no state is
 * kept between calls.
 */
#include "dialogs/editing/ComponentChecks.h"

#include <cmath>

#include "food/BaseFoodInterface.h"
#include "food/NutrientFormatOption.h"
#include "util/ObjectKey.h"

namespace editing {

namespace {

// Serves both as an absolute gap between two totals and as a bound on a relative difference.
constexpr double kSameBelow = 0.001;

// The nutrient keys the tests read.
constexpr int kCalories = 0;
constexpr int kProtein = 1;
constexpr int kCarbohydrate = 2;
constexpr int kTotalFat = 17;
constexpr int kSaturated = 18;
constexpr int kMonounsaturated = 19;
constexpr int kPolyunsaturated = 20;
constexpr int kTrans = 21;
constexpr int kWater = 23;
constexpr int kAsh = 24;
constexpr int kAlcohol = 111;
constexpr int kWeight = 1001;

// Used on components only: an entered total is read without it, so a missing one stays negative
// even when missing counts as zero.
double Adjusted(double value, bool missingAsZero) { return missingAsZero && value < 0.0 ? 0.0 : value; }

// A component turned into calories: a positive amount times its factor; else 0 when missing
// counts as zero, the value as it is otherwise.
double Calories(double value, double factor, bool missingAsZero) {
  // With factor 9, an amount of 10 becomes 90, while a missing -1 stays -1 and is still seen by
  // AnyNegative.
  if (value > 0.0) return value * factor;
  return missingAsZero ? 0.0 : value;
}

enum class RatioBase { Estimate, Entered };

int RunCheck(double entered, std::vector<double> components, RatioBase ratioBase, double tolerance,
             ComponentCheckResult* result, const QString& name) {
  // Tested on the adjusted components, so nothing is missing here when missing values count as
  // zero.
  const bool missing = AnyNegative(components);
  const double estimated = SumOfPresentValues(components);
  if (result) {
    result->name = name;
    result->estimated = estimated;
    result->entered = entered;
    result->components = components;
    // The weight row shows its difference relative to the estimate, the others relative to
    // the entered value; the grade is always relative to the entered value.
    result->ratio = ratioBase == RatioBase::Estimate ? RelativeDifference(entered, estimated)
                                                     : RelativeDifference(estimated, entered);
  }
  // Missing components may explain an entered total above the estimate.
  if (entered >= estimated && missing) return 1;
  return GradeDifference(estimated, entered, tolerance);
}

}  // namespace

bool AnyNegative(const std::vector<double>& values) {
  for (double v : values)
    if (v < 0.0) return true;
  return false;
}

double SumOfPresentValues(const std::vector<double>& values) {
  double sum = 0.0;
  // Tells components that are all missing from ones that add up to nothing: {-1, -1} gives -1, but
  // {0, -1} gives 0.
  bool any = false;
  for (double v : values) {
    if (v > -1.0) {
      sum += v;
      any = true;
    }
  }
  return any ? sum : -1.0;
}

double RelativeDifference(double a, double b) {
  // The order decides when both values are missing: this test comes first, so the answer is -1 and
  // not 1.
  if (a < 0.0) return -1.0;
  if (b < 0.0) return 1.0;
  const double difference = std::fabs(a - b);
  // Tested before the division, so a tiny b cannot blow up a trivial gap: 0.0005 against 0.0001
  // counts as equal, though the quotient would be 4.
  if (difference < kSameBelow) return 0.0;
  if (b > 0.0) return difference / b;
  // Here b is zero and a is at least 0.001, so the quotient does not exist and the difference
  // counts as full.
  return 1.0;
}

bool IsDifferenceWithinTolerance(double difference, double tolerance) {
  // The marker for a missing value must be caught first, since -1 is below a positive tolerance
  // and would pass as a match.
  if (difference == -1.0) return false;
  if (std::fabs(difference) < kSameBelow) return true;
  // The bound itself is outside: a difference equal to the tolerance fails.
  return difference < tolerance;
}

int GradeDifference(double a, double b, double tolerance) {
  // With a tolerance of 0.05, 97 against 100 differs by 0.03 and grades 1, 92 differs by 0.08 and
  // grades 0, and 85 differs by 0.15 and grades -1.
  const double difference = RelativeDifference(a, b);
  if (IsDifferenceWithinTolerance(difference, tolerance)) return 1;
  if (IsDifferenceWithinTolerance(difference, 2.0 * tolerance)) return 0;
  return -1;
}

int CheckWeightComponents(const NutrientValueSource& value, double tolerance, bool missingAsZero,
                          ComponentCheckResult* result, const QString& name) {
  std::vector<double> components;
  for (int key : {kProtein, kTotalFat, kCarbohydrate, kAlcohol, kWater, kAsh})
    components.push_back(Adjusted(value(key), missingAsZero));
  return RunCheck(value(kWeight), std::move(components), RatioBase::Estimate, tolerance, result, name);
}

int CheckFatComponents(const NutrientValueSource& value, double tolerance, bool missingAsZero,
                       ComponentCheckResult* result, const QString& name) {
  std::vector<double> components;
  for (int key : {kSaturated, kMonounsaturated, kPolyunsaturated, kTrans})
    components.push_back(Adjusted(value(key), missingAsZero));
  return RunCheck(value(kTotalFat), std::move(components), RatioBase::Entered, tolerance, result, name);
}

int CheckCalorieComponents(const NutrientValueSource& value, double tolerance, bool missingAsZero,
                           ComponentCheckResult* result, const QString& name) {
  // Protein 10, carbohydrate 20, fat 5 and no alcohol give 40 + 80 + 45 + 0 = 165. Against 160
  // entered, the difference is 5 / 160, about 0.031, which grades 1 at a tolerance of 0.05.
  std::vector<double> components{
      Calories(value(kProtein), 4.0, missingAsZero), Calories(value(kCarbohydrate), 4.0, missingAsZero),
      Calories(value(kTotalFat), 9.0, missingAsZero), Calories(value(kAlcohol), 7.0, missingAsZero)};
  return RunCheck(value(kCalories), std::move(components), RatioBase::Entered, tolerance, result, name);
}

NutrientValueSource FoodValueSource(const CBaseFoodInterface& food) {
  // The function holds a reference, so the food must outlive it; the callers below use it up
  // within one call.
  return [&food](int key) {
    const bool recipe = food.GetObjectType() == ObjRecipe;
    CNutrientFormatOption option(1.0, recipe ? 31 : 99, CNutrientFormatOption::kApplyBoth,
                                 CNutrientFormatOption::kStoredElseComputed);
    return food.GetNutrientValue(key, option);
  };
}

int CheckWeightComponents(const CBaseFoodInterface& food, double tolerance, bool missingAsZero,
                          ComponentCheckResult* result) {
  return CheckWeightComponents(FoodValueSource(food), tolerance, missingAsZero, result, food.GetName());
}

int CheckFatComponents(const CBaseFoodInterface& food, double tolerance, bool missingAsZero,
                       ComponentCheckResult* result) {
  return CheckFatComponents(FoodValueSource(food), tolerance, missingAsZero, result, food.GetName());
}

int CheckCalorieComponents(const CBaseFoodInterface& food, double tolerance, bool missingAsZero,
                           ComponentCheckResult* result) {
  return CheckCalorieComponents(FoodValueSource(food), tolerance, missingAsZero, result, food.GetName());
}

}  // namespace editing
