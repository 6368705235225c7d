#pragma once
// Items of the tests of what a recipe's lines hold of the major allergens: an ingredient free of
// the eight of 2004 but the one given, whose piece its measure says weighs nothing (a pinch, a
// dash), and a recipe marked free of them all itself, so that only its lines bring them.
#include <QString>
#include <memory>

#include "TestMeasures.h"
#include "food/Recipe.h"
#include "support/ItemBuilders.h"

namespace majorallergens {

constexpr int kMilk = 401;
constexpr int kWheat = 407;

// A key below 1 gets a new random one.
inline std::unique_ptr<CIngredient> Holding(int group, const QString& name, int key = -1) {
  return IngredientBuilder(key)
      .Name(name)
      .Basis(100)
      .Measure(1, testMeasures::Gram, 1)
      .Measure(1, testMeasures::Piece, 0)
      .With([group](CIngredient& item) {
        for (int allergen = 401; allergen <= 408; ++allergen) item.SetGroup(allergen, allergen == group);
      })
      .Build();
}

inline void FreeOfTheMajorAllergens(CRecipe& recipe) {
  for (int key = 401; key <= 408; ++key) recipe.SetGroup(key, false, true);
}

}  // namespace majorallergens
