/*
 * Checks ingredient statements as records in the database and the questions asked before an item's
 * statement is saved. A CIngredientStatementInfo holds one key and a record each for languages 1
 * to 3; a key of -1 means that it has not been stored yet. Before a save, one check asks what to
 * do if other items share the statement, and another offers stored statements that look like a new
 * one. Both return 1 to go on and 0 to stop. Scripted choices answer in place of a user and record
 * what was asked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "food/IngredientStatementChecks.h"
#include "food/IngredientStatementInfo.h"
#include "platform/Prompt.h"
#include "support/DbTest.h"
#include "support/StatementFixtures.h"

using daxLayer::ExecuteSQLnoResults;
using daxLayer::ExecuteSQLwithResults;

namespace {

TEST(IngredientStatementInfo, RecordsKeysAndCases) {
  CIngredientStatementInfo st;
  EXPECT_EQ(st.GetIngStmtKey(), -1);
  EXPECT_TRUE(st.IsEmpty());
  EXPECT_TRUE(st.IsValid());
  for (int language : {1, 2, 3}) {
    EXPECT_TRUE(st.GetLanguageData(language).GetUserAdded()) << language;
    EXPECT_EQ(st.GetLanguageData(language).GetLanguage(), language);
  }

  // Languages other than French and Spanish fill the English record, which keeps its language.
  st.SetStatement(4, false, QStringLiteral("Alt"), QStringLiteral("Water, salt"));
  // The text given for language 4 is read back under language 1.
  EXPECT_EQ(st.GetAltName(1), QStringLiteral("Alt"));
  EXPECT_EQ(st.GetLanguageData(1).GetLanguage(), 1);
  // The false passed to SetStatement replaced the initial true.
  EXPECT_FALSE(st.GetLanguageData(1).GetUserAdded());
  st.SetText(QStringLiteral("Eau, sel"), 2);
  // Upper case applies to the returned copy only, as the next line shows.
  EXPECT_EQ(st.GetText(2, true), QStringLiteral("EAU, SEL"));
  EXPECT_EQ(st.GetText(2), QStringLiteral("Eau, sel"));
  // The longest text is "Water, salt" with 11 characters. The comparison is strict, so 12 passes
  // and 11 does not.
  EXPECT_TRUE(st.AreTextsShorterThan(12));
  EXPECT_FALSE(st.AreTextsShorterThan(11));

  // Key 0 is kept as -1; a key below -1 is not valid.
  st.SetIngStmtKey(0);
  EXPECT_EQ(st.GetIngStmtKey(), -1);
  // Only 0 is changed to -1 on the way in. A lower key is kept as given, and IsValid is what
  // reports it.
  st.SetIngStmtKey(-2);
  EXPECT_FALSE(st.IsValid());

  // Clearing empties the texts and the key; the flags stay.
  st.SetIngStmtKey(7);
  st.Clear();
  EXPECT_EQ(st.GetIngStmtKey(), -1);
  EXPECT_TRUE(st.IsEmpty());
  EXPECT_FALSE(st.GetLanguageData(1).GetUserAdded());
}

using ScriptedChoices = testsupport::ScriptedStatementChoices;

}  // namespace

// Statement 100 is shared by items 5001, 5002 and 5003, statement 101 belongs to 5004 alone, and
// no item uses 102 or 103. The expected keys and item lists in the tests follow from these rows.
class IngredientStatementDbTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip in the base SetUp only ends that function, so this one has to return by itself before
    // it tries to connect.
    if (IsSkipped()) return;
    conn = Connect();
    auto statement = [&](int key, int language, const char* alt, const char* text) {
      testsupport::InsertStatementRow(conn, key, language, alt, text);
    };
    statement(100, 1, "Bob's", "Water, sugar");
    statement(100, 2, "De Bob", "Eau, sucre");
    statement(101, 1, "", "Wheat flour, water, yeast");
    statement(102, 1, "", "Wheat flour, salt");
    statement(102, 3, "", "Harina de trigo, sal");
    statement(103, 4, "", "Odd language");
    auto food = [&](int key, int statementKey) { testsupport::InsertStatementItem(conn, key, statementKey); };
    food(5001, 100);
    food(5002, 100);
    food(5003, 100);
    food(5004, 101);
    // The checks reach the choices through this registered pointer, which refers to a member of
    // the fixture. TearDown has to take it back before the fixture is destroyed.
    SetIngredientStatementChoices(&choices);
  }
  void TearDown() override {
    SetIngredientStatementChoices(nullptr);
    DbTest::TearDown();
  }

  CIngredientStatementInfo Stored(int key) { return testsupport::StoredStatement(conn, key); }
  static CIngredientStatementInfo Fresh(const char* alt, const char* text) {
    return testsupport::FreshStatement(alt, text);
  }

  daxLayer::ConnectionPtr conn;
  ScriptedChoices choices;
  // Messages are collected here instead of being shown, so tests can count and read them. This
  // member must stay above scopedPrompts, which points to it: members are destroyed in reverse
  // order.
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scopedPrompts{&prompts};
};

TEST_P(IngredientStatementDbTest, LoadsAStatementInItsLanguages) {
  CIngredientStatementInfo st = Stored(100);
  EXPECT_EQ(st.GetIngStmtKey(), 100);
  EXPECT_EQ(st.GetAltName(1), QStringLiteral("Bob's"));
  EXPECT_EQ(st.GetText(2), QStringLiteral("Eau, sucre"));
  EXPECT_TRUE(st.GetLanguageData(3).IsEmpty());
  // A row of another language lands in the English record.
  EXPECT_EQ(Stored(103).GetText(1), QStringLiteral("Odd language"));
  // A key without rows leaves the statement empty with key -1.
  CIngredientStatementInfo missing = Fresh("x", "y");
  missing.SetIngStmtKey(999);
  QString error = QStringLiteral("emptied");
  // Finding no rows is a success, so it returns 0 and empties the error, but the texts "x" and "y"
  // must not survive the load.
  EXPECT_EQ(missing.LoadFromDB(conn, error), 0);
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(missing.GetIngStmtKey(), -1);
  EXPECT_TRUE(missing.IsEmpty());
}

TEST_P(IngredientStatementDbTest, AStatementOfNoOtherItemPassesWithoutAQuestion) {
  CIngredientStatementInfo st = Stored(101);
  // Item 5004 is the only user of statement 101. The item being saved does not count as another
  // one, so nothing is asked.
  EXPECT_EQ(CheckSharedIngredientStatement(conn, 5004, st), 1);
  EXPECT_EQ(st.GetIngStmtKey(), 101);
  // A statement that was never stored is not looked up at all.
  CIngredientStatementInfo fresh = Fresh("", "Water");
  // With the key still at -1 the check returns before it needs the connection, which is why a null
  // one does no harm here.
  EXPECT_EQ(CheckSharedIngredientStatement(nullptr, 5004, fresh), 1);
  EXPECT_EQ(choices.sharedAsked, 0);
  EXPECT_TRUE(prompts.Shown().empty());
}

TEST_P(IngredientStatementDbTest, ASharedStatementAsksAboutTheOtherItems) {
  struct Case {
    int answer, result, key;
  };
  // A change for this item only resets the key to -1, so the next save draws a new one and leaves
  // statement 100 to the others. A change for all keeps key 100, so the save goes to the shared
  // rows. Cancelling returns 0 and leaves the key alone.
  for (const Case& c : {Case{isChoice::kChangeOnlyThisItem, 1, -1}, Case{isChoice::kChangeForAll, 1, 100},
                        Case{isChoice::kCancel, 0, 100}}) {
    choices.sharedAnswer = c.answer;
    CIngredientStatementInfo st = Stored(100);
    EXPECT_EQ(CheckSharedIngredientStatement(conn, 5001, st), c.result) << c.answer;
    EXPECT_EQ(st.GetIngStmtKey(), c.key) << c.answer;
    // Item 5001 is the one being saved and is left out of the list.
    EXPECT_EQ(choices.askedItems.ToString(), QStringLiteral("5002,5003"));
    // The texts are the item's own either way.
    EXPECT_EQ(st.GetAltName(1), QStringLiteral("Bob's"));
  }
}

TEST_P(IngredientStatementDbTest, FailedLookupsShowTheirTextAndStop) {
  CIngredientStatementInfo st = Stored(100);
  // Here key 100 does require a lookup, so the missing connection makes the check fail. A failed
  // lookup counts as a stop, not as "nobody shares it".
  EXPECT_EQ(CheckSharedIngredientStatement(nullptr, 5001, st), 0);
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_TRUE(prompts.Shown()[0].text.contains(QStringLiteral("FindSharedIngredientStatement")))
      << prompts.Shown()[0].text.toStdString();

  CIngredientStatementInfo fresh = Fresh("", "Wheat flour");
  // The list of messages grows over the test, so this second failure brings it to two.
  EXPECT_EQ(CheckDuplicateIngredientStatement(nullptr, -1, fresh), 0);
  EXPECT_EQ(prompts.Shown().size(), 2u);
  EXPECT_EQ(choices.sharedAsked + choices.duplicateAsked, 0);
}

TEST_P(IngredientStatementDbTest, ANewStatementLikeStoredOnesOffersThem) {
  // Without an alternate name the first ten characters of the text count, whatever the case.
  CIngredientStatementInfo st = Fresh("", "WHEAT FLOUR and more");
  // Only "WHEAT FLOU" is compared, which fits both 101 and 102 although their texts go on
  // differently. The default answer keeps the statement as it is, so the save would go on with key
  // -1.
  EXPECT_EQ(CheckDuplicateIngredientStatement(conn, -1, st), 1);
  EXPECT_EQ(choices.askedKeys.ToString(), QStringLiteral("101,102"));
  EXPECT_EQ(st.GetIngStmtKey(), -1);
  EXPECT_EQ(st.GetText(1), QStringLiteral("WHEAT FLOUR and more"));

  // Taking a stored one takes its key and all its texts.
  choices.duplicateAnswer = isChoice::kUseSelected;
  // 102 must be one of the keys that were offered; the check then loads that statement over the
  // item's own.
  choices.chosen = 102;
  EXPECT_EQ(CheckDuplicateIngredientStatement(conn, -1, st), 1);
  EXPECT_EQ(st.GetIngStmtKey(), 102);
  EXPECT_EQ(st.GetText(1), QStringLiteral("Wheat flour, salt"));
  EXPECT_EQ(st.GetText(3), QStringLiteral("Harina de trigo, sal"));

  // Cancel stops the save and changes nothing.
  choices.duplicateAnswer = isChoice::kCancel;
  // With an alternate name, that name is compared instead of the text: "BOB'S" finds statement 100
  // although "Something else" resembles nothing. The apostrophe also has to get through the query
  // unharmed.
  CIngredientStatementInfo named = Fresh("BOB'S", "Something else");
  EXPECT_EQ(CheckDuplicateIngredientStatement(conn, -1, named), 0);
  EXPECT_EQ(choices.askedKeys.ToString(), QStringLiteral("100"));
  EXPECT_EQ(named.GetText(1), QStringLiteral("Something else"));
  EXPECT_TRUE(prompts.Shown().empty());
}

TEST_P(IngredientStatementDbTest, OnlyNewStatementsWithOtherMatchesAsk) {
  // A statement that had a key is not compared, even when it looks like others.
  CIngredientStatementInfo stored = Stored(101);
  // The second argument is the key the statement had before editing. As 101 is not -1, the check
  // returns without a lookup, so the null connection goes unnoticed.
  EXPECT_EQ(CheckDuplicateIngredientStatement(nullptr, 101, stored), 1);
  // Nothing alike: no question.
  CIngredientStatementInfo unlike = Fresh("", "Tomatoes, basil");
  EXPECT_EQ(CheckDuplicateIngredientStatement(conn, -1, unlike), 1);
  // Only itself alike (its own current key is not offered).
  CIngredientStatementInfo self = Fresh("Bob's", "Water, sugar");
  self.SetIngStmtKey(100);
  // The name and text match statement 100, but that is the key the object itself carries, so no
  // match is left to offer.
  EXPECT_EQ(CheckDuplicateIngredientStatement(conn, -1, self), 1);
  EXPECT_EQ(self.GetIngStmtKey(), 100);
  EXPECT_EQ(choices.duplicateAsked, 0);
}

TEST_P(IngredientStatementDbTest, AFailedLoadOfTheChosenStatementKeepsTheItemsOwn) {
  // Loaded half under the chosen key, the item's texts would be saved over the stored
  // statement that other items share.
  choices.duplicateAnswer = isChoice::kUseSelected;
  choices.chosen = 102;
  // The table disappears while the question is open. The search before it still works, and only
  // the load of the chosen statement fails.
  choices.whileAsking = [&] { ExecuteSQLnoResults(conn, QStringLiteral("DROP TABLE BaseFoodIngredientStatement")); };
  CIngredientStatementInfo st = Fresh("", "Wheat flour, rye");
  // The failure stops the save, and the item keeps its key of -1 and its own text instead of a mix
  // with the chosen statement.
  EXPECT_EQ(CheckDuplicateIngredientStatement(conn, -1, st), 0);
  EXPECT_EQ(st.GetIngStmtKey(), -1);
  EXPECT_EQ(st.GetText(1), QStringLiteral("Wheat flour, rye"));
  EXPECT_EQ(prompts.Shown().size(), 1u);
}

TEST_P(IngredientStatementDbTest, TheWholeCheckRunsTheDuplicateTestOnlyForNewStatements) {
  // Split off from a shared statement: the key was stored, so no duplicate question.
  choices.sharedAnswer = isChoice::kChangeOnlyThisItem;
  CIngredientStatementInfo split = Stored(100);
  // The first question has set the key to -1 by the time the duplicate check runs. That check
  // therefore has to go by the key from before the question, 100, or the split statement would be
  // taken for a new one.
  EXPECT_EQ(CheckIngredientStatement(conn, 5002, split), 1);
  EXPECT_EQ(split.GetIngStmtKey(), -1);
  EXPECT_EQ(choices.sharedAsked, 1);
  EXPECT_EQ(choices.duplicateAsked, 0);

  // A new one: no shared question, the duplicate question decides.
  choices.duplicateAnswer = isChoice::kCancel;
  CIngredientStatementInfo fresh = Fresh("", "Wheat flour, oil");
  // The key is -1 from the start, so the count of shared questions stays at 1 and the cancelled
  // duplicate question gives the 0.
  EXPECT_EQ(CheckIngredientStatement(conn, 5002, fresh), 0);
  EXPECT_EQ(choices.sharedAsked, 1);
  EXPECT_EQ(choices.duplicateAsked, 1);

  // A cancelled shared question stops there.
  choices.sharedAnswer = isChoice::kCancel;
  CIngredientStatementInfo shared = Stored(100);
  // Returning 0 at the first question also leaves key 100 in place, so the statement is not split
  // off by a cancelled save.
  EXPECT_EQ(CheckIngredientStatement(conn, 5003, shared), 0);
  EXPECT_EQ(shared.GetIngStmtKey(), 100);
}

TEST_P(IngredientStatementDbTest, UnattendedChoicesTouchNoOtherItem) {
  HeadlessIngredientStatementChoices headless(nullptr);
  // Replaces the scripted choices for this test. The local object ends with the test body, and
  // TearDown clears the pointer to it.
  SetIngredientStatementChoices(&headless);
  CIngredientStatementInfo shared = Stored(100);
  EXPECT_EQ(CheckSharedIngredientStatement(conn, 5001, shared), 1);
  // Unattended, the shared statement is split off as if "only this item" had been answered, so
  // items 5002 and 5003 keep theirs.
  EXPECT_EQ(shared.GetIngStmtKey(), -1);
  CIngredientStatementInfo fresh = Fresh("", "Wheat flour, oil");
  // The stored look-alikes 101 and 102 are passed over, and the item goes on with its own text as
  // a new statement.
  EXPECT_EQ(CheckDuplicateIngredientStatement(conn, -1, fresh), 1);
  EXPECT_EQ(fresh.GetIngStmtKey(), -1);
  EXPECT_EQ(fresh.GetText(1), QStringLiteral("Wheat flour, oil"));
}

// Googletest applies this to the whole suite when the tests are run, so the tests defined below it
// are included too.
VARDOLIN_DB_TEST_SUITE(IngredientStatementDbTest);

TEST_P(IngredientStatementDbTest, SavingDrawsAKeyOnceAndWritesOneRowPerLanguage) {
  // Counts the rows stored under one key, which is the number of languages written for it.
  auto rows = [&](int key) {
    return ExecuteSQLwithResults(
               conn, QStringLiteral("SELECT COUNT(*) FROM BaseFoodIngredientStatement WHERE IngStmtKey = ?"), {key})
        ->Value(0)
        .toInt();
  };
  // Nothing to write, yet a key is drawn.
  CIngredientStatementInfo empty;
  QString error = QStringLiteral("emptied");
  ASSERT_EQ(empty.SaveToDB(conn, error), 0) << error.toStdString();
  EXPECT_TRUE(error.isEmpty());
  // Drawn keys start at 2000000, well above the keys 100 to 103 inserted by the fixture.
  EXPECT_GE(empty.GetIngStmtKey(), 2000000);
  EXPECT_EQ(rows(empty.GetIngStmtKey()), 0);

  CIngredientStatementInfo st = Fresh("  Spelt ", " Spelt flour, water  ");
  st.SetText(QStringLiteral("Farine d'epeautre"), 2);
  ASSERT_EQ(st.SaveToDB(conn, error), 0) << error.toStdString();
  const int key = st.GetIngStmtKey();
  EXPECT_GE(key, 2000000);
  EXPECT_EQ(st.GetAltName(1), QStringLiteral("  Spelt "));  // the object keeps its blanks
  // An emptied record must not leave its old row behind: the first save wrote languages 1 and 2,
  // and after the second only one row remains. The key from the first save is used again.
  st.SetText(QString(), 2);
  ASSERT_EQ(st.SaveToDB(conn, error), 0);
  EXPECT_EQ(st.GetIngStmtKey(), key);
  EXPECT_EQ(rows(key), 1);

  // Blanks at the ends are cut on the way to the database, so the loaded texts differ from those
  // in the saved object.
  CIngredientStatementInfo read = Stored(key);
  EXPECT_EQ(read.GetAltName(1), QStringLiteral("Spelt"));
  EXPECT_EQ(read.GetText(1), QStringLiteral("Spelt flour, water"));
  EXPECT_TRUE(read.GetLanguageData(2).IsEmpty());

  // One record alone.
  CISData spanish(3);
  ASSERT_EQ(spanish.LoadFromDB(conn, 102, error), 0);
  EXPECT_EQ(spanish.GetText(), QStringLiteral("Harina de trigo, sal"));
  // The record still holds the Spanish text of 102. Statement 101 has no Spanish row, so a
  // successful load has to empty it.
  ASSERT_EQ(spanish.LoadFromDB(conn, 101, error), 0);
  EXPECT_TRUE(spanish.IsEmpty());
}

TEST_P(IngredientStatementDbTest, StatementSaveFailuresSayWhat) {
  ExecuteSQLnoResults(conn, QStringLiteral("DROP TABLE BaseFoodIngredientStatement"));
  CIngredientStatementInfo st = Fresh("a", "b");
  // With a key already set none is drawn, so the save goes straight to the dropped table.
  st.SetIngStmtKey(100);
  QString error = QStringLiteral("emptied");
  EXPECT_EQ(st.SaveToDB(conn, error), 1);
  // The old error text is replaced, not added to, and the failing function puts its own name at
  // the end.
  EXPECT_FALSE(error.startsWith(QStringLiteral("emptied")));
  EXPECT_TRUE(error.endsWith(QStringLiteral("Error saving CIngredientStatementInfo"))) << error.toStdString();
  CISData record(1, true, QStringLiteral("a"));
  error = QStringLiteral("replaced");
  // A single record reports its failure in the same way: it returns 1, and the error ends with the
  // name of its own method.
  EXPECT_EQ(record.SaveToDB(conn, 100, error), 1);
  EXPECT_FALSE(error.startsWith(QStringLiteral("replaced")));
  EXPECT_TRUE(error.endsWith(QStringLiteral(" CISData::SaveToDB "))) << error.toStdString();
}
