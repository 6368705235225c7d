// Canadian panels built through the generator factory and dumped as element trees: a muffin of
// 250 calories (1046 kJ) with saturated and trans fat and four vitamins and minerals.
#include "PanelFixture.h"
#include "nutritionpanel/ca/CanadaStandard.h"

using namespace nutritionpanel;

TEST_P(CanadaPanelDb, TheBilingualStandardFullPanelDrawsEachLanguage) {
  CNutritionFactsPanel panel;
  const QStringList dump = BuildPanel(CanadaOption(true, true), panel);
  ASSERT_NE(dynamic_cast<CCanadaStandardFull*>(panel.GetGenerator()), nullptr);
  const QStringList texts = TextsOf(dump);

  // One caption row per language, each percent caption with the footnote marker.
  const int english = IndexOfText(dump, QStringLiteral("Amount"));
  ASSERT_GT(english, 0);
  EXPECT_EQ(dump[english + 1], "      Text (1873,0) 827x135 \"% Daily Value*\"");
  EXPECT_EQ(dump[english + 3], "      Text (0,0) 401x135 \"Teneur\"");
  EXPECT_EQ(dump[english + 4], "      Text (1446,0) 1254x135 \"% valeur quotidienne*\"");

  // The kilojoules (1046, rounded to tens) stand in the calories amount, never in a row of their own.
  EXPECT_TRUE(texts.contains(QStringLiteral(" 250 (1050 kJ)")));
  for (const QString& text : texts) EXPECT_FALSE(text.startsWith(QStringLiteral("kJ"))) << text.toStdString();

  // Saturated, a zero-height break and "+ Trans" with no rule between them; the one combined
  // percent stands half a line up in the trans row, the saturated row has none. Both names
  // leave it room: beside their amounts they stack their two languages.
  const int saturated = IndexOfText(dump, QStringLiteral("Saturated Fat /\\nLipides saturés"));
  ASSERT_GT(saturated, 0);
  const QStringList pair = dump.mid(saturated, 8);
  const QStringList expectedPair{
      "      Text (0,0) 1077x358 \"Saturated Fat /\\nLipides saturés\"",
      "      Text (1077,0) 267x179 \" 2 g\"",
      "    Row (0,2528) 2700x0",
      "    Row (180,2528) 2520x358",
      "      Text (0,0) 912x358 \"+ Trans Fat /\\nlipides trans\"",
      "      Text (912,0) 401x179 \" 0.2 g\"",
      "      Text (2333,-89) 187x179 \" %\"",
      "      Text (2155,-89) 178x179 \"11\"",
  };
  EXPECT_EQ(pair, expectedPair);

  // Bilingual vitamins take a row each, with their percent at the right.
  EXPECT_EQ(dump[IndexOfText(dump, QStringLiteral("Iron / Fer")) + 1], "      Text (2513,0) 187x179 \" %\"");

  // The footnote: the English paragraph, table and calories per gram, a rule, then the French
  // ones with blanks for thousands.
  const int footnote = texts.indexOf(QStringLiteral("*Based on a 2,000 calorie diet. "));
  ASSERT_GT(footnote, 0);
  const QStringList french{
      "*En fonction d'un régime alimentaire de 2 000 Calories.",
      "",
      "Calories:",
      "2 000",
      "2 500",
      "Lipides",
      "moins de",
      "65 g",
      "80 g",
      "saturés + trans",
      "moins de",
      "20 g",
      "25 g",
      "Cholestérol",
      "moins de",
      "300 mg",
      "300 mg",
      "Sodium",
      "moins de",
      "2 400 mg",
      "2 400 mg",
      "Glucides",
      "",
      "300 g",
      "375 g",
      "Fibres alimentaires",
      "",
      "25 g",
      "30 g",
      "Calories par gramme :",
      "Lipides 9",
      "Glucides 4",
      "Protéines 4",
  };
  EXPECT_EQ(texts.mid(texts.size() - french.size()), french);
  const int perGram = texts.indexOf(QStringLiteral("Calories per gram:"));
  EXPECT_GT(perGram, footnote);
  EXPECT_EQ(texts.mid(perGram, 4), (QStringList{"Calories per gram:", "Fat 9", "Carbohydrate 4", "Protein 4"}));
  EXPECT_EQ(texts.mid(footnote + 6, 2), (QStringList{"Less than", "65 g"}));
}

TEST_P(CanadaPanelDb, EnglishVitaminsStandInPairsWithSplitRules) {
  CNutritionFactsPanel panel;
  const QStringList dump = BuildPanel(CanadaOption(false, false), panel);
  const QStringList texts = TextsOf(dump);
  // Without kilojoules the calories amount is the plain number.
  EXPECT_TRUE(texts.contains(QStringLiteral(" 250")));

  const int first = IndexOfText(dump, QStringLiteral("Vitamin A"));
  ASSERT_GT(first, 1);
  const QStringList expected{
      "    Row (0,3353) 2700x202",
      "      Row (0,0) 1275x179",
      "        Text (0,0) 685x179 \"Vitamin A\"",
      "        Text (981,0) 294x179 \"-- %\"",
      "      Row (1425,0) 1275x179",
      "        Text (0,0) 694x179 \"Vitamin C\"",
      "        Text (910,0) 365x179 \"10 %\"",
      "    Row (0,3555) 2700x20",
      "    Row (0,3575) 2700x7",
      "      Line (0,0) 1275x7",
      "      Line (1425,0) 1275x7",
      "    Row (0,3582) 2700x20",
      "    Row (0,3602) 2700x202",
      "      Row (0,0) 1275x179",
      "        Text (0,0) 578x179 \"Calcium\"",
      "        Text (910,0) 365x179 \"10 %\"",
      "      Row (1425,0) 1275x179",
      "        Text (0,0) 276x179 \"Iron\"",
      "        Text (910,0) 365x179 \"15 %\"",
  };
  EXPECT_EQ(dump.mid(first - 2, expected.size()), expected);
}

