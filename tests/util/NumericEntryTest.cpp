// The number field's rules: typed characters, the separator against the text and the selection,
// and pasted text held to the same rules.
#include <gtest/gtest.h>

#include "support/PrintQString.h"
#include "util/NumericEntry.h"

namespace {

// One keystroke offered to the field: the flags in force, the text before it, and the selection as
// a start and a length. A length of 0 is a plain caret at selectionStart, so nothing of the old
// text would be replaced.
struct TypedCase {
  int flags;
  const char* text;
  int selectionStart;
  int selectionLength;
  char typed;
  bool accepted;
};

}  // namespace

TEST(NumericEntryRules, TypedCharactersFollowTheFlagsTheTextAndTheSelection) {
  const TypedCase cases[] = {
      {CNumericEntryRules::DefaultFlags, "", 0, 0, '7', true},
      {CNumericEntryRules::DefaultFlags, "12", 2, 0, '\b', true},  // control characters pass
      {CNumericEntryRules::DefaultFlags, "", 0, 0, '-', false},    // the initial flags forbid minus
      {CNumericEntryRules::DefaultFlags, "", 0, 0, 'a', false},
      {CNumericEntryRules::DefaultFlags, "", 0, 0, ',', false},  // not this separator
      {0x1, "", 0, 0, '-', true},
      {0x1 | 0x8, "", 0, 0, '-', false},
      {0x1 | 0x1000, "", 0, 0, '-', false},
      {0x0, "1", 1, 0, '.', false},  // no decimals
      {CNumericEntryRules::DefaultFlags, "15", 1, 0, '.', true},
      {CNumericEntryRules::DefaultFlags, "1.5", 3, 0, '.', false},  // a second separator
      {CNumericEntryRules::DefaultFlags, "1.5", 0, 2, '.', true},   // the selection covers the old one
      {CNumericEntryRules::DefaultFlags, "1.5", 2, 1, '.', false},  // it does not
      {CNumericEntryRules::DefaultFlags, "1.5", 1, 1, '.', true},
  };
  const CNumericEntryRules base(QLatin1Char('.'));
  for (const TypedCase& c : cases) {
    // Each case works on its own copy, so flags set for one case cannot reach the next; the
    // separator comes along from base.
    CNumericEntryRules rules = base;
    rules.SetFlags(c.flags);
    EXPECT_EQ(rules.AcceptsChar(QLatin1Char(c.typed), QString::fromLatin1(c.text), c.selectionStart, c.selectionLength),
              c.accepted)
        << "flags " << c.flags << " text '" << c.text << "' typed '" << c.typed << "'";
  }
}

TEST(NumericEntryRules, OnlyTheFirstCharactersBelowTheTextLengthAreSearchedForASeparator) {
  CNumericEntryRules rules(QLatin1Char(','));
  // A text length of 4 limits the search to the first three characters. The comma of "12,4" stands
  // at index 2 and is found, so a second is refused; the comma of "123,5" stands at index 3 and is
  // not seen, so another is accepted.
  rules.SetTextLength(4);
  EXPECT_FALSE(rules.AcceptsChar(QLatin1Char(','), QStringLiteral("12,4"), 4, 0));
  EXPECT_TRUE(rules.AcceptsChar(QLatin1Char(','), QStringLiteral("123,5"), 5, 0));
  EXPECT_FALSE(rules.AcceptsChar(QLatin1Char('.'), QStringLiteral("12"), 2, 0));
}

TEST(NumericEntryRules, PastedTextIsHeldToTheTypedRules) {
  const CNumericEntryRules rules(QLatin1Char('.'));
  EXPECT_TRUE(rules.AcceptsInsert(QStringLiteral("12.5"), QString(), 0, 0));
  // The selection of three covers the whole "1.5", so its point goes with it and the pasted one is
  // the only one left.
  EXPECT_TRUE(rules.AcceptsInsert(QStringLiteral("0.25"), QStringLiteral("1.5"), 0, 3));  // replaces all
  EXPECT_FALSE(rules.AcceptsInsert(QStringLiteral("abc"), QString(), 0, 0));
  EXPECT_FALSE(rules.AcceptsInsert(QStringLiteral("-3"), QString(), 0, 0));
  EXPECT_FALSE(rules.AcceptsInsert(QStringLiteral("1.2.3"), QString(), 0, 0));
  // Nothing is selected here, so the old point stays and the pasted one would be the second.
  EXPECT_FALSE(rules.AcceptsInsert(QStringLiteral(".5"), QStringLiteral("1.5"), 3, 0));
  // A typed backspace passes AcceptsChar as a control character, but a line break makes the whole
  // insert refused.
  EXPECT_FALSE(rules.AcceptsInsert(QStringLiteral("12\n"), QString(), 0, 0));
  EXPECT_FALSE(rules.AcceptsInsert(QStringLiteral("1 000"), QString(), 0, 0));
  EXPECT_TRUE(rules.AcceptsInsert(QString(), QStringLiteral("7"), 0, 1));  // an empty insert removes
}
