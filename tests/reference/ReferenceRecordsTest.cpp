/*
 * Checks small reference value types and the nutrient value code. The records are tested for their
 * defaults, validity, ordering and copying, the string vector for splitting, access by index and
 * use as a stack. Encoding and decoding are run as a pair, so the tests fix the result of the
 * round trip and not the stored form.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "reference/ReferenceRecords.h"
#include "support/PrintQString.h"

TEST(NutrientCategoryInfo, ValidityNeedsAKnownCategoryAndAName) {
  CNutrientCategoryInfo none;
  EXPECT_EQ(none.GetKey(), 60000);
  EXPECT_FALSE(none.IsValid());
  EXPECT_TRUE(CNutrientCategoryInfo(60001, QStringLiteral("Vitamins")).IsValid());
  EXPECT_TRUE(CNutrientCategoryInfo(60014, QStringLiteral("Other")).IsValid());
  // The accepted keys end at 60014, so 60015 fails even with a name; the default key 60000 lies
  // just below the range.
  EXPECT_FALSE(CNutrientCategoryInfo(60015, QStringLiteral("Other")).IsValid());
  EXPECT_FALSE(CNutrientCategoryInfo(60001, QString()).IsValid());
}

TEST(NutrientCategoryInfo, SortsByKey) {
  std::vector<CNutrientCategoryInfo> categories{
      {60003, QStringLiteral("c")}, {60001, QStringLiteral("a")}, {60002, QStringLiteral("b")}};
  std::sort(categories.begin(), categories.end(),
            [](const CNutrientCategoryInfo& a, const CNutrientCategoryInfo& b) { return a.IsLessThan(b); });
  EXPECT_EQ(categories[0].GetKey(), 60001);
  EXPECT_EQ(categories[1].GetKey(), 60002);
  EXPECT_EQ(categories[2].GetKey(), 60003);
  // Only the key is compared; the names differ here.
  EXPECT_TRUE(categories[0].IsSameKey(CNutrientCategoryInfo(60001, QString())));
}

TEST(YieldInfo, DefaultsAndValues) {
  CYieldInfo none;
  EXPECT_EQ(none.GetKey(), -1);
  EXPECT_TRUE(none.GetName().isEmpty());
  CYieldInfo cooked(2, QStringLiteral("Cooked"));
  CYieldInfo copy(cooked);
  EXPECT_EQ(copy.GetKey(), 2);
  EXPECT_EQ(copy.GetName(), QStringLiteral("Cooked"));
}

TEST(StringVector, AddTokensSplitsAtRunsOfDelimitersAndTrims) {
  CStringVector v;
  v.AddTokens(QStringLiteral("salt, pepper, thyme"), QStringLiteral(","));
  ASSERT_EQ(v.GetCount(), 3);
  EXPECT_EQ(v.GetAt(0), QStringLiteral("salt"));
  EXPECT_EQ(v.GetAt(1), QStringLiteral("pepper"));
  EXPECT_EQ(v.GetAt(2), QStringLiteral("thyme"));

  CStringVector runs;
  // Each character of the second argument is a delimiter. Runs of them count as one split and none
  // at the ends adds a piece, but the blank between two semicolons is a piece, trimmed to an empty
  // string.
  runs.AddTokens(QStringLiteral(",,a;; ;b,"), QStringLiteral(",;"));
  ASSERT_EQ(runs.GetCount(), 3);
  EXPECT_EQ(runs.GetAt(0), QStringLiteral("a"));
  EXPECT_EQ(runs.GetAt(1), QString());  // a piece of blanks only
  EXPECT_EQ(runs.GetAt(2), QStringLiteral("b"));

  CStringVector nothing;
  nothing.AddTokens(QString(), QStringLiteral(","));
  // A text of 1024 characters is ignored as a whole, not cut; 1023 is the longest accepted.
  nothing.AddTokens(QString(1024, QLatin1Char('a')), QStringLiteral(","));
  EXPECT_EQ(nothing.GetCount(), 0);
  nothing.AddTokens(QString(1023, QLatin1Char('a')), QStringLiteral(","));
  EXPECT_EQ(nothing.GetCount(), 1);
}

TEST(StringVector, SafeAccessAndStack) {
  CStringVector v;
  v.AddWithBlank(QStringLiteral("a"));
  EXPECT_EQ(v.GetAt(0), QStringLiteral("a "));
  v.Push(QStringLiteral("b"));
  v.Push(QStringLiteral("c"));
  // Three strings are held, so index 3 is just past the end; reading outside the range gives an
  // empty string.
  EXPECT_EQ(v.GetAt(3), QString());
  EXPECT_EQ(v.GetAt(-1), QString());
  v.Pop();
  EXPECT_EQ(v.GetCount(), 2);
  EXPECT_EQ(v.GetAt(1), QStringLiteral("b"));

  CStringVector empty;
  empty.Pop();
  EXPECT_EQ(empty.GetCount(), 0);
}

TEST(NutrientValueCode, RoundTripsAmountsAndMarksNoValue) {
  for (double amount : {0.0, 0.001, 1.5, 123.456789, 98765.4321})
    EXPECT_EQ(DecodeNutrientValue(EncodeNutrientValue(amount)), amount);
  // Negative, NaN and infinite amounts all decode to -1, which therefore marks "no value" and
  // cannot be an amount.
  EXPECT_EQ(DecodeNutrientValue(EncodeNutrientValue(-3.0)), -1.0);
  EXPECT_EQ(DecodeNutrientValue(EncodeNutrientValue(std::nan(""))), -1.0);
  EXPECT_EQ(DecodeNutrientValue(EncodeNutrientValue(std::numeric_limits<double>::infinity())), -1.0);
}
