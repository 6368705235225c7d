#pragma once
// Builders of the items the tests work with, made through the item factories as the program
// makes them:
//
//   auto flour = IngredientBuilder().Name("Flour").Basis(100).Nutrient(0, 364)
//                    .Measure(1, testMeasures::Cup, 125).Build();
//
// ItemBuilder holds what every base food shares; a builder of another kind of item derives
// from it (class RecipeBuilder : public ItemBuilder<RecipeBuilder, CRecipe>) and adds its own
// steps. Steps run in the order they were called, on the item the factory made. Header-only, so
// that the test support library does not link the food library.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "food/BaseFood.h"
#include "food/Ingredient.h"
#include "food/ItemFactory.h"
#include "food/Recipe.h"

template <class Derived, class Item>
class ItemBuilder {
 public:
  // A key below 1 gets a new random key, as the factory gives new items.
  explicit ItemBuilder(int type, int key = -1, int yieldKey = 1) : m_key(key, yieldKey, type) {}

  Derived& Name(const QString& name) {
    return Step([name](Item& item) { item.SetName(name); });
  }
  Derived& CommonName(const QString& name) {
    return Step([name](Item& item) { item.SetCommonName(name); });
  }
  // A maker's item: the key is the caller's, the maker's code given.
  Derived& TarqCode(int code) {
    return Step([code](Item& item) { item.SetTarqCode(code); });
  }
  Derived& UserCode(const QString& code) {
    return Step([code](Item& item) { item.SetUserCode(code); });
  }
  Derived& Nutrient(int nutrientKey, double value) {
    return Step([=](Item& item) { item.SetNutrientValue(nutrientKey, value); });
  }
  // The weight in grams that the stored nutrient values describe.
  Derived& Basis(double grams) {
    return Step([grams](Item& item) { item.SetWeight(grams); });
  }
  // A measure of a yield (the property is made when the item lacks it). A serving is stated, as a
  // user or a file states it (not the one the program makes, IsProgramMadeServing).
  Derived& Measure(double quantity, int measureKey, double grams, int yieldKey = 1) {
    return Step([=](Item& item) {
      PropertyOf(item, yieldKey).AddMeasure(quantity, measureKey, grams, measureKey != CQuantityMeasure::kServingKey);
    });
  }
  Derived& CookedYield(int yieldKey, double cookedYield, double percentRefuse) {
    return Step(
        [=](Item& item) { PropertyOf(item, yieldKey).SetCookedYield(CCookedYield(cookedYield, percentRefuse)); });
  }
  // The price of an amount in a yield.
  Derived& Cost(double quantity, int measureKey, double price, int yieldKey = 1) {
    return Step([=](Item& item) { PropertyOf(item, yieldKey).SetCost(CCost(quantity, measureKey, price, true)); });
  }
  Derived& Group(int groupKey) {
    return Step([groupKey](Item& item) { item.SetGroupMembership(groupKey, true); });
  }
  // Anything else, on the item.
  Derived& With(std::function<void(Item&)> step) { return Step(std::move(step)); }

  // The item, or null when the factory made none of this type.
  std::unique_ptr<Item> Build() {
    CBaseFoodInterfaceFactory factory;
    ObjectKey key = m_key;
    std::unique_ptr<CBaseFoodInterface> made = factory.Alloc(key.GetType(), key);
    auto* item = dynamic_cast<Item*>(made.get());
    if (!item) return nullptr;
    (void)made.release();
    std::unique_ptr<Item> result(item);
    for (const auto& step : m_steps) step(*result);
    return result;
  }

 protected:
  Derived& Step(std::function<void(Item&)> step) {
    m_steps.push_back(std::move(step));
    return static_cast<Derived&>(*this);
  }
  static CBaseFoodProperty& PropertyOf(Item& item, int yieldKey) {
    if (CBaseFoodProperty* property = item.GetProperty(yieldKey)) return *property;
    auto property = std::make_unique<CBaseFoodProperty>();
    property->Initialize(yieldKey);
    item.AddProperty(property);
    return *item.GetProperty(yieldKey);
  }

 private:
  ObjectKey m_key;
  std::vector<std::function<void(Item&)>> m_steps;
};

class IngredientBuilder : public ItemBuilder<IngredientBuilder, CIngredient> {
 public:
  explicit IngredientBuilder(int key = -1, int yieldKey = 1) : ItemBuilder(ObjIngredient, key, yieldKey) {}
};

// A recipe of items, each an amount of a food that the recipe then owns:
//
//   auto bread = RecipeBuilder().Name("Bread").Servings(4)
//                    .Item(IngredientBuilder().Name("Flour").Basis(100).Build(), 400, testMeasures::Gram)
//                    .Item(std::move(water), "1 1/2", testMeasures::Cup).Build();
class RecipeBuilder : public ItemBuilder<RecipeBuilder, CRecipe> {
 public:
  explicit RecipeBuilder(int key = -1, int yieldKey = 1) : ItemBuilder(ObjRecipe, key, yieldKey) {}

  // The recipe makes this many servings (a serving measure without gram weight).
  RecipeBuilder& Servings(double count) { return Measure(count, 31, -1.0); }
  // One serving weighs this much.
  RecipeBuilder& ServingWeight(double grams) { return Measure(1.0, 31, grams); }
  RecipeBuilder& Item(std::unique_ptr<CBaseFoodInterface> food, double quantity, int measureKey) {
    return AddItemStep(std::move(food), [=](CQuantityMeasure& amount) { amount.Set(quantity, measureKey); });
  }
  // The quantity as typed ("1 1/2").
  RecipeBuilder& Item(std::unique_ptr<CBaseFoodInterface> food, const QString& quantityText, int measureKey) {
    return AddItemStep(std::move(food), [=](CQuantityMeasure& amount) { amount.SetText(quantityText, measureKey); });
  }
  RecipeBuilder& YieldAdjustment(int type, int adjustmentClass, double value, int measure) {
    return Step([=](CRecipe& recipe) { recipe.SetYieldAdjustment(type, adjustmentClass, value, measure, true); });
  }
  // Recomputes the loss fractions once the items and adjustments are in.
  RecipeBuilder& Recalculated() {
    return Step([](CRecipe& recipe) { recipe.Recalculate(); });
  }

 private:
  RecipeBuilder& AddItemStep(std::unique_ptr<CBaseFoodInterface> food, std::function<void(CQuantityMeasure&)> set) {
    auto held = std::make_shared<std::unique_ptr<CBaseFoodInterface>>(std::move(food));
    return Step([held, set](CRecipe& recipe) {
      if (!*held) return;
      std::unique_ptr<CFoodlistItem> item = recipe.AllocItem((*held)->GetObjectKey());
      if (!item) return;
      item->SetFood(std::move(*held));
      CQuantityMeasure amount;
      set(amount);
      item->SetAmount(amount);
      recipe.AddItem(item);
    });
  }
};

// The stored item of the key (yield 1) loaded through the factory as the program loads it;
// null when it fails, with the factory's error text in error when given.
template <class Item>
std::unique_ptr<Item> LoadStored(const daxLayer::ConnectionPtr& conn, int key, int type, QString* error = nullptr) {
  CBaseFoodInterfaceFactory factory;
  ObjectKey objectKey(key, 1, type);
  int status = -1;
  std::unique_ptr<CBaseFoodInterface> item = factory.AllocAndLoadFromDB(objectKey, false, conn, &status, nullptr);
  if (error) *error = factory.GetErrorText();
  auto* typed = dynamic_cast<Item*>(item.get());
  if (!typed) return nullptr;
  (void)item.release();
  return std::unique_ptr<Item>(typed);
}
