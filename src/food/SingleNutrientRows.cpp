#include "food/SingleNutrientRows.h"

#include <algorithm>

#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "food/ItemCopies.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "food/RecipeYieldRows.h"

namespace singlenutrient {

namespace {
// How a list shows its lines (CFoodlist::GetDisplayMode): straight under its parent's row, or
// not at all.
constexpr int kLinesUnderParent = 1;
constexpr int kLinesHidden = 2;
}  // namespace

std::unique_ptr<CFoodlistItem> CreateRootItem(const CFoodlist& list, bool keepAdjustments) {
  std::unique_ptr<CBaseFoodInterface> copy = list.Clone();
  // The recipe's own yield adjustments stay out of every value of the report; its items' own
  // (a sub-recipe's, a recipe eaten's) are in their values.
  if (auto* recipe = dynamic_cast<CRecipe*>(copy.get()); recipe && !keepAdjustments) recipe->ClearYieldAdjustments();
  return CreateReportRootItem(copy);
}

namespace {
// The row's value of the nutrient for its own amount, both yields applied, the list's stored
// value first (the amount it shows and adds to its list; -1 without one), and how the answer
// came about.
double RowValue(const CFoodlistItem& row, int nutrientKey, bool& stored, bool& partial) {
  CNutrientFormatOption request(row.GetAmount(), CNutrientFormatOption::kApplyBoth,
                                CNutrientFormatOption::kStoredElseComputed);
  const double value = row.GetNutrientValue(nutrientKey, request);
  stored = request.IsStoredValue();
  partial = request.HasMissingValues();
  return value;
}
}  // namespace

double WholeValue(const CFoodlistItem& root, int nutrientKey) {
  CNutrientFormatOption request(1.0, CQuantityMeasure::kWholeItemKey, CNutrientFormatOption::kApplyBoth,
                                CNutrientFormatOption::kComputedOnly);
  return root.GetNutrientValue(nutrientKey, request);
}

QString TotalCaption(const CFoodlist& list) {
  QString caption = QStringLiteral("Total");
  if (list.HasYieldAdjustment()) caption += QStringLiteral(" (Recipe Yield Adjustments are not applied)");
  return caption;
}

namespace {
// The list stores a value of its own of the nutrient (a recipe's values an import gave). A
// recipe of values of its own whose lines weigh nothing holds its weight of its own too: its
// serving weighs what it states, of which the lines hold nothing.
bool StoresItsOwn(const CFoodlist& list, int nutrientKey) {
  if (nutrientKey == -1) return false;
  if (nutrientKey == nutrientKeys::Weight) {
    const auto* recipe = dynamic_cast<const CRecipe*>(&list);
    double lines = 0.0;
    for (int i = 0; i < list.GetItemCount(); ++i)
      lines += std::max(0.0, list.GetItem(i)->GetItemWeightForFormat(CNutrientFormatOption::kApplyBoth));
    if (recipe && recipe->StatesValuesOfItsOwn() && lines == 0.0) return true;
  }
  bool stored = false;
  list.GetNutrientValue(nutrientKey, CNutrientFormatOption::kStoredElseComputed, stored);
  return stored;
}
}  // namespace

Report::Report(const CFoodlist& list, int nutrientKey)
    : NutrientKey(nutrientKey),
      OwnValue(StoresItsOwn(list, nutrientKey)),
      Root(CreateRootItem(list, OwnValue)),
      TotalText(OwnValue ? QStringLiteral("Total") : TotalCaption(list)),
      LeavesOut(!OwnValue && list.HasYieldAdjustment()) {
  if (!Root) return;
  if (OwnValue) {
    // The list's own value is per 100 g of it as served, its lines do not hold it: one row of it,
    // one serving as served (its yield adjustments in its weight), the whole of the report.
    Row row;
    row.line = Root.get();
    row.amount = RowValue(*Root, nutrientKey, row.stored, row.partial);
    row.ownValue = true;
    Rows.push_back(row);
    LineRows.emplace(Root.get(), 0);
    Whole = TotalAmount = row.amount;
    TotalStored = true;
    return;
  }
  Whole = WholeValue(*Root, nutrientKey);
  AddLines(*Root, nullptr, 0, true);
  AddYieldRows(*Root, nullptr, 0);
  for (size_t i = 0; i < Rows.size(); ++i)
    if (!Rows[i].isYield) LineRows.emplace(Rows[i].line, i);
  // The root's amount: one serving of a recipe (also of one whose items weigh nothing and whose
  // values are its own), a diet log whole.
  bool rootStored = false;
  TotalAmount = RowValue(*Root, nutrientKey, rootStored, TotalPartial);
  // The list's own stored value (not the copy's, whose adjustments are gone) colours the Total.
  bool stored = false;
  list.GetNutrientValue(nutrientKey, CNutrientFormatOption::kStoredElseComputed, stored);
  TotalStored = stored;
}

Report::~Report() = default;

double Report::GetShare(double amount) const { return Whole > 0.0 && amount >= 0.0 ? amount / Whole * 100.0 : -1.0; }

const Row* Report::FindRow(const CFoodlistItem* line) const {
  const auto found = LineRows.find(line);
  return found != LineRows.end() ? &Rows[found->second] : nullptr;
}

void Report::AddLines(CFoodlistItem& item, CFoodlistItem* parent, int depth, bool sorted) {
  CFoodlist* list = item.GetFoodlist();
  if (!list) return;
  // The root's lines lead with the most of the nutrient; the lines under them keep their order.
  if (sorted && NutrientKey != -1) list->SortByNutrientValue(NutrientKey, false);
  for (int i = 0; i < list->GetItemCount(); ++i) {
    CFoodlistItem* line = list->GetItem(i);
    if (!line || !line->GetIncludeInAnalysis()) continue;
    const CFoodlist* inner = line->GetFoodlist();
    bool stored = false;
    bool partial = false;
    const double amount = NutrientKey == -1 ? -1.0 : RowValue(*line, NutrientKey, stored, partial);
    // A list that stores its own value holds it itself, not in its lines: one row of it.
    const bool ownValue = inner && stored;
    const int mode = inner && !ownValue ? inner->GetDisplayMode() : 0;
    if (mode == kLinesUnderParent) {
      AddLines(*line, parent, depth, false);
      continue;
    }
    Row row;
    row.line = line;
    row.parent = parent;
    row.depth = depth;
    row.amount = amount;
    row.stored = stored;
    row.partial = partial;
    row.ownValue = ownValue;
    Rows.push_back(row);
    if (!inner || ownValue || mode == kLinesHidden) continue;
    AddLines(*line, line, depth + 1, false);
    AddYieldRows(*line, line, depth + 1);
  }
}

void Report::AddYieldRows(CFoodlistItem& item, CFoodlistItem* parent, int depth) {
  if (NutrientKey == -1) return;
  for (const int kind : recipeyields::kYieldRowKinds) {
    Row row;
    if (!recipeyields::GetYieldRowCaptions(item, kind, row.cells)) continue;
    // The change of the amount with both yields, as the rows above it have theirs; its share of
    // the same whole. A yield that changes nothing of the nutrient has no row.
    row.amount = recipeyields::GetYieldRowRemoved(item, kind, NutrientKey, CNutrientFormatOption::kApplyBoth);
    if (row.amount == 0.0) continue;
    row.cells << recipeyields::ChangeText(row.amount) << recipeyields::ChangePercentText(row.amount, Whole);
    row.isYield = true;
    row.line = &item;
    row.parent = parent;
    row.depth = depth;
    Rows.push_back(row);
  }
}

}  // namespace singlenutrient
