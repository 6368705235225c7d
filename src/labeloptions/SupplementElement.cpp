/*
 * Builds, copies, checks and edits the lines of a supplement panel. Stored row values enter
 * through CreateSupplementElement, which picks the class with NewSupplementElement and then calls
 * the fill function for nutrient lines or blends. A blend must be filled before
 * CreateSupplementBlendItem adds to it, because an item takes its parent key from the blend.
 * Copying runs through a chain of CopyFrom overrides in which the base fields go first, and Clone
 * sends a new object of the same class down that chain. A blend owns its items, so copying one
 * copies them too.
 */
#include "labeloptions/SupplementElement.h"

#include <algorithm>

#include "labeloptions/LabelOption.h"
#include "reference/ReferenceLists.h"

namespace {

bool IsAllowedUnit(int unit) { return unit == 8 || unit == 16 || unit == 17; }

template <class T>
std::unique_ptr<CSupplementElement> CloneAs(const T& source, std::unique_ptr<T> copy) {
  // CopyFrom is virtual, so the override of T runs and carries the fields of every level. It also
  // replaces the identifier, which makes the key given to the constructor of the copy a mere
  // starting value.
  copy->CopyFrom(source);
  return copy;
}

}  // namespace

// ---- CSupplementElement ------------------------------------------------------------------------

void CSupplementElement::CopyFrom(const CSupplementElement& other) {
  // Copying onto itself must stop here, since clearing m_descriptions below would empty the source
  // as well.
  if (&other == this) return;
  m_key = other.m_key;
  m_identifier = other.m_identifier;
  m_order = other.m_order;
  m_unitOverride = other.m_unitOverride;
  m_descriptions.clear();
  // Going through the setter keeps the rule of one description per language and drops entries
  // whose key is -1.
  for (const CSupplementLanguageDescription& description : other.m_descriptions) SetLanguageDescription(description);
}

void CSupplementElement::SetLanguageDescription(const CSupplementLanguageDescription& description) {
  const auto found = std::find_if(m_descriptions.begin(), m_descriptions.end(),
                                  [&](const auto& held) { return held.GetLanguage() == description.GetLanguage(); });
  // At most one entry can match, because this method replaces rather than adds. The new entry goes
  // to the end, so an updated language changes its place in the list.
  if (found != m_descriptions.end()) m_descriptions.erase(found);
  if (description.GetDescriptionKey() != -1) m_descriptions.push_back(description);
}

bool CSupplementElement::GetLanguageDescription(int language, CSupplementLanguageDescription& out) const {
  for (const CSupplementLanguageDescription& held : m_descriptions)
    if (held.GetLanguage() == language) {
      out = held;
      return true;
    }
  return false;
}

QString CSupplementElement::GetDescriptionText() const {
  CSupplementLanguageDescription english;
  return GetLanguageDescription(1, english) ? english.GetText() : QString();
}

bool CSupplementElement::IsValid() const {
  // CopyFrom takes over the identifier type of any source. A standard line filled from a blend
  // item then holds type 16 while its class flag is 1, and fails here.
  if (!m_identifier.IsSupplementIdentifierSet() ||
      m_identifier.GetSupplementIdentifierType() != GetSupplementTypeFlag())
    return false;
  // A line without descriptions passes, as all_of is true for an empty list.
  return std::all_of(m_descriptions.begin(), m_descriptions.end(), [](const auto& d) { return d.IsValid(); });
}

int CSupplementElement::GetUnitOfMeasureOverride() const {
  // The stored code can still be the initial 0 or a raw value taken over by CopyFrom, so it is
  // corrected on reading. This const method may therefore write the mutable field.
  if (!IsAllowedUnit(m_unitOverride)) m_unitOverride = kSupplementUnitGram;
  return m_unitOverride;
}

void CSupplementElement::SetUnitOfMeasureOverride(int unit) {
  m_unitOverride = IsAllowedUnit(unit) ? unit : kSupplementUnitGram;
}

// ---- The kinds -------------------------------------------------------------------------------

std::unique_ptr<CSupplementElement> CSupplementNutrientStandard::Clone() const {
  return CloneAs(*this, std::make_unique<CSupplementNutrientStandard>(GetIdentifierKey()));
}

