/*
 * Joins a list line's own data (amount, names, keys, note) with the food it stands for, and
 * answers as that food. Most calls go to Food while one is held and otherwise fall back to the
 * line's fields or a neutral answer such as -1.0, an empty text or false. Setters of keys and
 * names write both sides, so the line still identifies its food after the food is dropped.
 * LoadFromDB fetches the food by its key and scales it to the line's amount. WholesInFood tells
 * how many wholes a scaled food contains, so that amounts of the whole item are not counted twice.
 */
#include "food/FoodlistItem.h"

#include <algorithm>

#include "database/DaxLayer.h"
#include "database/RandomKey.h"
#include "food/BaseFood.h"
#include "food/Foodlist.h"
#include "food/ImportFieldSettings.h"
#include "food/NutrientFormatOption.h"
#include "food/ObjectTypes.h"
#include "food/Recipe.h"
#include "labeloptions/LabelOption.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"
#include "reference/ReferenceRecords.h"
#include "util/KeyText.h"
#include "util/NarrowString.h"
#include "util/NumberText.h"

namespace {
constexpr int kAllFormats = CNutrientFormatOption::kApplyBoth;
const QString kNoData = QStringLiteral("NO DATA:  ");

// Gives null for a missing food and for one of another class; the row methods at the end answer
// both with NoFood.
CBaseFood* AsBaseFood(CBaseFoodInterface* food) { return dynamic_cast<CBaseFood*>(food); }

// Group and statement rows of an unloaded item cannot be read or written.
int NoFood(const CFoodlistItem& item, QString& errorText) {
  errorText = QStringLiteral("Database error for: ") + item.GetName(NameKindName);
  return 1;
}
}  // namespace

// The food is kept as a raw pointer because the same member may also hold a borrowed one. The
// random item key lets two lines of the same food be told apart; in a copy, CopyLineFields
// replaces it with the source's.
CFoodlistItem::CFoodlistItem(int key, int yieldKey, int type, std::unique_ptr<CBaseFoodInterface> food)
    : FoodKey(key, yieldKey, type), Food(food.release()) {
  ItemKey = tarq::CRandomKey::GetKey();
}

CFoodlistItem::~CFoodlistItem() { ReleaseFood(); }

// A borrowed food is only let go, not deleted. WholesInFood described the food that leaves, so it
// returns to 1.0, one whole, for the next.
void CFoodlistItem::ReleaseFood() {
  if (OwnsFood) delete Food;
  Food = nullptr;
  WholesInFood = 1.0;
}

// Takes ownership of the food; a null pointer drops the one held. When the item already holds this
// same food, the pointer is released instead of destroyed, since deleting it would leave Food
// dangling.
void CFoodlistItem::SetFood(std::unique_ptr<CBaseFoodInterface> food) {
  if (food.get() == Food) {
    (void)food.release();
    return;
  }
  ReleaseFood();
  Food = food.release();
  OwnsFood = true;
}

// Refers to a food owned elsewhere, which has to outlive its use here. If the item already holds
// this food, nothing is deleted and the item only gives up its ownership.
void CFoodlistItem::BorrowFood(CBaseFoodInterface* food) {
  if (food != Food) ReleaseFood();
  Food = food;
  OwnsFood = false;
}

void CFoodlistItem::DeleteFood() { ReleaseFood(); }

CFoodlist* CFoodlistItem::GetFoodlist() const { return Food && Food->IsFoodlist() ? Food->AsFoodlist() : nullptr; }

// ---- Values -------------------------------------------------------------------------------------

CQuantityMeasure CFoodlistItem::FoodAmount(const CQuantityMeasure& amount) const {
  // Turns the line's amount into the food's own terms. Scaling a food enlarges its whole, so 2
  // wholes asked of a food that already holds 2 become 2 / 2.0 = 1; passed on as 2, they would
  // count twice. Other measures and negative quantities go through unchanged.
  if (amount.GetMeasureKey() != CQuantityMeasure::kWholeItemKey || WholesInFood == 1.0 || amount.GetQuantity() < 0.0)
    return amount;
  CQuantityMeasure inFood = amount;
  inFood.SetQuantity(amount.GetQuantity() / WholesInFood);
  return inFood;
}

