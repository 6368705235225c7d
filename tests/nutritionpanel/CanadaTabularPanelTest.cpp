// The Canadian tabular panels, built through the generator factory and dumped as element trees:
// a facts column and one or two value columns beside it.
#include "PanelFixture.h"
#include "nutritionpanel/ca/CanadaTabular.h"

using namespace nutritionpanel;

TEST(CanadaTabularSplitTest, SevenLinesOrMoreShareTwoColumns) {
  struct Case {
    std::vector<int> indents;
    int expected;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0}, 6},     // below seven lines one column takes them all
      {{0, 0, 0, 0, 0, 0, 0}, 4},  // the first column takes the larger half
      {{0, 1, 1, 0, 0, 0, 0}, 4},  // fat with its saturated and trans lines stays whole
      {{0, 0, 0, 0, 1, 1, 0}, 3},  // a sub-line at the middle moves the split up
      {{0, 1, 1, 0, 0, 0, 1, 1, 0}, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CCanadaTabular::SplitNutrientLines(LinesOf(c.indents)), c.expected) << c.indents.size();
}

class CanadaTabularPanelDb : public CanadaPanelDb {
 protected:
  // Kilojoules shown; vitamins two to a row unless bilingual.
  static std::unique_ptr<CLabelOption> TabularOption(bool bilingual, int style = 0) {
    auto option = CanadaOption(bilingual, true, 1);
    option->SetStyleFormat(style);
    return option;
  }
  // The dump lines of the column that starts at the line, its children included.
  static QStringList ColumnAt(const QStringList& dump, int start) {
    QStringList column{dump.value(start)};
    const int depth = dump.value(start).indexOf(QLatin1Char('C'));
    for (int i = start + 1; i < dump.size(); ++i) {
      const QString& line = dump[i];
      if (line.size() - line.trimmed().size() <= depth) break;
      column << line;
    }
    return column;
  }
};

// Nine nutrient lines: fat with saturated and trans, cholesterol and sodium in the first value
// column; carbohydrate with fibre and sugars, and protein, in the second, which is padded by one
// empty row. The vitamins alternate between the columns, two to a row.
TEST_P(CanadaTabularPanelDb, TheFullPanelSplitsTheNutrientsAtATopLevelLine) {
  CNutritionFactsPanel panel;
  const QStringList dump = BuildSizedPanel(TabularOption(false), panel, {{53, 0}});
  auto* tabular = dynamic_cast<CCanadaTabularFull*>(panel.GetGenerator());
  ASSERT_NE(tabular, nullptr);
  EXPECT_EQ(tabular->GetNutrientLines().size(), 9u);
  EXPECT_EQ(tabular->GetFirstColumnLineCount(), 5);
  EXPECT_DOUBLE_EQ(proxy->GetLabelOption()->GetSpacingWidth(), 5.55);

  QStringList columns;
  for (int i = 0; i < dump.size(); ++i)
    if (dump[i].startsWith(QStringLiteral("      Column"))) columns << dump[i];
  EXPECT_EQ(columns, (QStringList{"      Column (0,0) 2559x1187", "      Column (2559,0) 90x0",
                                  "      Column (2649,0) 2536x1718", "      Column (5185,0) 90x0",
                                  "      Column (5275,0) 2536x1725"}));

  const QStringList facts = TextsOf(ColumnAt(dump, dump.indexOf(columns[0])));
  EXPECT_EQ(facts, (QStringList{"Nutrition Facts", "Serving Size 1 muffin (100 g)", "Servings Per Container 6",
                                "Calories", " 250 (1050 kJ)", "* DV = Daily Value"}));
  const QStringList first = TextsOf(ColumnAt(dump, dump.indexOf(columns[2])));
  EXPECT_EQ(first, (QStringList{"Amount",        "% DV*",  "Fat",         " 9 g",    " %", "14",
                                "Saturated Fat", " 2 g",   "+ Trans Fat", " 0.2 g",  " %", "11",
                                "Cholesterol",   " 20 mg", "Sodium",      " 300 mg", " %", "13",
                                "Vitamin A",     "-- %",   "Calcium",     "10 %"}));
  const QStringList secondDump = ColumnAt(dump, dump.indexOf(columns[4]));
  EXPECT_EQ(TextsOf(secondDump),
            (QStringList{"Amount", "% DV*", "Carbohydrate", " 35 g", " %", "12", "Fibre", " 2 g", " %", "8", "Sugars",
                         " -- g", "Protein", " 5 g", "Vitamin C", "10 %", "Iron", "0 %"}));
  // The padding row stands for the missing line: a row, a rule and its gaps.
  EXPECT_TRUE(secondDump.contains(QStringLiteral("        Row (0,1204) 50x249")));
}

