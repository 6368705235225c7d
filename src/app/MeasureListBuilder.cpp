/*
 * Collects measures from the reference list and from the yield into one vector, with a set of keys
 * keeping out repeats, then sorts the vector by key.
 */
#include "app/MeasureListBuilder.h"

#include <algorithm>
#include <set>

#include "food/BaseFoodProperty.h"
#include "reference/ReferenceLists.h"

std::vector<CMeasureInfo> BuildMeasureList(const CBaseFoodProperty* yield) {
  std::vector<CMeasureInfo> list;
  std::set<int> keys;
  auto add = [&](const CMeasureInfo& m) {
    if (keys.insert(m.GetMeasureKey()).second) list.push_back(m);
  };
  auto addType = [&](int type) {
    for (int i = 0; i < GetMeasureCount(); ++i) {
      const CMeasureInfo m = GetMeasureInfoAt(i);
      if (m.GetMeasureType() == type) add(m);
    }
  };
  addType(1);
  if (yield) {
    for (int i = 0; i < yield->GetMeasureCount(); ++i) {
      const CMeasureInfo m = yield->GetMeasureAt(i).GetMeasureInfo();
      // A yield with several volume measures runs addType(2) for each; the key set drops the
      // repeats, so the result equals one run.
      if (m.GetMeasureType() == 2)
        addType(2);
      else if (m.GetMeasureType() != 1)
        add(m);
    }
  }
  std::sort(list.begin(), list.end(),
            [](const CMeasureInfo& a, const CMeasureInfo& b) { return a.GetMeasureKey() < b.GetMeasureKey(); });
  return list;
}
