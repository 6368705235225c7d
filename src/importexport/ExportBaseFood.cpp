// The writer of the general fields of a food item, and the ingredient writers.
#include "food/BaseFoodInterface.h"
#include "food/BaseFoodMeasure.h"
#include "food/BaseFoodProperty.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportWriters.h"
#include "importexport/FieldLookup.h"
#include "reference/FieldInfo.h"
#include "reference/ReferenceLists.h"
#include "util/DateText.h"
#include "util/NumberText.h"

// Only class types 1 and 5 to 8 can name a nutrient. For the others the key is set to -1 and false
// sends FieldText on to ClassFieldText.
bool GetFieldNutrientKey(const CVDFieldInfo& info, int& nutrientKey) {
  const int classType = info.GetFieldClassType();
  if (classType != 1 && (classType < 5 || classType > 8)) {
    nutrientKey = -1;
    return false;
  }
  return info.GetNutrientKey(nutrientKey);
}

// Gives month/day/year padded with zeros, so 7 March 2024 becomes 03/07/2024, whatever the locale.
// An unset date gives empty text.
QString ExportDateText(const SYSTEMTIME& date) {
  if (platform::IsNoDate(date)) return QString();
  return QStringLiteral("%1/%2/%3")
      .arg(date.wMonth, 2, 10, QLatin1Char('0'))
      .arg(date.wDay, 2, 10, QLatin1Char('0'))
      .arg(date.wYear, 4, 10, QLatin1Char('0'));
}

// Formats the nutrient for the item's own amount, whereas CExportBaseFood::NutrientText asks for
// one default measure.
QString ItemAmountValueText(CBaseFoodInterface& item, int nutrientKey, const ExportFormatOptions& options) {
  CNutrientFormatOption request(item.GetAmount(), ExportFormatOptions::kFormat, ExportFormatOptions::kSourceMode);
  QString text;
  FormatNumber(text, item.GetNutrientValue(nutrientKey, request), options.GetDecimalPlaces(), options.GetNoDataText());
  return text;
}

namespace {

// The statement fields that only the statement features write.
bool IsStatementField(int key) {
  // Key 10074, the statement's key, lies just outside these ranges and so is written without
  // either feature flag.
  return (key >= 10075 && key <= 10078) || (key >= 10085 && key <= 10087) || (key >= 11004 && key <= 11007) ||
         key == 11020;
}

QString Whole(int value) { return QString::number(value); }
// For codes and keys where zero or less means none: 0 gives an empty field, not "0".
QString PositiveOrEmpty(int value) { return value > 0 ? QString::number(value) : QString(); }

// The property of yield 1 of an item: its serving measure (measure 5, else 4) or its measure 2.
bool FindPropertyMeasure(const CBaseFoodProperty* property, bool serving, CBaseFoodMeasure& measure) {
  if (!property) return false;
  return serving ? property->FindExportMeasure(measure) : property->FindMeasure(2, measure);
}

}  // namespace

QString CExportBaseFood::Number(double value) const { return Number(value, Options->GetDecimalPlaces()); }

QString CExportBaseFood::Number(double value, int decimals) const {
  QString text;
  FormatNumber(text, value, decimals, Options->GetNoDataText());
  return text;
}

// Either of the two feature flags is enough for the statement fields; all other fields pass
// without a flag.
bool CExportBaseFood::IsFieldAllowed(int fieldKey) const {
  return !IsStatementField(fieldKey) || Options->HasFeatureFlag(1) || Options->HasFeatureFlag(4);
}

// Clears the text first, since several branches further down return true without setting it. A
// withheld statement field also returns true, with empty text, so it counts as a known field that
// is blank. The info is filled in on every path, and CExportIngredientToASCII relies on that when
// it decides on quoting.
bool CExportBaseFood::FieldText(int fieldKey, QString& text, CVDFieldInfo& info) {
  info = GetFieldInfo(fieldKey);
  text.clear();
  if (!IsFieldAllowed(fieldKey)) return true;
  int nutrientKey = -1;
  if (GetFieldNutrientKey(info, nutrientKey)) return NutrientText(nutrientKey, info.GetFieldClassType(), text);
  return ClassFieldText(fieldKey, info.GetFieldClassType(), text);
}

// The class type is ignored here, so every nutrient field gets the plain value for 1.0 of the
// item's default measure. CExportBaseFoodAnalysis tells the classes apart.
bool CExportBaseFood::NutrientText(int nutrientKey, int, QString& text) const {
  CNutrientFormatOption request(1.0, Item->GetDefaultMeasureKey(), ExportFormatOptions::kFormat,
                                ExportFormatOptions::kSourceMode);
  text = Number(Item->GetNutrientValue(nutrientKey, request));
  return true;
}

bool CExportBaseFood::ClassFieldText(int fieldKey, int, QString& text) const {
  return GeneralFieldText(fieldKey, text);
}

