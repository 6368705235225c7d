// The United States panels for children under four, built through the generator factory from
// the muffin label and dumped as element trees.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "labeloptions/LabelOptionUS.h"
#include "nutritionpanel/ElementDump.h"
#include "nutritionpanel/NutritionFactsPanel.h"
#include "nutritionpanel/us/USStandardChild.h"
#include "support/PrintQString.h"

using namespace nutritionpanel;

namespace {
constexpr int kVitaminC = 37;
}  // namespace

class USChildPanelDb : public PanelDb {
 protected:
  QStringList Generate(std::unique_ptr<CLabelOption> option) {
    MakeLabel(std::move(option));
    if (!proxy) return {};
    if (panel.GenerateLabel(&dc, *proxy, 1.0) != 1 || !panel.GetRoot()) return {};
    return DumpElementTree(*panel.GetRoot(), dc);
  }
  CNutritionFactsPanel panel;
};

TEST_P(USChildPanelDb, TheToddlersPanelShowsAmountsAloneAndPercentsOnlyUnderItsOwnHeader) {
  const QStringList dump = Generate(CreateLabelOption(0, 2));
  ASSERT_NE(dynamic_cast<CUSStandardChildFull*>(panel.GetGenerator()), nullptr);
  const QStringList expected{
      "Nutrition Facts", "Serving Size 1 muffin (100g)", "Servings Per Container 6", "Amount Per Serving", "Calories",
      " 360", "Calories from Fat 110", "Total Fat", " 12g", "Saturated Fat", " 2g", "Trans Fat", " --g", "Cholesterol",
      " 30mg", "Sodium", " 420mg", "Total Carbohydrate", " 55g", "Dietary Fiber", " 2g", "Sugars", " --g", "Protein",
      " 7g", "% Daily Value",
      // Protein without a percent value shows the no-data text; the first vitamin takes the
      // second place of its row.
      "Protein --%", " \u2022 ", "  Vitamin A 6%", "Vitamin C 2%", " \u2022 ", "  Calcium 15%", "Iron 20%"};
  EXPECT_EQ(TextsOf(dump), expected);
  // Amounts end flush with the body's right edge; there is no footnote.
  EXPECT_TRUE(dump.contains(QStringLiteral("      Text (2388,0) 312x179 \" 12g\"")));
}

TEST_P(USChildPanelDb, AChildLabelOfTheSimplifiedStyleIsDrawnInFull) {
  // The child formats have no simplified style: a vitamin without a significant amount keeps its
  // row, as in the full style, and the option keeps the style it was stored with.
  for (const int elementType : {0, 1, 2}) {
    SCOPED_TRACE(elementType);
    QStringList texts[2];
    for (const int style : {0, 1}) {
      auto option = CreateLabelOption(0, 2);
      option->SetLabelFormat(elementType, style);
      CLabelOption* stored = option.get();
      MakeLabel(std::move(option), {{kVitaminC, 0}});
      ASSERT_EQ(panel.GenerateLabel(&dc, *proxy, 1.0), 1);
      texts[style] = TextsOf(DumpElementTree(*panel.GetRoot(), dc));
      EXPECT_EQ(stored->GetIntegerOption(512), style);
    }
    EXPECT_TRUE(texts[0].join(QString()).contains(QStringLiteral("Vitamin C")))
        << texts[0].join(QString()).toStdString();
    EXPECT_EQ(texts[1], texts[0]);
  }
}

TEST_P(USChildPanelDb, TheInfantsPanelHasNoFatCaloriesAndStatesLowProteinQualityOnItsOwnRow) {
  auto option = CreateLabelOption(0, 3);
  option->SetProteinPER(0.5);
  option->SetShowProteinQualityFootnote(true);
  const QStringList dump = Generate(std::move(option));
  ASSERT_NE(dynamic_cast<CUSStandardChildFull*>(panel.GetGenerator()), nullptr);
  const QStringList texts = TextsOf(dump);
  EXPECT_FALSE(texts.join(QLatin1Char('|')).contains(QStringLiteral("Calories from")));
  const int header = texts.indexOf(QStringLiteral("% Daily Value"));
  ASSERT_GT(header, 0);
  ASSERT_GT(texts.size(), header + 3);
  EXPECT_EQ(texts[header + 1], "Protein   ");
  EXPECT_FALSE(texts[header + 2].isEmpty());
  // The vitamins start a row of their own after the statement's thin rule.
  EXPECT_EQ(texts[header + 3], "Vitamin A 10%");
}

