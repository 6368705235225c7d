#include <gtest/gtest.h>

#include <map>

#include "platform/Prompt.h"
#include "support/PrintQString.h"
#include "util/DialogHelpers.h"
#include "util/DisplayTexts.h"

using platform::HeadlessPromptService;
using platform::PromptAnswer;
using platform::ScopedPromptService;

namespace {
QString Q(const char* s) { return QString::fromUtf8(s); }

// Display preferences as a user set them, installed for one test.
class UserPreferences : public util::IDisplayServices {
 public:
  UserPreferences() { util::SetDisplayServices(this); }
  ~UserPreferences() override { util::SetDisplayServices(nullptr); }
  int GetNumberOfDecimals() const override { return 3; }
  QString GetNoDataString() const override { return QStringLiteral("n/a"); }
  int GetDisplayMeasureKey() const override { return 6; }
  CMeasureInfo GetMeasureInfo(int key) const override {
    if (key == 6) return CMeasureInfo(6, 1, 28.349523125, QStringLiteral("ounce"), QStringLiteral("oz"));
    if (key == 8) return CMeasureInfo(8, 1, 1.0, QStringLiteral("gram"), QStringLiteral("g"));
    return CMeasureInfo();
  }
};

class DisplayTexts : public ::testing::Test {
 protected:
  HeadlessPromptService prompts{nullptr};
  ScopedPromptService scope{&prompts};
  UserPreferences preferences;
};
}  // namespace

TEST_F(DisplayTexts, NumbersFollowTheDisplayPreferences) {
  EXPECT_EQ(FormatNumberText(-1, 2, false), QString());
  EXPECT_EQ(FormatNumberText(2.5, -1, false), Q("2.500"));
  EXPECT_EQ(FormatNumberText(2.5, -1, true), Q("2.5"));
  EXPECT_EQ(FormatNumberText(2.0, 2, true), Q("2"));
  EXPECT_EQ(FormatNumberOrNoData(-1, 2, false), Q("n/a"));
  EXPECT_EQ(FormatNumberOrNoData(0.125, 2, false), Q("0.13"));
  EXPECT_EQ(FormatPercentText(1, 4, 1, false, true), Q("25.0%"));
  // No percentage, no sign.
  EXPECT_EQ(FormatPercentText(1, 0, 1, true, true), Q("n/a"));
  EXPECT_EQ(FormatPercentText(1, 0, 1, false, true), Q(""));
  EXPECT_EQ(FormatPercentText(-1, 4, 1, false, true), Q(""));
  EXPECT_EQ(FormatPercentText(-1, 4, 1, true, false), Q("n/a"));
  EXPECT_EQ(GetNoDataString(), Q("n/a"));
}

TEST_F(DisplayTexts, MeasuresFollowTheDisplayMeasure) {
  auto GetMeasureInfo = [&](int key) { return preferences.GetMeasureInfo(key); };
  EXPECT_EQ(GetMeasureName(8), Q("gram"));
  EXPECT_EQ(GetMeasureName(99), QString());
  EXPECT_EQ(GetDisplayMeasure().GetMeasureKey(), 6);
  EXPECT_DOUBLE_EQ(GramsToDisplayMeasure(56.69904625), 2.0);
  EXPECT_EQ(GramsToDisplayMeasure(-3), -1);
  EXPECT_EQ(FormatInDisplayMeasure(56.69904625), Q("2.000 oz"));
  EXPECT_EQ(FormatInDisplayMeasure(-1), Q(" oz"));
  EXPECT_EQ(FormatInMeasure(12.5, GetMeasureInfo(8)), Q("12.500 g"));
  EXPECT_EQ(FormatMeasureText(1.5, 6, 42.5242846875), Q("1.5 ounce = 42.5243 g"));
}

TEST(DisplayTextsDefaults, WithoutAnApplicationThePreferenceDefaultsAnswer) {
  EXPECT_EQ(FormatNumberText(1.0 / 3, -1, false), Q("0.33"));
  EXPECT_EQ(GetNoDataString(), Q("--"));
}

