/*
 * Checks how numeric field keys turn into field records, headings and selection lists. A key
 * carries its variant as an offset on the plain nutrient key, so 20129 is nutrient 129 in variant
 * 20000. The first tests fill the shared nutrient list by hand and need no database, and the
 * country merge works on literal lists alone. The database tests load the field catalogue and then
 * the nutrients before building the lists from label rows. Since the nutrient list outlives a
 * single test, both fixtures clear it on teardown.
 */
#include <gtest/gtest.h>

#include "importexport/FieldLists.h"
#include "importexport/FieldLookup.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "support/DbTest.h"

namespace {

// The third argument to Set is true only above 2000000, so 2000001 gets it and 2000000 would not.
CNutrientInfo Nutrient(int key, const char* name, const char* unit) {
  CNutrientInfo n;
  n.Set(key, false, key > 2000000, QString::fromUtf8(name), QString(), QString::fromUtf8(unit), 0, 0);
  return n;
}

// Supplies a small known nutrient list. Clearing before storing as well as afterwards keeps
// entries left by other tests from changing the lookups.
class NutrientFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearNutrientInfoList();
    StoreNutrientInfo(Nutrient(129, "Kilojoules", "kJ"));
    StoreNutrientInfo(Nutrient(203, "Protein", "g"));
    StoreNutrientInfo(Nutrient(318, "Vitamin A", "IU"));
    StoreNutrientInfo(Nutrient(2000001, "Lutein", "mcg"));
    StoreNutrientInfo(Nutrient(9999, "Unitless", ""));
  }
  void TearDown() override { ClearNutrientInfoList(); }
};

TEST_F(NutrientFieldTest, NutrientVariantsDecodeToTheirNutrient) {
  struct Case {
    int key;
    int fieldKey, classType;  // GetFieldInfo
    const char* desc;
    int listedKey;  // GetListedFieldInfo
    const char* listedDesc;
    bool nutrientOfListed;  // GetNutrientKey on the listed record
  };
  // GetFieldInfo strips the offset and reports the variant as the class type: 40203 gives key 203
  // with class 7. GetListedFieldInfo keeps the full key and may add a suffix, as in "Protein
  // RCMD". Nutrient 555 is not stored, so 20555 still decodes to 555 but has an empty description.
  const Case cases[] = {
      {129, 129, 1, "Kilojoules", 129, "Kilojoules", true},
      {20129, 129, 5, "Kilojoules", 20129, "Kilojoules", true},
      {30129, 129, 6, "Kilojoules", 30129, "Kilojoules %DV", true},
      {40203, 203, 7, "Protein", 40203, "Protein RCMD", true},
      {50129, 129, 8, "Kilojoules", 50129, "Kilojoules", false},
      {9999, 9999, 1, "Unitless", 9999, "Unitless", true},
      {2000001, 2000001, 1, "Lutein", 2000001, "Lutein", true},
      {-7, -7, 1, "", -7, "", true},  // a negative key is a nutrient the list lacks
      {20555, 555, 5, "", 20555, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const CVDFieldInfo field = GetFieldInfo(c.key);
    EXPECT_EQ(field.GetFieldKey(), c.fieldKey);
    EXPECT_EQ(field.GetFieldClassType(), c.classType);
    EXPECT_EQ(field.GetFieldDataType(), 0);
    EXPECT_EQ(field.GetFieldDesc(), QString::fromUtf8(c.desc));
    int nutrient = 0;
    EXPECT_TRUE(field.GetNutrientKey(nutrient));  // the plain key of every variant
    EXPECT_EQ(nutrient, c.fieldKey);

    const CVDFieldInfo listed = GetListedFieldInfo(c.key);
    EXPECT_EQ(listed.GetFieldKey(), c.listedKey);
    EXPECT_EQ(listed.GetFieldClassType(), c.classType);
    EXPECT_EQ(listed.GetFieldDesc(), QString::fromUtf8(c.listedDesc));
    EXPECT_EQ(listed.GetNutrientKey(nutrient), c.nutrientOfListed);
    if (!c.nutrientOfListed) {
      // A refused lookup overwrites the output with -1; the 129 left by the earlier call for key
      // 50129 must not survive.
      EXPECT_EQ(nutrient, -1);
    }
  }
  EXPECT_TRUE(GetFieldInfo(2000001).IsUserNutrientField());
  EXPECT_EQ(MakePercentOfRecommendationField(203).GetFieldKey(), 50203);
}

TEST_F(NutrientFieldTest, HeadingsOfNutrientFields) {
  // The unit appears for plain, 20000 and 40000 keys, with no space after RCMD. Keys in the 30000
  // and 50000 ranges show none, and an empty unit leaves out the brackets, as 9999 shows.
  const std::pair<int, const char*> cases[] = {
      {203, "Protein (g)"},       {20203, "Protein (g)"},         {30318, "Vitamin A %DV"},
      {40203, "Protein RCMD(g)"}, {40129, "Kilojoules RCMD(kJ)"}, {50203, "Protein"},
      {9999, "Unitless"},         {2000001, "Lutein (mcg)"},      {65000, "Undefined"},
  };
  for (const auto& [key, heading] : cases) EXPECT_EQ(GetFieldHeading(key), QString::fromUtf8(heading)) << key;
}

TEST(FieldListsTest, CountryListsMergeCommonFieldsFirst) {
  // The shared keys 20203 and 20205 stand in opposite orders in the two lists. The merged result
  // follows the United States order for them, then adds fields found in one country only, with
  // that country as suffix.
  const FieldList us = {CVDFieldInfo(20203, "Protein", 0, 5), CVDFieldInfo(20204, "Fat", 0, 5),
                        CVDFieldInfo(20205, "Carbs", 0, 5)};
  const FieldList canada = {CVDFieldInfo(20205, "Carbs", 0, 5), CVDFieldInfo(20306, "Potassium", 0, 5),
                            CVDFieldInfo(20203, "Protein", 0, 5)};
  FieldList merged;
  CVDFieldLists::MergeCountryFieldLists(merged, us, canada);
  QStringList descriptions;
  for (const CVDFieldInfo& f : merged) descriptions << f.GetFieldDesc();
  EXPECT_EQ(descriptions, (QStringList{"Protein", "Carbs", "Fat US", "Potassium Canada"}));
}

// The lists built from a created database's catalogue.
class FieldListsDbTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip raised in the base SetUp only returns from that function, so this one must stop by
    // itself before it connects.
    if (IsSkipped()) return;
    auto conn = Connect();
    QString error;
    ASSERT_TRUE(LoadFieldInfoList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadNutrientInfoList(conn, error)) << error.toStdString();
    // Protein on both labels, vitamin A only as %DV (a vitamin), kilojoules only in Canada.
    const std::vector<LabelFieldRow> us = {
        {1, 0, true}, {25, kLabelVitaminsAndMinerals, true}, {-1, 0, false}, {17, 0, true}};
    const std::vector<LabelFieldRow> canada = {{1, 0, true}, {129, 0, false}, {25, kLabelVitaminsAndMinerals, true}};
    lists.Build(us, canada);
  }
  void TearDown() override {
    ClearNutrientInfoList();
    DbTest::TearDown();
  }
  CVDFieldLists lists;
};

