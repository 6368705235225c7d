// The Canadian panels of labels of several products, built through the generator factory and
// dumped as element trees: muffins side by side (aggregate), and a muffin mix as packaged and
// as prepared (dual). Every muffin has 0.2 g trans fat; each has 1 g more fat and 10 mg more
// cholesterol than the one before.
#include "PanelFixture.h"
#include "label/LabelItem.h"
#include "nutritionpanel/ca/CanadaAggregate.h"
#include "nutritionpanel/ca/CanadaDual.h"

using namespace nutritionpanel;

namespace {
constexpr int kEnglish = 1;
constexpr int kFrench = 2;
}  // namespace

class CanadaProductsPanelDb : public PanelDb {
 protected:
  // A Canadian label of the type (5 aggregate, 6 dual) holding the first products of Mix,
  // Prepared and Muffin 3, sized by the program.
  void MakeCanadaLabel(int labelType, int products, bool bilingual,
                       const std::vector<std::pair<int, double>>& changes = {{21, 0.2}}) {
    auto option = CreateLabelOption(1, labelType);
    option->SetBilingual(bilingual);
    option->SetVitMinPercentInColumn(false);
    option->SetProgramCalculatesLabelSize(true);
    MakeProductsLabel(std::move(option), QStringList{"Mix", "Prepared", "Muffin 3"}.mid(0, products), changes);
  }
  CLabelItemInterface* Item(int index) const { return label->GetLabelItem(index); }
  // The first build stores the program's size; the panel takes its width from the second.
  QStringList Generate() {
    if (!label || panel.GenerateLabel(&dc, *label, 1.0) != 1) return {};
    if (panel.GenerateLabel(&dc, *label, 1.0) != 1 || !panel.GetRoot()) return {};
    return DumpElementTree(*panel.GetRoot(), dc);
  }
  CNutritionFactsPanel panel;
};

// ---- Aggregate --------------------------------------------------------------------------------

// Three products, English only: 4.5 inches, a 1.5-inch names area and one inch per product.
TEST_P(CanadaProductsPanelDb, AggregateColumnsShareTheWidth) {
  MakeCanadaLabel(5, 3, false);
  const QStringList dump = Generate();
  ASSERT_NE(dynamic_cast<CCanadaAggregateMultiProduct*>(panel.GetGenerator()), nullptr);
  ASSERT_FALSE(dump.isEmpty());
  EXPECT_TRUE(dump[0].startsWith(QStringLiteral("Table (0,0) 6480x"))) << dump[0].toStdString();
  const QStringList headings{
      "    Row (0,0) 6300x225",
      "      Text (0,0) 1411x225 \"Nutrition Facts\"",
      "    Row (0,225) 6300x179",
      "      Column (0,0) 2055x0",
      "        Row (0,0) 2055x0",
      "      Column (2055,0) 90x0",
      "      Column (2145,0) 1325x179",
      "        Row (0,0) 1325x179",
      "          Text (0,0) 249x179 \"Mix\"",
      "      Column (3470,0) 90x0",
      "      Column (3560,0) 1325x179",
      "        Row (0,0) 1325x179",
      "          Text (0,0) 659x179 \"Prepared\"",
      "      Column (4885,0) 90x0",
      "      Column (4975,0) 1325x179",
      "        Row (0,0) 1325x179",
      "          Text (0,0) 570x179 \"Muffin 3\"",
  };
  EXPECT_EQ(dump.mid(3, headings.size()), headings);
  const QStringList texts = TextsOf(dump);
  EXPECT_EQ(texts.count(QStringLiteral("Amount")), 3);
  EXPECT_EQ(texts.count(QStringLiteral("% DV*")), 3);
  EXPECT_EQ(texts.last(), "* DV = Daily Value");
  // No kilojoules: the calories cell holds the plain amount.
  EXPECT_EQ(texts.count(QStringLiteral("300")), 3);
}

TEST_P(CanadaProductsPanelDb, AggregateDefaultSizeAllowsAnInchPerProduct) {
  struct Case {
    int products;
    bool bilingual;
    bool vitaminsInColumn;
    int selected;  // a nutrient that widens the panel, or -1
    double width;
  };
  const Case cases[] = {
      {3, false, false, -1, 4.5},   {0, false, false, -1, 1.85},  {0, false, true, -1, 1.5},
      {0, false, true, 1004, 1.7},  {0, false, true, 1005, 2.05}, {2, true, false, -1, 4.5},
      {1, true, false, 1005, 4.75}, {0, true, false, 19, 3.25},
  };
  for (const Case& c : cases) {
    MakeCanadaLabel(5, c.products, c.bilingual);
    label->GetLabelOption()->SetVitMinPercentInColumn(c.vitaminsInColumn);
    if (c.selected >= 0) label->GetLabelOption()->SetNutrientSelected(c.selected, true);
    CCanadaAggregateMultiProduct generator;
    generator.SetLabel(label.get());
    double width = 0, wrap = 0, first = 0, facts = 0;
    generator.GetDefaultSize(width, wrap, first, facts);
    EXPECT_DOUBLE_EQ(width, c.width) << c.products << c.bilingual << c.selected;
    EXPECT_DOUBLE_EQ(first, (c.bilingual ? 2.5 : 1.5) / c.width);
    EXPECT_DOUBLE_EQ(wrap, 1.0);
    EXPECT_DOUBLE_EQ(facts, 1.0);
  }
}

