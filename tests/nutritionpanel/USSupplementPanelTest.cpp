// The United States supplement facts panels, built through the generator factory from the muffin
// label with supplement elements and dumped as element trees.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <climits>

#include "PanelFixture.h"
#include "food/Foodlist.h"
#include "labeloptions/LabelOptionUS.h"
#include "labeloptions/SupplementElement.h"
#include "nutritionpanel/ElementDump.h"
#include "nutritionpanel/Line.h"
#include "nutritionpanel/NutritionFactsPanel.h"
#include "nutritionpanel/TextElement.h"
#include "nutritionpanel/us/USSupplement.h"
#include "nutritionpanel/us/USSupplementAggregate.h"
#include "nutritionpanel/us/USSupplementDualRecommendation.h"
#include "nutritionpanel/us/USSupplementLinear.h"
#include "nutritionpanel/us/USSupplementSplit.h"
#include "support/PrintQString.h"

using namespace nutritionpanel;

class USSupplementPanelDb : public PanelDb {
 protected:
  void SetUp() override {
    PanelDb::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    LoadDisplayRules();
  }

  // A supplement option of the label type holding standard nutrient lines of the keys.
  static std::unique_ptr<CLabelOption> OptionWith(int labelType, std::initializer_list<int> standardKeys) {
    auto option = CreateLabelOption(0, labelType);
    for (int key : standardKeys) option->AddSupplementElement(std::make_unique<CSupplementNutrientStandard>(key));
    return option;
  }
  // An other-nutrient line in milligrams: caffeine (112) unless another key is given.
  static void AddCaffeine(CLabelOption& option, int key = 112) {
    auto caffeine = std::make_unique<CSupplementNutrientOther>(key);
    caffeine->SetUnitOfMeasureOverride(16);
    option.AddSupplementElement(std::move(caffeine));
  }
  // The blend element of the food with an ingredient line per item, as a loaded label holds it.
  static void AddBlend(CLabelOption& option, CBaseFoodInterface& food) {
    auto blend = std::make_unique<CSupplementBlend>(food.GetKey());
    blend->SetBlendNameOverride(QStringLiteral("Energy Blend"));
    const CFoodlist* list = food.AsFoodlist();
    for (int i = 0; list && i < list->GetItemCount(); ++i) {
      const CFoodlistItem* item = list->GetItem(i);
      auto ingredient = std::make_unique<CSupplementBlendItem>(item->GetItemKey(), item->GetFood()->GetKey());
      ingredient->SetParentBlendKey(food.GetKey());
      blend->AddItem(std::move(ingredient));
    }
    option.AddSupplementElement(std::move(blend));
  }

  // The muffin with the option, and the energy blend of 1 g in it when asked.
  QStringList Generate(std::unique_ptr<CLabelOption> option, bool withBlend = false) {
    CLabelOption* held = option.get();
    auto mix = MakeMuffinMix({{112, 80}});
    std::unique_ptr<CBaseFoodInterface> blend;
    if (withBlend) {
      blend = MakeEnergyBlend();
      AddBlend(*held, *blend);
    }
    MakeLabel(std::move(option), std::move(mix), std::move(blend), withBlend ? 1 : 0);
    if (!proxy) return {};
    if (panel.GenerateLabel(&dc, *proxy, 1.0) != 1 || !panel.GetRoot()) return {};
    return DumpElementTree(*panel.GetRoot(), dc);
  }
  CNutritionFactsPanel panel;
};

namespace {
// The texts of a dump that are not empty.
QStringList ShownTexts(const QStringList& dump) {
  QStringList texts = TextsOf(dump);
  texts.removeAll(QString());
  return texts;
}
int CountLines(const QStringList& dump, const QString& size) {
  int n = 0;
  for (const QString& line : dump)
    if (line.trimmed().startsWith(QStringLiteral("Line ")) && line.endsWith(size)) ++n;
  return n;
}
}  // namespace

