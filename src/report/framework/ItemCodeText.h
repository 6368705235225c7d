#pragma once
// The text of an item's maker's or USDA code in a report cell: empty unless the code is positive.
#include <QString>

namespace reportframework {

inline QString CodeText(int code) { return code > 0 ? QString::number(code) : QString(); }

}  // namespace reportframework
