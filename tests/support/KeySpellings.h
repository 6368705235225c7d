#pragma once
// The texts of keys and values as files spell them, which the delimited and the XML import's
// tests share.
//
// Key texts that no stored item can have, in the spellings that files hold: a spreadsheet's
// number with a fraction, digits followed by other text, a number with an exponent, and the
// first number past the largest key, bare and in its text qualifiers. The whole-number
// conversion reads the leading digits of each, beyond 2,147,483,647; cut to that largest key,
// such a row would replace the item stored there. Both imports run the same table beside an
// item at 2,147,483,647.
#include <span>

namespace testsupport {

constexpr int kLargestKey = 2147483647;

struct KeySpelling {
  // The key as the delimited file's row holds it (comma separated, double-quote qualifier).
  const char* delimited;
  // The key as an element's attribute holds it; null where the spelling is the delimited
  // file's own (qualifiers belong to that format).
  const char* attribute;
  // The key that the range line names.
  const char* named;
};

inline constexpr KeySpelling kKeysBeyondTheRange[] = {
    {"3000000000.0", "3000000000.0", "3000000000.0"},    {"3000000002abc", "3000000002abc", "3000000002abc"},
    {"99999999999e0", "99999999999e0", "99999999999e0"}, {"2147483648", "2147483648", "2147483648"},
    {"\"2147483648\"", nullptr, "2147483648"},           {"\" 2147483648.00\"", nullptr, "2147483648.00"},
};

// A user code that a stored item holds ("AA"), in the spellings files give it: in another case,
// with blanks before or after it, inside the delimited file's qualifiers. A code is stored
// without the blanks around it and compared without regard to case, as the unique index of user
// codes compares it: every spelling is the held code. Each import finds the item by it, and makes
// a new item of a key of its own with it without the code, with the line that says so, never
// meeting the index's refusal. Both imports run the same table beside an item holding "AA".
struct UserCodeSpelling {
  // As a delimited row holds it (comma separated, double-quote qualifier).
  const char* delimited;
  // As an element's attribute holds it; null where the spelling is the delimited file's own.
  const char* attribute;
  // The code as the lines name it: the file's text without its qualifiers.
  const char* named;
};

inline constexpr char kHeldUserCode[] = "AA";

inline constexpr UserCodeSpelling kHeldUserCodeSpellings[] = {
    {"AA", "AA", "AA"},
    {"aa", "aa", "aa"},
    {"AA ", "AA ", "AA "},
    {" AA", " AA", " AA"},
    {"  aA  ", "  aA  ", "  aA  "},
    {"\" Aa\"", nullptr, " Aa"},
    {"\"aa \"", nullptr, "aa "},
    // After a byte-order mark, as a line of a file joined after another's start holds it: the
    // mark is no part of a code on either backend. Inside the delimited file's qualifiers the
    // line names the text as given, as it names " Aa".
    {"\xEF\xBB\xBF"
     "AA",
     "\xEF\xBB\xBF"
     "AA",
     "AA"},
    {"\xEF\xBB\xBF"
     "aa",
     "&#xFEFF;aa", "aa"},
    {"\"\xEF\xBB\xBF"
     "aA\"",
     nullptr,
     "\xEF\xBB\xBF"
     "aA"},
};

// A user code and a name of Greek capitals ending in a sigma, as stored items hold them, in the
// spellings that are the same text without regard to case: small letters with the final sigma or
// with a sigma (case folding makes the two one, and so does the program), another case, a tab
// after them (as a cell copied from a spreadsheet brings it), inside the delimited file's
// qualifiers. Both backends compare them as the program does: each import finds the stored item by
// every spelling on both, where SQLite and PostgreSQL each kept some of them apart before. Both
// imports run the same tables.
inline constexpr char kHeldGreekUserCode[] = "ΑΣ";

inline constexpr UserCodeSpelling kHeldGreekUserCodeSpellings[] = {
    {"ΑΣ", "ΑΣ", "ΑΣ"}, {"ας", "ας", "ας"},         {"ασ", "ασ", "ασ"},
    {"Ας", "Ας", "Ας"}, {"ΑΣ\t", "ΑΣ&#9;", "ΑΣ\t"}, {"\"ας\t\"", nullptr, "ας\t"},
};

// A name's spelling, in the delimited row, the attribute and the lines, as a code's.
using NameSpelling = UserCodeSpelling;

inline constexpr char kHeldGreekName[] = "ΟΔΟΣ";

inline constexpr NameSpelling kHeldGreekNameSpellings[] = {
    {"ΟΔΟΣ", "ΟΔΟΣ", "ΟΔΟΣ"}, {"οδος", "οδος", "οδος"},         {"οδοσ", "οδοσ", "οδοσ"},
    {"Οδος", "Οδος", "Οδος"}, {"ΟΔΟΣ\t", "ΟΔΟΣ&#9;", "ΟΔΟΣ\t"}, {"\"οδος\t\"", nullptr, "οδος\t"},
};

// The held user codes with their spellings, each with the key of the item that holds it.
struct HeldUserCode {
  const char* held;
  std::span<const UserCodeSpelling> spellings;
  int holder;
};

inline constexpr HeldUserCode kHeldUserCodes[] = {
    {kHeldUserCode, kHeldUserCodeSpellings, 2999001},
    {kHeldGreekUserCode, kHeldGreekUserCodeSpellings, 2999002},
};

// Texts of a nutrient column that are no number, as sources write a missing value or a typo
// gives one: the item has no value for the nutrient, as for an empty text, and the run writes a
// warning naming the item, the field and the text, once per field and item, leaving the run's
// status as it was.
inline constexpr const char* kNutrientTextsNoNumber[] = {"abc", "N/A", "--", "1.2.3", "12abc",
                                                         "-5",  "+5",  "-0", "-0.0"};

}  // namespace testsupport
