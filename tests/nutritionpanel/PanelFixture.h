#pragma once
// A recipe seen as a label, for panels built through the generator factory and dumped as an
// element tree: one serving of 100 g muffin mix with every core nutrient and the vitamins of the
// standard panel, on the label proxy the panel is generated for.
#include <gtest/gtest.h>

#include "MuffinMix.h"
#include "database/Persist.h"
#include "food/BaseFoodInterface.h"
#include "food/ItemFactory.h"
#include "label/Label.h"
#include "label/LabelItem.h"
#include "label/LabelProxy.h"
#include "label/LabelTypes.h"
#include "labeloptions/LabelDisplayRules.h"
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
#include "util/LabelLineInfo.h"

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

// Nutrient lines of the indent levels, in order.
inline std::vector<LabelLineInfo> LinesOf(const std::vector<int>& indents) {
  std::vector<LabelLineInfo> lines(indents.size());
  for (std::size_t i = 0; i < indents.size(); ++i) lines[i].SetIndentLevel(indents[i]);
  return lines;
}

// The index of the dump line that draws the text, from the given line on; -1 when none does.
inline int IndexOfText(const QStringList& dump, const QString& text, int from = 0) {
  const QString quoted = QLatin1Char('"') + text + QLatin1Char('"');
  for (int i = from; i < dump.size(); ++i)
    if (dump[i].endsWith(quoted)) return i;
  return -1;
}
}  // namespace panel_test
using panel_test::IndexOfText;
using panel_test::kGram;
using panel_test::LinesOf;
using panel_test::TextsOf;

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
    label.reset();
    proxy.reset();
    recipe.reset();
    ClearMeasureInfoList();
    ClearNutrientInfoList();
    GetAllDisplayRules().Clear();
    DbTest::TearDown();
  }

  // A muffin of 100 g: one serving of 100 g whose values are those of the mix.
  void MakeLabel(std::unique_ptr<CLabelOption> option, const std::vector<std::pair<int, double>>& changes = {}) {
    MakeLabel(std::move(option), MakeMuffinMix(changes));
  }
  // With a second item of the grams given (a blend of a supplement), the mix weighs 100 g less
  // those grams; servingGrams is the weight of one serving.
  void MakeLabel(std::unique_ptr<CLabelOption> option, std::unique_ptr<CBaseFoodInterface> mix,
                 std::unique_ptr<CBaseFoodInterface> second = nullptr, double secondGrams = 0,
                 double servingGrams = 100) {
    RecipeBuilder builder;
    builder.Name(QStringLiteral("Muffin")).ServingWeight(servingGrams).Item(std::move(mix), 100 - secondGrams, kGram);
    if (second) builder.Item(std::move(second), secondGrams, kGram);
    recipe = builder.Build();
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

  // The display rules of the database, which the supplement options read their markers and
  // footnote texts from.
  void LoadDisplayRules() {
    QString error;
    ASSERT_TRUE(LoadLabelDisplayRules(conn, error)) << error.toStdString();
  }

  // A proprietary blend of 0.6 g green tea extract and 0.4 g guarana seed per gram.
  static std::unique_ptr<CBaseFoodInterface> MakeEnergyBlend() {
    auto tea = IngredientBuilder().Name(QStringLiteral("Green tea extract")).Basis(100).Nutrient(112, 5000).Build();
    auto guarana = IngredientBuilder().Name(QStringLiteral("Guarana seed")).Basis(100).Nutrient(112, 3000).Build();
    return RecipeBuilder()
        .Name(QStringLiteral("Energy blend"))
        .Item(std::move(tea), 0.6, kGram)
        .Item(std::move(guarana), 0.4, kGram)
        .Build();
  }

  // A label of the option holding a muffin per name, each with 1 g more fat and 10 mg more
  // cholesterol than the one before (at most three). The changes set further values of every
  // muffin, key and amount per 100 g.
  void MakeProductsLabel(std::unique_ptr<CLabelOption> option, const QStringList& names,
                         const std::vector<std::pair<int, double>>& changes = {}) {
    CBaseFoodInterfaceFactory factory;
    ObjectKey key(0, 1, ObjLabel);
    label.reset(dynamic_cast<CLabel*>(factory.Alloc(ObjLabel, key).release()));
    ASSERT_NE(label, nullptr);
    option->SetDefaultNutrientLines();
    label->SetLabelOption(std::move(option));
    for (int i = 0; i < names.size() && i < 3; ++i) {
      IngredientBuilder builder;
      builder.Name(names[i] + QStringLiteral(" mix"))
          .Basis(100)
          .Nutrient(0, 300)
          .Nutrient(17, 2 + i)
          .Nutrient(18, 1)
          .Nutrient(22, 20 + 10 * i)
          .Nutrient(60, 400)
          .Nutrient(1, 6)
          .Nutrient(25, 150);
      for (const auto& [key, value] : changes) builder.Nutrient(key, value);
      auto mix = builder.Build();
      auto muffin = RecipeBuilder().Name(names[i]).ServingWeight(100).Item(std::move(mix), 100, kGram).Build();
      auto item = std::make_unique<CLabelItem>(muffin->GetKey(), 1, ObjRecipe, muffin->Clone());
      item->Initialize();
      label->AddLabelItem(std::move(item));
    }
  }

  daxLayer::ConnectionPtr conn;
  std::unique_ptr<CLabel> label;
  std::unique_ptr<CRecipe> recipe;
  std::unique_ptr<CLabelProxy> proxy;
  platform::RecordingCanvas dc;  // the screen: 96 pixels per inch
};

