#include <gtest/gtest.h>

#include <cmath>

#include "database/Persist.h"
#include "database/RandomKey.h"
#include "food/ImportFieldSettings.h"
#include "food/NutrientFormatOption.h"
#include "label/Label.h"
#include "label/LabelItem.h"
#include "label/LabelProxy.h"
#include "label/LabelTypes.h"
#include "labeloptions/LabelOption.h"
#include "person/PersonTypes.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "support/DbTest.h"
#include "support/ItemBuilders.h"
#include "support/PrintQString.h"

namespace {
constexpr int kGram = 8;
constexpr int kServing = 31;

struct Declaration {
  QString amount;      // the amount text the panel prints
  bool insignificant;  // "not a significant source"
};

// What the standard panel of the country declares of the recipe's serving, with the rounding
// options set on the recipe's label.
Declaration Declared(CRecipe& recipe, int country, const std::vector<std::pair<int, int>>& rounding, int key) {
  recipe.SetLabelOption(CreateLabelOption(country, 1));
  recipe.GetLabelOption()->SetDefaultNutrientLines();
  for (const auto& [roundingKey, option] : rounding) recipe.GetLabelOption()->SetRoundingOption(roundingKey, option);
  CLabelProxy proxy(ObjectKey(0, 1, ObjLabelProxy), &recipe);
  QString amount, percent;
  proxy.FormatNutrientAmount(key, 0, amount, percent);
  return {amount, proxy.IsNutrientInsignificant(key)};
}
}  // namespace

class LabelDb : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped()) return;
    CPersist::RegisterPersistProcedures();
    RegisterPersonObjectTypes();
    RegisterLabelObjectTypes();
    conn = Connect();
    QString error;
    ASSERT_TRUE(LoadMeasureInfoList(conn, error)) << error.toStdString();
  }
  void TearDown() override {
    ClearMeasureInfoList();
    DbTest::TearDown();
  }

  // A stored recipe of 200 g flour, one serving weighing 50 g, with its label option.
  std::unique_ptr<CRecipe> SavedRecipe(const QString& name) {
    QString error;
    auto flour = IngredientBuilder().Name(name + QStringLiteral(" flour")).Basis(100).Nutrient(0, 364).Build();
    EXPECT_EQ(flour->SaveToDB(conn, error), 0) << error.toStdString();
    auto recipe = RecipeBuilder().Name(name).ServingWeight(50).Item(std::move(flour), 200, kGram).Build();
    recipe->SetLabelOption(CreateLabelOption(0, 1));
    recipe->GetLabelOption()->SetDefaultNutrientLines();
    recipe->GetLabelOption()->SetServingSizeText(QStringLiteral("1 slice"), 1);
    recipe->GetLabelOption()->SetServingsPerContainerText(QStringLiteral("4"), 1);
    recipe->GetLabelOption()->SetServingSizeText(QStringLiteral("1 tranche"), 2);
    EXPECT_EQ(recipe->SaveToDB(conn, error), 0) << error.toStdString();
    return recipe;
  }

  std::unique_ptr<CLabel> LoadLabel(int key, int& status, QString& error) {
    auto label = std::make_unique<CLabel>(key, 1, ObjLabel);
    label->Initialize();
    status = label->LoadFromDB(CQuantityMeasure(1.0, 99), conn, error, nullptr);
    return label;
  }

  // A label of the recipes, texts in English and French on the first.
  std::unique_ptr<CLabel> NewLabel(std::vector<CRecipe*> recipes) {
    CBaseFoodInterfaceFactory factory;
    ObjectKey key(0, 1, ObjLabel);
    std::unique_ptr<CLabel> label(dynamic_cast<CLabel*>(factory.Alloc(ObjLabel, key).release()));
    label->SetName(QStringLiteral("Bakery label"));
    label->SetLabelOption(CreateLabelOption(0, 6));
    auto layouts = std::make_unique<CLabelPageLayoutList>();
    layouts->CreateDefaultObjects(0);
    label->SetPageLayouts(std::move(layouts));
    for (CRecipe* recipe : recipes) {
      auto item = std::make_unique<CLabelItem>(recipe->GetKey(), 1, ObjRecipe, recipe->Clone());
      item->Initialize();
      label->AddLabelItem(std::move(item));
    }
    return label;
  }

  daxLayer::ConnectionPtr conn;
};

