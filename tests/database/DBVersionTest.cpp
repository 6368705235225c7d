// The database version record: reading it, its version fields and comparisons.
#include <gtest/gtest.h>

#include "database/DBVersion.h"
#include "database/DaxLayer.h"
#include "support/DbTest.h"

namespace {

TEST(DBVersionFieldsTest, NewRecordIsVersionZero) {
  CDBVersion v;
  EXPECT_EQ(v.GetStructureVersion(), QStringLiteral("0"));
  EXPECT_EQ(v.GetNutrientVersion(), QStringLiteral("0"));
  EXPECT_EQ(v.GetStructureMajor() + v.GetStructureMinor() + v.GetStructureBuild(), 0);
  EXPECT_EQ(v.GetNutrientMajor() + v.GetNutrientMinor() + v.GetNutrientBuild(), 0);
  EXPECT_EQ(v.GetStructureVersionNumber(), 0u);
  EXPECT_EQ(v.GetNutrientVersionNumber(), 0u);
  EXPECT_EQ(v.GetNutrientDate().wYear, 0);
  // A null text counts as version 0, and an equal version is not above.
  EXPECT_FALSE(v.IsStructureVersionAbove(QString()));
  EXPECT_FALSE(v.IsStructureVersionAbove(QStringLiteral("0")));
}

TEST(DBVersionFieldsTest, FieldsOfVersionTexts) {
  struct Case {
    const char* text;
    int major, minor, build;
    unsigned number;
  };
  // The number is major * 1000000 + minor * 1000 + third part, so 10.20.30 gives 10020030. Only
  // the leading digits of a part count (2b is 2, a is 0), and an empty or absent part is 0. With
  // four parts, GetBuildNumber takes the last (10) while VersionNumber uses the third (9). An
  // oversized major stops at 2147483647, and the unsigned product then wraps around to give
  // 4293968297 in all.
  const Case cases[] = {
      {"10.20.30", 10, 20, 30, 10020030u},
      {"10", 10, 0, 0, 10000000u},
      {"", 0, 0, 0, 0u},
      {"8.1.2", 8, 1, 2, 8001002u},
      {"1.25", 1, 25, 0, 1025000u},
      {"10.25", 10, 25, 0, 10025000u},
      {"2b.3x.4y", 2, 3, 4, 2003004u},
      {"a.b.c", 0, 0, 0, 0u},
      {" 7.8.9.10", 7, 8, 10, 7008009u},
      {"1..5", 1, 0, 5, 1005000u},
      {"99999999999.1.1", 2147483647, 1, 1, 2147483647u * 1000000u + 1001u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString t = QString::fromLatin1(c.text);
    EXPECT_EQ(CDBVersion::GetMajorNumber(t), c.major);
    EXPECT_EQ(CDBVersion::GetMinorNumber(t), c.minor);
    EXPECT_EQ(CDBVersion::GetBuildNumber(t), c.build);
    EXPECT_EQ(CDBVersion::VersionNumber(t), c.number);
  }
}

TEST(DBVersionFieldsTest, Comparisons) {
  // Parts are compared as numbers from the left, giving 1, 0 or -1. As plain text 8.1.10 would
  // sort before 8.1.9; here 10 beats 9.
  EXPECT_EQ(CDBVersion::CompareVersionTexts(QStringLiteral("8.1.10"), QStringLiteral("8.1.9")), 1);
  // Absent parts count as 0, so a short text equals its longer form.
  EXPECT_EQ(CDBVersion::CompareVersionTexts(QStringLiteral("8.0.0"), QStringLiteral("8")), 0);
  EXPECT_EQ(CDBVersion::CompareVersionTexts(QStringLiteral("7.9.9"), QStringLiteral("8.0.0")), -1);
  EXPECT_EQ(CDBVersion::CompareVersionTexts(QStringLiteral("9.0"), QStringLiteral("10.0")), -1);  // by number
  EXPECT_EQ(CDBVersion::CompareVersionTexts(QStringLiteral("8.1"), QStringLiteral("8.1.0")), 0);
  // The minor part is a whole number and not a decimal fraction: 10 is above 9.
  EXPECT_EQ(CDBVersion::CompareVersionTexts(QStringLiteral("8.10"), QStringLiteral("8.9")), 1);
}

// The cases from here on need a database connection, which the base fixture supplies; those above
// work on texts and an unloaded record.
class DBVersionTest : public DbTest {};

TEST_P(DBVersionTest, LoadsTheCreatedRecord) {
  auto conn = Connect();
  CDBVersion v;
  // The text set beforehand shows that a successful load, which returns 0, leaves the caller's
  // error text alone.
  QString error = QStringLiteral("kept");
  ASSERT_EQ(v.LoadFromDB(conn, error), 0);
  EXPECT_EQ(error, QStringLiteral("kept"));
  EXPECT_EQ(v.GetStructureVersion(), QStringLiteral("9.2.6"));
  EXPECT_EQ(v.GetStructureVersionNumber(), 9002006u);
  EXPECT_GT(v.GetNutrientDate().wYear, 2000);
  EXPECT_TRUE(v.IsStructureVersionAbove(QStringLiteral("8.0")));
  EXPECT_TRUE(v.IsStructureVersionAbove(QStringLiteral("9.1")));
  // 9.2 is read as 9.2.0, so the stored 9.2.6 is above it. The comparison is strict, which is why
  // 9.2.6 itself gives false below.
  EXPECT_TRUE(v.IsStructureVersionAbove(QStringLiteral("9.2")));
  EXPECT_TRUE(v.IsStructureVersionAbove(QStringLiteral("9.2.5")));
  EXPECT_FALSE(v.IsStructureVersionAbove(QStringLiteral("9.2.6")));
  // The minor part decides before the build is looked at: 2 is above 0, although 6 is below 9.
  EXPECT_EQ(v.CompareStructureVersion(QStringLiteral("9.0.9")), 1);
}

TEST_P(DBVersionTest, ReadsStoredTextsAndDates) {
  auto conn = Connect();
  // Rewrites the existing row so that both versions and one date are known, and the other date is
  // NULL. The date is bound as a parameter. In SYSTEMTIME the third field is the day of the week
  // and the fourth the day, so this is 15 March 2004.
  daxLayer::ExecuteSQLnoResults(
      conn,
      QStringLiteral("UPDATE UDatabaseVersion SET StructureVersion = '8.1.2', NutrientVersion = "
                     "'2.7.0', StructureDate = ?, NutrientDate = NULL"),
      {daxLayer::DateValue(SYSTEMTIME{2004, 3, 0, 15, 10, 30, 0, 0})});
  CDBVersion v, other;
  QString error;
  ASSERT_EQ(v.LoadFromDB(conn, error), 0);
  EXPECT_EQ(v.GetStructureVersion(), QStringLiteral("8.1.2"));
  EXPECT_EQ(v.GetNutrientVersion(), QStringLiteral("2.7.0"));
  EXPECT_EQ(v.GetStructureDate().wYear, 2004);
  EXPECT_EQ(v.GetStructureDate().wDay, 15);
  // A NULL date loads without an error and reads as a SYSTEMTIME of zeros.
  EXPECT_EQ(v.GetNutrientDate(), SYSTEMTIME{});
  // The other record was never loaded and is still at version 0, so 8.1.2 is above it.
  EXPECT_EQ(v.CompareStructureVersion(other), 1);
  EXPECT_EQ(v.CompareNutrientVersion(QStringLiteral("2.7")), 0);
  EXPECT_TRUE(v.IsStructureVersionAbove(QStringLiteral("8.0")));
}

TEST_P(DBVersionTest, MissingRecordFailsWithItsReason) {
  auto conn = Connect();
  // The table stays but has no row, so the query itself works and the load must notice the empty
  // result.
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM UDatabaseVersion"));
  CDBVersion v;
  // The reason is appended, so text the caller has already gathered stays in front of it.
  QString error = QStringLiteral("before: ");
  EXPECT_EQ(v.LoadFromDB(conn, error), 1);
  EXPECT_TRUE(error.startsWith(QStringLiteral("before: No database version record.")));
  EXPECT_TRUE(error.contains(QStringLiteral(" CDBVersion::LoadFromDB ")));
  // A failed load leaves the new record at version 0.
  EXPECT_EQ(v.GetStructureVersion(), QStringLiteral("0"));
}

TEST_P(DBVersionTest, MissingTableFailsWithTheProviderText) {
  auto conn = Connect();
  // Without the table the query itself fails. The return value is 1 as for a missing row, so only
  // the error text tells the two apart.
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DROP TABLE UDatabaseVersion"));
  CDBVersion v;
  QString error;
  EXPECT_EQ(v.LoadFromDB(conn, error), 1);
  EXPECT_TRUE(error.contains(QStringLiteral("ADO Errors: 1"))) << error.toStdString();
}

// A TEST_P suite runs nothing until it is instantiated with parameters, so this line must stay and
// name the fixture class.
VARDOLIN_DB_TEST_SUITE(DBVersionTest);

}  // namespace
