#include <gtest/gtest.h>

#include "FoodDbTest.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "labeloptions/LabelOption.h"
#include "support/ItemBuilders.h"
#include "util/ProgressDisplay.h"

using daxLayer::ExecuteSQLnoResults;
using daxLayer::ExecuteSQLwithResults;
using namespace testMeasures;

namespace {
// Cancels at the first item.
class CancellingProgress : public CIProgressDisplay {
 public:
  void SetProgressText(QString) override {}
  bool IsCancelled() override { return true; }
  bool CheckCancel(QString) override { return true; }
  void SetRange(int, int, int) override {}
  void StepIt() override {}
  void PushTitle(QString) override {}
  void PopTitle(QString) override {}
};
}  // namespace

class RecipePersist : public FoodDbTest {
 protected:
  // Loading a recipe loads its label option; until label options have storage of their own a
  // recipe cannot be read back.
  bool LabelOptionsLoad() {
    std::unique_ptr<CLabelOption> option = CreateLabelOption(0, 1);
    QString error;
    return option && option->LoadFromDB(conn, 2000001, error) == 0;
  }
  std::unique_ptr<CRecipe> Load(int key, QString* error = nullptr) {
    return LoadStored<CRecipe>(conn, key, ObjRecipe, error);
  }
  std::unique_ptr<CIngredient> SavedFlour() {
    auto flour = IngredientBuilder()
                     .Name(QStringLiteral("Flour"))
                     .Basis(100)
                     .Nutrient(0, 364)
                     .Nutrient(17, 1)
                     .Nutrient(23, 12)
                     .Measure(1, Cup, 125)
                     .Build();
    QString error;
    EXPECT_EQ(flour->SaveToDB(conn, error), 0) << error.toStdString();
    return flour;
  }
};

