/*
 * Builds the data the XML tests run on: helpers for files, text and fixed dates, ready-made
 * ingredients, and a fixture that prepares the database and the lookup lists. SetUp connects,
 * loads the lists and adds the user nutrient; SaveFixtureItems can then save two ingredients and
 * two recipes, each recipe made from items loaded back by key. The group tree and the nutrient and
 * measure lists live outside the fixture object, so TearDown empties them for the next test.
 */
#include "XmlDbFixture.h"

#include <QDir>
#include <QFile>

#include "food/YieldAdjustment.h"
#include "reference/NutrientInfo.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLDataNode.h"

namespace xmltest {

// Truncation makes a second call with the same name replace the earlier content. The local QFile
// closes on return, so the caller can read the path at once. A failed open marks the test as
// failed but does not end it.
QString WriteTestFile(const QString& folder, const QString& name, const QByteArray& bytes) {
  const QString path = QDir(folder).filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  return path;
}

QString XmlOf(const CXMLDataNode& node) { return QString::fromUtf8(CXMLDataDocument::GetXML(node)); }

SYSTEMTIME Date(int year, int month, int day, int hour) {
  SYSTEMTIME date;
  date.wYear = static_cast<uint16_t>(year);
  date.wMonth = static_cast<uint16_t>(month);
  date.wDay = static_cast<uint16_t>(day);
  date.wHour = static_cast<uint16_t>(hour);
  return date;
}

namespace {

// Works as a plain function for With, and Flour calls it from its own lambda. Both dates get the
// default hour, 10.
template <class Item>
void Dated(Item& item) {
  item.SetCreateDate(Date(2023, 4, 2));
  item.SetModifyDate(Date(2024, 1, 15));
}

}  // namespace

std::unique_ptr<CIngredient> Salt() {
  return IngredientBuilder(kSaltKey)
      .Name(QStringLiteral("Salt"))
      .Basis(100)
      .Nutrient(0, 0)
      .Measure(1, kTeaspoon, 6)
      .With(Dated<CIngredient>)
      .Build();
}

// Holds a value of kUserNutrient, so it can be saved only after SetUp has stored that nutrient. A
// cup weighs 125 g and costs 0.35, which makes 0.28 per 100 g.
std::unique_ptr<CIngredient> Flour() {
  return IngredientBuilder(kFlourKey)
      .Name(QStringLiteral("Flour"))
      .CommonName(QStringLiteral("Wheat flour"))
      .UserCode(QStringLiteral("FL-1"))
      .Basis(100)
      .Nutrient(0, 364)
      .Nutrient(17, 0.98)
      .Nutrient(kUserNutrient, 12.5)
      .Measure(1, kCup, 125)
      .Measure(1, kHundredGrams, 100)
      .Cost(1, kCup, 0.35)
      .Group(101)
      .With([](CIngredient& flour) {
        // The angle brackets, ampersand and line break are characters XML has to escape or keep
        // intact.
        flour.SetMemo(QStringLiteral("Unbleached <type 55>\r\nkeep dry & cool"));
        Dated(flour);
      })
      .Build();
}

// SaveFixtureItems does not save this one; a test that wants it in the database saves it itself.
std::unique_ptr<CIngredient> MakersIngredient() {
  return IngredientBuilder(kMakersKey)
      .Name(QStringLiteral("Butter, salted"))
      .TarqCode(kMakersKey)
      .Basis(227)
      .Nutrient(0, 717)
      .Nutrient(17, 81.11)
      .Measure(1, kTeaspoon, 4.7)
      .With(Dated<CIngredient>)
      .Build();
}

}  // namespace xmltest

using namespace xmltest;

