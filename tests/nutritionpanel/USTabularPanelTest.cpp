// The United States tabular panels: how the nutrient block is split into two columns and the
// vitamins into two lists, and panels built through the generator factory from the muffin label.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "nutritionpanel/ElementDump.h"
#include "nutritionpanel/NutritionFactsPanel.h"
#include "nutritionpanel/us/USTabular.h"
#include "support/PrintQString.h"

using namespace nutritionpanel;

TEST(USTabularSplitTest, TheSecondColumnStartsAtATopLevelLineNearTheMiddle) {
  struct Case {
    std::vector<int> indents;
    int columns;
    int expected;
  };
  const Case cases[] = {
      // Eleven lines split six and five when line 6 is top level.
      {{0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0}, 2, 6},
      // Line 6 indented: 7 is looked at next, and is top level.
      {{0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0}, 2, 7},
      // 6 and 7 indented: 5 is next.
      {{0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0}, 2, 5},
      // 6, 7, 5 indented: then 8.
      {{0, 1, 0, 0, 1, 1, 1, 1, 0, 1, 0}, 2, 8},
      // The forward search runs past the last line: all go into the first column.
      {{0, 1, 1}, 2, 3},
      // The backward search reaches line 1 first.
      {{0, 1, 1, 1}, 2, 1},
      // No line, or one line: all into the first column.
      {{}, 2, 0},
      {{0}, 2, 1},
      {{0, 0}, 2, 1},
      // One column takes every line.
      {{0, 1, 0, 0, 1}, 1, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CUSTabular::FindColumnSplit(LinesOf(c.indents), c.columns), c.expected) << c.indents.size();
}

class USTabularPanelDb : public PanelDb {
 protected:
  QStringList Generate(int labelType, int style) {
    auto option = CreateLabelOption(0, labelType);
    option->SetLabelFormat(1, style);
    MakeLabel(std::move(option));
    if (!proxy) return {};
    if (panel.GenerateLabel(&dc, *proxy, 1.0) != 1 || !panel.GetRoot()) return {};
    return DumpElementTree(*panel.GetRoot(), dc);
  }
  CNutritionFactsPanel panel;
};

TEST_P(USTabularPanelDb, TheNutrientBlockSplitsIntoTwoColumnsWithTheVitaminsUnderThem) {
  const QStringList dump = Generate(1, 0);
  ASSERT_NE(dynamic_cast<CUSTabularAdultFull*>(panel.GetGenerator()), nullptr);
  auto* generator = static_cast<CUSTabular*>(panel.GetGenerator());
  // Nine nutrient-block lines: total carbohydrate, line 5, is top level and starts the second
  // column; the vitamins go in pairs, A and C under the first column, calcium and iron under
  // the second.
  EXPECT_EQ(generator->GetNutrientLines().size(), 9u);
  EXPECT_EQ(generator->GetFirstColumnLineCount(), 5);
  const QStringList texts = TextsOf(dump);
  // The stored 2 in are too narrow for the columns: the panel takes the width it computes, and
  // the title breaks in the first column.
  const QStringList head{QStringLiteral("Nutrition\\nFacts"),
                         QStringLiteral("Serving Size 1 muffin (100g)"),
                         QStringLiteral("Servings Per Container 6"),
                         QStringLiteral("Calories"),
                         QStringLiteral(" 360"),
                         QStringLiteral("Calories from Fat"),
                         QStringLiteral(" 110"),
                         QStringLiteral("Amount / Serving"),
                         QStringLiteral("% Daily Value*"),
                         QStringLiteral("Total Fat")};
  EXPECT_EQ(texts.mid(0, head.size()), head);
  const int sodium = texts.indexOf(QStringLiteral("Sodium"));
  ASSERT_GT(sodium, 0);
  const QStringList tail{QStringLiteral("Sodium"),
                         QStringLiteral(" 420mg"),
                         QStringLiteral("%"),
                         QStringLiteral("18"),
                         QStringLiteral("Vitamin A 4%"),
                         QStringLiteral(" \u2022 "),
                         QStringLiteral("  Vitamin C 0%"),
                         QStringLiteral("Amount / Serving"),
                         QStringLiteral("% Daily Value*"),
                         QStringLiteral("Total Carbohydrate")};
  EXPECT_EQ(texts.mid(sodium, tail.size()), tail);
  const int protein = texts.indexOf(QStringLiteral("Protein"));
  ASSERT_GT(protein, sodium);
  EXPECT_EQ(texts.mid(protein + 2, 3),
            (QStringList{QStringLiteral("Calcium 10%"), QStringLiteral(" \u2022 "), QStringLiteral("  Iron 10%")}));
  // The footnote with its reference table stands under the first column.
  EXPECT_TRUE(texts.contains(QStringLiteral("Calories per gram:")));
}

TEST_P(USTabularPanelDb, TheSimplifiedPanelHasOneNutrientColumn) {
  Generate(1, 1);
  auto* generator = dynamic_cast<CUSTabularAdultSimplified*>(panel.GetGenerator());
  ASSERT_NE(generator, nullptr);
  EXPECT_EQ(generator->GetFirstColumnLineCount(), static_cast<int>(generator->GetNutrientLines().size()));
  EXPECT_TRUE(generator->GetVitaminMineralLines(1).empty());
}

TEST_P(USTabularPanelDb, TheChildPanelSetsItsPercentsAsOneRunningLine) {
  const QStringList dump = Generate(2, 0);
  ASSERT_NE(dynamic_cast<CUSTabularChildFull*>(panel.GetGenerator()), nullptr);
  const QStringList texts = TextsOf(dump);
  // No calories from fat, no percents in the nutrient columns.
  EXPECT_FALSE(texts.contains(QStringLiteral("Calories from Fat")));
  EXPECT_FALSE(texts.contains(QStringLiteral("% Daily Value*")));
  const int caption = texts.indexOf(QStringLiteral("% Daily Value     "));
  ASSERT_GT(caption, 0);
  const QString bullet = QStringLiteral("     \u2022     ");
  const QStringList line{QStringLiteral("% Daily Value     "),
                         bullet,
                         QStringLiteral("Protein"),
                         QStringLiteral("    --%"),
                         bullet,
                         QStringLiteral("Vitamin A"),
                         QStringLiteral("    6%"),
                         bullet,
                         QStringLiteral("Vitamin C"),
                         QStringLiteral("    2%"),
                         bullet,
                         QStringLiteral("Calcium"),
                         QStringLiteral("    15%"),
                         bullet,
                         QStringLiteral("Iron"),
                         QStringLiteral("    20%")};
  EXPECT_EQ(texts.mid(caption), line);
  // The stored 2 in are too narrow for the columns, so the panel takes the width it computes:
  // every entry fits on the caption's row, each after a separator.
  const int vitaminA = dump.indexOf(QStringLiteral("        Text (0,0) 600x157 \"Vitamin A\""));
  ASSERT_GT(vitaminA, 1);
  EXPECT_FALSE(dump[vitaminA - 1].startsWith(QStringLiteral("      Row (0,0)"))) << dump[vitaminA - 1].toStdString();
}

VARDOLIN_DB_TEST_SUITE(USTabularPanelDb);
