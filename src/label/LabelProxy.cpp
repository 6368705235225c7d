/*
 * Answers food and label questions by passing them to the food behind product zero. GetFood looks
 * that product up again for each forwarded call, so the proxy keeps no copy and its answers follow
 * the food's current state. With no product, or a product without a food, a forwarder returns its
 * fallback or does nothing. Forwarded setters change the food itself, so a write through the proxy
 * is seen by whoever else holds that food. A few methods decide for themselves: the serving weight
 * text, the country field, the measure test and cloning.
 */
#include "label/LabelProxy.h"

#include "food/BaseFoodMeasure.h"
#include "food/BaseFoodProperty.h"
#include "food/Foodlist.h"
#include "food/IngredientStatementInfo.h"
#include "label/LabelItem.h"
#include "labeloptions/LabelOption.h"

// Forwards to the food; the fallback answers while the proxy has none.
#define FORWARD(call, fallback)                            \
  do {                                                     \
    if (CBaseFoodInterface* f = GetFood()) return f->call; \
    return fallback;                                       \
  } while (0)
// The counterpart for calls without a result. Without a food the call is dropped silently and its
// arguments are not evaluated, so nothing is moved out of them.
#define FORWARD_VOID(call)                          \
  do {                                              \
    if (CBaseFoodInterface* f = GetFood()) f->call; \
  } while (0)

// The key is not kept, because GetObjectKey answers from the food. A proxy made from a key alone,
// as the factory makes it, starts without a food: its object key is a default one, GetKey gives -1
// and GetName is empty.
CLabelProxy::CLabelProxy(const ObjectKey&, CBaseFoodInterface* food) {
  if (food) AddFoodItem(food);
}

// The items go while the proxy is still whole, before m_ownAudit and the base classes are
// destroyed.
CLabelProxy::~CLabelProxy() { DeleteAllLabelItems(); }

// Null has two causes: no product at index 0, or a product that has no food. Later products are
// not consulted, so the forwarded answers are those of the first product alone.
CBaseFoodInterface* CLabelProxy::GetFood() const {
  const CLabelItemInterface* item = GetLabelItem(0);
  return item ? item->GetFood() : nullptr;
}

// The product is read here only to decide whether the weight may show; the text comes from
// FormatItemServingValue for the item at index 0. A missing product and a hidden weight give the
// same empty string, so a caller cannot tell them apart.
QString CLabelProxy::FormatServingWeight(bool inParentheses) const {
  const CLabelItemInterface* item = GetLabelItem(0);
  if (!item || item->GetHideServingSizeGramWeight()) return QString();
  return FormatItemServingValue(0, inParentheses);
}

CLabelInterface* CLabelProxy::CloneLabel() const {
  std::unique_ptr<CBaseFoodInterface> clone = Clone();
  // Clone hands back the food side of the object. Casting to the whole proxy first lets the return
  // convert it to the label side, which may lie at another address. After release the caller owns
  // the object.
  return dynamic_cast<CLabelProxy*>(clone.release());
}

// The new proxy gets the same food pointer as this one, and Copy then brings over the label items.
// With no food the constructor adds no product.
std::unique_ptr<CBaseFoodInterface> CLabelProxy::Clone() const {
  auto copy = std::make_unique<CLabelProxy>(GetObjectKey(), GetFood());
  copy->Initialize();
  copy->Copy(*this);
  return copy;
}

// The pointer form of the cast gives null instead of throwing, so a source of another class yields
// false and changes nothing.
bool CLabelProxy::Copy(const CBaseFoodInterface& source) {
  const auto* other = dynamic_cast<const CLabelProxy*>(&source);
  return other && CopyLabelItems(*other);
}

CLabelOption* CLabelProxy::GetLabelOption() const { FORWARD(GetLabelOption(), nullptr); }

// The food takes the option over. Without a food the option is destroyed when the call ends, and
// GetLabelOption goes on giving null.
void CLabelProxy::SetLabelOption(std::unique_ptr<CLabelOption> option) {
  FORWARD_VOID(SetLabelOption(std::move(option)));
}

