#pragma once
// What kind of value a QVariant holds, as the layer's readers and writers tell them apart.
#include <QVariant>

namespace daxLayer {

// True for every integer type (never bool, a floating-point value or text).
bool IsInteger(const QVariant& v);

}  // namespace daxLayer
