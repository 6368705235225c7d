#pragma once
// The key of a measure named by text (a measure key's name is util's GetMeasureName, which
// answers through the display services the application fills from these lists).
#include <QString>

// The key of the measure a text names: a number text is the key itself (a negative number
// gives 0); otherwise the first measure, in key order, whose name or abbreviation equals the
// trimmed text without regard to case, and failing that the first whose name or abbreviation
// equals the text without its trailing "s" characters ("Cups" finds "Cup"). 0 when none does.
int FindMeasureKey(const QString& text);
// The same lookup, under the name the import's field assignment uses.
inline int MeasureKeyFromText(const QString& text) { return FindMeasureKey(text); }