// Tells how many of the food's present wholes the line takes: 3 wholes on the line with
// WholesInFood at 2.0 give 1.5. Another measure or a negative quantity counts as 1.
// GetYieldCostValue multiplies the food's own cost by this.
double CFoodlistItem::WholeShareOfFood() const {
  if (Amount.GetMeasureKey() != CQuantityMeasure::kWholeItemKey || Amount.GetQuantity() < 0.0) return 1.0;
  return Amount.GetQuantity() / WholesInFood;
}

// Takes only the amount from the option. The format and source mode are fixed here, so a line
// weighs the same whatever the caller asked for.
double CFoodlistItem::GetWeight(CNutrientFormatOption& option) const {
  if (!Food) return -1.0;
  CNutrientFormatOption request(FoodAmount(option.GetAmount()), kAllFormats,
                                CNutrientFormatOption::kStoredElseComputed);
  return Food->GetWeight(request);
}

// The food gets the caller's own option because it also reports back through it, as the overload
// with the stored and other flags shows. Amount and format are therefore changed only for the call
// and put back afterwards.
double CFoodlistItem::GetNutrientValue(int nutrientKey, CNutrientFormatOption& option) const {
  if (!Food) return -1.0;
  // Only a line whose food holds other than one whole asks the food for another amount.
  CQuantityMeasure asked;
  if (WholesInFood != 1.0) {
    asked = option.GetAmount();
    option.SetAmount(FoodAmount(asked));
  }
  const int format = option.GetFormat();
  // The Weight of a line is the one weight it holds as used, as GetWeight answers it.
  if (nutrientKey == nutrientKeys::Weight) option.SetFormat(kAllFormats);
  const double value = Food->GetNutrientValue(nutrientKey, option);
  option.SetFormat(format);
  if (WholesInFood != 1.0) option.SetAmount(asked);
  return value;
}

// The grams go on as they are: a weight needs no conversion by WholesInFood.
double CFoodlistItem::GetNutrientValueForWeight(int nutrientKey, double grams, CNutrientFormatOption& option) const {
  return Food ? Food->GetNutrientValueForWeight(nutrientKey, grams, option) : -1.0;
}

double CFoodlistItem::GetNutrientDensity(int nutrientKey, CNutrientFormatOption& option) const {
  return Food ? Food->GetNutrientDensity(nutrientKey, option) : -1.0;
}

void CFoodlistItem::Recalculate() {
  if (Food) Food->Recalculate();
}

// Asks for the line's own amount. The flags can be read only after the call, since the food sets
// them on the request; other may be null.
double CFoodlistItem::GetNutrientValue(int nutrientKey, int sourceMode, bool& stored, bool* other) const {
  CNutrientFormatOption request(Amount, kAllFormats, sourceMode);
  const double value = GetNutrientValue(nutrientKey, request);
  stored = request.IsStoredValue();
  if (other) *other = request.HasMissingValues();
  return value;
}

// Only a list has items to average over, so a line of a single food answers -1.0.
double CFoodlistItem::GetAverageNutrientValue(int nutrientKey, int sourceMode) const {
  const CFoodlist* list = GetFoodlist();
  return list ? list->GetAverageNutrientValue(nutrientKey, sourceMode) : -1.0;
}

// Works together with CFoodlist::HoldsNothing, which asks this of each of its lines, so a list
// made only of empty lists holds nothing at any depth. A line without a food is judged by its
// amount alone.
bool CFoodlistItem::HoldsNoneOfItsFood() const {
  if (IsAmountOfNothing()) return true;
  const CFoodlist* list = GetFoodlist();
  return list && list->HoldsNothing();
}

double CFoodlistItem::GetItemWeightForFormat(int format) const {
  CNutrientFormatOption request(Amount, format, CNutrientFormatOption::kStoredElseComputed);
  return GetItemWeight(request);
}

// Compares what the line holds of its list with what the list's lines weigh together: 150 g held
// of a list whose lines weigh 100 g and 200 g give 0.5. The answer is 1.0 where no ratio can be
// formed: the food is no list, the held weight is unknown or the lines weigh nothing.
double CFoodlistItem::GetLinesShare() const {
  const CFoodlist* list = GetFoodlist();
  if (!list) return 1.0;
  // The lines whose weight is not known are left out.
  double lines = 0.0;
  for (int i = 0; i < list->GetItemCount(); ++i)
    lines += std::max(0.0, list->GetItem(i)->GetItemWeightForFormat(kAllFormats));
  const double held = GetItemWeightForFormat(kAllFormats);
  return held >= 0.0 && lines > 0.0 ? held / lines : 1.0;
}