// A reference cannot be null, so the proxy's own handler stands in when there is no food. That
// reference must not be kept longer than the proxy.
CAuditHandler& CLabelProxy::GetAuditHandler() { FORWARD(GetAuditHandler(), m_ownAudit); }
void CLabelProxy::SetBarcodeData(const CBarcodeData& barcode) { FORWARD_VOID(SetBarcodeData(barcode)); }
CBarcodeData CLabelProxy::GetBarcodeData() const { FORWARD(GetBarcodeData(), CBarcodeData()); }

bool CLabelProxy::SetFieldFromText(int fieldKey, const QString& text, const CImportFieldSettings& settings,
                                   QString& errorText) {
  // 10000 is inside the range and 30000 is outside: 9999 and 30000 are refused, while 29999
  // reaches the switch. A refusal leaves errorText as it was, so false is the caller's only sign.
  if (fieldKey < 10000 || fieldKey >= 30000) return false;
  switch (fieldKey) {
    case 13003: {
      // Anything but the exact word, in whatever letter case, chooses country 0: "CANADA" gives 1,
      // while "Canada " with a trailing space, another country or an empty text gives 0. No text
      // is refused.
      const int country = text.compare(QLatin1String("Canada"), Qt::CaseInsensitive) == 0 ? 1 : 0;
      SetCountryAndLabelType(country, 1);
      return true;
    }
    // Listed so that they do not fall through to the food. 13004 is not in the list and does go to
    // the food.
    case 13000:
    case 13001:
    case 13002:
    case 13005:
    case 13006:
    case 13007:
    case 13008:
      return false;
    default:
      // Both paths of the macro return, so nothing has to follow the switch.
      FORWARD(SetFieldFromText(fieldKey, text, settings, errorText), false);
  }
}

void CLabelProxy::ScaleToAmount(const CQuantityMeasure& amount) { FORWARD_VOID(ScaleToAmount(amount)); }
void CLabelProxy::Scale(double factor) { FORWARD_VOID(Scale(factor)); }
double CLabelProxy::GetNutrientValue(int nutrientKey, int sourceMode, bool& stored, bool* other) const {
  // Cleared first so that a missing food reads as "not stored" along with the -1.0. The other flag
  // is only passed on, so it is untouched in that case.
  stored = false;
  FORWARD(GetNutrientValue(nutrientKey, sourceMode, stored, other), -1.0);
}

// Looks only in the property of yield key 1, unlike FindMeasureByKey, which leaves the search to
// the food. A missing food, list or property gives false.
bool CLabelProxy::HasMeasure(int measureKey) const {
  const CBaseFoodPropertyList* list = GetPropertyList();
  const CBaseFoodProperty* property = list ? list->FindByYieldKey(1) : nullptr;
  // FindMeasure needs a place for its match; only its yes or no is used.
  CBaseFoodMeasure measure;
  return property && property->FindMeasure(measureKey, measure);
}

CQuantityMeasure CLabelProxy::GetAmount() const { FORWARD(GetAmount(), CQuantityMeasure()); }
CMeasureInfo CLabelProxy::GetAmountMeasure() const { FORWARD(GetAmountMeasure(), CMeasureInfo()); }
CQuantity CLabelProxy::GetAmountQuantity() const { FORWARD(GetAmountQuantity(), CQuantity()); }
// Without a food, keys and codes fall back to -1 and counts to 0, so a missing key is not mistaken
// for key 0.
int CLabelProxy::GetAmountMeasureKey() const { FORWARD(GetAmountMeasureKey(), -1); }

ObjectKey CLabelProxy::GetObjectKey() const { FORWARD(GetObjectKey(), ObjectKey()); }
int CLabelProxy::GetKey() const { FORWARD(GetKey(), -1); }
// Without a food the date is not written, so the caller has to give it a known value before
// asking.
void CLabelProxy::GetCreateDate(SYSTEMTIME& date, bool local) const { FORWARD_VOID(GetCreateDate(date, local)); }
void CLabelProxy::SetCreateDate(const SYSTEMTIME& date) { FORWARD_VOID(SetCreateDate(date)); }
void CLabelProxy::GetModifyDate(SYSTEMTIME& date, bool local) const { FORWARD_VOID(GetModifyDate(date, local)); }

QString CLabelProxy::GetName(int) const { FORWARD(GetName(NameKindName), QString()); }
void CLabelProxy::SetName(const QString& name) { FORWARD_VOID(SetName(name)); }
QString CLabelProxy::GetCommonName() const { FORWARD(GetCommonName(), QString()); }
void CLabelProxy::SetCommonName(const QString& name) { FORWARD_VOID(SetCommonName(name)); }

