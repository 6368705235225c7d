// The supplement facts lines of a label option: the "supplements" child of labelOption, one
// "supplement" per line (nutrient lines and blends) and, inside a blend, one "supplementItem"
// per ingredient line.
//
// Writing gives a line that was never saved (key -1) a key of its own, so that the file and the
// line agree on it; nothing is written to the database until the label is saved, and the save
// keeps the key unless another label's row holds it already.
#include "database/RandomKey.h"
#include "labeloptions/LabelOption.h"
#include "labeloptions/SupplementDescription.h"
#include "labeloptions/SupplementElement.h"
#include "xml/XMLBaseFood.h"
#include "xml/XMLDataNode.h"

namespace {

// The element and attribute names are shared by the writing and the reading code below, so a
// changed name still matches between the two but no longer finds the data in files already
// written.
const QString kSupplements = QStringLiteral("supplements");
const QString kSupplement = QStringLiteral("supplement");
const QString kSupplementItems = QStringLiteral("supplementItems");
const QString kSupplementItem = QStringLiteral("supplementItem");
// Lines and the items inside a blend both use this name; the same holds for the order, blend key,
// identifier, name override and description attributes.
const QString kItemKey = QStringLiteral("supplementItemKey");
const QString kIdentifierType = QStringLiteral("supplementIdentifierType");
const QString kIdentifierKey = QStringLiteral("supplementIdentifierKey");
const QString kOrder = QStringLiteral("supplementOrder");
const QString kIndentLevel = QStringLiteral("supplementIndentLevel");
const QString kBlendKey = QStringLiteral("supplementBlendKey");
const QString kUnit = QStringLiteral("supplementUnitOfMeasureOverride");
const QString kHideAmount = QStringLiteral("supplementHideBlendAmount");
const QString kHidePercentDV = QStringLiteral("supplementHideBlendPercentDV");
const QString kDisplayAsLinear = QStringLiteral("supplementDisplayAsLinearBlend");
const QString kNameIsBold = QStringLiteral("supplementBlendNameIsBold");
const QString kSpansAllColumns = QStringLiteral("supplementLinearTextSpansAllCols");
const QString kNameOverride = QStringLiteral("supplementBlendNameOverrideString");
const QString kLinearOverride = QStringLiteral("supplementLinearOverrideString");
const QString kDescription = QStringLiteral("supplementDescriptionString");
const QString kParentKey = QStringLiteral("supplementItemFoodlistItemParentFoodlistKey");

// The order written is the position in the blend's list, passed in by WriteLine, not a number
// stored in the item.
void WriteBlendItem(CXMLDataNode& items, const CSupplementBlendItem& item, int order) {
  CXMLDataNode* node = items.AddChild(kSupplementItem);
  node->SetAttribute(kItemKey, item.GetKey());
  node->SetAttribute(kOrder, order);
  node->SetAttribute(kBlendKey, item.GetIdentifier().GetSupplementIdentifierBlendKey());
  node->SetAttribute(kIdentifierKey, item.GetIdentifierKey());
  // ReadSupplements does not read this attribute back for an item; it passes the same constant to
  // CreateSupplementBlendItem itself.
  node->SetAttribute(kIdentifierType, static_cast<int>(SupplementBlendItem));
  node->SetAttribute(kNameOverride, item.GetNameOverride());
  node->SetAttribute(kParentKey, item.GetParentBlendKey());
  node->SetAttribute(kDescription, item.GetDescriptionText());
}

void WriteLine(CXMLDataNode& supplements, CSupplementElement& line, int order) {
  // This changes the caller's line and not just the file, which is why the parameter is not const.
  // A line that already has a key keeps it.
  if (line.GetKey() == -1) line.SetKey(tarq::CRandomKey::GetKey());
  const CSupplementIdentifier& id = line.GetIdentifier();
  // These defaults go out for whatever the kind of line does not have, so every supplement element
  // carries the full set of attributes. They equal the defaults ReadSupplements starts from, so a
  // default written and an attribute left out read the same.
  int indentLevel = 0;
  int blendKey = -1;
  bool hideAmount = false;
  bool hidePercentDV = false;
  bool displayAsLinear = false;
  bool nameIsBold = false;
  bool spansAllColumns = false;
  QString nameOverride;
  QString linearOverride;
  const auto* blend = dynamic_cast<const CSupplementBlend*>(&line);
  if (id.IsSupplementNutrientLine()) {
    // The two casts are tested independently, so a line that is of both classes would get its
    // values from both.
    if (const auto* other = dynamic_cast<const CSupplementNutrientOther*>(&line)) nameIsBold = other->GetNameIsBold();
    if (const auto* legacy = dynamic_cast<const CSupplementLegacyNutrientOther*>(&line)) {
      indentLevel = legacy->GetIndentLevel();
      hideAmount = legacy->GetHideAmount();
      hidePercentDV = legacy->GetHidePercentDV();
    }
  } else if (id.IsSupplementBlendLine()) {
    // For a blend line the identifier key is written twice, as identifier key and as blend key: a
    // blend with key 12 has 12 in both, while a nutrient line has -1 as its blend key.
    blendKey = id.GetSupplementIdentifierKey();
    if (blend) {
      displayAsLinear = blend->GetDisplayAsLinearBlend();
      nameIsBold = blend->GetNameIsBold();
      spansAllColumns = blend->GetLinearTextSpansAllColumns();
      nameOverride = blend->GetBlendNameOverride();
      linearOverride = blend->GetLinearTextOverride();
    }
  }
  CXMLDataNode* node = supplements.AddChild(kSupplement);
  node->SetAttribute(kItemKey, line.GetKey());
  node->SetAttribute(kIdentifierType, id.GetSupplementIdentifierType());
  node->SetAttribute(kIdentifierKey, id.GetSupplementIdentifierKey());
  node->SetAttribute(kOrder, order);
  node->SetAttribute(kIndentLevel, indentLevel);
  node->SetAttribute(kBlendKey, blendKey);
  node->SetAttribute(kUnit, line.GetUnitOfMeasureOverride());
  node->SetAttribute(kHideAmount, hideAmount);
  node->SetAttribute(kHidePercentDV, hidePercentDV);
  node->SetAttribute(kDisplayAsLinear, displayAsLinear);
  node->SetAttribute(kNameIsBold, nameIsBold);
  node->SetAttribute(kSpansAllColumns, spansAllColumns);
  node->SetAttribute(kNameOverride, nameOverride);
  node->SetAttribute(kLinearOverride, linearOverride);
  node->SetAttribute(kDescription, line.GetDescriptionText());
  // The type flag is tested beside the class, as ReadSupplements tests type and class before it
  // reads items. A blend without items still gets an empty supplementItems element.
  if (blend && line.GetSupplementTypeFlag() == SupplementBlend) {
    CXMLDataNode* items = node->AddChild(kSupplementItems);
    // A null item is skipped but its position is used up, so the orders written can have a gap.
    for (int j = 0; j < blend->GetItemCount(); ++j)
      if (const CSupplementBlendItem* item = blend->GetItem(j)) WriteBlendItem(*items, *item, j);
  }
}

}  // namespace