// ---- Copy and load ----------------------------------------------------------------------------------

void CFoodlistItem::CopyLineFields(const CFoodlistItem& other) {
  WholesInFood = other.WholesInFood;
  Name = other.Name;
  FoodKey = other.FoodKey;
  ItemKey = other.ItemKey;
  Amount = other.Amount;
  Note = other.Note;
  ItemTarqCode = other.ItemTarqCode;
  FoodlistKey = other.FoodlistKey;
  IngredientStatementStyle = other.IngredientStatementStyle;
  DisplayOrder = other.DisplayOrder;
  IncludeInAnalysis = other.IncludeInAnalysis;
}

bool CFoodlistItem::Copy(const CBaseFoodInterface& source) {
  const auto* other = dynamic_cast<const CFoodlistItem*>(&source);
  if (!other) return false;
  if (other == this) return true;
  // The clone is made before anything here changes, so a failed one returns false with this item
  // as it was. A source without a food leaves this item without one too.
  std::unique_ptr<CBaseFoodInterface> clone;
  if (other->Food) {
    clone = other->Food->Clone();
    if (!clone) return false;
  }
  // The order matters. Replacing a food resets WholesInFood to 1.0, and CopyLineFields then sets
  // the source's count, which fits the clone because it was made from the scaled food. The other
  // way round, a food holding 2 wholes would be taken for one.
  SetFood(std::move(clone));
  CopyLineFields(*other);
  // A copy owns its cloned food, whatever the source did with its own.
  OwnsFood = true;
  return true;
}

int CFoodlistItem::LoadFromDB(const CQuantityMeasure& amount, const daxLayer::ConnectionPtr& conn, QString& errorText,
                              CIProgressDisplay* progress) {
  try {
    ObjectKey key = GetObjectKey();
    // Only these five kinds of line load a food; another type ends with 1 and no message.
    switch (GetObjectType()) {
      case ObjRecipeItem:
      case ObjPersonMealItem:
      case ObjPersonIntakeItem:
      case ObjPersonDietLogItem:
      case ObjLabelItem:
        break;
      default:
        return 1;
    }
    CBaseFoodInterfaceFactory factory;
    int status = FactoryNotRun;
    std::unique_ptr<CBaseFoodInterface> food = factory.AllocAndLoadFromDB(key, false, conn, &status, progress);
    if (food) {
      SetFood(std::move(food));
      // Follows SetFood because it works on the new food. If that food does not allow the amount's
      // measure, SetAmount drops it again, and the status returned is still the factory's.
      ScaleToAmount(amount);
      return status;
    }
    errorText = factory.GetErrorText();
    return status;
  } catch (...) {
    errorText += QStringLiteral("Error loading FoodlistItem");
    return 1;
  }
}

// A line without a food can be valid: it needs a valid amount and a positive item key. With a
// food, FoodKey has to equal the food's key and the food's type has to suit this kind of line, so
// keys should be changed through the item and not on the food directly. CFoodlist::AddItem does
// not add an invalid item.
bool CFoodlistItem::IsValid() {
  if (!Amount.IsValid()) return false;
  if (Food) {
    if (!(Food->GetObjectKey() == FoodKey)) return false;
    if (!CanItemStandFor(GetObjectType(), Food->GetObjectType())) return false;
  }
  return ItemKey > 0;
}

// The result says whether the field key is known here, not whether the text could be used: a text
// that is no code returns true with errorText set. Only an unknown key returns false.
bool CFoodlistItem::SetFieldFromText(int fieldKey, const QString& rawText, const CImportFieldSettings& settings,
                                     QString& errorText) {
  const QString text = UnqualifyText(settings, rawText);
  switch (fieldKey) {
    case 12000:
      // An empty column says nothing: the line keeps its name (its food's, or the text that
      // named a food that was not found); an empty qualified text ("") empties it.
      if (!IsBlankText(rawText)) Name = text;
      return true;
    case 12002: {
      double value = -1.0;
      ParseQuantity(text, value);
      SetAmountQuantity(value);
      return true;
    }
    case 12003: {
      // Set replaces quantity and measure together, so the present quantity is read first and
      // handed back with the new measure.
      const double quantity = Amount.GetQuantity();
      Amount.Set(quantity, FindMeasureInfo(text).GetMeasureKey());
      return true;
    }
    case 12005: {
      // An empty text is no code; a text that is no code is said, and the line keeps its own.
      int code = -1;
      if (!IsBlankText(text) && !ReadWholeNumberText(text, code)) {
        errorText = text + QStringLiteral(" is not a whole number; the item keeps its code.");
        return true;
      }
      if (code < -1) {
        errorText = text + QStringLiteral(" is no code: codes are 0 or more (-1 none); the item keeps its code.");
        return true;
      }
      ItemTarqCode = code;
      return true;
    }
    case 12010:
      SetNote(text);
      return true;
    case 12018:
      CommonName = text;
      return true;
    // These fields are accepted as known, but nothing is taken from them.
    case 12001:
    case 12011:
      return true;
    default:
      return false;
  }
}

