#include "report/framework/FoodlistItemColumnProperties.h"

#include "app/BaseFoodDocument.h"
#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "report/framework/ItemCodeText.h"
#include "report/framework/ReportPreferences.h"
#include "settings/Preferences.h"
#include "util/DisplayTexts.h"

using reportframework::CodeText;
using reportframework::Prefs;

namespace {

// The measure key that stands for "the whole item": no quantity or measure is shown for it.
constexpr int kWeightNutrientKey = 1001;

QString WeightText(const CFoodlistItem& row, int format) {
  CNutrientFormatOption request(row.GetAmount(), format, CNutrientFormatOption::kStoredElseComputed);
  return FormatNumberText(row.GetNutrientValue(kWeightNutrientKey, request), -1, false);
}

// The share of its own weight that the row counts in the list: 1 for a line of the list; for a
// line under a line of a sub-list, at any depth, the share that each line above it takes of the
// lines under it (GetLinesShare), so that the rows under a line add up to that line. -1 when the
// row is not in the list.
double RowShareInList(const CFoodlist& list, const CFoodlistItem& row, double share = 1.0) {
  for (int i = 0; i < list.GetItemCount(); ++i) {
    const CFoodlistItem* line = list.GetItem(i);
    if (line == &row) return share;
    if (const CFoodlist* inner = line->GetFoodlist()) {
      const double found = RowShareInList(*inner, row, share * line->GetLinesShare());
      if (found >= 0.0) return found;
    }
  }
  return -1.0;
}

// A date of the user's items only (maker's code 0 or less), in the DateFormat preference.
QString UserDateText(const CFoodlistItem& row, bool modified) {
  if (row.GetTarqCode() > 0) return {};
  SYSTEMTIME date{};
  if (modified)
    row.GetModifyDate(date, true);
  else
    row.GetCreateDate(date, true);
  return FormatDateText(date, util::DisplayServices().GetDateFormat());
}

}  // namespace

namespace reportframework {
QString PrimaryColumnName(int index) { return Prefs().PrimaryDisplayColsInfo.GetName(index); }
int PrimaryColumnWidth(int index) { return Prefs().PrimaryDisplayColsInfo.GetWidth(index); }
}  // namespace reportframework

QString CFoodlistItemNameColumnItemProperties::GetText() const {
  return GetRow().GetDisplayName(Prefs().GetUseCommonName() != 0);
}

QString CFoodlistItemQuantityColumnItemProperties::GetText() const {
  if (GetRow().GetAmountMeasureKey() == CQuantityMeasure::kWholeItemKey) return {};
  QString text;
  GetRow().GetAmountQuantity().FormatText(text);
  return text;
}

QString CFoodlistItemMeasureColumnItemProperties::GetText() const {
  const int measureKey = GetRow().GetAmountMeasureKey();
  return measureKey == CQuantityMeasure::kWholeItemKey ? QString() : GetMeasureName(measureKey);
}

QString CFoodlistItemCommonNameColumnItemProperties::GetText() const { return GetRow().GetCommonName(); }
QString CFoodlistItemTARQCodeColumnItemProperties::GetText() const { return CodeText(GetRow().GetTarqCode()); }
QString CFoodlistItemUserCodeColumnItemProperties::GetText() const { return GetRow().GetUserCode(); }

QString CFoodlistItemTotalWeightColumnItemProperties::GetText() const {
  return WeightText(GetRow(), CNutrientFormatOption::kPlain);
}

QString CFoodlistItemYieldWeightColumnItemProperties::GetText() const {
  return WeightText(GetRow(), CNutrientFormatOption::kApplyBoth);
}

QString CFoodlistItemCommentsColumnItemProperties::GetText() const { return GetRow().GetNote(); }
QString CFoodlistItemUSDACodeColumnItemProperties::GetText() const { return CodeText(GetRow().GetUSDACode()); }

QString CFoodlistItemCostColumnItemProperties::GetText() const {
  const double cost = GetRow().GetCostValue();
  return cost >= 0.0 ? FormatNumberText(cost, -1, false) : QString();
}

QString CFoodlistItemProductColumnItemProperties::GetText() const { return GetRow().GetProductName(); }
QString CFoodlistItemSupplierColumnItemProperties::GetText() const { return GetRow().GetSupplierName(); }
QString CFoodlistItemCreateDateColumnItemProperties::GetText() const { return UserDateText(GetRow(), false); }
QString CFoodlistItemModifyDateColumnItemProperties::GetText() const { return UserDateText(GetRow(), true); }

QString CFoodlistItemPercentWeightColumnItemProperties::GetText() const {
  CFoodlist* foodlist = m_foodlist ? m_foodlist->AsFoodlist() : nullptr;
  if (!foodlist) return {};
  constexpr int kYieldFormat = CNutrientFormatOption::kApplyBoth;
  CNutrientFormatOption whole(1.0, CQuantityMeasure::kWholeItemKey, kYieldFormat,
                              CNutrientFormatOption::kStoredElseComputed);
  const double total = foodlist->GetWeight(whole);
  // The row as it stands in the list's weight: the share the list's yields keep taken from it as
  // from the whole, so that the rows' shares add up to 100 %; a row under a sub-list's line as its
  // share of that line.
  const double share = RowShareInList(*foodlist, GetRow());
  const double weight = GetRow().GetItemWeightForFormat(kYieldFormat) * (share >= 0.0 ? share : 1.0) *
                        foodlist->GetKeptShare(kYieldFormat);
  const double percent = total > 0.0 && weight >= 0.0 ? weight / total * 100.0 : -1.0;
  return FormatNumberText(percent, -1, false);
}

std::unique_ptr<IColumnItemProperties> CFoodlistItemPercentWeightColumnProperties::CreateItemProperties(
    const CFoodlistItem& row) const {
  return std::make_unique<CFoodlistItemPercentWeightColumnItemProperties>(row, m_document.GetBaseFood());
}

namespace {
QString LanguageCaption(int language, const char* kind) {
  static const char* const kLanguages[] = {"Alternate", "French", "Spanish"};
  if (language < 1 || language > 3) return QStringLiteral("Language not supported");
  return QString::fromLatin1(kLanguages[language - 1]) + QLatin1Char(' ') + QString::fromLatin1(kind);
}
}  // namespace

QString CFoodlistItemLanguageNameColumnProperties::GetCaption() const { return LanguageCaption(m_language, "Name"); }
QString CFoodlistItemLanguageTextColumnProperties::GetCaption() const { return LanguageCaption(m_language, "Text"); }

QString CFoodlistItemLanguageNameColumnItemProperties::GetText() const {
  return GetRow().GetIngredientStatementName(false, m_language);
}

QString CFoodlistItemLanguageTextColumnItemProperties::GetText() const {
  const bool upper = Prefs().GetIngredientStmtForceUpperCase() == 1;
  // Only a recipe's statement gathers the entries under 2 %.
  if (const auto* recipe = dynamic_cast<const CRecipe*>(GetRow().GetFood()))
    return recipe->GetIngredientStatementText(m_language, upper, Prefs().GetIngredientStmtLessThan2Pct() == 1);
  return GetRow().GetIngredientStatementText(m_language, upper);
}
