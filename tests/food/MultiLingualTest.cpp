// The per-language label texts that label options and label items keep, on both backends.
#include <gtest/gtest.h>

#include "labeloptions/MultiLingual.h"
#include "support/DbTest.h"

TEST(MultiLingual, LanguagesOneToThree) {
  CMultiLingual texts;
  for (int language : {1, 2, 3}) EXPECT_TRUE(texts.IsEmpty(language));
  // Outside languages 1 to 3 IsEmpty answers false, so false alone does not prove that there is a
  // text.
  EXPECT_FALSE(texts.IsEmpty(0));
  EXPECT_FALSE(texts.IsEmpty(4));
  // A text for an unknown language is dropped without making the object invalid; reading it back
  // gives a fixed word.
  texts.SetServingSize(QStringLiteral("x"), 4);
  EXPECT_EQ(texts.GetServingSize(4), QStringLiteral("Undefined"));
  EXPECT_TRUE(texts.IsValid());
  for (int language : {-1, 4}) EXPECT_FALSE(CUserLanguage(language).IsValid());
  // Language 0 is valid as a user language although CMultiLingual keeps no texts for it.
  for (int language : {0, 3}) EXPECT_TRUE(CUserLanguage(language).IsValid());
}

class MultiLingualDb : public DbTest {};

TEST_P(MultiLingualDb, RowsFollowTheTexts) {
  auto conn = Connect();
  const QString table = QStringLiteral("LabelOptionLanguage");
  // Counts the rows of key 9 over all languages, so 1 also shows that the empty languages 1 and 3
  // got none.
  auto rows = [&] {
    return daxLayer::ExecuteSQLwithResults(
               conn, QStringLiteral("SELECT COUNT(*) FROM LabelOptionLanguage WHERE PrimaryKey = 9"))
        ->Value(0)
        .toInt();
  };
  CMultiLingual texts;
  texts.SetServingSize(QStringLiteral("1 tasse"), 2);
  texts.SetAlternateHeading(QStringLiteral("Valeur nutritive"), 2);
  QString error;
  ASSERT_EQ(texts.SaveToDB(conn, 9, table, error), 0) << error.toStdString();
  EXPECT_EQ(rows(), 1);
  // A second save must update the row of language 2, not add another.
  texts.SetServingsPerContainer(QStringLiteral("4"), 2);
  ASSERT_EQ(texts.SaveToDB(conn, 9, table, error), 0);
  EXPECT_EQ(rows(), 1);

  CMultiLingual read;
  // Loading has to clear languages without a row, or this text would survive.
  read.SetServingSize(QStringLiteral("stale"), 1);
  ASSERT_EQ(read.LoadFromDB(conn, 9, table, error), 0) << error.toStdString();
  EXPECT_TRUE(read.IsEmpty(1));
  EXPECT_TRUE(read.IsEmpty(3));
  EXPECT_EQ(read.GetServingSize(2), QStringLiteral("1 tasse"));
  EXPECT_EQ(read.GetServingsPerContainer(2), QStringLiteral("4"));
  EXPECT_EQ(read.GetAlternateHeading(2), QStringLiteral("Valeur nutritive"));

  // Emptied texts remove the row; saving them again changes nothing.
  read.Clear();
  ASSERT_EQ(read.SaveToDB(conn, 9, table, error), 0);
  EXPECT_EQ(rows(), 0);
  ASSERT_EQ(read.SaveToDB(conn, 9, table, error), 0);
  EXPECT_EQ(rows(), 0);
  EXPECT_TRUE(error.isEmpty());
}

// Supplies the backends as parameters; without it the TEST_P above has none to run with.
VARDOLIN_DB_TEST_SUITE(MultiLingualDb);