TEST_P(LabelDb, AProxyAroundARecipeAnswersAsAOneProductLabel) {
  auto recipe = SavedRecipe(QStringLiteral("Bread"));
  {
    CBaseFoodInterfaceFactory factory;
    ObjectKey key(0, 1, ObjLabelProxy);
    std::unique_ptr<CBaseFoodInterface> made = factory.Alloc(ObjLabelProxy, key);
    auto* proxy = dynamic_cast<CLabelProxy*>(made.get());
    ASSERT_NE(proxy, nullptr);
    proxy->AddLabelItem(std::make_unique<CLabelItemProxy>(recipe->GetKey(), 1, ObjRecipe, recipe.get()));

    EXPECT_EQ(proxy->GetObjectType(), 19);
    EXPECT_EQ(proxy->GetKey(), recipe->GetKey());
    EXPECT_EQ(proxy->GetName(), "Bread");
    EXPECT_TRUE(proxy->IsLoaded());
    EXPECT_TRUE(proxy->IsLabelProxy());
    EXPECT_FALSE(proxy->IsStoredLabel());
    ASSERT_EQ(proxy->GetLabelItemCount(), 1);
    EXPECT_EQ(proxy->GetLabelItem(0)->GetAmount().GetQuantity(), 1.0);
    EXPECT_EQ(proxy->GetLabelItem(0)->GetAmount().GetMeasureKey(), kServing);

    // One serving of 50 g holds 182 kcal; the United States rules give 180.
    EXPECT_NEAR(proxy->GetNutrientValue(0, 0), 182.0, 1e-9);
    EXPECT_EQ(proxy->GetRoundedNutrientValue(0, 0), 180.0);
    EXPECT_EQ(proxy->GetRoundedNutrientValue(0, 1), -1.0);

    // The texts of the label fields 13000 to 13008.
    EXPECT_FALSE(proxy->FormatServingWeight(false).isEmpty());
    EXPECT_TRUE(proxy->FormatServingWeight(false).contains(QLatin1String("50")));
    EXPECT_EQ(proxy->GetCountry(), 0);
    EXPECT_EQ(proxy->GetLabelOption()->GetServingSizeText(1), "1 slice");
    EXPECT_EQ(proxy->GetLabelOption()->GetServingsPerContainerText(1), "4");
    EXPECT_EQ(proxy->GetLabelOption()->GetServingSizeText(2), "1 tranche");

    // The proxy is never stored; its fields are the recipe's.
    QString error = QStringLiteral("kept");
    EXPECT_EQ(proxy->SaveToDB(conn, error), 1);
    EXPECT_EQ(error, "kept");
    CImportFieldSettings settings;
    EXPECT_FALSE(proxy->SetFieldFromText(13001, QStringLiteral("2 slices"), settings, error));
    proxy->SetCommonName(QStringLiteral("Loaf"));
    EXPECT_EQ(recipe->GetCommonName(), "Loaf");
    EXPECT_EQ(recipe->GetName(), "Bread");

    CLabelOption* before = recipe->GetLabelOption();
    EXPECT_TRUE(proxy->SetFieldFromText(13003, QStringLiteral("canada"), settings, error));
    EXPECT_EQ(recipe->GetLabelOption()->GetCountry(), 1);
    EXPECT_EQ(recipe->GetLabelOption()->GetLabelType(), 1);
    EXPECT_NE(recipe->GetLabelOption(), before);
    EXPECT_EQ(recipe->GetLabelOption()->GetServingSizeText(1), "1 slice");
    EXPECT_TRUE(proxy->SetFieldFromText(13003, QStringLiteral("Mexico"), settings, error));
    EXPECT_EQ(proxy->GetCountry(), 0);

    // A clone works on a copy of the recipe.
    std::unique_ptr<CLabelInterface> clone(proxy->CloneLabel());
    ASSERT_NE(clone, nullptr);
    clone->SetLabelName(QStringLiteral("Copy"));
    EXPECT_EQ(recipe->GetName(), "Bread");
  }
  // Deleting the proxy leaves the recipe intact.
  EXPECT_EQ(recipe->GetName(), "Bread");
  EXPECT_EQ(recipe->GetItemCount(), 1);
}