void XmlDb::SetUp() {
  m_zone.Set("UTC");
  DbTest::SetUp();
  // A skip in the base SetUp returns only from that function, so it has to be checked here before
  // connecting.
  if (IsSkipped()) return;
  CPersist::RegisterPersistProcedures();
  CPersist::RegisterOwnerProcedures();
  conn = Connect();
  QString error;
  // A failed ASSERT leaves SetUp at once, and GoogleTest then does not run the test body.
  ASSERT_TRUE(LoadMeasureInfoList(conn, error)) << error.toStdString();
  ASSERT_TRUE(LoadNutrientInfoList(conn, error)) << error.toStdString();
  ASSERT_TRUE(LoadProductList(conn, error)) << error.toStdString();
  ASSERT_TRUE(LoadSupplierList(conn, error)) << error.toStdString();
  ASSERT_TRUE(kvb::LoadYieldInfoList(conn, error)) << error.toStdString();
  ClearBaseFoodGroupTree(true);
  CNutrientInfo lycopene;
  lycopene.Set(kUserNutrient, false, true, QStringLiteral("Lycopene"), QStringLiteral("Lyc"), QStringLiteral("mcg"),
               60003, 90);
  StoreNutrientInfo(lycopene);
  // Stored as well: an item's save refuses a value of a nutrient the database does not define.
  ASSERT_EQ(lycopene.SaveToDB(conn, error), 0) << error.toStdString();
}

// GoogleTest calls this after a skipped or failed SetUp too, when the lists may not have been
// loaded.
void XmlDb::TearDown() {
  ClearBaseFoodGroupTree(true);
  GetHACCPTree().clear();
  ClearNutrientInfoList();
  ClearMeasureInfoList();
  DbTest::TearDown();
}

// The order matters: Dough loads Flour and Salt from the database, and Bread loads Dough and
// Flour, so each must be saved before it is used.
void XmlDb::SaveFixtureItems() {
  auto salt = Salt();
  Save(*salt);
  auto flour = Flour();
  Save(*flour);
  // The salt amount is given as text, a mixed fraction: 1 1/2 teaspoons at 6 g are 9 g, beside 200
  // g of flour.
  auto dough = RecipeBuilder(kDoughKey)
                   .Name(QStringLiteral("Dough"))
                   .Servings(2)
                   .Item(Load<CIngredient>(kFlourKey, ObjIngredient), 200, kGram)
                   .Item(Load<CIngredient>(kSaltKey, ObjIngredient), QStringLiteral("1 1/2"), kTeaspoon)
                   .With([](CRecipe& r) {
                     r.SetCreateDate(Date(2023, 4, 2));
                     r.SetModifyDate(Date(2024, 1, 15));
                   })
                   .Build();
  Save(*dough);
  auto bread = RecipeBuilder(kBreadKey)
                   .Name(QStringLiteral("Bread"))
                   .Servings(4)
                   .Item(Load<CRecipe>(kDoughKey, ObjRecipe), 1, kServing)
                   .Item(Load<CIngredient>(kFlourKey, ObjIngredient), 50, kGram)
                   .CookedYield(2, 85, 0)
                   .Measure(1, kServing, 180, 2)
                   .Group(12)
                   .YieldAdjustment(1, 2, 5, CYield::kPercent)
                   .With([](CRecipe& r) {
                     r.SetMemo(QStringLiteral("Family recipe.\r\nBake on the middle rack."));
                     r.SetPreparationTime(QStringLiteral("20 min"));
                     r.SetCookTime(QStringLiteral("35 min"));
                     r.SetCookTemperature(QStringLiteral("220 C"));
                     r.SetPreparationInstructions(QStringLiteral("Knead <well>.\r\nLet rise twice."));
                     r.PutStoredValue(kUserNutrient, 2.5);
                     r.GetAllergenStatementInfo().SetText(QStringLiteral("Contains wheat."), 1);
                     // The note goes to a line by position, so reordering the Item calls above
                     // would move it.
                     if (CFoodlistItem* flourLine = r.GetItem(1)) flourLine->SetNote(QStringLiteral("for dusting"));
                     r.SetCreateDate(Date(2023, 4, 2));
                     r.SetModifyDate(Date(2024, 1, 15));
                   })
                   .Recalculated()
                   .Build();
  Save(*bread);
}
