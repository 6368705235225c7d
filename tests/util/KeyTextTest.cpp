// Keys judged on the number that the whole-number conversion reads from them, before it cuts it.
#include <gtest/gtest.h>

#include "util/KeyText.h"

TEST(KeyText, KeysAreJudgedOnTheLeadingNumberTheConversionReads) {
  const struct {
    const char* text;
    KeyTextReading reading;
    int key;  // for Key
    bool fits;
  } cases[] = {
      {"2147483647", KeyTextReading::Key, 2147483647, true},
      {" 2999001 ", KeyTextReading::Key, 2999001, true},
      // A spreadsheet's number, with a point or the comma of other locales: a fraction of zeros
      // is the whole number; any other fraction is no key (its whole part names another item).
      {"2999001.0", KeyTextReading::Key, 2999001, true},
      {"2999001,00", KeyTextReading::Key, 2999001, true},
      {"2999001.5", KeyTextReading::NotANumber, 0, true},
      {"2147483647.9", KeyTextReading::NotANumber, 0, true},
      {"12,5", KeyTextReading::NotANumber, 0, true},
      // Past the largest key, whatever follows the digits.
      {"2147483648", KeyTextReading::OutOfRange, 0, false},
      {"3000000000.0", KeyTextReading::OutOfRange, 0, false},
      {"3000000002abc", KeyTextReading::OutOfRange, 0, false},
      {"99999999999e0", KeyTextReading::OutOfRange, 0, false},
      {"99999999999999999999999", KeyTextReading::OutOfRange, 0, false},
      {"-3000000000", KeyTextReading::OutOfRange, 0, false},
      // Below the first key: out of the keys' range, yet what the conversion reads exactly.
      {"0", KeyTextReading::OutOfRange, 0, true},
      {"-1", KeyTextReading::OutOfRange, 0, true},
      // A key within the range followed by other text is no key the field takes.
      {"12abc", KeyTextReading::NotANumber, 0, true},
      {"+12", KeyTextReading::NotANumber, 0, true},
      {"abc", KeyTextReading::NotANumber, 0, true},
      {"\"2147483648\"", KeyTextReading::NotANumber, 0, true},
      {"", KeyTextReading::NotANumber, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int key = 0;
    EXPECT_EQ(ReadKeyText(QString::fromUtf8(c.text), key), c.reading);
    if (c.reading == KeyTextReading::Key) {
      EXPECT_EQ(key, c.key);
    }
    EXPECT_EQ(KeyTextFitsConversion(QString::fromUtf8(c.text)), c.fits);
  }
}