bool CExportBaseFoodAnalysis::NutrientText(int nutrientKey, int classType, QString& text) const {
  switch (classType) {
    case 1:
      text = GetValueText(nutrientKey);
      return true;
    case 7:
      text = Number(GetRecommendedValue(nutrientKey));
      return true;
    case 8: {
      // A value of 30 against a recommendation of 60 gives 50. A negative value or a
      // recommendation of zero or less gives -1, which also keeps the division from a zero
      // divisor.
      const double value = GetNutrientValue(nutrientKey);
      const double recommended = GetRecommendedValue(nutrientKey);
      // Without a value or a recommendation there is no percentage.
      const double percent = value < 0.0 || recommended <= 0.0 ? -1.0 : value / recommended * 100.0;
      text = Number(percent);
      return true;
    }
    default:
      text = QStringLiteral("??");
      return true;
  }
}

// Returns true for each key it knows, even when it leaves the text alone, and false only for an
// unknown key. The text must therefore come in empty, as FieldText sees to.
bool CExportBaseFood::GeneralFieldText(int fieldKey, QString& text) const {
  const bool upper = Options->GetIngredientStmtForceUpperCase();
  const bool lessThanTwoPercent = Options->GetIngredientStmtLessThan2Pct();
  SYSTEMTIME date;
  CBaseFoodMeasure measure;
  switch (fieldKey) {
    case 10000:
      text = Item->GetName();
      return true;
    case 10001:
      text = Whole(Item->GetKey());
      return true;
    case 10002:
      text = PositiveOrEmpty(Item->GetTarqCode());
      return true;
    case 10003:
      text = Item->GetUserCode();
      return true;
    case 10004:
      text = PositiveOrEmpty(Item->GetUSDACode());
      return true;
    case fieldKeys::ProductKey:
      // The key is written as it is, 0 included, while the name below stays empty for keys under
      // 1. Supplier fields follow the same rule.
      text = Whole(Item->GetProductKey());
      return true;
    case fieldKeys::ProductName:
      text = Item->GetProductKey() < 1 ? QString() : Item->GetProductName();
      return true;
    case fieldKeys::SupplierKey:
      text = Whole(Item->GetSupplierKey());
      return true;
    case fieldKeys::SupplierName:
      text = Item->GetSupplierKey() < 1 ? QString() : Item->GetSupplierName();
      return true;
    case 10020:
      Item->GetCreateDate(date, true);
      text = ExportDateText(date);
      return true;
    case 10025:
      Item->GetModifyDate(date, true);
      text = ExportDateText(date);
      return true;
    // Six keys in steps of 5 form two groups of name, quantity and gram weight: 10030 to 10040 for
    // the serving measure, 10045 to 10055 for measure 2.
    case 10030:
    case 10035:
    case 10040:
    case 10045:
    case 10050:
    case 10055: {
      // Fields of a measure the item lacks stay empty.
      if (!FindPropertyMeasure(Item->GetProperty(1), fieldKey <= 10040, measure)) return true;
      // The position within the group: 10050 gives 20 / 5 = 4, and 4 % 3 = 1, the quantity. A new
      // key put among these would break the arithmetic.
      const int part = (fieldKey - 10030) / 5 % 3;
      if (part == 0)
        text = GetMeasureInfo(measure.GetMeasureKey()).GetName();
      else if (part == 1)
        text = Number(measure.GetQuantity());
      else
        text = Number(measure.GetGramWeight());
      return true;
    }
    case 10060:
      // Cost has two decimals whatever number of places the options ask for.
      text = Number(Item->GetYieldCostValue(1), 2);
      return true;
    case 10065:
      text = Number(Item->GetCost(1).GetQuantity());
      return true;
    case 10070: {
      const int key = Item->GetCost(1).GetMeasureKey();
      // A cost without a measure has key 0 and gets an empty name instead of a lookup.
      text = key == 0 ? QString() : GetMeasureInfo(key).GetName();
      return true;
    }
    case 10074:
      text = PositiveOrEmpty(Item->GetIngStmtKey());
      return true;
    case 10075:
      text = IngredientStatementTextOf(*Item, 1, upper, lessThanTwoPercent);
      return true;
    // The statement numbers don't follow the field order: 10075, 10076 and 10077 ask for 1, 3 and
    // 2. The names in 10085 to 10087 use the same order, so the two sets must change together.
    case 10076:
      text = IngredientStatementTextOf(*Item, 3, upper, lessThanTwoPercent);
      return true;
    case 10077:
      text = IngredientStatementTextOf(*Item, 2, upper, lessThanTwoPercent);
      return true;
    case 10078:
      text = Item->GetUseStaticIngrStmt() ? QStringLiteral("T") : QStringLiteral("F");
      return true;
    case 10080:
      text = Item->GetMemo();
      return true;
    case 10085:
      text = Item->GetIngredientStatementName(false, 1);
      return true;
    case 10086:
      text = Item->GetIngredientStatementName(false, 3);
      return true;
    case 10087:
      text = Item->GetIngredientStatementName(false, 2);
      return true;
    // A known field that is left blank; returning true keeps it apart from an unknown key.
    case 10090:
      return true;
    case 10091:
      text = Item->GetCommonName();
      return true;
    default:
      return false;
  }
}

// Quotes after the base class has built the text, and only for text fields, so numbers stay bare.
// A blank text field goes through QuoteText too, while an unknown field is passed back unquoted
// with false.
bool CExportIngredientToASCII::FieldText(int fieldKey, QString& text, CVDFieldInfo& info) {
  const bool part = CExportIngredient::FieldText(fieldKey, text, info);
  if (part && IsTextField(info)) text = GetOptions()->QuoteText(text);
  return part;
}