// Bilingual: the captions and the DV line join the languages, the vitamins take a row each.
TEST_P(CanadaTabularPanelDb, TheBilingualFullPanelJoinsItsCaptions) {
  CNutritionFactsPanel panel;
  const QStringList dump = BuildSizedPanel(TabularOption(true), panel);
  EXPECT_DOUBLE_EQ(proxy->GetLabelOption()->GetSpacingWidth(), 6.4);
  const QStringList texts = TextsOf(dump);
  EXPECT_TRUE(texts.contains(QStringLiteral("* DV = Daily Value   /   VQ = valeur quotidienne")));
  EXPECT_EQ(texts.count(QStringLiteral("Amount / Teneur")), 2);
  EXPECT_EQ(texts.count(QStringLiteral("% DV / % VQ*")), 2);
  const int vitaminA = IndexOfText(dump, QStringLiteral("Vitamin A / Vitamine A"));
  ASSERT_GT(vitaminA, 0);
  EXPECT_EQ(dump.mid(vitaminA - 1, 9), (QStringList{
                                           "        Row (0,1672) 3039x202",
                                           "          Text (0,0) 1592x179 \"Vitamin A / Vitamine A\"",
                                           "          Text (2852,0) 187x179 \" %\"",
                                           "          Text (2745,0) 107x179 \"--\"",
                                           "        Row (0,1874) 3039x20",
                                           "        Row (0,1894) 3039x7",
                                           "          Line (0,0) 3039x7",
                                           "        Row (0,1901) 3039x20",
                                           "        Row (0,1921) 3039x202",
                                       }));
  // The kilojoules stand in the calories amount only.
  for (const QString& text : texts) EXPECT_FALSE(text.startsWith(QStringLiteral("kJ"))) << text.toStdString();
}

// The simplified panel has one value column with every line; the insignificant iron leaves it
// and is named under the table, English under the facts and French under the values.
TEST_P(CanadaTabularPanelDb, TheSimplifiedPanelPutsItsStatementsSideBySide) {
  CNutritionFactsPanel panel;
  const QStringList dump = BuildSizedPanel(TabularOption(true, 1), panel, {{53, 0}});
  auto* tabular = dynamic_cast<CCanadaTabularSimplified*>(panel.GetGenerator());
  ASSERT_NE(tabular, nullptr);
  EXPECT_EQ(tabular->GetFirstColumnLineCount(), 9);
  EXPECT_DOUBLE_EQ(proxy->GetLabelOption()->GetSpacingWidth(), 4.2);
  const QStringList texts = TextsOf(dump);
  EXPECT_FALSE(texts.contains(QStringLiteral("Iron / Fer")));
  EXPECT_EQ(texts.mid(texts.indexOf(QStringLiteral("Amount")), 4),
            (QStringList{"Amount", "% Daily Value", "Teneur", "% valeur quotidienne"}));
  const int statement = IndexOfText(dump, QStringLiteral("Not a significant source of iron."));
  ASSERT_GT(statement, 0);
  EXPECT_EQ(dump.mid(statement - 3, 8),
            (QStringList{"    Row (0,3473) 5868x135", "      Column (0,0) 2749x135", "        Row (0,0) 1648x135",
                         "          Paragraph (0,0) 1648x135 \"Not a significant source of iron.\"",
                         "      Column (2749,0) 90x0", "      Column (2839,0) 3029x135", "        Row (0,0) 1401x135",
                         "          Paragraph (0,0) 1401x135 \"Source négligeable de fer.\""}));
}

TEST_P(CanadaTabularPanelDb, TheDefaultSizeFollowsLanguagesAndLines) {
  struct Case {
    bool bilingual;
    int style;
    bool vitaminsInColumn;
    int selected;  // a nutrient that widens the panel, or -1
    double inches;
  };
  const Case cases[] = {
      {false, 0, false, -1, 1.85 * 3}, {false, 0, true, -1, 4.5},  {false, 1, true, -1, 3.0},
      {false, 0, true, 1005, 5.125},   {false, 1, true, 19, 3.25}, {true, 0, false, -1, 6.4},
      {true, 0, false, 1004, 7.025},   {true, 1, false, 20, 4.95},
  };
  for (const Case& c : cases) {
    auto option = TabularOption(c.bilingual, c.style);
    option->SetVitMinPercentInColumn(c.vitaminsInColumn);
    if (c.selected >= 0) option->SetNutrientSelected(c.selected, true);
    CNutritionFactsPanel panel;
    BuildSizedPanel(std::move(option), panel);
    EXPECT_DOUBLE_EQ(proxy->GetLabelOption()->GetSpacingWidth(), c.inches) << c.bilingual << c.style << c.selected;
  }
}

VARDOLIN_DB_TEST_SUITE(CanadaTabularPanelDb);
