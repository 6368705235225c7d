// The consistency tests of a food's nutrient values and the Check Components figures: grades
// by tolerance, missing components, the ratio shown against the ratio graded, and the colour
// of the Check Data stoplight.
#include <gtest/gtest.h>

#include <map>

#include "dialogs/editing/ComponentChecks.h"
#include "dialogs/editing/FoodCalculator.h"
#include "food/Ingredient.h"
#include "settings/Preferences.h"
#include "support/ItemBuilders.h"
#include "support/PrintQString.h"

using namespace editing;

// Named inside the anonymous namespace: the folder's test files build as one unit.
namespace {
namespace foodcalculatortest {

// Nutrient values by key; a key not given is missing (-1).
NutrientValueSource CalculatorValues(std::map<int, double> values) {
  // The map is moved into the lambda, so the returned source owns its values and may be kept after
  // the caller's map is gone. The lookup uses find, which leaves a missing key missing; an entry
  // of 0 would mean a known zero instead.
  return [values = std::move(values)](int key) {
    const auto found = values.find(key);
    return found == values.end() ? -1.0 : found->second;
  };
}

// A weight of 100 g against components summing to the estimate (all six given).
std::map<int, double> WeightFood(double entered, double estimate) {
  // Key 1001 is the entered weight. The five fixed components add up to 10 + 20 + 0 + 15 + 5 = 50,
  // and key 1 takes the rest: for an estimate of 103 it is 53.
  return {{1001, entered}, {1, estimate - 50.0}, {17, 10.0}, {2, 20.0}, {111, 0.0}, {23, 15.0}, {24, 5.0}};
}

TEST(FoodCalculatorTest, RelativeDifferenceAndGrades) {
  struct Case {
    double a, b, expected;
  };
  const Case differences[] = {
      {-1.0, 5.0, -1.0},     // a missing
      {5.0, -1.0, 1.0},      // b missing
      {0.0005, 0.0, 0.0},    // below 0.001: the same
      {103.0, 100.0, 0.03},  // relative to b
      {5.0, 0.0, 1.0},       // b zero, a not
  };
  for (const Case& c : differences)
    EXPECT_NEAR(RelativeDifference(c.a, c.b), c.expected, 1e-12) << c.a << " against " << c.b;
  // A whole 1.0 is beyond 5 %, whichever its sign, while the next line passes even at tolerance 0
  // because a difference under 0.001 counts as none.
  EXPECT_FALSE(IsDifferenceWithinTolerance(-1.0, 0.05));
  EXPECT_TRUE(IsDifferenceWithinTolerance(-0.0005, 0.0));
  // With no value present the sum is itself missing, -1 and not 0; with at least one present, the
  // missing ones are left out.
  EXPECT_DOUBLE_EQ(SumOfPresentValues({-1.0, -1.0}), -1.0);
  EXPECT_DOUBLE_EQ(SumOfPresentValues({-1.0, 2.0, 0.0}), 2.0);
  EXPECT_TRUE(AnyNegative({1.0, -0.5}));
  EXPECT_FALSE(AnyNegative({0.0, 3.0}));
}

// The grades are 1 within the tolerance, 0 within twice the tolerance and -1 beyond that. Missing
// components change the picture: when they are not taken as zero and the entered weight is above
// the estimate, the gap may be theirs and the grade is 1.
TEST(FoodCalculatorTest, WeightGradeByTolerance) {
  struct Case {
    const char* name;
    std::map<int, double> values;
    double tolerance;
    bool missingAsZero;
    int grade;
  };
  // Without key 23 the remaining components add up to 70 - 15 = 55, below the entered 100.
  std::map<int, double> waterMissing = WeightFood(100.0, 70.0);
  waterMissing.erase(23);
  // Here 90 - 15 = 75 remains, already more than the entered 60. A missing component could only
  // widen the gap, so it is graded: 15 / 60 is 25 %, beyond twice 5 %.
  std::map<int, double> waterMissingBelow = WeightFood(60.0, 90.0);
  waterMissingBelow.erase(23);
  const Case cases[] = {
      {"103 against 100 at 5 %", WeightFood(100.0, 103.0), 0.05, true, 1},
      {"103 against 100 at 2 %: within twice", WeightFood(100.0, 103.0), 0.02, true, 0},
      {"103 against 100 at 1 %: beyond", WeightFood(100.0, 103.0), 0.01, true, -1},
      {"water missing, entered above the estimate: missing explains it", waterMissing, 0.01, false, 1},
      {"water missing, entered below the estimate: graded", waterMissingBelow, 0.05, false, -1},
      {"every value missing, missing not zero", {{1001, 100.0}}, 0.05, false, 1},
      {"every value missing, missing as zero: estimate 0 graded", {{1001, 100.0}}, 0.05, true, -1},
      {"entered 0 against 0.0005",
       {{1001, 0.0}, {1, 0.0005}, {17, 0.0}, {2, 0.0}, {111, 0.0}, {23, 0.0}, {24, 0.0}},
       0.05,
       true,
       1},
  };
  // The result pointer may be null when only the grade is wanted.
  for (const Case& c : cases)
    EXPECT_EQ(CheckWeightComponents(CalculatorValues(c.values), c.tolerance, c.missingAsZero, nullptr), c.grade)
        << c.name;
}

TEST(FoodCalculatorTest, EverythingMissingShowsNoEstimateNorDifference) {
  const NutrientValueSource values = CalculatorValues({{1001, 100.0}});
  ComponentCheckResult result;
  EXPECT_EQ(CheckWeightComponents(values, 0.05, false, &result), 1);
  // An estimate of -1 means that there is none, and the difference then has an empty text.
  EXPECT_DOUBLE_EQ(result.estimated, -1.0);
  EXPECT_EQ(DifferenceText(result), "");
  CheckWeightComponents(values, 0.05, true, &result);
  // Taken as zero, the same missing values give a real estimate of 0. A non-zero value against 0
  // counts as a difference of 1.0, shown as 100.0%.
  EXPECT_DOUBLE_EQ(result.estimated, 0.0);
  EXPECT_EQ(DifferenceText(result), "100.0%");
}

TEST(FoodCalculatorTest, WeightShowsTheDifferenceToTheEstimateButGradesAgainstTheEnteredWeight) {
  ComponentCheckResult result;
  const NutrientValueSource values = CalculatorValues(WeightFood(100.0, 80.0));
  // 20 / 80 shown; 20 / 100 graded: within 2 x 15 % but not 15 %, and within 20.1 %.
  EXPECT_EQ(CheckWeightComponents(values, 0.15, true, &result), 0);
  EXPECT_EQ(DifferenceText(result), "25.0%");
  // Slightly above the graded ratio of 0.2, so the result does not hang on rounding at the limit.
  EXPECT_EQ(CheckWeightComponents(values, 0.201, true, nullptr), 1);
  // 0.24 lies between the graded 0.20 and the shown 0.25, so a grade of 1 is possible only if the
  // entered weight is the divisor.
  EXPECT_EQ(CheckWeightComponents(values, 0.24, true, nullptr), 1);
}

TEST(FoodCalculatorTest, FatAndCalorieTestsRelativeToTheEnteredValue) {
  ComponentCheckResult fat;
  EXPECT_EQ(
      CheckFatComponents(CalculatorValues({{17, 10.0}, {18, 4.0}, {19, 4.0}, {20, 2.0}, {21, 0.4}}), 0.05, true, &fat),
      1);
  // 4 + 4 + 2 + 0.4 = 10.4. The difference of 0.4 is divided by the entered 10, which gives 4.0%;
  // divided by the estimate it would show 3.8%.
  EXPECT_DOUBLE_EQ(fat.estimated, 10.4);
  EXPECT_EQ(DifferenceText(fat), "4.0%");
  // Calories: 10 g protein, 20 g carbohydrate, 5 g fat, no alcohol = 40 + 80 + 45 = 165.
  ComponentCheckResult calories;
  const auto food = CalculatorValues({{0, 150.0}, {1, 10.0}, {2, 20.0}, {17, 5.0}});
  // 15 / 150 is exactly twice the tolerance of 5 %, and that already grades -1: the middle grade
  // needs less than twice.
  EXPECT_EQ(CheckCalorieComponents(food, 0.05, true, &calories), -1);
  EXPECT_DOUBLE_EQ(calories.estimated, 165.0);
  EXPECT_EQ(calories.components, (std::vector<double>{40.0, 80.0, 45.0, 0.0}));
  EXPECT_EQ(DifferenceText(calories), "10.0%");
  // With missing alcohol kept missing, an entered value above the estimate passes.
  EXPECT_EQ(
      CheckCalorieComponents(CalculatorValues({{0, 200.0}, {1, 10.0}, {2, 20.0}, {17, 5.0}}), 0.05, false, &calories),
      1);
  // The missing alcohol stays marked as -1 in the list, where the earlier call with missing as
  // zero gave 0.0.
  EXPECT_DOUBLE_EQ(calories.components[3], -1.0);
}

TEST(FoodCalculatorTest, FiguresPreferencesAndStoplightOfAnIngredient) {
  // The weight components add up to 50 + 10 + 20 + 0 + 18 + 5 = 103 against the basis of 100, and
  // the fat components to 4 + 4 + 2 + 0 = 10.
  auto food = IngredientBuilder()
                  .Name("Check")
                  .Basis(100)
                  .Nutrient(1, 50.0)
                  .Nutrient(17, 10.0)
                  .Nutrient(2, 20.0)
                  .Nutrient(111, 0.0)
                  .Nutrient(23, 18.0)
                  .Nutrient(24, 5.0)
                  .Nutrient(18, 4.0)
                  .Nutrient(19, 4.0)
                  .Nutrient(20, 2.0)
                  .Nutrient(21, 0.0)
                  .Nutrient(0, 370.0)
                  .Build();
  ASSERT_TRUE(food);
  CPreferences preferences;
  preferences.CheckDataTolerence = 2;
  // The calculator works on the food through a pointer, so the food has to outlive it, and later
  // changes to its nutrients are seen at the next Recalculate.
  CFoodCalculator calculator(food.get());
  calculator.Load(preferences);
  EXPECT_EQ(calculator.GetTolerance(), 2);
  EXPECT_FALSE(calculator.SetToleranceText("x"));
  // Empty text is accepted but leaves the tolerance at 2, while "x" is refused.
  EXPECT_TRUE(calculator.SetToleranceText(""));
  EXPECT_EQ(calculator.GetTolerance(), 2);
  EXPECT_TRUE(calculator.SetToleranceText("5"));
  calculator.missingFatAsZero = false;
  // Besides grading again, this writes the tolerance and the missing-as-zero choice back into the
  // preferences, as the next two checks show.
  calculator.Recalculate(&preferences);
  EXPECT_EQ(preferences.CheckDataTolerence, 5);
  EXPECT_EQ(preferences.MissingDataIsZeroFat, 0);
  // Weight 100 against 103: green; fat 10 against 10: green; calories 370 against
  // 200 + 80 + 90 = 370: green.
  EXPECT_EQ(calculator.GetWeightGrade(), 1);
  EXPECT_EQ(calculator.GetFatGrade(), 1);
  EXPECT_EQ(calculator.GetCalorieGrade(), 1);
  EXPECT_EQ(calculator.GetOverallColor(), CFoodCalculator::kGreen);
  EXPECT_EQ(calculator.FigureText(CFoodCalculator::kWeightEstimated), "103.0");
  // The weight difference is shown relative to the estimate: 3 / 103 is 2.9%, where 3 / 100 would
  // read 3.0%.
  EXPECT_EQ(calculator.FigureText(CFoodCalculator::kWeightDifference), "2.9%");
  EXPECT_EQ(calculator.FigureText(CFoodCalculator::kFatEntered), "10.0");
  EXPECT_EQ(calculator.FigureText(CFoodCalculator::kCaloriesFat), "90.0");
  EXPECT_EQ(calculator.FigureColor(CFoodCalculator::kCaloriesDifference), CFoodCalculator::kGreen);

  // Calories entered 400 against 370: 7.5 %, within twice 5 %: overall 0, painted yellow.
  food->SetNutrientValue(0, 400.0);
  calculator.Recalculate(&preferences);
  EXPECT_EQ(calculator.GetCalorieGrade(), 0);
  // The overall colour has no value of its own for the middle grade and gives 0; the stoplight
  // turns that into yellow. Weight and fat are unchanged, so one lower grade is enough to take the
  // light off green.
  EXPECT_EQ(calculator.GetOverallColor(), 0u);
  EXPECT_EQ(calculator.GetStoplightColor(), CFoodCalculator::kYellow);
  // 130 / 500 is 26 %, well beyond twice the tolerance, so the calorie grade alone turns the light
  // red.
  food->SetNutrientValue(0, 500.0);
  calculator.Recalculate(&preferences);
  EXPECT_EQ(calculator.GetStoplightColor(), CFoodCalculator::kRed);
}

}  // namespace foodcalculatortest
}  // namespace