TEST_P(CanadaProductsPanelDb, BilingualAggregateDrawsHeadingsAndCaptionsPerLanguage) {
  MakeCanadaLabel(5, 2, true);
  Item(0)->SetAlternateHeading(QStringLiteral("Mélange"), kFrench);
  const QStringList dump = Generate();
  const QStringList texts = TextsOf(dump);
  EXPECT_EQ(texts.mid(0, 5),
            (QStringList{"Nutrition Facts / Valeur nutritive", "Mix", "Mélange", "Prepared", "Prepared"}));
  const int captions = texts.indexOf(QStringLiteral("Amount"));
  ASSERT_GT(captions, 0);
  EXPECT_EQ(texts.mid(captions, 8),
            (QStringList{"Amount", "% DV*", "Teneur", "% VQ*", "Amount", "% DV*", "Teneur", "% VQ*"}));
  // Both caption rows stand above the nutrient rows, in each product column.
  EXPECT_EQ(texts[captions + 8], "Calories / Calories");
  EXPECT_EQ(texts.last(), "* DV = Daily Value / VQ = valeur quotidienne");
}

// The names column and the first product's column of the nutrient rows: the saturated and the
// trans row without a rule between them, the one combined percent half a line up in the trans
// row, then a 1-pixel rule (15 units) before the first vitamin and half-pixel rules (7) after.
TEST_P(CanadaProductsPanelDb, AggregateNutrientRowsPairSaturatedAndTransAndRuleTheVitamins) {
  MakeCanadaLabel(5, 2, false);
  const QStringList dump = Generate();
  const int saturated = IndexOfText(dump, QStringLiteral("Saturated Fat"));
  ASSERT_GT(saturated, 0);
  const QStringList names{
      "          Text (0,0) 970x179 \"Saturated Fat\"",
      "        Row (0,747) 2037x0",
      "        Row (180,747) 1857x202",
      "          Text (0,0) 823x179 \"+ Trans Fat\"",
      "        Row (0,949) 2037x20",
      "        Row (0,969) 2037x7",
      "          Line (0,0) 2037x7",
  };
  EXPECT_EQ(dump.mid(saturated, names.size()), names);

  const int fat = IndexOfText(dump, QStringLiteral("2 g"));
  ASSERT_GT(fat, saturated);
  const QStringList values{
      "          Text (0,0) 223x202 \"2 g\"",
      "          Text (1134,0) 187x179 \" %\"",
      "          Text (1045,0) 89x179 \"3\"",
      "        Row (0,498) 1321x20",
      "        Row (0,518) 1321x7",
      "          Line (0,0) 1321x7",
      "        Row (0,525) 1321x20",
      "        Row (0,545) 1321x202",
      "          Text (0,0) 223x202 \"1 g\"",
      "        Row (0,747) 1321x0",
      "        Row (0,747) 1321x202",
      "          Text (0,0) 356x202 \"0.2 g\"",
      "          Text (1134,-101) 187x179 \" %\"",
      "          Text (1045,-101) 89x179 \"6\"",
  };
  EXPECT_EQ(dump.mid(fat, values.size()), values);

  const int vitaminRule = dump.indexOf(QStringLiteral("          Line (0,0) 1321x15"), fat);
  ASSERT_GT(vitaminRule, fat);
  const QStringList vitamins{
      "        Row (0,2443) 1321x20",
      "        Row (0,2463) 1321x15",
      "          Line (0,0) 1321x15",
      "        Row (0,2478) 1321x20",
      "        Row (0,2498) 1321x202",
      "          Text (1134,0) 187x179 \" %\"",
      "          Text (1027,0) 107x179 \"--\"",
      "        Row (0,2700) 1321x20",
      "        Row (0,2720) 1321x7",
      "          Line (0,0) 1321x7",
  };
  EXPECT_EQ(dump.mid(vitaminRule - 2, vitamins.size()), vitamins);
  // The names column has its rules at the same heights.
  EXPECT_EQ(dump.indexOf(QStringLiteral("        Row (0,2463) 2037x15")) + 4,
            IndexOfText(dump, QStringLiteral("Vitamin A")));
  EXPECT_GE(dump.indexOf(QStringLiteral("        Row (0,2720) 2037x7")), 0);
}

