/*
 * Converts a person's calorie percentages between stored numbers and the texts of the dialog, and
 * checks them. Read is the common gate: Accept and SetAsDefault both go through it before they
 * store anything, the first in this controller's members, the second in the preferences. The
 * profile is only read, in the constructor.
 */
#include "dialogs/editing/SourceOfCaloriesController.h"

#include "person/PersonProfile.h"
#include "settings/Preferences.h"
#include "util/KeyText.h"
#include "util/NumberText.h"

namespace {

// A negative percentage is shown as an empty field.
QString Text(int value) { return value < 0 ? QString() : QString::number(value); }

// The initialiser is positional, so its order must follow the members of Values.
CSourceOfCaloriesController::Values ValuesOf(const CSourceOfCalories& s, bool byWeight) {
  return {Text(s.GetProteinPercent()),
          Text(s.GetCarbohydratePercent()),
          Text(s.GetSaturatedFatPercent()),
          Text(s.GetMonounsaturatedFatPercent()),
          Text(s.GetPolyunsaturatedFatPercent()),
          Text(s.GetFatPercent()),
          byWeight};
}

// A whole number from 0 to 100, as the edits take it.
bool ReadPercent(const QString& text, int& value) {
  // Starting from -1 means a text that yields no number fails the range test.
  value = -1;
  return ReadWholeNumberText(text, value) && value >= 0 && value <= 100;
}

}  // namespace

CSourceOfCaloriesController::CSourceOfCaloriesController(const CPersonProfile& profile, bool readOnly)
    : m_readOnly(readOnly),
      m_shown(ValuesOf(profile.GetSourceOfCalories(), profile.GetCalcProteinByWeight())),
      m_sources(profile.GetSourceOfCalories()),
      m_proteinByWeight(profile.GetCalcProteinByWeight()) {}

QString CSourceOfCaloriesController::SumMessage() {
  return QStringLiteral(
      "Protein, Carbohydrate and Fat percentages must total 100 % and Saturated, Mono and Poly Fat must total the "
      "Fat percentage total.");
}

QString CSourceOfCaloriesController::SavedMessage() {
  return QStringLiteral("The current settings have been saved as the program defaults.");
}

QString CSourceOfCaloriesController::RestoredMessage() {
  return QStringLiteral("The program settings have been reset to their original configuration.");
}

// Writes sources before the total is checked, so it can hold refused percentages when a problem is
// returned. Both callers therefore pass a local object and copy it only on success.
PageProblem CSourceOfCaloriesController::Read(const Values& values, CSourceOfCalories& sources) const {
  // In the order of the dialog's controls, so the first refused is the one the user reaches first.
  const struct {
    const QString& text;
    int control;
  } fields[] = {{values.protein, Protein},     {values.carbohydrate, Carbohydrate},
                {values.saturated, Saturated}, {values.mono, Mono},
                {values.poly, Poly},           {values.fat, Fat}};
  // read[i] belongs to fields[i], and the unpacking below depends on that order.
  int read[6] = {};
  for (int i = 0; i < 6; ++i) {
    if (!ReadPercent(fields[i].text, read[i]))
      return PageProblem::Invalid(QStringLiteral("Please enter an integer between 0 and 100."), fields[i].control,
                                  platform::PromptIcon::Warning);
  }
  const int protein = read[0], carbohydrate = read[1], saturated = read[2], mono = read[3], poly = read[4],
            fat = read[5];
  // Set takes the percentages in another order than the fields, and as all are int, a swapped pair
  // would still compile. As SumMessage words the rule, protein 20, carbohydrate 50 and fat 30
  // total 100, with saturated 10, mono 15 and poly 5 making up the 30.
  sources.Set(carbohydrate, fat, mono, poly, saturated, protein);
  if (!sources.IsValid()) return PageProblem::Invalid(SumMessage(), 0, platform::PromptIcon::Warning);
  return {};
}

PageProblem CSourceOfCaloriesController::Accept(const Values& values) {
  // Read-only, nothing could be changed: OK ends with the values shown.
  if (m_readOnly) return {};
  CSourceOfCalories sources;
  const PageProblem problem = Read(values, sources);
  if (!problem.valid) return problem;
  // Both members change together and only after a successful read, so a refused OK leaves the
  // earlier values in place.
  m_sources = sources;
  m_proteinByWeight = values.proteinByWeight;
  return {};
}

// Leaves the controller's own values alone: the person's settings still need Accept.
PageProblem CSourceOfCaloriesController::SetAsDefault(const Values& values, CPreferences& preferences) const {
  // Defaults that do not add up would be reset when the preferences are written, and every new
  // person would get them: they are checked as OK checks them.
  CSourceOfCalories sources;
  const PageProblem problem = Read(values, sources);
  if (!problem.valid) return problem;
  preferences.SetSourceOfCalories(sources);
  preferences.SetCalcProteinByWeight(values.proteinByWeight);
  // This result is valid and still carries a message, unlike the empty success of Accept.
  return {true, SavedMessage(), 0, platform::PromptIcon::Information};
}

// Returns the built-in percentages as texts, with protein by weight on, and stores nothing.
CSourceOfCaloriesController::Values CSourceOfCaloriesController::Defaults() {
  CSourceOfCalories defaults;
  defaults.SetDefaults();
  return ValuesOf(defaults, true);
}
