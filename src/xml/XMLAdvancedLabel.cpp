#include "xml/XMLAdvancedLabel.h"

#include "food/BarcodeData.h"
#include "food/ItemFactory.h"
#include "label/Label.h"
#include "label/LabelItem.h"
#include "labeloptions/LabelOption.h"
#include "settings/ItemLoading.h"
#include "settings/LabelPageLayout.h"
#include "xml/XMLDataNode.h"

namespace {

const QString kLabelItem = QStringLiteral("labelItem");
const QString kLabelItemLanguage = QStringLiteral("labelItemLanguage");
const QString kLanguageEnum = QStringLiteral("labelItemLanguageEnum");
const QString kHouseholdMeasure = QStringLiteral("labelItemLanguageHouseholdMeasure");
const QString kServingsPerContainer = QStringLiteral("labelItemLanguageServingsPerContainer");
const QString kAlternateName = QStringLiteral("labelItemLanguageAlternateName");

// A label made for a file gets its option and page as a new label does; without the
// application, a United States option and the standard page.
void PrepareNewLabel(CLabel& label) {
  util::ItemLoading().InitNewLabel(&label);
  if (!label.HasLabelOption()) {
    std::unique_ptr<CLabelOption> option = CreateLabelOption(0, 1);
    if (option) option->SetDefaultNutrientLines();
    label.SetLabelOption(std::move(option));
  }
  if (!label.HasPageLayouts()) {
    auto layouts = std::make_unique<CLabelPageLayoutList>();
    layouts->CreateDefaultObjects(label.HasLabelOption() ? label.GetLabelOption()->GetLabelElementType() : 0);
    label.SetPageLayouts(std::move(layouts));
  }
}

}  // namespace

CLabel* CXMLAdvancedLabel::AsLabel(CBaseFoodInterface* item) { return dynamic_cast<CLabel*>(item); }

bool CXMLAdvancedLabel::IsItemOfType(const CBaseFoodInterface& item) const {
  return dynamic_cast<const CLabel*>(&item) != nullptr;
}

// ---- Writing ---------------------------------------------------------------------------------------

bool CXMLAdvancedLabel::WriteToNode(CXMLDataNode& element, CBaseFoodInterface& item) {
  CLabel* label = AsLabel(&item);
  if (!label || !CXMLBaseFood::WriteToNode(element, item)) return false;
  element.AddChild(QStringLiteral("barcodeString"))->SetText(label->GetBarcodeData().GetDataString());
  for (int i = 0; i < label->GetLabelItemCount(); ++i)
    if (const auto* line = dynamic_cast<const CLabelItem*>(label->GetLabelItem(i))) WriteLabelItem(element, *line);
  return true;
}

void CXMLAdvancedLabel::WriteLabelItem(CXMLDataNode& element, const CLabelItem& line) {
  CXMLDataNode* node = element.AddChild(kLabelItem);
  node->SetAttribute(QStringLiteral("itemKey"), line.GetItemKey());
  node->SetAttribute(QStringLiteral("baseFoodKey"), line.GetKey());
  node->SetAttribute(QStringLiteral("baseFoodType"), line.GetKeyType());
  node->SetAttribute(QStringLiteral("overrideRecipeSettings"), line.GetOverrideRecipeSettings());
  node->SetAttribute(QStringLiteral("hideServingGramWeight"), line.GetOwnHideServingSizeGramWeight());
  const CQuantityMeasure amount = line.GetAmount();
  node->SetAttribute(QStringLiteral("itemQuantity"), amount.GetQuantity());
  node->SetAttribute(QStringLiteral("itemMeasureKey"), amount.GetMeasureKey());
  if (amount.GetQuantityValue().HasText()) {
    const QString text = amount.GetQuantityValue().GetText();
    if (!text.isEmpty()) node->SetAttribute(QStringLiteral("itemQuantityText"), text);
  }
  node->SetAttribute(QStringLiteral("itemDisplayOrder"), line.GetDisplayOrder());
  for (int language = 1; language <= 3; ++language) {
    CXMLDataNode* texts = node->AddChild(kLabelItemLanguage);
    texts->SetAttribute(kLanguageEnum, language);
    texts->SetAttribute(kHouseholdMeasure, line.GetOwnServingSizeText(language));
    texts->SetAttribute(kServingsPerContainer, line.GetOwnServingsPerContainerText(language));
    texts->SetAttribute(kAlternateName, line.GetOwnAlternateHeading(language));
  }
}