// What a panel declares of a serving: calories from fat (and, in the United States, from
// saturated fat) are 0 beside a fat declared 0 g, and a nutrient is "not a significant source"
// by its amount before rounding (cholesterol below 2 mg), or, where the rule names no limit, by
// the 0 it is declared as.
TEST_P(LabelDb, WhatAPanelDeclaresOfFatsAndSmallAmounts) {
  struct Case {
    const char* what;
    int country;
    std::vector<std::pair<int, double>> values;  // per serving
    int key;
    const char* amount;  // the amount text the panel prints
    bool insignificant;
    std::vector<std::pair<int, int>> rounding = {};  // rounding options set on the label
  } cases[] = {
      {"calories from fat beside fat 0.49 g", 0, {{17, 0.49}}, 1004, "0", true},
      {"calories from fat beside fat 0.5 g", 0, {{17, 0.5}}, 1004, "5", false},
      {"calories from fat beside fat 3 g", 0, {{17, 3}}, 1004, "25", false},
      {"calories from saturated fat beside saturated fat 0.4 g", 0, {{18, 0.4}}, 1005, "0", true},
      {"calories from saturated fat beside saturated fat 1 g", 0, {{18, 1}}, 1005, "10", false},
      {"Canada: calories from fat beside fat 0.04 g", 1, {{17, 0.04}}, 1004, "0", true},
      {"Canada: calories from fat beside fat 0.3 g (0.3 g)", 1, {{17, 0.3}}, 1004, "3", false},
      {"cholesterol 2.4 mg, printed 0", 0, {{22, 2.4}}, 22, "0", false},
      {"cholesterol 1.9 mg", 0, {{22, 1.9}}, 22, "0", true},
      {"sugars 0.6 g, printed 1", 0, {{6, 0.6}}, 6, "1", false},
      {"sugars 0.4 g, printed 0", 0, {{6, 0.4}}, 6, "0", true},
      {"protein 0.4 g, printed 0", 0, {{1, 0.4}}, 1, "0", true},
      {"protein 0.6 g", 0, {{1, 0.6}}, 1, "1", false},
      {"total fat 0.4 g, printed 0", 0, {{17, 0.4}}, 17, "0", true},
      {"sodium 4 mg, printed 0", 0, {{60, 4}}, 60, "0", true},
      {"calories 3, printed 5", 0, {{0, 3}}, 0, "5", false},
      // Calories from fat are part of the calories, never shown above them: calories below 5
      // printed 0 by their option (2000) give 0 from fat where its own option (2001) would print 5.
      {"calories 4.9 printed 0, from fat 4.5", 0, {{0, 4.9}, {17, 0.5}}, 1004, "0", true, {{2000, 1}}},
      {"calories 4.9 printed 0, the calories", 0, {{0, 4.9}, {17, 0.5}}, 0, "0", true, {{2000, 1}}},
      {"calories 4.9 printed 5, from fat 4.5", 0, {{0, 4.9}, {17, 0.5}}, 1004, "5", false},
      {"calories 4.9 printed 5, from fat 4.5 printed 0", 0, {{0, 4.9}, {17, 0.5}}, 1004, "0", false, {{2001, 1}}},
      {"calories 52 printed 50, from fat 52", 0, {{0, 52}, {17, 6}}, 1004, "50", false},
      {"calories 56 printed 60, from fat 54", 0, {{0, 56}, {17, 6}}, 1004, "50", false},
      {"calories from saturated fat beside calories printed 0",
       0,
       {{0, 4.9}, {17, 0.5}, {18, 0.5}},
       1005,
       "0",
       true,
       {{2000, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IngredientBuilder ingredient;
    ingredient.Name(QStringLiteral("Base")).Basis(100);
    // Calories from fat and from saturated fat follow: 9 kcal a gram of their fat.
    for (const auto& [key, value] : c.values) ingredient.Nutrient(key, value);
    auto recipe =
        RecipeBuilder().Name(QStringLiteral("Dish")).ServingWeight(100).Item(ingredient.Build(), 100, kGram).Build();
    const Declaration declared = Declared(*recipe, c.country, c.rounding, c.key);
    EXPECT_EQ(declared.amount, QString::fromUtf8(c.amount));
    EXPECT_EQ(declared.insignificant, c.insignificant);
  }
}

// A panel's rounding limits reached exactly through the sum of three recipe lines, whose
// decimals binary fractions hold only nearly (0.03 + 0.29 + 0.18 g is a little below 0.5): the
// sum is the limit, and the panel declares what the limit itself declares, as the claims read it
// (fat of 0.5 g is no "fat free" and is no "0g" either). The rows compare the sum with the same
// amount on one line.
TEST_P(LabelDb, WhatAPanelDeclaresOfASumAtARoundingLimit) {
  struct Case {
    const char* what;
    int country;
    int key;
    double parts[3];  // a little below the limit when added in this order
    const char* amount;
    bool insignificant;
    std::vector<std::pair<int, int>> rounding = {};
  } cases[] = {
      {"total fat 0.5 g: 0 g below 0.5 g", 0, 17, {0.03, 0.29, 0.18}, "0.5", false},
      {"saturated fat 0.5 g", 0, 18, {0.03, 0.29, 0.18}, "0.5", false},
      {"sodium 5 mg: 0 mg below 5 mg", 0, 60, {0.1, 4.1, 0.8}, "5", false},
      {"sugars 0.5 g: insignificant below 0.5 g", 0, 6, {0.03, 0.29, 0.18}, "1", false},
      {"calories 5 printed 0 below 5 by option", 0, 0, {0.1, 4.1, 0.8}, "5", false, {{2000, 1}}},
      {"protein 1 g: less than 1 g by option", 0, 1, {0.06, 0.57, 0.37}, "1", false, {{2006, 1}}},
      {"Canada: sugars 0.5 g, 0 below 0.5 g", 1, 6, {0.03, 0.29, 0.18}, "1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double limit = std::round((c.parts[0] + c.parts[1] + c.parts[2]) * 100) / 100;
    for (const bool oneLine : {false, true}) {
      SCOPED_TRACE(oneLine ? "one line" : "three lines");
      RecipeBuilder builder;
      builder.Name(QStringLiteral("Dish")).ServingWeight(oneLine ? 100 : 300);
      const int lines = oneLine ? 1 : 3;
      for (int i = 0; i < lines; ++i) {
        IngredientBuilder ingredient;
        ingredient.Name(QStringLiteral("Part %1").arg(i)).Basis(100);
        ingredient.Nutrient(c.key, oneLine ? limit : c.parts[i]);
        builder.Item(ingredient.Build(), 100, kGram);
      }
      auto recipe = builder.Build();
      const Declaration declared = Declared(*recipe, c.country, c.rounding, c.key);
      EXPECT_EQ(declared.amount, QString::fromUtf8(c.amount));
      EXPECT_EQ(declared.insignificant, c.insignificant);
    }
  }
}

TEST_P(LabelDb, ALabelWithTwoProductsAndTextsPerLanguageSavesAndReloadsEqual) {
  auto bread = SavedRecipe(QStringLiteral("Bread"));
  auto rolls = SavedRecipe(QStringLiteral("Rolls"));
  auto label = NewLabel({bread.get(), rolls.get()});
  CLabelItemInterface* first = label->GetLabelItem(0);
  first->SetOwnServingSizeText(QStringLiteral("2 slices"), 1);
  first->SetOwnServingSizeText(QStringLiteral("2 tranches"), 2);
  first->SetAlternateHeading(QStringLiteral("Pan"), 3);
  first->SetHideServingSizeGramWeight(true);
  label->GetLabelItem(1)->SetOverrideRecipeSettings(true);
  label->GetLabelItem(1)->SetAmountQuantity(75);
  label->GetLabelItem(1)->SetAmountMeasureKey(kGram);
  label->SetLayoutWidth(2.5);

  QString error;
  ASSERT_EQ(label->SaveToDB(conn, error), 0) << error.toStdString();

  int status = -1;
  auto back = LoadLabel(label->GetKey(), status, error);
  ASSERT_EQ(status, 0) << error.toStdString();
  ASSERT_EQ(back->GetLabelItemCount(), 2);
  EXPECT_EQ(back->GetName(), "Bakery label");
  EXPECT_EQ(back->GetLabelType(), 6);
  EXPECT_EQ(back->GetProductCount(), 2);
  EXPECT_EQ(back->GetLayoutWidth(), 2.5);
  for (int i = 0; i < 2; ++i) {
    // The database gives the rows in its own order; the display order tells them apart.
    CLabelItemInterface* item = back->GetLabelItem(i);
    CLabelItemInterface* original = label->GetLabelItem(item->GetDisplayOrder() - 1);
    EXPECT_EQ(item->GetItemKey(), original->GetItemKey());
    EXPECT_EQ(item->GetKey(), original->GetKey());
    EXPECT_EQ(item->GetOverrideRecipeSettings(), original->GetOverrideRecipeSettings());
    EXPECT_EQ(item->GetOwnHideServingSizeGramWeight(), original->GetOwnHideServingSizeGramWeight());
    for (int language = 1; language <= 3; ++language) {
      EXPECT_EQ(item->GetOwnServingSizeText(language), original->GetOwnServingSizeText(language));
      EXPECT_EQ(item->GetOwnAlternateHeading(language), original->GetOwnAlternateHeading(language));
    }
    // Loaded products are scaled to their serving in grams.
    EXPECT_EQ(item->GetAmount().GetMeasureKey(), kGram);
  }
  const CLabelItemInterface* reloadedFirst =
      back->GetLabelItem(0)->GetDisplayOrder() == 1 ? back->GetLabelItem(0) : back->GetLabelItem(1);
  EXPECT_EQ(reloadedFirst->GetServingSizeText(1), "2 slices");
  EXPECT_EQ(reloadedFirst->GetServingSizeText(3), "");
  EXPECT_EQ(reloadedFirst->GetHeadingText(1), "Bread");
  EXPECT_EQ(reloadedFirst->GetHeadingText(3), "Pan");
  EXPECT_EQ(reloadedFirst->GetAmount().GetQuantity(), 50.0);

  // Saving again rewrites the same rows.
  ASSERT_EQ(back->SaveToDB(conn, error), 0) << error.toStdString();
  auto count = daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT COUNT(*) FROM LabelItemLanguage"));
  EXPECT_EQ(count->Value(0).toInt(), 3);  // the first product's three languages
}

TEST_P(LabelDb, ACloneSavedAsAnotherLabelKeepsBothLabelsRows) {
  auto bread = SavedRecipe(QStringLiteral("Bread"));
  auto label = NewLabel({bread.get()});
  label->GetLabelItem(0)->SetOwnServingSizeText(QStringLiteral("first"), 1);
  QString error;
  ASSERT_EQ(label->SaveToDB(conn, error), 0) << error.toStdString();

  // A copy under a new key still holds the first label's item keys.
  std::unique_ptr<CBaseFoodInterface> copy = label->Clone();
  auto* second = dynamic_cast<CLabel*>(copy.get());
  second->SetKey(tarq::CRandomKey::GetKey());
  second->SetName(QStringLiteral("Second label"));
  second->GetLabelItem(0)->SetOwnServingSizeText(QStringLiteral("second"), 1);
  ASSERT_EQ(second->SaveToDB(conn, error), 0) << error.toStdString();
  EXPECT_NE(second->GetLabelItem(0)->GetItemKey(), label->GetLabelItem(0)->GetItemKey());

  int status = -1;
  auto firstBack = LoadLabel(label->GetKey(), status, error);
  auto secondBack = LoadLabel(second->GetKey(), status, error);
  ASSERT_EQ(firstBack->GetLabelItemCount(), 1);
  ASSERT_EQ(secondBack->GetLabelItemCount(), 1);
  EXPECT_EQ(firstBack->GetLabelItem(0)->GetOwnServingSizeText(1), "first");
  EXPECT_EQ(secondBack->GetLabelItem(0)->GetOwnServingSizeText(1), "second");
}

TEST_P(LabelDb, LanguageRowsStampedWithAnotherLabelKeyLoadAndSave) {
  auto bread = SavedRecipe(QStringLiteral("Bread"));
  auto label = NewLabel({bread.get()});
  label->GetLabelItem(0)->SetOwnServingSizeText(QStringLiteral("2 slices"), 1);
  label->GetLabelItem(0)->SetAlternateHeading(QStringLiteral("Pan"), 3);
  QString error;
  ASSERT_EQ(label->SaveToDB(conn, error), 0) << error.toStdString();
  const int itemKey = label->GetLabelItem(0)->GetItemKey();
  // The item's rows carry another label's key, as rows written by another program may.
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("UPDATE LabelItemLanguage SET LabelKey = ? WHERE PrimaryKey = ?"),
                                {label->GetKey() + 1, itemKey});

  int status = -1;
  auto back = LoadLabel(label->GetKey(), status, error);
  ASSERT_EQ(status, 0) << error.toStdString();
  ASSERT_EQ(back->GetLabelItemCount(), 1);
  EXPECT_EQ(back->GetLabelItem(0)->GetOwnServingSizeText(1), "2 slices");
  EXPECT_EQ(back->GetLabelItem(0)->GetOwnAlternateHeading(3), "Pan");
  // The load writes nothing (it holds no lock of the label: another program may be saving it);
  // the label's save stamps the rows with its key.
  const auto stampedWith = [&](int labelKey) {
    return daxLayer::ExecuteSQLwithResults(
               conn, QStringLiteral("SELECT COUNT(*) FROM LabelItemLanguage WHERE LabelKey = ? AND PrimaryKey = ?"),
               {labelKey, itemKey})
        ->Value(0)
        .toInt();
  };
  EXPECT_EQ(stampedWith(label->GetKey() + 1), 2);
  back->GetLabelItem(0)->SetOwnServingSizeText(QStringLiteral("3 slices"), 1);
  ASSERT_EQ(back->SaveToDB(conn, error), 0) << error.toStdString();
  EXPECT_EQ(stampedWith(label->GetKey()), 2);

  // A stray row left under another label key does not make the next save fail either.
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("UPDATE LabelItemLanguage SET LabelKey = ? WHERE PrimaryKey = ?"),
                                {label->GetKey() + 1, itemKey});
  ASSERT_EQ(back->SaveToDB(conn, error), 0) << error.toStdString();
  auto again = LoadLabel(label->GetKey(), status, error);
  ASSERT_EQ(status, 0) << error.toStdString();
  EXPECT_EQ(again->GetLabelItem(0)->GetOwnServingSizeText(1), "3 slices");
  auto count = daxLayer::ExecuteSQLwithResults(
      conn, QStringLiteral("SELECT COUNT(*) FROM LabelItemLanguage WHERE PrimaryKey = ?"), {itemKey});
  EXPECT_EQ(count->Value(0).toInt(), 2);

  // Rows under another label key of an item the label no longer has go with the item.
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("UPDATE LabelItemLanguage SET LabelKey = ? WHERE PrimaryKey = ?"),
                                {label->GetKey() + 1, itemKey});
  auto toast = SavedRecipe(QStringLiteral("Toast"));
  auto toastItem = std::make_unique<CLabelItem>(toast->GetKey(), 1, ObjRecipe, toast->Clone());
  toastItem->Initialize();
  again->AddLabelItem(std::move(toastItem));
  ASSERT_EQ(again->GetLabelItemCount(), 2);
  again->RemoveLabelItem(0);
  ASSERT_EQ(again->SaveToDB(conn, error), 0) << error.toStdString();
  count = daxLayer::ExecuteSQLwithResults(
      conn, QStringLiteral("SELECT COUNT(*) FROM LabelItemLanguage WHERE PrimaryKey = ?"), {itemKey});
  EXPECT_EQ(count->Value(0).toInt(), 0);
}

TEST_P(LabelDb, ALabelWhoseProductCannotBeLoadedRefusesToSave) {
  auto bread = SavedRecipe(QStringLiteral("Bread"));
  auto label = NewLabel({bread.get()});
  QString error;
  ASSERT_EQ(label->SaveToDB(conn, error), 0) << error.toStdString();
  // The product row points at a recipe that is gone.
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("UPDATE LabelItem SET BaseFoodKey = ? WHERE LabelKey = ?"),
                                {999999, label->GetKey()});

  int status = -1;
  auto back = LoadLabel(label->GetKey(), status, error);
  EXPECT_EQ(status, 4);
  EXPECT_TRUE(back->IsIncomplete());
  EXPECT_EQ(back->GetLabelItemCount(), 0);

  error = QString();
  EXPECT_EQ(back->SaveToDB(conn, error), 1);
  EXPECT_TRUE(error.startsWith(QLatin1String("Invalid Label "))) << error.toStdString();
  auto rows = daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT COUNT(*) FROM LabelItem WHERE LabelKey = ?"),
                                              {label->GetKey()});
  EXPECT_EQ(rows->Value(0).toInt(), 1);
}

