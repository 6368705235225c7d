/*
 * Checks the in-memory nutrient list: which amounts it stores, which it works out when read, and
 * how scaling, adding, merging and copying treat them. An amount of -1 means missing, which
 * differs from an absent key. Computed keys such as 129, 1004 and 1016 are derived from stored
 * inputs at each read, so changing an input changes their answer. Nutrient definitions live
 * outside the list in global state, so the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <vector>

#include "reference/NutrientList.h"
#include "reference/ReferenceLists.h"
#include "support/PrintQString.h"

namespace {

// The calculated flag is what matters here, since a definition carrying it makes the list refuse
// the key; category and rank are fixed fillers.
CNutrientInfo Nutrient(int key, const char* name, bool calculated = false) {
  CNutrientInfo info;
  info.Set(key, calculated, false, QString::fromLatin1(name), QString(), QString(), 60001, 0);
  return info;
}

class NutrientListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearNutrientInfoList();
    // Storage has to exist before values are added; a fatal failure here keeps the test body from
    // running.
    ASSERT_TRUE(list.CreateStorage());
  }
  void TearDown() override { ClearNutrientInfoList(); }

  // The assertion returns only from this helper, so a refused value is reported but the calling
  // test goes on.
  void Add(int key, double amount) { ASSERT_NE(list.AddValue(key, amount), nullptr) << key; }

  CNutrientList list;
};

}  // namespace

// With no inputs stored, even the computed key 129 answers -1, and a position past the end gives a
// null pointer.
TEST_F(NutrientListTest, EmptyListAnswersNothing) {
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetAt(0), nullptr);
  EXPECT_TRUE(list.GetKeysText().isEmpty());
  EXPECT_EQ(list.GetAmount(0), -1.0);
  EXPECT_EQ(list.GetAmount(129), -1.0);
  EXPECT_FALSE(list.HasWeight());
  EXPECT_EQ(list.GetWeight(), -1.0);
  EXPECT_TRUE(list.IsValid());
}

TEST_F(NutrientListTest, KilojoulesComeFromKilocalories) {
  Add(0, 100.0);
  // 100 x 4.184 = 418.4, worked out from key 0 and not stored, which is why the count below stays
  // at 1.
  EXPECT_DOUBLE_EQ(list.GetAmount(129), 418.4);
  EXPECT_TRUE(list.HasValue(129));
  EXPECT_EQ(list.AddValue(129, 5.0), nullptr);
  EXPECT_EQ(list.GetCount(), 1);

  CNutrientList missing;
  ASSERT_TRUE(missing.CreateStorage());
  // Energy is present but missing, so 129 counts as present too; its amount must stay -1 and not
  // become -4.184.
  missing.AddValue(0, -1.0);
  EXPECT_TRUE(missing.HasValue(129));
  EXPECT_EQ(missing.GetAmount(129), -1.0);
}

// Ten of fat give 10 x 9 = 90. Energy of 80 caps that to 80, while 200 leaves it alone. An energy
// of 0 or none at all sets no cap, otherwise the result would wrongly fall to 0.
TEST_F(NutrientListTest, CaloriesFromFatAreCappedByEnergy) {
  struct Case {
    bool withEnergy;
    double energy;
    double expected;
  };
  for (const Case& c :
       {Case{true, 80.0, 80.0}, Case{true, 0.0, 90.0}, Case{false, 0.0, 90.0}, Case{true, 200.0, 90.0}}) {
    CNutrientList l;
    ASSERT_TRUE(l.CreateStorage());
    l.AddValue(17, 10.0);
    if (c.withEnergy) l.AddValue(0, c.energy);
    EXPECT_DOUBLE_EQ(l.GetAmount(1004), c.expected) << c.energy;
  }
  // Energy alone is not enough: without key 17 there is nothing to compute 1004 from.
  Add(0, 80.0);
  EXPECT_FALSE(list.HasValue(1004));
  EXPECT_EQ(list.GetAmount(1004), -1.0);
}

TEST_F(NutrientListTest, SaturatedFatEnergyNeverExceedsFatEnergy) {
  Add(17, 10.0);
  Add(18, 4.0);
  Add(0, 80.0);
  // 4 x 9 = 36, below the cap of 80 that 1004 supplies.
  EXPECT_DOUBLE_EQ(list.GetAmount(1005), 36.0);
  Add(21, 9.0);
  EXPECT_DOUBLE_EQ(list.GetAmount(1015), 80.0);  // 81 capped by 1004 = 80
  ASSERT_TRUE(list.SetValue(CNutrientValue(18, 20.0)));
  // 20 x 9 = 180 is cut to 80. The next step removes the cap although energy is still 80, so the
  // limit comes through 1004 and not from energy directly.
  EXPECT_DOUBLE_EQ(list.GetAmount(1005), 80.0);
  ASSERT_TRUE(list.SetValue(CNutrientValue(17, -1.0)));  // fat missing: 1004 missing, no cap
  EXPECT_DOUBLE_EQ(list.GetAmount(1005), 180.0);
}

// The sum starts at 30 - 5 = 25, and key 116 takes it to 21. With key 3 at 40 it would be 30 - 40
// - 4 = -14, which is answered as missing. Presence depends on key 2 being in the list, even with
// a missing amount.
TEST_F(NutrientListTest, NetCarbohydrateSubtractsFibreAndSugarAlcohols) {
  Add(2, 30.0);
  Add(3, 5.0);
  EXPECT_DOUBLE_EQ(list.GetAmount(1016), 25.0);
  Add(116, 4.0);
  EXPECT_DOUBLE_EQ(list.GetAmount(1016), 21.0);
  ASSERT_TRUE(list.SetValue(CNutrientValue(3, 40.0)));
  EXPECT_TRUE(list.HasValue(1016));
  EXPECT_EQ(list.GetAmount(1016), -1.0);
  ASSERT_TRUE(list.SetValue(CNutrientValue(2, -1.0)));
  EXPECT_TRUE(list.HasValue(1016));
  EXPECT_EQ(list.GetAmount(1016), -1.0);

  CNutrientList none;
  ASSERT_TRUE(none.CreateStorage());
  none.AddValue(3, 5.0);
  EXPECT_FALSE(none.HasValue(1016));
}

// Negative amounts and NaN become -1. Negative zero becomes plain zero, which needs signbit to see
// because -0.0 equals 0.0. Adding a key twice is refused and the first entry stays.
TEST_F(NutrientListTest, AmountsFollowTheAssignmentRule) {
  Add(5, -3.0);
  EXPECT_EQ(list.GetAmount(5), -1.0);
  Add(6, std::nan(""));
  EXPECT_EQ(list.GetAmount(6), -1.0);
  Add(7, -0.0);
  EXPECT_FALSE(std::signbit(list.GetAmount(7)));
  EXPECT_EQ(list.AddValue(5, 2.0), nullptr);
  EXPECT_EQ(list.GetAmount(5), -1.0);
  EXPECT_EQ(list.GetCount(), 3);
}

// NaN never reaches a stored amount, so sorting items by an amount is a strict weak order.
TEST_F(NutrientListTest, AmountsSortWithoutNaN) {
  std::vector<CNutrientValue> values{{1, 3.0}, {2, std::nan("")}, {3, -7.0}, {4, 0.5}, {5, std::nan("")}};
  for (const auto& v : values) EXPECT_FALSE(std::isnan(v.GetAmount()));
  std::sort(values.begin(), values.end(),
            [](const CNutrientValue& a, const CNutrientValue& b) { return a.GetAmount() < b.GetAmount(); });
  // Keys 2, 3 and 5 all hold -1, so the sorted amounts are -1, -1, -1, 0.5, 3.0 and key 1 comes
  // last.
  EXPECT_EQ(values.back().GetKey(), 1);
  EXPECT_EQ(values[0].GetAmount(), -1.0);
  EXPECT_EQ(values[2].GetAmount(), -1.0);
}

// Replacing a value also changes its position, so an index taken before SetValue may point at
// another nutrient afterwards.
TEST_F(NutrientListTest, SetValueMovesTheKeyToTheEnd) {
  Add(0, 250.0);
  Add(17, 10.0);
  Add(1001, 100.0);
  EXPECT_EQ(list.GetKeysText(), QStringLiteral("0,17,1001"));
  ASSERT_TRUE(list.SetValue(CNutrientValue(0, 300.0)));
  EXPECT_EQ(list.GetKeysText(), QStringLiteral("17,1001,0"));
  EXPECT_EQ(list.GetAmount(0), 300.0);
  EXPECT_EQ(list.IndexOf(0), 2);
  EXPECT_EQ(list.IndexOf(42), -1);
}

TEST_F(NutrientListTest, CalculatedNutrientsAreNeverStored) {
  StoreNutrientInfo(Nutrient(1015, "Computed"));  // flag false, but 1015 is always computed
  StoreNutrientInfo(Nutrient(300, "Flagged", true));
  // True comes back although nothing is stored, so the result cannot be read as proof that the
  // list changed.
  EXPECT_TRUE(list.SetNutrientValue(1015, 2.0));
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.AddValue(1015, 2.0), nullptr);
  EXPECT_EQ(list.AddValue(300, 2.0), nullptr);
  EXPECT_TRUE(CNutrientValue(300).IsCalculated());
  EXPECT_FALSE(CNutrientValue(301).IsCalculated());

  ClearNutrientInfoList();  // without a definition, 1004 is stored while its inputs are absent
  Add(1004, 50.0);
  // The entry is there at position 0, yet HasValue judges 1004 by its inputs and says no.
  EXPECT_FALSE(list.HasValue(1004));
  EXPECT_EQ(list.GetAt(0)->GetKey(), 1004);
}

TEST_F(NutrientListTest, RemoveAndStorage) {
  CNutrientList noStorage;
  // False means there is no storage; with storage, removing an absent key still succeeds.
  EXPECT_FALSE(noStorage.Remove(5));
  EXPECT_TRUE(list.Remove(5));
  Add(5, 1.0);
  Add(6, 2.0);
  EXPECT_TRUE(list.Remove(5));
  EXPECT_FALSE(list.HasValue(5));
  EXPECT_EQ(list.GetKeysText(), QStringLiteral("6"));
  list.Clear();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_FALSE(list.HasValue(6));
}

TEST_F(NutrientListTest, ScaleLeavesMissingAmountsMissingUnlessByZero) {
  Add(0, 100.0);
  Add(5, -1.0);
  // Negative and NaN factors are ignored, leaving the 100 untouched.
  list.Scale(-1.0);
  list.Scale(std::nan(""));
  EXPECT_EQ(list.GetAmount(0), 100.0);
  list.Scale(2.0);
  EXPECT_EQ(list.GetAmount(0), 200.0);
  EXPECT_EQ(list.GetAmount(5), -1.0);
  // Zero is the one factor that turns a missing amount into a real one; -1 x 0.0 would be -0.0, so
  // the sign is checked as well.
  list.Scale(0.0);
  EXPECT_EQ(list.GetAmount(0), 0.0);
  EXPECT_EQ(list.GetAmount(5), 0.0);
  EXPECT_FALSE(std::signbit(list.GetAmount(5)));
}

// The factor is target over current weight: 50 / 100 = 0.5 takes 250 to 125. A negative target
// changes nothing, and neither does any scaling from a weight of 0, which would divide by zero.
TEST_F(NutrientListTest, ScaleToWeight) {
  Add(1001, 100.0);
  Add(0, 250.0);
  EXPECT_TRUE(list.HasWeight());
  list.ScaleToWeight(50.0);
  EXPECT_EQ(list.GetWeight(), 50.0);
  EXPECT_EQ(list.GetAmount(0), 125.0);
  list.ScaleToWeight(-5.0);
  EXPECT_EQ(list.GetWeight(), 50.0);

  ASSERT_TRUE(list.SetWeight(0.0));
  EXPECT_FALSE(list.HasWeight());
  list.ScaleToWeight(100.0);
  EXPECT_EQ(list.GetAmount(0), 125.0);
}

// A missing side adds nothing: -1 and 5 give 5, not 4, and 5 and -1 stay 5. An absent key is
// added.
TEST_F(NutrientListTest, AccumulateAddsPresentAmounts) {
  Add(5, -1.0);
  Add(6, 5.0);
  ASSERT_TRUE(list.AccumulateValue(CNutrientValue(5, 5.0)));
  EXPECT_EQ(list.GetAmount(5), 5.0);
  ASSERT_TRUE(list.AccumulateValue(CNutrientValue(6, -1.0)));
  EXPECT_EQ(list.GetAmount(6), 5.0);
  ASSERT_TRUE(list.AccumulateValue(CNutrientValue(6, 2.5)));
  EXPECT_EQ(list.GetAmount(6), 7.5);
  ASSERT_TRUE(list.AccumulateValue(CNutrientValue(7, 1.0)));
  EXPECT_EQ(list.GetAmount(7), 1.0);
}

TEST_F(NutrientListTest, MergeSumsBothListsInOrder) {
  Add(1, 1.0);
  Add(2, -1.0);
  Add(3, 3.0);
  CBasicNutrientList other;
  ASSERT_TRUE(other.CreateStorage());
  other.AddValue(3, 4.0);
  other.AddValue(2, 2.0);
  other.AddValue(9, -1.0);
  ASSERT_TRUE(list.Merge(other));
  // Taking in 3, 2 and 9 in turn, each going to the end, turns 1,2,3 into 1,2,3, then 1,3,2, then
  // 1,3,2,9. A key missing in the source still gets an entry.
  EXPECT_EQ(list.GetKeysText(), QStringLiteral("1,3,2,9"));
  EXPECT_EQ(list.GetAmount(1), 1.0);
  EXPECT_EQ(list.GetAmount(3), 7.0);
  EXPECT_EQ(list.GetAmount(2), 2.0);
  EXPECT_EQ(list.GetAmount(9), -1.0);
  EXPECT_EQ(other.GetKeysText(), QStringLiteral("3,2,9"));
}

TEST_F(NutrientListTest, CloneIsAnIndependentCopy) {
  Add(0, 100.0);
  Add(17, 10.0);
  std::unique_ptr<CNutrientList> clone = list.Clone();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetKeysText(), list.GetKeysText());
  clone->SetValue(CNutrientValue(0, 5.0));
  EXPECT_EQ(list.GetAmount(0), 100.0);
  EXPECT_EQ(clone->GetAmount(0), 5.0);

  CBasicNutrientList copy;
  ASSERT_TRUE(copy.CreateStorage());
  copy.AddValue(99, 1.0);
  // CopyFrom replaces what was there, so key 99 is gone afterwards.
  ASSERT_TRUE(copy.CopyFrom(list));
  EXPECT_EQ(copy.GetKeysText(), QStringLiteral("0,17"));
  EXPECT_DOUBLE_EQ(copy.GetAmount(1004), 90.0);  // 9 x 10, below the energy of 100
}

TEST_F(NutrientListTest, ValueArithmeticAndDump) {
  CNutrientValue v(203, 1.5);
  QString text;
  QTextStream out(&text);
  v.Dump(out);
  list.Dump(out);
  // QTextStream buffers its output, so the string is complete only after the flush. The empty list
  // adds nothing to it.
  out.flush();
  EXPECT_EQ(text, QStringLiteral("203\t1.5000\n"));

  CNutrientValue missing(5);
  EXPECT_TRUE(missing.IsMissing());
  EXPECT_EQ(missing.Scale(3.0), -1.0);
  missing += CNutrientValue(5, 2.0);
  EXPECT_EQ(missing.GetAmount(), 2.0);
  missing += CNutrientValue(5, -1.0);
  EXPECT_EQ(missing.GetAmount(), 2.0);
  // Unlike the list's Scale, which ignores a negative factor, a single value takes it: 2 x -1 = -2
  // is stored as missing.
  EXPECT_EQ(missing.Scale(-1.0), -1.0);
}
