#include "food/Ingredient.h"

#include <QTextStream>

#include "food/NutrientFormatOption.h"

double CIngredient::GetWeight(CNutrientFormatOption& option) const {
  const CQuantityMeasure amount = option.GetAmount();
  if (amount.GetMeasureKey() == CQuantityMeasure::kWholeItemKey) {
    // Like foodlists and recipes: q of the whole item weighs q times the basis.
    const double basis = GetNutrientList() ? GetNutrientList()->GetWeight() : -1.0;
    if (basis < 0.0 || amount.GetQuantity() < 0.0) return -1.0;
    return amount.GetQuantity() * basis;
  }
  // A yield the ingredient lacks weighs what is not known, as a measure it lacks does.
  double grams = -1.0;
  if (const CBaseFoodProperty* property = GetCurrentProperty()) grams = property->ConvertToGrams(amount);
  if ((option.GetFormat() & CNutrientFormatOption::kApplyNetYield) && grams > 0.0)
    grams *= ::GetNetYieldPercent(GetCurrentProperty()) / 100.0;
  return grams;
}

double CIngredient::GetNutrientValue(int nutrientKey, CNutrientFormatOption& option) const {
  // At a yield the ingredient does not have, no amount but its whole can be weighed, and it holds
  // nothing that can be told (not nothing, as 0 g would).
  if (!GetCurrentProperty() && option.GetAmount().GetMeasureKey() != CQuantityMeasure::kWholeItemKey &&
      nutrientKey != nutrientKeys::GlycemicIndex) {
    option.SetStoredValue(false);
    return -1.0;
  }
  // An amount costs its grams as bought, whatever yield it is eaten at.
  if (nutrientKey == nutrientKeys::Cost) {
    const int format = option.GetFormat();
    option.SetFormat(CNutrientFormatOption::kPlain);
    const double bought = GetWeight(option);
    option.SetFormat(format);
    return GetNutrientValueForWeight(nutrientKey, bought, option);
  }
  return GetNutrientValueForWeight(nutrientKey, GetWeight(option), option);
}

double CIngredient::GetNutrientValueForWeight(int nutrientKey, double grams, CNutrientFormatOption& option) const {
  option.SetStoredValue(false);
  const CBasicNutrientList* list = GetNutrientList();
  const double basis = list ? list->GetAmount(nutrientKeys::Weight) : -1.0;
  // The cost and the glycemic load of the basis as it stands, for the grams as the nutrients are:
  // q of the whole ingredient is q times its basis, 50 g half of 100 g, whatever the basis was
  // scaled to.
  const auto ofTheGrams = [&](double value) {
    if (value > 0.0 && grams >= 0.0 && basis > 0.0) return value * grams / basis;
    return value;
  };
  switch (nutrientKey) {
    case nutrientKeys::Cost:
      return ofTheGrams(GetCostValue());
    case nutrientKeys::GlycemicIndex: {
      bool stored = false;
      const double value = GetGlycemicIndex(option.GetSourceMode(), stored);
      option.SetStoredValue(stored);
      return value;
    }
    case nutrientKeys::GlycemicLoad:
      return ofTheGrams(GetGlycemicLoad());
    default:
      break;
  }
  if (!list) return -1.0;
  const double value = list->GetAmount(nutrientKey);
  if (value > 0.0 && grams > 0.0 && basis > 0.0) return value * grams / basis;
  // 0 g hold none of it (a line of 0 g of salt holds no sodium); a weight that is not known
  // answers the stored amount.
  if (value > 0.0 && grams == 0.0) return 0.0;
  return value;
}

double CIngredient::GetNutrientDensity(int nutrientKey, CNutrientFormatOption& option) const {
  const double value = GetNutrientValue(nutrientKey, option);
  const double grams = GetWeight(option);
  return value >= 0.0 && grams > 0.0 ? value / grams : -1.0;
}

int CIngredient::LoadFromDB(const CQuantityMeasure& amount, const daxLayer::ConnectionPtr& conn, QString& errorText,
                            CIProgressDisplay* progress) {
  try {
    if (CBaseFood::LoadFromDB(amount, conn, errorText, progress) != 0) return 1;
    ScaleToAmount(amount);
    return 0;
  } catch (const daxLayer::CAPIException& e) {
    errorText += e.GetMessageString();
  } catch (...) {
    errorText += QStringLiteral("Unknown error. ");
  }
  return 1;
}

void CIngredient::ScaleToAmount(const CQuantityMeasure& amount) {
  if (!amount.IsValid()) return;
  SetAmount(amount);
  // The whole ingredient is its basis; a quantity of it counts the basis that many times.
  if (amount.GetMeasureKey() == CQuantityMeasure::kWholeItemKey) return;
  CBasicNutrientList* list = GetNutrientList();
  if (!list) return;
  CNutrientFormatOption request(amount, CNutrientFormatOption::kPlain, CNutrientFormatOption::kStoredElseComputed);
  const double basis = list->GetWeight();
  const double grams = GetWeight(request);
  if (basis > 0.0 && grams >= 0.0) {
    Scale(grams / basis);
    list->SetWeight(grams);
  }
}

void CIngredient::Scale(double factor) {
  if (CBasicNutrientList* list = GetNutrientList()) list->Scale(factor);
  ScaleShareOfWhole(factor);
}

void CIngredient::Dump(QTextStream& out) const {
  // Each dump starts at depth one: one tab.
  out << "\tCIngredient:\t" << GetName(NameKindName);
  if (const CBasicNutrientList* list = GetNutrientList()) list->Dump(out);
  out << "\n";
}

bool CIngredient::IsLoaded() const { return GetNutrientList() && GetNutrientList()->HasWeight(); }

bool CIngredient::IsValid() {
  const bool valid = CBaseFood::IsValid();
  if (!GetNutrientList() || !GetNutrientList()->HasWeight()) {
    ErrorTextRef() = QStringLiteral("No gram weight for this ingredient.");
    return false;
  }
  if (GetName(NameKindName).isEmpty()) {
    ErrorTextRef() = QStringLiteral("Name string is empty.");
    return false;
  }
  return valid;
}

bool CIngredient::IsNutrientListValid() const { return GetNutrientList() && GetNutrientList()->GetWeight() >= 0.0; }

bool CIngredient::HasCost() const { return ::HasCost(GetCurrentProperty()); }

double CIngredient::GetYieldCostValue(int yieldKey) const {
  const CBaseFoodProperty* property = GetProperty(yieldKey);
  if (!HasCost() || !property) return -1.0;
  // The basis as it stands costs its grams at the price's rate: a price of the whole item is
  // that of the ingredient's own basis, also where the basis was scaled to a line's amount.
  const double perGram = PricePerGram(*this, property->GetCost(), CNutrientFormatOption::kPlain);
  if (perGram < 0.0) return -1.0;
  CNutrientFormatOption basisRequest(1.0, CQuantityMeasure::kWholeItemKey, CNutrientFormatOption::kPlain,
                                     CNutrientFormatOption::kStoredElseComputed);
  const double basis = GetNutrientValue(nutrientKeys::Weight, basisRequest);
  const double value = perGram * basis;
  return value >= 0.0 ? value : -1.0;
}

int CIngredient::SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText, const basefood::SaveMode& mode) {
  if (!IsValid()) {
    errorText += QStringLiteral("Invalid Ingredient ") + GetErrorText();
    return 1;
  }
  if (const int result = CBaseFood::SaveToDB(conn, errorText, mode)) return result;
  if (CanSaveItemData()) return SaveKeywords(conn, errorText, mode);
  return 0;
}
