// The Canadian linear panels, built through the generator factory and dumped as element trees:
// running text whose entries (a nutrient's name, amount and percent) never break.
#include "PanelFixture.h"
#include "nutritionpanel/ca/CanadaLinear.h"

using namespace nutritionpanel;

class CanadaLinearPanelDb : public CanadaPanelDb {
 protected:
  // Kilojoules shown; the short fat names "Saturated" and "Trans".
  static std::unique_ptr<CLabelOption> LinearOption(bool bilingual, int style = 0) {
    auto option = CanadaOption(bilingual, true, 2);
    option->SetStyleFormat(style);
    option->SetEnumOption(4023, 2);
    option->SetEnumOption(4021, 2);
    return option;
  }
  // The running text of the dump: its texts joined by "|".
  static QString RunningText(const QStringList& dump) { return TextsOf(dump).join(QLatin1Char('|')); }
};

TEST_P(CanadaLinearPanelDb, EntriesRunWithCommasAndTheLastDrawnTakesTheFullStop) {
  struct Case {
    int style;
    std::vector<std::pair<int, double>> changes;
    const char* expected;
  };
  const Case cases[] = {
      // Saturated fat leaves its percent to trans fat, which carries the combined one; the
      // calories entry has no punctuation and shows the kilojoules.
      {0,
       {{21, 0}},
       "Nutrition Facts|Serving Size 1 muffin (100 g):|Servings Per Container 6:|Calories| 250 (1050 kJ)|Fat| 9 g "
       "(14 %),| |Saturated| 2 g +|Trans| 0 g (10 %),| |Cholesterol| 20 mg,|Sodium| 300 mg (13 %),|Carbohydrate| 35 g "
       "(12 %),|Fibre| 2 g (8 %),| |Sugars| -- g,| |Protein| 5 g,|Vitamin A| (-- %),| |Vitamin C| (10 %),|Calcium| "
       "(10 %),| |Iron| (15 %).|% = % Daily Value"},
      // The simplified panel leaves out the insignificant iron, the option's last line: calcium,
      // the last entry drawn, takes the full stop, and the statement closes the block.
      {1,
       {{21, 0}, {53, 0}},
       "Nutrition Facts|Serving Size 1 muffin (100 g):|Servings Per Container 6:|Calories| 250 (1050 kJ)| |% = % "
       "Daily Value|Fat| 9 g (14 %),| |Saturated| 2 g +|Trans| 0 g (10 %),| |Cholesterol| 20 mg,|Sodium| 300 mg "
       "(13 %),|Carbohydrate| 35 g (12 %),|Fibre| 2 g (8 %),| |Sugars| -- g,| |Protein| 5 g,|Vitamin A| (-- %),| "
       "|Vitamin C| (10 %),|Calcium| (10 %).|Not a significant source of iron."},
  };
  for (const Case& c : cases) {
    CNutritionFactsPanel panel;
    EXPECT_EQ(RunningText(BuildPanel(LinearOption(false, c.style), panel, c.changes)), c.expected) << c.style;
  }
}

// An entry that does not fit starts a new row at the left edge without a blank; a smaller
// entry sits on the bottom line of a row begun by the title.
TEST_P(CanadaLinearPanelDb, EntriesStartNewRowsWhole) {
  CNutritionFactsPanel panel;
  const QStringList dump = BuildPanel(LinearOption(false), panel, {{21, 0}});
  ASSERT_NE(dynamic_cast<CCanadaLinearFull*>(panel.GetGenerator()), nullptr);
  const int saturated = IndexOfText(dump, QStringLiteral("Saturated"));
  ASSERT_GT(saturated, 0);
  const QStringList expected{
      "            Text (0,0) 646x157 \"Saturated\"",
      "            Text (646,0) 355x157 \" 2 g +\"",
      "        Row (0,853) 2700x157",
      "          Row (0,0) 1106x157",
      "            Text (0,0) 382x157 \"Trans\"",
      "            Text (382,0) 724x157 \" 0 g (10 %),\"",
      "          Text (1106,0) 39x157 \" \"",
      "          Row (1145,0) 1238x157",
  };
  EXPECT_EQ(dump.mid(saturated, expected.size()), expected);

  CNutritionFactsPanel bilingual;
  const QStringList french = BuildPanel(LinearOption(true), bilingual);
  const int title = IndexOfText(french, QStringLiteral("Valeur nutritive"));
  ASSERT_GT(title, 0);
  EXPECT_EQ(french.mid(title, 3),
            (QStringList{"          Text (0,0) 1456x225 \"Valeur nutritive\"", "          Text (1456,68) 39x157 \" \"",
                         "          Text (1495,68) 965x157 \"Portion (100 g):\""}));
}

// A bilingual label draws the whole block twice, English first, each with its own title and
// nothing joined by " / ".
TEST_P(CanadaLinearPanelDb, BilingualLabelsGetOneBlockPerLanguage) {
  CNutritionFactsPanel panel;
  const QStringList texts = TextsOf(BuildPanel(LinearOption(true, 1), panel, {{21, 0}}));
  const int english = texts.indexOf(QStringLiteral("Nutrition Facts"));
  const int french = texts.indexOf(QStringLiteral("Valeur nutritive"));
  ASSERT_EQ(english, 0);
  ASSERT_GT(french, english);
  const QStringList second = texts.mid(french);
  // "% = %" does not fit after the calories and starts a row of its own.
  EXPECT_EQ(second.mid(0, 8), (QStringList{"Valeur nutritive", " ", "Portion (100 g):", "Portions par contenant:",
                                           "Calories", " 250 (1050 kJ)", "% = % valeur quotidienne", "Lipides"}));
  EXPECT_EQ(second.mid(10, 4), (QStringList{"saturés", " 2 g +", "trans", " 0 g (10 %),"}));
  EXPECT_EQ(texts.mid(french - 2, 2), (QStringList{"Iron", " (15 %)."}));
  EXPECT_EQ(texts.mid(texts.size() - 2), (QStringList{"Fer", " (15 %)."}));
  for (const QString& text : texts) EXPECT_FALSE(text.contains(QStringLiteral(" / "))) << text.toStdString();
}

TEST_P(CanadaLinearPanelDb, TheServingsLineWidensTheDefaultPanel) {
  for (const bool hidden : {false, true}) {
    auto option = LinearOption(false);
    option->SetProgramCalculatesLabelSize(true);
    option->SetHideServingsPerContainer(hidden);
    CNutritionFactsPanel panel;
    const QStringList texts = TextsOf(BuildPanel(std::move(option), panel));
    EXPECT_DOUBLE_EQ(proxy->GetLabelOption()->GetSpacingWidth(), hidden ? 3.875 : 4.875);
    EXPECT_EQ(texts.contains(QStringLiteral("Servings Per Container 6:")), !hidden);
  }
}

VARDOLIN_DB_TEST_SUITE(CanadaLinearPanelDb);
