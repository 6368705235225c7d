#pragma once
// What kind of value a QVariant holds, as the layer's readers and writers tell them apart, and
// what of a text they keep.
#include <QString>
#include <QVariant>

namespace daxLayer {

// True for every integer type (never bool, a floating-point value or text).
bool IsInteger(const QVariant& v);

// A text as the layer stores and binds it: up to its first NUL character.
QString BeforeNul(const QString& text);

}  // namespace daxLayer