bool CLabelProxy::IsMeasureAllowed(const CMeasureInfo& measure) const { FORWARD(IsMeasureAllowed(measure), false); }
CBaseFoodPropertyList* CLabelProxy::GetPropertyList() const { FORWARD(GetPropertyList(), nullptr); }
void CLabelProxy::SetPropertyList(std::unique_ptr<CBaseFoodPropertyList> list) {
  FORWARD_VOID(SetPropertyList(std::move(list)));
}
int CLabelProxy::GetPropertyCount() const { FORWARD(GetPropertyCount(), 0); }
CBaseFoodProperty* CLabelProxy::GetProperty(int yieldKey) const { FORWARD(GetProperty(yieldKey), nullptr); }
CBaseFoodProperty* CLabelProxy::GetPropertyAt(int index) const { FORWARD(GetPropertyAt(index), nullptr); }
CBaseFoodProperty* CLabelProxy::GetCurrentProperty() const { FORWARD(GetCurrentProperty(), nullptr); }
void CLabelProxy::RemovePropertyAt(int index) { FORWARD_VOID(RemovePropertyAt(index)); }
bool CLabelProxy::RemoveProperty(int yieldKey) { FORWARD(RemoveProperty(yieldKey), false); }
bool CLabelProxy::AddMeasure(const CBaseFoodMeasure& measure) { FORWARD(AddMeasure(measure), false); }
bool CLabelProxy::FindMeasureByKey(int measureKey, CBaseFoodMeasure& measure) const {
  FORWARD(FindMeasureByKey(measureKey, measure), false);
}
bool CLabelProxy::FindMeasure(const CMeasureInfo& measureInfo, CBaseFoodMeasure& measure) const {
  FORWARD(FindMeasure(measureInfo, measure), false);
}
double CLabelProxy::GetCookedYieldPercent() const { FORWARD(GetCookedYieldPercent(), -1.0); }

// The false without a food tells the caller that the value went nowhere; the forwarded void
// setters, such as SetName, give no such sign.
bool CLabelProxy::SetNutrientValue(int nutrientKey, double value) {
  FORWARD(SetNutrientValue(nutrientKey, value), false);
}
bool CLabelProxy::RemoveNutrientValue(int nutrientKey) { FORWARD(RemoveNutrientValue(nutrientKey), false); }
bool CLabelProxy::HasNutrientList() const { FORWARD(HasNutrientList(), false); }
bool CLabelProxy::SetWeight(double grams) { FORWARD(SetWeight(grams), false); }
int CLabelProxy::GetNutrientCount() const { FORWARD(GetNutrientCount(), 0); }

bool CLabelProxy::HasYieldAdjustment() const { FORWARD(HasYieldAdjustment(), false); }
bool CLabelProxy::IsValid() { FORWARD(IsValid(), false); }
bool CLabelProxy::IsNutrientListValid() const { FORWARD(IsNutrientListValid(), false); }
bool CLabelProxy::IsFoodlist() const { FORWARD(IsFoodlist(), false); }
CFoodlist* CLabelProxy::AsFoodlist() { FORWARD(AsFoodlist(), nullptr); }

int CLabelProxy::GetTarqCode() const { FORWARD(GetTarqCode(), -1); }
int CLabelProxy::GetUSDACode() const { FORWARD(GetUSDACode(), -1); }
QString CLabelProxy::GetUserCode() const { FORWARD(GetUserCode(), QString()); }
QString CLabelProxy::GetMemo() const { FORWARD(GetMemo(), QString()); }
CCost CLabelProxy::GetCost(int yieldKey) const { FORWARD(GetCost(yieldKey), CCost()); }
CCost CLabelProxy::GetCost() const { FORWARD(GetCost(), CCost()); }
bool CLabelProxy::HasCost() const { FORWARD(HasCost(), false); }
double CLabelProxy::GetYieldCostValue(int yieldKey) const { FORWARD(GetYieldCostValue(yieldKey), -1.0); }

