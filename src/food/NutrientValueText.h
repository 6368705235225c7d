#pragma once
// The text of a nutrient value as files give it (a column of a delimited file, the value of an
// XML file's nutrient element), read by one rule in every import. A decimal (with a point or a
// decimal comma, and an exponent if any: TextToDouble) or a fraction of 0 or more is the value;
// an empty text is no value. A text that is no number ("abc", "N/A", "--", "12abc", "-5", and
// "1,000", whose comma may part thousands) is not read: the item keeps the value it has (a new
// item none), and the import says so in a warning that names the text, in the same words
// everywhere.
#include <QString>

// The value of the text (-1 for no value); false for a text that is no number.
bool ReadNutrientValueText(const QString& text, double& value);
// The words of the warning that follow the nutrient's name: the text, quoted, is not a number,
// and what the item has instead: no value (a new item), or the value it had (an item updated).
QString NutrientTextNoNumber(const QString& text, bool keepsItsValue = false);
