// The United States linear panels, built through the generator factory from the muffin label
// and dumped as element trees: running text in rows of words.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "nutritionpanel/ElementDump.h"
#include "nutritionpanel/NutritionFactsPanel.h"
#include "nutritionpanel/us/USLinear.h"
#include "support/PrintQString.h"

using namespace nutritionpanel;

class USLinearPanelDb : public PanelDb {
 protected:
  QStringList Generate(int labelType, int style, const std::vector<std::pair<int, double>>& changes = {}) {
    auto option = CreateLabelOption(0, labelType);
    option->SetLabelFormat(2, style);
    MakeLabel(std::move(option), changes);
    if (!proxy) return {};
    if (panel.GenerateLabel(&dc, *proxy, 1.0) != 1 || !panel.GetRoot()) return {};
    return DumpElementTree(*panel.GetRoot(), dc);
  }
  // The running text: the words of the dump joined (each after the first carries its blank).
  static QString RunningText(const QStringList& dump) { return TextsOf(dump).join(QString()); }
  CNutritionFactsPanel panel;
};

TEST_P(USLinearPanelDb, NutrientsRunWithCommasAndAFullStopThenTheFootnote) {
  struct Case {
    int labelType;
    int style;
    std::vector<std::pair<int, double>> changes;
    const char* expected;
  };
  const Case cases[] = {
      {1,
       0,
       {},
       "Nutrition Facts Serving Size 1 muffin (100g), Servings Per Container 6, Amount Per Serving: Calories 360, "
       "Calories from Fat 110, Total Fat 12g (18% DV), Saturated Fat 2g (10% DV), Trans Fat --g, Cholesterol 30mg "
       "(10% DV), Sodium 420mg (18% DV), Total Carbohydrate 55g (18% DV), Dietary Fiber 2g (8% DV), Sugars --g, "
       "Protein 7g, Vitamin A (4% DV), Vitamin C (0% DV), Calcium (10% DV), Iron (10% DV). Percent Daily Values "
       "(DV) are based on a 2,000 calorie diet."},
      // The child panel: amounts alone for the fats, cholesterol, sodium and carbohydrates, and
      // no footnote.
      {2,
       0,
       {},
       "Nutrition Facts Serving Size 1 muffin (100g), Servings Per Container 6, Amount Per Serving: Calories 360, "
       "Calories from Fat 110, Total Fat 12g, Saturated Fat 2g, Trans Fat --g, Cholesterol 30mg, Sodium 420mg, "
       "Total Carbohydrate 55g, Dietary Fiber 2g, Sugars --g, Protein 7g, Vitamin A (6% DV), Vitamin C (2% DV), "
       "Calcium (15% DV), Iron (20% DV)."},
      // The simplified panel leaves out the insignificant vitamin C and names it in its footnote.
      {1,
       1,
       {},
       "Nutrition Facts Serving Size 1 muffin (100g), Servings Per Container 6, Amount Per Serving: Calories 360, "
       "Calories from Fat 110, Total Fat 12g (18% DV), Saturated Fat 2g (10% DV), Trans Fat --g, Cholesterol 30mg "
       "(10% DV), Sodium 420mg (18% DV), Total Carbohydrate 55g (18% DV), Dietary Fiber 2g (8% DV), Sugars --g, "
       "Protein 7g, Vitamin A (4% DV), Calcium (10% DV), Iron (10% DV). Not a significant source of vitamin C. "
       "Percent Daily Values (DV) are based on a 2,000 calorie diet."},
      // Without iron, the option's last line, the full stop goes to calcium, the last entry drawn.
      {1,
       1,
       {{53, 0}},
       "Nutrition Facts Serving Size 1 muffin (100g), Servings Per Container 6, Amount Per Serving: Calories 360, "
       "Calories from Fat 110, Total Fat 12g (18% DV), Saturated Fat 2g (10% DV), Trans Fat --g, Cholesterol 30mg "
       "(10% DV), Sodium 420mg (18% DV), Total Carbohydrate 55g (18% DV), Dietary Fiber 2g (8% DV), Sugars --g, "
       "Protein 7g, Vitamin A (4% DV), Calcium (10% DV). Not a significant source of vitamin C and iron. Percent "
       "Daily Values (DV) are based on a 2,000 calorie diet."},
  };
  for (const Case& c : cases) {
    const QStringList dump = Generate(c.labelType, c.style, c.changes);
    EXPECT_EQ(RunningText(dump), c.expected) << c.labelType << " " << c.style;
    proxy.reset();
    recipe.reset();
  }
}

TEST_P(USLinearPanelDb, WordsFlowAcrossRowsAndShareTheirBottoms) {
  const QStringList dump = Generate(1, 0);
  ASSERT_GE(dump.size(), 12);
  // The heavy 10-point title shares its row with the 7-point serving words, which are moved
  // down to the bottom of the row.
  EXPECT_TRUE(dump[0].startsWith(QStringLiteral("Table (0,0) 2880x"))) << dump[0].toStdString();
  EXPECT_EQ(dump[5], "        Row (0,0) 2700x225");
  EXPECT_EQ(dump[6], "          Text (0,0) 834x225 \"Nutrition\"");
  EXPECT_EQ(dump[8], "          Text (1412,68) 514x157 \" Serving\"");
  // A word that starts a new row keeps its blank.
  EXPECT_EQ(dump[11], "        Row (0,225) 2700x157");
  EXPECT_EQ(dump[12], "          Text (0,0) 421x157 \" muffin\"");
}

TEST_P(USLinearPanelDb, WithoutBoldingNoNameIsHeavy) {
  // The width of the first word " Total": heavy type is wider.
  auto totalWidth = [](const QStringList& dump) {
    for (const QString& line : dump)
      if (line.endsWith(QStringLiteral("\" Total\""))) return line.section(QLatin1Char(' '), -3, -3);
    return QString();
  };
  const QString bold = totalWidth(Generate(1, 0));
  proxy.reset();
  recipe.reset();
  auto option = CreateLabelOption(0, 1);
  option->SetLabelFormat(2, 0);
  option->SetBooleanOption(3007, true);
  MakeLabel(std::move(option));
  ASSERT_EQ(panel.GenerateLabel(&dc, *proxy, 1.0), 1);
  ASSERT_NE(dynamic_cast<CUSLinearAdultFull*>(panel.GetGenerator()), nullptr);
  const QString plain = totalWidth(DumpElementTree(*panel.GetRoot(), dc));
  ASSERT_FALSE(bold.isEmpty());
  ASSERT_FALSE(plain.isEmpty());
  EXPECT_GT(bold.section(QLatin1Char('x'), 0, 0).toInt(), plain.section(QLatin1Char('x'), 0, 0).toInt());
}

VARDOLIN_DB_TEST_SUITE(USLinearPanelDb);
