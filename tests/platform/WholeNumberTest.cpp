#include <gtest/gtest.h>

#include <QString>
#include <limits>

#include "platform/WholeNumber.h"
#include "support/PrintQString.h"

using platform::StrToInt64;
using platform::StrToLong;

// strtol's reading: C white space, a sign, digits up to the first other character; no digits
// give 0 and an end of 0; values beyond the range saturate.
TEST(WholeNumber, ReadsLikeStrtol) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const struct {
    const char* text;
    int value;
    int end;
  } cases[] = {
      {"42", 42, 2},
      {" \t\r\n\v\f-17x", -17, 9},
      {"+8.5", 8, 2},
      {"", 0, 0},
      {"-", 0, 0},
      {"+ 5", 0, 0},
      {"abc", 0, 0},
      {"2147483647", kMax, 10},
      {"2147483648", kMax, 10},
      {"-2147483648", kMin, 11},
      {"-2147483649", kMin, 11},
      {"99999999999999999999 1", kMax, 20},
      {"\xC2\xA0"
       "5",
       0, 0},  // a no-break space is not C white space
  };
  for (const auto& c : cases) {
    int end = -1;
    EXPECT_EQ(StrToLong(QString::fromUtf8(c.text), &end), c.value) << c.text;
    EXPECT_EQ(end, c.end) << c.text;
  }
  EXPECT_EQ(StrToInt64(u"-9223372036854775808"), std::numeric_limits<qint64>::min());
  EXPECT_EQ(StrToInt64(u"9223372036854775808"), std::numeric_limits<qint64>::max());
  EXPECT_EQ(StrToInt64(u" 4294967296"), qint64(4294967296));
}