TEST(DisplayTextsPlain, AccessGroupsAndKeys) {
  EXPECT_EQ(GetAccessLevelText(0), Q("access blocked"));
  EXPECT_EQ(GetAccessLevelText(1), Q("read-only access"));
  EXPECT_EQ(GetAccessLevelText(2), Q("full access"));
  EXPECT_EQ(GetAccessLevelText(-1), Q("Error"));
  const std::map<int, QString> tree{{600001, Q("Dairy")}, {600003, Q("Meat")}};
  auto lookup = [&](int key) -> std::optional<QString> {
    auto it = tree.find(key);
    return it == tree.end() ? std::nullopt : std::optional<QString>(it->second);
  };
  EXPECT_EQ(GetGroupNamesText(CLongVector(Q("600001,600003")), lookup), Q("Dairy, Meat"));
  EXPECT_EQ(GetGroupNamesText(CLongVector(Q("600001,5,600003")), lookup), Q("Dairy, "));
  EXPECT_EQ(GetGroupNamesText(CLongVector(), lookup), QString());
  EXPECT_FALSE(IsUserKey(1999999));
  EXPECT_TRUE(IsUserKey(2000000));
  EXPECT_TRUE(IsUserKey(2147483647));
}

TEST(DisplayTextsPlain, MinutesAndSeconds) {
  const std::pair<int, const char*> texts[] = {{125, "2:05"}, {9, "0:09"}, {60, "1:00"},
                                               {0, "0:00"},   {-1, ""},    {3600, "60:00"}};
  for (const auto& [count, text] : texts) EXPECT_EQ(FormatMinutesSeconds(count), Q(text)) << count;
  const std::pair<const char*, int> parsed[] = {{"2:05", 125}, {"90", 90}, {"", -2},    {"1:2:3", -1},
                                                {"1.5", -1},   {":7", 7},  {"3:", 180}, {"99999999999", -1}};
  for (const auto& [text, count] : parsed) EXPECT_EQ(ParseMinutesSeconds(Q(text)), count) << text;
  EXPECT_EQ(LowerFirstLetter(Q("Abc")), Q("abc"));
  EXPECT_EQ(LowerFirstLetter(Q("\u00C9t\u00E9")), Q("\u00C9t\u00E9"));
  EXPECT_EQ(UpperFirstLetter(Q("abc")), Q("Abc"));
  EXPECT_EQ(UpperFirstLetter(QString()), QString());
}

TEST(DisplayTextsPlain, WrapTextBreaksAtBlanksAndHardBreaksLongRuns) {
  EXPECT_EQ(WrapText(Q("the quick brown fox"), 10), Q("the quick \nbrown fox"));
  EXPECT_EQ(WrapText(Q("short"), 10), Q("short"));
  // A run without a blank longer than the width is broken after the width (it used to loop).
  EXPECT_EQ(WrapText(Q("abcdefghijklmnopqrstuvwxy z"), 10), Q("abcdefghij\nklmnopqrst\nuvwxy z"));
  EXPECT_EQ(WrapText(Q("abcdefghij"), 10), Q("abcdefghij\n"));
  EXPECT_EQ(WrapText(Q("abc"), 0), Q("abc"));
}

TEST_F(DisplayTexts, DateFormatsAndTexts) {
  EXPECT_TRUE(IsValidDateFormat(Q("%m/%d/%Y")));
  EXPECT_TRUE(IsValidDateFormat(Q("%d.%m.%y %H:%M")));
  EXPECT_TRUE(IsValidDateFormat(Q("no codes")));
  EXPECT_TRUE(IsValidDateFormat(Q("100%%")));
  EXPECT_FALSE(IsValidDateFormat(Q("%A %d")));
  EXPECT_FALSE(IsValidDateFormat(Q("%Q")));
  EXPECT_FALSE(IsValidDateFormat(Q("%d%")));

  const SYSTEMTIME d{2005, 12, 6, 31, 14, 5, 9, 0};
  EXPECT_EQ(FormatDateText(d, Q("%m/%d/%Y")), Q("12/31/2005"));
  EXPECT_EQ(FormatDateText(d, Q("%d.%m.%y %H:%M")), Q("31.12.05 14:05"));
  EXPECT_EQ(FormatDateText(d, Q("%b %d, %Y (%a)")), Q("Dec 31, 2005 (Sat)"));
  EXPECT_EQ(FormatDateText(SYSTEMTIME{}, Q("%m/%d/%Y")), QString());
  EXPECT_TRUE(prompts.Shown().empty());

  util::DisplayServices().SetDateFormat(Q("%A"));
  EXPECT_EQ(FormatDateText(d, Q("%A %d")), Q("12/31/2005"));
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text,
            Q("Invalid Date Format. %A %d is not a recognized format. Resetting format to %m/%d/%Y."));
  EXPECT_EQ(util::DisplayServices().GetDateFormat(), Q("%m/%d/%Y"));
}

