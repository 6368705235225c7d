#include "dialogs/editing/WeightPlanController.h"

#include "person/PersonProfile.h"
#include "util/DisplayTexts.h"

namespace {

// The most a plan may change per week, in pounds.
constexpr double kMaximumPoundsPerWeek = 2.00201;

}  // namespace

CWeightPlanController::CWeightPlanController(CPersonProfile& profile, int unit, int decimals)
    : m_profile(profile), m_unit(unit), m_decimals(decimals) {}

QString CWeightPlanController::UnitText() const {
  return m_unit == profileunit::kKilogramsCentimetres ? QStringLiteral("kg") : QStringLiteral("lb.");
}

QString CWeightPlanController::DesiredWeightText() const {
  return FormatNumberText(m_profile.GetDesiredWeight().GetWeight(m_unit), m_decimals, false);
}

QString CWeightPlanController::WeightPerWeekText() const {
  return FormatNumberText(m_profile.GetWeightChangePerWeek().GetWeight(m_unit), m_decimals, false);
}

QString CWeightPlanController::MissingMessage() {
  return QStringLiteral(
      "Please enter a value for BOTH Desired Weight and the Amount Per Week (or clear both fields to remove any "
      "weight gain/loss adjustment)");
}

QString CWeightPlanController::LimitMessage() const {
  // The limit is 2.00201 lb: in kilograms 0.90809, so .908 passes and .909 does not; the message
  // names the figure that passes.
  if (m_unit == profileunit::kKilogramsCentimetres)
    return QStringLiteral("Per week weight gain / loss must be less than or equal to .908 kilograms per week.");
  return QStringLiteral("Per week weight gain / loss must be less than or equal to 2 pounds per week.");
}

PageProblem CWeightPlanController::Store(const QString& desired, const QString& perWeek) {
  const bool noDesired = desired.trimmed().isEmpty();
  const bool noPerWeek = perWeek.trimmed().isEmpty();
  if (noDesired && noPerWeek) {
    m_profile.SetDesiredWeight(CWeightValue());
    m_profile.SetWeightChangePerWeek(CWeightValue());
    return {};
  }
  if (noDesired) return PageProblem::Invalid(MissingMessage(), DesiredWeight, platform::PromptIcon::Warning);
  if (noPerWeek) return PageProblem::Invalid(MissingMessage(), WeightPerWeek, platform::PromptIcon::Warning);

  CWeightValue desiredWeight;
  if (!desiredWeight.SetFromText(desired, m_unit)) return PageProblem::Invalid(MissingMessage(), DesiredWeight);
  m_profile.SetDesiredWeight(desiredWeight);

  CWeightValue weekly;
  if (!weekly.SetFromText(perWeek, m_unit)) return PageProblem::Invalid(MissingMessage(), WeightPerWeek);
  if (weekly.GetWeight(profileunit::kPoundsInches) > kMaximumPoundsPerWeek)
    return PageProblem::Invalid(LimitMessage(), WeightPerWeek);
  m_profile.SetWeightChangePerWeek(weekly);

  m_profile.SetGainLossIsGain(m_profile.GetCurrentWeight().GetWeight(m_unit) < desiredWeight.GetWeight(m_unit));
  // The person's whole check (name, logs, profile) is the save's: here it could only refuse,
  // without a word, for values this page does not show.
  return {};
}
