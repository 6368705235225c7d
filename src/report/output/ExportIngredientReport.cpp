/*
 * Writes the ingredient report's own block: names, codes, product, supplier, dates and gram weight
 * of the item that the base class finds. Labels stay in place when a code or the weight has no
 * value, while the two date lines appear only for some items.
 */
#include "report/output/ExportIngredientReport.h"

#include "food/BaseFoodInterface.h"
#include "food/NutrientFormatOption.h"
#include "report/output/ReportTextBlocks.h"
#include "util/DisplayTexts.h"

using reportoutput::kLineEnd;
using reportoutput::NumberText;

namespace {

// A code is written only when the item has one (above 0).
QString CodeText(int code) { return code > 0 ? QString::number(code) : QString(); }

QString LocalDateText(const SYSTEMTIME& date) { return FormatDateText(date, util::DisplayServices().GetDateFormat()); }

}  // namespace

CExportIngredientReport::CExportIngredientReport(CDocumentReportHandler* owner)
    : CExportIngredientRecipeReport(owner) {}

CExportIngredientReport::~CExportIngredientReport() = default;

QString CExportIngredientReport::ExportIngredientInfo() {
  QString text = QStringLiteral("Ingredient Info") + kLineEnd;
  const CBaseFoodInterface* item = GetItem();
  // Returns early because everything below reads the item; the block still has its title and the
  // usual closing line ends.
  if (!item) return text + kLineEnd + kLineEnd;
  text += item->GetName(NameKindName) + kLineEnd + item->GetName(NameKindCommon) + kLineEnd;
  text += QStringLiteral("User Code: ") + item->GetUserCode() + kLineEnd;
  // CodeText gives an empty text for a code of 0 or below, so the label then ends the line.
  text += QStringLiteral("TARQ Code: ") + CodeText(item->GetTarqCode()) + kLineEnd;
  text += QStringLiteral("USDA Code: ") + CodeText(item->GetUSDACode()) + kLineEnd;
  text += QStringLiteral("Product: ") + item->GetProductName() + kLineEnd;
  text += QStringLiteral("Supplier: ") + item->GetSupplierName() + kLineEnd;
  // Only an ingredient of the user's own has dates of the user's.
  if (item->GetTarqCode() < 1) {
    // Cleared first, so the dates have defined contents before the calls fill them.
    SYSTEMTIME created{}, modified{};
    item->GetCreateDate(created, true);
    item->GetModifyDate(modified, true);
    text += QStringLiteral("Creation Date: ") + LocalDateText(created) + kLineEnd;
    text += QStringLiteral("Modification Date: ") + LocalDateText(modified) + kLineEnd;
  }
  text += QStringLiteral("Gram weight: ");
  // Asks for the weight of quantity 1 of the whole-item measure, not of the item's default amount.
  CNutrientFormatOption wholeItem(1.0, CQuantityMeasure::kWholeItemKey, CNutrientFormatOption::kPlain,
                                  CNutrientFormatOption::kStoredElseComputed);
  const double grams = item->GetWeight(wholeItem);
  if (grams != 0.0) text += NumberText(grams);
  // The weight line has no line end of its own: the first of these closes it and the second makes
  // the empty line.
  return text + kLineEnd + kLineEnd;
}
