#pragma once
// Key texts that no stored item can have, in the spellings that files hold: a spreadsheet's
// number with a fraction, digits followed by other text, a number with an exponent, and the
// first number past the largest key, bare and in its text qualifiers. The whole-number
// conversion reads the leading digits of each, beyond 2,147,483,647; cut to that largest key,
// such a row would replace the item stored there. Both imports run the same table beside an
// item at 2,147,483,647.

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
    {"3000000000.0", "3000000000.0", "3000000000.0"},
    {"3000000002abc", "3000000002abc", "3000000002abc"},
    {"99999999999e0", "99999999999e0", "99999999999e0"},
    {"2147483648", "2147483648", "2147483648"},
    {"\"2147483648\"", nullptr, "2147483648"},
    {"\" 2147483648.00\"", nullptr, "2147483648.00"},
};

}  // namespace testsupport
