/*
 * Covers small lookup rules around measures, label lines, group keys and UPC texts. Much of it
 * pins fixed key numbers, so a changed number here means that stored keys would be read
 * differently. Unknown keys and languages get an answer of their own (-1, an empty text or a
 * fallback key) rather than an error.
 */
#include <gtest/gtest.h>

#include "support/PrintQString.h"
#include "util/GroupKeys.h"
#include "util/LabelLineInfo.h"
#include "util/MeasureInfo.h"
#include "util/UPCText.h"

TEST(MeasureInfo, DefaultRecordIsTheAbsentMeasure) {
  CMeasureInfo m;
  EXPECT_EQ(m.GetMeasureKey(), 0);
  EXPECT_EQ(m.GetMeasureType(), 0);
  // The factor of -1 fails the positive-factor rule, so setting only a key and a type would not
  // make this record valid.
  EXPECT_EQ(m.GetConversionFactor(), -1.0);
  EXPECT_TRUE(m.GetName().isEmpty());
  EXPECT_TRUE(m.GetAbbreviation().isEmpty());
  EXPECT_FALSE(m.IsValid());
  EXPECT_FALSE(m.HasKey());
}

// Each refused record differs from the valid one in a single value, so each condition is tested by
// itself.
TEST(MeasureInfo, ValidityNeedsKeyTypeAndPositiveFactor) {
  EXPECT_TRUE(CMeasureInfo(8, 1, 1.0, "Gram", "g").IsValid());
  EXPECT_FALSE(CMeasureInfo(8, 1, 0.0, "Gram", "g").IsValid());
  EXPECT_FALSE(CMeasureInfo(8, 0, 1.0, "Gram", "g").IsValid());
  EXPECT_FALSE(CMeasureInfo(0, 1, 1.0, "Gram", "g").IsValid());
  CMeasureInfo m(3, 2, 236.5882365, "Cup", "cup");
  EXPECT_TRUE(m.IsVolumeMeasure());
  EXPECT_FALSE(m.IsWeightMeasure());
  // The type alone decides between weight and volume; the name and factor still describe a cup.
  m.SetMeasureType(1);
  EXPECT_TRUE(m.IsWeightMeasure());
}

// The system follows from the measure key, not from the type or the name.
TEST(MeasureInfo, MeasureSystems) {
  for (int key : {1, 2, 3, 6, 7, 10, 13, 14, 15}) {
    CMeasureInfo m(key, 1, 1.0, "", "");
    EXPECT_EQ(m.GetMeasureSystem(), 0) << key;
    EXPECT_TRUE(m.IsSystemZeroMeasure());
    EXPECT_FALSE(m.IsMetricMeasure());
  }
  for (int key : {8, 9, 11, 12, 16, 17}) {
    CMeasureInfo m(key, 1, 1.0, "", "");
    EXPECT_EQ(m.GetMeasureSystem(), 1) << key;
    EXPECT_TRUE(m.IsMetricMeasure());
  }
  // Keys in neither list give -1, which is true as a bool, so the result must be compared with 0
  // or 1.
  for (int key : {0, 4, 5, 31, 99, -1}) EXPECT_EQ(CMeasureInfo(key, 3, 1.0, "", "").GetMeasureSystem(), -1) << key;
}

TEST(LabelLineInfo, InitialValuesAndLanguages) {
  LabelLineInfo line;
  EXPECT_EQ(line.GetNutrientKey(), -1);
  EXPECT_EQ(line.GetFontWeight(), 400);
  EXPECT_EQ(line.GetMeasureText(), QStringLiteral("Undef Measure"));
  EXPECT_EQ(line.GetComment(), QStringLiteral("Undef Comment"));
  EXPECT_EQ(line.GetPrimaryLanguage(), 1);
  EXPECT_EQ(line.GetSecondaryLanguage(), 3);

  line.SetLanguageText(1, QStringLiteral("Calories"));
  line.SetLanguageText(2, QStringLiteral("Calories fr"));
  // Captions exist for languages 1 to 3; setting another one is ignored without an error.
  line.SetLanguageText(4, QStringLiteral("ignored"));
  EXPECT_EQ(line.GetLanguageText(4), QString());
  EXPECT_EQ(line.GetText(false), QStringLiteral("Calories"));
  // The separator stays even without a Spanish caption.
  EXPECT_EQ(line.GetText(true), QStringLiteral("Calories / "));
  line.SetSecondaryLanguage(2);
  EXPECT_EQ(line.GetText(true), QStringLiteral("Calories / Calories fr"));

  line.SetRunningText(3, QStringLiteral("calorías"));
  EXPECT_EQ(line.GetSentenceText(3), QStringLiteral("calorías"));
  // Running text is kept apart from the captions: language 1 has the caption "Calories" but no
  // running text, and nothing is borrowed.
  EXPECT_EQ(line.GetSentenceText(1), QString());

  // Block flags above the low byte survive a copy.
  line.SetFlags(0xA03);
  LabelLineInfo copy;
  copy.CopyFrom(line);
  EXPECT_EQ(copy.GetFlags(), 0xA03u);
  EXPECT_EQ(copy.GetText(true), line.GetText(true));
  EXPECT_EQ(GetLanguageName(2), QStringLiteral("French"));
  EXPECT_EQ(GetLanguageName(0), QString());
}

TEST(GroupKeys, ReservedAndAllergenKeys) {
  // The reserved keys have gaps at 10, 12 and 13 and end at 199, so a single range test can't
  // replace the check.
  for (int key : {1, 9, 11, 14, 99, 100, 150, 199}) EXPECT_TRUE(IsReservedGroupKey(key)) << key;
  // 401 is an allergen group, yet it is not reserved; the two checks are independent.
  for (int key : {0, 10, 12, 13, 200, 401, 200000}) EXPECT_FALSE(IsReservedGroupKey(key)) << key;
  EXPECT_TRUE(IsAllergenGroup(401));
  EXPECT_TRUE(IsAllergenGroup(408));
  EXPECT_FALSE(IsAllergenGroup(400));
  EXPECT_TRUE(IsAllergenGroup(kSesameGroupKey));
  EXPECT_FALSE(IsAllergenGroup(410));
}

TEST(GroupKeys, StatementFieldKeysByLanguage) {
  // The ingredient keys don't rise with the language (10075, 10077, 10076), so they can't be
  // worked out by adding the language to a base. Language 0 gets 10090 for each statement.
  struct Row {
    int language, ingredient, allergen, claims;
  } rows[] = {{1, 10075, 11004, 11020}, {2, 10077, 11005, 11021}, {3, 10076, 11006, 11022}, {0, 10090, 10090, 10090}};
  for (const Row& r : rows) {
    EXPECT_EQ(GetIngredientStatementFieldKey(r.language), r.ingredient);
    EXPECT_EQ(GetAllergenStatementFieldKey(r.language), r.allergen);
    EXPECT_EQ(GetNutrientContentClaimFieldKey(r.language), r.claims);
  }
}

// A full code has twelve digits. A closing '*' makes it a pattern, which may be shorter or have no
// digits, but a letter before the star is still refused.
TEST(UPCText, DigitsAndPatterns) {
  struct Case {
    const char* text;
    bool upc;
  } cases[] = {
      {"012345678905", true}, {"01234567890", false}, {"0123*", true}, {"12a*", false}, {"", false}, {"*", true},
      {"12345678901.", false}};
  for (const Case& c : cases) EXPECT_EQ(IsUPCText(QString::fromUtf8(c.text)), c.upc) << c.text;
}
