#pragma once
// The muffin mix of the panel tests and benchmark: every core nutrient and the vitamins of the
// standard panel, per 100 g. The changes replace values of the mix, key and amount per 100 g.
#include <utility>
#include <vector>

#include "support/ItemBuilders.h"

inline std::unique_ptr<CBaseFoodInterface> MakeMuffinMix(const std::vector<std::pair<int, double>>& changes = {}) {
  IngredientBuilder builder;
  builder.Name(QStringLiteral("Muffin mix"))
      .Basis(100)
      .Nutrient(0, 364)
      .Nutrient(17, 12.4)
      .Nutrient(18, 2.1)
      .Nutrient(22, 31)
      .Nutrient(60, 420)
      .Nutrient(2, 55.2)
      .Nutrient(3, 2.4)
      .Nutrient(1, 6.8)
      .Nutrient(25, 150)
      .Nutrient(37, 0.4)
      .Nutrient(47, 120)
      .Nutrient(53, 2.2);
  for (const auto& [key, value] : changes) builder.Nutrient(key, value);
  return builder.Build();
}
