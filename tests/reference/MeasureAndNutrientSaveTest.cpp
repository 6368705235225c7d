/*
 * Checks measure lookup by typed text and the saving of nutrient definitions against a test
 * database. The loaders fill lists that live outside the fixture, and lookups and error reports
 * then read those lists. Some results therefore depend on whether a list was loaded earlier in the
 * same test.
 */
#include <gtest/gtest.h>

#include "RefTestSupport.h"
#include "reference/MeasureText.h"
#include "reference/NutrientInfo.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "support/DbTest.h"

using daxLayer::ExecuteSQLnoResults;

class MeasureAndNutrientSaveTest : public DbTest {
 protected:
  // The lists outlive a test, so they are emptied here; otherwise the next test would find
  // measures and nutrients it never loaded.
  void TearDown() override {
    ClearNutrientInfoList();
    ClearMeasureInfoList();
    DbTest::TearDown();
  }
};

TEST_P(MeasureAndNutrientSaveTest, MeasuresByText) {
  auto conn = Connect();
  // A name that itself ends in s, to try the handling of plurals.
  ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO UMeasureInfo (MeasureKey, Name, AbbreviatedName, Type, "
                                           "ConversionFactor) VALUES (50, 'Glasses', 'gls', 3, 1)"));
  QString error;
  ASSERT_TRUE(LoadMeasureInfoList(conn, error)) << error.toStdString();
  struct Case {
    const char* text;
    // The key expected for the text; 0 means no match. Digits are taken as a key once blanks are
    // trimmed, and letter case does not matter. Glasses matches as a whole, but Glasse finds
    // nothing.
    int key;
  } cases[] = {{"12", 12}, {" 12 ", 12}, {"", 0},       {"  ", 0},       {"Cups", 3},   {"CUP", 3},
               {"tsp", 1}, {"TBSP", 2},  {"fl oz", 10}, {"Glasses", 50}, {"Glasse", 0}, {"nothing", 0}};
  for (const Case& c : cases) EXPECT_EQ(FindMeasureKey(QString::fromUtf8(c.text)), c.key) << c.text;
  EXPECT_EQ(GetMeasureInfo(8).GetName(), QStringLiteral("Gram"));
}

TEST_P(MeasureAndNutrientSaveTest, SavingNutrientDefinitions) {
  auto conn = Connect();
  QString error;
  CNutrientInfo nutrient;
  nutrient.Set(-1, false, true, QStringLiteral("Vitamin Q"), QStringLiteral("Vit Q"), QStringLiteral("mg"), 60006, 900);
  ASSERT_EQ(nutrient.SaveToDB(conn, error), 0) << error.toStdString();
  EXPECT_GE(nutrient.GetNutrientKey(), 2000000);
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT * FROM UNutrientInfo WHERE NutrientKey = ? AND Name = 'Vitamin Q'"),
                      {nutrient.GetNutrientKey()}),
            1);

  // 1016 is always saved as calculated.
  CNutrientInfo net = nutrient;
  net.Set(1016, false, false, QStringLiteral("Net Carbohydrate"), QString(), QStringLiteral("g"), 60003, 150);
  // Both flags were passed as false, so the 1 read back below comes from the key alone.
  ASSERT_EQ(net.SaveToDB(conn, error), 0);
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn, QStringLiteral("SELECT IsCalculated FROM UNutrientInfo WHERE NutrientKey = 1016"));
  EXPECT_EQ(rs->Value(0).toInt(), 1);

  // An existing row of key 0 is refused with the one message.
  CNutrientInfo energy = nutrient;
  energy.SetNutrientKey(0);
  EXPECT_EQ(energy.SaveToDB(conn, error), 1);
  EXPECT_EQ(error, QStringLiteral("primary key is less than 0"));

  // A name another nutrient has: the report names both when the definitions are loaded.
  CNutrientInfo twin = nutrient;
  // With key -1 the twin counts as new, and its name differs from the stored one only in letter
  // case.
  twin.SetNutrientKey(-1);
  twin.SetName(QStringLiteral("vitamin q"));
  EXPECT_EQ(twin.SaveToDB(conn, error), 2);
  EXPECT_TRUE(error.endsWith(QStringLiteral(" Failed to save nutrient because there is an existing nutrient.\r\n")))
      << error.toStdString();
  ASSERT_TRUE(LoadNutrientInfoList(conn, error));
  // Sets the key again so that the second attempt also starts as a new nutrient, whatever the
  // first one left behind.
  twin.SetNutrientKey(-1);
  EXPECT_EQ(twin.SaveToDB(conn, error), 2);
  // The name is quoted as the twin spells it, while the key is that of the nutrient already
  // stored.
  EXPECT_TRUE(error.contains(
      QStringLiteral("Existing nutrient has name - vitamin q and key - %1.").arg(nutrient.GetNutrientKey())))
      << error.toStdString();
}

VARDOLIN_DB_TEST_SUITE(MeasureAndNutrientSaveTest);
