/*
 * Checks the record that carries an export's text format: separator, qualifier, decimals, no-data
 * text, field keys, panel image naming and display settings. The factories take no application
 * argument, so the fixture's product override supplies the preferences and feature flags, and a
 * test sets those before it builds a record. The first group of tests compares the finished
 * record's fields; the second runs its quoting and unquoting, and feeds its decimals and no-data
 * text to the number formatter.
 */
#include <gtest/gtest.h>

#include "importexport/ExportFormatOptions.h"
#include "reference/ReferenceLists.h"
#include "settings/Preferences.h"
#include "support/AnswerOverrides.h"
#include "support/PrintQString.h"
#include "util/DialogHelpers.h"
#include "util/NumberText.h"

namespace {

// The application as the factories see it: its own preferences and feature flags.
class TestApp : public ProductOverride {
 public:
  // Hands out the member itself, so a test can change app.prefs between two factory calls and the
  // next record sees it.
  CPreferences& GetPreferences() override { return prefs; }
  int GetFeatureFlags() const override { return featureFlags; }
  CPreferences prefs;
  int featureFlags = 4;
};

class ExportFormatOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The measure list is shared by the whole process, so it is emptied before and after each
    // test; entries left by another test could otherwise decide a result here.
    ClearMeasureInfoList();
    // Keys 6 and 16 serve the display measure cases, and 31 is the serving that the record's
    // amount must refer to.
    StoreMeasureInfo(CMeasureInfo(6, 1, 28.349523125, QStringLiteral("ounce"), QStringLiteral("oz")));
    StoreMeasureInfo(CMeasureInfo(16, 1, 1.0, QStringLiteral("gram"), QStringLiteral("g")));
    StoreMeasureInfo(CMeasureInfo(31, 3, 1.0, QStringLiteral("serving"), QStringLiteral("svg")));
  }
  void TearDown() override {
    ClearMeasureInfoList();
  }
  // GoogleTest builds a new fixture for each test, so changed preferences and flags never carry
  // over to the next one.
  TestApp app;
};

TEST_F(ExportFormatOptionsTest, TheRecordIsOneServingWithYieldsAndStoredValuesFirst) {
  auto options = CreateExportFormatOptions(QLatin1Char(','), QLatin1Char('"'), true, 3, QString());
  ASSERT_TRUE(options);
  EXPECT_EQ(options->GetAmount().GetQuantity(), 1.0);
  EXPECT_EQ(options->GetAmount().GetMeasureKey(), 31);
  // Neither the format nor the source mode is an argument: the factory fixes both.
  EXPECT_EQ(options->GetFormat(), 6);
  EXPECT_EQ(options->GetSourceMode(), 1);
  EXPECT_EQ(options->GetSeparatorText(), QStringLiteral(","));
  EXPECT_EQ(options->GetQualifierText(), QStringLiteral("\""));
  EXPECT_EQ(options->GetDecimalPlaces(), 3);
  EXPECT_TRUE(options->GetNoDataText().isEmpty());
  EXPECT_TRUE(options->GetRemoveLineBreaks());
  // Without keys the record answers a null pointer, not an empty vector, so callers must test for
  // it before use.
  EXPECT_EQ(options->GetFieldKeys(), nullptr);
}

TEST_F(ExportFormatOptionsTest, QualifierCharacterZeroMeansNoQualifier) {
  // Index 7 yields the null character. It must become empty text, not a string of one null
  // character. Passing QChar() elsewhere means the same.
  auto options = CreateExportFormatOptions(GetDelimiterChar(8), GetQualifierChar(7), false, 0, QString());
  EXPECT_EQ(options->GetSeparatorText(), QStringLiteral("|"));
  EXPECT_TRUE(options->GetQualifierText().isEmpty());
}

