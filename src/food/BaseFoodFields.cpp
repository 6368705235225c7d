// Setting one field of a base food from the text of an import row.
#include "food/BaseFood.h"
#include "food/ImportFieldSettings.h"
#include "food/NutrientValueText.h"
#include "reference/FieldInfo.h"
#include "reference/MeasureText.h"
#include "reference/NutrientInfo.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"
#include "util/CNumbers.h"
#include "util/DateText.h"
#include "util/KeyText.h"
#include "util/NarrowString.h"
#include "util/NumberText.h"
#include "util/QualifiedText.h"

QString UnqualifyText(const CImportFieldSettings& settings, const QString& text) {
  // Most fields hold no qualifier: their text is shared, not copied.
  if (settings.TextQualifier.isEmpty() || !text.contains(settings.TextQualifier)) return text;
  return util::UnqualifyText(text, settings.TextQualifier);
}

namespace {

enum FieldKey : int {
  FieldName = 10000,
  FieldKeyColumn = 10001,
  FieldTarqCode = 10002,
  FieldUserCode = 10003,
  FieldUSDACode = 10004,
  FieldProductKey = fieldKeys::ProductKey,
  FieldProductName = fieldKeys::ProductName,
  FieldSupplierKey = fieldKeys::SupplierKey,
  FieldSupplierName = fieldKeys::SupplierName,
  FieldCreateDate = 10020,
  FieldModifyDate = 10025,
  FieldCostAmount = 10060,
  FieldCostQuantity = 10065,
  FieldCostMeasure = 10070,
  FieldMemo = 10080,
  FieldCommonName = 10091,
};

// A quantity or a price; -1 for a text that is no number of 0 or more.
double QuantityOf(const QString& text) {
  double value = -1.0;
  ParseQuantity(text, value);
  return value;
}

}  // namespace

