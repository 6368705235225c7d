#pragma once
// What the "Recommendations" page does, without widgets: the nutrient keys it lists (all, or the
// nutrients to view), deleting every override after a question, the question about the
// calorie-dependent nutrients when the calories override changed, the source of calories taken
// from its dialog, and the row the focus moves on to after an edit.
#include "util/LongVector.h"

class CNutrientSelection;
class CPerson;
class CPreferences;
class CSourceOfCalories;

namespace reportframework {
class ReportModel;
}

class CPersonRecommendationsController {
 public:
  CPersonRecommendationsController(CPerson& person, bool readOnly);

  // All loaded nutrients or the nutrients to view, by category when the preferences say so;
  // never the weight and cost pseudo-nutrients.
  static CLongVector BuildNutrientKeys(bool showAll, const CPreferences& preferences,
                                       const CNutrientSelection& selection);

  // Asks, and on Yes removes every override; true when they were removed.
  bool DeleteOverrides();
  // When the calories override differs from the one last seen, asks whether to update the
  // calorie-dependent nutrients (Yes recomputes them within the tolerance); it is asked once
  // per change. Nothing for a read-only page.
  void CheckCalories(double tolerancePercent);
  // The accepted values of the source of calories dialog.
  void ApplySourceOfCalories(const CSourceOfCalories& sources, bool proteinByWeight);

  // The row after `from` whose cell in the column is editable; row 1 when none is.
  static int NextEditableRow(const reportframework::ReportModel& grid, int from, int column);

  static const char* DeleteQuestion();
  static const char* CaloriesQuestion();

 private:
  CPerson& m_person;
  bool m_readOnly;
  double m_calories;
};