// ---- Amount -------------------------------------------------------------------------------------------

bool CFoodlistItem::SetAmount(const CQuantityMeasure& amount) {
  // The result tells whether the line has a food that allows the measure, not whether the amount
  // was stored: a line without a food takes a valid amount and still answers false. An invalid
  // amount leaves the old one in place.
  if (amount.IsValid()) Amount = amount;
  if (!Food) return false;
  if (!Food->IsMeasureAllowed(amount.GetMeasure())) {
    // The line keeps its amount and loses the food that cannot be measured that way.
    DeleteFood();
    return false;
  }
  return true;
}

void CFoodlistItem::ScaleToAmount(const CQuantityMeasure& amount) {
  SetAmount(amount);
  // Food is tested again because SetAmount may just have dropped it.
  if (Food) Food->ScaleToAmount(amount);
}

// Scales the line and its food together. A line of 1 whole scaled by 2 ends with quantity 2, a
// doubled food and WholesInFood 2.0, so FoodAmount asks for 2 / 2.0 = 1 whole of the doubled food,
// twice what the line held before. A negative quantity is not multiplied, since it marks an
// unknown amount.
void CFoodlistItem::Scale(double factor) {
  if (Amount.GetQuantity() >= 0.0) Amount.SetQuantity(Amount.GetQuantity() * factor);
  if (!Food) return;
  // Afterwards WholesInFood follows only for a factor above 0: it is a divisor in FoodAmount and
  // WholeShareOfFood and must not become 0.
  Food->Scale(factor);
  // The food of a line of the whole food is now that many more wholes: the line's quantity of it
  // still counts the whole it counted (FoodAmount), once.
  if (Amount.GetMeasureKey() == CQuantityMeasure::kWholeItemKey && factor > 0.0) WholesInFood *= factor;
}

// Moves the count of wholes from the line into the food. With 3 wholes on the line and
// WholesInFood at 1.0, the food is scaled by 3 and WholesInFood becomes 3.0. FoodAmount then asks
// for 1 whole of the tripled food instead of 3 of the single one, so the line's total stays the
// same. A second call finds the two equal and does nothing.
void CFoodlistItem::MakeFoodHoldTheWholes() {
  const double quantity = Amount.GetQuantity();
  // Written as !(quantity > 0.0) so that a quantity that is not a number is turned away along with
  // zero and negative ones.
  if (!Food || Amount.GetMeasureKey() != CQuantityMeasure::kWholeItemKey || !(quantity > 0.0) ||
      quantity == WholesInFood)
    return;
  Food->Scale(quantity / WholesInFood);
  WholesInFood = quantity;
}

bool CFoodlistItem::HasMeasure(int measureKey) const {
  const CBaseFoodProperty* property = Food ? Food->GetProperty(1) : nullptr;
  return property && property->HasMeasure(measureKey);
}

// ---- Identity ----------------------------------------------------------------------------------------

ObjectKey CFoodlistItem::GetObjectKey() const { return Food ? Food->GetObjectKey() : FoodKey; }

// Both keys are set together because IsValid wants them equal, and because FoodKey is all that
// identifies the line once its food is released. SetKey, SetYieldKey and SetKeyType do the same
// for one part of the key.
void CFoodlistItem::SetObjectKey(const ObjectKey& key) {
  FoodKey = key;
  if (Food) Food->SetObjectKey(key);
}

void CFoodlistItem::SetKey(int key) {
  FoodKey.SetKey(key);
  if (Food) Food->SetKey(key);
}

int CFoodlistItem::GetKey() const { return Food ? Food->GetKey() : FoodKey.GetKey(); }

void CFoodlistItem::SetYieldKey(int yieldKey) {
  FoodKey.SetYieldKey(yieldKey);
  if (Food) Food->SetYieldKey(yieldKey);
}

