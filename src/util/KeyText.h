#pragma once
// Reading the key of an item as a file gives it.
//
// Files write keys as other programs write numbers: "3000000000.0" from a spreadsheet,
// "12abc", "99999999999e0". The program's whole-number conversion reads the leading whole
// number of such a text (blanks, a sign, then digits up to the first other character) and cuts
// it to the 32-bit range, so that every key past the largest became the largest, 2,147,483,647,
// and its row replaced the item stored there. Keys are therefore judged here, on the number
// that conversion reads, in 64 bits and never cut; both imports judge every key-like value
// through these functions.
#include <QString>

// How a key column's text reads: a whole number of 1 to 2,147,483,647 (set into key) when the
// text is a number text (digits with at most one '.' or ',', blanks around them) whose fraction,
// if any, is zeros (the leading digits are the key, as the field's conversion reads it);
// OutOfRange when the leading whole number lies outside that range, whatever follows it;
// otherwise NotANumber.
enum class KeyTextReading { NotANumber, Key, OutOfRange };
KeyTextReading ReadKeyText(const QString& text, int& key);
// Whether the whole-number conversion takes the text's leading whole number as it stands:
// false when it lies beyond the 32-bit range and would be cut; true for a text without digits
// (the conversion gives 0).
bool KeyTextFitsConversion(const QString& text);
// The line that refuses a key outside that range: "The key <text> is outside the range of keys
// (1 to 2147483647)."
QString KeyOutOfRangeText(const QString& keyText);
