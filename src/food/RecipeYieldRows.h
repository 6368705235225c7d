#pragma once
// The rows that show what a recipe's yields take from the sum of its items, so that the rows
// under a recipe add up to the recipe and the shares of a whole add up to 100 %: its cooked yield
// (the net yield, refuse with it), which changes the weight alone, then the moisture, fat and
// processing adjustments it states. The spreadsheets put them under every recipe's row; the
// single nutrient report, its window and its additional report alike, where they change its
// nutrient (food/SingleNutrientRows.h).
//
//   for (const int kind : recipeyields::kYieldRowKinds) {
//     QStringList captions;
//     if (!recipeyields::GetYieldRowCaptions(item, kind, captions)) continue;
//     captions << recipeyields::ChangeText(recipeyields::GetYieldRowRemoved(item, kind, key, 6));
//   }
#include <QString>
#include <QStringList>

class CFoodlistItem;

namespace recipeyields {

// The kinds of yield rows, in the order they stand.
enum YieldRowKind : int { kCookedYieldRow = -1, kMoistureRow = 0, kFatRow = 1, kProcessingRow = 2 };
inline constexpr int kYieldRowKinds[] = {kCookedYieldRow, kMoistureRow, kFatRow, kProcessingRow};

// The first three cells of the row of the kind for the item's recipe: the caption ("Cooked
// Yield", "Moisture Adjustment: Loss" ...), the yield's or adjustment's number and its unit
// ("Percent" or a measure's name). False (nothing appended) when the item's food is no recipe or
// the recipe has no such yield: a net yield of 100 %, an adjustment it does not state.
bool GetYieldRowCaptions(const CFoodlistItem& item, int kind, QStringList& captions);
// What the row of the kind takes from the nutrient of the item's recipe, whole (which a report
// has scaled to the item's amount): the cooked yield takes weight only, the items' weight with
// the format bits less that weight cooked; an adjustment takes its loss fraction of the
// nutrient's amount with the cooked yield (format 2, whatever the format asked). Below 0 for a
// yield that adds (a cooked yield above 100 %); 0 when the row changes nothing of it.
double GetYieldRowRemoved(const CFoodlistItem& item, int kind, int nutrientKey, int format);
// The change as a cell shows it: "- " and the amount taken, "+ " and an amount added (with the
// decimals; -1 the NumberOfDecimals preference), empty for none.
QString ChangeText(double removed, int decimals = -1);
// The change as a percentage of the whole, as a percent cell shows it ("- 25.00%"); empty for
// none or without a whole above 0.
QString ChangePercentText(double removed, double whole);

}  // namespace recipeyields
