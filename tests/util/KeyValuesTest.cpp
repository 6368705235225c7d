/*
 * Checks three small value types that are stored as text and read back, above all what each does
 * with text it can't read. A bad item in a key list becomes 0, an object key with too few parts
 * leaves the old value alone, and a calorie record falls back to its defaults as a whole.
 */
#include <gtest/gtest.h>

#include "util/LongVector.h"
#include "util/ObjectKey.h"
#include "util/SourceOfCalories.h"

namespace {

// An empty text is an empty list, but an empty item between or after commas reads as 0. A number
// too large stops at 2147483647.
TEST(LongVector, TextFormReadsLikeStrtolAndRoundTrips) {
  struct Case {
    const char* text;
    QList<int> keys;
  } cases[] = {
      {"", {}},          {" 12, -4", {12, -4}}, {"abc", {0}},           {"5,,7", {5, 0, 7}},
      {"5,7,", {5, 7, 0}}, {"10000,10001,1001", {10000, 10001, 1001}}, {"99999999999", {2147483647}},
  };
  for (const Case& c : cases) {
    CLongVector v(QString::fromLatin1(c.text));
    EXPECT_EQ(v.Keys(), c.keys) << c.text;
    // The round trip holds for the keys, not for the text: "5,,7" is written back as "5,0,7".
    CLongVector back(v.ToString());
    EXPECT_TRUE(back.Equals(v)) << c.text;
  }
  EXPECT_EQ(CLongVector(QStringLiteral("5,,7")).ToString(), "5,0,7");
}

TEST(LongVector, UniqueAddsRemovesAndEquality) {
  CLongVector v;
  EXPECT_TRUE(v.AddUnique(3));
  EXPECT_FALSE(v.AddUnique(3));
  v.Add(3);
  v.Add(4);
  EXPECT_EQ(v.IndexOf(3), 0);
  CLongVector threes(QStringLiteral("3,3"));
  CLongVector w = v;
  // Remove takes out the first match only: 3,3,4 becomes 3,4.
  w.Remove(3);
  EXPECT_EQ(w.ToString(), "3,4");
  v.RemoveAll(threes);
  EXPECT_EQ(v.ToString(), "4");
  EXPECT_FALSE(CLongVector(QStringLiteral("1,2")).Equals(CLongVector(QStringLiteral("2,1"))));
  EXPECT_FALSE(v.RemoveAt(1));
  v.Append(v, false);  // appending itself doubles it
  EXPECT_EQ(v.ToString(), "4,4");
}

TEST(ObjectKey, TextFormAndValidity) {
  ObjectKey k;
  EXPECT_EQ(k.ToString(), "-1|-1|0");
  EXPECT_FALSE(k.IsValid());
  // In the first number -1 is accepted while 0 and -5 are not; the third may go up to 23.
  EXPECT_TRUE(ObjectKey(-1, 1, 2).IsValid());
  EXPECT_FALSE(ObjectKey(0, 1, 2).IsValid());
  EXPECT_FALSE(ObjectKey(-5, 1, 2).IsValid());
  EXPECT_TRUE(ObjectKey(5, 1, 23).IsValid());
  EXPECT_FALSE(ObjectKey(5, 1, 24).IsValid());

  // Text after the third bar is ignored.
  ASSERT_TRUE(k.FromString(QStringLiteral("17|1|1|/home/u/doc.vdp")));
  EXPECT_EQ(k, ObjectKey(17, 1, 1));
  // Reading succeeds although "abc" becomes 0, and a first number of 0 is not valid, so success
  // here doesn't replace a call to IsValid.
  ASSERT_TRUE(k.FromString(QStringLiteral("abc|2|3")));
  EXPECT_EQ(k, ObjectKey(0, 2, 3));
  // Empty or short texts change nothing.
  EXPECT_FALSE(k.FromString(QString()));
  EXPECT_FALSE(k.FromString(QStringLiteral("9|9")));
  EXPECT_EQ(k, ObjectKey(0, 2, 3));
  EXPECT_FALSE(ObjectKey(1, 1, 1) == ObjectKey(1, 2, 1));
}

TEST(SourceOfCalories, TextFormFallsBackToTheDefaults) {
  CSourceOfCalories s;
  EXPECT_FALSE(s.IsValid());
  // The defaults satisfy both sums that IsValid needs: 10 + 9 + 9 = 28 for the fats and 55 + 28 +
  // 17 = 100 for the total.
  EXPECT_EQ(s.ToText(), "55 28 10 9 9 17");  // an unset record is reset first
  EXPECT_TRUE(s.IsValid());

  s.FromText(QStringLiteral("  50\t30 10 10 10 20"));
  EXPECT_EQ(s.ToText(), "50 30 10 10 10 20");
  s.FromText(QStringLiteral("50 30 10 10 10"));  // five numbers
  EXPECT_EQ(s.ToText(), "55 28 10 9 9 17");
  // Only white space parts the numbers, so commas bring back the defaults.
  s.FromText(QStringLiteral("50,30,10,10,10,20"));
  EXPECT_EQ(s.GetCarbohydratePercent(), 55);

  s.Set(60, 20, 10, 5, 5, 10);  // fats add up, the total does not (90)
  EXPECT_FALSE(s.IsValid());
  s.Set(60, 30, 10, 5, 5, 10);  // parts of fat add up to 20, not 30
  EXPECT_FALSE(s.IsValid());

  CSourceOfCalories t;
  // Unlike FromText, a bad number here is reported and the record stays unset.
  EXPECT_FALSE(t.SetFromTexts("50", "30", "10", "10", "x", "20"));
  EXPECT_EQ(t, CSourceOfCalories());
  EXPECT_TRUE(t.SetFromTexts("50", "30", "10", "10", "10", " 20 "));
  EXPECT_EQ(t.ToText(), "50 30 10 10 10 20");
}

}  // namespace
