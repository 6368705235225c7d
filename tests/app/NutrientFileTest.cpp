#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/AppTestSupport.h"
#include "app/NutrientFile.h"
#include "reference/NutrientSelection.h"
#include "reference/ReferenceLists.h"

namespace {
class NutrientFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearNutrientInfoList();
    for (int key : {205, 208, 301}) {
      CNutrientInfo n;
      n.SetNutrientKey(key);
      n.SetName(QStringLiteral("N%1").arg(key));
      StoreNutrientInfo(n);
    }
  }
  void TearDown() override { ClearNutrientInfoList(); }

  QString Write(const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("list.nut"));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
  }
  QTemporaryDir dir;
};
}  // namespace

TEST_F(NutrientFileTest, ReadsLimitAndKeysInOrder) {
  struct Case {
    const char* bytes;
    QList<int> keys;
    int limit;
  } cases[] = {
      {"[5]\n205\n208\n999\n", {205, 208}, 5},   // an unknown key is skipped
      {"[5]\r\n208\r\n205\r\n", {208, 205}, 5},  // CR LF
      {"205\n[3]\n", {205}, 3},                  // a last limit line adds no key
      {"205\n[7\n208\n", {205, 208}, 0},         // no ']': limit 0
      {"[2]\n[9]\n301\n", {301}, 2},             // the line after a limit is a key line ("[9]" reads as 0)
      {"", {}, 0},                               // empty file
      {"  301abc\nxyz\n", {301}, 0},             // leading digits only; no digits read as 0
  };
  for (const Case& c : cases) {
    CNutrientSelection selection(true);
    selection.AddNutrient(301);
    ASSERT_TRUE(nutrientfile::Read(selection, Write(c.bytes))) << c.bytes;
    const CLongVector& got = selection.GetSelectedKeys();
    EXPECT_EQ(QList<int>(got.begin(), got.end()), c.keys) << c.bytes;
    EXPECT_EQ(selection.GetMaxCount(), c.limit) << c.bytes;
  }
}

TEST_F(NutrientFileTest, AMissingFileLeavesTheSelectionAndWritingKeepsKnownKeys) {
  CNutrientSelection selection(true);
  selection.AddNutrient(208);
  EXPECT_FALSE(nutrientfile::Read(selection, dir.filePath(QStringLiteral("none.nut"))));
  EXPECT_EQ(selection.GetCount(), 1);

  CLongVector keys;
  for (int k : {301, 12345, 205}) keys.Add(k);
  const QString path = dir.filePath(QStringLiteral("out.nut"));
  ASSERT_TRUE(nutrientfile::Write(keys, path));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("301\r\n205\r\n"));
  EXPECT_FALSE(nutrientfile::Write(keys, dir.filePath(QStringLiteral("no/such/folder/x.nut"))));
}
