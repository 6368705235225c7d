// The United States aggregate panel of a label of muffins side by side, built through
// the generator factory and dumped as an element tree.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "nutritionpanel/ElementDump.h"
#include "nutritionpanel/NutritionFactsPanel.h"
#include "nutritionpanel/us/USAggregate.h"
#include "support/PrintQString.h"

using namespace nutritionpanel;

class USAggregatePanelDb : public PanelDb {
 protected:
  // A dual label of the products: the second muffin holds 1 g more fat and 10 mg more
  // cholesterol than the first.
  void MakeDualLabel(int products) {
    CBaseFoodInterfaceFactory factory;
    ObjectKey key(0, 1, ObjLabel);
    label.reset(dynamic_cast<CLabel*>(factory.Alloc(ObjLabel, key).release()));
    ASSERT_NE(label, nullptr);
    auto option = CreateLabelOption(0, 5);
    option->SetDefaultNutrientLines();
    label->SetLabelOption(std::move(option));
    const double fats[] = {2, 3, 4};
    const double cholesterols[] = {20, 30, 40};
    for (int i = 0; i < products; ++i) {
      auto mix = IngredientBuilder()
                     .Name(QStringLiteral("Mix %1").arg(i))
                     .Basis(100)
                     .Nutrient(0, 300)
                     .Nutrient(17, fats[i])
                     .Nutrient(18, 1)
                     .Nutrient(22, cholesterols[i])
                     .Nutrient(60, 400)
                     .Nutrient(1, 6)
                     .Nutrient(25, 150)
                     .Build();
      auto muffin = RecipeBuilder()
                        .Name(i == 0 ? QStringLiteral("Mix") : QStringLiteral("Prepared"))
                        .ServingWeight(100)
                        .Item(std::move(mix), 100, kGram)
                        .Build();
      auto item = std::make_unique<CLabelItem>(muffin->GetKey(), 1, ObjRecipe, muffin->Clone());
      item->Initialize();
      label->AddLabelItem(std::move(item));
    }
  }
  QStringList Generate() {
    if (!label || panel.GenerateLabel(&dc, *label, 1.0) != 1 || !panel.GetRoot()) return {};
    return DumpElementTree(*panel.GetRoot(), dc);
  }
  void TearDown() override {
    label.reset();
    PanelDb::TearDown();
  }
  std::unique_ptr<CLabel> label;
  CNutritionFactsPanel panel;
};

TEST_P(USAggregatePanelDb, DumpAll) {
  for (int products : {3, 1}) {
    MakeDualLabel(products);
    const QStringList dump = Generate();
    std::cout << "PRODUCTS " << products << "\n" << dump.join(QLatin1Char('\n')).toStdString() << "\n";
  }
}

VARDOLIN_DB_TEST_SUITE(USAggregatePanelDb);