bool CXMLBaseFood::WriteSupplements(CXMLDataNode& node, CLabelOption* option) {
  if (!option) return false;
  CSupplementNutrientArray& lines = option->GetSupplementArray();
  // No lines is a success and adds no element; ReadSupplements takes the missing element as an
  // empty list.
  if (lines.GetCount() == 0) return true;
  CXMLDataNode* supplements = node.AddChild(kSupplements);
  for (int i = 0; i < lines.GetCount(); ++i)
    if (CSupplementElement* line = lines.GetAt(i)) WriteLine(*supplements, *line, i);
  return true;
}

// The line must have its identifier before this is called, because the description is looked up by
// text and identifier together.
void CXMLBaseFood::AttachSupplementDescription(const CXMLDataNode& node, CSupplementElement& line) {
  QString text;
  daxLayer::ConnectionPtr conn;
  if (!node.GetAttribute(kDescription, text) || !GetConnection(conn)) return;
  CSupplementDescription description;
  QString ignored;
  // The description is set only when the call returns 0 and a real key came back. A failure is not
  // reported: the line is kept without this description.
  if (description.FindDescriptionCreateIfNotFound(conn, text, line.GetIdentifier(), ignored) == 0 &&
      description.GetDescriptionKey() != -1)
    line.SetLanguageDescription(description);
}