TEST_P(USChildPanelDb, TheCombinedPanelGivesEachAgeItsPercentColumn) {
  auto combined = CreateLabelOption(0, 4);
  combined->SetProgramCalculatesLabelSize(true);
  const QStringList dump = Generate(std::move(combined));
  auto* generator = dynamic_cast<CUSStandardChildCombined*>(panel.GetGenerator());
  ASSERT_NE(generator, nullptr);
  const QStringList texts = TextsOf(dump);
  const int header = texts.indexOf(QStringLiteral("% Daily Value"));
  ASSERT_GT(header, 0);
  // Per row the name, then children 1 to 4 at the right edge and infants left of them; a
  // missing percent shows the no-data text.
  const QStringList expected{"% Daily Value",
                             "Children 1-4",
                             "Infants 0-1",
                             "Protein",
                             "%",
                             "--",
                             "%",
                             "--",
                             "Vitamin A",
                             "%",
                             "6",
                             "%",
                             "10",
                             "Vitamin C",
                             "%",
                             "2",
                             "%",
                             "2",
                             "Calcium",
                             "%",
                             "15",
                             "%",
                             "20",
                             "Iron",
                             "%",
                             "20",
                             "%",
                             "15"};
  EXPECT_EQ(texts.mid(header), expected);
  // The building leaves the option on the infants table.
  auto* option = dynamic_cast<CLabelOptionUSChildCombined*>(proxy->GetLabelOption());
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(option->GetNutrientTableIndex(), 2);
}

TEST_P(USChildPanelDb, TheCombinedPanelsNamesTakeAThirdWhenTheProgramSizesIt) {
  auto option = CreateLabelOption(0, 4);
  option->SetProgramCalculatesLabelSize(true);
  Generate(std::move(option));
  auto* generator = dynamic_cast<CUSStandardChildCombined*>(panel.GetGenerator());
  ASSERT_NE(generator, nullptr);
  const int facts = generator->GetFactsWidth();
  EXPECT_EQ(generator->GetNameColumnWidth(), static_cast<int>(facts * 0.33));
  EXPECT_EQ(generator->GetValueColumnWidth(), (facts - generator->GetNameColumnWidth()) / 2);
}

VARDOLIN_DB_TEST_SUITE(USChildPanelDb);

// A food of 0 kcal and 0.5 g fat a serving, nothing else known: the simplified panel's footnote
// names only calories from fat (calories stand in the panel), without a joining word before it;
// and the toddlers' panel whole, every amount it does not know shown as "--", ending in its last
// vitamin row inside the frame.
TEST_P(USChildPanelDb, TheSmallCasesPanelsWhole) {
  const auto soda = [] {
    return IngredientBuilder().Name(QStringLiteral("Diet soda")).Basis(100).Nutrient(0, 0).Nutrient(17, 0.5).Build();
  };
  auto simplified = CreateLabelOption(0, 1);
  simplified->SetStyleFormat(1);
  MakeLabel(std::move(simplified), soda());
  ASSERT_EQ(panel.GenerateLabel(&dc, *proxy, 1.0), 1);
  const QStringList texts = TextsOf(DumpElementTree(*panel.GetRoot(), dc));
  EXPECT_TRUE(texts.contains(QStringLiteral("Not a significant source of calories from fat.")))
      << texts.join(QLatin1Char('|')).toStdString();
  for (const QString& text : texts) EXPECT_FALSE(text.contains(QStringLiteral(" of and "))) << text.toStdString();

  MakeLabel(CreateLabelOption(0, 2), soda());
  ASSERT_EQ(panel.GenerateLabel(&dc, *proxy, 1.0), 1);
  const QStringList dump = DumpElementTree(*panel.GetRoot(), dc);
  const QStringList expected{"Nutrition Facts",
                             "Serving Size 1 muffin (100g)",
                             "Servings Per Container 6",
                             "Amount Per Serving",
                             "Calories",
                             " 0",
                             "Calories from Fat 0",
                             "Total Fat",
                             " 0.5g",
                             "Saturated Fat",
                             " --g",
                             "Trans Fat",
                             " --g",
                             "Cholesterol",
                             " --mg",
                             "Sodium",
                             " --mg",
                             "Total Carbohydrate",
                             " --g",
                             "Dietary Fiber",
                             " --g",
                             "Sugars",
                             " --g",
                             "Protein",
                             " --g",
                             "% Daily Value",
                             "Protein --%",
                             " \u2022 ",
                             "  Vitamin A --%",
                             "Vitamin C --%",
                             " \u2022 ",
                             "  Calcium --%",
                             "Iron --%"};
  EXPECT_EQ(TextsOf(dump), expected);
}