int CFoodlistItem::GetYieldKey() const { return Food ? Food->GetYieldKey() : FoodKey.GetYieldKey(); }

void CFoodlistItem::SetKeyType(int type) {
  FoodKey.SetType(type);
  if (Food) Food->SetKeyType(type);
}

int CFoodlistItem::GetKeyType() const { return Food ? Food->GetKeyType() : FoodKey.GetType(); }

// Without a food the date comes back as all zeros. CFoodlist::GetLatestItemCreateDate passes over
// unloaded items, so that zero date does not enter its comparison.
void CFoodlistItem::GetCreateDate(SYSTEMTIME& date, bool local) const {
  if (Food)
    Food->GetCreateDate(date, local);
  else
    date = SYSTEMTIME{};
}

// The line has no date of its own, so a date set while no food is held is not kept.
void CFoodlistItem::SetCreateDate(const SYSTEMTIME& date) {
  if (Food) Food->SetCreateDate(date);
}

void CFoodlistItem::GetModifyDate(SYSTEMTIME& date, bool local) const {
  if (Food)
    Food->GetModifyDate(date, local);
  else
    date = SYSTEMTIME{};
}

// Without a food, the line's own two names go through CBaseFood's rule for the kind asked for.
QString CFoodlistItem::GetName(int kind) const {
  return Food ? Food->GetName(kind) : CBaseFood::NameOfKind(Name, CommonName, kind);
}

// The name has to reach the food too, because GetName asks the food first and would go on giving
// the old one.
void CFoodlistItem::SetName(const QString& name) {
  Name = name;
  if (Food) Food->SetName(name);
}

QString CFoodlistItem::GetCommonName() const { return Food ? Food->GetCommonName() : CommonName; }

void CFoodlistItem::SetCommonName(const QString& name) {
  CommonName = name;
  if (Food) Food->SetCommonName(name);
}

// The food's code comes first. A code that SetFieldFromText puts in ItemTarqCode is seen here only
// while no food is held.
int CFoodlistItem::GetTarqCode() const { return Food ? Food->GetTarqCode() : ItemTarqCode; }

// Puts the name together from its parts: "Rice" in a yield named "Cooked" becomes "Rice (Cooked)",
// and the no-data mark goes in front when the nutrient list is not valid. A line without a food
// gets that mark as well.
QString CFoodlistItem::GetDisplayName(bool flag) const {
  QString yieldName;
  const int yieldKey = GetYieldKey();
  // Yield keys -1 and 1 add nothing to the name, so their names are not looked up.
  if (yieldKey != -1 && yieldKey != 1) yieldName = GetYieldInfo(yieldKey).GetName();
  QString name = GetName(flag ? NameKindCommonOrName : NameKindName);
  if (!yieldName.isEmpty()) name += QStringLiteral(" (") + yieldName + QLatin1Char(')');
  if (!IsNutrientListValid()) name.prepend(kNoData);
  return name;
}

// ---- Forwarding ------------------------------------------------------------------------------------------

bool CFoodlistItem::IsMeasureAllowed(const CMeasureInfo& measure) const {
  return Food && Food->IsMeasureAllowed(measure);
}

CBaseFoodPropertyList* CFoodlistItem::GetPropertyList() const {
  // Every unloaded item answers the same empty list.
  static CBaseFoodPropertyList empty;
  // The shared list has to stay empty: whatever a caller added to it would show up in the other
  // unloaded items.
  return Food ? Food->GetPropertyList() : &empty;
}

// The parameter owns the list, so without a food to take it over the list is destroyed when the
// call returns.
void CFoodlistItem::SetPropertyList(std::unique_ptr<CBaseFoodPropertyList> list) {
  if (Food) Food->SetPropertyList(std::move(list));
}

int CFoodlistItem::GetPropertyCount() const { return Food ? Food->GetPropertyCount() : 0; }
// Null has two sources, a line without a food and whatever the food answers for the yield, so
// callers should test the pointer even on a loaded line.
CBaseFoodProperty* CFoodlistItem::GetProperty(int yieldKey) const {
  return Food ? Food->GetProperty(yieldKey) : nullptr;
}
CBaseFoodProperty* CFoodlistItem::GetPropertyAt(int index) const { return Food ? Food->GetPropertyAt(index) : nullptr; }
CBaseFoodProperty* CFoodlistItem::GetCurrentProperty() const { return Food ? Food->GetCurrentProperty() : nullptr; }
bool CFoodlistItem::AddMeasure(const CBaseFoodMeasure& measure) { return Food && Food->AddMeasure(measure); }