TEST_P(FieldListsDbTest, GeneralFieldsComeFromTheCatalogue) {
  EXPECT_EQ(GetFieldInfo(10000).GetFieldDesc(), QStringLiteral("Name"));
  EXPECT_EQ(GetFieldInfo(10003).GetFieldDataType(), 1);
  for (int absent : {19999, 65000, 2000000}) {
    SCOPED_TRACE(absent);
    const CVDFieldInfo field = GetFieldInfo(absent);
    // Key 0 is also a real field, Calories, so the description is what tells an absent key apart.
    // The heading for 19999 therefore must not be looked up through the returned key.
    EXPECT_EQ(field.GetFieldKey(), 0);  // not the asked key
    EXPECT_EQ(field.GetFieldDesc(), QStringLiteral("Undefined"));
  }
  EXPECT_EQ(GetListedFieldInfo(65000).GetFieldDesc(), QStringLiteral("Undefined"));
  EXPECT_EQ(GetFieldHeading(10000), QStringLiteral("Name"));
  EXPECT_EQ(GetFieldHeading(40001), QStringLiteral("Protein RCMD(g)"));
  EXPECT_EQ(GetFieldHeading(0), QStringLiteral("Calories (kcal)"));
  EXPECT_EQ(GetFieldHeading(19999), QStringLiteral("Undefined"));  // not nutrient 0
}