TEST_P(RecipePersist, ANestedRecipeWithAdjustmentsAndTypedQuantitiesReloadsEqual) {
  if (!LabelOptionsLoad()) GTEST_SKIP() << "label options cannot be loaded yet";
  QString error;
  auto dough = RecipeBuilder().Name(QStringLiteral("Dough")).Servings(2).Item(SavedFlour(), 200, Gram).Build();
  ASSERT_EQ(dough->SaveToDB(conn, error), 0) << error.toStdString();
  const int doughKey = dough->GetKey();

  auto reloadedDough = Load(doughKey, &error);
  ASSERT_TRUE(reloadedDough) << error.toStdString();
  auto pie = RecipeBuilder()
                 .Name(QStringLiteral("Apple pie"))
                 .Servings(8)
                 .Item(std::move(reloadedDough), 1, Serving)
                 .Item(SavedFlour(), QStringLiteral("1 1/2"), Cup)
                 .YieldAdjustment(0, 0, 10, CYield::kPercent)
                 .YieldAdjustment(2, 0, 20, Gram)
                 .With([](CRecipe& r) {
                   r.SetCookTime(QStringLiteral("45 min"));
                   r.SetPreparationInstructions(QStringLiteral("Bake until golden."));
                   r.SetUseStaticAllergenStmt(true);
                   r.SetReferenceAmtRecipeKey(77);
                   r.GetAllergenStatementInfo().SetText(QStringLiteral("Contains wheat.|May contain nuts."), 1);
                   if (CFoodlistItem* flourItem = r.GetItem(1)) flourItem->SetNote(QStringLiteral("sifted"));
                 })
                 .Recalculated()
                 .Build();
  ASSERT_EQ(pie->GetItemCount(), 2);
  ASSERT_EQ(pie->SaveToDB(conn, error), 0) << error.toStdString();

  auto read = Load(pie->GetKey(), &error);
  ASSERT_TRUE(read) << error.toStdString();
  ASSERT_EQ(read->GetItemCount(), 2);
  for (int i = 0; i < 2; ++i) {
    const CFoodlistItem* a = pie->GetItem(i);
    const CFoodlistItem* b = read->GetItem(i);
    EXPECT_EQ(b->GetItemKey(), a->GetItemKey());
    EXPECT_EQ(b->GetObjectKey(), a->GetObjectKey());
    EXPECT_EQ(b->GetName(), a->GetName());
    EXPECT_EQ(b->GetNote(), a->GetNote());
    EXPECT_EQ(b->GetAmountQuantity().HasText(), a->GetAmountQuantity().HasText());
    EXPECT_DOUBLE_EQ(b->GetAmount().GetQuantity(), a->GetAmount().GetQuantity());
    EXPECT_EQ(b->GetAmountMeasureKey(), a->GetAmountMeasureKey());
    EXPECT_EQ(b->GetDisplayOrder(), i);
    EXPECT_TRUE(b->IsLoaded());
  }
  EXPECT_EQ(read->GetItem(1)->GetAmountQuantity().GetText(), QStringLiteral("1 1/2"));
  EXPECT_FALSE(read->GetItem(0)->GetAmountQuantity().HasText());
  ASSERT_TRUE(read->GetItem(0)->GetFoodlist());
  EXPECT_EQ(read->GetItem(0)->GetFoodlist()->GetItemCount(), 1);

  for (int type = 0; type <= 2; ++type) {
    int ca = 0, cb = 0, ma = 0, mb = 0;
    double va = 0, vb = 0;
    pie->GetYieldAdjustmentCopy().GetYieldValues(type, ca, va, ma);
    read->GetYieldAdjustmentCopy().GetYieldValues(type, cb, vb, mb);
    EXPECT_EQ(cb, ca) << type;
    EXPECT_DOUBLE_EQ(vb, va) << type;
    EXPECT_EQ(mb, ma) << type;
  }
  EXPECT_EQ(read->GetCookTime(), QStringLiteral("45 min"));
  EXPECT_EQ(read->GetPreparationInstructions(), QStringLiteral("Bake until golden."));
  EXPECT_TRUE(read->GetUseStaticAllergenStmt());
  EXPECT_FALSE(read->GetUseStaticAdditionalAllergenStmt());
  EXPECT_EQ(read->GetReferenceAmtRecipeKey(), 77);
  EXPECT_EQ(read->GetAllergenStatementInfo().GetText(1), QStringLiteral("Contains wheat.|May contain nuts."));
  EXPECT_DOUBLE_EQ(read->GetServings(1), 8.0);
  for (int format : {1, 2, 4, 6}) {
    CNutrientFormatOption a(1, WholeItem, format, 1), b(1, WholeItem, format, 1);
    EXPECT_DOUBLE_EQ(read->GetWeight(b), pie->GetWeight(a)) << format;
    EXPECT_DOUBLE_EQ(read->GetNutrientValue(0, b), pie->GetNutrientValue(0, a)) << format;
  }

  // A second save rewrites the item rows rather than adding to them.
  ASSERT_EQ(read->SaveToDB(conn, error), 0) << error.toStdString();
  EXPECT_EQ(ExecuteSQLwithResults(conn, QStringLiteral("SELECT COUNT(*) FROM RecipeItem WHERE RecipeKey = ?"),
                                  {pie->GetKey()})
                ->Value(0)
                .toInt(),
            2);
}

TEST_P(RecipePersist, CancellingWhileItemsLoadGivesFour) {
  if (!LabelOptionsLoad()) GTEST_SKIP() << "label options cannot be loaded yet";
  QString error;
  auto recipe = RecipeBuilder().Name(QStringLiteral("Bread")).Servings(2).Item(SavedFlour(), 300, Gram).Build();
  ASSERT_EQ(recipe->SaveToDB(conn, error), 0) << error.toStdString();
  CRecipe fresh(recipe->GetKey(), 1, ObjRecipe);
  ASSERT_TRUE(fresh.Initialize());
  CancellingProgress progress;
  EXPECT_EQ(fresh.LoadFromDB(CQuantityMeasure(1, WholeItem), conn, error, &progress), 4) << error.toStdString();
}