bool CFoodlistItem::FindMeasureByKey(int measureKey, CBaseFoodMeasure& measure) const {
  return Food && Food->FindMeasureByKey(measureKey, measure);
}

bool CFoodlistItem::FindMeasure(const CMeasureInfo& measureInfo, CBaseFoodMeasure& measure) const {
  return Food && Food->FindMeasure(measureInfo, measure);
}

double CFoodlistItem::GetCookedYieldPercent() const { return Food ? Food->GetCookedYieldPercent() : -1.0; }
bool CFoodlistItem::SetNutrientValue(int nutrientKey, double value) {
  return Food && Food->SetNutrientValue(nutrientKey, value);
}
bool CFoodlistItem::RemoveNutrientValue(int nutrientKey) { return Food && Food->RemoveNutrientValue(nutrientKey); }
bool CFoodlistItem::HasNutrientList() const { return Food && Food->HasNutrientList(); }
bool CFoodlistItem::SetWeight(double grams) { return Food && Food->SetWeight(grams); }
// A missing food answers -1 here, while GetPropertyCount answers 0 for it.
int CFoodlistItem::GetNutrientCount() const { return Food ? Food->GetNutrientCount() : -1; }
bool CFoodlistItem::HasYieldAdjustment() const { return Food && Food->HasYieldAdjustment(); }
// An unloaded line counts as lacking data, which also makes CFoodlist::IsNutrientListValid false
// for the list that holds it.
bool CFoodlistItem::IsNutrientListValid() const { return Food && Food->IsNutrientListValid(); }
bool CFoodlistItem::IsFoodlist() const { return Food && Food->IsFoodlist(); }
int CFoodlistItem::GetUSDACode() const { return Food ? Food->GetUSDACode() : 0; }
QString CFoodlistItem::GetUserCode() const { return Food ? Food->GetUserCode() : QString(); }
QString CFoodlistItem::GetMemo() const { return Food ? Food->GetMemo() : QString(); }
CCost CFoodlistItem::GetCost(int yieldKey) const { return Food ? Food->GetCost(yieldKey) : CCost(); }
// Asks for the cost in the line's yield by key instead of using the food's own call without an
// argument.
CCost CFoodlistItem::GetCost() const { return Food ? Food->GetCost(GetYieldKey()) : CCost(); }
bool CFoodlistItem::HasCost() const { return Food && Food->HasCost(); }

// Prices the line in one of three ways: a recipe by the line's amount, a food whose cost lacks a
// gram weight by the food's own cost value, and other foods by grams times price per gram. The
// yield argument is not used; the yield the food is in counts. -1.0 stands for an unknown price.
double CFoodlistItem::GetYieldCostValue(int) const {
  if (!Food) return -1.0;
  // A recipe prices any amount of itself, whatever the food holds now (0 servings of it too):
  // by the line's own amount, in a recipe, a meal or a day alike.
  if (const auto* recipe = dynamic_cast<const CRecipe*>(GetFoodlist())) {
    // FoodAmount is needed here as well: a recipe already scaled to 2 wholes is asked for 1 of
    // them, not 2.
    CNutrientFormatOption request(FoodAmount(Amount), CNutrientFormatOption::kPlain,
                                  CNutrientFormatOption::kStoredElseComputed);
    return recipe->GetCostForAmount(request);
  }
  const CCost cost = GetCost();
  // A count of units without a price of its own: the food prices itself.
  if (cost.LacksGramWeight()) {
    // A food that costs 4.00 with a share of 1.5 gives 6.00. A negative value is passed on
    // unscaled, because it marks an unknown cost and is no sum.
    const double value = Food->GetCostValue();
    return value >= 0.0 ? value * WholeShareOfFood() : value;
  }
  // The line's grams at the food's price per gram, both weighed alike: a list as served, an
  // ingredient as bought. A price of the whole item is that of the food's own whole, not of the
  // share of it the food holds for the line.
  const int format = Food->IsFoodlist() ? kAllFormats : CNutrientFormatOption::kPlain;
  const double pricePerGram = PricePerGram(*Food, cost, format);
  CNutrientFormatOption request(FoodAmount(Amount), format, CNutrientFormatOption::kStoredElseComputed);
  const double grams = Food->GetWeight(request);
  // Both factors are tested because each uses a negative value for unknown, and two marks of -1.0
  // would multiply to a price of 1.0. With 250 g at 0.02 per gram the line costs 5.00.
  return grams >= 0.0 && pricePerGram >= 0.0 ? grams * pricePerGram : -1.0;
}

