#pragma once
// Resizing a recipe: its items, serving count and yield adjustments are scaled by a factor and,
// when asked, every ingredient's amount is then written as a cook would measure it (moved to the
// fitting measure of its system and rounded, CQuantityFormatter: metric weights and volumes to
// two decimals of that measure, US ones to the kitchen steps of their tables, units such as eggs
// or slices to steps of 1/8 below 4, 1/4 below 8, 1/2 below 32, else whole), so that two eggs
// scaled by 0.3 ask for "5/8" of an egg rather than 0.6 and 600 g doubled reads "1.2" kg. A
// sub-recipe's line is not rounded: its servings rounded to such a step would move the recipe's
// values.
class CBaseFoodInterface;

// Scales the recipe by the factor, then rounds its item amounts when roundItemAmounts is set.
// A factor not above 0 changes nothing and answers false; the rounding applies to recipes only
// (another list is scaled as it is).
bool ScaleRecipe(CBaseFoodInterface& recipe, double factor, bool roundItemAmounts);
