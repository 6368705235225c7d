#pragma once
// Placeholder for the number test of the number-text helpers until they are merged.
#include <QString>

namespace util {
// After trimming white space the text is not empty and holds only digits with at most one
// '.' or ','.
bool IsNumericText(const QString& text);
}  // namespace util