TEST(DisplayTextsPlain, DateReplacementAndSortValues) {
  const SYSTEMTIME oldDate{2005, 1, 0, 2}, newDate{2006, 3, 0, 4};
  EXPECT_EQ(ReplaceDateInText(Q("Menu of 1/2/2005, copy of 1/2/2005"), oldDate, newDate),
            Q("Menu of 3/4/2006, copy of 1/2/2005"));
  EXPECT_EQ(ReplaceDateInText(Q("Menu"), oldDate, newDate), Q("Menu"));
  EXPECT_EQ(ReplaceDateInText(Q("Menu"), SYSTEMTIME{}, newDate), Q("3/4/2006Menu"));
  EXPECT_EQ(GetDateSortValue(oldDate), (2005 << 16) | (1 << 8) | 2);
  EXPECT_LT(GetDateSortValue(oldDate), GetDateSortValue(newDate));
  EXPECT_EQ(DateFromSortValue(GetDateSortValue(newDate)), newDate);
  EXPECT_EQ(DateFromSortValue((2005 << 16) | (13 << 8) | 1), SYSTEMTIME{});  // month 13: no date
  EXPECT_EQ(DateFromSortValue((2005 << 16) | (2 << 8) | 0), SYSTEMTIME{});
  const SYSTEMTIME t = SystemTimeFromCTime(1136073600);  // 2006-01-01 00:00 UTC
  EXPECT_TRUE(t.wYear == 2005 || t.wYear == 2006);
  EXPECT_EQ(t.wMilliseconds, 0);
}

TEST_F(DisplayTexts, SilencedMessagesAreKeyedByTheirFirstLine) {
  prompts.QueueAnswer(PromptAnswer::Ok, true);  // the user ticks "do not show again"
  ShowStopShowInfoMessage(Q("Tip: sort by name\nfirst detail"));
  ShowStopShowInfoMessage(Q("Tip: sort by name\nanother detail"));
  EXPECT_EQ(prompts.Shown().size(), 1u);
  ShowStopShowInfoMessage(Q("tip: sort by name"));  // case counts
  EXPECT_EQ(prompts.Shown().size(), 2u);

  EXPECT_EQ(AskStopShowYesNo(Q("Recalculate?")), PromptAnswer::No);  // safe answer, not silenced
  prompts.QueueAnswer(PromptAnswer::No, true);
  EXPECT_EQ(AskStopShowYesNo(Q("Recalculate?")), PromptAnswer::No);
  EXPECT_EQ(AskStopShowYesNo(Q("Recalculate?")), PromptAnswer::Yes);  // silenced: yes without asking
  EXPECT_EQ(prompts.Shown().size(), 4u);
  EXPECT_EQ(util::DisplayServices().GetSilencedMessages(), QStringList({Q("Tip: sort by name"), Q("Recalculate?")}));
}

TEST_F(DisplayTexts, InchesInARange) {
  InchesCheck c = ValidateInchesText(Q(".5"), 0.25, 11, true);
  EXPECT_TRUE(c.valid);
  EXPECT_EQ(c.value, 0.5);
  EXPECT_EQ(c.text, Q("0.5"));
  EXPECT_TRUE(prompts.Shown().empty());
  c = ValidateInchesText(Q("1 1/2"), 0.25, 11, true);
  EXPECT_TRUE(c.valid);
  EXPECT_EQ(c.value, 1.5);
  c = ValidateInchesText(Q("12"), 0.25, 11, true);
  EXPECT_FALSE(c.valid);
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text, Q("Please enter a number between 0.25 inches and 11 inches."));
  EXPECT_EQ(prompts.Shown()[0].helpId, 61715);
  c = ValidateInchesText(Q("abc"), 0.25, 11, false);
  EXPECT_FALSE(c.valid);
  EXPECT_EQ(c.value, -1);
  EXPECT_EQ(prompts.Shown().size(), 1u);
}

