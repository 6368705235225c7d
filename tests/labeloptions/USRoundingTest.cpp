/*
 * Checks how US label options turn raw nutrient amounts into declared numbers and texts, and how
 * stored settings change them. Each test gets an option from CreateLabelOption, whose second
 * argument picks the label format, and sends amounts through Round, which returns the rounded
 * number, the amount text, and the percent as number and as text. Number and text are checked
 * apart because they can differ, as with "<1" beside 1. Settings and usage flags stay in the
 * option object, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include "LabelOptionsTestSupport.h"
#include "labeloptions/LabelOptionUS.h"
#include "labeloptions/LabelRounding.h"

namespace {

using USRoundingTest = labeltest::ShippedRulesTest;
using labeltest::Round;
using Result = labeltest::RoundResult;

TEST(RoundToStep, HalvesGoUp) {
  EXPECT_DOUBLE_EQ(RoundToStep(47, 5), 45);
  // 47.5 / 5 is 9.5, which goes up to 10 steps, while 47 / 5 is 9.4 and goes down to 9.
  EXPECT_DOUBLE_EQ(RoundToStep(47.5, 5), 50);
  EXPECT_DOUBLE_EQ(RoundToStep(4.75, 0.5), 5);
  EXPECT_DOUBLE_EQ(RoundToStep(4.74, 0.5), 4.5);
  EXPECT_NEAR(RoundToStep(0.44, 0.1), 0.4, 1e-12);
  EXPECT_DOUBLE_EQ(RoundToStep(2.5, 1), 3);
}

TEST_F(USRoundingTest, AmountsByRuleFamily) {
  auto option = CreateLabelOption(0, 1);
  struct Case {
    int key;
    double value;
    double rounded;
    const char* text;
  };
  // Rows lie around the points where a rule changes its step. For key 17, 0.49 is declared 0, 4.74
  // goes to the nearest half, 4.5, and 5.5 to the nearest whole, 6. For key 60, 137 goes by fives
  // to 135, but 146 goes by tens to 150. Key 999 gets -1 and "--".
  const Case cases[] = {
      {0, 47, 45, "45"},     {0, 52, 50, "50"},     {0, 4, 5, "5"},         {1004, 50, 50, "50"},
      {17, 0.49, 0, "0"},    {17, 0.5, 0.5, "0.5"}, {17, 4.74, 4.5, "4.5"}, {17, 4.75, 5, "5"},
      {17, 5.5, 6, "6"},     {71, 0.3, 0, "0"},     {60, 4, 0, "0"},        {60, 137, 135, "135"},
      {60, 141, 140, "140"}, {60, 146, 150, "150"}, {58, 140, 140, "140"},  {22, 2, 0, "0"},
      {22, 13, 15, "15"},    {2, 12.5, 13, "13"},   {116, 0.4, 0, "0"},     {37, 1.1, 1.1, "1.1"},
      {999, 3, -1, "--"},
  };
  for (const Case& c : cases) {
    const Result r = Round(*option, c.key, c.value);
    EXPECT_NEAR(r.rounded, c.rounded, 1e-9) << c.key << " " << c.value;
    EXPECT_EQ(r.amount, QString::fromUtf8(c.text)) << c.key << " " << c.value;
  }
  // A negative amount stands for no value: it is not rounded to 0 but gives -1, with "--" in both
  // texts.
  const Result negative = Round(*option, 17, -1);
  EXPECT_EQ(negative.rounded, -1);
  EXPECT_EQ(negative.amount, QStringLiteral("--"));
  EXPECT_EQ(negative.percent, QStringLiteral("--"));
}

TEST_F(USRoundingTest, PercentDailyValues) {
  auto option = CreateLabelOption(0, 1);
  // Total fat 13 g of 65 g; the %DV follows the rounded amount unless asked otherwise.
  EXPECT_EQ(Round(*option, 17, 13.2).percent, QStringLiteral("20"));
  option->SetCalcPercentDVFromRaw(true);
  EXPECT_EQ(Round(*option, 60, 137).percentDV, 6);  // 5.7 %
  option->SetCalcPercentDVFromRaw(false);
  EXPECT_EQ(Round(*option, 21, 1).percent, QString());  // trans fat has no daily value
  // Without a daily value the percent text is empty, unlike the "--" of a missing amount.
  EXPECT_EQ(Round(*option, 0, 100).percent, QString());

  struct Case {
    double percent;
    double expected;
  };
  // Vitamin A against 5000 IU: 9.9 % -> 10, 10 % -> 10, 47.5 % -> 50, 55 % -> 60.
  for (const Case& c : {Case{9.9, 10}, Case{10, 10}, Case{47.5, 50}, Case{55, 60}, Case{3.1, 4}}) {
    // One percent of 5000 IU is 50 IU, so the factor turns the percent into an amount. The results
    // go by twos up to 10, by fives up to 50 and by tens above: 3.1 % is 155 IU, and 3.1 / 2 =
    // 1.55 goes up to 2 steps, which is 4 %.
    const Result r = Round(*option, 25, c.percent * 50);
    EXPECT_DOUBLE_EQ(r.percentDV, c.expected) << c.percent;
  }
}

TEST_F(USRoundingTest, LessThanTextsByRoundingOption) {
  auto option = CreateLabelOption(0, 1);
  Result r = Round(*option, 0, 4);
  EXPECT_EQ(r.amount, QStringLiteral("5"));
  // With this option the same amount of 4 is declared as 0 instead of 5, in the number as well as
  // in the text.
  option->SetRoundingOption(2000, 1);
  r = Round(*option, 0, 4);
  EXPECT_EQ(r.amount, QStringLiteral("0"));
  EXPECT_EQ(r.rounded, 0);

  // The value picks the wording for 0.6: 2 gives the sign, 1 the words, and 0 the plain rounded
  // number. The rounded number stays 1 beside "<1", so code that needs the amount must not parse
  // the text.
  option->SetRoundingOption(2006, 2);
  r = Round(*option, 1, 0.6);
  EXPECT_EQ(r.amount, QStringLiteral("<1"));
  EXPECT_EQ(r.rounded, 1);
  option->SetRoundingOption(2006, 1);
  EXPECT_EQ(Round(*option, 1, 0.6).amount, QStringLiteral("less than 1"));
  option->SetRoundingOption(2006, 0);
  EXPECT_EQ(Round(*option, 1, 0.6).amount, QStringLiteral("1"));

  option->SetRoundingOption(2002, 1);
  EXPECT_EQ(Round(*option, 22, 2).amount, QStringLiteral("0"));
  // The wording starts only above the amounts that are declared 0: 2 still reads "0", while 3
  // reads "less than 5".
  EXPECT_EQ(Round(*option, 22, 3).amount, QStringLiteral("less than 5"));
  option->SetRoundingOption(2009, 2);
  // A trace such as 0.0005 still reads "0", so the "<1" text does not turn up for every amount
  // above zero.
  EXPECT_EQ(Round(*option, 4, 0.0005).amount, QStringLiteral("0"));
  EXPECT_EQ(Round(*option, 4, 0.4).amount, QStringLiteral("<1"));
}

TEST_F(USRoundingTest, SmallVitaminsAndTheSpecialPercentText) {
  auto option = CreateLabelOption(0, 1);
  option->SetRoundingOption(2007, 2);
  Result r = Round(*option, 37, 1.1);  // 1.83 % of 60 mg
  // The -6 is a signal and not an amount: the vitamin is too small to declare and its text stays
  // empty. It differs from the -1 of a missing value, so code that uses the number has to handle
  // both.
  EXPECT_EQ(r.rounded, -6);
  EXPECT_EQ(r.amount, QString());
  EXPECT_EQ(r.percentDV, 0);

  QString amount, percent;
  const QString marker = QStringLiteral("*");
  // The marker replaces the percent text, and the option remembers that it was used. The first use
  // sets one flag and the second use, below, sets the other, so these calls must stay in this
  // order on the same object.
  option->FormatNutrientAmount(1.1, 37, amount, percent, 0, &marker);
  EXPECT_EQ(percent, marker);
  EXPECT_TRUE(option->GetSpecialPercentDVUsed());
  EXPECT_FALSE(option->GetSpecialPercentDVUsedTwice());
  option->FormatNutrientAmount(1.0, 47, amount, percent, 0, &marker);  // 0.1 % of calcium
  EXPECT_TRUE(option->GetSpecialPercentDVUsedTwice());

  // With the value 1 the same small amount is declared as a plain "0" with a percent of "0", not
  // left blank.
  option->SetRoundingOption(2007, 1);
  r = Round(*option, 37, 1.1);
  EXPECT_EQ(r.amount, QStringLiteral("0"));
  EXPECT_EQ(r.percentDV, 0);
  EXPECT_EQ(r.percent, QStringLiteral("0"));
}

TEST_F(USRoundingTest, ProteinQualityCorrections) {
  auto adult = CreateLabelOption(0, 1);
  // The percent for protein needs both this flag and a quality score; with either one missing the
  // text is empty.
  adult->SetShowProteinPercentDV(true);
  EXPECT_EQ(Round(*adult, 1, 20).percent, QString());  // no score: no %DV
  adult->SetProteinPDCAA(0.5);
  // 20 g times the score 0.5 is 10 g, which is 20 % of 50 g.
  Result r = Round(*adult, 1, 20);
  EXPECT_EQ(r.percentDV, 20);
  EXPECT_EQ(r.percent, QStringLiteral("20"));
  adult->SetShowProteinPercentDV(false);
  EXPECT_EQ(Round(*adult, 1, 20).percent, QString());

  auto infants = CreateLabelOption(0, 3);
  // The ratio is divided by 2.5, so 2.0 counts 10 g as 8 g.
  infants->SetProteinPER(2.0);
  r = Round(*infants, 1, 10);
  EXPECT_EQ(r.percentDV, 57);  // 8 g corrected of 14 g
  EXPECT_EQ(r.percent, QStringLiteral("57"));
  infants->SetProteinPER(3.0);
  // With the cap the factor is 1, and 7 g of 14 g is 50 %. Without it 7 g would count as 8.4 g and
  // give 60 %.
  EXPECT_EQ(Round(*infants, 1, 7).percentDV, 50);  // ratio capped at 2.5

  auto combined = CreateLabelOption(0, 4);
  combined->SetProteinPER(2.0);
  EXPECT_EQ(Round(*combined, 1, 10).percentDV, 57);
  // The table index changes which score is used: at first the ratio applies as for infants, and at
  // index 1 the other score does, so 16 g count as 8 g and give 50 %. The cast is unchecked and
  // holds only because format 4 creates this class.
  static_cast<CLabelOptionUSChildCombined*>(combined.get())->SetNutrientTableIndex(1);
  combined->SetProteinPDCAA(0.5);
  EXPECT_EQ(Round(*combined, 1, 16).percentDV, 50);

  EXPECT_TRUE(CreateLabelOption(0, 2)->GetShowProteinPercentDV());
}

TEST_F(USRoundingTest, SupplementPercentsAndLessThanOne) {
  auto option = CreateLabelOption(0, 7);
  Result r = Round(*option, 37, 0.9);  // 1.5 % of 60 mg
  EXPECT_EQ(r.percentDV, 2);
  EXPECT_EQ(r.percent, QStringLiteral("2"));
  // Here a percent that would round to 0 gets a text of its own, and option 1018 switches its
  // wording from the sign to words.
  r = Round(*option, 37, 0.2);  // 0.33 %
  EXPECT_EQ(r.percent, QStringLiteral("< 1"));
  option->SetEnumOption(1018, 1);
  EXPECT_EQ(Round(*option, 37, 0.2).percent, QStringLiteral("Less than 1"));

  // The setting that blanks a small vitamin in format 1 does not do so in this format: 0.2 stays
  // as amount and as text.
  option->SetRoundingOption(2007, 2);
  r = Round(*option, 37, 0.2);
  EXPECT_DOUBLE_EQ(r.rounded, 0.2);
  EXPECT_EQ(r.amount, QStringLiteral("0.2"));

  // The option gives the number of decimals, so 12.346 becomes 12.35. With no daily value to
  // compare, the percent is -1 and its text empty.
  option->SetIntegerOption(3017, 2);
  r = Round(*option, 600, 12.346);  // a nutrient outside the table
  EXPECT_EQ(r.amount, QStringLiteral("12.35"));
  EXPECT_EQ(r.percentDV, -1);
  EXPECT_EQ(r.percent, QString());
}

TEST_F(USRoundingTest, InsignificanceAllowedAndHidden) {
  auto option = CreateLabelOption(0, 1);
  EXPECT_TRUE(option->IsInsignificant(0.4, 18));
  // Turning this option on makes the same amount of the same nutrient count as significant.
  option->SetBooleanOption(3023, true);
  EXPECT_FALSE(option->IsInsignificant(0.4, 18));
  // On the unrounded amount: below the rule's limit, or, where it names none, declared 0.
  EXPECT_TRUE(option->IsInsignificant(0, 17));
  EXPECT_TRUE(option->IsInsignificant(0.49, 17));
  EXPECT_FALSE(option->IsInsignificant(0.5, 17));
  EXPECT_TRUE(option->IsInsignificant(0.9, 3));
  EXPECT_TRUE(option->IsInsignificant(0.49, 6));
  EXPECT_FALSE(option->IsInsignificant(0.5, 6));
  // Being insignificant and being declared 0 are separate tests for this nutrient. The limit lies
  // at 2, so 1.99 is below it and 2.4 is not, though 2.4 / 5 still rounds to 0 steps.
  EXPECT_TRUE(option->IsInsignificant(1.99, 22));
  EXPECT_FALSE(option->IsInsignificant(2.4, 22));     // declared "0" mg all the same
  EXPECT_FALSE(option->IsInsignificant(0, 2000001));  // no rounding rule: never declared 0
  EXPECT_TRUE(option->IsInsignificant(1.1, 37));   // 1.8 % of 60 mg
  EXPECT_FALSE(option->IsInsignificant(1.1, 40));  // not in the vitamin row
  // A missing amount is not taken for a small one.
  EXPECT_FALSE(option->IsInsignificant(-1, 17));
  EXPECT_TRUE(option->IsInsignificantWithPartner(0.4, 21, 99));

  option->SetHideVitsACCalciumIron(true);
  option->SetHideTransFat(true);
  // The first setting covers five of these keys and the second covers key 21. Key 38, checked
  // next, shows that other vitamins stay allowed.
  for (int key : {25, 26, 37, 47, 53, 21}) EXPECT_FALSE(option->IsNutrientAllowed(key)) << key;
  EXPECT_TRUE(option->IsNutrientAllowed(38));

  auto infants = CreateLabelOption(0, 3);
  EXPECT_TRUE(infants->IsNutrientHidden(1004));
  EXPECT_FALSE(infants->IsNutrientHidden(17));
  EXPECT_FALSE(CreateLabelOption(0, 4)->IsNutrientHidden(18));
}

TEST_F(USRoundingTest, StyleFootnoteBoxAndShares) {
  auto adult = CreateLabelOption(0, 1);
  EXPECT_FALSE(adult->IsStyleFormatAvailable(1));
  // These seven nutrients are not enough; style 1 opens only once key 60 joins them, and style 0
  // is then unavailable. The same eight do not open it in format 2.
  for (int key : {0, 1, 2, 3, 6, 17, 18}) adult->AddInsignificantNutrient(key);
  EXPECT_FALSE(adult->IsStyleFormatAvailable(1));
  adult->AddInsignificantNutrient(60);
  EXPECT_TRUE(adult->IsStyleFormatAvailable(1));
  EXPECT_FALSE(adult->IsStyleFormatAvailable(0));
  auto child = CreateLabelOption(0, 2);
  for (int key : {0, 1, 2, 3, 6, 17, 18, 60}) child->AddInsignificantNutrient(key);
  EXPECT_FALSE(child->IsStyleFormatAvailable(1));

  EXPECT_FALSE(adult->IsFootnoteInSideBox());
  adult->SetFootnoteOrientation(2);
  EXPECT_TRUE(adult->IsFootnoteInSideBox());
  adult->SetDoubleOption(510, 0.7);
  EXPECT_DOUBLE_EQ(adult->GetNutrFactsAreaShare(), 0.7);
  adult->SetIntegerOption(512, 2);  // the older full form, as stored
  EXPECT_FALSE(adult->IsFootnoteInSideBox());
  // This must go back to 0 before the next step, or the side box would stay off because of it and
  // not because of the element type.
  adult->SetIntegerOption(512, 0);
  // Element type 2 makes the option ignore the stored shares and report 1.0, but does not erase
  // them: back at type 1, 0.4 applies again.
  adult->SetLabelElementType(2);
  EXPECT_FALSE(adult->IsFootnoteInSideBox());
  EXPECT_DOUBLE_EQ(adult->GetNutrFactsAreaShare(), 1.0);
  adult->SetFirstColPercent(0.4);
  EXPECT_DOUBLE_EQ(adult->GetFirstColumnShare(), 1.0);
  adult->SetLabelElementType(1);
  EXPECT_DOUBLE_EQ(adult->GetFirstColumnShare(), 0.4);
  EXPECT_TRUE(adult->IsFootnoteInSideBox());
  auto aggregate = CreateLabelOption(0, 5);
  aggregate->SetFirstColPercent(0.4);
  EXPECT_DOUBLE_EQ(aggregate->GetFirstColumnShare(), 0.4);
  EXPECT_FALSE(aggregate->IsFootnoteInSideBox());

  // With no score set, the protein does not count as low in quality.
  EXPECT_TRUE(adult->IsProteinQualityLow() == false);
  adult->SetProteinPDCAA(0.1);
  EXPECT_TRUE(adult->IsProteinQualityLow());
  auto toddlers = CreateLabelOption(0, 2);
  toddlers->SetProteinPDCAA(0.3);
  EXPECT_TRUE(toddlers->IsProteinQualityLow());
}

TEST_F(USRoundingTest, ServingValueTexts) {
  auto option = CreateLabelOption(0, 1);
  EXPECT_EQ(option->FormatServingValue(28.4, true), QStringLiteral("(28g)"));
  EXPECT_EQ(option->FormatServingValue(1.26, false), QStringLiteral("1.3g"));
  EXPECT_EQ(option->FormatServingValue(4.0, false), QStringLiteral("4g"));
  // The step depends on the size: 1.26 goes to tenths, 3.3 to the nearest half, which is 3.5, and
  // 28.4 to a whole number.
  EXPECT_EQ(option->FormatServingValue(3.3, false), QStringLiteral("3.5g"));
  EXPECT_EQ(option->FormatServingValue(0, true), QStringLiteral("(0g)"));
  // A negative weight gives an empty text, without even the brackets, whereas 0 is a value and is
  // shown.
  EXPECT_EQ(option->FormatServingValue(-1, true), QString());
  EXPECT_EQ(option->FormatServingValue(-1, false), QString());
}

}  // namespace