// ---- Reading ---------------------------------------------------------------------------------------

bool CXMLAdvancedLabel::ReadFromNode(CXMLDataNode& element, CBaseFoodInterface& item, QString& errorText) {
  CLabel* label = AsLabel(&item);
  if (!label) return false;
  if (!label->HasLabelOption() || !label->HasPageLayouts()) PrepareNewLabel(*label);
  if (!CXMLBaseFood::ReadFromNode(element, item, errorText)) return false;
  if (const CXMLDataNode* barcodeNode = element.FindChild(QStringLiteral("barcodeString"))) {
    CBarcodeData barcode;
    barcode.SetFromDataString(barcodeNode->GetText());
    label->SetBarcodeData(barcode);
  }
  const std::vector<CXMLDataNode*> lines = element.FindChildren(kLabelItem);
  if (!lines.empty()) label->DeleteAllLabelItems();
  for (size_t i = 0; i < lines.size(); ++i) {
    auto line = std::make_unique<CLabelItem>(-1, -1, 0);
    line->Initialize();
    ReadLabelItem(*lines[i], *line);
    // A line without the key of its recipe would get a new key that names no item: the label
    // would point at nothing.
    if (line->GetObjectKey().GetKey() <= 0) {
      errorText += QStringLiteral("Label item %1 has no base food key and was skipped. ").arg(i + 1);
      continue;
    }
    if (!line->IsValid()) continue;
    CBaseFoodInterfaceFactory factory;
    ObjectKey key = line->GetObjectKey();
    std::unique_ptr<CBaseFoodInterface> food = factory.Alloc(key.GetType(), key);
    if (!food) continue;
    line->SetFood(std::move(food));
    label->AddLabelItem(std::move(line));
  }
  if (label->IsValid()) return true;
  errorText += label->GetErrorText();
  return false;
}

void CXMLAdvancedLabel::ReadLabelItem(const CXMLDataNode& node, CLabelItem& line) {
  int number = -1;
  if (node.GetAttribute(QStringLiteral("itemKey"), number)) line.SetItemKey(number);
  int foodKey = -1;
  int foodType = 0;
  node.GetAttribute(QStringLiteral("baseFoodKey"), foodKey);
  node.GetAttribute(QStringLiteral("baseFoodType"), foodType);
  line.SetObjectKey(ObjectKey(foodKey, 1, foodType));
  bool flag = false;
  if (node.GetAttribute(QStringLiteral("overrideRecipeSettings"), flag)) line.SetOverrideRecipeSettings(flag);
  if (node.GetAttribute(QStringLiteral("hideServingGramWeight"), flag)) line.SetHideServingSizeGramWeight(flag);
  double quantity = -1.0;
  int measureKey = -1;
  node.GetAttribute(QStringLiteral("itemQuantity"), quantity);
  node.GetAttribute(QStringLiteral("itemMeasureKey"), measureKey);
  line.SetAmount(CQuantityMeasure(quantity, measureKey));
  QString text;
  if (node.GetAttribute(QStringLiteral("itemQuantityText"), text)) line.SetAmountText(text);
  if (node.GetAttribute(QStringLiteral("itemDisplayOrder"), number)) line.SetDisplayOrder(number);
  for (const CXMLDataNode* texts : node.FindChildren(kLabelItemLanguage)) {
    int language = 0;
    if (!texts->GetAttribute(kLanguageEnum, language) || language < 1 || language > 3) continue;
    if (texts->GetAttribute(kHouseholdMeasure, text)) line.SetOwnServingSizeText(text, language);
    if (texts->GetAttribute(kServingsPerContainer, text)) line.SetOwnServingsPerContainerText(text, language);
    if (texts->GetAttribute(kAlternateName, text)) line.SetAlternateHeading(text, language);
  }
}
