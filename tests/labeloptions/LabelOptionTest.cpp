/*
 * Checks how a label option made by CreateLabelOption stores, limits, falls back on and copies its
 * values. The fixture loads the shipped display rules into the process-wide rules before and after
 * a test, so many expected numbers rest on that data. A test then writes through a setter and
 * reads back through a getter, or by option key to see the value from another side. Steps within a
 * test often rely on the state left by the call before, so they cannot be freely reordered.
 */
#include <gtest/gtest.h>

#include "LabelOptionsTestSupport.h"
#include "labeloptions/LabelOptionCanada.h"
#include "labeloptions/LabelOptionUS.h"

namespace {

using LabelOptionTest = labeltest::ShippedRulesTest;

// Walks the loaded rule sets and compares the new option's values with ones built straight from
// the display defaults. CreateOptionValue makes the expected value too, so both texts are compared
// in the same form.
TEST_F(LabelOptionTest, NewOptionStartsFromTheDisplayRuleDefaults) {
  auto option = CreateLabelOption(0, 1);
  EXPECT_EQ(option->GetCountry(), 0);
  EXPECT_EQ(option->GetLabelType(), 1);
  const CAllDisplayRules& rules = GetAllDisplayRules();
  for (int i = 0; i < rules.GetCount(); ++i) {
    const CLabelDisplayRules* set = rules.GetAt(i);
    for (int j = 0; j < set->GetOptionCount(); ++j) {
      const CLabelDisplayOption* display = set->GetOptionAt(j);
      const int key = display->GetKey();
      // Passed over before the lookup, so the option need not hold a value for these two keys.
      if (key == 513 || key == 514) continue;
      const CLOInterface* value = option->GetSelectedOptions().FindByRuleKey(set->GetRuleKey())->Find(key);
      ASSERT_NE(value, nullptr) << key;
      auto expected =
          CreateOptionValue(key, display->GetDataType(), display->GetNutrientKey(), display->GetDefaultText());
      // The United States construction sets the element type, style, bilingual and footnote flags.
      if (key == 505 || key == 511 || key == 512 || key == 516 || key == 3019) continue;
      // The five keys skipped just above have already passed the null check: they must be present,
      // though their text may differ from the display default.
      EXPECT_EQ(value->GetText(), expected->GetText()) << key;
    }
  }
  EXPECT_TRUE(option->IsValid());
  EXPECT_DOUBLE_EQ(option->GetSpacingWidth(), 2.0);
  EXPECT_EQ(option->GetIntegerOption(3013), 3);
  EXPECT_EQ(option->GetIntegerOption(3036), 18);  // stored 0 reads as 18
  EXPECT_TRUE(option->GetShowStandardFootnote());
  EXPECT_TRUE(option->GetBooleanOption(6000));
}

TEST_F(LabelOptionTest, FallbacksWithoutAnyOptionSet) {
  auto option = CreateLabelOption(0, 1);
  // Dropping the selected sets leaves nothing stored, so the reads below show the getters' own
  // fallbacks. Some match the loaded defaults of the test above, such as 3 for 3013 and 18 for
  // 3036.
  option->GetSelectedOptions().Clear();
  EXPECT_DOUBLE_EQ(option->GetSpacingWidth(), 2.0);
  EXPECT_DOUBLE_EQ(option->GetWrapTextPercent(), 1.0);
  EXPECT_EQ(option->GetIntegerOption(3036), 18);
  EXPECT_EQ(option->GetIntegerOption(3013), 3);
  EXPECT_EQ(option->GetIntegerOption(6002), 2);
  EXPECT_EQ(option->GetIntegerOption(6001), 1);
  // With nothing stored, 511 here and 3000 below read as -1, while GetLabelElementType gives a
  // usable 0.
  EXPECT_EQ(option->GetIntegerOption(511), -1);
  EXPECT_EQ(option->GetLabelElementType(), 0);
  EXPECT_EQ(option->GetFootnoteOrientation(), 1);
  EXPECT_EQ(option->GetSupplementAmountPrecision(), 0);
  EXPECT_TRUE(option->GetShowStandardFootnote());
  EXPECT_EQ(option->GetDoubleOption(3000), -1.0);
  EXPECT_EQ(option->GetStringOption(3025), QString());
  // The arguments are position and country. Country 5 and position 3 both read as language 1.
  EXPECT_EQ(option->GetLanguage(2, 5), 1);
  EXPECT_EQ(option->GetLanguage(3, 0), 1);

  // A setter makes the set with its display-rule defaults, then stores the value.
  option->SetIntegerOption(3036, 24);
  EXPECT_EQ(option->GetIntegerOption(3036), 24);
  EXPECT_EQ(option->GetIntegerOption(3013), 3);
  // Sets come back on demand: the write to 3036 made one set, not one for each country.
  EXPECT_EQ(option->GetSelectedOptions().GetCount(), 1);
  // A negative number is treated like the stored 0 in the first test.
  option->SetIntegerOption(3036, -4);
  EXPECT_EQ(option->GetIntegerOption(3036), 18);
}

TEST_F(LabelOptionTest, AccessorsKeepToTheirKind) {
  auto option = CreateLabelOption(0, 1);
  option->SetBooleanOption(507, true);
  EXPECT_DOUBLE_EQ(option->GetSpacingWidth(), 2.0);
  EXPECT_FALSE(option->GetBooleanOption(3011));
  option->SetEnumOption(1019, 4);
  EXPECT_EQ(option->GetEnumOption(1019), 0);
  option->SetEnumOption(1000, 3);
  EXPECT_EQ(option->GetEnumOption(1000), 3);
  option->SetRoundingOption(5009, 1);
  EXPECT_EQ(option->GetRoundingOption(5009), 1);
  // Option 1000 holds 3 at this point, yet the rounding getter gives 0: it does not hand out an
  // enum value.
  EXPECT_EQ(option->GetRoundingOption(1000), 0);

  // A value missing from its set is made with the nutrient of its display option.
  option->GetSelectedOptions().Clear();
  // The null second argument leaves the set without values, so the first SetOptionValue call has
  // to make 1003 itself.
  option->GetSelectedOptions().Add(CreateSelectedOption(0, nullptr));
  OptionRawValue raw;
  raw.Int = 1;
  EXPECT_TRUE(option->SetOptionValue(0, 1003, 1, raw));
  // Storing the same value again gives false though the value is held, so false alone does not
  // mean that the option cannot be set.
  EXPECT_FALSE(option->SetOptionValue(0, 1003, 1, raw));
  EXPECT_EQ(option->GetSelectedOptions().FindByRuleKey(0)->Find(1003)->GetNutrientKey(), 18);
  EXPECT_EQ(option->GetEnumOption(1003), 1);
  // A value that cannot be made stores nothing.
  EXPECT_FALSE(option->SetOptionValue(0, 513, 5, raw));
  EXPECT_FALSE(option->SetOptionValue(7, 1003, 1, raw));
}

TEST_F(LabelOptionTest, TextOptionsAreCutTo200Characters) {
  auto option = CreateLabelOption(0, 7);
  // 250 characters are 50 past the limit, so 200 come back. The shorter text stored afterwards
  // replaces the cut one entirely.
  const QString longText(250, QLatin1Char('x'));
  option->SetStringOption(3033, longText);
  EXPECT_EQ(option->GetStringOption(3033), QString(200, QLatin1Char('x')));
  option->SetStringOption(3033, QStringLiteral("Per Tablet"));
  EXPECT_EQ(option->GetStringOption(3033), QStringLiteral("Per Tablet"));
  option->SetStringOption(3034, QStringLiteral("not a text option"));
  EXPECT_EQ(option->GetStringOption(3034), QString());
}

TEST_F(LabelOptionTest, LanguagesAndLayoutRules) {
  auto option = CreateLabelOption(0, 1);
  // The arguments are language, position and country. Language 0 ends as the default of its
  // position: 1 at 3012, 2 at 6002 and 3 at 3013.
  option->SetLanguage(0, 1, 0);
  EXPECT_EQ(option->GetIntegerOption(3012), 1);
  option->SetLanguage(0, 2, 1);
  EXPECT_EQ(option->GetIntegerOption(6002), 2);
  option->SetLanguage(0, 2, 0);
  EXPECT_EQ(option->GetIntegerOption(3013), 3);
  // Neither position 3 nor country 7 may touch 3012. The valid call after them puts language 2
  // first for country 1, where GetLanguage(1, 1) finds it.
  option->SetLanguage(2, 3, 0);
  option->SetLanguage(2, 1, 7);
  EXPECT_EQ(option->GetIntegerOption(3012), 1);
  option->SetLanguage(2, 1, 1);
  EXPECT_EQ(option->GetLanguage(1, 1), 2);

  // Style 2 is not kept as such: it becomes style 0 with the standard footnote off and the older
  // full form on.
  option->SetStyleFormat(2);
  EXPECT_EQ(option->GetStyleFormat(), 0);
  EXPECT_FALSE(option->GetShowStandardFootnote());
  EXPECT_TRUE(option->GetOlderFullFormFootnote());
  option->SetIntegerOption(512, 2);  // an older stored form settles when read
  // Switched on so that the checks below can show that settling style 2 turns the footnote off
  // again.
  option->SetShowStandardFootnote(true);
  EXPECT_EQ(option->GetStyleFormat(), 0);
  EXPECT_FALSE(option->GetShowStandardFootnote());
  option->SetStyleFormat(9);
  EXPECT_EQ(option->GetStyleFormat(), 0);

  option->SetLabelElementType(2);
  option->SetLabelElementType(3);
  // 3 leaves the type at the 2 already held, whereas 7 puts it to 0.
  EXPECT_EQ(option->GetLabelElementType(), 2);
  option->SetLabelElementType(7);
  EXPECT_EQ(option->GetLabelElementType(), 0);

  // The limits work differently: 0.3 is raised to 0.49 and 1.5 is cut to 1.0, but an area of 0.1
  // ends at 1.0, not at a floor near it.
  option->SetWrapTextPercent(0.3);
  EXPECT_DOUBLE_EQ(option->GetWrapTextPercent(), 0.49);
  option->SetFirstColPercent(1.5);
  EXPECT_DOUBLE_EQ(option->GetFirstColPercent(), 1.0);
  option->SetNutrFactsAreaPercent(0.1);
  EXPECT_DOUBLE_EQ(option->GetDoubleOption(510), 1.0);
  option->SetFootnoteOrientation(5);
  EXPECT_EQ(option->GetIntegerOption(3011), 1);
  option->SetFootnoteOrientationValue(5);
  EXPECT_EQ(option->GetFootnoteOrientation(), 1);
  option->SetIntegerOption(3017, 9);
  EXPECT_EQ(option->GetSupplementAmountPrecision(), 4);

  option->SetPutAmtPerServOverCol(true);
  option->SetPutAmtPerServInCol(false);
  // This getter is no plain echo of its setter: true went in, yet after both calls it reads false
  // while 3010 is true.
  EXPECT_FALSE(option->GetPutAmtPerServOverCol());
  EXPECT_TRUE(option->GetBooleanOption(3010));

  EXPECT_EQ(option->GetServingSizeText(4), QStringLiteral("Undefined"));
  option->SetServingSizeText(QStringLiteral("1 cup"), 4);
  option->SetServingsPerContainerText(QStringLiteral("about 4"), 2);
  EXPECT_EQ(option->GetServingsPerContainerText(2), QStringLiteral("about 4"));
  EXPECT_EQ(option->GetServingsPerContainerText(1), QString());
}

TEST_F(LabelOptionTest, HelpersAndReset) {
  int type = 42;
  // A style without a label type returns false and leaves the result alone: 16 gives 8, 3 gives 6,
  // then style 6 fails and the earlier 6 stays.
  EXPECT_TRUE(LabelTypeFromStyleFormat(16, type));
  EXPECT_EQ(type, 8);
  EXPECT_TRUE(LabelTypeFromStyleFormat(3, type));
  EXPECT_EQ(type, 6);
  EXPECT_FALSE(LabelTypeFromStyleFormat(6, type));
  EXPECT_EQ(type, 6);
  EXPECT_TRUE(IsUSSupplementLabel(0, 11));
  EXPECT_FALSE(IsUSSupplementLabel(1, 7));
  EXPECT_TRUE(IsChildLabelType(4));
  EXPECT_TRUE(IsSupplementOptionKey(3035));
  EXPECT_FALSE(IsSupplementOptionKey(3036));

  EXPECT_EQ(ResetLabelOption(nullptr, 2), nullptr);
  auto canada = CreateLabelOption(1, 6);
  // A label type of 0 keeps that of the option passed in, here 6, while 3 below replaces it. The
  // country is not kept: 1 becomes 0.
  auto reset = ResetLabelOption(canada.get(), 0);
  EXPECT_EQ(reset->GetCountry(), 0);
  EXPECT_EQ(reset->GetLabelType(), 6);
  EXPECT_EQ(ResetLabelOption(canada.get(), 3)->GetLabelType(), 3);
}

TEST_F(LabelOptionTest, CopyRebuildsLinesAndLeavesWorkingStateBehind) {
  auto source = CreateLabelOption(0, 1);
  source->SetNutrientSelected(71, true);
  source->SetNutrientSelected(20, true);
  source->SetNutrientSelected(19, true);
  source->SetNutrientComment(71, QStringLiteral("stearic"));
  source->AddInsignificantNutrient(3);
  source->SetTitleMode(false);
  source->SetSpecialPercentDVUsed(true);

  auto target = CreateLabelOption(0, 1);
  // Gives the target an entry of its own before the copy. Merged lists would count 2 and fail the
  // check for 1 below.
  target->AddInsignificantNutrient(6);
  ASSERT_TRUE(target->CopyFrom(*source));
  CLongVector keys;
  target->GetSelectedNutrients(keys);
  // The keys come back in the order in which the source selected them, not in rising order.
  EXPECT_EQ(keys.ToString(), QStringLiteral("71,20,19"));
  LabelLineInfo line;
  ASSERT_TRUE(target->GetNutrientLine(71, line));
  EXPECT_EQ(line.GetComment(), QStringLiteral("stearic"));
  EXPECT_EQ(target->GetNutrientLineCount(), 18);
  EXPECT_EQ(target->GetInsignificantNutrientCount(), 1);  // its own, not the source's
  // False in the source but true here, so the title mode is part of what a copy leaves out.
  EXPECT_TRUE(target->GetTitleMode());
  EXPECT_TRUE(target->GetSpecialPercentDVUsed());
}

// The update goes through the elements from the front. In the order 17, 500, 1 it meets 17 before
// the other line; in the order 500, 1 it stops before reaching 1.
TEST_F(LabelOptionTest, CalorieDietFootnoteStopsAtTheFirstOtherLine) {
  auto option = CreateLabelOption(0, 7);
  option->AddSupplementElement(std::make_unique<CSupplementNutrientStandard>(17));
  struct Other : CSupplementNutrientOther {
    Other() : CSupplementNutrientOther(500) {}
  };
  option->AddSupplementElement(std::make_unique<Other>());
  option->AddSupplementElement(std::make_unique<CSupplementNutrientStandard>(1));
  option->UpdateCalorieDietFootnote();
  EXPECT_TRUE(option->HasCalorieDietFootnote());
  EXPECT_EQ(option->GetCalorieDietFootnoteMarker(), 1);
  // The marker number moves from 1 to 2 without another call to UpdateCalorieDietFootnote.
  option->SetEnumOption(1023, 1);
  EXPECT_EQ(option->GetCalorieDietFootnoteMarker(), 2);

  option->ClearSupplementElements();
  option->AddSupplementElement(std::make_unique<Other>());
  option->AddSupplementElement(std::make_unique<CSupplementNutrientStandard>(1));
  option->UpdateCalorieDietFootnote();
  EXPECT_FALSE(option->HasCalorieDietFootnote());
  EXPECT_EQ(option->GetCalorieDietFootnoteMarker(), 0);
  // Nutrient 1 is in the list, so the footnote is missing because of its place behind the other
  // line, not because it is absent.
  EXPECT_TRUE(option->HasSupplementElement(1));
  EXPECT_FALSE(option->HasSupplementElement(17));
}

}  // namespace