void CSupplementNutrientOther::CopyFrom(const CSupplementElement& other) {
  CSupplementElement::CopyFrom(other);
  // A source that is not an other-nutrient line leaves the bold flag as it was. Legacy lines and
  // blends derive from this class, so their flag is taken over.
  if (const auto* source = dynamic_cast<const CSupplementNutrientOther*>(&other)) m_nameIsBold = source->m_nameIsBold;
}

std::unique_ptr<CSupplementElement> CSupplementNutrientOther::Clone() const {
  return CloneAs(*this, std::make_unique<CSupplementNutrientOther>(GetIdentifierKey(),
                                                                   GetIdentifier().GetSupplementIdentifierType()));
}

void CSupplementLegacyNutrientOther::CopyFrom(const CSupplementElement& other) {
  CSupplementNutrientOther::CopyFrom(other);
  if (const auto* source = dynamic_cast<const CSupplementLegacyNutrientOther*>(&other)) {
    m_indentLevel = source->m_indentLevel;
    m_hideAmount = source->m_hideAmount;
    m_hidePercentDV = source->m_hidePercentDV;
  }
}

std::unique_ptr<CSupplementElement> CSupplementLegacyNutrientOther::Clone() const {
  return CloneAs(*this, std::make_unique<CSupplementLegacyNutrientOther>(GetIdentifierKey()));
}

// Defined here, where CSupplementBlendItem is complete; at the point of the blend's declaration in
// the header it is only forward declared, and deleting through unique_ptr needs the full type.
CSupplementBlend::~CSupplementBlend() = default;

void CSupplementBlend::CopyFrom(const CSupplementElement& other) {
  // The base has its own self test, but it returns only from the base; without this one m_items
  // would be cleared and then read as the source.
  if (&other == this) return;
  CSupplementNutrientOther::CopyFrom(other);
  const auto* source = dynamic_cast<const CSupplementBlend*>(&other);
  // With a source of another kind the shared fields have been copied by now, while the blend's own
  // settings and items stay.
  if (!source) return;
  m_displayAsLinear = source->m_displayAsLinear;
  m_spansAllColumns = source->m_spansAllColumns;
  m_blendNameOverride = source->m_blendNameOverride;
  m_linearTextOverride = source->m_linearTextOverride;
  m_items.clear();
  for (const auto& item : source->m_items) {
    // Each item is built anew, so the two blends share none and either can be changed or destroyed
    // alone. The -1 food key is overwritten by CopyFrom.
    auto copy = std::make_unique<CSupplementBlendItem>(item->GetIdentifierKey(), -1);
    copy->CopyFrom(*item);
    m_items.push_back(std::move(copy));
  }
}

std::unique_ptr<CSupplementElement> CSupplementBlend::Clone() const {
  return CloneAs(*this, std::make_unique<CSupplementBlend>(GetIdentifierKey()));
}

bool CSupplementBlend::ShowsRowValues(bool asked) const {
  // With asked set, three items and no linear display the answer is false; turning the linear
  // display on makes it true. An empty blend that is not linear falls through to true.
  if (asked && (!m_items.empty() || m_displayAsLinear)) return m_displayAsLinear;
  return true;
}

bool CSupplementBlend::IsValid() const {
  return CSupplementNutrientOther::IsValid() &&
         std::all_of(m_items.begin(), m_items.end(), [](const auto& item) { return item->IsValid(); });
}

CSupplementBlendItem* CSupplementBlend::GetItem(int index) const {
  // The blend stays the owner of the returned item. The pointer survives growth of the vector,
  // since only the unique_ptr moves, and ends when the item is removed.
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return m_items[static_cast<size_t>(index)].get();
}

void CSupplementBlend::AddItem(std::unique_ptr<CSupplementBlendItem> item) {
  // Null items are refused here and in InsertItem, which is why the loops over m_items dereference
  // without a test.
  if (item) m_items.push_back(std::move(item));
}

void CSupplementBlend::InsertItem(int index, std::unique_ptr<CSupplementBlendItem> item) {
  if (!item) return;
  if (index < 0 || index > GetItemCount()) index = GetItemCount();
  m_items.insert(m_items.begin() + index, std::move(item));
}

