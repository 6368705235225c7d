#pragma once
// The face that the panels fit their texts in.
#include <QString>

namespace nutritionpanel {

inline const QString kArial = QStringLiteral("Arial");

}  // namespace nutritionpanel
