#pragma once
// Reading the key of an item, and any whole number, as a file or a person gives it.
//
// Files write keys as other programs write numbers: "3000000000.0" from a spreadsheet,
// "12abc", "99999999999e0". A leading-digits conversion reads the leading whole number of such
// a text (blanks, a sign, then digits up to the first other character) and cuts it to the
// 32-bit range, so that every key past the largest became the largest, 2,147,483,647, and its
// row replaced the item stored there, and "2600050.7" named item 2600050. Every reader of keys
// and whole numbers (the delimited and the XML imports, key files, the clipboard, the windows'
// fields) reads them here, by one rule: the blanks around the text by the number readers' rule
// (util/NumberText.h, IsNumberBlank), digits whose fraction, if any, is zeros ("2999001.0" is
// what a spreadsheet writes of 2999001), and nothing else.
#include <QString>
#include <QStringView>

// How a whole-number text reads: Number (set into value) for digits with at most one '.' or
// ',' whose fraction is zeros, after an optional '-' ("12", "-1", "2999001.0", "2999001,00"),
// within the int range; BeyondRange when the text's leading whole number (a sign, then the
// digits it starts with) lies beyond the int range, whatever follows it ("3000000000.0",
// "99999999999e0"): a leading-digits conversion would cut it to another number; otherwise
// NotANumber ("12.5", "12abc", "+12", "0x10", "1e3", "" and "1,000", whose comma may part
// thousands).
enum class WholeNumberReading { NotANumber, Number, BeyondRange };
WholeNumberReading ReadWholeNumber(QStringView text, int& value);
// Whether the text reads as a whole number (set into value); value untouched otherwise.
inline bool ReadWholeNumberText(QStringView text, int& value) {
  return ReadWholeNumber(text, value) == WholeNumberReading::Number;
}
// Whether the text reads as a whole number without a sign ("12", "12.0"; "-0" and "-1" do not),
// set into value; value untouched otherwise.
bool ReadUnsignedWholeNumberText(QStringView text, int& value);

// How a key column's text reads: a key of 1 to 2,147,483,647 (set into key) when the text is a
// whole number without a sign (ReadWholeNumber); OutOfRange when it is a whole number outside
// that range (0), or its leading whole number lies beyond the int range, whatever follows it;
// otherwise NotANumber (a sign included: "-0" and "-1" are no key, as "+12" is none).
enum class KeyTextReading { NotANumber, Key, OutOfRange };
KeyTextReading ReadKeyText(QStringView text, int& key);
// The line that refuses a key outside that range: "The key <text> is outside the range of keys
// (1 to 2147483647)."
QString KeyOutOfRangeText(const QString& keyText);

// A flag of a delimited or text file: "T" or "F", in either case, and nothing else (the readers
// of a column say what they do with an empty one). Whether the text is one (set into flag); flag
// untouched otherwise: "TRUE", "Yes" or "1" are no flag of these files, and were read as F.
bool ReadFlagText(QStringView text, bool& flag);
