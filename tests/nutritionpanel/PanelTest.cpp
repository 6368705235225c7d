// The United States adult panel of a recipe seen as a label, and the list of what a second
// product of a dual label adds.
#include <gtest/gtest.h>

#include <algorithm>

#include "PanelFixture.h"
#include "nutritionpanel/ElementDump.h"
#include "nutritionpanel/LabelGeneratorFactory.h"
#include "nutritionpanel/NutritionFactsPanel.h"
#include "nutritionpanel/us/USStandard.h"
#include "support/PrintQString.h"

using namespace nutritionpanel;

TEST_P(PanelDb, AUSAdultFullPanelListsItsTextsInOrder) {
  MakeLabel(CreateLabelOption(0, 1));
  CNutritionFactsPanel panel;
  ASSERT_EQ(panel.GenerateLabel(&dc, *proxy, 1.0), 1);
  ASSERT_NE(dynamic_cast<CUSStandardAdultFull*>(panel.GetGenerator()), nullptr);
  const QStringList dump = DumpElementTree(*panel.GetRoot(), dc);
  ASSERT_GE(dump.size(), 4);
  // The root is the 2-inch panel; a sixteenth of an inch of margin on each side of the body.
  EXPECT_TRUE(dump[0].startsWith(QStringLiteral("Table (0,0) 2880x"))) << dump[0].toStdString();
  EXPECT_EQ(dump[1], "  Column (0,0) 90x0");
  EXPECT_TRUE(dump[2].startsWith(QStringLiteral("  Column (90,0) 2700x"))) << dump[2].toStdString();
  EXPECT_EQ(dump.last(), "  Column (2790,0) 90x0");
  EXPECT_EQ(dump[4], "      Title (0,0) 2700x403 \"Nutrition Facts\"");

  const QStringList expected{
      "Nutrition Facts",
      "Serving Size 1 muffin (100g)",
      "Servings Per Container 6",
      "Amount Per Serving",
      "Calories",
      " 360",
      "Calories from Fat 110",
      "% Daily Value*",
      "Total Fat",
      " 12g",
      "%",
      "18",
      "Saturated Fat",
      " 2g",
      "%",
      "10",
      "Trans Fat",
      " --g",
      "Cholesterol",
      " 30mg",
      "%",
      "10",
      "Sodium",
      " 420mg",
      "%",
      "18",
      "Total Carbohydrate",
      " 55g",
      "%",
      "18",
      "Dietary Fiber",
      " 2g",
      "%",
      "8",
      "Sugars",
      " --g",
      "Protein",
      " 7g",
      "Vitamin A 4%",
      " \u2022 ",
      "  Vitamin C 0%",
      "Calcium 10%",
      " \u2022 ",
      "  Iron 10%",
      "*Percent Daily Values are based on a 2,000 calorie diet. Your daily values may be higher or lower "
      "depending on your calorie needs:",
      "",
      "Calories:",
      "2,000",
      "2,500",
      "Total Fat",
      "Less than",
      "65g",
      "80g",
      "Saturated Fat",
      "Less than",
      "20g",
      "25g",
      "Cholesterol",
      "Less than",
      "300mg",
      "300mg",
      "Sodium",
      "Less than",
      "2,400mg",
      "2,400mg",
      "Total Carbohydrate",
      "",
      "300g",
      "375g",
      "Dietary Fiber",
      "",
      "25g",
      "30g",
      "Calories per gram:",
      "Fat 9   \u2022   Carbohydrate 4   \u2022   Protein 4"};
  EXPECT_EQ(TextsOf(dump), expected);

  // The percent column ends flush with the body's right edge; sub-nutrients are indented.
  EXPECT_TRUE(dump.contains(QStringLiteral("      Text (2557,0) 143x179 \"%\"")));
  const int saturated = dump.indexOf(QStringLiteral("      Text (0,0) 970x179 \"Saturated Fat\""));
  ASSERT_GT(saturated, 0);
  EXPECT_TRUE(dump[saturated - 1].startsWith(QStringLiteral("    Row (180,"))) << dump[saturated - 1].toStdString();
  // Rendered at 720 pixels per inch: half the extent, black on white.
  EXPECT_EQ(panel.GetBitmapSize(), QSize(1440, panel.GetExtentHeight() / 2));
}

namespace {
// A reference table's cell as laid out: where it starts in its row, how wide it is and how wide
// its row is.
struct Cell {
  QString text;
  int x = 0;
  int width = 0;
  int rowWidth = 0;
};

// The 6-point texts below the element (the reference table's, the footnotes'), with their rows'
// widths.
void CollectCells(CElement& e, platform::Canvas& dc, std::vector<Cell>& cells) {
  for (int i = 0; i < e.GetCount(); ++i) {
    CElement* child = e.GetAt(i);
    if (!child) continue;
    if (!child->Format().Text.isEmpty() && child->Format().PointSize == 6)
      cells.push_back({child->Format().Text, child->GetPosition().x(), child->GetSize(dc).width(), e.GetFormatWidth()});
    CollectCells(*child, dc, cells);
  }
}
}  // namespace

