/*
 * Exercises CPersist's report image, application text and nutrient calls against a database,
 * taking each from a normal run to a failure forced by dropping its table. Every test works
 * through the connection opened in SetUp and checks the return code, the resulting data and the
 * caller's error string. The codes differ: SaveReportImage returns 1 on success and 0 on failure,
 * while the two loaders return 0 on success and 1 on failure.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <map>

#include "PersistTestSupport.h"

using namespace persisttest;

namespace {

// Stand-in with the operations of the reference lists' nutrient list.
struct NutrientList {
  std::map<int, double> values;
  // Joins the keys in ascending map order, so 203, 204 and 999 give "203,204,999"; an empty map
  // gives an empty string.
  QString GetKeysText() const {
    QStringList keys;
    for (const auto& [k, v] : values) keys << QString::number(k);
    return keys.join(QLatin1Char(','));
  }
  void Clear() { values.clear(); }
  void SetValue(int key, double value) { values[key] = value; }
};

}  // namespace

class PersistReferenceTest : public PersistTest {
 protected:
  void SetUp() override {
    PersistTest::SetUp();
    // A skip raised in the base SetUp only returns from that function, so without this check
    // Connect would still run.
    if (IsSkipped()) return;
    c = Connect();
  }
  daxLayer::ConnectionPtr c;
};

TEST_P(PersistReferenceTest, ReportImageIsAddedThenReplaced) {
  QString error = QStringLiteral("kept");
  // The explicit length keeps the bytes after the embedded NUL; without it the array would stop
  // after four bytes.
  const QByteArray first("\x89PNG\0first", 10);
  const CPersist::ReportRowKeys keys{3, 2000001, 2, 2};
  EXPECT_EQ(CPersist::SaveReportImage(c, keys, 2, first, error), 1);
  EXPECT_EQ(CPersist::SaveReportImage(c, keys, 1, QByteArray("header"), error), 1);
  // Image 2 is saved again under the same keys, so the query below finds two rows, not three, with
  // the new bytes in the second.
  EXPECT_EQ(CPersist::SaveReportImage(c, keys, 2, QByteArray("second"), error), 1);
  // A report of another data type or document under the same report key keeps its own image.
  EXPECT_EQ(CPersist::SaveReportImage(c, {3, 2000001, 1, 2}, 2, first, error), 1);
  EXPECT_EQ(CPersist::SaveReportImage(c, {3, 2000001, 2, 3}, 2, first, error), 1);
  EXPECT_EQ(error, QStringLiteral("kept"));
  auto rs = daxLayer::ExecuteSQLwithResults(
      c, "SELECT ImageEnum, ImageData FROM ReportImage WHERE DataType = 2 AND DocumentType = 2 ORDER BY ImageEnum");
  ASSERT_EQ(rs->RecordCount(), 2);
  EXPECT_EQ(rs->Value(1).toByteArray(), QByteArray("header"));
  rs->MoveNext();
  EXPECT_EQ(rs->Value(1).toByteArray(), QByteArray("second"));
  // Both rows were saved with the same bytes, so checking the first needs no ORDER BY.
  rs = daxLayer::ExecuteSQLwithResults(c, "SELECT ImageData FROM ReportImage WHERE DataType = 1 OR DocumentType = 3");
  ASSERT_EQ(rs->RecordCount(), 2);
  EXPECT_EQ(rs->Value(0).toByteArray(), first);

  Exec(c, "DROP TABLE ReportImage");
  EXPECT_EQ(CPersist::SaveReportImage(c, keys, 2, first, error), 0);
  EXPECT_FALSE(error.startsWith(QStringLiteral("kept")));
  EXPECT_TRUE(error.contains(QStringLiteral("ADO Errors: 1\r\n")));
}

TEST_P(PersistReferenceTest, ApplicationTextsKeepOneEntryPerCategory) {
  Exec(c, "DELETE FROM UApplicationText");
  Exec(
      c,
      "INSERT INTO UApplicationText (TextCategory, Text) VALUES (5, 'first'), (9, 'nine'), (5, 'later'), (NULL, NULL)");
  QVector<CPersist::ApplicationTextRecord> texts{{1, QStringLiteral("cleared")}};
  QString error;
  EXPECT_EQ(CPersist::LoadApplicationTexts(c, texts, error), 0);
  // Four rows give three records: the two for category 5 merge and the preset entry is gone. The
  // size is checked before the map is filled, because the map would hide duplicates.
  ASSERT_EQ(texts.size(), 3);
  QMap<int, QString> byCategory;
  for (const auto& t : texts) byCategory.insert(t.TextCategory, t.Text);
  EXPECT_EQ(byCategory.value(5), QStringLiteral("later"));
  EXPECT_EQ(byCategory.value(9), QStringLiteral("nine"));
  // The row with a NULL category is loaded as -1.
  EXPECT_TRUE(byCategory.contains(-1));
  Exec(c, "DROP TABLE UApplicationText");
  error = QStringLiteral("dropped");
  EXPECT_EQ(CPersist::LoadApplicationTexts(c, texts, error), 1);
  EXPECT_FALSE(error.startsWith(QStringLiteral("dropped")));
}

TEST_P(PersistReferenceTest, NutrientsLoadAllOrTheListedOnes) {
  const struct {
    int key;
    QVariant value;
  } rows[] = {{203, 1.25}, {204, 2.5}, {205, 3.0}, {502, 9.0}, {2000100, 4.75}, {301, QVariant()}};
  for (const auto& r : rows)
    Exec(c, "INSERT INTO BaseFoodNutrientData (NutrientRefNum, NutrientKey, NutrientValue) VALUES (1001, ?, ?)",
         {r.key, r.value});
  // Reuses key 203 under another reference number, so a load that ignored the number could return
  // 8 instead of 1.25.
  Exec(c, "INSERT INTO BaseFoodNutrientData (NutrientRefNum, NutrientKey, NutrientValue) VALUES (1002, 203, 8)");

  NutrientList all;
  QString error;
  EXPECT_EQ(CPersist::LoadNutrients(c, error, all, 1001, false), 0);
  // Key 502 is left out of a full load, and the NULL value of 301 becomes -1.
  EXPECT_EQ(all.values, (std::map<int, double>{{203, 1.25}, {204, 2.5}, {205, 3.0}, {301, -1.0}, {2000100, 4.75}}));

  NutrientList some;
  // Key 999 has no row, so it must vanish from the list rather than keep its 0.
  some.values = {{203, 0}, {204, 0}, {999, 0}};
  EXPECT_EQ(CPersist::LoadNutrients(c, error, some, 1001, true), 0);
  // The maker's values are stored as plain amounts: protected or not, they come back unchanged.
  EXPECT_EQ(some.values, (std::map<int, double>{{203, 1.25}, {204, 2.5}}));
  EXPECT_TRUE(error.isEmpty());
}

TEST_P(PersistReferenceTest, NutrientFailureAppendsItsNameWithoutProviderErrors) {
  Exec(c, "DROP TABLE BaseFoodNutrientData");
  NutrientList list;
  list.values = {{203, 1}};
  QString error = QStringLiteral("before|");
  EXPECT_EQ(CPersist::LoadNutrients(c, error, list, 1001, false), 1);
  EXPECT_TRUE(error.startsWith(QStringLiteral("before|dax ")));
  EXPECT_TRUE(error.endsWith(QStringLiteral(" CPersist::LoadNutrients"))) << error.toStdString();
  // The preset entry is gone even though the load failed.
  EXPECT_TRUE(list.values.empty());
}

VARDOLIN_DB_TEST_SUITE(PersistReferenceTest);
