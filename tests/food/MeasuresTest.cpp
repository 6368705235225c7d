/*
 * Pins down how amounts, food measures, prices, cooked yields and display options behave, above
 * all where a value is unknown, not valid or cannot be converted. An amount is a quantity with a
 * measure key, and a food measure adds the grams that this quantity weighs. A property gathers the
 * measures, price and cooked yield under one yield key, and a list owns such properties. Weighing
 * an amount passes through these layers; a weight that cannot be worked out comes back as -1,
 * while a failed ConvertQuantityTo answers 0. The tests share no objects and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestMeasures.h"
#include "food/BaseFoodProperty.h"
#include "food/NutrientFormatOption.h"

using namespace testMeasures;

namespace {
class MeasuresTest : public MeasureTest {};
}  // namespace

// One ounce is 28.349523125 g here, so two give 56.69904625 g; a cup of 240 ml holds 16
// tablespoons of 15 ml.
TEST_F(MeasuresTest, AmountsOfWeightMeasuresConvert) {
  CQuantityMeasure twoOunces(2.0, Ounce);
  EXPECT_DOUBLE_EQ(twoOunces.GetGrams(), 56.69904625);
  EXPECT_DOUBLE_EQ(CQuantityMeasure(1.0, Pound).ConvertQuantityTo(Ounce), 16.0);
  EXPECT_DOUBLE_EQ(CQuantityMeasure(1.0, Cup).ConvertQuantityTo(Tablespoon), 16.0);
  // Volume does not convert to weight, and a unit such as a slice not even to itself. The failure
  // value is 0.0 here but -1.0 from GetGrams, so a caller has to test for the right one.
  EXPECT_EQ(CQuantityMeasure(1.0, Cup).ConvertQuantityTo(Gram), 0.0);
  EXPECT_EQ(CQuantityMeasure(2.0, Slice).ConvertQuantityTo(Slice), 0.0);
  EXPECT_EQ(CQuantityMeasure(1.0, Cup).GetGrams(), -1.0);
}

TEST_F(MeasuresTest, AmountStatesAndMeasureKeyZero) {
  CQuantityMeasure none;
  EXPECT_EQ(none.GetQuantity(), -1.0);
  EXPECT_EQ(none.GetMeasureKey(), 0);
  EXPECT_EQ(none.GetMeasureFactor(), -1.0);
  EXPECT_FALSE(none.IsSet());
  EXPECT_FALSE(none.IsValid());

  CQuantityMeasure amount(1.0, Cup);
  EXPECT_TRUE(amount.IsValid());
  amount.Set(2.5, 0);  // key 0: key and type go, the rest of the record stays
  EXPECT_EQ(amount.GetQuantity(), 2.5);
  EXPECT_EQ(amount.GetMeasureKey(), 0);
  EXPECT_EQ(amount.GetMeasureType(), 0);
  // The factor is still that of the cup set before, so a factor above 0 does not prove that the
  // amount has a measure; the key or IsValid tells.
  EXPECT_EQ(amount.GetMeasureFactor(), 240.0);
  EXPECT_FALSE(amount.IsValid());
  EXPECT_FALSE(amount.IsSet());

  amount.SetText(QStringLiteral("1 1/2"), Tablespoon);
  EXPECT_EQ(amount.GetQuantity(), 1.5);
  EXPECT_TRUE(amount.IsValid());
  amount.Clear();
  EXPECT_EQ(amount.GetMeasureKey(), 0);
  EXPECT_EQ(amount.GetQuantity(), -1.0);

  // NaN is stored as the unset quantity -1. Kept as it is, it would be unequal even to itself and
  // slip through comparisons.
  CQuantityMeasure notANumber(std::nan(""), Cup);
  EXPECT_EQ(notANumber.GetQuantity(), -1.0);
}

TEST_F(MeasuresTest, AmountsFromImportTexts) {
  CQuantityMeasure amount(QStringLiteral("1 1/2"), QStringLiteral("CUP"));
  EXPECT_EQ(amount.GetQuantity(), 1.5);
  EXPECT_EQ(amount.GetMeasureKey(), Cup);
  EXPECT_EQ(CQuantityMeasure(QStringLiteral("2"), QString()).GetMeasureKey(), 0);

  CBaseFoodMeasure measure(QStringLiteral("1"), QStringLiteral("cup"), QStringLiteral("240"), true);
  EXPECT_EQ(measure.GetGramWeight(), 240.0);
  EXPECT_TRUE(measure.GetUserAdded());
  // A weight text that is no number becomes -1, the unknown weight, and not 0, which would read as
  // a real weight of nothing.
  EXPECT_EQ(
      CBaseFoodMeasure(QStringLiteral("1"), QStringLiteral("cup"), QStringLiteral("heavy"), false).GetGramWeight(),
      -1.0);
  // Digits too many for a double are no weight, not an infinite one that would pass as valid.
  const CBaseFoodMeasure huge(QStringLiteral("1"), QStringLiteral("cup"), QString(400, QLatin1Char('9')), false);
  EXPECT_EQ(huge.GetGramWeight(), -1.0);
  EXPECT_FALSE(huge.IsValid());

  // A price keeps its money value in the field that a food measure uses for grams: the 3.5 is the
  // price of 1 lb, not a weight. The text constructor takes no user-added flag and sets it itself.
  CCost price(QStringLiteral("1"), QStringLiteral("lb"), QStringLiteral("3.5"));
  EXPECT_EQ(price.GetGramWeight(), 3.5);
  EXPECT_TRUE(price.GetUserAdded());
  EXPECT_TRUE(price.HasGramWeight());
}

TEST_F(MeasuresTest, StandAloneMeasureWithoutWeightIsValidButConvertsNothing) {
  CBaseFoodMeasure slice(1.0, Slice, -1.0, true);
  EXPECT_TRUE(slice.IsValid());
  EXPECT_EQ(slice.GramsPerUnit(), -1.0);
  EXPECT_TRUE(slice.LacksGramWeight());
  // The unknown weight must not enter the arithmetic: 3 slices answer -1, not 3 x -1 = -3.
  EXPECT_EQ(slice.ConvertToGrams(CQuantityMeasure(3.0, Slice)), -1.0);

  EXPECT_FALSE(CBaseFoodMeasure(1.0, Cup, -1.0, false).IsValid());
  EXPECT_FALSE(CBaseFoodMeasure(1.0, Cup, std::nan(""), false).IsValid());
  EXPECT_EQ(CBaseFoodMeasure(1.0, Cup, std::nan(""), false).GetGramWeight(), -1.0);
}

TEST_F(MeasuresTest, MatchingRequests) {
  const CBaseFoodMeasure cup(1.0, Cup, 240.0, false);
  const CBaseFoodMeasure slice(1.0, Slice, 25.0, false);
  EXPECT_TRUE(cup.Matches(GetMeasureInfo(Tablespoon)));
  EXPECT_FALSE(cup.Matches(GetMeasureInfo(Gram)));
  // A request for the whole item is met by a slice, while a request for a piece is not: units
  // otherwise need the same key. Weights and volumes match any measure of their type.
  EXPECT_TRUE(slice.Matches(GetMeasureInfo(WholeItem)));
  EXPECT_TRUE(slice.Matches(GetMeasureInfo(Slice)));
  EXPECT_FALSE(slice.Matches(GetMeasureInfo(Piece)));
  // A measure of no known type matches nothing, not even a request for its own key.
  EXPECT_FALSE(CBaseFoodMeasure(1.0, Odd, 5.0, false).Matches(GetMeasureInfo(Odd)));
}

TEST_F(MeasuresTest, ListIdentifiesWeightAndVolumeByTypeAndUnitsByKey) {
  CBaseFoodProperty property;
  property.Initialize(1);
  // A property holds at most one weight and one volume, and a replacement takes the place of the
  // old entry: the pound ends up at index 0 and the tablespoon at index 1. Slice and piece stay
  // side by side, which makes four entries out of six accepted adds.
  EXPECT_TRUE(property.AddMeasure(1.0, Ounce, 28.0, false));
  EXPECT_TRUE(property.AddMeasure(1.0, Pound, 450.0, false));  // replaces the ounce
  EXPECT_TRUE(property.AddMeasure(1.0, Cup, 240.0, false));
  EXPECT_TRUE(property.AddMeasure(2.0, Tablespoon, 30.0, false));  // replaces the cup
  EXPECT_TRUE(property.AddMeasure(1.0, Slice, 25.0, false));
  EXPECT_TRUE(property.AddMeasure(1.0, Piece, 60.0, false));
  EXPECT_FALSE(property.AddMeasure(1.0, Cup, -1.0, false));  // not valid: refused, nothing changes
  ASSERT_EQ(property.GetMeasureCount(), 4);
  EXPECT_EQ(property.GetMeasureAt(0).GetMeasureKey(), Pound);
  EXPECT_EQ(property.GetMeasureAt(1).GetMeasureKey(), Tablespoon);

  // Filled with grams beforehand so that the three outcomes can be told apart: overwritten by a
  // hit, cleared by a miss, or left untouched.
  CBaseFoodMeasure found(5.0, Gram, 5.0, false);
  EXPECT_TRUE(property.FindMeasure(Cup, found));
  EXPECT_EQ(found.GetMeasureKey(), Tablespoon);
  // FindMeasure wants the unit's own key, whereas HasMeasure below accepts the slice for the whole
  // item. A true HasMeasure is therefore no promise that FindMeasure succeeds.
  EXPECT_FALSE(property.FindMeasure(WholeItem, found));
  EXPECT_EQ(found.GetMeasureKey(), 0);  // cleared
  found.Set(5.0, Gram, 5.0, false);
  EXPECT_FALSE(property.FindMeasure(Odd, found));
  EXPECT_EQ(found.GetMeasureKey(), Gram);  // a record of no known type leaves it alone

  EXPECT_TRUE(property.HasMeasure(WholeItem));
  EXPECT_TRUE(property.HasMeasure(Millilitre));
  // Removal goes by type as well: a millilitre takes out the tablespoon entry, and with it the
  // only volume.
  property.RemoveMeasure(CBaseFoodMeasure(1.0, Millilitre, 1.0, false));
  EXPECT_FALSE(property.HasMeasure(Cup));
  EXPECT_EQ(property.GetMeasureCount(), 3);

  CBaseFoodMeasure volume;
  EXPECT_FALSE(property.FindFirstVolumeMeasure(volume));
}

TEST_F(MeasuresTest, GramsThroughTheItemsMeasures) {
  CBaseFoodProperty property;
  property.Initialize(1);
  // 1 cup (240 ml) weighs 240 g: 2 tablespoons (15 ml each) weigh 2 x 15 x 240 / 240.
  ASSERT_TRUE(property.AddMeasure(1.0, Cup, 240.0, false));
  ASSERT_TRUE(property.AddMeasure(2.0, Slice, 50.0, false));
  EXPECT_DOUBLE_EQ(property.ConvertToGrams(CQuantityMeasure(2.0, Tablespoon)), 30.0);
  // 2 slices weigh 50 g, so one weighs 25 g and three weigh 75 g.
  EXPECT_DOUBLE_EQ(property.ConvertToGrams(CQuantityMeasure(3.0, Slice)), 75.0);
  EXPECT_EQ(property.ConvertToGrams(CQuantityMeasure(3.0, Piece)), -1.0);
  // An amount in grams needs no weight measure in the property; it is weighed by its own factor.
  EXPECT_DOUBLE_EQ(property.ConvertToGrams(CQuantityMeasure(2.0, Gram)), 2.0);
  EXPECT_EQ(property.ConvertToGrams(CQuantityMeasure(2.0, 0)), -1.0);  // no measure: cannot be weighed
  EXPECT_EQ(property.ConvertToGrams(CQuantityMeasure(2.0, Odd)), -1.0);

  CBaseFoodProperty dry;
  dry.Initialize(1);
  EXPECT_EQ(dry.ConvertToGrams(CQuantityMeasure(1.0, Cup)), -1.0);
  // A single measure does not do this for weights: even 1 g against a gram measure answers -1, so
  // weights have to be converted through the property.
  EXPECT_EQ(CBaseFoodMeasure(1.0, Gram, 1.0, false).ConvertToGrams(CQuantityMeasure(1.0, Gram)), -1.0);
}

// The order of the adds matters: the export unit has to be looked up before a weight is there,
// because from then on the weight is the answer.
TEST_F(MeasuresTest, ExportMeasureIsFiveElseFour) {
  CBaseFoodProperty property;
  property.Initialize(1);
  CBaseFoodMeasure measure;
  EXPECT_FALSE(property.FindExportMeasure(measure));
  ASSERT_TRUE(property.AddMeasure(1.0, ExportUnit, 30.0, false));
  ASSERT_TRUE(property.FindExportMeasure(measure));
  EXPECT_EQ(measure.GetMeasureKey(), ExportUnit);
  ASSERT_TRUE(property.AddMeasure(2.0, Gram, 2.0, false));  // a weight answers measure 5 by type
  ASSERT_TRUE(property.FindExportMeasure(measure));
  EXPECT_EQ(measure.GetMeasureKey(), Gram);
}

// Net yield is the cooked percentage less the refuse share: 80 x (100 - 10) / 100 = 72. A yield
// that is not valid answers 100 instead of a negative or meaningless figure, and both 0 % cooked
// and 100 % refuse are still valid.
TEST(CookedYield, NetYieldAndValidity) {
  struct Case {
    double cooked, refuse, net;
    bool valid;
  };
  for (const Case& c : {Case{100, 0, 100, true}, Case{80, 10, 72, true}, Case{-1, 150, 100, false},
                        Case{100, 150, 100, false}, Case{50, 100, 0, true}, Case{0, 0, 0, true}}) {
    CCookedYield y(c.cooked, c.refuse);
    EXPECT_DOUBLE_EQ(y.GetNetYieldPercent(), c.net) << c.cooked << "/" << c.refuse;
    EXPECT_EQ(y.IsValid(), c.valid) << c.cooked << "/" << c.refuse;
  }
  CCookedYield y(80, 10);
  EXPECT_FALSE(y.IsDefault());
  y.Reset();
  EXPECT_TRUE(y.IsDefault());
}

TEST_F(MeasuresTest, PropertyValidity) {
  CBaseFoodProperty property;
  EXPECT_EQ(property.GetYieldKey(), -1);
  EXPECT_FALSE(property.IsValid());
  property.SetYieldKey(1);
  EXPECT_TRUE(property.IsValid());  // 100 % and no refuse count as no cooked yield
  EXPECT_FALSE(property.HasCookedYield());

  // A cooked yield that is not valid still counts as present and makes the whole property not
  // valid.
  property.SetCookedYield(CCookedYield(100, 150));
  EXPECT_TRUE(property.HasCookedYield());
  EXPECT_FALSE(property.IsValid());
  property.SetCookedYield(CCookedYield(80, 10));
  EXPECT_TRUE(property.IsValid());

  EXPECT_FALSE(property.HasCost());
  property.SetCost(CCost(1.0, Pound, 3.5, false));
  EXPECT_TRUE(property.HasCost());
  EXPECT_TRUE(property.IsValid());
  property.SetCost(CCost(-2.0, Pound, 3.5, false));  // a price of an amount that is not valid
  EXPECT_FALSE(property.IsValid());

  // Initialize changes the key and drops the cooked yield but keeps the price, even the one just
  // found not valid; HasCost says only that a price is held. Reset is the call that drops the
  // price too.
  property.Initialize(4);
  EXPECT_EQ(property.GetYieldKey(), 4);
  EXPECT_FALSE(property.HasCookedYield());
  EXPECT_TRUE(property.HasCost());
}

// An item may lack its current or base property: no property answers 100 % and no cost.
TEST(PropertyHelpers, MissingPropertyMeansFullYieldAndNoCost) {
  EXPECT_EQ(GetNetYieldPercent(nullptr), 100.0);
  EXPECT_FALSE(HasCost(nullptr));
  // No yield key is set, yet the helper answers 80 x 0.9 = 72: it does not ask whether the
  // property is valid.
  CBaseFoodProperty property;
  property.SetCookedYield(CCookedYield(80, 10));
  EXPECT_DOUBLE_EQ(GetNetYieldPercent(&property), 72.0);
}

TEST_F(MeasuresTest, PropertyResetClearsMeasuresInPlace) {
  CBaseFoodProperty property;
  property.Initialize(2);
  property.AddMeasure(1.0, Cup, 240.0, false);
  property.SetCost(CCost(1.0, Cup, 2.0, false));
  property.SetCookedYield(CCookedYield(80, 10));
  property.Reset();
  EXPECT_EQ(property.GetYieldKey(), -1);
  // The entry stays in the list with key 0, so after a Reset the count is not the number of usable
  // measures.
  EXPECT_EQ(property.GetMeasureCount(), 1);
  EXPECT_EQ(property.GetMeasureAt(0).GetMeasureKey(), 0);
  EXPECT_FALSE(property.HasCost());
  EXPECT_FALSE(property.HasCookedYield());
}

TEST_F(MeasuresTest, PropertyListOwnsOnePropertyPerYield) {
  CBaseFoodPropertyList list;
  auto base = std::make_unique<CBaseFoodProperty>();
  base->Initialize(1);
  base->AddMeasure(1.0, Cup, 240.0, false);
  // The pointer is passed by reference and emptied only when the list takes the property over.
  // True means added; false means that the yield key was there already and its property took the
  // new values.
  EXPECT_TRUE(list.AddOrReplace(base));
  EXPECT_EQ(base, nullptr);

  auto again = std::make_unique<CBaseFoodProperty>();
  again->Initialize(1);
  again->SetCookedYield(CCookedYield(80, 10));
  EXPECT_FALSE(list.AddOrReplace(again));
  ASSERT_NE(again, nullptr);  // stays with the caller
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_TRUE(list.GetAt(0)->HasCookedYield());
  EXPECT_EQ(list.GetAt(0)->GetMeasureCount(), 0);  // now holds the passed values

  auto cooked = std::make_unique<CBaseFoodProperty>();
  cooked->Initialize(2);
  cooked->AddMeasure(1.0, Slice, 25.0, false);
  list.AddOrReplace(cooked);
  // The slice answers for the whole item, but only under its own yield: yield 1 lost its cup in
  // the replacement, and yield 3 is not in the list.
  EXPECT_TRUE(list.HasMeasure(GetMeasureInfo(WholeItem), 2));
  EXPECT_FALSE(list.HasMeasure(GetMeasureInfo(WholeItem), 1));
  EXPECT_FALSE(list.HasMeasure(GetMeasureInfo(WholeItem), 3));

  // Indexes outside the list are ignored by RemoveAt and answered with null by GetAt, so both
  // yields are still there.
  list.RemoveAt(5);
  list.RemoveAt(-1);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetAt(2), nullptr);

  // Cloned before the removal: the copy keeps both yields and has property objects of its own, so
  // later changes to the list do not reach it.
  std::unique_ptr<CBaseFoodPropertyList> copy = list.Clone();
  EXPECT_TRUE(list.Remove(1));
  EXPECT_FALSE(list.Remove(1));
  EXPECT_EQ(list.GetCount(), 1);
  ASSERT_EQ(copy->GetCount(), 2);
  ASSERT_NE(copy->FindByYieldKey(2), nullptr);
  EXPECT_EQ(copy->FindByYieldKey(2)->GetMeasureCount(), 1);
  EXPECT_NE(copy->FindByYieldKey(2), list.FindByYieldKey(2));
}

TEST_F(MeasuresTest, FormatOptionsCarryTheRequest) {
  CNutrientFormatOption request(1.0, WholeItem, CNutrientFormatOption::kApplyNetYield, 1);
  EXPECT_FALSE(request.IsStoredValue());
  EXPECT_FALSE(request.HasMissingValues());
  EXPECT_EQ(request.GetAmount().GetMeasureKey(), WholeItem);
  request.SetStoredValue(true);
  request.SetFormat(6);
  request.SetSourceMode(4);
  request.SetAmount(2.0, Cup);
  EXPECT_TRUE(request.IsStoredValue());
  EXPECT_EQ(request.GetFormat(), 6);
  EXPECT_EQ(request.GetSourceMode(), 4);
  EXPECT_EQ(request.GetAmount().GetQuantity(), 2.0);

  // Measure key 0 passes through the request unchanged and is not taken for grams, so the amount
  // cannot be weighed.
  CNutrientFormatOption keyZero(CQuantityMeasure(2.0, 0), 1, 1);
  EXPECT_FALSE(keyZero.IsStoredValue());
  EXPECT_EQ(keyZero.GetAmount().GetMeasureType(), 0);
  CBaseFoodProperty property;
  property.Initialize(1);
  EXPECT_EQ(property.ConvertToGrams(keyZero.GetAmount()), -1.0);
}

TEST_F(MeasuresTest, DisplayOptionNeedsAMeasureAndUpToSixDecimals) {
  const CMeasureInfo grams = GetMeasureInfo(Gram);
  CApplicationDisplayOption option(2, true, true, 0, QLatin1Char(','), grams, true, false);
  EXPECT_TRUE(option.IsValid());
  EXPECT_EQ(option.DecimalsToShow(), 2);
  EXPECT_EQ(option.GetDecimalSeparator(), QLatin1Char(','));
  CApplicationDisplayOption copy(option);
  EXPECT_EQ(copy.GetDisplayMeasure().GetMeasureKey(), Gram);
  EXPECT_TRUE(copy.GetFirstDisplayFlag());

  // Too many decimals are not cut down to the highest allowed number: the option is not valid and
  // shows 0 decimals.
  CApplicationDisplayOption seven(7, true, true, 0, QLatin1Char('.'), grams, false, false);
  EXPECT_FALSE(seven.IsValid());
  EXPECT_EQ(seven.DecimalsToShow(), 0);
  EXPECT_FALSE(CApplicationDisplayOption(2, true, false, 0, QLatin1Char('.'), CMeasureInfo(), false, false).IsValid());
}