TEST_F(ExportFormatOptionsTest, PreferencesAndFeatureFlagsAreCarried) {
  CPreferences& p = app.prefs;
  p.NumberOfDecimals = 4;
  p.DisplayMeasure = 16;
  p.StandardOfMeasure = 1;
  // The switches count only when they are exactly 1.
  p.IngredientStmtForceUpperCase = 1;
  // 2 is the telling value: a plain nonzero test would take it as on.
  p.IngredientStmtLessThan2Pct = 2;
  p.AllergenStmtForceUpperCase = 0;
  p.AdditionalAllergenStmtForceUpperCase = 1;
  // Read as bits, 3 is 1 + 2, so flag 1 is present and flag 4 is not.
  app.featureFlags = 3;
  const ExportPanelImage panel{QStringLiteral("/tmp/panels"), 2, QStringLiteral(".png")};
  auto options = CreateExportFormatOptions(QLatin1Char('\t'), QLatin1Char('"'), false, 2, QString(), nullptr, panel);

  EXPECT_TRUE(options->GetIngredientStmtForceUpperCase());
  EXPECT_FALSE(options->GetIngredientStmtLessThan2Pct());
  EXPECT_EQ(options->GetFeatureFlags(), 3);
  EXPECT_TRUE(options->HasFeatureFlag(1));
  EXPECT_FALSE(options->HasFeatureFlag(4));
  EXPECT_EQ(options->GetPanelFolder(), QStringLiteral("/tmp/panels"));
  EXPECT_EQ(options->GetPanelNameSuffix(), 2);
  EXPECT_EQ(options->GetPanelFileType(), QStringLiteral(".png"));

  const CApplicationDisplayOption& display = options->GetDisplayOption();
  // The display takes its 4 decimals from the preferences, while the 2 passed to the factory is
  // for the exported numbers.
  EXPECT_EQ(display.GetDecimals(), 4);
  EXPECT_TRUE(display.GetUseDecimalSeparator());  // trailing zeros cut
  EXPECT_TRUE(display.GetIsMetricMeasure());      // grams
  EXPECT_EQ(display.GetDisplaySetting(), 1);
  EXPECT_EQ(display.GetDecimalSeparator(), QLatin1Char('.'));
  EXPECT_EQ(display.GetDisplayMeasure().GetMeasureKey(), 16);
  // One preference is 1 and the other 0, so swapping the two flags would fail here.
  EXPECT_TRUE(display.GetFirstDisplayFlag());    // additional allergen statement upper case
  EXPECT_FALSE(display.GetSecondDisplayFlag());  // allergen statement upper case

  p.DisplayMeasure = 6;
  EXPECT_FALSE(CreateExportFormatOptions(QLatin1Char('\t'), QChar(), false, 2, QString())
                   ->GetDisplayOption()
                   .GetIsMetricMeasure());
}

TEST_F(ExportFormatOptionsTest, WithNoDataTakesTheNoDataTextAndDecimalsOfThePreferences) {
  app.prefs.NoDataString = QStringLiteral("n/a");
  app.prefs.NumberOfDecimals = 5;
  CLongVector keys;
  // The larger key goes in first, which shows that the order of adding is kept and not sorted.
  keys.Add(12002);
  keys.Add(203);
  auto options = CreateExportFormatOptionsWithNoData(QLatin1Char(','), QChar(), true, &keys);
  EXPECT_EQ(options->GetNoDataText(), QStringLiteral("n/a"));
  EXPECT_EQ(options->GetDecimalPlaces(), 5);
  // Has to stop the test on failure, because the next line dereferences the pointer.
  ASSERT_NE(options->GetFieldKeys(), nullptr);
  EXPECT_EQ(options->GetFieldKeys()->ToString(), QStringLiteral("12002,203"));
  // The record keeps its own copy of the keys.
  keys.Add(204);
  EXPECT_EQ(options->GetFieldKeys()->GetCount(), 2);
  EXPECT_TRUE(options->GetRemoveLineBreaks());
}

TEST_F(ExportFormatOptionsTest, TheDefaultIsTabDelimitedAndQualifiedByDoubleQuotes) {
  app.prefs.NoDataString = QStringLiteral("--");
  app.prefs.NumberOfDecimals = 1;
  CLongVector keys;
  keys.Add(10000);
  auto options = CreateDefaultExportFormatOptions(&keys);
  EXPECT_EQ(options->GetSeparatorText(), QStringLiteral("\t"));
  EXPECT_EQ(options->GetQualifierText(), QStringLiteral("\""));
  EXPECT_FALSE(options->GetRemoveLineBreaks());
  EXPECT_EQ(options->GetNoDataText(), QStringLiteral("--"));
  EXPECT_EQ(options->GetDecimalPlaces(), 1);
  EXPECT_EQ(options->GetFieldKeys()->ToString(), QStringLiteral("10000"));
  EXPECT_TRUE(options->GetPanelFolder().isEmpty());
}

TEST_F(ExportFormatOptionsTest, TheDefaultApplicationAnswersWithBuiltInPreferences) {
  // Takes the fixture's application away, so the built-in one answers. Expected texts and decimals
  // are read from a default CPreferences, so a changed default needs no edit here.
  util::SetProduct(nullptr);
  auto options = CreateDefaultExportFormatOptions(nullptr);
  const CPreferences defaults;
  EXPECT_EQ(options->GetNoDataText(), defaults.GetNoDataString());
  EXPECT_EQ(options->GetDecimalPlaces(), defaults.GetNumberOfDecimals());
  EXPECT_EQ(options->GetFeatureFlags(), 4);
}

}  // namespace

