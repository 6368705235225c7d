#pragma once
// The names of the interchange file's elements that both the export and the import use.
#include <QString>

namespace xml {

inline const QString kNutrientNode = QStringLiteral("nutrientNode");

}  // namespace xml