TEST_P(RecipePersist, AStoredRecipeThatHoldsItselfLoadsThatItemUnloaded) {
  if (!LabelOptionsLoad()) GTEST_SKIP() << "label options cannot be loaded yet";
  QString error;
  auto recipe = RecipeBuilder().Name(QStringLiteral("Loop")).Servings(1).Item(SavedFlour(), 100, Gram).Build();
  ASSERT_EQ(recipe->SaveToDB(conn, error), 0) << error.toStdString();
  ExecuteSQLnoResults(conn,
                      QStringLiteral("INSERT INTO RecipeItem (RecipeItemKey, RecipeKey, ItemName, ItemDataType, "
                                     "ItemYieldKey, ItemKey, Quantity, MeasureKey, DisplayOrder) "
                                     "VALUES (?, ?, 'Loop', 2, 1, ?, 1, 31, 1)"),
                      {2999999, recipe->GetKey(), recipe->GetKey()});
  auto read = Load(recipe->GetKey(), &error);
  ASSERT_TRUE(read) << error.toStdString();
  ASSERT_EQ(read->GetItemCount(), 2);
  EXPECT_TRUE(read->GetItem(0)->IsLoaded());
  EXPECT_FALSE(read->GetItem(1)->IsLoaded());
}

TEST_P(RecipePersist, AnInvalidRecipeWritesNothing) {
  auto recipe = RecipeBuilder().Name(QStringLiteral("No serving")).Build();
  recipe->RemoveProperty(1);
  QString error = QStringLiteral("Before.");
  EXPECT_EQ(recipe->SaveToDB(conn, error), 1);
  EXPECT_EQ(error, QStringLiteral("Before.Invalid Recipe - GetServingSizeType is invalid"));
  EXPECT_EQ(ExecuteSQLwithResults(conn, QStringLiteral("SELECT COUNT(*) FROM Recipe"))->Value(0).toInt(), 0);
}

VARDOLIN_DB_TEST_SUITE(RecipePersist);

// The item rows of a recipe of many items go in one batch and come back as they were, in order,
// with null and typed texts as single rows store them.
TEST_P(RecipePersist, ManyItemsSaveInOneBatchAndReloadInOrder) {
  if (!LabelOptionsLoad()) GTEST_SKIP() << "label options cannot be loaded yet";
  RecipeBuilder builder;
  builder.Name(QStringLiteral("Bread")).Servings(4);
  constexpr int kItems = 6;
  for (int i = 0; i < kItems; ++i) {
    if (i == 2)
      builder.Item(SavedFlour(), QStringLiteral("2 1/4"), Cup);
    else
      builder.Item(SavedFlour(), 50 + i, Gram);
  }
  auto bread = builder
                   .With([](CRecipe& r) {
                     if (CFoodlistItem* item = r.GetItem(4)) item->SetNote(QStringLiteral("tab\there 'quoted' \\"));
                   })
                   .Recalculated()
                   .Build();
  QString error;
  for (int save = 0; save < 2; ++save) ASSERT_EQ(bread->SaveToDB(conn, error), 0) << error.toStdString();
  auto read = Load(bread->GetKey(), &error);
  ASSERT_TRUE(read) << error.toStdString();
  ASSERT_EQ(read->GetItemCount(), kItems);
  for (int i = 0; i < kItems; ++i) {
    const CFoodlistItem* a = bread->GetItem(i);
    const CFoodlistItem* b = read->GetItem(i);
    EXPECT_EQ(b->GetItemKey(), a->GetItemKey()) << i;
    EXPECT_EQ(b->GetObjectKey(), a->GetObjectKey()) << i;
    EXPECT_EQ(b->GetNote(), a->GetNote()) << i;
    EXPECT_DOUBLE_EQ(b->GetAmount().GetQuantity(), a->GetAmount().GetQuantity()) << i;
    EXPECT_EQ(b->GetAmountMeasureKey(), a->GetAmountMeasureKey()) << i;
    EXPECT_EQ(b->GetDisplayOrder(), i);
  }
  EXPECT_EQ(read->GetItem(2)->GetAmountQuantity().GetText(), QStringLiteral("2 1/4"));
  EXPECT_FALSE(read->GetItem(3)->GetAmountQuantity().HasText());
  EXPECT_EQ(read->GetItem(4)->GetNote(), QStringLiteral("tab\there 'quoted' \\"));
  EXPECT_EQ(ExecuteSQLwithResults(conn, QStringLiteral("SELECT COUNT(*) FROM RecipeItem WHERE RecipeKey = ?"),
                                  {bread->GetKey()})
                ->Value(0)
                .toInt(),
            kItems);
}
