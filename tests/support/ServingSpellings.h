#pragma once
// A recipe's serving in the spellings the three imports of recipes read: an item element's
// serving measure (its quantity and gramWeight attributes), a delimited row's serving fields
// (11000 and 11001) and a text recipe's serving size (grams, or a count with its flag "T"). A
// serving that a format cannot state is null there. Each import runs the same table, and what
// it stores is the same whatever the format: a weight of 0 g or less is refused, a count of 0
// servings or below too (the item keeps one serving, the program's), a count that is no number
// is said as such by each reader and the item imported with the program's serving alike, and
// any other count the file states stays. One line each, never a failed run.

namespace testsupport {

struct ServingSpelling {
  const char* recipe;  // the recipe's name, and its user code after "EX-"
  const char* xmlQuantity;
  const char* xmlWeight;
  const char* delimitedQuantity;
  const char* delimitedMeasure;
  const char* textSize;
  const char* textCountsServings;
  // The serving measure stored, "<count> x <grams> g" (-1: no weight).
  const char* stored;
  // The refused weight or count as the log line quotes it ("0 g"); null when nothing is refused.
  const char* refused;
  // What is refused is the count of servings, not a weight.
  bool countRefused = false;
  // The count is no number: each reader says so in its own words, quoting the text (refused).
  bool noNumber = false;
};

// The line's words after the quoted serving where the count is refused.
inline constexpr const char* kCountRefused =
    " refused: a count of servings must be more than 0. The item is imported without it.";

inline constexpr ServingSpelling kServingSpellings[] = {
    {"Oat bowl", "1.000000", "250.000000", "250", "g", "250", "F", "1 x 250 g", nullptr},
    {"Rice bowl", "4.000000", "-1.000000", "4", "Serving", "4", "T", "4 x -1 g", nullptr},
    {"Corn bowl", "1.000000", "0.000000", "0", "g", "0", "F", "1 x -1 g", "0 g"},
    // Four servings whose weight the file gives as 0 g: only an item element can say so.
    {"Bean bowl", "4.000000", "0.000000", nullptr, nullptr, nullptr, nullptr, "4 x -1 g", "0 g"},
    // A count of none: no per-serving figure can be made of it.
    {"Lentil bowl", "0.000000", "-1.000000", "0", "Serving", "0", "T", "1 x -1 g", "0 servings", true},
    // A count below none is a number, refused as a count of none is.
    {"Millet bowl", "-2.000000", "-1.000000", "-2", "Serving", "-2", "T", "1 x -1 g", "-2 servings", true},
    {"Barley bowl", "0.000000", "-1.000000", "0/4", "Serving", "0.0", "T", "1 x -1 g", "0 servings", true},
    {"Rye bowl", "x", "-1.000000", "x", "Serving", "x", "T", "1 x -1 g", "x", false, true},
};

}  // namespace testsupport