std::unique_ptr<CSupplementBlendItem> CSupplementBlend::RemoveItemAt(int index) {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  // The item is moved out first because erase destroys whatever the slot still holds; the emptied
  // slot must go at once to keep the list free of nulls.
  auto item = std::move(m_items[static_cast<size_t>(index)]);
  m_items.erase(m_items.begin() + index);
  return item;
}

void CSupplementBlend::RemoveAllItems() { m_items.clear(); }

CSupplementBlendItem* CSupplementBlend::FindItemByFoodlistItemKey(int key) const {
  for (const auto& item : m_items)
    if (item->GetIdentifierKey() == key) return item.get();
  return nullptr;
}

CSupplementBlendItem* CSupplementBlend::FindItemByBaseFoodKey(int foodKey) const {
  // An item whose identifier key is already set counts as matched and is passed over, so several
  // items of the same food can be matched one after another as their keys are filled in.
  for (const auto& item : m_items)
    if (item->GetIdentifierKey() == -1 && item->GetIdentifier().GetSupplementIdentifierBlendKey() == foodKey)
      return item.get();
  return nullptr;
}

void CSupplementBlendItem::CopyFrom(const CSupplementElement& other) {
  CSupplementElement::CopyFrom(other);
  if (const auto* source = dynamic_cast<const CSupplementBlendItem*>(&other)) {
    m_parentBlendKey = source->m_parentBlendKey;
    m_nameOverride = source->m_nameOverride;
  }
}

std::unique_ptr<CSupplementElement> CSupplementBlendItem::Clone() const {
  return CloneAs(*this, std::make_unique<CSupplementBlendItem>(GetIdentifierKey(), -1));
}

bool CSupplementBlendItem::IsValid() const { return CSupplementElement::IsValid() && m_parentBlendKey > 0; }

// ---- Making elements -------------------------------------------------------------------------

std::unique_ptr<CSupplementElement> NewSupplementElement(int type, int identifierKey, int nutrientKey) {
  // Standard lines, blends and blend items return straight from the switch. The two other-nutrient
  // kinds break out of it to receive a unit, the sole use of nutrientKey.
  std::unique_ptr<CSupplementElement> element;
  switch (type) {
    case SupplementNutrientStandard:
      return std::make_unique<CSupplementNutrientStandard>(identifierKey);
    case SupplementBlend:
      return std::make_unique<CSupplementBlend>(identifierKey);
    case SupplementBlendItem:
      return std::make_unique<CSupplementBlendItem>(identifierKey, -1);
    case SupplementNutrientOther:
      element = std::make_unique<CSupplementNutrientOther>(identifierKey);
      break;
    case SupplementLegacyNutrientOther:
      element = std::make_unique<CSupplementLegacyNutrientOther>(identifierKey);
      break;
    default:
      return nullptr;
  }
  // A nutrient without a weight unit leaves the override at 0, which reads as grams. A weight
  // outside the allowed codes also ends as grams, through the setter.
  CMeasureInfo measure;
  if (GetNutrientInfo(nutrientKey).GetUnitMeasureInfo(measure) && measure.IsWeightMeasure())
    element->SetUnitOfMeasureOverride(measure.GetMeasureKey());
  return element;
}

void FillSupplementNutrientLine(CSupplementElement& element, int itemKey, int nutrientKey, int indentLevel, int order,
                                short unit, bool nameIsBold, bool hideAmount, bool hidePercentDV) {
  element.SetKey(itemKey);
  element.SetIdentifierKey(nutrientKey);
  element.SetOrder(order);
  // Key, identifier key and order are set by now for any kind; what follows is for other-nutrient
  // lines. A blend passes this cast too, so the kind is tested as well.
  auto* other = dynamic_cast<CSupplementNutrientOther*>(&element);
  const int kind = element.GetSupplementTypeFlag();
  if (!other || (kind != SupplementNutrientOther && kind != SupplementLegacyNutrientOther)) return;
  int measureKey = unit;
  // A stored unit of 0 or below means the nutrient's own unit. With unit -1 and a nutrient
  // measured in 16 the line gets 16; with no measure found, 0 goes to the setter and becomes 8.
  if (measureKey <= 0) {
    CMeasureInfo measure;
    measureKey = GetNutrientInfo(nutrientKey).GetUnitMeasureInfo(measure) ? measure.GetMeasureKey() : 0;
  }
  other->SetUnitOfMeasureOverride(measureKey);
  other->SetNameIsBold(nameIsBold);
  if (auto* legacy = dynamic_cast<CSupplementLegacyNutrientOther*>(&element)) {
    legacy->SetIndentLevel(indentLevel);
    legacy->SetHideAmount(hideAmount);
    legacy->SetHidePercentDV(hidePercentDV);
  }
}