TEST(DialogHelpers, ComboChoices) {
  const QList<ComboItem> items{{Q("a"), -1}, {Q("b"), 5}, {Q("c"), 9}, {Q("d"), 9}, {Q("e"), 7}};
  EXPECT_EQ(FindComboItemByData(items, 9), 2);
  EXPECT_EQ(FindComboItemByData(items, 8), -1);
  EXPECT_EQ(SelectComboItemByData(items, 7, 9), 4);
  EXPECT_EQ(SelectComboItemByData(items, 8, 9), 3);  // the last with the fallback
  EXPECT_EQ(SelectComboItemByData(items, -1, 8), -1);
  EXPECT_EQ(GetComboData(items, 1), 5);
  EXPECT_EQ(GetComboData(items, -1), -1);
  EXPECT_EQ(LanguageComboItems(0), (QList<ComboItem>{{Q("English"), 1}, {Q("Spanish"), 3}}));
  EXPECT_EQ(LanguageComboItems(1), (QList<ComboItem>{{Q("English"), 1}, {Q("French"), 2}}));

  const QList<MeasureChoice> measures{{8, Q("gram"), 1}, {6, Q("ounce"), 1}, {20, Q("cup"), 2}, {99, Q("serving"), 3}};
  MeasureCombo percentOnly = MeasureComboItems(measures, 0x8, 8, 8);
  EXPECT_EQ(percentOnly.items, (QList<ComboItem>{{Q("Percent"), -2}}));
  EXPECT_EQ(percentOnly.selected, 0);
  EXPECT_EQ(percentOnly.found, -1);
  MeasureCombo weights = MeasureComboItems(measures, 0x1 | 0x4, 8, 99);
  EXPECT_EQ(weights.items, (QList<ComboItem>{{Q("ounce"), 6}, {Q("gram"), 8}, {Q("serving"), 99}}));
  EXPECT_EQ(weights.selected, 1);
  EXPECT_EQ(weights.found, 2);
}

TEST(DialogHelpers, NumericEditsAndCodes) {
  double v = 0;
  EXPECT_TRUE(TextToDoubleOrBlank(QString(), v));
  EXPECT_EQ(v, -1);
  EXPECT_FALSE(TextToDoubleOrBlank(Q("abc"), v));
  EXPECT_EQ(v, -1);
  int i = 4;
  EXPECT_TRUE(TextToIntOrBlank(Q("12.9"), i));
  EXPECT_EQ(i, 12);
  EXPECT_FALSE(TextToIntOrBlank(Q("x"), i));
  EXPECT_TRUE(IsAcceptedNumericEditText(QString()));
  EXPECT_TRUE(IsAcceptedNumericEditText(Q("1.5")));
  EXPECT_FALSE(IsAcceptedNumericEditText(Q("1.5a")));
  EXPECT_EQ(BoolToByteMask(true), 255);
  EXPECT_EQ(ScaleSize(1.5, 101, 11), QSize(151, 16));

  EXPECT_EQ(GetDelimiterChar(1), QLatin1Char(','));
  EXPECT_EQ(GetDelimiterChar(7), QLatin1Char('\''));
  EXPECT_EQ(GetDelimiterChar(8), QLatin1Char('|'));
  EXPECT_EQ(GetDelimiterChar(0), QLatin1Char('\t'));
  EXPECT_EQ(GetQualifierChar(0), QLatin1Char('|'));
  EXPECT_EQ(GetQualifierChar(7), QChar(0));
  EXPECT_EQ(GetQualifierChar(6), QLatin1Char('"'));
  EXPECT_EQ(SecuritySettingsReadFailureText(Q("dax Open : x")),
            Q("Failed to read security settings.\r\n dax Open : x"));
}

TEST(DialogHelpers, DefaultReportSections) {
  EXPECT_EQ(GetDefaultReportSectionIds(1, false).ToString(), Q("71,72,73,74,75,76,77,78,79"));
  EXPECT_EQ(GetDefaultReportSectionIds(2, false).ToString(), Q("31,32,34,35,36,37,39,40,41,42,43,44,45"));
  EXPECT_EQ(GetDefaultReportSectionIds(2, true).GetCount(), 13 + 8 + 1);
  EXPECT_EQ(GetDefaultReportSectionIds(3, true).ToString(), Q("2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,21"));
  EXPECT_EQ(GetDefaultReportSectionIds(18, true).GetCount(), 0);
  const CLongVector defaults = GetDefaultReportSectionIds(1, false);
  const CLongVector user(Q("79,5,71"));
  EXPECT_EQ(KeepDefaultReportSectionIds(user, defaults).ToString(), Q("79,71"));
  EXPECT_EQ(MergeDefaultReportSectionIds(user, defaults).ToString(), Q("79,71,72,73,74,75,76,77,78"));
}