// Groups belong to the food and the line keeps none, so without a food the change is lost.
void CFoodlistItem::SetGroups(const CLongVector& groups) {
  if (Food) Food->SetGroups(groups);
}
CLongVector CFoodlistItem::GetGroups() const { return Food ? Food->GetGroups() : CLongVector(); }
int CFoodlistItem::GetGroupCount() const { return Food ? Food->GetGroupCount() : -1; }
int CFoodlistItem::GetGroupAt(int index) const { return Food ? Food->GetGroupAt(index) : -1; }
void CFoodlistItem::ClearGroups() {
  if (Food) Food->ClearGroups();
}
void CFoodlistItem::SetGroupMembership(int groupKey, bool member) {
  if (Food) Food->SetGroupMembership(groupKey, member);
}
bool CFoodlistItem::IsGroupMember(int groupKey) const { return Food && Food->IsGroupMember(groupKey); }
int CFoodlistItem::GetProductKey() const { return Food ? Food->GetProductKey() : -1; }
QString CFoodlistItem::GetProductName() const { return Food ? Food->GetProductName() : QString(); }
int CFoodlistItem::GetSupplierKey() const { return Food ? Food->GetSupplierKey() : -1; }
QString CFoodlistItem::GetSupplierName() const { return Food ? Food->GetSupplierName() : QString(); }
CBasicNutrientList* CFoodlistItem::GetNutrientList() const { return Food ? Food->GetNutrientList() : nullptr; }
bool CFoodlistItem::IsTarqItem() const { return Food && Food->IsTarqItem(); }

int CFoodlistItem::GetIngStmtKey() const { return Food ? Food->GetIngStmtKey() : -1; }

// Without a food the info carries a fixed text, so a statement built from it says that nothing is
// available.
CIngredientStatementInfo CFoodlistItem::GetIngredientStatementInfo() const {
  if (Food) return Food->GetIngredientStatementInfo();
  CIngredientStatementInfo info;
  info.SetAltName(QStringLiteral("Ingredient Statement Not Available"), 1);
  return info;
}

void CFoodlistItem::SetIngredientStatementInfo(const CIngredientStatementInfo& info) {
  if (Food) Food->SetIngredientStatementInfo(info);
}

// A line without a food still appears in a statement under its display name, which then carries
// the no-data mark.
QString CFoodlistItem::GetIngredientStatementName(bool fallback, int language) const {
  return Food ? Food->GetIngredientStatementName(fallback, language) : GetDisplayName();
}

QString CFoodlistItem::GetIngredientStatementText(int language, bool upper) const {
  return Food ? Food->GetIngredientStatementText(language, upper) : kNoData;
}

QString CFoodlistItem::GetAllergenStatementText(int language, bool upper) const {
  return Food ? Food->GetAllergenStatementText(language, upper) : kNoData;
}

QString CFoodlistItem::GetClaimsText() const { return kNoData; }
bool CFoodlistItem::GetUseStaticIngrStmt() const { return Food && Food->GetUseStaticIngrStmt(); }
void CFoodlistItem::SetUseStaticIngrStmt(bool useStatic) {
  if (Food) Food->SetUseStaticIngrStmt(useStatic);
}
void CFoodlistItem::ClearIngredientStatement() {
  if (Food) Food->ClearIngredientStatement();
}
CLabelOption* CFoodlistItem::GetLabelOption() const { return Food ? Food->GetLabelOption() : nullptr; }
bool CFoodlistItem::HasLabelOption() const { return Food && Food->HasLabelOption(); }
// As with the property list, an option that no food takes over is destroyed at the end of the
// call.
void CFoodlistItem::SetLabelOption(std::unique_ptr<CLabelOption> option) {
  if (Food) Food->SetLabelOption(std::move(option));
}
bool CFoodlistItem::HasPageLayouts() const { return Food && Food->HasPageLayouts(); }