TEST_P(FieldListsDbTest, TheListsOfEachKind) {
  // Kinds without a list give a null pointer, a count of 0 and a field with key -1, unlike the key
  // 0 that GetFieldInfo returns for an absent key.
  EXPECT_EQ(lists.GetFieldList(8), nullptr);
  EXPECT_EQ(lists.GetFieldList(12), nullptr);
  EXPECT_EQ(lists.GetFieldCount(8), 0);
  EXPECT_EQ(lists.GetField(8, 0).GetFieldKey(), -1);
  const int items = lists.GetFieldCount(0);
  ASSERT_GT(items, 10);
  // Recipe fields, then every item field; person summary fields, then the person fields.
  EXPECT_EQ(lists.GetFieldCount(2), items + 20);
  EXPECT_EQ(lists.GetField(2, 20).GetFieldKey(), lists.GetField(0, 0).GetFieldKey());
  EXPECT_EQ(lists.GetFieldCount(10), 27 + 4);
  EXPECT_EQ(lists.GetFieldCount(11), 4 + 1);
  EXPECT_EQ(lists.GetField(11, 4).GetFieldKey(), 17000);
  EXPECT_EQ(lists.GetFieldCount(1), GetNutrientCount());
  EXPECT_EQ(lists.GetFieldCount(7), GetNutrientCount());
  EXPECT_EQ(lists.GetField(7, 0).GetFieldKey(), 40000 + GetNutrientInfoAt(0).GetNutrientKey());

  // Label values: protein without suffix, kilojoules only in Canada, no vitamin A (a vitamin),
  // nothing after the end row of the United States label.
  QStringList values;
  for (const CVDFieldInfo& f : *lists.GetFieldList(5)) values << QString::number(f.GetFieldKey()) + f.GetFieldDesc();
  EXPECT_EQ(values, (QStringList{"20001Protein", "20129Kilojoules Canada"}));
  QStringList dvs;
  for (const CVDFieldInfo& f : *lists.GetFieldList(6)) dvs << QString::number(f.GetFieldKey());
  // Protein and vitamin A are flagged true in both label rows and appear once each; kilojoules,
  // flagged false, gets no %DV entry.
  EXPECT_EQ(dvs, (QStringList{"30001", "30025"}));

  CVDFieldInfo found;
  ASSERT_TRUE(lists.FindField(10000, found));
  EXPECT_EQ(found.GetFieldClassType(), 0);  // list 0 comes before list 2
  // Keys in the 50000 range belong to kind 8, which has no list, so the search finds nothing.
  EXPECT_FALSE(lists.FindField(50001, found));
}

TEST_P(FieldListsDbTest, ListBoxLinesSkipUnknownKeysAndShortenLongOnes) {
  CVDFieldInfo name;
  ASSERT_TRUE(lists.FindField(10000, name));
  CLongVector keys(QStringLiteral("10000,123456,30025"));
  // A length of 0 means no limit. The unknown key 123456 is dropped without leaving a blank line,
  // so two items remain from three keys.
  const QList<ComboItem> items = lists.FieldListBoxItems(keys, 0);
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0], (ComboItem{name.GetFieldDesc(), 10000}));
  EXPECT_EQ(items[1], (ComboItem{QStringLiteral("Vitamin A %DV"), 30025}));
  const int length = static_cast<int>(name.GetFieldDesc().size());
  // Text is shortened once it reaches the limit, not only beyond it: a four-letter name with limit
  // 4 becomes its first letter plus "...", while limit 5 leaves it whole.
  EXPECT_EQ(lists.FieldListBoxItems(keys, length)[0].text, name.GetFieldDesc().left(length - 3) + "...");
  EXPECT_EQ(lists.FieldListBoxItems(keys, length + 1)[0].text, name.GetFieldDesc());
}

TEST_P(FieldListsDbTest, TheLabelOptionsGiveTheLabelFields) {
  const std::vector<LabelFieldRow> us = LabelFieldRows(0), canada = LabelFieldRows(1);
  ASSERT_FALSE(us.empty());
  ASSERT_FALSE(canada.empty());
  // Fills the shared lists that FieldLists returns, not the fixture's own member, from the stored
  // label options.
  BuildFieldLists();
  const CVDFieldLists& built = FieldLists();
  EXPECT_GT(built.GetFieldCount(5), 0);
  EXPECT_GT(built.GetFieldCount(6), 0);
  CVDFieldInfo protein;
  EXPECT_TRUE(CVDFieldLists::FindFieldInList(*built.GetFieldList(5), 20001, protein));  // on both labels
  EXPECT_EQ(protein.GetFieldDesc(), QStringLiteral("Protein"));
  // The shared lists would otherwise stay filled for later tests. The reference above points at
  // the same object, so it must not be read for fields after this.
  FieldLists().Clear();
}

VARDOLIN_DB_TEST_SUITE(FieldListsDbTest);

}  // namespace
