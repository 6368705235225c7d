/*
 * Compares the nutrient tables behind the label options, and the daily value classes, with fixed
 * expected numbers. An option is created from a country and a type, answers lookups by nutrient
 * key, and turns its table into label lines that keep the table's order. Defaults and selected
 * nutrients decide which lines appear. The daily value classes are asked directly, without an
 * option. In these lookups -1 means that there is no value.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "LabelOptionsTestSupport.h"
#include "labeloptions/LabelDV.h"
#include "labeloptions/LabelOptionCanada.h"
#include "labeloptions/LabelOptionUS.h"

namespace {

using NutrientTablesTest = labeltest::ShippedRulesTest;

// Reads lines by index until GetNutrientLineAt returns false, so one string comparison covers the
// number of lines as well as their order.
QString LineKeys(const CLabelOption& option) {
  QStringList keys;
  LabelLineInfo line;
  for (int i = 0; option.GetNutrientLineAt(i, line); ++i) keys << QString::number(line.GetNutrientKey());
  return keys.join(QLatin1Char(','));
}

TEST_F(NutrientTablesTest, DefinitionsOfEachTable) {
  auto us = CreateLabelOption(0, 1);
  const CLabelNutrientDefinition none = us->FindNutrientDefinition(9999);
  EXPECT_EQ(none.NutrientKey, -1);
  EXPECT_EQ(none.DailyValue, -1);
  EXPECT_EQ(us->GetDailyValue(17), 65);
  EXPECT_EQ(us->GetDailyValue(60), 2400);
  // Nutrient 21 is in this table but has no daily value, so it answers -1 just like the unknown
  // 9999. Use IsNutrientDefined to tell the two apart.
  EXPECT_EQ(us->GetDailyValue(21), -1);
  EXPECT_EQ(us->GetDailyValue(9999), -1);
  EXPECT_EQ(us->GetNutrientIndentLevel(17), 0);
  EXPECT_EQ(us->GetNutrientIndentLevel(18), 1);
  EXPECT_EQ(us->GetNutrientIndentLevel(4), 2);
  EXPECT_EQ(us->GetNutrientIndentLevel(1004), 1);
  EXPECT_TRUE(us->IsVoluntaryNutrient(71));
  EXPECT_FALSE(us->IsVoluntaryNutrient(17));
  // An unknown nutrient is neither voluntary nor mandatory, so one answer cannot be had by
  // negating the other.
  EXPECT_FALSE(us->IsVoluntaryNutrient(9999));
  EXPECT_FALSE(us->IsMandatoryNutrient(9999));
  EXPECT_TRUE(us->IsSimplifiedFormatNutrient(0));
  EXPECT_TRUE(us->IsTopLevelNutrient(60));
  EXPECT_FALSE(us->IsTopLevelNutrient(18));

  auto toddlers = CreateLabelOption(0, 2);
  EXPECT_EQ(toddlers->GetDailyValue(1), 16);
  EXPECT_EQ(toddlers->GetDailyValue(17), -1);
  EXPECT_FALSE(toddlers->IsNutrientDefined(44));
  EXPECT_EQ(toddlers->FindNutrientDefinition(19).GetShortName(), QStringLiteral("Monounsat. fat"));

  auto canada = CreateLabelOption(1, 1);
  EXPECT_EQ(canada->GetDailyValue(21), 20);
  // The indent belongs to the table and not to the nutrient: 1004 is at level 1 in the US table
  // above and at level 0 here.
  EXPECT_EQ(canada->GetNutrientIndentLevel(1004), 0);
  EXPECT_EQ(canada->FindNutrientDefinition(26).GetSecondRunningShortName(), QStringLiteral("vit A"));
  EXPECT_EQ(canada->FindNutrientDefinition(1005).GetSecondRunningShortName(), QString());

  const CLabelNutrientDefinition vitaminB6 = us->FindNutrientDefinition(34);
  EXPECT_EQ(vitaminB6.GetRunningName(), QStringLiteral("vitamin B6"));
  EXPECT_EQ(vitaminB6.GetSecondRunningShortName(), QStringLiteral("vitamina B6"));
  EXPECT_EQ(us->FindNutrientDefinition(6).GetSecondRunningName(), QStringLiteral("azúcares"));
  EXPECT_EQ(CLabelOption::GetNutrientTable(4), nullptr);

  EXPECT_TRUE(IsNutrientInLabelOption(*us, 44));
  EXPECT_FALSE(IsNutrientInLabelOption(*toddlers, 44));
  EXPECT_FALSE(IsNutrientInLabelOption(*canada, 25));
}

TEST_F(NutrientTablesTest, DefaultLinesInTableOrder) {
  auto us = CreateLabelOption(0, 1);
  us->SetDefaultNutrientLines();
  EXPECT_EQ(LineKeys(*us), QStringLiteral("0,1004,17,18,21,22,60,2,3,6,1,25,37,47,53"));
  auto canada = CreateLabelOption(1, 1);
  // No call to SetDefaultNutrientLines comes before this, so a new option already lists its
  // defaults. Against the US list, 1004 is absent and 26 stands where 25 was.
  EXPECT_EQ(LineKeys(*canada), QStringLiteral("0,17,18,21,22,60,2,3,6,1,26,37,47,53"));

  EXPECT_TRUE(us->SetNutrientSelected(20, true));
  EXPECT_TRUE(us->SetNutrientSelected(71, true));
  // Nutrient 20 was selected first, yet 71 comes before it: lines take their place from the table.
  // The selection list read below does not follow the table and gives 20,71.
  EXPECT_EQ(LineKeys(*us), QStringLiteral("0,1004,17,18,21,71,20,22,60,2,3,6,1,25,37,47,53"));
  // The result tells whether the selection changed, so selecting 71 again and deselecting 19,
  // which was not selected, both give false.
  EXPECT_FALSE(us->SetNutrientSelected(71, true));
  EXPECT_FALSE(us->SetNutrientSelected(19, false));
  CLongVector selected;
  us->GetSelectedNutrients(selected);
  EXPECT_EQ(selected.ToString(), QStringLiteral("20,71"));

  auto toddlers = CreateLabelOption(0, 2);
  // Table 2 does not define 44. The selection is remembered all the same, but no line is made for
  // it.
  toddlers->SetNutrientSelected(44, true);
  EXPECT_EQ(toddlers->FindNutrientLine(44), nullptr);
  EXPECT_TRUE(toddlers->IsNutrientSelected(44));
}

TEST_F(NutrientTablesTest, LinesCarryRowDataAndWalkByBlock) {
  auto us = CreateLabelOption(0, 1);
  us->SetNutrientComment(18, QStringLiteral("first"));
  // A second comment on the same nutrient does not replace the first, as the line checked below
  // shows.
  us->SetNutrientComment(18, QStringLiteral("second"));
  us->SetDefaultNutrientLines();
  LabelLineInfo line;
  ASSERT_TRUE(us->GetNutrientLine(18, line));
  EXPECT_EQ(line.GetComment(), QStringLiteral("first"));
  EXPECT_EQ(line.GetIndentLevel(), 1);
  EXPECT_EQ(line.GetFontWeight(), 400);
  EXPECT_EQ(line.GetFlags(), 0x201u);
  EXPECT_EQ(line.GetSecondKey(), -1);
  EXPECT_EQ(line.GetLanguageText(1), QStringLiteral("Saturated Fat"));
  EXPECT_EQ(line.GetLanguageText(3), QStringLiteral("Grasa Saturada"));
  ASSERT_TRUE(us->GetNutrientLine(17, line));
  EXPECT_EQ(line.GetFontWeight(), 700);
  // A line without a comment gives this placeholder and not an empty string.
  EXPECT_EQ(line.GetComment(), QStringLiteral("Undef Comment"));
  EXPECT_EQ(us->GetNutrientLineOrder(17), -1);
  EXPECT_EQ(us->GetNutrientLineOrder(9999), -1);

  us->ResetNutrientLineWalk();
  QStringList vitamins;
  while (us->GetNextNutrientLineWithFlags(line, 0x400)) vitamins << QString::number(line.GetNutrientKey());
  // The filtered walk runs to the end of the lines, and the plain walk shares its position. That
  // is why the next call finds nothing until the walk is reset.
  EXPECT_EQ(vitamins.join(QLatin1Char(',')), QStringLiteral("25,37,47,53"));
  EXPECT_FALSE(us->GetNextNutrientLine(line));
  us->ResetNutrientLineWalk();
  ASSERT_TRUE(us->GetNextNutrientLineWithFlags(line, 0x100));
  EXPECT_EQ(line.GetNutrientKey(), 0);
  // The filtered call stopped at key 0, so the plain call goes on from there to 1004, the second
  // line.
  ASSERT_TRUE(us->GetNextNutrientLine(line));
  EXPECT_EQ(line.GetNutrientKey(), 1004);

  us->AddInsignificantNutrient(18);
  us->AddInsignificantNutrient(18);
  EXPECT_EQ(us->GetInsignificantNutrientCount(), 1);
}

TEST(LabelDV, AudiencesAnswerTheirDailyValues) {
  CLabelDVUSAdult adult;
  EXPECT_EQ(adult.GetDailyValue(60), 2400);
  EXPECT_EQ(adult.GetDailyValue(25), 5000);
  EXPECT_EQ(adult.GetDailyValue(0), -1);
  EXPECT_EQ(adult.GetDailyValue(21), -1);
  EXPECT_EQ(adult.GetDailyValue(777), -1);
  // GetRow takes a position while FindRow takes a nutrient key; a miss in FindRow gives a row
  // whose key is -1.
  EXPECT_EQ(adult.GetRow(0).NutrientKey, 0);
  EXPECT_EQ(adult.FindRow(777).NutrientKey, -1);

  CLabelDVUSChildToddlers toddlers;
  auto clone = toddlers.Clone();
  EXPECT_EQ(clone->GetAudienceCode(), 2);
  EXPECT_EQ(clone->GetDailyValue(1), 16);
  EXPECT_EQ(clone->GetDailyValue(44), -1);

  // EXPECT_EQ compares exactly, so 0.4 has to come back without arithmetic that could round it.
  EXPECT_EQ(CLabelDVUSChildInfants().GetDailyValue(34), 0.4);
  EXPECT_EQ(CLabelDVUSChildInfants().GetAudienceCode(), 5);
  EXPECT_EQ(CLabelDVCanadaAdult().GetDailyValue(21), 20);
  EXPECT_EQ(CLabelDVCanadaAdult().GetDailyValue(47), 1100);
  EXPECT_EQ(CLabelDVCanadaAdult().GetDailyValue(53), 14);
  for (int key : {0, 1, 17, 60, 25, -1}) EXPECT_EQ(CLabelDVCanadaChild().GetDailyValue(key), -1) << key;
}

}  // namespace
