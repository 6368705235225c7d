/*
 * Follows an option value from its text form, through the sets of selected options, to the display
 * rules that supply the defaults. CreateOptionValue builds a value from key, data type, nutrient
 * key and text, or returns null when it refuses. Accepted values are owned by a CSelectedOption
 * set, and CSelectedOptionAll builds one set for each rule set it is given. The rules are put
 * together by hand in the tests, so every expected default can be traced to an option added there.
 */
#include <gtest/gtest.h>

#include "labeloptions/LabelDisplayRules.h"
#include "labeloptions/OptionValues.h"

namespace {

TEST(OptionValues, TextsOfEachKind) {
  struct Case {
    int dataType;
    const char* in;
    const char* out;
  };
  // Type 4 reads only the exact text 0 as 0, so an empty text and 00 both become 1. Type 3 must
  // parse as a whole and be in range, which turns 1.5x and 1e999 into 0; it then drops a leading
  // zero and trailing zeros, so 0.5 becomes .5 and 2.0 becomes 2. Type 5 keeps the leading number:
  // 12ab gives 12, but ab12 gives 0.
  const Case cases[] = {
      {4, "", "1"},
      {4, "0", "0"},
      {4, "no", "1"},
      {4, "00", "1"},
      {3, "0.5", ".5"},
      {3, "2.0", "2"},
      {3, "1.25", "1.25"},
      {3, "0", "0"},
      {3, "-0.5", "-.5"},
      {3, "1.5x", "0"},
      {3, "", "0"},
      {3, "1e999", "0"},
      {5, "12ab", "12"},
      {5, "ab12", "0"},
      {5, "", "0"},
      {5, "-7", "-7"},
      {1, "3", "3"},
      {2, "2", "2"},
      {6, "any text", "any text"},
  };
  for (const Case& c : cases) {
    auto value = CreateOptionValue(c.dataType == 6 ? 3025 : 500, c.dataType, -1, QString::fromUtf8(c.in));
    // Must be an ASSERT, since the lines below dereference the value.
    ASSERT_NE(value, nullptr) << c.dataType << " " << c.in;
    EXPECT_EQ(value->GetText(), QString::fromUtf8(c.out)) << c.dataType << " '" << c.in << "'";
    EXPECT_EQ(value->GetDataType(), c.dataType);
  }
}

TEST(OptionValues, CreateRefusesWhatNoValueCanBe) {
  // Key 2007 is refused for nutrient 25 but accepted with -1, the number used for an option that
  // belongs to no nutrient.
  EXPECT_EQ(CreateOptionValue(2007, 2, 25, QStringLiteral("0")), nullptr);
  auto rounding = CreateOptionValue(2007, 2, -1, QStringLiteral("0"));
  // Proves the concrete class first; the static_cast on the next line relies on it.
  ASSERT_NE(dynamic_cast<CLORounding*>(rounding.get()), nullptr);
  EXPECT_EQ(static_cast<CLORounding*>(rounding.get())->GetValue(), 0);
  for (int key : {4000, 4001, 4006, 4016, 4020, 4022, 5009})
    EXPECT_EQ(CreateOptionValue(key, 1, 3, QString()), nullptr) << key;
  EXPECT_NE(CreateOptionValue(4000, 6, 3, QString()), nullptr);  // only the integer kinds refuse
  // Keys 513 and 514 are refused with either text, which is why sets built from rules leave them
  // out.
  EXPECT_EQ(CreateOptionValue(513, 5, -1, QStringLiteral("0")), nullptr);
  EXPECT_EQ(CreateOptionValue(514, 5, -1, QStringLiteral("1")), nullptr);
  EXPECT_EQ(CreateOptionValue(7001, 4, -1, QString()), nullptr);
  // A nutrient key of -1 is accepted elsewhere in these tests but -2 is not, and the data types
  // end at 1 and 6.
  EXPECT_EQ(CreateOptionValue(500, 4, -2, QString()), nullptr);
  EXPECT_EQ(CreateOptionValue(500, 0, -1, QString()), nullptr);
  EXPECT_EQ(CreateOptionValue(500, 7, -1, QString()), nullptr);
}

TEST(OptionValues, RawValuesSurviveAndCloneIsDeep) {
  auto text = CreateOptionValue(3025, 6, -1, QString());
  OptionRawValue raw;
  // Raw text ends at its first null character, so the part behind it must not show up in GetText.
  raw.Text = QStringLiteral("Adults") + QChar(0) + QStringLiteral("hidden");
  text->SetValueBytes(raw);
  EXPECT_EQ(text->GetText(), QStringLiteral("Adults"));

  auto real = CreateOptionValue(3000, 3, 1, QStringLiteral("0.75"));
  auto copy = real->Clone();
  OptionRawValue out;
  copy->GetValueBytes(out);
  EXPECT_DOUBLE_EQ(out.Double, 0.75);
  EXPECT_EQ(copy->GetNutrientKey(), 1);
  // The original changes after the clone was taken; a copy that shared its storage would now read
  // 0.1 and not 0.75.
  raw.Double = 0.1;
  real->SetValueBytes(raw);
  copy->GetValueBytes(out);
  EXPECT_DOUBLE_EQ(out.Double, 0.75);

  int key = 0, nutrient = 0;
  QString data;
  real->GetRowValues(key, nutrient, data);
  EXPECT_EQ(key, 3000);
  EXPECT_EQ(nutrient, 1);
  EXPECT_EQ(data, QStringLiteral(".1"));
}

TEST(SelectedOptions, AddRefusesDuplicatesAndChecksRanges) {
  CUSSelectedOption set;
  EXPECT_TRUE(set.Add(CreateOptionValue(1000, 1, 0, QStringLiteral("1"))));
  std::unique_ptr<CLOInterface> second = CreateOptionValue(1000, 1, 0, QStringLiteral("2"));
  // Both values have key 1000 and nutrient 0 and differ only in their text, so the text plays no
  // part in deciding what is a duplicate.
  EXPECT_FALSE(set.Add(second));
  ASSERT_NE(second, nullptr);  // the refused value stays the caller's
  EXPECT_EQ(set.Find(1000)->GetText(), QStringLiteral("1"));
  EXPECT_TRUE(set.IsValid());

  // Add takes key 500 into a US set without complaint; only IsValid reports that the key does not
  // belong there. Callers have to ask it separately.
  EXPECT_TRUE(set.Add(CreateOptionValue(500, 4, -1, QStringLiteral("1"))));
  EXPECT_FALSE(set.IsValid());
  EXPECT_TRUE(CCOSelectedOption().IsValid());

  auto clone = set.Clone();
  EXPECT_EQ(clone->GetRuleKey(), 0);
  EXPECT_EQ(clone->GetCount(), 2);
  EXPECT_EQ(clone->GetAt(1)->GetKey(), 500);
  // Rule keys run from 0 to 2: US, Canada and the common set.
  EXPECT_EQ(CreateSelectedOption(3, nullptr), nullptr);
}

TEST(SelectedOptions, SetsFromRulesHoldEveryDefault) {
  CAllDisplayRules rules;
  auto common = CreateDisplayRules(2, QStringLiteral("common"));
  common->AddOption(CreateDisplayOption(507, 3, -1, QStringLiteral("width")));
  common->AddOption(CreateDisplayOption(513, 5, -1, QStringLiteral("country")));
  common->AddOption(CreateDisplayOption(514, 5, -1, QStringLiteral("type")));
  common->AddOption(CreateDisplayOption(506, 4, -1, QStringLiteral("size")));
  rules.Add(std::move(common));
  auto canada = CreateDisplayRules(1, QStringLiteral("Canada"));
  canada->AddOption(CreateDisplayOption(4021, 1, 21, QStringLiteral("trans")));
  canada->AddOption(CreateDisplayOption(4020, 1, -1, QStringLiteral("footnote")));
  rules.Add(std::move(canada));

  CSelectedOptionAll all(&rules);
  ASSERT_EQ(all.GetCount(), 2);
  const CSelectedOption* set = all.FindByRuleKey(2);
  // Four options went in, but 513 and 514 give no value, so two remain. The default of 507 is the
  // text 2.0, which the value shortens to 2.
  ASSERT_EQ(set->GetCount(), 2);
  EXPECT_EQ(set->Find(507)->GetText(), QStringLiteral("2"));
  EXPECT_EQ(set->Find(506)->GetText(), QStringLiteral("1"));
  EXPECT_EQ(all.FindByRuleKey(1)->Find(4021)->GetText(), QStringLiteral("2"));
  EXPECT_EQ(all.FindByRuleKey(1)->Find(4020)->GetText(), QStringLiteral("0"));
  EXPECT_EQ(all.FindByRuleKey(0), nullptr);

  auto copy = all.Clone();
  EXPECT_EQ(copy->GetCount(), 2);
  EXPECT_EQ(copy->GetAt(0)->GetRuleKey(), 2);
  EXPECT_FALSE(all.Add(nullptr));
}

TEST(DisplayRules, DefaultsValidityAndLookups) {
  // The default depends on the key and not just on the data type: 507, 3000 and 509 are all of
  // type 3 and start from 2.0, -1 and 1.0.
  EXPECT_EQ(CreateDisplayOption(4021, 1, 21, {})->GetDefaultText(), QStringLiteral("2"));
  EXPECT_EQ(CreateDisplayOption(4020, 1, -1, {})->GetDefaultText(), QStringLiteral("0"));
  EXPECT_EQ(CreateDisplayOption(507, 3, -1, {})->GetDefaultText(), QStringLiteral("2.0"));
  EXPECT_EQ(CreateDisplayOption(3000, 3, -1, {})->GetDefaultText(), QStringLiteral("-1"));
  EXPECT_EQ(CreateDisplayOption(509, 3, -1, {})->GetDefaultText(), QStringLiteral("1.0"));
  EXPECT_EQ(CreateDisplayOption(6000, 4, -1, {})->GetDefaultText(), QStringLiteral("1"));
  EXPECT_EQ(CreateDisplayOption(3013, 5, -1, {})->GetDefaultText(), QStringLiteral("3"));
  EXPECT_EQ(CreateDisplayOption(3036, 5, -1, {})->GetDefaultText(), QStringLiteral("0"));
  EXPECT_EQ(CreateDisplayOption(2003, 2, 2, {})->GetDefaultText(), QStringLiteral("0"));
  EXPECT_EQ(CreateDisplayOption(3025, 6, -1, {})->GetDefaultText(), QString());
  EXPECT_EQ(CreateDisplayOption(1, 7, -1, {}), nullptr);
  EXPECT_EQ(CreateDisplayRules(3, {}), nullptr);

  auto option = CreateDisplayOption(1000, 1, 0, {});
  EXPECT_EQ(option->GetExtendedDescription(), QStringLiteral("no extended description"));
  // A text that still holds the NEED marker reads back as three dots, while an option given no
  // text at all answers with a fixed sentence.
  option->SetExtendedDescription(QStringLiteral("Choose <NEED text> here"));
  EXPECT_EQ(option->GetExtendedDescription(), QStringLiteral("..."));

  auto us = CreateDisplayRules(0, QStringLiteral("US"));
  us->AddOption(CreateDisplayOption(1000, 1, 0, {}));
  EXPECT_TRUE(us->IsValid());
  us->AddOption(CreateDisplayOption(4005, 1, 17, {}));
  EXPECT_FALSE(us->IsValid());

  CAllDisplayRules rules;
  auto first = CreateDisplayRules(2, QStringLiteral("first"));
  auto real = CreateDisplayOption(600, 3, -1, QStringLiteral("real in the first set"));
  first->AddOption(std::move(real));
  auto second = CreateDisplayRules(0, QStringLiteral("second"));
  auto enumerated = CreateDisplayOption(600, 1, -1, QStringLiteral("enumeration in the second set"));
  // The cast holds because data type 1 makes an enumeration option. The choice has to be added
  // before the option is moved into its set.
  static_cast<CLabelDisplayOptionEnum*>(enumerated.get())->AddEnum(CreateDisplayEnum(0, QStringLiteral("zero")));
  second->AddOption(std::move(enumerated));
  rules.Add(std::move(first));
  rules.Add(std::move(second));
  // Key 600 exists in both sets. The set added first wins, although its rule key 2 is higher than
  // 0, and GetDataType follows the same order and gives 3.
  EXPECT_EQ(rules.FindOptionInAnySet(600)->GetDescription(), QStringLiteral("real in the first set"));
  EXPECT_EQ(rules.GetDataType(600), 3);
  EXPECT_EQ(rules.GetDataType(601), 0);
  EXPECT_EQ(rules.FindOption(2, 601), nullptr);
  EXPECT_EQ(rules.FindEnum(2, 600, 0), nullptr);  // a real option has no choices
  ASSERT_NE(rules.FindEnum(0, 600, 0), nullptr);

  CLongVector keys;
  EXPECT_EQ(rules.FindRules(0)->GetKeysOfDataType(1, keys), 1);
  EXPECT_EQ(keys.ToString(), QStringLiteral("600"));
}

}  // namespace
