/*
 * Checks how a Canadian label option turns raw amounts into what the label shows. An option from
 * CreateLabelOption(1, 1) is passed with a nutrient key and a value to the Round helper, whose
 * result carries the rounded number, the amount text, the numeric percent daily value and the
 * percent text. Switches set on the option change later results, so within a test the order of
 * setters and checks matters. The remaining tests call the option directly for insignificance,
 * serving weights, languages and column shares.
 */
#include <gtest/gtest.h>

#include "LabelOptionsTestSupport.h"
#include "labeloptions/LabelOptionCanada.h"

namespace {

using CanadaRoundingTest = labeltest::ShippedRulesTest;
using labeltest::Round;
using Result = labeltest::RoundResult;

TEST_F(CanadaRoundingTest, AmountsByRuleFamily) {
  auto option = CreateLabelOption(1, 1);
  struct Case {
    int key;
    double value;
    double rounded;
  };
  // The step depends on the key and on the size of the value. For key 0, 3 stays 3, 47 goes to 45
  // in steps of 5, and 52 goes to 50 in steps of 10. Keys 25 and 71 give -1 instead of a rounded
  // amount.
  const Case cases[] = {
      {0, 3, 3},      {0, 47, 45},  {0, 52, 50},     {1015, 4.4, 4}, {17, 0.44, 0.4}, {17, 0.5, 0.5},
      {17, 5, 5},     {17, 5.4, 5}, {19, 0.96, 1.0}, {19, 1.2, 1.0}, {19, 5, 5},      {91, 5, 5},
      {91, 4.8, 5},   {19, 4.8, 5}, {92, 5.4, 5},    {2, 0.4, 0},    {180, 2.5, 3},   {1, 0.44, 0.4},
      {1, 0.6, 1},    {60, 3, 3},   {60, 143, 140},  {60, 146, 150}, {22, 7, 5},      {129, 1234, 1230},
      {26, 0.3, 0.3}, {25, 3, -1},  {71, 1, -1},
  };
  // Compared with a tolerance because multiples of 0.1 have no exact binary form; the key and
  // value are printed so a failing row can be found.
  for (const Case& c : cases)
    EXPECT_NEAR(Round(*option, c.key, c.value).rounded, c.rounded, 1e-9) << c.key << " " << c.value;
  EXPECT_EQ(Round(*option, 17, 0.44).amount, QStringLiteral("0.4"));
  EXPECT_NEAR(Round(*option, 19, 5.2).rounded, 5, 1e-9);  // above 5: nearest 1
}

TEST_F(CanadaRoundingTest, ZeroTextsOfTheRoundingOptions) {
  auto option = CreateLabelOption(1, 1);
  // Without this option 4 would stay 4, since key 0 rounds to whole units below 5; with it, both
  // the text and the number become 0.
  option->SetRoundingOption(5000, 1);
  Result r = Round(*option, 0, 4);
  EXPECT_EQ(r.amount, QStringLiteral("0"));
  EXPECT_EQ(r.rounded, 0);

  r = Round(*option, 17, 0.44);
  EXPECT_EQ(r.amount, QStringLiteral("0.4"));
  EXPECT_EQ(r.percentDV, 1);
  // Set only after the first reading of 0.44, so one option object shows both results. The zero
  // rule clears the amount, the rounded number and both forms of the percent together.
  option->SetRoundingOption(5001, 1);
  r = Round(*option, 17, 0.44);
  EXPECT_EQ(r.amount, QStringLiteral("0"));
  EXPECT_EQ(r.rounded, 0);
  EXPECT_EQ(r.percentDV, 0);
  EXPECT_EQ(r.percent, QStringLiteral("0"));

  r = Round(*option, 37, 0.48);  // 0.8 % of 60 mg
  EXPECT_EQ(r.percentDV, 0);
  EXPECT_EQ(r.amount, QStringLiteral("0.48"));
  // The percent was already 0 while the amount still printed as 0.48; option 5009 is what turns
  // the amount text to 0 as well.
  option->SetRoundingOption(5009, 1);
  EXPECT_EQ(Round(*option, 37, 0.48).amount, QStringLiteral("0"));
}

TEST_F(CanadaRoundingTest, PercentDailyValues) {
  auto option = CreateLabelOption(1, 1);
  EXPECT_EQ(Round(*option, 17, 0.2).percentDV, 1);  // present, so at least 1 %
  // The override lifts the floor of 1 %, so the same 0.2 now gives 0.
  option->SetOverrideAndRoundToZero(true);
  EXPECT_EQ(Round(*option, 17, 0.2).percentDV, 0);
  EXPECT_EQ(Round(*option, 17, 0).percentDV, 0);

  // Cholesterol shows its %DV only when asked; protein never.
  option->SetShowPercentCholesterol(false);
  EXPECT_EQ(Round(*option, 22, 30).percent, QString());
  option->SetShowPercentCholesterol(true);
  EXPECT_EQ(Round(*option, 22, 30).percent, QStringLiteral("10"));
  // The text and the number are separate results: protein prints no percent, yet percentDV still
  // holds 40 for an amount of 20.
  EXPECT_EQ(Round(*option, 1, 20).percent, QString());
  EXPECT_EQ(Round(*option, 1, 20).percentDV, 40);

  QString percent;
  option->SetCalcPercentDVFromRaw(false);
  // 1.5 of the 20 g daily value is 7.5 %, which rounds half up to 8. A negative amount, as in the
  // second call, empties the text and does not leave the 8 from before.
  option->FormatSatTransFatPercentDV(1.5, percent);
  EXPECT_EQ(percent, QStringLiteral("8"));
  EXPECT_FALSE(option->GetCalcPercentDVFromRaw());
  option->FormatSatTransFatPercentDV(-1, percent);
  EXPECT_EQ(percent, QString());

  QString amount;
  option->FormatSatTransFatCalories(23, amount, percent);
  EXPECT_EQ(amount, QStringLiteral("25"));
}

TEST_F(CanadaRoundingTest, SaturatedAndTransFatAreInsignificantTogether) {
  auto option = CreateLabelOption(1, 1);
  EXPECT_TRUE(option->IsInsignificant(0.04, 18));
  // The pair is judged together and from either side: 0.04 with 0.03 is insignificant, but a
  // partner of 0.3 makes the same 0.04 count.
  EXPECT_TRUE(option->IsInsignificantWithPartner(0.04, 18, 0.03));
  EXPECT_TRUE(option->IsInsignificantWithPartner(0.03, 21, 0.04));
  EXPECT_FALSE(option->IsInsignificantWithPartner(0.04, 18, 0.3));
  EXPECT_FALSE(option->IsInsignificant(0, 2000001));
  EXPECT_TRUE(option->IsInsignificant(0.4, 2));
  EXPECT_FALSE(option->IsInsignificant(0.6, 2));
  EXPECT_TRUE(option->IsInsignificant(0.5, 37));  // under 2 %
  EXPECT_FALSE(option->IsInsignificant(2.0, 37));
  EXPECT_FALSE(option->IsInsignificant(3, 25));  // no rule
  // A negative amount is not treated as a small one, so it is never reported as insignificant
  // here.
  EXPECT_FALSE(option->IsInsignificant(-1, 17));
}

TEST_F(CanadaRoundingTest, ServingValueTexts) {
  auto option = CreateLabelOption(1, 1);
  // One decimal is kept below 10 and none from there on, so 9.94 gives 9.9 and 12.4 gives 12. A
  // whole value drops its decimal, and the second argument adds parentheses. A negative weight
  // gives an empty text, without parentheses.
  EXPECT_EQ(option->FormatServingValue(9.94, false), QStringLiteral("9.9 g"));
  EXPECT_EQ(option->FormatServingValue(12.4, false), QStringLiteral("12 g"));
  EXPECT_EQ(option->FormatServingValue(28.4, true), QStringLiteral("(28 g)"));
  EXPECT_EQ(option->FormatServingValue(4.0, false), QStringLiteral("4 g"));
  EXPECT_EQ(option->FormatServingValue(-3, true), QString());
}

TEST_F(CanadaRoundingTest, ConstructionAndShares) {
  auto option = CreateLabelOption(1, 1);
  EXPECT_TRUE(option->GetBilingual());
  EXPECT_TRUE(option->GetVitMinPercentInColumn());
  EXPECT_FALSE(option->GetShowStandardFootnote());
  EXPECT_EQ(option->GetPrimaryLanguage(), 1);
  EXPECT_EQ(option->GetSecondaryLanguage(), 2);
  EXPECT_FALSE(option->IsTitleStretched());
  EXPECT_FALSE(option->UsesLinearPunctuation(0));
  EXPECT_TRUE(option->UsesLinearPunctuation(17));
  EXPECT_DOUBLE_EQ(option->GetNutrFactsAreaShare(), 1.0);
  // The share is stored at once, but GetFirstColumnShare keeps answering 1.0 until the element
  // type is 1. Label type 6 uses the stored share without that setting.
  option->SetFirstColPercent(0.3);
  EXPECT_DOUBLE_EQ(option->GetFirstColumnShare(), 1.0);
  option->SetLabelElementType(1);
  EXPECT_DOUBLE_EQ(option->GetFirstColumnShare(), 0.3);
  auto dual = CreateLabelOption(1, 6);
  dual->SetFirstColPercent(0.3);
  EXPECT_DOUBLE_EQ(dual->GetFirstColumnShare(), 0.3);
}

}  // namespace
