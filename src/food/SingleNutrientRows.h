#pragma once
// What the single nutrient report lists, one rule for its window and its additional report:
// - the root (CreateRootItem): a copy of the document's list, a recipe without its own yield
//   adjustments (its Total says so, TotalCaption) as one serving as served, a diet log whole;
//   every line in it holds what its amount holds (CreateReportRootItem);
// - a row's amount (RowValue): its value for its own amount with both yields, its cooked yield
//   and its yield adjustments, whether it is used by weight, by servings or whole: what the list
//   above it adds up;
// - the whole (WholeValue): the root's value computed from its rows, with both yields: the
//   Total, unless the list stores a value of its own;
// - a row's share: its amount over the whole, so that the shares of a whole add up to 100 % and
//   the rows under a row to that row, its yield rows among them (SingleNutrientYieldRows).
//
//   std::unique_ptr<CFoodlistItem> root = singlenutrient::CreateRootItem(recipe);
//   const double whole = singlenutrient::WholeValue(*root, key);
//   for (each included row under root) share = singlenutrient::RowValue(row, key) / whole;
#include <QString>
#include <memory>

class CFoodlist;
class CFoodlistItem;

namespace singlenutrient {

// The root the report lists, made from a copy of the list; null when none can be made.
std::unique_ptr<CFoodlistItem> CreateRootItem(const CFoodlist& list);
// The row's value of the nutrient for its own amount, both yields applied, the list's stored
// value first (the amount it shows and adds to its list); -1 without one.
double RowValue(const CFoodlistItem& row, int nutrientKey);
// The root's whole value of the nutrient, computed from its rows with both yields: what the
// shares are of; -1 without one.
double WholeValue(const CFoodlistItem& root, int nutrientKey);
// "Total", and " (Recipe Yield Adjustments are not applied)" after it when the list has yield
// adjustments of its own, which the report leaves out.
QString TotalCaption(const CFoodlist& list);

}  // namespace singlenutrient
