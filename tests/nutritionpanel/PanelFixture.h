#pragma once
// The panel of a recipe seen as a label, built through the generator factory: a recipe of one
// serving of 100 g made of a mix, on the label proxy the panel is generated for.
#include <gtest/gtest.h>

#include "database/Persist.h"
#include "food/BaseFoodInterface.h"
#include "food/ItemFactory.h"
#include "label/Label.h"
#include "label/LabelItem.h"
#include "label/LabelProxy.h"
#include "label/LabelTypes.h"
#include "labeloptions/LabelOption.h"
#include "nutritionpanel/ElementDump.h"
#include "nutritionpanel/LabelGeneratorFactory.h"
#include "nutritionpanel/NutritionFactsPanel.h"
#include "person/PersonTypes.h"
#include "platform/RecordingCanvas.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "support/DbTest.h"
#include "support/ItemBuilders.h"
#include "support/PrintQString.h"

namespace panel_test {
constexpr int kGram = 8;

// The texts of a dump, in drawing order.
inline QStringList TextsOf(const QStringList& dump) {
  QStringList texts;
  for (const QString& line : dump) {
    const int quote = line.indexOf(QLatin1Char('"'));
    if (quote >= 0) texts << line.mid(quote + 1, line.size() - quote - 2);
  }
  return texts;
}
}  // namespace panel_test

class PanelDb : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped()) return;
    CPersist::RegisterPersistProcedures();
    RegisterPersonObjectTypes();
    RegisterLabelObjectTypes();
    conn = Connect();
    QString error;
    ASSERT_TRUE(LoadMeasureInfoList(conn, error)) << error.toStdString();
    // The nutrient lines take their units from the nutrient list.
    ASSERT_TRUE(LoadNutrientInfoList(conn, error)) << error.toStdString();
  }
  void TearDown() override {
    proxy.reset();
    recipe.reset();
    ClearMeasureInfoList();
    ClearNutrientInfoList();
    DbTest::TearDown();
  }

  // The muffin mix: every core nutrient and the vitamins of the standard panel.
  static std::unique_ptr<CBaseFoodInterface> MakeMuffinMix() {
    return IngredientBuilder()
        .Name(QStringLiteral("Muffin mix"))
        .Basis(100)
        .Nutrient(0, 364)
        .Nutrient(17, 12.4)
        .Nutrient(18, 2.1)
        .Nutrient(22, 31)
        .Nutrient(60, 420)
        .Nutrient(2, 55.2)
        .Nutrient(3, 2.4)
        .Nutrient(1, 6.8)
        .Nutrient(25, 150)
        .Nutrient(37, 0.4)
        .Nutrient(47, 120)
        .Nutrient(53, 2.2)
        .Build();
  }

  // A muffin of 100 g: one serving of 100 g whose values are those of the mix.
  void MakeLabel(std::unique_ptr<CLabelOption> option, std::unique_ptr<CBaseFoodInterface> mix = nullptr) {
    if (!mix) mix = MakeMuffinMix();
    recipe = RecipeBuilder()
                 .Name(QStringLiteral("Muffin"))
                 .ServingWeight(100)
                 .Item(std::move(mix), 100, panel_test::kGram)
                 .Build();
    option->SetDefaultNutrientLines();
    option->SetServingSizeText(QStringLiteral("1 muffin"), 1);
    option->SetServingsPerContainerText(QStringLiteral("6"), 1);
    recipe->SetLabelOption(std::move(option));
    CBaseFoodInterfaceFactory factory;
    ObjectKey key(0, 1, ObjLabelProxy);
    std::unique_ptr<CBaseFoodInterface> made = factory.Alloc(ObjLabelProxy, key);
    proxy.reset(dynamic_cast<CLabelProxy*>(made.release()));
    ASSERT_NE(proxy, nullptr);
    proxy->AddLabelItem(std::make_unique<CLabelItemProxy>(recipe->GetKey(), 1, ObjRecipe, recipe.get()));
  }

  daxLayer::ConnectionPtr conn;
  std::unique_ptr<CRecipe> recipe;
  std::unique_ptr<CLabelProxy> proxy;
  platform::RecordingCanvas dc;  // the screen: 96 pixels per inch
};
