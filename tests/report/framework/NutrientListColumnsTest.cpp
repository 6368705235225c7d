// The nutrient-list columns over fake reports: heading colours, the values' texts and flags,
// the percent of the recommendation, the calories-and-fats shares and the diet-adequacy bar.
#include <gtest/gtest.h>

#include <map>

#include "ColumnTestSupport.h"
#include "report/framework/IBarGraphReport.h"
#include "report/framework/ICaloriesAndFatsReport.h"
#include "report/framework/IReportDocumentFoodlist.h"
#include "report/framework/NutrientListBarGraphColumnProperties.h"
#include "report/framework/NutrientListColumnProperties.h"
#include "food/Recipe.h"
#include "support/ItemBuilders.h"
#include "support/ReferenceFixtures.h"
#include "util/DisplayTexts.h"

using namespace columntest;

namespace {

struct Row {
  double value = -1, analysis = -1, recommendation = 0, ear = -1;
  bool stored = false, missing = false, override = false;
};

class FakeReport : public IBarGraphReport {
 public:
  std::map<int, Row> rows;
  bool adequacy = true;

  double GetNutrientValue(int key, bool& stored, bool& missing) const override {
    const Row r = Get(key);
    stored = r.stored;
    missing = r.missing;
    return r.value;
  }
  double GetAnalysisValue(int key, bool& override) const override {
    override = Get(key).override;
    return Get(key).analysis;
  }
  double GetRecommendation(int key) const override { return Get(key).recommendation; }
  double GetEARValue(int key) const override { return Get(key).ear; }
  bool IsShowingDietAdequacy() const override { return adequacy; }

 private:
  Row Get(int key) const {
    auto it = rows.find(key);
    return it == rows.end() ? Row() : it->second;
  }
};

// Shares as the calories-and-fats report gives them: total calories from 1, 2, 17 and 111, fat
// calories from 17 to 21.
class FakeCaloriesAndFats : public ICaloriesAndFatsReport {
 public:
  double GetPercentOfTotalCalories(int key) const override { return key == 17 ? 30.0 : key == 1 ? 20.0 : -1.0; }
  BarColor GetTotalCaloriesBarColor(int key) const override { return key == 17 ? BarColor{0x112233, 2} : kNone; }
  double GetPercentOfCaloriesFromFat(int key) const override { return key == 18 ? 40.0 : 0.0; }
  BarColor GetCaloriesFromFatBarColor(int key) const override { return key == 18 ? BarColor{0x445566, 3} : kNone; }
  static constexpr BarColor kNone{0xFFFFFF, -1};
};

// A report document that holds no foodlist.
class NoFoodlist : public IReportDocumentFoodlist {
 public:
  CFoodlist* GetFoodlist() override { return nullptr; }
};

class OneFoodlist : public IReportDocumentFoodlist {
 public:
  explicit OneFoodlist(std::unique_ptr<CRecipe> recipe) : m_recipe(std::move(recipe)) {}
  CFoodlist* GetFoodlist() override { return m_recipe.get(); }

 private:
  std::unique_ptr<CRecipe> m_recipe;
};

class NutrientListColumnsTest : public ColumnTest {
 protected:
  void SetUp() override {
    ColumnTest::SetUp();
    testReference::StoreNutrient(17, QStringLiteral("Total Fat"));
  }
};

}  // namespace

TEST_F(NutrientListColumnsTest, ValueColumnsReadTheReportAndCategoryRowsShowAsHeadings) {
  FakeReport report;
  report.rows[17] = {12.5, 12.5, 65, -1, false, true, false};  // partial, computed
  report.rows[18] = {4, 4, 20, -1, true, true, true};          // partial but stored, overridden
  report.rows[19] = {-1, -1, 0, -1, false, true, false};       // missing, no recommendation
  Prefs().FlagMissingValues = 1;
  CNutrientListValueColumnProperties value(report);
  CNutrientListRecommendationColumnProperties rcmd(report);
  CNutrientListPercentRecommendationColumnProperties percent(report);
  const struct {
    int key;
    const char* value;
    const char* rcmd;
    const char* percent;
  } cases[] = {
      {17, "> 12.50", "65.00", "19.23%"},
      {18, "4.00", "20.00", "20.00%"},  // stored: no "> "
      {19, "--", "0", ""},              // no recommendation: no percent
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Fill(value, c.key)->GetCaption(), QString::fromLatin1(c.value));
    EXPECT_EQ(Fill(rcmd, c.key)->GetCaption(), QString::fromLatin1(c.rcmd));
    EXPECT_EQ(Fill(percent, c.key)->GetCaption(), QString::fromLatin1(c.percent));
  }
  EXPECT_EQ(Fill(value, 18)->GetTextColor(), 0x210CC6u);  // an override
  EXPECT_EQ(Fill(value, 17)->GetTextColor(), Prefs().MultiColPerSvgTextColor);
  EXPECT_EQ(CNutrientListPerServingColumnProperties(report).GetCaption(), QStringLiteral("Per Serving"));
  EXPECT_EQ(Fill(*std::make_unique<CNutrientListPerServingColumnProperties>(report), 17)->GetCaption(),
            QStringLiteral("> 12.50"));

  // A category row shows the heading colours in every value-like column.
  Prefs().MultiColCategoryHeadingTextColor = 0x010203;
  Prefs().MultiColCategoryHeadingBkgrndColor = 0x040506;
  CNutrientListNameColumnProperties name(false);
  NoFoodlist noFoodlist;
  CNutrientListPer100gColumnProperties per100g(report, noFoodlist);
  std::vector<CNutrientListColumnProperties*> columns{&name, &value, &rcmd, &percent, &per100g};
  for (CNutrientListColumnProperties* column : columns) {
    const auto item = Fill(*column, 60001);
    EXPECT_EQ(item->GetTextColor(), 0x010203u) << column->GetCaption().toStdString();
    EXPECT_EQ(item->GetBackgroundColor(), 0x040506u) << column->GetCaption().toStdString();
  }
  EXPECT_EQ(Fill(name, 17)->GetCaption(), QStringLiteral("Total Fat"));
  EXPECT_EQ(Fill(name, -1)->GetCaption(), QString());
  EXPECT_EQ(Fill(per100g, 17)->GetCaption(), GetNoDataString());  // no foodlist

  // A recipe of 100 g flour (350 kcal per 100 g) and 100 g water (none): 175 per 100 g.
  auto food = [](const char* name, double calories) {
    return IngredientBuilder().Name(QString::fromLatin1(name)).Basis(100).Measure(1, kGram, 1).Nutrient(0, calories).Build();
  };
  OneFoodlist dough(RecipeBuilder()
                        .Name(QStringLiteral("Dough"))
                        .Servings(1)
                        .Item(food("Flour", 350), 100, kGram)
                        .Item(food("Water", 0), 100, kGram)
                        .Build());
  CNutrientListPer100gColumnProperties doughPer100g(report, dough);
  EXPECT_EQ(Fill(doughPer100g, 0)->GetCaption(), QStringLiteral("175.00"));
}