void FillSupplementBlend(CSupplementBlend& blend, int /*nutrientKey*/, int blendKey, short unit, bool displayAsLinear,
                         bool nameIsBold, bool spansAllColumns, const QString& blendNameOverride,
                         const QString& linearTextOverride) {
  // Replaces the nutrient key that CreateSupplementElement has put there: a blend is identified by
  // its food.
  blend.SetIdentifierKey(blendKey);
  blend.SetUnitOfMeasureOverride(unit == -1 ? kSupplementUnitGram : unit);
  blend.SetDisplayAsLinearBlend(displayAsLinear);
  blend.SetNameIsBold(nameIsBold);
  blend.SetBlendNameOverride(blendNameOverride);
  blend.SetLinearTextOverride(linearTextOverride);
  blend.SetLinearTextSpansAllColumns(spansAllColumns);
}

std::unique_ptr<CSupplementElement> CreateSupplementElement(int itemKey, int type, int nutrientKey, int order,
                                                            int blendKey, int indentLevel, const CLabelOption& option,
                                                            short unit, bool hideAmount, bool hidePercentDV,
                                                            bool displayAsLinear, bool nameIsBold, bool spansAllColumns,
                                                            const QString& blendNameOverride,
                                                            const QString& linearTextOverride) {
  // The type must be settled before the element is made, since it selects both the class and the
  // fill step below.
  if (type == 0)
    type = option.IsNutrientDefined(nutrientKey) ? SupplementNutrientStandard : SupplementLegacyNutrientOther;
  auto element = NewSupplementElement(type, -1, nutrientKey);
  if (!element) return nullptr;
  // Set here for the kinds that have no fill step; the fill functions set the identifier key
  // again.
  element->SetKey(itemKey);
  element->SetIdentifierKey(nutrientKey);
  element->SetOrder(order);
  switch (type) {
    case SupplementNutrientOther:
    case SupplementLegacyNutrientOther:
      FillSupplementNutrientLine(*element, itemKey, nutrientKey, indentLevel, order, unit, nameIsBold, hideAmount,
                                 hidePercentDV);
      break;
    case SupplementBlend:
      FillSupplementBlend(static_cast<CSupplementBlend&>(*element), nutrientKey, blendKey, unit, displayAsLinear,
                          nameIsBold, spansAllColumns, blendNameOverride, linearTextOverride);
      break;
    // A standard line is complete at this point. A blend item made this way keeps the parent key
    // -1 and is therefore not valid.
    default:
      break;
  }
  return element;
}

CSupplementBlendItem* CreateSupplementBlendItem(CSupplementBlend& blend, int itemKey, int order, int nutrientKey,
                                                int blendKey, int /*type*/, const QString& nameOverride) {
  auto item = std::make_unique<CSupplementBlendItem>(-1, -1);
  item->SetKey(itemKey);
  item->SetIdentifierKey(nutrientKey);
  item->GetIdentifier().SetSupplementIdentifierBlendKey(blendKey);
  item->SetOrder(order);
  item->SetNameOverride(nameOverride);
  // The parent key is the blend's identifier key, not the key of its stored row. A blend whose
  // identifier key is 0 or below can thus take no items here, as the validity test below rejects
  // them.
  item->SetParentBlendKey(blend.GetIdentifierKey());
  if (!item->IsValid()) return nullptr;
  // Finds the first item with a greater order, so equal orders keep their order of arrival. With
  // orders 1, 3, 3 held, a new 3 goes to index 3 and a new 2 to index 1.
  int at = 0;
  while (at < blend.GetItemCount() && !item->IsOrderedBefore(*blend.GetItem(at))) ++at;
  // Taken before the move, which leaves item empty; the object itself does not move, so the
  // pointer stays good inside the blend.
  CSupplementBlendItem* held = item.get();
  blend.InsertItem(at, std::move(item));
  return held;
}
