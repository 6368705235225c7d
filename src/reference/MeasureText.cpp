#include "reference/MeasureText.h"
#include "reference/ReferenceLists.h"
#include "util/KeyText.h"
#include "util/MeasureInfo.h"
#include "util/NumberText.h"

namespace {
// The first measure whose name, or else abbreviation, equals the text; 0 when none does.
int FirstMatch(const QString& text) {
  for (int i = 0; i < GetMeasureCount(); ++i) {
    const CMeasureInfo m = GetMeasureInfoAt(i);
    if (m.GetName().compare(text, Qt::CaseInsensitive) == 0 ||
        m.GetAbbreviation().compare(text, Qt::CaseInsensitive) == 0)
      return m.GetMeasureKey();
  }
  return 0;
}
}  // namespace

int FindMeasureKey(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return 0;
  if (IsNumericText(trimmed)) {
    // A number names a measure by its key, read as every key is: "5.5" names none, not 5.
    int key = 0;
    return ReadKeyText(trimmed, key) == KeyTextReading::Key ? key : 0;
  }
  // The whole text is tried against every measure before the plural is taken off, so that a
  // measure whose own name ends in "s" is found by its name wherever it stands in the list.
  if (const int key = FirstMatch(trimmed)) return key;
  QString singular = trimmed;
  while (singular.endsWith(QLatin1Char('s'))) singular.chop(1);
  if (singular.isEmpty() || singular == trimmed) return 0;
  return FirstMatch(singular);
}