TEST_P(CanadaProductsPanelDb, AggregateServingCellsFollowEachProduct) {
  MakeCanadaLabel(5, 2, false);
  Item(0)->SetOwnServingSizeText(QStringLiteral("1 muffin"), kEnglish);
  Item(1)->SetOwnServingSizeText(QStringLiteral("1 muffin"), kEnglish);
  Item(1)->SetHideServingSizeGramWeight(true);
  const QStringList texts = TextsOf(Generate());
  EXPECT_TRUE(texts.contains(QStringLiteral("1 muffin (100 g)")));
  EXPECT_TRUE(texts.contains(QStringLiteral("1 muffin")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Servings Per Container ")));

  label->GetLabelOption()->SetHideServingsPerContainer(true);
  for (const QString& text : TextsOf(Generate()))
    EXPECT_FALSE(text.startsWith(QStringLiteral("Servings Per Container"))) << text.toStdString();
}

// ---- Dual -------------------------------------------------------------------------------------

TEST_P(CanadaProductsPanelDb, DualHeadingsCarryTheDaggerOfTheContributionNote) {
  MakeCanadaLabel(6, 2, true);
  Item(0)->SetAlternateHeading(QStringLiteral("Mélange"), kFrench);
  Item(1)->SetAlternateHeading(QStringLiteral("Préparé"), kFrench);
  const QStringList dump = Generate();
  ASSERT_NE(dynamic_cast<CCanadaDualPrepared*>(panel.GetGenerator()), nullptr);
  const int amount = IndexOfText(dump, QStringLiteral("Amount"));
  ASSERT_GT(amount, 0);
  // The prepared food at the right edge, the mix in natural width left of it, 60 units apart.
  const QStringList headings{
      "      Text (0,0) 454x135 \"Amount\"",     "      Text (3317,0) 679x135 \"Prepared†\"",
      "      Text (3070,0) 187x135 \"Mix\"",     "    Row (0,855) 3996x135",
      "      Text (0,0) 401x135 \"Teneur\"",     "      Text (3317,0) 679x135 \"Préparé†\"",
      "      Text (2796,0) 461x135 \"Mélange\"",
  };
  EXPECT_EQ(dump.mid(amount, headings.size()), headings);

  const QStringList texts = TextsOf(dump);
  ASSERT_GE(texts.size(), 3);
  EXPECT_EQ(texts.mid(texts.size() - 3),
            (QStringList{"* Amount in Mix", " / Teneur de Mélange",
                         "† Prepared adds 1 g Fat, 10 mg Cholesterol. / Préparé ajoute 1 g Lipides, 10 mg "
                         "Cholestérol."}));
  EXPECT_TRUE(dump.last().startsWith(QStringLiteral("  Column"))) << dump.last().toStdString();
  // The contribution paragraph wraps within the panel width; the panel ends in a column that
  // keeps its last line above the frame.
  const int note = IndexOfText(dump, texts.last());
  ASSERT_GT(note, 0);
  EXPECT_EQ(dump[note - 1], "    Row (0,4809) 3996x270");
  EXPECT_TRUE(dump[note].startsWith(QStringLiteral("      Paragraph (0,0) 3902x270 "))) << dump[note].toStdString();
  EXPECT_EQ(dump.last(), "  Column (4176,0) 0x5099");
}

TEST_P(CanadaProductsPanelDb, DualWithoutContributionHasNoDagger) {
  struct Case {
    int products;
    bool hideContribution;
  };
  for (const Case c : {Case{2, true}, Case{1, false}}) {
    MakeCanadaLabel(6, c.products, false);
    label->GetLabelOption()->SetBooleanOption(515, c.hideContribution);
    const QStringList dump = Generate();
    const QStringList texts = TextsOf(dump);
    EXPECT_EQ(texts.last(), "* Amount in Mix") << c.products;
    for (const QString& text : texts) EXPECT_FALSE(text.contains(QChar(0x2020))) << text.toStdString();
    if (c.products == 1) {
      // The one value cell takes its natural width at the right edge, level with the name.
      const int calories = IndexOfText(dump, QStringLiteral("Calories"));
      ASSERT_GT(calories, 0);
      EXPECT_EQ(dump.mid(calories + 1, 3), (QStringList{"      Column (2937,0) 267x179", "        Row (0,0) 267x179",
                                                        "          Text (0,0) 267x179 \"300\""}));
    }
  }
}

// Fat carries the packaged food's amount and the note's "*"; saturated and trans fat show their
// amounts in two rows, one bold combined percent per product half a row up; the kilojoules draw
// nothing; cholesterol shows percents only when the option enables them.
TEST_P(CanadaProductsPanelDb, DualNutrientRows) {
  for (const bool cholesterolPercent : {false, true}) {
    MakeCanadaLabel(6, 2, false, {{21, 0.2}, {129, 1255}});
    label->GetLabelOption()->SetNutrientSelected(129, true);
    label->GetLabelOption()->SetShowPercentCholesterol(cholesterolPercent);
    const QStringList dump = Generate();
    const int fat = IndexOfText(dump, QStringLiteral("Fat"));
    ASSERT_GT(fat, 0);
    const QStringList expected{
        "      Text (0,0) 240x179 \"Fat\"",
        "      Text (240,0) 330x179 \" 2 g*\"",
        "      Row (2659,0) 545x179",
        "        Text (358,0) 187x179 \" %\"",
        "        Text (269,0) 89x179 \"5\"",
        "      Row (2383,0) 276x179",
        "        Text (89,0) 187x179 \" %\"",
        "        Text (0,0) 89x179 \"3\"",
        "    Row (0,1543) 3204x20",
        "    Row (0,1563) 3204x7",
        "      Line (0,0) 3204x7",
        "    Row (0,1570) 3204x20",
        "    Row (180,1590) 3024x202",
        "      Text (0,0) 970x179 \"Saturated Fat\"",
        "      Text (970,0) 267x179 \" 1 g\"",
        "    Row (0,1792) 3204x0",
        "    Row (180,1792) 3024x202",
        "      Text (0,0) 823x179 \"+ Trans Fat\"",
        "      Text (823,0) 401x179 \" 0.2 g\"",
        "      Row (2479,-101) 545x179",
        "        Text (358,0) 187x179 \" %\"",
        "        Text (269,0) 89x179 \"6\"",
        "      Row (2203,-101) 276x179",
        "        Text (89,0) 187x179 \" %\"",
        "        Text (0,0) 89x179 \"6\"",
    };
    EXPECT_EQ(dump.mid(fat, expected.size()), expected);
    const QStringList texts = TextsOf(dump);
    for (const QString& text : texts) EXPECT_FALSE(text.contains(QStringLiteral("kJ"))) << text.toStdString();
    const int cholesterol = texts.indexOf(QStringLiteral("Cholesterol"));
    ASSERT_GT(cholesterol, 0);
    EXPECT_EQ(texts[cholesterol + 2] == QStringLiteral(" %"), cholesterolPercent)
        << texts[cholesterol + 2].toStdString();
  }
}

TEST_P(CanadaProductsPanelDb, DualDefaultSizeFollowsLanguagesAndLines) {
  struct Case {
    bool bilingual;
    bool footnote;
    bool vitaminsInColumn;
    int selected;  // a nutrient that widens the panel, or -1
    double width;
  };
  const Case cases[] = {
      {false, false, true, -1, 2.0},    {false, true, true, -1, 2.25},  {false, false, false, -1, 2.35},
      {false, false, true, 1005, 2.55}, {true, false, false, -1, 2.9},  {true, false, false, 1004, 3.65},
      {true, false, false, 1005, 3.15}, {true, false, false, 20, 3.65},
  };
  for (const Case& c : cases) {
    MakeCanadaLabel(6, 2, c.bilingual);
    CLabelOption* option = label->GetLabelOption();
    option->SetShowStandardFootnote(c.footnote);
    option->SetVitMinPercentInColumn(c.vitaminsInColumn);
    if (c.selected >= 0) option->SetNutrientSelected(c.selected, true);
    CCanadaDualPrepared generator;
    generator.SetLabel(label.get());
    double width = 0, wrap = 0, first = 0, facts = 0;
    generator.GetDefaultSize(width, wrap, first, facts);
    EXPECT_DOUBLE_EQ(width, c.width) << c.bilingual << c.footnote << c.selected;
    EXPECT_DOUBLE_EQ(first, 0.66);
  }
}

// A label without items has no product columns; the names and captions are still drawn.
TEST_P(CanadaProductsPanelDb, ALabelWithoutItemsDrawsTheNames) {
  for (const int labelType : {5, 6}) {
    MakeCanadaLabel(labelType, 0, false);
    const QStringList texts = TextsOf(Generate());
    EXPECT_TRUE(texts.contains(QStringLiteral("Calories"))) << labelType;
    EXPECT_TRUE(texts.contains(QStringLiteral("Iron"))) << labelType;
    EXPECT_FALSE(texts.contains(QStringLiteral("300"))) << labelType;
  }
}

VARDOLIN_DB_TEST_SUITE(CanadaProductsPanelDb);