// Canadian panels of a muffin of 250 calories (1046 kJ) with saturated and trans fat and four
// vitamins and minerals.
class CanadaPanelDb : public PanelDb {
 protected:
  static std::unique_ptr<CBaseFoodInterface> MakeCanadaMix(const std::vector<std::pair<int, double>>& changes = {}) {
    IngredientBuilder builder;
    builder.Name(QStringLiteral("Muffin mix"))
        .Basis(100)
        .Nutrient(0, 250)
        .Nutrient(129, 1046)
        .Nutrient(17, 9)
        .Nutrient(18, 2)
        .Nutrient(21, 0.2)
        .Nutrient(22, 20)
        .Nutrient(60, 300)
        .Nutrient(2, 35)
        .Nutrient(3, 2)
        .Nutrient(1, 5)
        .Nutrient(25, 150)
        .Nutrient(37, 6)
        .Nutrient(47, 120)
        .Nutrient(53, 2.2);
    for (const auto& [key, value] : changes) builder.Nutrient(key, value);
    return builder.Build();
  }

  // Builds the Canadian panel of the option and answers its dump.
  QStringList BuildPanel(std::unique_ptr<CLabelOption> option, nutritionpanel::CNutritionFactsPanel& panel,
                         const std::vector<std::pair<int, double>>& changes = {}) {
    MakeLabel(std::move(option), MakeCanadaMix(changes));
    EXPECT_EQ(panel.GenerateLabel(&dc, *proxy, 1.0), 1);
    if (!panel.GetRoot()) return {};
    return nutritionpanel::DumpElementTree(*panel.GetRoot(), dc);
  }
  // The same, generated a second time: the panel then has the default size the first
  // generation stored in the option.
  QStringList BuildSizedPanel(std::unique_ptr<CLabelOption> option, nutritionpanel::CNutritionFactsPanel& panel,
                              const std::vector<std::pair<int, double>>& changes = {}) {
    option->SetProgramCalculatesLabelSize(true);
    BuildPanel(std::move(option), panel, changes);
    EXPECT_EQ(panel.GenerateLabel(&dc, *proxy, 1.0), 1);
    if (!panel.GetRoot()) return {};
    return nutritionpanel::DumpElementTree(*panel.GetRoot(), dc);
  }

  // An adult option of the layout family (0 standard, 1 tabular, 2 linear), full style, with
  // the standard footnote and vitamins two to a row.
  static std::unique_ptr<CLabelOption> CanadaOption(bool bilingual, bool kilojoules, int elementType = 0) {
    auto option = CreateLabelOption(1, 1);
    option->SetLabelElementType(elementType);
    option->SetBilingual(bilingual);
    option->SetShowStandardFootnote(true);
    option->SetVitMinPercentInColumn(false);
    if (kilojoules) option->SetNutrientSelected(129, true);
    return option;
  }
};
