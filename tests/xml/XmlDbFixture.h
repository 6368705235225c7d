#pragma once
// The database fixture of the XML tests: a fresh database on each backend with the reference
// lists the readers and writers look things up in, one user nutrient, and the items of the
// golden files (saved with fixed keys and dates, so that files written from them never
// change). Dates are local dates in files; the fixture runs in UTC so that the golden files
// hold the dates the items were given.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "database/Persist.h"
#include "food/Ingredient.h"
#include "food/Recipe.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "settings/PersistOwners.h"
#include "support/DbTest.h"
#include "support/ItemBuilders.h"
#include "support/LocalTimeZone.h"

class CXMLDataNode;

namespace xmltest {

constexpr int kUserNutrient = 2000001;
constexpr int kSaltKey = 2000101;
constexpr int kFlourKey = 2000102;
constexpr int kDoughKey = 2000201;
constexpr int kBreadKey = 2000202;
constexpr int kMakersKey = 4021;
constexpr int kLabelKey = 2000301;
// Measures of the reference data.
constexpr int kTeaspoon = 1;
constexpr int kCup = 3;
constexpr int kHundredGrams = 5;
constexpr int kGram = 8;
constexpr int kServing = 31;

SYSTEMTIME Date(int year, int month, int day, int hour = 10);

// The item elements of every kind, as the importer selects them.
inline const QStringList kAllTypes{QStringLiteral("//nutrientNode"), QStringLiteral("//recipe"),
                                   QStringLiteral("//ingredient"), QStringLiteral("//person"),
                                   QStringLiteral("//label")};

// The element's text as a file holds it.
QString XmlOf(const CXMLDataNode& node);

// Writes the bytes to the file of the name in the folder (made or emptied); its path.
QString WriteTestFile(const QString& folder, const QString& name, const QByteArray& bytes);

// A user ingredient: a plain one (Salt) and one with a value of the user nutrient (Flour).
std::unique_ptr<CIngredient> Salt();
std::unique_ptr<CIngredient> Flour();
// A maker's ingredient (maker's code 4021, not in group 110).
std::unique_ptr<CIngredient> MakersIngredient();

}  // namespace xmltest

class XmlDb : public DbTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Saves Salt, Flour, Dough (made of both) and Bread (Dough and Flour, with a memo, a group, a
  // cooked yield, an adjustment and preparation texts).
  void SaveFixtureItems();
  template <class Item>
  std::unique_ptr<Item> Load(int key, int type) {
    CBaseFoodInterfaceFactory factory;
    ObjectKey objectKey(key, 1, type);
    int status = -1;
    auto item = factory.AllocAndLoadFromDB(objectKey, false, conn, &status, nullptr);
    EXPECT_TRUE(item) << factory.GetErrorText().toStdString();
    return std::unique_ptr<Item>(dynamic_cast<Item*>(item.release()));
  }
  void Save(CBaseFoodInterface& item) {
    QString error;
    ASSERT_EQ(item.SaveToDB(conn, error), 0) << error.toStdString();
  }

  daxLayer::ConnectionPtr conn;

 private:
  // UTC for the test, the process's own zone back once the fixture is gone.
  testsupport::LocalTimeZone m_zone;
};