TEST_P(CanadaPanelDb, TheFootnoteOptionsShapeTheReferenceTable) {
  struct Case {
    bool hide449;
    bool potassium;
    bool perGramShown;
  };
  const Case cases[] = {{false, false, true}, {true, false, false}, {false, true, true}};
  for (const Case& c : cases) {
    auto option = CanadaOption(false, false);
    option->SetHide449Footnote(c.hide449);
    if (c.potassium) option->SetNutrientSelected(58, true);
    CNutritionFactsPanel panel;
    const QStringList texts = TextsOf(BuildPanel(std::move(option), panel));
    EXPECT_EQ(texts.contains(QStringLiteral("Calories per gram:")), c.perGramShown) << c.hide449;
    EXPECT_EQ(texts.contains(QStringLiteral("3,500 mg")), c.potassium) << c.potassium;
    EXPECT_TRUE(texts.contains(QStringLiteral("Dietary Fibre")));
  }
}

// The Canadian options keep the whole panel for the facts, so a side column would have no
// width: the footnote goes below the body instead of breaking after every word.
TEST_P(CanadaPanelDb, AFootnoteSideColumnWithoutRoomFallsBackBelowTheBody) {
  for (const int orientation : {2, 3}) {
    auto option = CanadaOption(false, false);
    option->SetFootnoteOrientation(orientation);
    CNutritionFactsPanel panel;
    const QStringList dump = BuildPanel(std::move(option), panel);
    QStringList columns;
    for (const QString& line : dump)
      if (line.startsWith(QStringLiteral("  Column"))) columns << line;
    ASSERT_EQ(columns.size(), 3) << orientation;
    EXPECT_EQ(columns.last(), "  Column (2790,0) 90x0");
    EXPECT_TRUE(TextsOf(dump).contains(QStringLiteral("*Based on a 2,000 calorie diet. ")));
  }
}

// Two calories-block lines move the percent caption below the calories block; the simplified
// panel never draws the footnote.
TEST_P(CanadaPanelDb, TwoCaloriesLinesPutTheAmountCaptionAboveThem) {
  auto option = CanadaOption(false, false);
  option->SetNutrientSelected(1004, true);
  option->SetNutrientSelected(1005, true);
  CNutritionFactsPanel panel;
  const QStringList dump = BuildPanel(std::move(option), panel);
  const int amount = IndexOfText(dump, QStringLiteral("Amount"));
  ASSERT_GT(amount, 0);
  const QStringList expected{
      "      Text (0,0) 454x202 \"Amount\"",
      "    Row (0,922) 2700x20",
      "    Row (0,942) 2700x7",
      "      Line (0,0) 2700x7",
      "    Row (0,949) 2700x20",
      "    Row (0,969) 2700x179",
      "      Text (0,0) 632x179 \"Calories\"",
      "      Text (632,0) 312x179 \" 250\"",
      "      Text (1250,0) 1450x179 \"Calories from Fat 80\"",
      "    Row (0,1148) 2700x202",
      "      Text (196,0) 2504x202 \"Calories from Saturated + Trans 20\"",
      "    Row (0,1350) 2700x20",
      "    Row (0,1370) 2700x15",
      "      Line (0,0) 2700x15",
      "    Row (0,1385) 2700x20",
      "    Row (0,1405) 2700x135",
      "      Text (1873,0) 827x135 \"% Daily Value*\"",
  };
  EXPECT_EQ(dump.mid(amount, expected.size()), expected);

  auto simple = CanadaOption(false, false);
  simple->SetStyleFormat(1);
  CNutritionFactsPanel simplified;
  const QStringList texts = TextsOf(BuildPanel(std::move(simple), simplified));
  ASSERT_NE(dynamic_cast<CCanadaStandardSimplified*>(simplified.GetGenerator()), nullptr);
  EXPECT_TRUE(texts.contains(QStringLiteral("% Daily Value")));
  EXPECT_FALSE(texts.contains(QStringLiteral("Calories:")));
  EXPECT_EQ(texts.last(), "15 %");
}

TEST_P(CanadaPanelDb, TheDefaultSizeFollowsLanguagesAndLines) {
  struct Case {
    bool bilingual;
    bool footnote;
    int selected;  // a nutrient that widens the panel, or -1
    int style;
    double inches;
  };
  const Case cases[] = {
      {false, false, -1, 0, 2.0},      {false, true, -1, 0, 2.3125}, {true, false, -1, 0, 2.25},
      {true, true, -1, 0, 2.3125},     {true, false, 1004, 0, 2.75}, {true, false, 19, 0, 3.125},
      {false, false, 1005, 1, 2.3125},
  };
  for (const Case& c : cases) {
    auto option = CanadaOption(c.bilingual, false);
    option->SetShowStandardFootnote(c.footnote);
    option->SetProgramCalculatesLabelSize(true);
    option->SetStyleFormat(c.style);
    if (c.selected >= 0) option->SetNutrientSelected(c.selected, true);
    CNutritionFactsPanel panel;
    BuildPanel(std::move(option), panel);
    EXPECT_DOUBLE_EQ(proxy->GetLabelOption()->GetSpacingWidth(), c.inches)
        << c.bilingual << c.footnote << c.selected << c.style;
  }
}

VARDOLIN_DB_TEST_SUITE(CanadaPanelDb);
