/*
 * Checks two integer value types that have a text form: a key of three parts joined by '|', and an
 * ordered list joined by commas that may hold duplicates. The parsing cases start from objects
 * that already hold values, which shows whether reading replaces or keeps them. The add and remove
 * test drives one list through a chain of calls, so each expected text depends on the steps before
 * it.
 */
#include <gtest/gtest.h>

#include "support/PrintQString.h"

#include "util/LongVector.h"
#include "util/ObjectKey.h"

TEST(ObjectKey, DefaultTextAndValidity) {
  ObjectKey k;
  EXPECT_EQ(k.ToString(), QStringLiteral("-1|-1|0"));
  EXPECT_FALSE(k.IsValid());
  // A key part of -1 is accepted while 0 and -5 are not, so the default -1|-1|0 is not invalid
  // because of its key part. For the type, 23 is still valid, and 0 and 24 are not.
  EXPECT_TRUE(ObjectKey(-1, 1, ObjRecipe).IsValid());
  EXPECT_FALSE(ObjectKey(0, 1, ObjRecipe).IsValid());
  EXPECT_FALSE(ObjectKey(-5, 1, ObjRecipe).IsValid());
  EXPECT_TRUE(ObjectKey(17, 1, 23).IsValid());
  EXPECT_FALSE(ObjectKey(17, 1, 24).IsValid());
  EXPECT_FALSE(ObjectKey(17, 1, 0).IsValid());
  EXPECT_FALSE(ObjectKey(17, 1, 1) == ObjectKey(17, 2, 1));
  EXPECT_TRUE(ObjectKey(17, 1, 1) == ObjectKey().Init(17, 1, 1));
  int key, yield, type;
  // Get hands out the three parts through its arguments and also returns the type.
  EXPECT_EQ(ObjectKey(5, 6, 7).Get(key, yield, type), 7);
  EXPECT_EQ(key, 5);
  EXPECT_EQ(yield, 6);
  k.Set(1, 2, 3);
  k.Reset();
  EXPECT_EQ(k, ObjectKey());
}

TEST(ObjectKey, ParsesItsTextForm) {
  struct Case {
    const char* text;
    bool ok;
    int key, yield, type;
  } cases[] = {
      {"17|1|1", true, 17, 1, 1},   {"17|1|1|/home/a/recipe.vdr", true, 17, 1, 1},  // a document path behind the key
      {"abc|1|2", true, 0, 1, 2},                                                   // letters read as 0, still true
      {"-1|-1|0", true, -1, -1, 0}, {" 2000005|+3|18x", true, 2000005, 3, 18},
      {"", false, 9, 9, 9},  // unchanged
      {"17|1", false, 9, 9, 9},     {"17", false, 9, 9, 9},
  };
  for (const Case& c : cases) {
    // Starting from 9|9|9 shows that a text with too few parts writes nothing: "17|1" fails and
    // leaves even the first two parts at 9.
    ObjectKey k(9, 9, 9);
    EXPECT_EQ(k.FromString(QString::fromUtf8(c.text)), c.ok) << c.text;
    EXPECT_EQ(k, ObjectKey(c.key, c.yield, c.type)) << c.text;
  }
  ObjectKey k(2345678, 1, ObjLabel);
  ObjectKey back;
  ASSERT_TRUE(back.FromString(k.ToString()));
  EXPECT_EQ(back, k);
}

TEST(LongVector, AddUniqueRemoveAndSearch) {
  CLongVector v;
  v.Add(3);
  EXPECT_FALSE(v.AddUnique(3));
  v.Add(3);
  EXPECT_EQ(v.GetCount(), 2);
  EXPECT_TRUE(v.Contains(3));
  EXPECT_EQ(v.IndexOf(3), 0);
  EXPECT_TRUE(v.AddUnique(4));
  EXPECT_TRUE(v.Remove(3));  // the first only
  EXPECT_EQ(v.ToString(), QStringLiteral("3,4"));
  v.Add(3);
  CLongVector twice;
  twice.Add(3);
  twice.Add(3);
  // The list is 3,4,3 at this point and the argument names 3 twice, which leaves only 4.
  v.RemoveAll(twice);  // two occurrences
  EXPECT_EQ(v.ToString(), QStringLiteral("4"));
  EXPECT_FALSE(v.Remove(99));
  EXPECT_TRUE(v.InsertAt(0, 1));
  // An index equal to the count appends: 1,4 has two entries, so 2 is allowed. With three entries,
  // 4 lies beyond the end and is refused.
  EXPECT_TRUE(v.InsertAt(2, 9));
  EXPECT_FALSE(v.InsertAt(4, 9));
  EXPECT_EQ(v.ToString(), QStringLiteral("1,4,9"));
  EXPECT_FALSE(v.RemoveAt(3));
  EXPECT_TRUE(v.RemoveAt(1));
  EXPECT_EQ(v.ToString(), QStringLiteral("1,9"));
  EXPECT_FALSE(CLongVector().Contains(0));
  // The list is its own argument here. A loop that read the argument while entries were being
  // removed could skip some, yet both 1 and 9 must go.
  v.RemoveAll(v);
  EXPECT_TRUE(v.IsEmpty());
}

TEST(LongVector, CopiesAppendAndEquality) {
  CLongVector a(QStringLiteral("5,7"));
  CLongVector b(a);
  b.Add(1);
  EXPECT_EQ(a.GetCount(), 2);  // deep copy
  CLongVector c;
  c = b;
  EXPECT_TRUE(c.Equals(b));
  // With true, keys already in the list are left out, so 5 and 7 add nothing; without it they are
  // appended again.
  c.Append(a, true);  // nothing new
  EXPECT_EQ(c.ToString(), QStringLiteral("5,7,1"));
  c.Append(a);
  EXPECT_EQ(c.ToString(), QStringLiteral("5,7,1,5,7"));
  EXPECT_FALSE(CLongVector(QStringLiteral("1,2")).Equals(CLongVector(QStringLiteral("2,1"))));
}

// An empty part between or after commas reads as 0, so "5,7," gives three keys, but an empty text
// gives none. A number beyond the int range is held at its limit: 99999999999 becomes 2147483647.
TEST(LongVector, TextForm) {
  struct Case {
    const char* text;
    const char* keys;
  } cases[] = {{"", ""},
               {" 12, -4", "12,-4"},
               {"abc", "0"},
               {"5,,7", "5,0,7"},
               {"5,7,", "5,7,0"},
               {"99999999999", "2147483647"},
               {"-2147483648", "-2147483648"}};
  for (const Case& c : cases) {
    CLongVector v;
    v.Add(42);  // cleared first
    v.FromString(QString::fromUtf8(c.text));
    EXPECT_EQ(v.ToString(), QString::fromUtf8(c.keys)) << c.text;
  }
  CLongVector v(QStringLiteral("5,0,7"));
  EXPECT_EQ(CLongVector(v.ToString()), v);
}

namespace {
// Add is the one virtual operation: Append and FromString go through it.
class CountingVector : public CLongVector {
 public:
  int adds = 0;
  void Add(int key) override {
    ++adds;
    CLongVector::Add(key);
  }
};
}  // namespace

TEST(LongVector, AppendAndFromStringAddThroughTheVirtualAdd) {
  CountingVector v;
  v.FromString(QStringLiteral("1,2"));
  v.Append(CLongVector(QStringLiteral("3")));
  // Two keys from the text and one from the appended list make 3. Storing keys without calling Add
  // would leave the count short and bypass a derived class's override.
  EXPECT_EQ(v.adds, 3);
}