TEST_P(USSupplementPanelDb, SectionBarBlendAndNotEstablishedMarkers) {
  // Vitamin C (0.4 mg) is insignificant and left out; total fat brings the 2,000-calorie
  // footnote, so the not-established marker is the second one.
  auto option = OptionWith(7, {17, 37});
  AddCaffeine(*option);
  const QStringList dump = Generate(std::move(option), true);
  ASSERT_FALSE(dump.isEmpty());
  EXPECT_NE(dynamic_cast<CUSSupplement*>(panel.GetGenerator()), nullptr);
  // The panel is laid out at the format's own 2.5 inches (the program calculates the size).
  EXPECT_TRUE(dump[0].startsWith(QStringLiteral("Table (0,0) 3600x"))) << dump[0].toStdString();
  const QStringList expected = {"Supplement Facts", "Serving Size 1 muffin (100g)", "Servings Per Container 6",
                                "Amount\\nPer Serving", "% Daily\\nValue",
                                // Total fat: amount, the calorie-diet marker and its percent.
                                "Total Fat", "12 g", "*", "18%",
                                // Caffeine has no daily value.
                                "Caffeine", "121 mg", "**",
                                // The blend shows its weight without a percent; its ingredients carry the marker.
                                "Energy Blend", "1 g", "Green tea extract", "**", "Guarana seed", "**",
                                "*Percent Daily Values are based on a 2,000 calorie diet.",
                                "**Daily Value not established."};
  EXPECT_EQ(ShownTexts(dump), expected);
  // The bars: under the serving lines, the section bar before caffeine, the closing bar; the
  // 4-pixel bar under the heading.
  EXPECT_EQ(CountLines(dump, QStringLiteral("3420x120")), 3);
  EXPECT_EQ(CountLines(dump, QStringLiteral("3420x60")), 1);
  const int caffeine = IndexOfText(dump, QStringLiteral("Caffeine"));
  ASSERT_GT(caffeine, 5);
  // The section bar, not a thin rule, comes right before the caffeine row.
  EXPECT_EQ(dump[caffeine - 5].trimmed(), "Line (0,0) 3420x120");
  // Ingredient rows are indented and follow thin rules indented as they are.
  const int tea = IndexOfText(dump, QStringLiteral("Green tea extract"));
  ASSERT_GT(tea, 5);
  EXPECT_EQ(dump[tea - 1].trimmed(), "Row (180,0) 1701x202");
  EXPECT_EQ(dump[tea - 5].trimmed(), "Line (0,0) 3240x7");
}

TEST_P(USSupplementPanelDb, OnlyUndefinedNutrientsHaveNoPercentColumn) {
  auto option = OptionWith(7, {});
  AddCaffeine(*option);
  const QStringList dump = Generate(std::move(option));
  ASSERT_FALSE(dump.isEmpty());
  // The heading stands over the amount column; the amount is right-aligned with
  // the marker cell after it; without the calorie-diet footnote the marker is the first one.
  const QStringList expected = {"Supplement Facts",
                                "Serving Size 1 muffin (100g)",
                                "Servings Per Container 6",
                                "Amount Per Serving",
                                "Caffeine",
                                "*",
                                "80 mg",
                                "*Daily Value not established."};
  EXPECT_EQ(ShownTexts(dump), expected);
  EXPECT_EQ(IndexOfText(dump, QStringLiteral("% Daily\\nValue")), -1);
  EXPECT_EQ(CountLines(dump, QStringLiteral("3420x120")), 2);
}

TEST_P(USSupplementPanelDb, AmountsFollowNamesWithoutAmountColumn) {
  auto option = OptionWith(7, {17, 22});
  option->SetBooleanOption(3009, false);
  const QStringList dump = Generate(std::move(option));
  ASSERT_FALSE(dump.isEmpty());
  const QStringList expected = {"Supplement Facts",
                                "Serving Size 1 muffin (100g)",
                                "Servings Per Container 6",
                                "Amount Per Serving",
                                "% Daily Value",
                                "Total Fat  12 g",
                                "*",
                                "18%",
                                "Cholesterol  30 mg",
                                "10%",
                                "*Percent Daily Values are based on a 2,000 calorie diet."};
  EXPECT_EQ(ShownTexts(dump), expected);
  // One thin rule between the two rows, no section bar.
  EXPECT_EQ(CountLines(dump, QStringLiteral("3420x7")), 1);
  EXPECT_EQ(CountLines(dump, QStringLiteral("3420x120")), 2);
}