double CFoodlistItem::GetGlycemicIndex(int format, bool& stored) const {
  return Food ? Food->GetGlycemicIndex(format, stored) : -1.0;
}
double CFoodlistItem::GetGlycemicCarbohydrate(int, bool& stored) const {
  // The available carbohydrate of the line's own amount, as its glycemic load is of it: a line of
  // none of its food (0 g, 0 servings) holds none, whatever its food holds as it stands.
  stored = false;
  if (!Food) return -1.0;
  CNutrientFormatOption request(Amount, kAllFormats, CNutrientFormatOption::kStoredElseComputed);
  // One request serves both questions because GetNutrientValue puts its amount and format back
  // after each call.
  const double fiber = GetNutrientValue(nutrientKeys::Fiber, request);
  const double carbohydrate = GetNutrientValue(nutrientKeys::Carbohydrate, request);
  // An unknown value must not enter the subtraction: 30 g of carbohydrate with fiber at -1.0 would
  // come out as 31 g.
  if (fiber < 0.0 || carbohydrate < 0.0) return -1.0;
  // The result does not go below zero: 30 g of carbohydrate with 5 g of fiber give 25 g, and 3 g
  // with 5 g give 0.
  return fiber >= carbohydrate ? 0.0 : carbohydrate - fiber;
}
void CFoodlistItem::SetGlycemicIndex(double value) {
  if (Food) Food->SetGlycemicIndex(value);
}
double CFoodlistItem::GetGlycemicLoad() const { return Food ? Food->GetGlycemicLoad() : -1.0; }
bool CFoodlistItem::IsInGroup(int groupKey) const { return Food && Food->IsInGroup(groupKey); }
bool CFoodlistItem::IngredientIsInGroup(int groupKey) const { return Food && Food->IngredientIsInGroup(groupKey); }
bool CFoodlistItem::HoldsWithoutAnyOf(int groupKey, const std::vector<int>& others) const {
  return Food && Food->HoldsWithoutAnyOf(groupKey, others);
}
void CFoodlistItem::SetGroup(int groupKey, bool member) {
  if (Food) Food->SetGroup(groupKey, member);
}
// A reference needs an object behind it, so a line without a food answers with its own handler.
// Setting a food later switches to the food's handler, and nothing is carried over from the
// line's.
CAuditHandler& CFoodlistItem::GetAuditHandler() { return Food ? Food->GetAuditHandler() : AuditHandler; }
void CFoodlistItem::SetBarcodeData(const CBarcodeData& barcode) {
  if (Food) Food->SetBarcodeData(barcode);
}
CBarcodeData CFoodlistItem::GetBarcodeData() const { return Food ? Food->GetBarcodeData() : CBarcodeData(); }
bool CFoodlistItem::CheckYieldAdjustments() { return Food && Food->CheckYieldAdjustments(); }

// ---- Rows of the food ----------------------------------------------------------------------------------

int CFoodlistItem::LoadIngredientStatementInfo(const daxLayer::ConnectionPtr& conn, int statementKey,
                                               QString& errorText) {
  // The rows belong to the food, so the work needs the CBaseFood behind the pointer. Without one,
  // NoFood names the line in errorText and answers 1, and the caller can treat it like any other
  // failed database call.
  CBaseFood* food = AsBaseFood(Food);
  return food ? food->LoadIngredientStatementInfo(conn, statementKey, errorText) : NoFood(*this, errorText);
}

int CFoodlistItem::LoadGroupsOne(const daxLayer::ConnectionPtr& conn, QString& errorText, int groupKey) {
  CBaseFood* food = AsBaseFood(Food);
  return food ? food->LoadGroupsOne(conn, errorText, groupKey) : NoFood(*this, errorText);
}

// Saves the groups as the food holds them now, including changes made through SetGroupMembership
// or SetGroup on this line.
int CFoodlistItem::SaveGroups(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  CBaseFood* food = AsBaseFood(Food);
  return food ? food->SaveGroups(conn, errorText) : NoFood(*this, errorText);
}

int CFoodlistItem::SaveGroupsOne(const daxLayer::ConnectionPtr& conn, QString& errorText, int groupKey) {
  CBaseFood* food = AsBaseFood(Food);
  return food ? food->SaveGroupsOne(conn, errorText, groupKey) : NoFood(*this, errorText);
}

// The food's status and error text go back to the caller unchanged.
int CFoodlistItem::SaveAllGroups(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  CBaseFood* food = AsBaseFood(Food);
  return food ? food->SaveAllGroups(conn, errorText) : NoFood(*this, errorText);
}
