#pragma once
// What kind of value a QVariant holds, as the layer's readers and writers tell them apart, what
// of a text they keep, and an error text as one line.
#include <QString>
#include <QVariant>

namespace daxLayer {

// True for every integer type (never bool, a floating-point value or text).
bool IsInteger(const QVariant& v);

// A text as the layer stores and binds it, the same on every backend: up to its first NUL
// character, without the byte-order marks (U+FEFF) at its start. SQLite ends a text at a NUL and
// takes a leading mark of a text bound as UTF-16 for a byte-order mark and drops it; PostgreSQL
// would keep both, and one text would be two items.
QString StoredText(const QString& text);

// A text of several lines (a driver's error, the layer's error text) as one line of a log: its
// lines joined by blanks, the blanks around each taken off. A text of one line stays as it is.
QString OneLineText(const QString& text);

}  // namespace daxLayer
