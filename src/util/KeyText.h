#pragma once
// Reading the key of an item as a file gives it.
#include <QString>

// How the text reads: no whole number (blanks around it aside), a stored item's key (1 to
// 2,147,483,647, set into key), or a whole number outside that range. The number is read in 64
// bits and never cut, so 2147483648 is not taken for 2147483647.
enum class KeyTextReading { NotANumber, Key, OutOfRange };
KeyTextReading ReadKeyText(const QString& text, int& key);
// The line that refuses a key outside that range: "The key <text> is outside the range of keys
// (1 to 2147483647)."
QString KeyOutOfRangeText(const QString& keyText);