bool CBaseFood::SetFieldFromText(int fieldKey, const QString& rawText, const CImportFieldSettings& settings,
                                 QString& errorText) {
  const CVDFieldInfo field(fieldKey, QString(), -1, -1);
  int nutrientKey = -1;
  if (field.GetNutrientKey(nutrientKey)) {
    // The maker's values of the maker's items may be protected from the import.
    if (fieldKey <= nutrientKeys::FirstUserNutrient && IsTarqItem() && settings.ProtectTarqNutrients) return true;
    // Label values, label %DV and recommendations are no values of the item.
    if (nutrientKey != fieldKey) return true;
    if (GetNutrientInfo(nutrientKey).IsCalculated()) return true;
    // A number in the file's qualifiers is that number, as files written with every field
    // qualified give it; an empty text is no value. A text that is no number is not read: the
    // item keeps the value it has (a new item none), and the caller is told.
    const QString text = UnqualifyText(settings, rawText);
    double value = -1.0;
    if (!ReadNutrientValueText(text, value)) {
      errorText = NutrientTextNoNumber(text, !settings.NewItems);
      return true;
    }
    SetNutrientValue(fieldKey, value);
    return true;
  }

  const QString text = UnqualifyText(settings, rawText);
  auto setName = [&](void (CBaseFood::*set)(const QString&)) {
    // A name is kept without the blanks around it (tabs included), as it is stored and looked up
    // (a row keyed by "Apple<tab>" finds the stored "Apple"); a tab inside it is refused.
    const QString name = text.trimmed();
    if (name.contains(QLatin1Char('\t'))) {
      errorText += text + QStringLiteral(" cannot contain a tab char.");
      return false;
    }
    // An item has a name; a common name may be none.
    if (name.isEmpty() && set == &CBaseFood::SetName) errorText = QStringLiteral("Name is empty");
    (this->*set)(name);
    return true;
  };
  int number = -1;
  switch (fieldKey) {
    case FieldName:
      return setName(&CBaseFood::SetName);
    case FieldCommonName:
      return setName(&CBaseFood::SetCommonName);
    case FieldKeyColumn:
      switch (ReadKeyText(text, number)) {
        case KeyTextReading::Key:
          break;
        // A number outside the keys' range is refused rather than cut to the largest key, which
        // would make several rows one item.
        case KeyTextReading::OutOfRange:
          errorText = text + QStringLiteral(" is outside the range of keys (1 to 2147483647).");
          return false;
        // A text that is no number fails the field: a stored item keeps its key instead of
        // becoming a new one, and a new item the key drawn for it.
        case KeyTextReading::NotANumber:
          // An empty key column says nothing about the item: a new one gets a key drawn for it
          // without a word, as files that leave the column empty expect.
          if (IsBlankText(text)) return false;
          // A whole number below 1 ("-1", "0") is no key of an item; any other text no whole number.
          errorText = text +
                      (ReadWholeNumber(text, number) == WholeNumberReading::Number
                           ? QStringLiteral(" is no key: keys are 1 to 2147483647")
                           : QStringLiteral(" is not a whole number")) +
                      (settings.NewItems ? QStringLiteral("; the item gets a new key.")
                                         : QStringLiteral("; the item keeps its key."));
          return false;
      }
      // A new item from outside data is a user's item: it takes no key of the maker's.
      if (number >= 1 && number < kFirstUserKey && number != GetKey() && GetKey() >= kFirstUserKey) {
        errorText = text + QStringLiteral(" is a key of the maker's items; a new item gets a key of its own.");
        return false;
      }
      SetKey(number);
      if (number > kFirstUserKey) SetNutrientRefNum(number);
      return true;
    case FieldTarqCode:
      if (!ReadUnsignedWholeNumberText(text, number)) {
        errorText = text;
        return false;
      }
      if (number >= 1 && GetKey() >= kFirstUserKey) {
        errorText = text + QStringLiteral(" is a maker's code; a user's item has none.");
        return false;
      }
      SetTarqCode(number);
      return true;
    case FieldUSDACode:
      if (!ReadUnsignedWholeNumberText(text, number)) {
        errorText = text;
        return false;
      }
      SetUSDACode(number);
      return true;
    case FieldUserCode:
      if (text.size() > kMaxUserCodeLength) errorText = QStringLiteral("Too long: ") + text;
      SetUserCode(text);
      return true;
    case FieldProductKey:
    case FieldSupplierKey: {
      // An empty text is none; a text that is no key is said, and the item keeps the one it has.
      const bool product = fieldKey == FieldProductKey;
      if (IsBlankText(text)) {
        number = -1;
      } else if (!ReadUnsignedWholeNumberText(text, number)) {
        errorText = text + (product ? QStringLiteral(" is not a key; the item keeps its product.")
                                    : QStringLiteral(" is not a key; the item keeps its supplier."));
        return true;
      } else if (product ? GetProductInfo(number).GetProductKey() != number
                         : GetSupplierInfo(number).GetSupplierKey() != number) {
        // A key of none of the list would be stored pointing nowhere, and shown as no product.
        errorText = text + (product ? QStringLiteral(" names no product; the item keeps its product.")
                                    : QStringLiteral(" names no supplier; the item keeps its supplier."));
        return true;
      }
      if (product)
        SetProductKey(number);
      else
        SetSupplierKey(number);
      return true;
    }
    case FieldProductName:
      number = GetProductInfoByName(text).GetProductKey();
      if (number < 0 && !text.isEmpty()) errorText = text + QStringLiteral("not found.");
      SetProductKey(number);
      return true;
    case FieldSupplierName:
      number = GetSupplierInfoByName(text).GetSupplierKey();
      if (number < 0 && !text.isEmpty()) errorText = text + QStringLiteral("not found.");
      SetSupplierKey(number);
      return true;
    case FieldCreateDate:
    case FieldModifyDate: {
      // The calendar day of the file, kept as the same day in the local time zone, as the other
      // imports keep it. A date that does not read is said, and the item keeps the date it has
      // (a new item the time of the import), never one nobody wrote; an empty one says nothing.
      SYSTEMTIME date;
      const DateTextReading reading = ReadItemDateText(text, date);
      if (reading == DateTextReading::Blank) return true;
      if (reading != DateTextReading::Date) {
        errorText = DateTextProblem(text, reading) + QStringLiteral("; the item is imported without it.");
        return true;
      }
      if (fieldKey == FieldCreateDate)
        SetCreateDate(date);
      else
        SetModifyDate(date);
      return true;
    }
    case 10045:
    case 10050:
    case 10055:
    case 10090:
      return true;
    case FieldCostAmount:
    case FieldCostQuantity:
    case FieldCostMeasure: {
      const CCost cost = GetCost();
      double quantity = cost.GetQuantity(), price = cost.GetGramWeight();
      int measureKey = cost.GetMeasureKey();
      if (fieldKey == FieldCostAmount) price = QuantityOf(text);
      if (fieldKey == FieldCostQuantity) quantity = QuantityOf(text);
      if (fieldKey == FieldCostMeasure) measureKey = MeasureKeyFromText(text);
      SetCost(CCost(quantity, measureKey, price, true));
      return true;
    }
    case FieldMemo:
      SetMemo(text);
      return true;
    default:  // 10075 to 10078 and every key that is no field of a base food
      return false;
  }
}
