/*
 * Keeps the process-wide list of measures in a map ordered by key. Storing fills it, and lookups
 * by key, place or text hand back copies. A failed lookup by place or text falls back to key 0,
 * which gives a default record unless a measure is stored under 0.
 */
#include <map>

#include "reference/ReferenceLists.h"
#include "util/CNumbers.h"
#include "util/KeyText.h"
#include "util/MeasureInfo.h"
#include "util/NumberText.h"

namespace {
std::map<int, CMeasureInfo>& Measures() {
  static std::map<int, CMeasureInfo> measures;
  return measures;
}
}  // namespace

bool StoreMeasureInfo(const CMeasureInfo& measure) {
  // A key already present keeps its first measure, and the answer is false.
  return Measures().emplace(measure.GetMeasureKey(), measure).second;
}

void ClearMeasureInfoList() { Measures().clear(); }

int GetMeasureCount() { return static_cast<int>(Measures().size()); }

CMeasureInfo GetMeasureInfo(int measureKey) {
  const auto& measures = Measures();
  auto it = measures.find(measureKey);
  return it == measures.end() ? CMeasureInfo() : it->second;
}

CMeasureInfo GetMeasureInfoAt(int index) {
  const auto& measures = Measures();
  if (index < 0 || index >= static_cast<int>(measures.size())) return GetMeasureInfo(0);
  // Walks the map from its start, so the cost grows with the index.
  return std::next(measures.begin(), index)->second;
}

CMeasureInfo FindMeasureInfo(const QString& text) {
  const QString trimmed = text.trimmed();
  // A number names a measure by its key, read as every key is: "5.5" names none, not 5.
  if (IsNumericText(trimmed)) {
    int key = 0;
    return GetMeasureInfo(ReadKeyText(trimmed, key) == KeyTextReading::Key ? key : 0);
  }
  for (const auto& [key, measure] : Measures()) {
    if (measure.GetName().compare(trimmed, Qt::CaseInsensitive) == 0 ||
        measure.GetAbbreviation().compare(trimmed, Qt::CaseInsensitive) == 0)
      return measure;
  }
  return GetMeasureInfo(0);
}
