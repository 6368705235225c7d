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
  void MakeAggregateLabel(int products, bool bilingual = false, bool programSized = false) {
    auto option = CreateLabelOption(0, 5);
    option->SetBilingual(bilingual);
    option->SetProgramCalculatesLabelSize(programSized);
    MakeProductsLabel(std::move(option), QStringList{"Muffin 1", "Muffin 2", "Muffin 3"}.mid(0, products));
  }
  QStringList Generate() {
    if (!label || panel.GenerateLabel(&dc, *label, 1.0) != 1 || !panel.GetRoot()) return {};
    return DumpElementTree(*panel.GetRoot(), dc);
  }
  CNutritionFactsPanel panel;
};

TEST_P(USAggregatePanelDb, ThreeProductsStandSideBySide) {
  MakeAggregateLabel(3, false, true);
  // The first build stores the program's size; the panel takes its width from the second.
  Generate();
  const QStringList dump = Generate();
  ASSERT_NE(dynamic_cast<CUSAggregate*>(panel.GetGenerator()), nullptr);
  ASSERT_FALSE(dump.isEmpty());
  // 3 + 2 inches.
  EXPECT_TRUE(dump[0].startsWith(QStringLiteral("Table (0,0) 7200x"))) << dump[0].toStdString();
  const QStringList texts = TextsOf(dump);
  EXPECT_EQ(texts.mid(0, 4), (QStringList{"Nutrition Facts", "Muffin 1", "Muffin 2", "Muffin 3"}));
  // The names once, then each product's values; the gram weight alone has no blank before it.
  EXPECT_EQ(texts.count(QStringLiteral("Trans Fat")), 1);
  EXPECT_EQ(texts.count(QStringLiteral("(100g)")), 3);
  EXPECT_EQ(texts.count(QStringLiteral("% Daily Value*")), 3);
  const int fat = texts.indexOf(QStringLiteral("2g"));
  ASSERT_GT(fat, 0);
  EXPECT_EQ(texts.mid(fat, 3), (QStringList{"2g", "%", "3"}));
  EXPECT_GT(texts.indexOf(QStringLiteral("4g")), fat);
  // Vitamins stand in each product column.
  EXPECT_EQ(texts.count(QStringLiteral("Vitamin A")), 3);
}

TEST_P(USAggregatePanelDb, DefaultSizesGrowWithTheProducts) {
  struct Case {
    int products;
    bool bilingual;
    double width;
  };
  const Case cases[] = {{1, false, 3.0}, {3, false, 5.0}, {1, true, 5.9}, {3, true, 8.9}};
  for (const Case& c : cases) {
    MakeAggregateLabel(c.products, c.bilingual);
    CUSAggregate generator;
    generator.SetLabel(label.get());
    double width = 0, wrap = 0, first = 0, facts = 0;
    generator.GetDefaultSize(width, wrap, first, facts);
    EXPECT_DOUBLE_EQ(width, c.width) << c.products << " " << c.bilingual;
    EXPECT_DOUBLE_EQ(first, (c.bilingual ? 4.4 : 2.0) / c.width);
  }
}

TEST_P(USAggregatePanelDb, HiddenServingsPerContainerLeaveNoBand) {
  MakeAggregateLabel(2);
  label->GetLabelOption()->SetHideServingsPerContainer(true);
  const QStringList texts = TextsOf(Generate());
  ASSERT_FALSE(texts.isEmpty());
  EXPECT_FALSE(texts.join(QLatin1Char('|')).contains(QStringLiteral("Servings Per Container")));
}

VARDOLIN_DB_TEST_SUITE(USAggregatePanelDb);
