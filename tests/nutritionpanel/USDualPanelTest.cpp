// The United States dual panel of a label of two muffins, packaged and prepared, built through
// the generator factory and dumped as an element tree.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "nutritionpanel/ElementDump.h"
#include "nutritionpanel/NutritionFactsPanel.h"
#include "nutritionpanel/us/USDual.h"
#include "support/PrintQString.h"

using namespace nutritionpanel;

class USDualPanelDb : public PanelDb {
 protected:
  void MakeDualLabel(int products) {
    MakeProductsLabel(CreateLabelOption(0, 6), QStringList{"Mix", "Prepared"}.mid(0, products));
  }
  QStringList Generate() {
    if (!label || panel.GenerateLabel(&dc, *label, 1.0) != 1 || !panel.GetRoot()) return {};
    return DumpElementTree(*panel.GetRoot(), dc);
  }
  CNutritionFactsPanel panel;
};

TEST_P(USDualPanelDb, TwoValueColumnsAndTheFirstProductsAmountsMarkedForTheFootnote) {
  MakeDualLabel(2);
  const QStringList dump = Generate();
  ASSERT_NE(dynamic_cast<CUSDualPrepared*>(panel.GetGenerator()), nullptr);
  const QStringList texts = TextsOf(dump);
  // The headings right to left: the prepared muffin at the right edge, the mix left of it.
  const int heading = texts.indexOf(QStringLiteral("Amount Per Serving"));
  ASSERT_GE(heading, 0);
  EXPECT_EQ(texts.mid(heading, 3), (QStringList{"Amount Per Serving", "Prepared", "Mix"}));
  // Total fat carries "*" after the first product's amount, then the percents right to left.
  const int fat = texts.indexOf(QStringLiteral("Total Fat"));
  ASSERT_GT(fat, heading);
  EXPECT_EQ(texts.mid(fat, 6), (QStringList{"Total Fat", " 2g*", "%", "5", "%", "3"}));
  EXPECT_TRUE(texts.contains(QStringLiteral("% Daily Value**")));
  EXPECT_TRUE(texts.contains(QStringLiteral(
      "*Amount in Mix. Prepared contributes an additional 5 Calories from Fat, 1 g Total Fat, 10 mg Cholesterol.")));
}

TEST_P(USDualPanelDb, OneProductHasOneValueColumn) {
  MakeDualLabel(1);
  const QStringList texts = TextsOf(Generate());
  const int heading = texts.indexOf(QStringLiteral("Amount Per Serving"));
  ASSERT_GE(heading, 0);
  EXPECT_EQ(texts.mid(heading, 3), (QStringList{"Amount Per Serving", "Mix", "Calories"}));
  const int fat = texts.indexOf(QStringLiteral("Total Fat"));
  ASSERT_GT(fat, heading);
  EXPECT_EQ(texts.mid(fat, 5), (QStringList{"Total Fat", " 2g*", "%", "3", "Saturated Fat"}));
}

TEST_P(USDualPanelDb, HiddenVitaminsLeaveNoRows) {
  MakeDualLabel(2);
  label->GetLabelOption()->SetBooleanOption(3002, true);
  const QStringList texts = TextsOf(Generate());
  EXPECT_FALSE(texts.contains(QStringLiteral("Vitamin A")));
  const int protein = texts.indexOf(QStringLiteral("Protein"));
  ASSERT_GT(protein, 0);
  EXPECT_TRUE(texts[protein + 2].startsWith(QStringLiteral("*Amount in Mix."))) << texts[protein + 2].toStdString();
  // Between protein and the note only the bar that closes the nutrient block: no closing rule
  // of a vitamin block that is not there.
  const QStringList dump = Generate();
  const int proteinLine = IndexOfText(dump, QStringLiteral("Protein"));
  int noteLine = -1;
  for (int i = proteinLine; i >= 0 && i < dump.size() && noteLine < 0; ++i)
    if (dump[i].contains(QStringLiteral("\"*Amount in Mix."))) noteLine = i;
  ASSERT_GT(noteLine, proteinLine);
  int rules = 0;
  for (int i = proteinLine; i < noteLine; ++i)
    if (dump[i].trimmed().startsWith(QStringLiteral("Line "))) ++rules;
  EXPECT_EQ(rules, 1);
}

VARDOLIN_DB_TEST_SUITE(USDualPanelDb);