TEST_F(NutrientListColumnsTest, CaloriesAndFatsSharesByKey) {
  FakeCaloriesAndFats report;
  CNutrientListSourceOfTotalCalsPercentColumnProperties total(report);
  CNutrientListSourceOfCalsFromFatPercentColumnProperties fat(report);
  EXPECT_EQ(Fill(total, 17)->GetCaption(), QStringLiteral("30.00%"));
  EXPECT_EQ(Fill(total, 60)->GetCaption(), QString());  // no source of total calories
  EXPECT_EQ(Fill(fat, 18)->GetCaption(), QStringLiteral("40.00%"));
  EXPECT_EQ(Fill(fat, 1)->GetCaption(), QStringLiteral("0%"));  // outside 17 to 21: 0 %
  EXPECT_EQ(Fill(fat, -1)->GetCaption(), QString());

  CSourceOfTotalCalsPercentBarGraphColumnProperties totalBar(report);
  const auto bar = Fill(totalBar, 17);
  ASSERT_TRUE(bar->GetBarCell());
  EXPECT_DOUBLE_EQ(bar->GetBarCell()->GetBarPercent(), 30.0);
  EXPECT_EQ(bar->GetBarCell()->GetBarColor(), (BarColor{0x112233, 2}));
  EXPECT_EQ(bar->GetBarCell()->GetNutrientKey(), 17);
  EXPECT_EQ(Fill(totalBar, -1)->GetBarCell()->GetBarColor(), FakeCaloriesAndFats::kNone);
  EXPECT_EQ(totalBar.GetItemPropertiesCount(), 2);
}

TEST_F(NutrientListColumnsTest, DietAdequacyBarColours) {
  Prefs().ShowDietAdequacy = 1;
  FakeReport report;
  // Recommendation 100 and EAR 80 (a level of 80 %), except where said.
  const struct {
    int key;
    double analysis;
    double ear;
    bool adequacy;
    BarColor expected;
  } cases[] = {
      {5, 100, 80, true, {0x39A218, 1}},   // 100 %: green
      {5, 90, 80, true, {0x00FFFF, 3}},    // at the level, below 100 %: yellow
      {5, 50, 80, true, {0x210CC6, 5}},    // below the level: red
      {2, 50, 80, true, {0xC60000, 4}},    // key 2 keeps its colour
      {5, 50, 80, false, {0xC60000, 4}},   // the report does not compare
      {5, 120, -1, true, {0x39A218, 1}},   // no EAR: no level, 100 % or more is green
      {5, 50, -1, true, {0xC60000, 4}},    // no EAR, below 100 %: plain
      {17, 90, -1, true, {0x39A218, 1}},   // an upper limit: up to 100 % is green
      {17, 110, -1, true, {0x210CC6, 5}},  // and above it red
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " " << c.analysis << " " << c.ear);
    report.rows[c.key] = {c.analysis, c.analysis, 100, c.ear};
    report.adequacy = c.adequacy;
    CDietAdequacyBarGraphColumnProperties column(report);
    const auto item = Fill(column, c.key);
    ASSERT_TRUE(item->GetBarCell());
    EXPECT_EQ(item->GetBarCell()->GetBarColor(), c.expected);
    EXPECT_DOUBLE_EQ(item->GetBarCell()->GetBarPercent(), c.analysis);
  }
  // An upper-limit nutrient without a positive recommendation has no level (not a level of 0).
  report.adequacy = true;
  report.rows[17] = {0, 0, 0, 30};
  EXPECT_LT(CBarGraphReportBarGraphColumnItemProperties::AdequacyLevelOf(17, report), 0.0);
  EXPECT_EQ(CBarGraphReportBarGraphColumnItemProperties::BarColorOf(17, report), (BarColor{0x39A218, 1}));
  EXPECT_EQ(CBarGraphReportBarGraphColumnItemProperties::BarPercentOf(60001, report), 0.0);
}
