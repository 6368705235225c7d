/*
 * Checks the loading of label display rules, with their options and enumeration values, and of the
 * country and type that a single label selects. The fixture empties the three rule tables, so each
 * test sees only the rows it writes. Rule loading nests: rules hold options, options hold values,
 * and some options fetch a longer text through the Lookup callback, which works on the fixture's
 * texts map. The tests cover what is left out, what remains after a nested failure, and which
 * results a failed call leaves untouched.
 */
#include <gtest/gtest.h>

#include <QMap>

#include "PersistTestSupport.h"

using namespace persisttest;
using CPersist::LabelDisplayRulesRecord;

class PersistLabelRulesTest : public PersistTest {
 protected:
  void SetUp() override {
    PersistTest::SetUp();
    if (IsSkipped()) return;
    c = Connect();
    // Each test writes the rules it needs; the created database ships its own.
    Exec(c, "DELETE FROM ULabelDisplayEnum");
    Exec(c, "DELETE FROM ULabelDisplayOption");
    Exec(c, "DELETE FROM ULabelDisplayRule");
  }
  // The application-text list's find-or-add, as the reference lists do it.
  CPersist::ExtendedTextLookup Lookup() {
    // The callback refers to the fixture's map, so it must not outlive the test. A missing key is
    // stored with a single blank, which is how a load can make the map grow.
    return [this](int key) {
      if (!texts.contains(key)) texts.insert(key, QStringLiteral(" "));
      return texts.value(key);
    };
  }
  daxLayer::ConnectionPtr c;
  QMap<int, QString> texts;
};

TEST_P(PersistLabelRulesTest, RuleSetsOptionsAndValuesLoad) {
  Exec(c, "INSERT INTO ULabelDisplayRule (RuleKey, RuleDescription) VALUES (0, 'US'), (2, 'Common'), (5, 'Unknown')");
  // Options 13 and 14 carry the data types 0 and 7, which lie just outside the accepted range of 1
  // to 6. Rule 5 has an option of its own, which is left out along with its rule.
  struct Option {
    int rule, key, type;
  } options[] = {{0, 10, 1}, {0, 11, 2}, {0, 12, 3}, {0, 13, 0}, {0, 14, 7}, {0, 15, 6}, {2, 513, 5}, {5, 99, 4}};
  for (const Option& o : options)
    Exec(c,
         "INSERT INTO ULabelDisplayOption (RuleKey, OptionKey, OptionDataType, NutrientKey, OptionDescription) "
         "VALUES (?, ?, ?, 208, ?)",
         {o.rule, o.key, o.type, QStringLiteral("option %1").arg(o.key)});
  Exec(c, "INSERT INTO ULabelDisplayEnum (OptionKey, EnumKey, EnumDescription) VALUES (10, 1, 'one'), (10, 2, 'two')");
  texts.insert(12, QStringLiteral("Round <NEED this"));

  QVector<LabelDisplayRulesRecord> rules{LabelDisplayRulesRecord{}};  // replaced, not added to
  QString error = QStringLiteral("untouched on success");
  EXPECT_EQ(CPersist::LoadLabelDisplayRules(c, rules, error, Lookup()), 0);
  EXPECT_EQ(error, QStringLiteral("untouched on success"));
  ASSERT_EQ(rules.size(), 2);  // rule key 5 makes no rule set
  EXPECT_EQ(rules[0].RuleKey, 0);
  EXPECT_EQ(rules[0].RuleDescription, QStringLiteral("US"));
  QList<int> keys;
  for (const auto& o : rules[0].Options) keys << o.OptionKey;
  EXPECT_EQ(keys, (QList<int>{10, 11, 12, 15}));  // data types 0 and 7 make no option
  EXPECT_EQ(rules[0].Options[0].Values.size(), 2);
  EXPECT_EQ(rules[0].Options[0].Values[1].EnumDescription, QStringLiteral("two"));
  EXPECT_TRUE(rules[0].Options[1].Values.isEmpty());  // an enumeration without values still loads
  EXPECT_EQ(rules[0].Options[2].ExtendedDescription, QStringLiteral("Round <NEED this"));
  // This is option 15, the fourth one kept. It has no entry in the map, so it receives the blank
  // from the callback.
  EXPECT_EQ(rules[0].Options[3].ExtendedDescription, QStringLiteral(" "));
  EXPECT_EQ(rules[1].Options.size(), 1);
  EXPECT_EQ(texts.value(513), QStringLiteral(" "));  // the list gained an entry for the missing text
}

TEST_P(PersistLabelRulesTest, EmptyTableGivesNoRuleSets) {
  QVector<LabelDisplayRulesRecord> rules;
  QString error;
  EXPECT_EQ(CPersist::LoadLabelDisplayRules(c, rules, error, Lookup()), 0);
  EXPECT_TRUE(rules.isEmpty());
}

