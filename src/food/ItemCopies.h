#pragma once
// Items made from other items: the list line that a chosen search result becomes, an
// ingredient copied from any item, and an item's groups without the maker's reserved ones.
#include <memory>

class CBaseFoodInterface;
class CFoodlistItem;

// A recipe line standing for the food: it takes the food and the amount (quantity of the
// measure), scales the food to it and recalculates. Null, with the food left with the caller,
// when no recipe item can be made for the food's key.
std::unique_ptr<CFoodlistItem> CreateRecipeItemFromProxy(double quantity, int measureKey,
                                                         std::unique_ptr<CBaseFoodInterface>& food);
// A recipe line standing for one serving of the recipe copy: the grams of one serving as
// served, by weight, which scales the copy to one serving; its items are then what one serving
// holds. Every report of one serving of a recipe makes its rows from it. Null, with the copy
// left with the caller, for a copy that is no recipe.
std::unique_ptr<CFoodlistItem> CreateServingRecipeItem(std::unique_ptr<CBaseFoodInterface>& copy);
// A copy of the recipe that the line (a recipe eaten, a sub-recipe) stands for, scaled to the
// line's amount: its items are what that amount holds, whatever the line's own list holds in
// memory. Null when the line has no food or no recipe item can be made for it.
std::unique_ptr<CFoodlistItem> CreateAmountRecipeItem(const CFoodlistItem& line);
// A line of the food's own item kind standing for the food (a diet log stands as an intake
// day): it takes the food and the amount, scales the food to it and carries the food's key as
// its item key. Null, with the food left with the caller, when the food is no list or makes
// no item for its key.
std::unique_ptr<CFoodlistItem> CreateFoodlistItemFromProxy(double quantity, int measureKey,
                                                           std::unique_ptr<CBaseFoodInterface>& food);
// A new user ingredient copied from the item: named after it with "(Copy)", holding the
// item's nutrient values for the amount, its statement texts (upper-cased, with the entries
// under 2 % gathered, as asked, for a recipe's generated text), in the user group 12 instead
// of 10, and in every allergen group the item belongs to. Null for a null item or when the
// copy fails; the caller owns it.
std::unique_ptr<CBaseFoodInterface> CopyAsIngredient(double quantity, int measureKey, const CBaseFoodInterface* source,
                                                     bool upper, bool lessThanTwoPercent);
// Takes the maker's reserved groups out of a user item's groups; a maker's item keeps them.
void RemoveReservedGroups(CBaseFoodInterface* item);
