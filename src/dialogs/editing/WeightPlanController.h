#pragma once
// What the "Weight Gain/Loss" page does with a person's weight plan, without widgets: the
// desired weight and the weekly change shown and read in the preferred unit (pounds, or
// kilograms when the unit is metric), the checks, and the plan stored into the profile.
#include <QString>

#include "windowbase/PageProblem.h"

class CPersonProfile;

class CWeightPlanController {
 public:
  enum Control { DesiredWeight = 1239, WeightPerWeek = 1256 };

  // unit: profileunit::kPoundsInches or kKilogramsCentimetres; decimals for the shown values.
  CWeightPlanController(CPersonProfile& profile, int unit, int decimals);

  int Unit() const { return m_unit; }
  // "kg" or "lb.".
  QString UnitText() const;
  // The stored plan in the preferred unit; an unset value shows empty.
  QString DesiredWeightText() const;
  QString WeightPerWeekText() const;

  // Checks the two texts and stores what passes: both empty remove the plan; a valid desired
  // weight is stored even when the weekly change is then refused. A stored plan also sets
  // whether it is a gain (current weight below the desired one).
  PageProblem Store(const QString& desired, const QString& perWeek);

  static QString MissingMessage();
  QString LimitMessage() const;

 private:
  CPersonProfile& m_profile;
  int m_unit;
  int m_decimals;
};