TEST_P(USSupplementPanelDb, BlendWeightFollowsTheServingShare) {
  // A serving of 25 g of the 100 g muffin: the 1 g blend gives 0.25 g per serving.
  auto option = OptionWith(7, {17});
  auto blend = MakeEnergyBlend();
  const int blendKey = blend->GetKey();
  AddBlend(*option, *blend);
  MakeLabel(std::move(option), MakeMuffinMix(), std::move(blend), 1, 25);
  ASSERT_EQ(panel.GenerateLabel(&dc, *proxy, 1.0), 1);
  auto* generator = dynamic_cast<CUSSupplement*>(panel.GetGenerator());
  ASSERT_NE(generator, nullptr);
  EXPECT_NEAR(generator->GetSupplementServingFraction(0), 0.25, 1e-9);
  EXPECT_NEAR(generator->GetBlendWeight(blendKey, 0), 0.25, 1e-9);
  // A product the label does not have counts whole, and holds no blend.
  EXPECT_EQ(generator->GetSupplementServingFraction(3), 1.0);
  EXPECT_EQ(generator->GetBlendWeight(blendKey, 3), -1.0);
  const CLabelOption* held = proxy->GetLabelOption();
  const auto* element = dynamic_cast<CSupplementBlend*>(held->GetSupplementElement(1));
  ASSERT_NE(element, nullptr);
  EXPECT_TRUE(generator->HasSupplementAmount(*element, 0));
  EXPECT_TRUE(generator->FormatSupplementElementAmount(*element->GetItem(0), 0, QString(), true).isEmpty());
  // The blend item takes its name from the blend's food.
  EXPECT_EQ(generator->MakeSupplementLine(*element->GetItem(1)).GetLanguageText(1), "Guarana seed");
  EXPECT_EQ(generator->MakeSupplementLine(*element->GetItem(1)).GetIndentLevel(), 1);
}

TEST_P(USSupplementPanelDb, SplitTypeWithOneElementIsTheStandardPanel) {
  const QStringList dump = Generate(OptionWith(10, {17}));
  ASSERT_FALSE(dump.isEmpty());
  EXPECT_NE(dynamic_cast<CUSSupplement*>(panel.GetGenerator()), nullptr);
  EXPECT_TRUE(ShownTexts(dump).contains(QStringLiteral("Total Fat")));
  proxy.reset();
  recipe.reset();
  // With none the split panel is drawn, and holds no rows.
  const QStringList empty = Generate(OptionWith(10, {}));
  ASSERT_FALSE(empty.isEmpty());
  EXPECT_NE(dynamic_cast<CUSSupplementSplit*>(panel.GetGenerator()), nullptr);
  EXPECT_FALSE(ShownTexts(empty).contains(QStringLiteral("Total Fat")));
}

TEST_P(USSupplementPanelDb, SplitHalvesShareTheRows) {
  struct Case {
    std::initializer_list<int> standardKeys;
    int others;
    bool blend;
    int left;
    int right;
  };
  const Case cases[] = {
      // Five rows: the left half takes the larger part.
      {{22, 60, 25, 47, 53}, 0, false, 3, 2},
      // Four standard rows with the calorie-diet footnote: one more on the left.
      {{17, 22, 60, 25}, 0, false, 3, 1},
      // Four standard rows and two others: the standard rows stay together on the left.
      {{22, 60, 25, 47}, 2, false, 4, 2},
      // The blend's ingredients are rows of their own: seven rows.
      {{22, 60, 25}, 1, true, 4, 3},
  };
  for (const Case& c : cases) {
    auto option = OptionWith(10, c.standardKeys);
    if (c.others > 0) AddCaffeine(*option);
    if (c.others > 1) AddCaffeine(*option, 127);
    const QStringList dump = Generate(std::move(option), c.blend);
    auto* split = dynamic_cast<CUSSupplementSplit*>(panel.GetGenerator());
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->GetHalfCount(0), c.left) << c.standardKeys.size();
    EXPECT_EQ(split->GetHalfCount(1), c.right) << c.standardKeys.size();
    EXPECT_EQ(split->GetHalfElement(1, c.right), nullptr);
    proxy.reset();
    recipe.reset();
  }
}

