#pragma once
// Items made from other items: the list line that a chosen search result becomes, an
// ingredient copied from any item, and an item's groups without the maker's reserved ones.
#include <memory>

class CBaseFoodInterface;
class CFoodlist;
class CQuantityMeasure;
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
// Every line of the list, at any depth, comes to 0: the list holds nothing.
void HoldNothing(CFoodlist& list);
// The list comes to hold an amount of it, as a line of that amount holds it: an amount of
// nothing (0 g, 0 servings) leaves every line in it at 0 (HoldNothing); q of the whole list
// makes it q times itself; any other amount scales it to the amount (ScaleToAmount), also one
// that weighs nothing (a serving of pinches holds its share of them).
void MakeListHoldAmount(CFoodlist& list, const CQuantityMeasure& amount);
// Every line of the list that holds a list, at any depth, comes to hold what its amount holds:
// its list scaled to the amount, as a line loaded from the database is; q of the whole list made
// q wholes (CFoodlistItem::MakeFoodHoldTheWholes); a line of an amount of nothing (0 g, 0
// servings) holding nothing, every line under it at 0; a line that weighs nothing but holds some
// (a serving of pinches) its share, every line under it at the quantity it holds. A line whose
// amount was changed in memory still holds the list of the amount it had; a list that holds its
// amount already is left as it is. Every figure of a line stays what it was: only what the lines
// under it hold changes.
void ScaleListLinesToTheirAmounts(CFoodlist& list);
// The root of a report that lists a list's lines, taking the copy of the list: a recipe as one
// serving (CreateServingRecipeItem), any other list whole (CreateFoodlistItemFromProxy, 1.0 of
// measure 99); in it every line that holds a list holds what its amount holds
// (ScaleListLinesToTheirAmounts), so that the rows under a recipe eaten or a sub-recipe are
// the components of the amount used, whatever the lines in memory hold. Every report of a
// list's lines, in a window or in the report data, reads them from such a root. Null, with
// the copy left with the caller, when no item can be made.
std::unique_ptr<CFoodlistItem> CreateReportRootItem(std::unique_ptr<CBaseFoodInterface>& copy);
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
