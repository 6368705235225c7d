// Keys and whole numbers read by one rule, judged on what a leading-digits conversion would have
// made of them before it cut them.
#include <gtest/gtest.h>

#include "util/KeyText.h"

TEST(KeyText, KeysAreWholeNumbersOfTheKeysRange) {
  const struct {
    const char* text;
    KeyTextReading reading;
    int key;  // for Key
  } cases[] = {
      {"2147483647", KeyTextReading::Key, 2147483647},
      {" 2999001 ", KeyTextReading::Key, 2999001},
      // The blanks of every number reader: no-break spaces as spreadsheets and web pages write
      // them, a tab as a copied cell brings it.
      {"\u00A02999001", KeyTextReading::Key, 2999001},
      {"2999001\u202F", KeyTextReading::Key, 2999001},
      {"\t2999001\u00A0", KeyTextReading::Key, 2999001},
      {"2999\u00A0001", KeyTextReading::NotANumber, 0},
      // A spreadsheet's number, with a point or the comma of other locales: a fraction of zeros
      // is the whole number; any other fraction is no key (its whole part names another item).
      {"2999001.0", KeyTextReading::Key, 2999001},
      {"2999001,00", KeyTextReading::Key, 2999001},
      {"2600031,000", KeyTextReading::Key, 2600031},
      {"2999001.5", KeyTextReading::NotANumber, 0},
      {"2600050.7", KeyTextReading::NotANumber, 0},
      {"2147483647.9", KeyTextReading::NotANumber, 0},
      {"12,5", KeyTextReading::NotANumber, 0},
      // 1 or 1000: the comma may part thousands.
      {"1,000", KeyTextReading::NotANumber, 0},
      {"12,000", KeyTextReading::NotANumber, 0},
      // Past the largest key, whatever follows the digits.
      {"2147483648", KeyTextReading::OutOfRange, 0},
      {"3000000000.0", KeyTextReading::OutOfRange, 0},
      {"3000000002abc", KeyTextReading::OutOfRange, 0},
      {"99999999999e0", KeyTextReading::OutOfRange, 0},
      {"99999999999999999999999", KeyTextReading::OutOfRange, 0},
      {"-3000000000", KeyTextReading::OutOfRange, 0},
      // Below the first key.
      {"0", KeyTextReading::OutOfRange, 0},
      {"0.0", KeyTextReading::OutOfRange, 0},
      // No number: a sign (as every number reader refuses it), another base, other text, an
      // exponent, the qualifiers of a delimited file.
      {"-0", KeyTextReading::NotANumber, 0},
      {"-1", KeyTextReading::NotANumber, 0},
      {"+12", KeyTextReading::NotANumber, 0},
      {"0x10", KeyTextReading::NotANumber, 0},
      {"12abc", KeyTextReading::NotANumber, 0},
      {"12e0", KeyTextReading::NotANumber, 0},
      {"abc", KeyTextReading::NotANumber, 0},
      {".", KeyTextReading::NotANumber, 0},
      {"\"2147483648\"", KeyTextReading::NotANumber, 0},
      {"", KeyTextReading::NotANumber, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int key = 0;
    EXPECT_EQ(ReadKeyText(QString::fromUtf8(c.text), key), c.reading);
    if (c.reading == KeyTextReading::Key) {
      EXPECT_EQ(key, c.key);
    }
  }
}

// Whole numbers of other fields (the XML files' whole numbers, a type, a page, a year) take the
// writers' "-1" as well, and the same rule otherwise.
TEST(KeyText, WholeNumbersTakeASignAndTheKeysRule) {
  const struct {
    const char* text;
    WholeNumberReading reading;
    int value;  // for Number
  } cases[] = {
      {"-1", WholeNumberReading::Number, -1},
      {" -1.000000 ", WholeNumberReading::Number, -1},
      {"-0", WholeNumberReading::Number, 0},
      {"0", WholeNumberReading::Number, 0},
      {"-2147483648", WholeNumberReading::Number, -2147483647 - 1},
      {"2147483647", WholeNumberReading::Number, 2147483647},
      {"5\u00A0", WholeNumberReading::Number, 5},
      {"2147483648", WholeNumberReading::BeyondRange, 0},
      {"-2147483649", WholeNumberReading::BeyondRange, 0},
      {"- 1", WholeNumberReading::NotANumber, 0},
      {"--1", WholeNumberReading::NotANumber, 0},
      {"+5", WholeNumberReading::NotANumber, 0},
      {"2.5", WholeNumberReading::NotANumber, 0},
      {"1,000", WholeNumberReading::NotANumber, 0},
      {"0,000", WholeNumberReading::Number, 0},
      {"-1,000", WholeNumberReading::NotANumber, 0},
      {"1,0000", WholeNumberReading::Number, 1},
      {"1,000e5", WholeNumberReading::NotANumber, 0},
      {"\u00A0-1", WholeNumberReading::Number, -1},
      {"true", WholeNumberReading::NotANumber, 0},
      {"1/2", WholeNumberReading::NotANumber, 0},
      {"  ", WholeNumberReading::NotANumber, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int value = 99;
    EXPECT_EQ(ReadWholeNumber(QString::fromUtf8(c.text), value), c.reading);
    EXPECT_EQ(value, c.reading == WholeNumberReading::Number ? c.value : 99);
    // Without a sign: the same reading, a '-' after the blanks refused ("-0" too).
    const bool signedText = QString::fromUtf8(c.text).trimmed().startsWith(QLatin1Char('-'));
    int unsignedValue = 99;
    EXPECT_EQ(ReadUnsignedWholeNumberText(QString::fromUtf8(c.text), unsignedValue),
              c.reading == WholeNumberReading::Number && !signedText);
    EXPECT_EQ(unsignedValue, c.reading == WholeNumberReading::Number && !signedText ? c.value : 99);
  }
}
