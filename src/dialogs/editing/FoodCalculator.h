#pragma once
// The state of the Check Components window without widgets: the tolerance, how missing values
// count in each test, the three grades and the figures shown. The nutrients page owns one per
// page and paints its Check Data button in OverallColor.
#include <QString>

#include "dialogs/editing/ComponentChecks.h"
#include "platform/LogFont.h"

class CBaseFoodInterface;
class CPreferences;

namespace editing {

class CFoodCalculator {
 public:
  // Control ids of the figures, the tolerance and the three check boxes.
  enum Control {
    kTolerance = 1239,
    kMissingCalories = 1088,
    kMissingFat = 1354,
    kMissingWeight = 2182,
    kWeightProtein = 2150,
    kWeightFat = 2151,
    kWeightCarbs = 2152,
    kWeightAlcohol = 2153,
    kWeightWater = 2154,
    kWeightAsh = 2155,
    kWeightEstimated = 2156,
    kWeightEntered = 2157,
    kWeightDifference = 2158,
    kFatSaturated = 2159,
    kFatMono = 2160,
    kFatPoly = 2161,
    kFatDifference = 2162,
    kFatEstimated = 2163,
    kFatEntered = 2164,
    kFatTrans = 2165,
    kCaloriesProtein = 2166,
    kCaloriesCarbs = 2167,
    kCaloriesFat = 2168,
    kCaloriesEstimated = 2169,
    kCaloriesEntered = 2170,
    kCaloriesAlcohol = 2171,
    kCaloriesDifference = 2172,
  };

  static constexpr COLORREF kGreen = RGB(24, 162, 57);
  static constexpr COLORREF kRed = RGB(198, 12, 33);
  static constexpr COLORREF kYellow = RGB(255, 255, 0);

  explicit CFoodCalculator(const CBaseFoodInterface* food) : m_food(food) {}

  // The tolerance and the three check boxes from their preferences.
  void Load(const CPreferences& preferences);
  // An empty text keeps the tolerance; a whole number of 0 or more sets it; anything else is
  // refused (false) and the tolerance stays.
  bool SetToleranceText(const QString& text);
  int GetTolerance() const { return m_tolerance; }
  bool missingCaloriesAsZero = true;
  bool missingFatAsZero = true;
  bool missingWeightAsZero = true;

  // Stores the settings into the preferences and runs the three tests on the food.
  void Recalculate(CPreferences* preferences);

  int GetWeightGrade() const { return m_weightGrade; }
  int GetFatGrade() const { return m_fatGrade; }
  int GetCalorieGrade() const { return m_calorieGrade; }
  const ComponentCheckResult& GetWeightResult() const { return m_weight; }
  const ComponentCheckResult& GetFatResult() const { return m_fat; }
  const ComponentCheckResult& GetCalorieResult() const { return m_calories; }

  // The text of a figure control (one decimal, empty for a negative figure; a "%Difference"
  // is the ratio in percent, empty while its estimate is negative); empty for other ids.
  QString FigureText(int controlId) const;
  // The colour of a figure control's text: its test's grade colour for the three totals and the
  // difference; kDefaultColor (unset) for the others.
  COLORREF FigureColor(int controlId) const;

  static COLORREF GradeColor(int grade);
  // Green when every grade is 1, red when any is -1, else 0.
  COLORREF GetOverallColor() const;
  // The Check Data button's colour: the overall colour, 0 shown as yellow.
  COLORREF GetStoplightColor() const;

 private:
  const CBaseFoodInterface* m_food;
  int m_tolerance = 5;
  int m_weightGrade = 0;
  int m_fatGrade = 0;
  int m_calorieGrade = 0;
  ComponentCheckResult m_weight;
  ComponentCheckResult m_fat;
  ComponentCheckResult m_calories;
};

// "%.1f%%" of the ratio in percent (a ratio of -1 is shown as it is); empty when the estimate
// is negative.
QString DifferenceText(const ComponentCheckResult& result);

}  // namespace editing