TEST_P(USSupplementPanelDb, SplitLeftHalfEndsWithTheRuleOfTheRowThatFollows) {
  auto option = OptionWith(10, {22, 60, 25});
  AddCaffeine(*option);
  option->SetSpacingWidth(5.25);
  const QStringList dump = Generate(std::move(option), true);
  ASSERT_FALSE(dump.isEmpty());
  // The default width of the split panel, 5.25 inches.
  EXPECT_TRUE(dump[0].startsWith(QStringLiteral("Table (0,0) 7560x"))) << dump[0].toStdString();
  const QStringList expected = {
      "Supplement Facts", "Serving Size 1 muffin (100g)", "Servings Per Container 6",
      // The heading row over each half.
      "Amount\\nPer\\nServing", "% Daily\\nValue", "Amount\\nPer\\nServing", "% Daily\\nValue",
      // The left half: standard rows, the section bar, caffeine.
      "Cholesterol", "30 mg", "10%", "Sodium", "420 mg", "18%", "Vitamin A", "149 IU", "3%", "Caffeine", "121 mg", "*",
      // The right half: the blend and its ingredients, then the footnote.
      "Energy Blend", "1 g", "Green tea extract", "*", "Guarana seed", "*", "*Daily Value not established."};
  EXPECT_EQ(ShownTexts(dump), expected);
  // The halves: a gap of two margins between them; the left half ends with a thin rule where the
  // list goes on, the right half with the closing bar.
  int gap = -1;
  for (int i = 0; i < dump.size(); ++i)
    if (dump[i].startsWith(QStringLiteral("      Column (")) && dump[i].endsWith(QStringLiteral(" 180x0"))) gap = i;
  ASSERT_GT(gap, 2);
  EXPECT_TRUE(dump[gap - 2].trimmed().startsWith(QStringLiteral("Line (0,0) "))) << dump[gap - 2].toStdString();
  EXPECT_TRUE(dump[gap - 2].endsWith(QStringLiteral("x7"))) << dump[gap - 2].toStdString();
  const int caffeine = IndexOfText(dump, QStringLiteral("Caffeine"));
  ASSERT_GT(caffeine, 5);
  EXPECT_TRUE(dump[caffeine - 5].trimmed().endsWith(QStringLiteral("x120"))) << dump[caffeine - 5].toStdString();
  const int blend = IndexOfText(dump, QStringLiteral("Energy Blend"));
  EXPECT_GT(blend, gap);
  // No rule opens the right half.
  EXPECT_EQ(dump[blend - 4].trimmed().section(QLatin1Char(' '), 0, 0), "Column");
}

TEST_P(USSupplementPanelDb, DualRecommendationColumnsUseTheirAudiences) {
  auto option = OptionWith(8, {25, 53});
  // First column infants, second children under four.
  option->SetEnumOption(1020, 1);
  option->SetEnumOption(1021, 2);
  option->SetSpacingWidth(3.75);
  const QStringList dump = Generate(std::move(option));
  ASSERT_FALSE(dump.isEmpty());
  ASSERT_NE(dynamic_cast<CUSSupplementDualRecommendation*>(panel.GetGenerator()), nullptr);
  // The second column is built first, at the right: vitamin A 150 IU is 6 % of 2,500 IU for
  // children under four and 10 % of 1,500 IU for infants.
  const QStringList expected = {"Supplement Facts",
                                "Serving Size 1 muffin (100g)",
                                "Servings Per Container 6",
                                "Amount Per\\nServing",
                                "% Daily Value\\nfor Children\\nUnder 4 Years of\\nAge",
                                "% Daily Value\\nfor Infants up to\\n12 Months of\\nAge",
                                "Vitamin A",
                                "150 IU",
                                "6%",
                                "10%",
                                "Iron",
                                "2 mg",
                                "22%",
                                "15%"};
  EXPECT_EQ(ShownTexts(dump), expected);
  const auto* held = dynamic_cast<const CLabelOptionUSSupplementDualRecommendation*>(proxy->GetLabelOption());
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetNutrientTableIndex(), 2);
}