TEST_P(LabelDb, AFailedItemSaveLeavesTheStoredLabelAsItWas) {
  auto bread = SavedRecipe(QStringLiteral("Bread"));
  auto label = NewLabel({bread.get()});
  QString error;
  ASSERT_EQ(label->SaveToDB(conn, error), 0) << error.toStdString();
  // A product without its recipe cannot be written: nothing is deleted.
  label->GetLabelItem(0)->DeleteFood();
  error = QStringLiteral("before: ");
  EXPECT_EQ(label->SaveToDB(conn, error), 1);
  EXPECT_EQ(error, "Label base food item's object type is undefined. ");
  auto rows = daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("SELECT COUNT(*) FROM LabelItem WHERE LabelKey = ?"),
                                              {label->GetKey()});
  EXPECT_EQ(rows->Value(0).toInt(), 1);

  // An empty label is invalid and writes nothing.
  auto empty = NewLabel({});
  EXPECT_EQ(empty->SaveToDB(conn, error), 1);
  EXPECT_TRUE(error.startsWith(QLatin1String("Invalid Label Label has no items. "))) << error.toStdString();
  EXPECT_TRUE(empty->GetServingSizeText(0).Text().isEmpty());
  EXPECT_EQ(empty->GetProductCount(), 0);
  EXPECT_EQ(empty->GetNutrientValue(0, 0), -1.0);
  EXPECT_EQ(empty->GetLabelItem(0), nullptr);
}

