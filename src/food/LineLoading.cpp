#include "food/LineLoading.h"

#include <memory>

#include "food/BaseFoodInterface.h"
#include "food/NutrientFormatOption.h"
#include "reference/ReferenceLists.h"

bool WeighsLineAt(const CBaseFoodInterface& item, int yieldKey, int measureKey) {
  std::unique_ptr<CBaseFoodInterface> copy = item.Clone();
  if (!copy) return false;
  copy->SetYieldKey(yieldKey);
  if (!copy->GetProperty(yieldKey)) return false;
  // A line that names no measure is weighed by none: its yield is all there is to keep.
  if (measureKey <= 0) return true;
  const CMeasureInfo measure = GetMeasureInfo(measureKey);
  if (!copy->IsMeasureAllowed(measure)) return false;
  CNutrientFormatOption request(1.0, measureKey, CNutrientFormatOption::kPlain,
                                CNutrientFormatOption::kStoredElseComputed);
  return copy->GetWeight(request) >= 0.0;
}