TEST_P(USSupplementPanelDb, LinearRunsTheElementsWithTheirAmounts) {
  auto option = OptionWith(11, {17, 25, 53});
  AddCaffeine(*option);
  const QStringList dump = Generate(std::move(option), true);
  ASSERT_NE(dynamic_cast<CUSSupplementLinear*>(panel.GetGenerator()), nullptr);
  EXPECT_EQ(TextsOf(dump).join(QString()),
            "Supplement Facts Serving Size 1 muffin (100g), Servings Per Container 6, Amount Per Serving: Total Fat 12 "
            "g, Vitamin A 149 IU, Iron 2 mg, Caffeine 121 mg, Energy Blend Green tea extract, Guarana seed 1 g. "
            "Percent Daily Values (DV) are based on a 2,000 calorie diet.");
}

TEST_P(USSupplementPanelDb, AggregateHasAColumnPerProduct) {
  for (bool solidBars : {false, true}) {
    auto option = OptionWith(9, {17, 22});
    option->SetSpacingWidth(3.5);
    option->SetBooleanOption(3034, solidBars);
    MakeProductsLabel(std::move(option), {QStringLiteral("Plain"), QStringLiteral("Berry"), QStringLiteral("Nut")});
    ASSERT_EQ(panel.GenerateLabel(&dc, *label, 1.0), 1);
    ASSERT_NE(dynamic_cast<CUSSupplementAggregate*>(panel.GetGenerator()), nullptr);
    const QStringList dump = DumpElementTree(*panel.GetRoot(), dc);
    const QStringList texts = ShownTexts(dump);
    // Names and values in product order; each product's fat carries the calorie-diet marker.
    const int plain = texts.indexOf(QStringLiteral("Plain"));
    ASSERT_GE(plain, 0);
    EXPECT_EQ(texts.mid(plain, 3), QStringList({"Plain", "Berry", "Nut"}));
    const int fat = texts.indexOf(QStringLiteral("Total Fat"));
    ASSERT_GE(fat, 0);
    EXPECT_EQ(texts.mid(fat, 10), QStringList({"Total Fat", "2 g", "*", "3%", "3 g", "*", "5%", "4 g", "*", "6%"}));
    EXPECT_EQ(texts.mid(fat + 10, 4), QStringList({"Cholesterol", "20 mg", "7%", "30 mg"}));
    // The headings are added from the last product to the first.
    QList<int> headingX;
    for (const QString& line : dump)
      if (line.endsWith(QStringLiteral("\"% Daily\\nValue\"")))
        headingX << line.section(QLatin1Char('('), 1).section(QLatin1Char(','), 0, 0).toInt();
    ASSERT_EQ(headingX.size(), 3);
    EXPECT_GT(headingX[0], headingX[1]);
    EXPECT_GT(headingX[1], headingX[2]);
    // The stored 3.5 in hold two products: a third widens the panel to 4.55 in, 6372 units
    // inside its margins, and each product's column is 1380 wide. With solid bars the thick bars
    // run over each product column instead of across the panel.
    EXPECT_EQ(CountLines(dump, QStringLiteral("6372x120")), solidBars ? 0 : 2) << solidBars;
    EXPECT_EQ(CountLines(dump, QStringLiteral("1380x120")), solidBars ? 6 : 0) << solidBars;
    // The 4-pixel bars under the names (option 3035) and under the headings.
    EXPECT_EQ(CountLines(dump, QStringLiteral("1380x60")), 6) << solidBars;
    label.reset();
  }
}

namespace {
// A text or bar of a panel where it is drawn, in panel units from the root's origin.
struct DrawnAt {
  QString text;  // empty for a bar
  QRect rect;
  const CElement* row = nullptr;  // the row holding it
};

void CollectDrawnAt(const CElement& e, platform::Canvas& dc, QPoint origin, std::vector<DrawnAt>& drawn) {
  const QPoint at = origin + e.GetPosition();
  for (int i = 0; i < e.GetCount(); ++i) {
    CElement* child = e.GetAt(i);
    if (!child) continue;
    const QRect rect(at + child->GetPosition(), child->GetSize(dc));
    if (dynamic_cast<CLine*>(child)) drawn.push_back({QString(), rect, &e});
    if (dynamic_cast<CText*>(child) && !child->Format().Text.trimmed().isEmpty())
      drawn.push_back({child->Format().Text, rect, &e});
    CollectDrawnAt(*child, dc, at, drawn);
  }
}
}  // namespace