TEST_P(LabelDb, APageLayoutListSavesAndReloads) {
  CLabelPageLayoutList list;
  list.CreateDefaultObjects(1);
  list.FindByObjectType(LabelObjectLabel)->SetTop(3.25);
  list.FindByObjectType(LabelObjectTitle)->SetHideLabelObject(true);
  QString error;
  ASSERT_EQ(list.SaveToDB(conn, 2000123, error), 0) << error.toStdString();
  // A row of an unknown type is ignored; a negative width resets the object.
  daxLayer::ExecuteSQLnoResults(
      conn, QStringLiteral("INSERT INTO LabelPageLayout (PrimaryKey, LabelObjectType) VALUES (?, ?)"), {2000123, 12});
  daxLayer::ExecuteSQLnoResults(
      conn,
      QStringLiteral("UPDATE LabelPageLayout SET LabelObjectWidth = -1 WHERE PrimaryKey = ? AND LabelObjectType = ?"),
      {2000123, int(LabelObjectDate)});

  CLabelPageLayoutList back;
  back.CreateDefaultObjects(1);
  ASSERT_EQ(back.LoadFromDB(conn, 2000123, error), 0) << error.toStdString();
  EXPECT_EQ(back.FindByObjectType(LabelObjectLabel)->GetTop(), 3.25);
  EXPECT_TRUE(back.FindByObjectType(LabelObjectTitle)->GetHideLabelObject());
  EXPECT_EQ(back.FindByObjectType(LabelObjectDate)->GetRect(), GetDefaultLabelObjectRect(7));
  EXPECT_TRUE(back.FindByObjectType(LabelObjectDate)->GetHideLabelObjectFrame());
  EXPECT_EQ(back.GetCount(), 11);
}

VARDOLIN_DB_TEST_SUITE(LabelDb);
