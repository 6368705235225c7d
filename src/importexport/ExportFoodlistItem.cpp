// The writers of a line of a foodlist: the fields of a recipe item, an intake day or a foodlist
// item, and the lines of recipe items and intake days with their nutrients for their own amount.
#include "food/BaseFoodMeasure.h"
#include "food/BaseFoodProperty.h"
#include "food/FoodlistItem.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportWriters.h"
#include "importexport/FieldLookup.h"
#include "reference/ReferenceLists.h"
#include "util/NumberText.h"

namespace {

QString GramWeightText(const CFoodlistItem& item, bool serving, const ExportFormatOptions& options) {
  const CBaseFoodProperty* property = item.GetCurrentProperty();
  CBaseFoodMeasure measure;
  const bool found = property && (serving ? property->FindExportMeasure(measure) : property->FindMeasure(2, measure));
  QString text;
  if (found) FormatNumber(text, measure.GetGramWeight(), options.GetDecimalPlaces(), options.GetNoDataText());
  return text;
}

// A line of a foodlist item: nutrients for the item's own amount, every other field as the
// foodlist item writer gives it, text fields qualified.
bool FoodlistLineFieldText(CFoodlistItem* item, const ExportFormatOptions* options, int fieldKey, QString& text,
                           CVDFieldInfo& info) {
  info = GetFieldInfo(fieldKey);
  int nutrientKey = -1;
  if (GetFieldNutrientKey(info, nutrientKey) && info.GetFieldClassType() == 1) {
    text = ItemAmountValueText(*item, nutrientKey, *options);
    return true;
  }
  const bool part = CExportFoodlistItem(item, options).FieldText(fieldKey, text, info);
  if (part && (info.GetFieldDataType() == 1 || info.GetFieldDataType() == 2)) text = options->QuoteText(text);
  return part;
}

}  // namespace

bool CExportFoodlistItem::FieldText(int fieldKey, QString& text, CVDFieldInfo& info) const {
  info = GetFieldInfo(fieldKey);
  text.clear();
  int nutrientKey = -1;
  if (GetFieldNutrientKey(info, nutrientKey) && info.GetFieldClassType() == 1) {
    text = ItemAmountValueText(*Item, nutrientKey, *Options);
    return true;
  }
  switch (fieldKey) {
    case 12000:
      text = Item->GetDisplayName();
      return true;
    case 12001:
      text = QString::number(Item->GetKey());
      return true;
    case 12002:
      // The amount held, not its display rounding: an import reads it back to the same line.
      text = Item->GetAmountQuantity().GetExactText();
      return true;
    case 12003:
      text = GetMeasureInfo(Item->GetAmountMeasureKey()).GetName();
      return true;
    case 12004:
    case 12011:
      text = QString::number(Item->GetKeyType());
      return true;
    case 12005:
      text = QString::number(Item->GetTarqCode());
      return true;
    case 12006:
      text = Item->GetUserCode();
      return true;
    case 12007:
      text = QString::number(Item->GetUSDACode());
      return true;
    case 12008:
      text = Item->GetProductName();
      return true;
    case 12009:
      text = Item->GetSupplierName();
      return true;
    case 12010:
      text = Item->GetNote();
      return true;
    case 12012:
      text = QString::number(Item->GetYieldKey());
      return true;
    case 12013:
      text = QString::number(Item->GetProductKey());
      return true;
    case 12014:
      text = QString::number(Item->GetSupplierKey());
      return true;
    case 12015:
      text = Item->GetIngredientStatementName(false, 1);
      return true;
    case 12016:
      text = Item->GetIngredientStatementName(false, 2);
      return true;
    case 12017:
      text = Item->GetIngredientStatementName(false, 3);
      return true;
    case 12018:
      text = Item->GetCommonName();
      return true;
    case 12019:
      text = GramWeightText(*Item, true, *Options);
      return true;
    case 12020:
      text = GramWeightText(*Item, false, *Options);
      return true;
    case 17000:
      text = Item->GetName();
      return true;
    default:
      text = QStringLiteral("FLI undefined");
      return false;
  }
}

bool CExportRecipeItem::FieldText(int fieldKey, QString& text, CVDFieldInfo& info) {
  return FoodlistLineFieldText(Item, Options, fieldKey, text, info);
}

bool CExportPersonDay::FieldText(int fieldKey, QString& text, CVDFieldInfo& info) {
  return FoodlistLineFieldText(Day, Options, fieldKey, text, info);
}
