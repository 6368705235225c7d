/*
 * Checks that label texts in three languages are held in memory and survive a trip through the
 * LabelOptionLanguage table. CMultiLingual takes texts by language number and writes or reads them
 * under one primary key. The failing calls tested here return 1 and append to the caller's error
 * text. In the save and load test each step builds on the rows the step before it left.
 */
#include <gtest/gtest.h>

#include "database/DaxLayer.h"
#include "labeloptions/MultiLingual.h"
#include "support/DbTest.h"

namespace {

class MultiLingualDbTest : public DbTest {
 protected:
  // Counts the stored rows of one key, because the getters alone would not show whether a second
  // save updated a row or added a duplicate.
  int RowCount(int key) {
    auto rs = daxLayer::ExecuteSQLwithResults(
        Connect(), QStringLiteral("SELECT * FROM LabelOptionLanguage WHERE PrimaryKey=?"), {key});
    return rs->RecordCount();
  }
  const QString table = QStringLiteral("LabelOptionLanguage");
};

TEST(MultiLingual, LanguagesOutsideTheThreeStoreNothing) {
  CMultiLingual texts;
  for (int language : {1, 2, 3}) EXPECT_TRUE(texts.IsEmpty(language));
  // A number outside 1 to 3 reads as not empty although nothing is stored for it, so a false
  // IsEmpty does not promise a text.
  EXPECT_FALSE(texts.IsEmpty(0));
  EXPECT_FALSE(texts.IsEmpty(4));
  texts.SetServingSize(QStringLiteral("1 cup"), 4);
  EXPECT_EQ(texts.GetServingSize(4), QStringLiteral("Undefined"));
  texts.SetAlternateHeading(QStringLiteral("Valeur"), 2);
  EXPECT_EQ(texts.GetAlternateHeading(2), QStringLiteral("Valeur"));
  EXPECT_FALSE(texts.IsEmpty(2));
  EXPECT_TRUE(texts.IsValid());

  CUserLanguage record(4);
  EXPECT_FALSE(record.IsValid());
  record.SetLanguageEnum(0);
  EXPECT_TRUE(record.IsValid());
  record.SetLanguageEnum(-1);
  EXPECT_FALSE(record.IsValid());
}

TEST_P(MultiLingualDbTest, SaveLoadUpdateAndRemove) {
  auto conn = Connect();
  QString errorText;
  CMultiLingual texts;
  texts.SetServingSize(QStringLiteral("1 tasse"), 2);
  texts.SetServingsPerContainer(QStringLiteral("environ 4"), 2);
  ASSERT_EQ(texts.SaveToDB(conn, 2000001, table, errorText), 0) << errorText.toStdString();
  EXPECT_EQ(RowCount(2000001), 1);

  CMultiLingual loaded;
  // Language 1 has no saved row, so this text shows that a load replaces what the object held
  // instead of merging.
  loaded.SetServingSize(QStringLiteral("stale"), 1);
  ASSERT_EQ(loaded.LoadFromDB(conn, 2000001, table, errorText), 0) << errorText.toStdString();
  EXPECT_EQ(loaded.GetServingSize(1), QString());
  EXPECT_EQ(loaded.GetServingSize(2), QStringLiteral("1 tasse"));
  EXPECT_EQ(loaded.GetServingsPerContainer(2), QStringLiteral("environ 4"));
  EXPECT_TRUE(loaded.IsEmpty(3));

  texts.SetServingSize(QStringLiteral("1 taza"), 3);
  texts.SetServingSize(QStringLiteral("2 tasses"), 2);
  ASSERT_EQ(texts.SaveToDB(conn, 2000001, table, errorText), 0);
  // Language 2 is updated and language 3 added, which takes the count from 1 to 2 and not to 3.
  EXPECT_EQ(RowCount(2000001), 2);
  ASSERT_EQ(loaded.LoadFromDB(conn, 2000001, table, errorText), 0);
  EXPECT_EQ(loaded.GetServingSize(2), QStringLiteral("2 tasses"));
  EXPECT_EQ(loaded.GetServingSize(3), QStringLiteral("1 taza"));

  texts.Clear();
  // Saving an object without texts deletes the rows of its key; the repeat finds none to delete
  // and still succeeds.
  ASSERT_EQ(texts.SaveToDB(conn, 2000001, table, errorText), 0);
  EXPECT_EQ(RowCount(2000001), 0);
  ASSERT_EQ(texts.SaveToDB(conn, 2000001, table, errorText), 0);
  EXPECT_TRUE(errorText.isEmpty());
}

TEST_P(MultiLingualDbTest, FailuresAreAppendedAndOnlyLanguageTablesAreNamed) {
  auto conn = Connect();
  QString errorText = QStringLiteral("before;");
  CMultiLingual texts;
  texts.SetServingSize(QStringLiteral("1 cup"), 1);
  EXPECT_EQ(texts.SaveToDB(conn, 5, QStringLiteral("BaseFood"), errorText), 1);
  EXPECT_TRUE(errorText.startsWith(QStringLiteral("before;")));
  EXPECT_TRUE(errorText.contains(QStringLiteral(" CUserLanguage::SaveToDB "))) << errorText.toStdString();

  // With the table gone the load must fail, so no check that needs it can follow.
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DROP TABLE LabelOptionLanguage"));
  errorText = QStringLiteral("before;");
  EXPECT_EQ(texts.LoadFromDB(conn, 5, table, errorText), 1);
  EXPECT_TRUE(errorText.startsWith(QStringLiteral("before;")));
  EXPECT_TRUE(errorText.endsWith(QStringLiteral(" CUserLanguage::LoadFromDB "))) << errorText.toStdString();
}

VARDOLIN_DB_TEST_SUITE(MultiLingualDbTest);

}  // namespace
