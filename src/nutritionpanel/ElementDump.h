#pragma once
// A readable dump of an element tree, one line per element in drawing order, indented by depth:
// its kind, its position in its parent, its measured size and, for text elements, its text
// with line feeds shown as "\n". Tests compare panels with it.
#include <QStringList>

#include "nutritionpanel/Element.h"

namespace nutritionpanel {

QStringList DumpElementTree(CElement& root, platform::Canvas& dc);

}  // namespace nutritionpanel
