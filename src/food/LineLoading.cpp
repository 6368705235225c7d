#include "food/LineLoading.h"

#include <memory>

#include "database/PersistItemsUsed.h"
#include "food/BaseFoodInterface.h"
#include "food/NutrientFormatOption.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"
#include "util/ObjectKey.h"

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

int LinesTheReplacementDrops(const daxLayer::ConnectionPtr& conn, int replacedKey, const CBaseFoodInterface& replacement,
                             const QString& source, QStringList& sentences, QString& errorText) {
  std::vector<CPersist::ItemLineUse> uses;
  if (CPersist::GetLinesUsingItem(conn, replacedKey, uses, errorText) != 0) return 1;
  const bool sameKey = replacement.GetKey() == replacedKey;
  for (const CPersist::ItemLineUse& use : uses) {
    if (sameKey && WeighsLineAt(replacement, use.YieldKey, use.MeasureKey)) continue;
    const QString holder =
        use.HolderName.isEmpty() ? QStringLiteral("The item of the key %1").arg(use.HolderKey) : use.HolderName;
    const QString yieldName = GetYieldInfo(use.YieldKey).GetName();
    const QString yield =
        yieldName.isEmpty() ? QString::number(use.YieldKey) : QStringLiteral("%1 (%2)").arg(use.YieldKey).arg(yieldName);
    sentences << (sameKey ? QStringLiteral("Error: %1 uses %2 at the yield %3 by the measure \"%4\", which %5 does "
                                           "not have.")
                                .arg(holder, replacement.GetName(), yield, GetMeasureInfo(use.MeasureKey).GetName(),
                                     source)
                          : QStringLiteral("Error: %1 uses %2, and %3 would be stored under a key of its own, "
                                           "leaving that line counting nothing.")
                                .arg(holder, replacement.GetName(), source));
  }
  return 0;
}

QString ReplacementRefusedText(const CBaseFoodInterface& replacement, const QString& source) {
  const QString update =
      replacement.GetObjectType() == ObjRecipe ? QStringLiteral("a Recipe Update") : QStringLiteral("an Ingredient Update");
  return QStringLiteral("%1: not replaced: items use it at a yield or by a measure %2 does not have. An Update keeps "
                        "the item's yields and measures: change it with %3.")
      .arg(replacement.GetName(), source, update);
}