bool CXMLBaseFood::ReadSupplements(CXMLDataNode& node, CLabelOption* option) {
  if (!option) return false;
  CSupplementNutrientArray& lines = option->GetSupplementArray();
  // The list is emptied before the element is looked for, so a label option read from a node
  // without supplements ends up with no lines, not with its former ones.
  lines.RemoveAll();
  const CXMLDataNode* supplements = node.FindChild(kSupplements);
  if (!supplements) return true;
  for (const CXMLDataNode* child : supplements->FindChildren(kSupplement)) {
    // The results of the reads below are not tested; an attribute that is missing leaves the
    // default given here.
    int itemKey = -1, type = 0, identifierKey = -1, order = 0, indentLevel = 0, blendKey = -1, unit = -1;
    bool hideAmount = false, hidePercentDV = false, displayAsLinear = false, nameIsBold = false,
         spansAllColumns = false;
    QString nameOverride, linearOverride;
    child->GetAttribute(kItemKey, itemKey);
    child->GetAttribute(kIdentifierType, type);
    child->GetAttribute(kIdentifierKey, identifierKey);
    child->GetAttribute(kOrder, order);
    child->GetAttribute(kIndentLevel, indentLevel);
    child->GetAttribute(kBlendKey, blendKey);
    child->GetAttribute(kUnit, unit);
    child->GetAttribute(kHideAmount, hideAmount);
    child->GetAttribute(kHidePercentDV, hidePercentDV);
    child->GetAttribute(kDisplayAsLinear, displayAsLinear);
    child->GetAttribute(kNameIsBold, nameIsBold);
    child->GetAttribute(kSpansAllColumns, spansAllColumns);
    child->GetAttribute(kNameOverride, nameOverride);
    child->GetAttribute(kLinearOverride, linearOverride);
    // Type 0 and identifier key -1 are the defaults from above, so an element without either
    // attribute is passed over, and the remaining lines are still read.
    if (type == 0 || identifierKey == -1) continue;
    // The unit's default of -1 keeps its value in the cast to short.
    std::unique_ptr<CSupplementElement> line = CreateSupplementElement(
        itemKey, type, identifierKey, order, blendKey, indentLevel, *option, static_cast<short>(unit), hideAmount,
        hidePercentDV, displayAsLinear, nameIsBold, spansAllColumns, nameOverride, linearOverride);
    if (!line) continue;
    // The items are read while the line is still held here and not yet in the list, so the
    // validity test below sees the blend together with its items.
    if (auto* blend = dynamic_cast<CSupplementBlend*>(line.get()); blend && type == SupplementBlend) {
      if (const CXMLDataNode* items = child->FindChild(kSupplementItems)) {
        for (const CXMLDataNode* itemNode : items->FindChildren(kSupplementItem)) {
          int key = -1, itemOrder = -1, itemBlendKey = -1, itemIdentifierKey = -1, parentKey = -1;
          QString itemName;
          itemNode->GetAttribute(kItemKey, key);
          itemNode->GetAttribute(kOrder, itemOrder);
          itemNode->GetAttribute(kBlendKey, itemBlendKey);
          itemNode->GetAttribute(kIdentifierKey, itemIdentifierKey);
          itemNode->GetAttribute(kNameOverride, itemName);
          // The pointer is used only to complete the item and is never freed here; null means
          // there is no item to complete, and the loop goes on.
          CSupplementBlendItem* item = CreateSupplementBlendItem(*blend, key, itemOrder, itemIdentifierKey,
                                                                 itemBlendKey, SupplementBlendItem, itemName);
          if (!item) continue;
          // Without a parent of its own the item stays with the blend it is read into: a parent
          // of -1 would make the item, and with it the whole blend, invalid.
          if (itemNode->GetAttribute(kParentKey, parentKey) && parentKey > 0) item->SetParentBlendKey(parentKey);
          AttachSupplementDescription(*itemNode, *item);
        }
      }
    }
    // An invalid line is destroyed at the end of this pass without an error, and the function
    // still returns true. The test comes before the description lookup, so a rejected line does
    // not cause one for itself.
    if (!line->IsValid()) continue;
    AttachSupplementDescription(*child, *line);
    // The list takes over the line, so the variable is empty afterwards; whatever changes the line
    // has to happen above.
    lines.Add(std::move(line));
  }
  return true;
}