namespace {

// Gives these tests a suite name of their own with the same measures and application.
class FieldTextTest : public ExportFormatOptionsTest {};

TEST_F(FieldTextTest, QuoteAndUnquoteByTheQualifierRules) {
  struct Case {
    int qualifierIndex;
    bool removeLineBreaks;
    const char* text;
    const char* quoted;
    const char* unquoted;  // of the quoted text
  };
  // With the double quote as qualifier, 5" pan has its inner quote doubled and is then wrapped.
  // When line breaks are removed, CR and LF each become a space, so unquoting cannot restore them;
  // that is why the unquoted text has its own column. Without a qualifier (index 7) quotes stay as
  // they are, but line breaks are still replaced.
  const Case cases[] = {
      {6, true, "plain", "\"plain\"", "plain"},
      {6, true, "", "\"\"", ""},
      {6, true, "5\" pan", "\"5\"\" pan\"", "5\" pan"},
      {6, true, "ends in \"", "\"ends in \"\"\"", "ends in \""},
      {6, true, "\"\"", "\"\"\"\"\"\"", "\"\""},
      {6, true, "\"", "\"\"\"\"", "\""},
      {6, true, "\"a", "\"\"\"a\"", "\"a"},
      {6, true, "two\r\nlines", "\"two  lines\"", "two  lines"},
      {6, false, "two\r\nlines", "\"two\r\nlines\"", "two\r\nlines"},
      {7, true, "as \"is\" | ~", "as \"is\" | ~", "as \"is\" | ~"},
      {7, true, "line\nbreak", "line break", "line break"},
      {0, true, "a|b", "|a||b|", "a|b"},
      {5, true, "it's", "'it''s'", "it's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto options = BuildExportFormatOptions(QLatin1Char(','), GetQualifierChar(c.qualifierIndex), c.removeLineBreaks, 2,
                                            ExportPanelImage{});
    const QString quoted = options->QuoteText(QString::fromUtf8(c.text));
    EXPECT_EQ(quoted, QString::fromUtf8(c.quoted));
    EXPECT_EQ(options->UnquoteText(quoted), QString::fromUtf8(c.unquoted));
  }
}

TEST_F(FieldTextTest, UnquoteDropsSingleQualifiersAnywhere) {
  auto options = BuildExportFormatOptions(QLatin1Char('\t'), QLatin1Char('"'), true, 0, ExportPanelImage{});
  // The results fit one reading: a leading qualifier goes first, then each pair becomes one and a
  // lone one is dropped. Of three quotes the first goes and the pair leaves one; of two, the first
  // goes and the second, now alone, goes too.
  const std::pair<const char*, const char*> cases[] = {
      {"no qualifier", "no qualifier"},
      {"a\"b", "ab"},
      {"\"", ""},
      {"\"\"", ""},  // an empty qualified field
      {"\"\"\"", "\""},
      {"x\"\"", "x\""},
      {"\"a\" b", "a b"},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(options->UnquoteText(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
  auto none = BuildExportFormatOptions(QLatin1Char('\t'), QChar(), true, 0, ExportPanelImage{});
  EXPECT_EQ(none->UnquoteText(QStringLiteral("a\"b")), QStringLiteral("a\"b"));
}

TEST_F(FieldTextTest, TheRunRecordCarriesTheDocumentsPanelImagesAndNoNoDataText) {
  // Set to a visible text so that the empty result below proves this factory ignores the
  // preference.
  app.prefs.NoDataString = QStringLiteral("--");
  auto options = BuildExportFormatOptions(QLatin1Char('|'), QChar(), false, 0,
                                          ExportPanelImage{QStringLiteral("/srv/p/"), 1, QStringLiteral(".gif")});
  EXPECT_TRUE(options->GetNoDataText().isEmpty());
  EXPECT_EQ(options->GetDecimalPlaces(), 0);
  EXPECT_EQ(options->GetFieldKeys(), nullptr);
  EXPECT_EQ(options->GetPanelFolder(), QStringLiteral("/srv/p/"));
  EXPECT_EQ(options->GetPanelNameSuffix(), 1);
  // Each CR and LF gets its own space, so the length stays the same: the final CR LF gives two.
  EXPECT_EQ(ReplaceLineBreaks(QStringLiteral("a\rb\nc\r\n")), QStringLiteral("a b c  "));
}

TEST_F(FieldTextTest, NumbersAreWrittenWithTheRecordsDecimalPlaces) {
  auto whole = BuildExportFormatOptions(QLatin1Char(','), QChar(), true, 0, ExportPanelImage{});
  auto two = BuildExportFormatOptions(QLatin1Char(','), QChar(), true, 2, ExportPanelImage{});
  const auto text = [](const ExportFormatOptions& o, double v) {
    QString out;
    FormatNumber(out, v, o.GetDecimalPlaces(), o.GetNoDataText());
    return out;
  };
  EXPECT_EQ(text(*whole, 2.6), QStringLiteral("3"));
  EXPECT_EQ(text(*whole, 0.4), QStringLiteral("0"));
  // Trailing zeros are cut, so two decimal places do not give 0.00.
  EXPECT_EQ(text(*two, 0.0), QStringLiteral("0"));
  // 2.125 is exact in binary and so a true tie; rounding half to even would give 2.12.
  EXPECT_EQ(text(*two, 2.125), QStringLiteral("2.13"));  // an exact half rounds away from zero
  // A negative value is written as the no-data text, which is empty in records from this factory.
  EXPECT_EQ(text(*two, -1.0), QString());                // missing values are negative
}

}  // namespace
