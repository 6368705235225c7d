/*
 * Runs the weight, fat and calorie tests on a food and turns their results into texts and colours
 * by control id. Settings come in through Load, SetToleranceText and the public flags; Recalculate
 * saves them and refills the grades and results. The text and colour methods only read that stored
 * state, so they describe the last run until Recalculate is called again.
 */
#include "dialogs/editing/FoodCalculator.h"

#include "food/BaseFoodInterface.h"
#include "settings/Preferences.h"
#include "util/DisplayTexts.h"
#include "util/KeyText.h"

namespace editing {

namespace {

// Blank when the result holds no component at that index, so a short or empty list does no harm.
QString Figure(const ComponentCheckResult& result, int index) {
  return index < static_cast<int>(result.components.size()) ? FormatNumberText(result.components[index], 1, false)
                                                            : QString();
}

}  // namespace

QString DifferenceText(const ComponentCheckResult& result) {
  if (result.estimated < 0.0) return {};
  // A ratio of 0.125 becomes "12.5%". Exactly -1 is not scaled, so it shows as "-1.0%" and not as
  // "-100.0%".
  const double percent = result.ratio == -1.0 ? result.ratio : result.ratio * 100.0;
  return QString::asprintf("%.1f%%", percent);
}

void CFoodCalculator::Load(const CPreferences& preferences) {
  m_tolerance = preferences.CheckDataTolerence;
  missingCaloriesAsZero = preferences.MissingDataIsZeroCalories != 0;
  missingFatAsZero = preferences.MissingDataIsZeroFat != 0;
  missingWeightAsZero = preferences.MissingDataIsZeroWeight != 0;
}

bool CFoodCalculator::SetToleranceText(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return true;
  int tolerance = 0;
  // Read into a local first, so a refused text cannot touch m_tolerance. Blanks around the number
  // are already gone: " 12 " sets 12, while "-3" is refused.
  if (!ReadWholeNumberText(trimmed, tolerance) || tolerance < 0) return false;
  m_tolerance = tolerance;
  return true;
}

void CFoodCalculator::Recalculate(CPreferences* preferences) {
  if (preferences) {
    preferences->CheckDataTolerence = m_tolerance;
    preferences->MissingDataIsZeroCalories = missingCaloriesAsZero ? 1 : 0;
    preferences->MissingDataIsZeroFat = missingFatAsZero ? 1 : 0;
    preferences->MissingDataIsZeroWeight = missingWeightAsZero ? 1 : 0;
  }
  // The settings are saved even without a food; the grades and figures then keep their previous
  // values.
  if (!m_food) return;
  // Percent to fraction: a tolerance of 5 goes to the tests as 0.05.
  const double tolerance = m_tolerance / 100.0;
  m_weightGrade = CheckWeightComponents(*m_food, tolerance, missingWeightAsZero, &m_weight);
  m_fatGrade = CheckFatComponents(*m_food, tolerance, missingFatAsZero, &m_fat);
  m_calorieGrade = CheckCalorieComponents(*m_food, tolerance, missingCaloriesAsZero, &m_calories);
}

// The indices rely on the order of each test's components, and the orders differ: fat is 1 and
// carbs 2 for weight, but carbs 1 and fat 2 for calories. A new order in a test has to be matched
// here.
QString CFoodCalculator::FigureText(int controlId) const {
  switch (controlId) {
    case kWeightProtein:
      return Figure(m_weight, 0);
    case kWeightFat:
      return Figure(m_weight, 1);
    case kWeightCarbs:
      return Figure(m_weight, 2);
    case kWeightAlcohol:
      return Figure(m_weight, 3);
    case kWeightWater:
      return Figure(m_weight, 4);
    case kWeightAsh:
      return Figure(m_weight, 5);
    case kWeightEstimated:
      return FormatNumberText(m_weight.estimated, 1, false);
    case kWeightEntered:
      return FormatNumberText(m_weight.entered, 1, false);
    case kWeightDifference:
      return DifferenceText(m_weight);
    case kFatSaturated:
      return Figure(m_fat, 0);
    case kFatMono:
      return Figure(m_fat, 1);
    case kFatPoly:
      return Figure(m_fat, 2);
    case kFatTrans:
      return Figure(m_fat, 3);
    case kFatEstimated:
      return FormatNumberText(m_fat.estimated, 1, false);
    // The entered total fat is the fat that the weight test read.
    case kFatEntered:
      return Figure(m_weight, 1);
    case kFatDifference:
      return DifferenceText(m_fat);
    case kCaloriesProtein:
      return Figure(m_calories, 0);
    case kCaloriesCarbs:
      return Figure(m_calories, 1);
    case kCaloriesFat:
      return Figure(m_calories, 2);
    case kCaloriesAlcohol:
      return Figure(m_calories, 3);
    case kCaloriesEstimated:
      return FormatNumberText(m_calories.estimated, 1, false);
    case kCaloriesEntered:
      return FormatNumberText(m_calories.entered, 1, false);
    case kCaloriesDifference:
      return DifferenceText(m_calories);
    default:
      return {};
  }
}

COLORREF CFoodCalculator::FigureColor(int controlId) const {
  // The range tests rely on the enum values: 2156 to 2158 for weight and 2162 to 2164 for fat,
  // where the difference comes first. The calorie ids are compared singly because alcohol, 2171,
  // lies between entered, 2170, and the difference, 2172.
  if (controlId >= kWeightEstimated && controlId <= kWeightDifference) return GradeColor(m_weightGrade);
  if (controlId >= kFatDifference && controlId <= kFatEntered) return GradeColor(m_fatGrade);
  if (controlId == kCaloriesEstimated || controlId == kCaloriesEntered || controlId == kCaloriesDifference)
    return GradeColor(m_calorieGrade);
  // Marks "no colour set". It cannot be 0, because GradeColor returns 0, which is black, for a
  // neutral grade.
  return 0xFFFFFFFF;
}

COLORREF CFoodCalculator::GradeColor(int grade) {
  if (grade == 1) return kGreen;
  if (grade == -1) return kRed;
  return 0;
}

COLORREF CFoodCalculator::GetOverallColor() const {
  // Green needs all three grades, red just one: 1, 1, 0 gives 0, while 1, 0, -1 gives red.
  if (m_weightGrade == 1 && m_fatGrade == 1 && m_calorieGrade == 1) return kGreen;
  if (m_weightGrade == -1 || m_fatGrade == -1 || m_calorieGrade == -1) return kRed;
  return 0;
}

COLORREF CFoodCalculator::GetStoplightColor() const {
  const COLORREF color = GetOverallColor();
  // Before the first Recalculate all grades are 0, so the colour starts as yellow.
  return color == 0 ? kYellow : color;
}

}  // namespace editing
