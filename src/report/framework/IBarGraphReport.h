#pragma once
// What the bar-graph report answers its diet-adequacy column: its values and recommendations,
// the EAR of a nutrient and whether it is comparing with the EARs.
#include "report/framework/INutrientListRecommendationReport.h"

class IBarGraphReport : public INutrientListRecommendationReport {
 public:
  // The EAR value of the key; negative when there is none.
  virtual double GetEARValue(int nutrientKey) const = 0;
  // Whether the report shows the diet-adequacy comparison (its own mode).
  virtual bool IsShowingDietAdequacy() const = 0;
};
