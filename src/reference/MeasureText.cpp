#include "reference/MeasureText.h"
#include "reference/ReferenceLists.h"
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
    // Read like strtol: the leading digits.
    int digits = 0;
    while (digits < trimmed.size() && trimmed[digits].isDigit()) ++digits;
    bool ok = false;
    const long key = trimmed.left(digits).toLong(&ok);
    return ok && key > 0 && key <= 0x7fffffff ? static_cast<int>(key) : 0;
  }
  // The whole text is tried against every measure before the plural is taken off, so that a
  // measure whose own name ends in "s" is found by its name wherever it stands in the list.
  if (const int key = FirstMatch(trimmed)) return key;
  QString singular = trimmed;
  while (singular.endsWith(QLatin1Char('s'))) singular.chop(1);
  if (singular.isEmpty() || singular == trimmed) return 0;
  return FirstMatch(singular);
}