TEST_P(USSupplementPanelDb, AggregateValuesStandApartInsideTheirColumnsUnderTheNames) {
  // Three products whose vitamin amounts and percents are long ("2500 IU" and "50%", "400 IU"
  // and "100%"): in each product's column the amount and the percent stand at least a blank
  // apart and inside the bars above them, and the names follow the thick bar and precede the
  // headings without a band of white between.
  ElementFormat blankFormat;
  blankFormat.PointSize = 8;
  blankFormat.Text = QStringLiteral(" ");
  const int blank = CreateElement(blankFormat, kText)->GetSize(dc).width();
  for (bool solidBars : {false, true}) {
    SCOPED_TRACE(solidBars);
    auto option = OptionWith(9, {17, 25, 38, 47});
    option->SetProgramCalculatesLabelSize(true);
    option->SetBooleanOption(3034, solidBars);
    MakeProductsLabel(std::move(option), {QStringLiteral("Plain"), QStringLiteral("Berry"), QStringLiteral("Nut")},
                      {{25, 2500}, {38, 400}, {47, 162}});
    ASSERT_EQ(panel.GenerateLabel(&dc, *label, 1.0), 1);
    std::vector<DrawnAt> drawn;
    CollectDrawnAt(*panel.GetRoot(), dc, QPoint(), drawn);
    // The product columns: the 4-pixel bars over the values, right of the names' bar.
    std::vector<QRect> columns;
    for (const DrawnAt& d : drawn)
      if (d.text.isEmpty() && d.rect.height() == 60 &&
          std::none_of(columns.begin(), columns.end(), [&](const QRect& c) { return c.left() == d.rect.left(); }))
        columns.push_back(d.rect);
    std::sort(columns.begin(), columns.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    ASSERT_EQ(columns.size(), 4u);
    columns.erase(columns.begin());
    int valueRows = 0;
    for (const DrawnAt& amount : drawn) {
      static const QRegularExpression amountText(QStringLiteral("^\\d+ (g|mg|IU)$"));
      if (!amountText.match(amount.text).hasMatch()) continue;
      if (amount.rect.left() < columns[0].left()) continue;  // a name
      SCOPED_TRACE(amount.text.toStdString());
      const auto percent = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnAt& d) {
        return d.row == amount.row && d.text.endsWith(QLatin1Char('%'));
      });
      ASSERT_TRUE(percent != drawn.end());
      EXPECT_GE(percent->rect.left() - amount.rect.right() - 1, blank) << percent->text.toStdString();
      const auto column = std::find_if(columns.begin(), columns.end(), [&](const QRect& c) {
        return c.left() <= amount.rect.left() && amount.rect.left() <= c.right();
      });
      ASSERT_TRUE(column != columns.end());
      EXPECT_LE(percent->rect.right(), column->right());
      ++valueRows;
    }
    EXPECT_EQ(valueRows, 3 * 4);  // fat, vitamins A and D, calcium
    constexpr int kTwoGaps = 40;
    const auto name = std::find_if(drawn.begin(), drawn.end(), [](const DrawnAt& d) { return d.text == "Plain"; });
    ASSERT_TRUE(name != drawn.end());
    // What is drawn next above and below the names, bar or text.
    int above = 0, below = INT_MAX;
    for (const DrawnAt& d : drawn) {
      if (d.rect.bottom() < name->rect.top()) above = std::max(above, d.rect.bottom() + 1);
      if (d.rect.top() > name->rect.bottom()) below = std::min(below, d.rect.top());
    }
    EXPECT_LE(name->rect.top() - above, kTwoGaps);
    EXPECT_LE(below - name->rect.bottom() - 1, kTwoGaps);
    label.reset();
  }
}

VARDOLIN_DB_TEST_SUITE(USSupplementPanelDb);
