/*
 * Runs preference values through the same steps as the program: find or create the owner of the
 * current login, then save and load rows under its id. Texts with quotes, SQL and accented letters
 * must come back unchanged, and another owner must not see them. The second test covers unsigned
 * defaults and the rounding of doubles.
 */
#include <gtest/gtest.h>

#include "settings/PersistOwners.h"
#include "settings/PersistPreferences.h"
#include "support/DbTest.h"
#include "support/PrintQString.h"

// The preference rows of a user's owner, as start-up and exit use them.
class PreferenceRowsTest : public DbTest {};

TEST_P(PreferenceRowsTest, ValuesOfTheCurrentOwnerRoundTrip) {
  auto conn = Connect();
  QString error;
  const std::optional<int> owner = CPersist::FindCurrentOwnerId(conn, true, error);
  ASSERT_TRUE(owner.has_value()) << error.toStdString();

  const QString values[] = {QStringLiteral("O'Brien's"), QStringLiteral("'); DELETE FROM UPreferences; --"),
                            QStringLiteral("Cr\u00E8me br\u00FBl\u00E9e \u20AC")};
  for (const QString& v : values) {
    ASSERT_EQ(CPersist::SavePreference(conn, *owner, QStringLiteral("LastItemName"), v, error), 0)
        << error.toStdString();
    QString back;
    ASSERT_EQ(CPersist::LoadPreference(conn, *owner, QStringLiteral("LastItemName"), back, error, QString()), 0);
    EXPECT_EQ(back, v);
  }
  // Another owner sees its own default.
  QString other;
  EXPECT_EQ(CPersist::LoadPreference(conn, 0, QStringLiteral("LastItemName"), other, error, QStringLiteral("none")), 0);
  EXPECT_EQ(other, QStringLiteral("none"));
}

TEST_P(PreferenceRowsTest, MissingUnsignedRowsGiveTheWholeDefault) {
  auto conn = Connect();
  QString error;
  uint32_t colour = 0;
  // No row exists for owner 5, so the default itself is tested: its top bit must survive, which a
  // path through a signed number could lose.
  EXPECT_EQ(CPersist::LoadPreference(conn, 5, QStringLiteral("GridColour"), colour, error, 0xFFFFFFFFu), 0);
  EXPECT_EQ(colour, 0xFFFFFFFFu);
  EXPECT_EQ(CPersist::LoadPreference(conn, 5, QStringLiteral("GridColour"), colour, error, 0x80FF00u), 0);
  EXPECT_EQ(colour, 0x80FF00u);
  // Doubles are written with six decimals in the C locale, exact halves away from zero.
  QString text;
  // The seventh decimal is an exact half, so the result shows the rounding rule: 0.0078125 becomes
  // 0.007813, where rounding halves to even would give 0.007812.
  ASSERT_EQ(CPersist::SavePreference(conn, 5, QStringLiteral("Half"), 0.0078125, error), 0);  // 2^-7
  CPersist::LoadPreference(conn, 5, QStringLiteral("Half"), text, error, QString());
  EXPECT_EQ(text, QStringLiteral("0.007813"));
}

VARDOLIN_DB_TEST_SUITE(PreferenceRowsTest);
