/*
 * Tests how single preferences are saved, loaded and deleted as text rows keyed by owner and name
 * in UPreferences. Numbers pass through that text, so the tests pin the stored form as well as the
 * value read back, and they separate a missing row from a NULL one and from a failing statement.
 * The last test covers PreferenceRowsAhead, which answers reads from rows fetched earlier while it
 * is in scope.
 */
#include <gtest/gtest.h>

#include "database/StatementsRun.h"
#include "settings/PersistPreferences.h"
#include "support/DbTest.h"
#include "support/PrintQString.h"

namespace {

class PersistPreferencesTest : public DbTest {
 protected:
  // Counts the rows of one owner through a separate query, which shows whether a save replaced a
  // row or added another.
  int Count(int owner) {
    auto rs = daxLayer::ExecuteSQLwithResults(Connect(), "SELECT OwnerId FROM UPreferences WHERE OwnerId = ?", {owner});
    return rs->RecordCount();
  }
};

TEST_P(PersistPreferencesTest, TextsAndNumbersRoundTripAndMissingRowsGiveTheDefault) {
  auto conn = Connect();
  QString error, text;
  ASSERT_EQ(CPersist::SavePreference(conn, 5, "Quote", QStringLiteral("it's 'quoted'"), error), 0);
  // Saving the same name again replaces the value; the count of 1 below shows that no second row
  // appears.
  ASSERT_EQ(CPersist::SavePreference(conn, 5, "Quote", QStringLiteral("O'Brien"), error), 0);
  EXPECT_EQ(CPersist::LoadPreference(conn, 5, "Quote", text, error, "dflt"), 0);
  EXPECT_EQ(text, "O'Brien");
  EXPECT_EQ(Count(5), 1);
  EXPECT_EQ(CPersist::LoadPreference(conn, 6, "Quote", text, error, "dflt"), 0);
  EXPECT_EQ(text, "dflt");

  double d = 9;
  EXPECT_EQ(CPersist::LoadPreference(conn, 5, "Missing", d, error, 0.1234567), 0);
  // Even a default passes through the text form with six decimals, so 0.1234567 comes back as
  // 0.123457.
  EXPECT_EQ(d, 0.123457);
  ASSERT_EQ(CPersist::SavePreference(conn, 5, "Real", 2.5, error), 0);
  CPersist::LoadPreference(conn, 5, "Real", text, error, "");
  EXPECT_EQ(text, "2.500000");

  uint32_t all = 0;
  // All 32 bits set are stored as the signed text "-1"; reading into an unsigned variable must
  // restore 0xFFFFFFFF.
  ASSERT_EQ(CPersist::SavePreference(conn, 5, "Bits", static_cast<int>(0xFFFFFFFFu), error), 0);
  CPersist::LoadPreference(conn, 5, "Bits", text, error, "");
  EXPECT_EQ(text, "-1");
  EXPECT_EQ(CPersist::LoadPreference(conn, 5, "Bits", all, error, 0u), 0);
  EXPECT_EQ(all, 0xFFFFFFFFu);

  struct Case {
    const char* stored;
    // Whole numbers are read from the leading digits: "12abc" gives 12, and "abc" gives 0 rather
    // than the default of 1, because the row exists.
    int expected;
  } cases[] = {{"12abc", 12}, {"abc", 0}, {" -7", -7}};
  for (const Case& c : cases) {
    ASSERT_EQ(CPersist::SavePreference(conn, 5, "Int", QString::fromLatin1(c.stored), error), 0);
    int i = 99;
    EXPECT_EQ(CPersist::LoadPreference(conn, 5, "Int", i, error, 1), 0);
    EXPECT_EQ(i, c.expected) << c.stored;
  }

  daxLayer::ExecuteSQLnoResults(
      conn, "INSERT INTO UPreferences (OwnerId, PreferenceName, PreferenceValue) VALUES (5, 'Null', NULL)");
  int i = 99;
  // A row holding NULL counts as present, so the result is an empty text or 0 and not the default
  // passed in.
  EXPECT_EQ(CPersist::LoadPreference(conn, 5, "Null", text, error, "dflt"), 0);
  EXPECT_EQ(text, "");
  EXPECT_EQ(CPersist::LoadPreference(conn, 5, "Null", i, error, 1), 0);
  EXPECT_EQ(i, 0);
  EXPECT_TRUE(error.isEmpty());
}

TEST_P(PersistPreferencesTest, FailuresReportAndDeletesKeepOtherOwners) {
  auto conn = Connect();
  QString error;
  // Owner 0 is the one whose rows DeleteAllUserPreferences must keep, as the last count shows.
  CPersist::SavePreference(conn, 0, "ShowAuditTrail", 1, error);
  CPersist::SavePreference(conn, 5, "A", 1, error);
  CPersist::SavePreference(conn, 6, "A", 1, error);
  CPersist::DeleteAllPreferences(conn, 5);
  EXPECT_EQ(Count(5), 0);
  EXPECT_EQ(Count(6), 1);
  CPersist::DeleteAllUserPreferences(conn);
  EXPECT_EQ(Count(6), 0);
  EXPECT_EQ(Count(0), 1);

  daxLayer::ExecuteSQLnoResults(conn, "DROP TABLE UPreferences");
  int i = 7;
  QString text = "kept";
  // On a failing statement a number becomes 0, neither its old 7 nor the default 3, whereas a text
  // keeps its old value.
  EXPECT_EQ(CPersist::LoadPreference(conn, 5, "A", i, error, 3), 1);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(CPersist::LoadPreference(conn, 5, "A", text, error, "x"), 1);
  EXPECT_EQ(text, "kept");
  EXPECT_TRUE(error.contains("ADO Errors:"));
  error.clear();
  EXPECT_EQ(CPersist::SavePreference(conn, 5, "A", 1, error), 1);
  EXPECT_TRUE(error.contains(" CPersist::SavePreference "));
  // A failed save must not leave a transaction open on the connection.
  EXPECT_EQ(conn->TransactionLevel(), 0);
}

// While rows are read ahead, the reads of single rows of those owners are answered from them,
// the same as a statement of their own would: a row's text, NULL as empty, the default where
// there is no row. A row written or deleted since, and another owner's, are read again.
TEST_P(PersistPreferencesTest, RowsReadAheadAnswerTheReadsOfTheirOwnersAsTheRowsThemselves) {
  auto conn = Connect();
  QString error, text;
  ASSERT_EQ(CPersist::SavePreference(conn, 5, "Text", QStringLiteral("stored"), error), 0);
  ASSERT_EQ(CPersist::SavePreference(conn, 5, "Real", 2.5, error), 0);
  ASSERT_EQ(CPersist::SavePreference(conn, 6, "Text", QStringLiteral("other owner"), error), 0);
  daxLayer::ExecuteSQLnoResults(
      conn, "INSERT INTO UPreferences (OwnerId, PreferenceName, PreferenceValue) VALUES (5, 'Null', NULL)");

  // The owner is given twice to check that a repeated id does no harm. The object stays alive to
  // the end of the test, so the reads and writes below happen while it is active.
  const CPersist::PreferenceRowsAhead ahead(conn, {5, 5});
  // Taken after the rows were fetched, so the difference counts just the statements of the loads
  // that follow.
  const qint64 before = daxLayer::StatementsRun();
  double real = 0;
  int number = 7;
  EXPECT_EQ(CPersist::LoadPreference(conn, 5, "Text", text, error, "dflt"), 0);
  EXPECT_EQ(text, "stored");
  EXPECT_EQ(CPersist::LoadPreference(conn, 5, "Real", real, error, 0.0), 0);
  EXPECT_EQ(real, 2.5);
  EXPECT_EQ(CPersist::LoadPreference(conn, 5, "Null", text, error, "dflt"), 0);
  EXPECT_EQ(text, "");
  EXPECT_EQ(CPersist::LoadPreference(conn, 5, "Missing", text, error, "dflt"), 0);
  EXPECT_EQ(text, "dflt");
  EXPECT_EQ(CPersist::LoadPreference(conn, 5, "Missing", number, error, 3), 0);
  EXPECT_EQ(number, 3);
  // Zero statements also covers "Missing": for an owner read ahead, the absence of a row is itself
  // an answer.
  EXPECT_EQ(daxLayer::StatementsRun() - before, 0);

  // Each change must drop what was read ahead for that row, including the remembered absence of
  // "Missing"; otherwise the loads below would give "stored", "dflt" and 2.5.
  ASSERT_EQ(CPersist::SavePreference(conn, 5, "Text", QStringLiteral("written since"), error), 0);
  ASSERT_EQ(CPersist::SavePreference(conn, 5, "Missing", QStringLiteral("added since"), error), 0);
  CPersist::DeletePreference(conn, 5, "Real");
  EXPECT_EQ(CPersist::LoadPreference(conn, 5, "Text", text, error, "dflt"), 0);
  EXPECT_EQ(text, "written since");
  EXPECT_EQ(CPersist::LoadPreference(conn, 5, "Missing", text, error, "dflt"), 0);
  EXPECT_EQ(text, "added since");
  EXPECT_EQ(CPersist::LoadPreference(conn, 5, "Real", text, error, "gone"), 0);
  EXPECT_EQ(text, "gone");
  // Owner 6 was not in the list, so this read has to go to the table and must not be answered with
  // the default.
  EXPECT_EQ(CPersist::LoadPreference(conn, 6, "Text", text, error, "dflt"), 0);
  EXPECT_EQ(text, "other owner");
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

VARDOLIN_DB_TEST_SUITE(PersistPreferencesTest);

}  // namespace
