/*
 * Tests how CPreferences loads an owner's settings from the rows of UPreferences and saves them
 * back, on SQLite or PostgreSQL. Most tests put rows straight into the table, load an object,
 * change or copy it, save it and compare the table with the expected rows. A save depends on the
 * load before it: it writes for the owner that was loaded, leaves out keys that could not be read
 * and compares with the rows as they were read. The silenced messages and the footnote override
 * are process-wide, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>

#include "database/StatementsRun.h"
#include "platform/Paths.h"
#include "platform/Prompt.h"
#include "settings/PersistRetiredGroups.h"
#include "settings/Preferences.h"
#include "settings/PrefsTestSupport.h"
#include "support/DbTest.h"
#include "util/DisplayTexts.h"
#include "util/LabelTexts.h"
#include "util/LogFontText.h"

namespace {

using Rows = QMap<QString, QString>;

// Owner A mostly has the settings under test, B holds changed or shared ones and C receives a
// copy. Owner 0, used as a plain number below, is the shared owner that holds ShowAuditTrail.
constexpr int kOwnerA = 2000001;
constexpr int kOwnerB = 2000002;
constexpr int kOwnerC = 2000003;

// The keys whose values differ, with both values; empty when the rows are the same.
std::string Diff(const Rows& actual, const Rows& expected) {
  QStringList out;
  QStringList keys = actual.keys() + expected.keys();
  keys.removeDuplicates();
  for (const QString& k : keys)
    if (actual.value(k, "<none>") != expected.value(k, "<none>"))
      out << k + ": " + actual.value(k, "<none>") + " != " + expected.value(k, "<none>");
  return out.join("\n").toStdString();
}

class UserPreferencesTest : public DbTest {
 protected:
  // Being a member, it is installed before SetUp runs. A test changes its fields before a load,
  // because the load takes defaults such as the label rules from these answers.
  TestAppContext app;
  daxLayer::ConnectionPtr conn;

  void SetUp() override {
    DbTest::SetUp();
    // A skipped test has no database to work with, so no connection is opened for it.
    if (IsSkipped()) return;
    conn = Connect();
    // These two live outside the CPreferences objects; what an earlier test left in them would
    // otherwise show up in this one.
    SetSecondaryFootnoteOverride(QString());
    util::DisplayServices().GetSilencedMessages().clear();
  }

  // Reads the table directly and not through CPreferences, so that a test sees what was really
  // stored.
  Rows RowsOf(int owner) {
    Rows rows;
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn, "SELECT PreferenceName, PreferenceValue FROM UPreferences WHERE OwnerId = ?", {owner});
    for (; !rs->IsEOF(); rs->MoveNext()) {
      QString name, value;
      daxLayer::GetField(rs, "PreferenceName", name, QString());
      daxLayer::GetField(rs, "PreferenceValue", value, QString());
      rows[name] = value;
    }
    return rows;
  }
  // The delete first makes this work whether or not the row exists. It goes past CPreferences, so
  // an object loaded earlier does not notice the change, just as with a write by another session.
  void Put(int owner, const QString& name, const QString& value) {
    daxLayer::ExecuteSQLnoResults(conn, "DELETE FROM UPreferences WHERE OwnerId = ? AND PreferenceName = ?",
                                  {owner, name});
    daxLayer::ExecuteSQLnoResults(
        conn, "INSERT INTO UPreferences (OwnerId, PreferenceName, PreferenceValue) VALUES (?, ?, ?)",
        {owner, name, value});
  }
  // The owner's settings as a first run leaves them: loaded (the defaults) and saved.
  void SaveFirstRun(int owner) {
    CPreferences first;
    first.LoadFromDB(conn, owner);
    // A failed ASSERT only leaves this helper, so the callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(first.SaveToDB(conn, owner), 1);
  }
  void AddOwner(int id, const QString& name) {
    daxLayer::ExecuteSQLnoResults(conn, "INSERT INTO OwnerLookup (OwnerId, OwnerFullName) VALUES (?, ?)", {id, name});
  }
  // The children of group 100 are the retired groups, from which an owner without an ExcludeGroups
  // row gets the default of that setting.
  void AddRetiredGroups(const QList<int>& keys) {
    for (int key : keys)
      daxLayer::ExecuteSQLnoResults(conn, "INSERT INTO UBaseFoodGroupTree (ParentKey, ChildKey) VALUES (100, ?)",
                                    {key});
  }
  // Both ends are included and the direction follows the arguments: Ids(2, 4) gives "2,3,4" and
  // Ids(4, 2) gives "4,3,2".
  static QString Ids(int first, int last) {
    CLongVector v;
    for (int id = first; first <= last ? id <= last : id >= last; first <= last ? ++id : --id) v.Add(id);
    return v.ToString();
  }
};

TEST_P(UserPreferencesTest, AnOwnerWithoutRowsGetsTheCatalogueDefaults) {
  // With these features all person sections from 2 to 21 are offered, as the check of the person
  // list below expects; the context's own value of 4 leaves persons out.
  app.featureFlags = 3;
  AddRetiredGroups({7, 12, 31});
  // The root's key has to be the one that the load asks for, since the context answers null for
  // another key. Of the tree only the leaves 11, 12 and 13 reach SelectedAllergens, not the group
  // keys.
  app.allergens = std::make_unique<TestAllergenNode>(600000, true);
  TestAllergenNode* group = app.allergens->Add(610000, true);
  group->Add(11, false);
  group->Add(12, false);
  group->Add(13, false);
  app.allergens->Add(12, false);  // also directly under the root: listed once

  CPreferences p;
  EXPECT_EQ(p.LoadFromDB(conn, kOwnerA), 1);
  // A key without a row is not a failed key: it takes its default, and a later save may write it.
  EXPECT_TRUE(p.GetFailedKeys().isEmpty());
  EXPECT_EQ(p.ShowNotes, 1);
  EXPECT_EQ(p.Theme, -1);
  EXPECT_EQ(p.SearchLimit, 400);
  EXPECT_EQ(p.DisplayMeasure, 8);
  EXPECT_DOUBLE_EQ(p.PercentOverrideTolerance, 0.05);
  EXPECT_DOUBLE_EQ(p.PrintRightMargin, 0.25);
  EXPECT_EQ(p.ExportReportFlags, 1u);
  EXPECT_EQ(p.MultiColRecommdPercentBkgrndColor, RGB(87, 154, 255));
  EXPECT_EQ(p.CustomColors[15], RGB(107, 8, 156));
  EXPECT_EQ(p.NoDataString, "--");
  EXPECT_EQ(p.DateFormat, "%m/%d/%Y");
  EXPECT_EQ(p.PageNumbersPos, "Bottom Right");
  EXPECT_EQ(p.GetPageNumbersPosIndex(), 2);
  EXPECT_EQ(p.AdditionalRptsHdrBmpFilepath, platform::ProgramFolder() + "tarqheader.bmp");
  EXPECT_EQ(p.SelectedNutrientsToViewFileName, platform::ProgramFolder() + "NutrientFiles/");
  EXPECT_EQ(p.GetSourceOfCalories().ToText(), "55 28 10 9 9 17");
  EXPECT_EQ(p.GetCompareToProfileObjectKey(), ObjectKey());
  EXPECT_EQ(FormatLogFontString(p.ReportFont), "arial,10,0,0");
  EXPECT_EQ(p.ExcludeGroups.ToString(), "7,12,31");
  EXPECT_EQ(p.SelectedAllergens.ToString(), "11,12,13");
  EXPECT_EQ(p.GetSupplementDualRecommendationsHeading(0),
            "% Daily Value for Adults and Children 4 or More Years of Age");
  EXPECT_EQ(p.GetSupplementDualRecommendationsHeading(2), "% Daily Value for Children Under 4 Years of Age");
  EXPECT_EQ(p.LabelPrimaryRule, 0);
  EXPECT_EQ(p.LabelCategoryRule, 0);
  EXPECT_EQ(p.LabelRule, 1);
  EXPECT_EQ(p.GetLabelLanguage(2, 0), 3);
  EXPECT_EQ(p.GetLabelLanguage(2, 1), 2);
  EXPECT_EQ(p.SpacingWidthTickSize, 0.125);
  EXPECT_EQ(p.ReportInfoList.ToString(), ";;;");

  CReportSectionChoiceList person(3);
  // The list passed in says by its own kind, here 3, which sections are wanted.
  p.GetReportInfoList(false, person);
  CLongVector ids;
  person.GetReportSectionChoiceIds(0, ids);
  EXPECT_EQ(ids.ToString(), Ids(2, 21));
  person.GetReportSectionChoiceIds(1, ids);
  EXPECT_EQ(ids.ToString(), "4,5,6,8,9,10,11");
  EXPECT_EQ(p.GetSelectedReportSections(2).ToString(), "31,32,34,39");

  ASSERT_NE(p.GetLabelPageLayouts(), nullptr);
  EXPECT_EQ(p.GetLabelPageLayouts()->GetCount(), 11);
  EXPECT_EQ(GetLogFontPointSize(p.GetLabelObjectFont(LabelObjectTitle)), 10);

  // The country decides the default label rules, and its name is recognised in small letters too.
  app.country = "canada";
  CPreferences canadian;
  canadian.LoadFromDB(conn, kOwnerA);
  EXPECT_EQ(canadian.LabelPrimaryRule, 1);
  EXPECT_EQ(canadian.LabelCategoryRule, 1);
  // Without labels the primary rule falls back to 0, although the country is still Canada.
  app.hasLabels = false;
  CPreferences noLabels;
  noLabels.LoadFromDB(conn, kOwnerA);
  EXPECT_EQ(noLabels.LabelPrimaryRule, 0);
}

// Rows that a user could have stored, each a value that the load keeps as it is, made from the
// rows that a save of the defaults wrote.
Rows ChangedRows(const Rows& defaults) {
  // Values that must keep a form or a range of their own, which the general changes below would
  // break. An order, for example, has to name each section of its kind: the recipe order holds all
  // 26 ids from 31 to 56, only reversed.
  static const QMap<QString, QString> special = {
      {"LabelType", "2"},
      {"LabelFormat", "1"},
      {"LabelPrimaryLanguage", "3"},
      {"LabelSecondaryLanguage", "1"},
      {"LabelPrimaryLanguageCanada", "2"},
      {"LabelSecondaryLanguageCanada", "3"},
      {"DefaultRDIStandard", "0"},
      {"StopShowMessageBoxes", "first~second"},
      {"ReportFont", "Times New Roman,12,700,1"},
      {"HeaderFont", "Verdana,9,400,0"},
      {"FooterFont", "Courier New,8,400,1"},
      {"TitleFont", "Arial,16,700,0"},
      {"CompareToProfileObjectKey", "150|1|5"},
      {"SourceOfCalories", "50 30 10 10 10 20"},
      {"ReportInfoList", ";;;"},
      {"NutrientsDisplayColsInfo", "203,204,301"},
      {"PrimaryDisplayColsInfo", "0,2,1: T, F, T;"},
      {"ClinicalDisplayColsInfo", "3,0: T, F;"},
      {"ExcludeGroups", "7,12"},
      {"DefaultNewIngredientGroups", "5,6"},
      {"DefaultNewRecipeGroups", "8"},
      {"DefaultNewPersonGroups", "9,10,11"},
      {"SelectedAllergens", "1,2,3"},
      {"ReportSectionSelectedPerson", "21,2"},
      {"ReportSectionOrderedPerson", "21,20,19,18,17,16,15,14,13,12,11,10,9,8,7,6,5,4,3,2"},
      {"ReportSectionSelectedRecipe", "56,31"},
      {"ReportSectionOrderedRecipe", "56,55,54,53,52,51,50,49,48,47,46,45,44,43,42,41,40,39,38,37,36,35,34,33,32,31"},
      {"ReportSectionSelectedIngredient", "79"},
      {"ReportSectionOrderedIngredient", "79,78,77,76,75,74,73,72,71"},
      {"PageNumbersPos", "Top Left"},
  };
  // A real number is recognised by exactly six decimals, the form in which it is written again
  // below; otherwise the text could not be compared after the round trip. So "400" becomes "403"
  // and "0.050000" becomes "0.550000".
  static const QRegularExpression integer("^-?\\d+$"), real("^-?\\d+\\.\\d{6}$");
  Rows changed;
  for (auto it = defaults.begin(); it != defaults.end(); ++it) {
    const QString& name = it.key();
    const QString& value = it.value();
    // The table has to be asked first: DefaultRDIStandard is stored as "0" and would otherwise
    // match the integer pattern and become "3". For the LPO rows the ending of the name decides
    // the form, and a row that is neither a size nor a font keeps the first piece of its old
    // value.
    if (special.contains(name))
      changed[name] = special[name];
    else if (name.startsWith("LPO") || name == "NOT_USED")
      changed[name] = name.endsWith("Size")                         ? "1.25,2.5,3,4.125"
                      : name.endsWith("Font") || name == "NOT_USED" ? "Verdana,14,700"
                                                                    : value.section(',', 0, 0) + ",1,0,0,1,\"\"";
    else if (integer.match(value).hasMatch())
      changed[name] = QString::number(value.toLongLong() + 3);
    else if (real.match(value).hasMatch())
      changed[name] = QString::asprintf("%.6f", value.toDouble() + 0.5);
    else
      changed[name] = value + "x";
  }
  // The rows of the defaults have no documents, because empty entries are not written, so these
  // five are added by hand.
  for (int i = 0; i < 5; ++i) changed[QStringLiteral("Documents %1").arg(i)] = QStringLiteral("/docs/%1.vdp").arg(i);
  return changed;
}

TEST_P(UserPreferencesTest, EveryPreferenceSurvivesASaveAndALoad) {
  app.featureFlags = 3;  // every report section offered, the person sections saved
  {
    // This object is only there to write the default rows of owner A, from which the changed rows
    // are made.
    CPreferences defaults;
    defaults.LoadFromDB(conn, kOwnerA);
    ASSERT_EQ(defaults.SaveToDB(conn, kOwnerA), 1);
  }
  const Rows defaults = RowsOf(kOwnerA);
  EXPECT_GT(defaults.size(), 250);
  // The audit switch is stored under owner 0 and not under the user, and it is the only row there.
  EXPECT_EQ(RowsOf(0), (Rows{{"ShowAuditTrail", "0"}}));
  for (const char* readOnly : {"DefaultSpacingWidthStartRange", "SpacingWidthTickSize", "WrapTextPercentEndRange"})
    EXPECT_FALSE(defaults.contains(readOnly)) << readOnly;
  EXPECT_FALSE(defaults.contains("NotUsed"));
  EXPECT_EQ(defaults.value("NOT_USED"), "Arial,10,,,,");
  EXPECT_EQ(defaults.value("DefaultRDIStandard"), "0");
  EXPECT_FALSE(defaults.contains("Documents 0"));  // empty entries are not written

  const Rows changed = ChangedRows(defaults);
  // The changed rows go to an owner without rows of its own, so a value that the load misses would
  // show up as a default in the comparison.
  for (auto it = changed.begin(); it != changed.end(); ++it) Put(kOwnerB, it.key(), it.value());
  // The switch is put where the load looks for it; a row under owner B would not test the shared
  // one.
  Put(0, "ShowAuditTrail", "1");

  CPreferences loaded;
  loaded.LoadFromDB(conn, kOwnerB);
  EXPECT_EQ(loaded.ShowAuditTrail, 1);
  EXPECT_EQ(loaded.GetLabelType(), 2);
  EXPECT_EQ(loaded.Documents[4], "/docs/4.vdp");
  EXPECT_EQ(GetSecondaryFootnoteOverride(), "x");
  EXPECT_EQ(loaded.PrimaryDisplayColsInfo.GetName(2), "Measure");
  // Deleted through the program, every row is written again from the object.
  loaded.DeleteStoredPreferences(conn, kOwnerB);
  // Without the delete before it, the save would find its rows unchanged and write nothing, and
  // the comparison would only see the rows put in above.
  ASSERT_EQ(loaded.SaveToDB(conn, kOwnerB), 1);
  EXPECT_EQ(Diff(RowsOf(kOwnerB), changed), "");
  EXPECT_EQ(RowsOf(0), (Rows{{"ShowAuditTrail", "1"}}));

  // A copy carries every preference but the few that each object keeps for itself.
  CPreferences copy;
  // The load comes first because a save writes only for the owner that the object was loaded for.
  // Copy then brings the values over and leaves C as the owner.
  copy.LoadFromDB(conn, kOwnerC);
  copy.Copy(loaded);
  SetSecondaryFootnoteOverride("x");  // process-wide, not a field: the load of C reset it
  ASSERT_EQ(copy.SaveToDB(conn, kOwnerC), 1);
  Rows copied = RowsOf(kOwnerC);
  for (const char* own : {"NutritionFactsFontSize", "SupplementDualRecommendationsAdultsHeading",
                          "SupplementDualRecommendationsInfantsHeading", "SupplementDualRecommendationsToddlersHeading",
                          "AdditionalAllergenStmtForceUpperCase"}) {
    // Proves that Copy really leaves this key out. The expected text is then filled in, so that
    // the comparison below reports only keys that should have been carried.
    EXPECT_NE(copied.value(own), changed.value(own)) << own;
    copied[own] = changed.value(own);
  }
  EXPECT_EQ(Diff(copied, changed), "");
  copy.FindLabelPageLayout(LabelObjectTitle)->SetTop(7);  // the layouts were cloned, not shared
  // 1.25 is the first number of the size text that ChangedRows stored, so the original still has
  // its loaded value after the copy was changed.
  EXPECT_EQ(loaded.FindLabelPageLayout(LabelObjectTitle)->GetTop(), 1.25);
}

TEST_P(UserPreferencesTest, CompositeKeysFollowTheirRules) {
  Put(kOwnerA, "Documents 0", "a.vdp");
  Put(kOwnerA, "Documents 1", "b.vdp");
  // The empty entry ends the list: entries 0 and 1 are loaded and entry 3 is not reached, so
  // Documents[3] keeps the text it had before the load.
  Put(kOwnerA, "Documents 2", "");
  Put(kOwnerA, "Documents 3", "never read");
  // The separator at the end must not add an empty third message.
  Put(kOwnerA, "StopShowMessageBoxes", "first~second~");
  Put(kOwnerA, "ReportSectionOrderedRecipe", Ids(31, 55));  // 25 ids: incomplete
  Put(kOwnerA, "ReportSectionSelectedRecipe", "31,99");     // 99 is no recipe section
  Put(kOwnerA, "CompareToProfileObjectKey", "5|1|5");
  Put(kOwnerA, "LabelType", "5");
  Put(kOwnerA, "LabelPrimaryLanguage", "1");
  Put(kOwnerA, "LabelSecondaryLanguage", "2");
  Put(kOwnerA, "SupplementDualRecommendationsAdultsHeading", "");
  Put(kOwnerA, "ReportFont", "");
  Put(kOwnerA, "TitleFont", "not a font");
  // Three numbers instead of six: the text is refused as a whole and the default percentages
  // apply.
  Put(kOwnerA, "SourceOfCalories", "1 2 3");
  Put(kOwnerA, "DefaultNewRecipeGroups", "");

  CPreferences p;
  // Values set before the load tell a key that is left alone from one that is given its default.
  // The empty group list and the unreadable title font keep what is set here, while the empty
  // ReportFont and the empty heading take their defaults.
  p.Documents[3] = "kept";
  p.DefaultNewRecipeGroups = CLongVector(QStringLiteral("4"));
  LOGFONT title;
  ParseLogFontString("Georgia,20,700", title);
  p.TitleFont = title;
  p.LoadFromDB(conn, kOwnerA);

  EXPECT_EQ(p.Documents[0], "a.vdp");
  EXPECT_EQ(p.Documents[1], "b.vdp");
  EXPECT_EQ(p.Documents[2], "");
  EXPECT_EQ(p.Documents[3], "kept");
  EXPECT_EQ(util::DisplayServices().GetSilencedMessages(), (QStringList{"first", "second"}));
  // The stored "31,99" is dropped as a whole because of the 99; the valid 31 is not kept alone.
  EXPECT_EQ(p.GetSelectedReportSections(2).ToString(), "31,32,34,39");  // the default selection
  CReportSectionChoiceList recipe(2);
  p.GetReportInfoList(false, recipe);
  CLongVector ids;
  recipe.GetReportSectionChoiceIds(0, ids);
  EXPECT_EQ(ids.GetAt(0), 31);
  EXPECT_FALSE(ids.Contains(42));  // not offered by this build's features
  // The stored first part 5 comes back as 105, raised by 100, while the 150 in ChangedRows is kept
  // as it is.
  EXPECT_EQ(p.GetCompareToProfileObjectKey(), ObjectKey(105, 1, 5));
  // The stored 5 is no label type and becomes 0; the 2 in ChangedRows is kept.
  EXPECT_EQ(p.LabelType, 0);
  // French in the United States keys moves to the Canada keys.
  EXPECT_EQ(p.LabelPrimaryLanguageCanada, 1);
  EXPECT_EQ(p.LabelSecondaryLanguageCanada, 2);
  EXPECT_EQ(p.LabelPrimaryLanguage, 1);
  EXPECT_EQ(p.LabelSecondaryLanguage, 2);
  // Rule 1 is the one that the country Canada gives by default. Here it follows from the stored
  // languages, since the test's country is still the United States.
  EXPECT_EQ(p.LabelPrimaryRule, 1);
  EXPECT_EQ(p.LabelRule, 1);
  EXPECT_EQ(p.SupplementDualRecommendationsAdultsHeading,
            "% Daily Value for Adults and Children 4 or More Years of Age");
  EXPECT_EQ(FormatLogFontString(p.ReportFont), "arial,10,0,0");
  EXPECT_EQ(p.TitleFont, title);  // a text that does not read leaves the font
  EXPECT_EQ(p.GetSourceOfCalories().ToText(), "55 28 10 9 9 17");
  EXPECT_EQ(p.DefaultNewRecipeGroups.ToString(), "4");

  CPreferences zero;
  Put(kOwnerB, "LabelSecondaryLanguageCanada", "0");
  zero.LoadFromDB(conn, kOwnerB);
  // A stored 0 is not taken as a language; the load replaces it with 2.
  EXPECT_EQ(zero.LabelSecondaryLanguageCanada, 2);

  // The working recipe list always offers Recipe Items; the stored list stays as loaded.
  CReportSectionChoice items;
  EXPECT_TRUE(p.GetReportSectionChoiceList(2, true)->FindReportSectionChoice(33, items));
  EXPECT_FALSE(items.selected);

  // The save takes the messages from the process-wide list and not from a field of p. Another
  // object has been loaded since p was, so the list is set again first.
  util::DisplayServices().GetSilencedMessages() = {"first", "second"};
  ASSERT_EQ(p.SaveToDB(conn, kOwnerA), 1);
  const Rows rows = RowsOf(kOwnerA);
  EXPECT_EQ(rows.value("StopShowMessageBoxes"), "first~second");
  EXPECT_EQ(rows.value("Documents 3"), "never read");         // neither written nor deleted
  EXPECT_FALSE(rows.contains("ReportSectionOrderedPerson"));  // person reports not offered
}

TEST_P(UserPreferencesTest, AUsersSectionOrderSurvivesSectionsTheBuildDoesNotOffer) {
  // Recipe sections 42 to 45 and 48 are not offered with this build's features.
  CPreferences p;
  p.LoadFromDB(conn, kOwnerA);
  CReportSectionChoiceList recipe(2);
  p.GetReportInfoList(false, recipe);
  CReportSectionChoice notes;
  ASSERT_TRUE(recipe.FindReportSectionChoice(39, notes));
  // Moves section 39 to the front: it is taken out, added first to a new list, and the others
  // follow in their old order.
  recipe.RemoveReportSectionChoice(39);
  CReportSectionChoiceList reordered(2);
  reordered.AddReportSectionChoice(notes);
  for (const CReportSectionChoice& c : recipe.Choices()) reordered.AddReportSectionChoice(c);
  p.SetReportInfoList(2, false, reordered);
  ASSERT_EQ(p.SaveToDB(conn, kOwnerA), 1);

  CPreferences again;
  again.LoadFromDB(conn, kOwnerA);
  CReportSectionChoiceList back(2);
  again.GetReportInfoList(false, back);
  // The list that was handed in lacks the sections that are not offered, yet it must come back
  // with the same order. An incomplete order in the table would not do, because the load replaces
  // it with the default.
  EXPECT_EQ(back, reordered);
}

TEST_P(UserPreferencesTest, PersonSectionsAreLoadedAndSavedWhereThePersonWindowIsOffered) {
  // The product's features leave persons out; the persons' family turned on brings them back.
  CPreferences p;
  // Must be set before the load, which decides by these flags whether the person sections are read
  // at all.
  p.DocumentKindFlags = CPreferences::kPersonDocuments;
  Put(kOwnerA, "ReportSectionSelectedPerson", "7,5");
  p.LoadFromDB(conn, kOwnerA);
  // The selected ids come out in the order of the sections and not of the stored text. No order is
  // stored here, so the default one puts 5 before 7; in ChangedRows "21,2" stays as it is because
  // the stored order is reversed too.
  EXPECT_EQ(p.GetSelectedReportSections(3).ToString(), "5,7");
  ASSERT_EQ(p.SaveToDB(conn, kOwnerA), 1);
  const Rows rows = RowsOf(kOwnerA);
  EXPECT_EQ(rows.value("ReportSectionSelectedPerson"), "5,7");
  EXPECT_EQ(rows.value("ReportSectionOrderedPerson"), Ids(2, 21));
}

TEST_P(UserPreferencesTest, GlobalSettingsOwnerIsReadAndOnlyItsOwnRunWritesIt) {
  // The name differs in case from the one that the object looks for below, so the lookup has to
  // ignore case.
  AddOwner(kOwnerB, "Shared Settings");
  Put(kOwnerB, "SearchLimit", "77");
  Put(kOwnerA, "SearchLimit", "11");

  CPreferences p;
  // The switch and the name are set before the load, since they decide whose rows it reads: 77
  // from the shared owner instead of 11 from owner A.
  p.UseGlobalSettings = 1;
  p.GlobalSettingsOwnerName = "shared settings";
  p.LoadFromDB(conn, kOwnerA);
  EXPECT_EQ(p.SearchLimit, 77);
  EXPECT_EQ(p.GlobalSettingsOwnerId, kOwnerB);
  p.SearchLimit = 99;
  // The save answers 1 although it writes nothing. The values came from the shared owner, and they
  // are neither written back to it nor put into the rows of owner A.
  EXPECT_EQ(p.SaveToDB(conn, kOwnerA), 1);
  EXPECT_EQ(RowsOf(kOwnerB).value("SearchLimit"), "77");
  EXPECT_EQ(RowsOf(kOwnerA).value("SearchLimit"), "11");

  CPreferences unknown;
  unknown.UseGlobalSettings = 1;
  unknown.GlobalSettingsOwnerName = "nobody";
  unknown.LoadFromDB(conn, kOwnerA);
  EXPECT_EQ(unknown.SearchLimit, 11);
  // An owner name that is not found falls back to the user's own rows. The object then belongs to
  // owner A again, and its save writes as usual.
  EXPECT_EQ(unknown.GlobalSettingsOwnerId, kOwnerA);
  unknown.SearchLimit = 12;
  unknown.SaveToDB(conn, kOwnerA);
  EXPECT_EQ(RowsOf(kOwnerA).value("SearchLimit"), "12");
}

TEST_P(UserPreferencesTest, ABadStartNeverOverwritesStoredSettings) {
  Put(kOwnerA, "SearchLimit", "11");
  Put(kOwnerA, "ReportFont", "Georgia,20,700");
  const Rows stored = RowsOf(kOwnerA);

  // Every read fails while the table cannot be reached.
  daxLayer::ExecuteSQLnoResults(conn, "ALTER TABLE UPreferences RENAME TO UPreferencesAway");
  // Prompts are caught here so that the test can tell that the failed load showed none.
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService scoped(&prompts);
  CPreferences p;
  // The load answers 0 and shows nothing: the start-up says it in its one line.
  EXPECT_EQ(p.LoadFromDB(conn, kOwnerA), 0);
  EXPECT_TRUE(prompts.Shown().empty());
  // The table is back before the save, so the save could write. Only the list of failed keys keeps
  // it from doing so.
  daxLayer::ExecuteSQLnoResults(conn, "ALTER TABLE UPreferencesAway RENAME TO UPreferences");
  EXPECT_TRUE(p.GetFailedKeys().contains("SearchLimit"));
  EXPECT_TRUE(p.GetFailedKeys().contains("ReportFont"));
  EXPECT_EQ(p.SearchLimit, 400);  // the default, not 0
  EXPECT_EQ(p.LabelPrimaryLanguage, 1);
  EXPECT_EQ(FormatLogFontString(p.ReportFont), "arial,10,0,0");
  // A save that leaves out failed keys still answers 1. The stored 11 is not replaced by the
  // default 400, and no default rows are added for the other keys.
  ASSERT_EQ(p.SaveToDB(conn, kOwnerA), 1);
  EXPECT_EQ(Diff(RowsOf(kOwnerA), stored), "");

  // A failed owner lookup gives owner 0: nothing is written for it, nor for another owner
  // than the one loaded, nor without a connection.
  CPreferences q;
  q.LoadFromDB(conn, 0);
  EXPECT_EQ(q.SaveToDB(conn, 0), 1);
  EXPECT_EQ(q.SaveToDB(conn, kOwnerA), 1);
  // Only the missing connection gives 0; the two saves before it, held back because of their
  // owner, answer 1.
  EXPECT_EQ(q.SaveToDB(nullptr, kOwnerA), 0);
  EXPECT_EQ(Diff(RowsOf(kOwnerA), stored), "");
  EXPECT_TRUE(RowsOf(0).isEmpty());
}

TEST_P(UserPreferencesTest, ASaveWritesOnlyTheRowsThatChanged) {
  ASSERT_NO_FATAL_FAILURE(SaveFirstRun(kOwnerA));
  // A text stored in another form than the save writes ("400.0") is written again in its form.
  Put(kOwnerA, "SearchLimit", "400.0");
  const Rows stored = RowsOf(kOwnerA);
  CPreferences p;
  p.LoadFromDB(conn, kOwnerA);
  // The counter goes on running from test to test, so only the difference around one save says
  // anything.
  qint64 before = daxLayer::StatementsRun();
  ASSERT_EQ(p.SaveToDB(conn, kOwnerA), 1);
  const qint64 unchanged = daxLayer::StatementsRun() - before;
  Rows expected = stored;
  // The value is the same number, but the save compares texts: "400.0" is not what it would write,
  // so this one row is replaced.
  expected["SearchLimit"] = "400";
  EXPECT_EQ(Diff(RowsOf(kOwnerA), expected), "");

  // Reads straight into the field of the loaded object, which makes the font one of the two
  // settings changed before the second save.
  ASSERT_TRUE(ParseLogFontString("Georgia,20,700", p.ReportFont));
  p.Documents[0] = QStringLiteral("/docs/new.vdp");
  before = daxLayer::StatementsRun();
  ASSERT_EQ(p.SaveToDB(conn, kOwnerA), 1);
  const qint64 changed = daxLayer::StatementsRun() - before;
  expected["ReportFont"] = FormatLogFontString(p.ReportFont);
  expected["Documents 0"] = "/docs/new.vdp";
  EXPECT_EQ(Diff(RowsOf(kOwnerA), expected), "");
  // Against more than a thousand statements when every row is written again.
  EXPECT_LT(unchanged, 80);
  // Two changed settings may add fewer than 20 statements to a save, so the cost has to follow the
  // number of changes and not the number of keys.
  EXPECT_LT(changed, unchanged + 20);
}

TEST_P(UserPreferencesTest, ASaveThatChangedNothingWritesNoRowTheSharedSwitchIncluded) {
  ASSERT_NO_FATAL_FAILURE(SaveFirstRun(kOwnerA));
  // Each row's version: any write (a delete and insert, an update) gives it another.
  const auto versions = [&] {
    Rows rows;
    // On PostgreSQL xmin is the id of the transaction that wrote the row, so a later write shows
    // even when it stores the same text, which a comparison of values would miss.
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn, IsPostgres() ? "SELECT OwnerId, PreferenceName, xmin::text AS Version FROM UPreferences"
                           : "SELECT OwnerId, PreferenceName, CAST(rowid AS TEXT) AS Version FROM UPreferences");
    for (; !rs->IsEOF(); rs->MoveNext()) {
      QString name, version;
      daxLayer::GetField(rs, "PreferenceName", name, QString());
      daxLayer::GetField(rs, "Version", version, QString());
      // The owner is part of the key because the rows of owner 0 are read together with those of
      // owner A.
      rows[rs->Value(0).toString() + "/" + name] = version;
    }
    return rows;
  };
  const Rows before = versions();
  // Without this row the comparison below would say nothing about the shared switch.
  ASSERT_TRUE(before.contains("0/ShowAuditTrail"));
  CPreferences again;
  again.LoadFromDB(conn, kOwnerA);
  ASSERT_EQ(again.SaveToDB(conn, kOwnerA), 1);
  EXPECT_EQ(Diff(versions(), before), "");

  // A changed switch is still written.
  again.ShowAuditTrail = 1;
  ASSERT_EQ(again.SaveToDB(conn, kOwnerA), 1);
  EXPECT_EQ(RowsOf(0), (Rows{{"ShowAuditTrail", "1"}}));
}

// The save compares with the rows as the load read them: unchanged, it runs no statement at all.
// A row deleted through the program since is written again; a row another session changed
// meanwhile keeps that session's text while this run left the setting as it was loaded.
TEST_P(UserPreferencesTest, ASaveComparesWithTheRowsTheLoadRead) {
  ASSERT_NO_FATAL_FAILURE(SaveFirstRun(kOwnerA));
  const Rows stored = RowsOf(kOwnerA);
  CPreferences p;
  p.LoadFromDB(conn, kOwnerA);
  const qint64 before = daxLayer::StatementsRun();
  ASSERT_EQ(p.SaveToDB(conn, kOwnerA), 1);
  EXPECT_EQ(daxLayer::StatementsRun() - before, 0);

  // Deleting through the object also makes it forget the rows it has read, so the next save writes
  // all of them; otherwise it would find nothing changed and leave the table empty.
  p.DeleteStoredPreferences(conn, kOwnerA);
  ASSERT_TRUE(RowsOf(kOwnerA).isEmpty());
  ASSERT_EQ(p.SaveToDB(conn, kOwnerA), 1);
  EXPECT_EQ(Diff(RowsOf(kOwnerA), stored), "");

  CPreferences q;
  q.LoadFromDB(conn, kOwnerA);
  // Plays the other session: the row changes in the table while q still holds the value from its
  // load.
  Put(kOwnerA, "SearchLimit", "11");
  // One changed setting makes the save write something. The 11 must therefore survive a save that
  // does work, not just one that has nothing to do.
  q.NumberOfDecimals = q.NumberOfDecimals + 1;
  ASSERT_EQ(q.SaveToDB(conn, kOwnerA), 1);
  Rows expected = stored;
  expected["SearchLimit"] = "11";
  expected["NumberOfDecimals"] = QString::number(q.NumberOfDecimals);
  EXPECT_EQ(Diff(RowsOf(kOwnerA), expected), "");
}

// A load reads the rows of the owner and of the shared owner once; keys without a row (the
// read-only ones, the fonts and documents never saved) take their defaults without a statement
// each.
TEST_P(UserPreferencesTest, ALoadReadsTheRowsOnceNotKeyByKey) {
  ASSERT_NO_FATAL_FAILURE(SaveFirstRun(kOwnerA));
  CPreferences p;
  // Counting starts after the first run has been saved, so only the statements of the load itself
  // are measured.
  const qint64 before = daxLayer::StatementsRun();
  ASSERT_EQ(p.LoadFromDB(conn, kOwnerA), 1);
  // The owner's rows, the shared owner's and the retired groups; each key without a row took a
  // statement of its own before.
  EXPECT_LE(daxLayer::StatementsRun() - before, 3);
}

TEST_P(UserPreferencesTest, RetiredGroupsAreTheChildrenOfGroup100) {
  QString text, error;
  // Having no retired groups is no error: the call answers 0, as it does on success below, and the
  // text stays empty.
  EXPECT_EQ(CPersist::LoadDefaultRetiredGroupsString(conn, text, error), 0);
  EXPECT_EQ(text, "");
  AddRetiredGroups({7, 12, 31});
  // A child of another parent, 101, which must not appear among the retired groups.
  daxLayer::ExecuteSQLnoResults(conn, "INSERT INTO UBaseFoodGroupTree (ParentKey, ChildKey) VALUES (101, 8)");
  EXPECT_EQ(CPersist::LoadDefaultRetiredGroupsString(conn, text, error), 0);
  EXPECT_EQ(text, "7,12,31");
  // The keys are appended to the text, with a comma where it already holds some, so a caller that
  // wants only the list must pass an empty text.
  EXPECT_EQ(CPersist::LoadDefaultRetiredGroupsString(conn, text, error), 0);
  EXPECT_EQ(text, "7,12,31,7,12,31");
  EXPECT_TRUE(error.isEmpty());
}

// GoogleTest runs TEST_P bodies only for a suite that has been instantiated with parameters, so a
// new test added to the fixture needs no line of its own here.
VARDOLIN_DB_TEST_SUITE(UserPreferencesTest);

}  // namespace