// A nested load that fails drops its own object, the rest stays loaded, and the load reports
// the failure with the nested failure's text.
TEST_P(PersistLabelRulesTest, NestedFailureIsReported) {
  // Option 10 is an enumeration and needs the table dropped below, while option 12 of type 4 does
  // not. Only option 10 can fail.
  Exec(c, "INSERT INTO ULabelDisplayRule (RuleKey, RuleDescription) VALUES (0, 'US')");
  Exec(c,
       "INSERT INTO ULabelDisplayOption (RuleKey, OptionKey, OptionDataType, NutrientKey) VALUES (0, 10, 1, -1), (0, "
       "12, 4, -1)");
  Exec(c, "DROP TABLE ULabelDisplayEnum");
  QVector<LabelDisplayRulesRecord> rules;
  QString error = QStringLiteral("dropped");
  // The earlier error text is replaced, not extended, and the result is 1 although a rule set was
  // loaded.
  EXPECT_EQ(CPersist::LoadLabelDisplayRules(c, rules, error, Lookup()), 1);
  EXPECT_TRUE(error.startsWith(QStringLiteral("dax OpenRecordsetPtr : "))) << error.toStdString();
  EXPECT_TRUE(error.endsWith(QStringLiteral("\r\n")));
  ASSERT_EQ(rules.size(), 1);
  ASSERT_EQ(rules[0].Options.size(), 1);
  EXPECT_EQ(rules[0].Options[0].OptionKey, 12);

  // Now the options of rule 0 cannot be read at all, so the rule itself is dropped. The list still
  // held the previous result, which must not remain.
  Exec(c, "DROP TABLE ULabelDisplayOption");
  EXPECT_EQ(CPersist::LoadLabelDisplayRules(c, rules, error, Lookup()), 1);
  EXPECT_TRUE(rules.isEmpty());
}

TEST_P(PersistLabelRulesTest, OptionRulesOfBothForms) {
  // Thin form rows under rule 2 (and a row of rule 0 that does not count).
  auto thin = [&](int label, int option, const char* data) {
    Exec(c,
         "INSERT INTO LabelOptionSelected (PrimaryKey, RuleKey, OptionKey, OptionDataType, NutrientKey, OptionData) "
         "VALUES (?, 2, ?, 5, -1, ?)",
         {label, option, QString::fromUtf8(data)});
  };
  thin(2, 513, "1");
  // The leading blank and the trailing letter are there on purpose: the value still has to be read
  // as 6.
  thin(2, 514, " 6x");
  thin(3, 513, "1");
  Exec(c,
       "INSERT INTO LabelOptionSelected (PrimaryKey, RuleKey, OptionKey, NutrientKey, OptionData) VALUES (4, 0, 514, "
       "-1, '5')");
  // The style is a QVariant so that a row can also hold NULL, as label 13 does.
  auto fat = [&](int label, QVariant style) {
    Exec(c, "INSERT INTO LabelOption (PrimaryKey, CountryKey, StyleFormat) VALUES (?, 1, ?)", {label, style});
  };
  fat(10, 19);
  fat(11, 3);
  fat(12, 6);
  fat(13, QVariant());
  fat(14, 16);
  // Label 3 has a country row but no type row: the call returns 1, yet country and type are set
  // and the error text stays. In the other form, styles 19, 3 and 16 give types 11, 6 and 8, while
  // style 6 and NULL are unknown.
  struct Case {
    int label, rc, country, type;
    const char* error;
  } cases[] = {
      {1, 0, 0, 1, "before"},  // neither form: United States, adult
      {2, 0, 1, 6, "before"},
      {3, 1, 1, 1, "before"},
      {4, 0, 0, 1, "before"},
      {10, 0, 1, 11, "before"},
      {11, 0, 1, 6, "before"},
      {14, 0, 1, 8, "before"},
      {12, 1, 1, -7, " Unknown style in LoadLabelOptionRulesFat "},
      {13, 1, 1, -7, " Unknown style in LoadLabelOptionRulesFat "},
  };
  for (const Case& k : cases) {
    // No case expects -7 from a successful load, so finding it afterwards shows that the call did
    // not set the value. For labels 12 and 13 the country is set before the style is rejected.
    int country = -7;
    int type = -7;
    QString error = QStringLiteral("before");
    EXPECT_EQ(CPersist::LoadLabelOptionRules(c, k.label, country, type, error), k.rc) << k.label;
    EXPECT_EQ(country, k.country) << k.label;
    EXPECT_EQ(type, k.type) << k.label;
    EXPECT_EQ(error, QString::fromUtf8(k.error)) << k.label;
  }
  // Without this table even a label that has no rows fails, instead of falling back to the
  // defaults of label 1.
  Exec(c, "DROP TABLE LabelOptionSelected");
  int country = 0, type = 0;
  QString error = QStringLiteral("before");
  EXPECT_EQ(CPersist::LoadLabelOptionRules(c, 1, country, type, error), 1);
  EXPECT_FALSE(error.startsWith(QStringLiteral("before")));
  EXPECT_TRUE(error.contains(QStringLiteral("ADO Errors: 1\r\n")));
}

VARDOLIN_DB_TEST_SUITE(PersistLabelRulesTest);
