/*
 * Checks the in-memory measure list without a database: lookup by key, by position and by typed
 * text, and the search for the measure that matches a nutrient's unit. The list is shared by the
 * whole program, so the fixture empties and refills it around each test.
 */
#include <gtest/gtest.h>

#include "reference/ReferenceLists.h"
#include "support/PrintQString.h"

namespace {
class MeasureListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMeasureInfoList();
    ClearNutrientInfoList();
    // Stored out of key order on purpose: 12, 2, 17, 30. Positions must still follow the keys.
    StoreMeasureInfo(CMeasureInfo(12, 2, 1000.0, QStringLiteral("litre"), QStringLiteral("l")));
    StoreMeasureInfo(CMeasureInfo(2, 2, 15.0, QStringLiteral("tablespoon"), QStringLiteral("TBSP")));
    StoreMeasureInfo(CMeasureInfo(17, 1, 0.001, QStringLiteral("milligram"), QStringLiteral("mg")));
    // Its abbreviation equals the name of measure 2, which makes the text tablespoon ambiguous.
    StoreMeasureInfo(CMeasureInfo(30, 2, 5.0, QStringLiteral("spoon"), QStringLiteral("tablespoon")));
  }
  void TearDown() override {
    ClearMeasureInfoList();
    ClearNutrientInfoList();
  }
};
}  // namespace

TEST_F(MeasureListTest, LookupsByKeyAndPosition) {
  EXPECT_EQ(GetMeasureCount(), 4);
  // A key already in the list is refused and the first record stays.
  EXPECT_FALSE(StoreMeasureInfo(CMeasureInfo(2, 1, 1.0, QStringLiteral("other"), QString())));
  EXPECT_EQ(GetMeasureInfo(2).GetName(), QStringLiteral("tablespoon"));
  // An absent key gives a default record with key 0 and factor -1.0, so callers must check before
  // converting.
  const CMeasureInfo absent = GetMeasureInfo(5);
  EXPECT_EQ(absent.GetMeasureKey(), 0);
  EXPECT_EQ(absent.GetMeasureType(), 0);
  EXPECT_EQ(absent.GetConversionFactor(), -1.0);
  EXPECT_EQ(GetMeasureInfoAt(0).GetMeasureKey(), 2);
  EXPECT_EQ(GetMeasureInfoAt(3).GetMeasureKey(), 30);
  EXPECT_EQ(GetMeasureInfoAt(4).GetMeasureKey(), 0);
}

TEST_F(MeasureListTest, FindByTypedText) {
  EXPECT_EQ(FindMeasureInfo(QStringLiteral(" 12 ")).GetMeasureKey(), 12);
  EXPECT_EQ(FindMeasureInfo(QStringLiteral("tbsp")).GetMeasureKey(), 2);
  // By key, the name or else the abbreviation: 2's name comes before 30's abbreviation.
  EXPECT_EQ(FindMeasureInfo(QStringLiteral("TABLESPOON")).GetMeasureKey(), 2);
  EXPECT_EQ(FindMeasureInfo(QStringLiteral("Spoon")).GetMeasureKey(), 30);
  EXPECT_EQ(FindMeasureInfo(QStringLiteral("bushel")).GetMeasureKey(), 0);
  // A failed search returns the record of key 0. Once one is stored under that key, it comes back
  // instead of the default.
  StoreMeasureInfo(CMeasureInfo(0, 3, 1.0, QStringLiteral("unknown"), QString()));
  EXPECT_EQ(FindMeasureInfo(QStringLiteral("bushel")).GetName(), QStringLiteral("unknown"));
}

TEST_F(MeasureListTest, NutrientUnitMeasure) {
  CNutrientInfo vitaminC;
  vitaminC.Set(401, false, false, QStringLiteral("Vitamin C"), QStringLiteral("Vit C"), QStringLiteral("mg"), 60002, 1);
  CMeasureInfo unit;
  EXPECT_TRUE(vitaminC.GetUnitMeasureInfo(unit));
  EXPECT_EQ(unit.GetMeasureKey(), 17);

  CNutrientInfo kilojoules = vitaminC;
  // Key 129 gets no unit measure even though its unit, copied from vitaminC, is still mg and would
  // match 17.
  kilojoules.SetNutrientKey(129);
  EXPECT_FALSE(kilojoules.GetUnitMeasureInfo(unit));
  // The output held measure 17 from the call before; a failed call resets it to the default.
  EXPECT_EQ(unit.GetMeasureKey(), 0);
  EXPECT_EQ(unit.GetConversionFactor(), -1.0);

  CNutrientInfo noUnit = vitaminC;
  noUnit.SetUnitOfMeasure(QString());
  EXPECT_FALSE(noUnit.GetUnitMeasureInfo(unit));
  CNutrientInfo unknownUnit = vitaminC;
  unknownUnit.SetUnitOfMeasure(QStringLiteral("IU"));
  EXPECT_FALSE(unknownUnit.GetUnitMeasureInfo(unit));
}
