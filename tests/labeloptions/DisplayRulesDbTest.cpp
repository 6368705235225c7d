/*
 * Loads the label display rules from a test database and checks what arrives in memory. The first
 * test compares data types, nutrient keys, enumerated choices and default values with what a label
 * option expects to read. The others run the start-up step that fills the process-wide rules, then
 * alter the tables to see which rows are skipped, how descriptions are replaced and how a failed
 * read is reported. Application texts must be loaded before the rules, because the extended
 * descriptions are taken from them.
 */
#include <gtest/gtest.h>

#include "database/DaxLayer.h"
#include "labeloptions/LabelDisplayRules.h"
#include "labeloptions/OptionValues.h"
#include "reference/ApplicationText.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "support/DbTest.h"

namespace {

class DisplayRulesDbTest : public DbTest {
 protected:
  // Reads the application texts first and passes them on to the rules loader. A failure with the
  // texts is recorded as a test failure but does not stop the load; the returned value and
  // errorText speak for the rules alone.
  bool Load(CAllDisplayRules& rules, QString& errorText) {
    auto conn = Connect();
    CApplicationTextList texts;
    QString textError;
    EXPECT_EQ(LoadApplicationTexts(conn, texts, textError), 0) << textError.toStdString();
    return LoadLabelDisplayRules(conn, texts, rules, errorText);
  }
  // Connects on its own, as Load does, so a change made here has to be visible to a later Connect
  // call.
  void Exec(const QString& sql) { daxLayer::ExecuteSQLnoResults(Connect(), sql); }
};

// Every key that the typed accessors of a label option read, with its data type.
std::vector<std::pair<int, int>> AccessorKeys() {
  std::vector<std::pair<int, int>> keys;
  // Both ends of a range are included. Keys left out between ranges, such as 1019 and 4006, are
  // deliberate gaps: the start-up test expects data type 0 for them.
  const auto add = [&](int low, int high, int type) {
    for (int k = low; k <= high; ++k) keys.emplace_back(k, type);
  };
  add(1000, 1018, 1);
  add(1020, 1021, 1);
  add(1023, 1024, 1);
  add(4000, 4005, 1);
  add(4007, 4023, 1);
  add(2000, 2010, 2);
  add(5000, 5009, 2);
  add(507, 510, 3);
  add(3000, 3001, 3);
  add(500, 506, 4);
  add(515, 518, 4);
  add(3002, 3002, 4);
  add(3004, 3010, 4);
  add(3014, 3016, 4);
  add(3018, 3024, 4);
  add(3034, 3035, 4);
  add(6000, 6000, 4);
  add(6003, 6003, 4);
  add(511, 512, 5);
  add(3011, 3013, 5);
  add(3017, 3017, 5);
  add(3036, 3036, 5);
  add(6001, 6002, 5);
  add(3025, 3033, 6);
  return keys;
}

TEST_P(DisplayRulesDbTest, StartUpLoadsEveryOptionOfTheCreatedDatabase) {
  CAllDisplayRules rules;
  QString errorText;
  ASSERT_TRUE(Load(rules, errorText)) << errorText.toStdString();
  ASSERT_EQ(rules.GetCount(), 3);
  for (int i = 0; i < rules.GetCount(); ++i) EXPECT_TRUE(rules.GetAt(i)->IsValid()) << i;

  // The type stored in the database has to agree with the typed accessor that reads the key, for
  // example 3 for 507 to 510. A key without an option answers 0 instead of failing.
  for (const auto& [key, type] : AccessorKeys()) EXPECT_EQ(rules.GetDataType(key), type) << "key " << key;
  for (int key : {1019, 1022, 3003, 4006}) EXPECT_EQ(rules.GetDataType(key), 0) << "key " << key;

  // Options that apply to no single nutrient carry -1, or no value of them could be made.
  for (int key : {2007, 4000, 4001, 4016, 4020, 4022, 5009})
    EXPECT_EQ(rules.FindOptionInAnySet(key)->GetNutrientKey(), -1) << key;
  EXPECT_EQ(rules.FindOption(1, 4023)->GetNutrientKey(), 18);

  // Choices, as printed by the supplement panels.
  ASSERT_NE(rules.FindEnum(0, 1024, 2), nullptr);
  EXPECT_EQ(rules.FindEnum(0, 1024, 2)->GetDescription(), QStringLiteral("% Daily Value (DV)"));
  EXPECT_EQ(rules.FindEnum(0, 1018, 1)->GetDescription(), QStringLiteral("Less than 1"));
  EXPECT_EQ(rules.FindEnum(0, 1023, 0)->GetDescription(), QStringLiteral("**"));
  EXPECT_EQ(rules.FindEnum(1, 4021, 2)->GetDescription(), QStringLiteral("Trans"));
  EXPECT_EQ(rules.FindEnum(0, 3000, 0), nullptr);  // not enumerated

  // Extended descriptions come from the application texts.
  EXPECT_FALSE(rules.FindOption(2, 500)->GetExtendedDescription().trimmed().isEmpty());

  // A new option value set holds every option but the country and the label type.
  CSelectedOptionAll sets(&rules);
  ASSERT_EQ(sets.GetCount(), 3);
  EXPECT_TRUE(sets.IsValid());
  const CSelectedOption* common = sets.FindByRuleKey(2);
  EXPECT_EQ(common->GetCount(), rules.FindRules(2)->GetOptionCount() - 2);
  EXPECT_EQ(common->Find(513), nullptr);
  // GetText gives a value in its text form whatever its data type, so option 507 of type 3 reads
  // as the text 2.
  EXPECT_EQ(common->Find(507)->GetText(), QStringLiteral("2"));
  EXPECT_EQ(sets.FindByRuleKey(1)->Find(4021)->GetText(), QStringLiteral("2"));
  EXPECT_EQ(sets.FindByRuleKey(0)->Find(3013)->GetText(), QStringLiteral("3"));
}

TEST_P(DisplayRulesDbTest, TheStartUpStepFillsTheProcessWideRules) {
  // Emptied first so that the three sets counted below can only come from this load.
  GetAllDisplayRules().Clear();
  QStringList reports;
  ReferenceStartup startup;
  // Failures would arrive through this callback; the list stays empty when the step succeeds.
  startup.stop = [&](const QString& line) { reports << line; };
  // This form of the loader takes no texts and no target: it works on the process-wide lists,
  // which are checked afterwards.
  startup.loadDisplayRules = [](const daxLayer::ConnectionPtr& conn, QString& errorText) {
    return LoadLabelDisplayRules(conn, errorText);
  };
  LoadSecondReferenceLists(Connect(), startup);
  EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(GetAllDisplayRules().GetCount(), 3);
  EXPECT_EQ(GetAllDisplayRules().GetDataType(3036), 5);
  // Options made from now on take their defaults from the loaded rules.
  EXPECT_EQ(GetAllDisplayRules().FindOption(2, 500)->GetExtendedDescription(),
            GetApplicationTextList().GetOrAdd(500)->GetText());
  // Leaves the shared rules empty for later tests. The checks above are EXPECTs, so a failed one
  // still reaches this line.
  GetAllDisplayRules().Clear();
}

TEST_P(DisplayRulesDbTest, SkipsUnknownDataTypesAndShortensUnwrittenDescriptions) {
  // Data type 7 lies outside the types 1 to 6 that the accessors use. The row is skipped without
  // making the load fail, and so is the rule with key 5 below.
  Exec(
      QStringLiteral("INSERT INTO ULabelDisplayOption (RuleKey, OptionKey, OptionDataType, NutrientKey, "
                     "OptionDescription) VALUES (0, 3900, 7, -1, 'seventh type')"));
  Exec(QStringLiteral("INSERT INTO ULabelDisplayRule (RuleKey, RuleDescription) VALUES (5, 'no such set')"));
  // The shipped text is removed first so that the inserted one is the only text for 3004.
  Exec(QStringLiteral("DELETE FROM UApplicationText WHERE TextCategory = 3004"));
  Exec(QStringLiteral("INSERT INTO UApplicationText (TextCategory, Text) VALUES (3004, 'Hides it <NEED wording>')"));
  Exec(QStringLiteral("DELETE FROM UApplicationText WHERE TextCategory = 3005"));

  CAllDisplayRules rules;
  QString errorText;
  ASSERT_TRUE(Load(rules, errorText)) << errorText.toStdString();
  EXPECT_EQ(rules.GetCount(), 3);
  EXPECT_EQ(rules.FindOption(0, 3900), nullptr);
  EXPECT_NE(rules.FindOption(0, 3002), nullptr);  // the rest of the set loads
  // A text holding the marker is replaced as a whole by three dots, so even its readable part is
  // dropped. For 3005, which has no text at all, the description is a single space and not an
  // empty string.
  EXPECT_EQ(rules.FindOption(0, 3004)->GetExtendedDescription(), QStringLiteral("..."));
  EXPECT_EQ(rules.FindOption(0, 3005)->GetExtendedDescription(), QStringLiteral(" "));
}

TEST_P(DisplayRulesDbTest, AFailedReadIsAppendedToTheCallersText) {
  Exec(QStringLiteral("DROP TABLE ULabelDisplayEnum"));
  CAllDisplayRules rules;
  // Starts with a text of 8 characters: the loader must keep it and add its own, which is why the
  // size has to exceed 8.
  QString errorText = QStringLiteral("earlier;");
  EXPECT_FALSE(Load(rules, errorText));
  EXPECT_TRUE(errorText.startsWith(QStringLiteral("earlier;"))) << errorText.toStdString();
  EXPECT_GT(errorText.size(), 8);
}

// TEST_P bodies run only when their suite is instantiated, so this has to stay after the tests.
VARDOLIN_DB_TEST_SUITE(DisplayRulesDbTest);

}  // namespace
