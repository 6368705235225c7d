/*
 * Handles the decisions behind a person's recommendations: which nutrients to list, when to ask
 * before overrides are deleted or recalculated, and which grid row to edit next. The calories read
 * at construction are the reference that CheckCalories compares with later.
 */
#include "dialogs/editing/PersonRecommendationsController.h"

#include "person/Person.h"
#include "platform/Prompt.h"
#include "reference/NutrientSelection.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportRecord.h"
#include "settings/Preferences.h"

CPersonRecommendationsController::CPersonRecommendationsController(CPerson& person, bool readOnly)
    : m_person(person), m_readOnly(readOnly), m_calories(person.GetRecommendation(0, RecommendUserOnly)) {}

const char* CPersonRecommendationsController::DeleteQuestion() {
  return "Are you sure you want to delete all overrides?\nThis operation cannot be undone!";
}

const char* CPersonRecommendationsController::CaloriesQuestion() {
  return "Calories changed. Do you wish to update the Calorie dependent nutrients?";
}

// The two excluded keys are left out of both lists. The sort order preference applies only to the
// full list; the user's selection is given just the category setting.
CLongVector CPersonRecommendationsController::BuildNutrientKeys(bool showAll, const CPreferences& preferences,
                                                                const CNutrientSelection& selection) {
  const bool categories = preferences.ShowNutrientCategories == 1;
  CLongVector excluded;
  excluded.Add(1001);
  excluded.Add(1000);
  if (!showAll) return selection.GetNutrientsToView(categories, &excluded);
  NutrientListOptions options;
  options.GroupByCategory = categories;
  options.Ascending = preferences.NutrientsToViewSortOrder == 1;
  return GetAvailableNutrientKeys(options, nullptr, &excluded);
}

bool CPersonRecommendationsController::DeleteOverrides() {
  const platform::PromptAnswer answer = platform::AskYesNo(
      QString::fromLatin1(DeleteQuestion()), platform::PromptAnswer::No, QString(), platform::PromptIcon::Warning);
  if (answer != platform::PromptAnswer::Yes) return false;
  m_person.ClearUserRecommendations();
  return true;
}

// The reference moves on after either answer, so one change is asked about once: from 2000 to 2200
// the question comes up, and the next call compares 2200 with 2200 and returns.
void CPersonRecommendationsController::CheckCalories(double tolerancePercent) {
  if (m_readOnly) return;
  const double calories = m_person.GetRecommendation(0, RecommendUserOnly);
  if (calories == m_calories) return;
  if (platform::AskYesNo(QString::fromLatin1(CaloriesQuestion()), platform::PromptAnswer::No) ==
      platform::PromptAnswer::Yes)
    m_person.SetMacroRecommendations(tolerancePercent);
  m_calories = calories;
}

void CPersonRecommendationsController::ApplySourceOfCalories(const CSourceOfCalories& sources, bool proteinByWeight) {
  m_person.GetProfile().SetSourceOfCalories(sources);
  m_person.GetProfile().SetCalcProteinByWeight(proteinByWeight);
}

// The search starts below the given row and does not wrap round. With 5 rows and from at 4 the
// loop does not run, and the result is the fixed row 1, which is not tested for being editable.
int CPersonRecommendationsController::NextEditableRow(const reportframework::ReportModel& grid, int from, int column) {
  const auto& rows = grid.GetRows();
  for (int row = from + 1; row < static_cast<int>(rows.size()); ++row)
    if (grid.IsCellEditable(*rows[row], column)) return row;
  return 1;
}