void CLabelProxy::SetGroups(const CLongVector& groups) { FORWARD_VOID(SetGroups(groups)); }
CLongVector CLabelProxy::GetGroups() const { FORWARD(GetGroups(), CLongVector()); }
int CLabelProxy::GetGroupCount() const { FORWARD(GetGroupCount(), 0); }
int CLabelProxy::GetGroupAt(int index) const { FORWARD(GetGroupAt(index), -1); }
void CLabelProxy::ClearGroups() { FORWARD_VOID(ClearGroups()); }
void CLabelProxy::SetGroupMembership(int groupKey, bool member) { FORWARD_VOID(SetGroupMembership(groupKey, member)); }
bool CLabelProxy::IsGroupMember(int groupKey) const { FORWARD(IsGroupMember(groupKey), false); }

int CLabelProxy::GetProductKey() const { FORWARD(GetProductKey(), -1); }
QString CLabelProxy::GetProductName() const { FORWARD(GetProductName(), QString()); }
int CLabelProxy::GetSupplierKey() const { FORWARD(GetSupplierKey(), -1); }
QString CLabelProxy::GetSupplierName() const { FORWARD(GetSupplierName(), QString()); }
CBasicNutrientList* CLabelProxy::GetNutrientList() const { FORWARD(GetNutrientList(), nullptr); }
double CLabelProxy::GetAverageNutrientValue(int nutrientKey, int sourceMode) const {
  FORWARD(GetAverageNutrientValue(nutrientKey, sourceMode), -1.0);
}
bool CLabelProxy::IsTarqItem() const { FORWARD(IsTarqItem(), false); }

int CLabelProxy::GetIngredientStatementStyle() const { FORWARD(GetIngredientStatementStyle(), 0); }
int CLabelProxy::GetIngStmtKey() const { FORWARD(GetIngStmtKey(), -1); }
CIngredientStatementInfo CLabelProxy::GetIngredientStatementInfo() const {
  FORWARD(GetIngredientStatementInfo(), CIngredientStatementInfo());
}
QString CLabelProxy::GetIngredientStatementName(bool fallback, int language) const {
  FORWARD(GetIngredientStatementName(fallback, language), QString());
}
QString CLabelProxy::GetIngredientStatementText(int language, bool upper) const {
  FORWARD(GetIngredientStatementText(language, upper), QString());
}
QString CLabelProxy::GetAllergenStatementText(int language, bool upper) const {
  FORWARD(GetAllergenStatementText(language, upper), QString());
}
QString CLabelProxy::GetClaimsText() const { FORWARD(GetClaimsText(), QString()); }

bool CLabelProxy::HasLabelOption() const { FORWARD(HasLabelOption(), false); }
CLabelPageLayoutList* CLabelProxy::GetPageLayouts() const { FORWARD(GetPageLayouts(), nullptr); }
// The layouts become the food's. Without a food they are destroyed at the end of the call and
// HasPageLayouts stays false.
void CLabelProxy::SetPageLayouts(std::unique_ptr<CLabelPageLayoutList> layouts) {
  FORWARD_VOID(SetPageLayouts(std::move(layouts)));
}
bool CLabelProxy::HasPageLayouts() const { FORWARD(HasPageLayouts(), false); }

double CLabelProxy::GetGlycemicIndex(int format, bool& stored) const {
  FORWARD(GetGlycemicIndex(format, stored), -1.0);
}
double CLabelProxy::GetGlycemicCarbohydrate(int format, bool& stored) const {
  FORWARD(GetGlycemicCarbohydrate(format, stored), -1.0);
}
void CLabelProxy::SetGlycemicIndex(double value) { FORWARD_VOID(SetGlycemicIndex(value)); }
double CLabelProxy::GetGlycemicLoad() const { FORWARD(GetGlycemicLoad(), -1.0); }

bool CLabelProxy::IsInGroup(int groupKey) const { FORWARD(IsInGroup(groupKey), false); }
bool CLabelProxy::IngredientIsInGroup(int groupKey) const { FORWARD(IngredientIsInGroup(groupKey), false); }
bool CLabelProxy::HoldsWithoutAnyOf(int groupKey, const std::vector<int>& others) const {
  FORWARD(HoldsWithoutAnyOf(groupKey, others), false);
}
void CLabelProxy::SetGroup(int groupKey, bool member) { FORWARD_VOID(SetGroup(groupKey, member)); }
// Without a food the check passes; the other bool forwarders here fall back to false.
bool CLabelProxy::CheckYieldAdjustments() { FORWARD(CheckYieldAdjustments(), true); }

#undef FORWARD
#undef FORWARD_VOID