TEST_P(PanelDb, TheReferenceTableKeepsItsColumnsWhereItsCellsFit) {
  // The 2 in panel's table stands at 35, 60 and 82 % of its 2700 units: "Total Carbohydrate"
  // runs on under its empty qualifier, and "Less than" ends well before "65g". The tabular
  // panel's side column is narrower: its cells keep their lines, and the last column moves back
  // so that "2,400mg" ends within the row and its rule.
  struct Case {
    int elementType;
    std::vector<std::pair<const char*, int>> starts;  // a cell and its column's start, -1: any
  };
  const Case cases[] = {
      {0, {{"Less than", 945}, {"65g", 1620}, {"80g", 2214}, {"Total Carbohydrate", 0}, {"300g", 1620}}},
      {1, {{"Total Fat", -1}, {"Less than", -1}, {"Total Carbohydrate", -1}, {"2,400mg", -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elementType);
    auto option = CreateLabelOption(0, 1);
    option->SetLabelFormat(c.elementType, 0);
    option->SetShowStandardFootnote(true);
    option->SetProgramCalculatesLabelSize(true);
    MakeLabel(std::move(option));
    CNutritionFactsPanel panel;
    ASSERT_EQ(panel.GenerateLabel(&dc, *proxy, 1.0), 1);
    std::vector<Cell> cells;
    CollectCells(*panel.GetRoot(), dc, cells);
    for (const auto& [text, start] : c.starts) {
      SCOPED_TRACE(text);
      // Named outside the lambda: clang before 16 cannot capture a structured binding.
      const QString wanted = QString::fromUtf8(text);
      const auto cell = std::find_if(cells.begin(), cells.end(),
                                     [&](const Cell& candidate) { return candidate.text == wanted; });
      ASSERT_TRUE(cell != cells.end());
      if (start >= 0) {
        EXPECT_EQ(cell->x, start);
      }
      EXPECT_LE(cell->x + cell->width, cell->rowWidth);
    }
  }
}

// A dual label of two muffins: the second holds 1 g more fat, 0.5 g more saturated fat, 10 mg
// more cholesterol and, in the second case, 1 g more protein.
TEST_P(PanelDb, TheContributionListNamesWhatTheSecondProductAdds) {
  auto muffin = [](const QString& name, double fat, double saturated, double cholesterol, double protein) {
    auto mix = IngredientBuilder()
                   .Name(name + QStringLiteral(" mix"))
                   .Basis(100)
                   .Nutrient(0, 300)
                   .Nutrient(17, fat)
                   .Nutrient(18, saturated)
                   .Nutrient(22, cholesterol)
                   .Nutrient(60, 400)
                   .Nutrient(1, protein)
                   .Build();
    return RecipeBuilder().Name(name).ServingWeight(100).Item(std::move(mix), 100, kGram).Build();
  };
  struct Case {
    double protein;
    const char* expected;
  };
  const Case cases[] = {
      // Calories from fat (a calories-block line, without unit) follow the fat; the comma left
      // after the cholesterol goes.
      {6, "Extra 5 Calories from Fat, 1 g Total Fat (0.5 g Saturated Fat), 10 mg Cholesterol."},
      // The last entry is followed by vitamins only: the comma before it stays.
      {7, "Extra 5 Calories from Fat, 1 g Total Fat (0.5 g Saturated Fat), 10 mg Cholesterol, 1 g Protein."},
  };
  for (const Case& c : cases) {
    CBaseFoodInterfaceFactory factory;
    ObjectKey key(0, 1, ObjLabel);
    std::unique_ptr<CLabel> label(dynamic_cast<CLabel*>(factory.Alloc(ObjLabel, key).release()));
    ASSERT_NE(label, nullptr);
    auto option = CreateLabelOption(0, 6);
    option->SetDefaultNutrientLines();
    label->SetLabelOption(std::move(option));
    auto plain = muffin(QStringLiteral("Plain"), 2, 1, 20, 6);
    auto rich = muffin(QStringLiteral("Rich"), 3, 1.5, 30, c.protein);
    for (CRecipe* r : {plain.get(), rich.get()}) {
      auto item = std::make_unique<CLabelItem>(r->GetKey(), 1, ObjRecipe, r->Clone());
      item->Initialize();
      label->AddLabelItem(std::move(item));
    }
    CUSStandardAdultFull generator;
    generator.SetLabel(label.get());
    EXPECT_EQ(generator.FormatContributionList(QStringLiteral("Extra"), 1, 1), c.expected);
    EXPECT_EQ(generator.FormatContributionList(QStringLiteral("Extra"), 1, 0), "");
  }
}

VARDOLIN_DB_TEST_SUITE(PanelDb);
