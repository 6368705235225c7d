/*
 * Moves a label between its object and an XML element, with the base class handling the part
 * common to all items. Writing adds the barcode text and one element per product line. Reading
 * goes the other way: the label is first given an option and page layouts, the common part is
 * read, and then each line is read into a fresh CLabelItem, judged, given its food and added. One
 * refused line refuses the label, though reading goes on so that the log names the others too.
 */
#include "xml/XMLAdvancedLabel.h"

#include "food/BarcodeData.h"
#include "food/ItemFactory.h"
#include "label/Label.h"
#include "label/LabelItem.h"
#include "labeloptions/LabelOption.h"
#include "settings/ItemLoading.h"
#include "settings/LabelPageLayout.h"
#include "util/NumberText.h"
#include "xml/XMLDataNode.h"

namespace {

// Shared by the writer, the reader and the judge, so that a changed name changes in all three.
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
    // The option may be null; the label then stays without one, and the page layouts below are
    // made for element type 0.
    if (option) option->SetDefaultNutrientLines();
    label.SetLabelOption(std::move(option));
  }
  // Comes after the option because the default page objects depend on its element type.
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
  // The cast yields null for an item that is no label, and nothing is written then.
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
  // Written only when there is text: its mere presence makes JudgeLabelLine go by the text instead
  // of itemQuantity.
  if (amount.GetQuantityValue().HasText()) {
    const QString text = amount.GetQuantityValue().GetText();
    if (!text.isEmpty()) node->SetAttribute(QStringLiteral("itemQuantityText"), text);
  }
  node->SetAttribute(QStringLiteral("itemDisplayOrder"), line.GetDisplayOrder());
  // Languages 1 to 3 are the range the reader accepts; a fourth would have to be allowed in
  // JudgeLabelLine and ReadLabelItem as well, or the label would be refused when read back.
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
  // Must precede the base class's read, which reads page layouts only into an item that already
  // has them.
  if (!label->HasLabelOption() || !label->HasPageLayouts()) PrepareNewLabel(*label);
  if (!CXMLBaseFood::ReadFromNode(element, item, errorText)) return false;
  // Comes after the common part, so this text replaces a barcode set there.
  if (const CXMLDataNode* barcodeNode = element.FindChild(QStringLiteral("barcodeString"))) {
    CBarcodeData barcode;
    barcode.SetFromDataString(barcodeNode->GetText());
    label->SetBarcodeData(barcode);
  }
  const std::vector<CXMLDataNode*> lines = element.FindChildren(kLabelItem);
  // The old lines go before the new ones are judged, so after a later false return the item in
  // memory no longer holds them.
  if (!lines.empty()) label->DeleteAllLabelItems();
  // A label without one of its lines would show other figures than the file's: a line that is
  // not read refuses the label, as the recipe's lines refuse their recipe.
  int unread = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    auto line = std::make_unique<CLabelItem>(-1, -1, 0);
    line->Initialize();
    ReadLabelItem(*lines[i], *line);
    // A line without the key of its recipe would get a new key that names no item: the label
    // would point at nothing.
    if (line->GetObjectKey().GetKey() <= 0) {
      // The number shown counts from 1: the first element, i = 0, is "Label item 1". The line is
      // not counted in unread.
      errorText += QStringLiteral("Label item %1 has no base food key and was skipped. ").arg(i + 1);
      continue;
    }
    // Inside this switch, break goes on with the line while continue moves to the next one. A
    // failed lookup ends the read at once, since it tells nothing about the line.
    switch (JudgeLabelLine(*lines[i], errorText)) {
      case LineFood::Read:
        break;
      case LineFood::NotRead:
        ++unread;
        continue;
      case LineFood::Failed:
        return false;
    }
    if (!line->IsValid()) continue;
    CBaseFoodInterfaceFactory factory;
    ObjectKey key = line->GetObjectKey();
    // The food is made from its type and key alone, as its own element may come further on in the
    // file.
    std::unique_ptr<CBaseFoodInterface> food = factory.Alloc(key.GetType(), key);
    if (!food) continue;
    line->SetFood(std::move(food));
    label->AddLabelItem(std::move(line));
  }
  // With 2 of 5 lines refused, the other 3 are already in the label, but it is still refused as a
  // whole.
  if (unread > 0) {
    errorText += QStringLiteral(
                     "The label is not imported: %1 of its lines, named in this log, are no line it can hold, and "
                     "without them it would show other figures than the file's.")
                     .arg(unread);
    return false;
  }
  if (label->IsValid()) return true;
  errorText += label->GetErrorText();
  return false;
}

// Checks what the element itself shows before asking the database, and returns at the first reason
// found. NoteElementNotRead stays silent for an element with an unreadable attribute, which gets a
// warning of its own; the line is NotRead all the same.
CXMLBaseFood::LineFood CXMLAdvancedLabel::JudgeLabelLine(const CXMLDataNode& node, QString& errorText) {
  int foodType = 0;
  node.GetAttribute(QStringLiteral("baseFoodType"), foodType);
  if (foodType != ObjIngredient && foodType != ObjRecipe) {
    NoteElementNotRead(node, QStringLiteral("is no line the label can hold: its baseFoodType, the type of its food, "
                                            "is 1 (an ingredient) or 2 (a recipe)"));
    return LineFood::NotRead;
  }
  // The quantity the line takes: its typed text's when there is one, else itemQuantity's. One
  // below 0 is none the line can hold (it kept its own quantity without a word).
  QString text;
  double quantity = 0.0;
  const bool typed = node.GetAttribute(QStringLiteral("itemQuantityText"), text);
  // A text of "2" passes even beside an itemQuantity of -1, while -1 without a text is refused. A
  // line with neither attribute passes. The negated comparison also refuses a value that is not a
  // number.
  if ((typed && !ParseQuantity(text, quantity)) ||
      (!typed && node.GetAttribute(QStringLiteral("itemQuantity"), quantity) && !(quantity >= 0.0))) {
    NoteElementNotRead(node, QStringLiteral("is no line the label can hold: a quantity of 0 or more"));
    return LineFood::NotRead;
  }
  for (const CXMLDataNode* texts : node.FindChildren(kLabelItemLanguage)) {
    int language = 0;
    // An element that names no language is passed over, as ReadLabelItem does; one whose language
    // is 4 or does not read refuses the line.
    if (!texts->HasAttribute(kLanguageEnum)) continue;
    if (texts->GetAttribute(kLanguageEnum, language) && language >= 1 && language <= 3) continue;
    NoteElementNotRead(
        *texts, QStringLiteral("holds texts of no language a label line has: its %1 is 1, 2 or 3").arg(kLanguageEnum));
    return LineFood::NotRead;
  }
  int foodKey = -1, measureKey = -1;
  node.GetAttribute(QStringLiteral("baseFoodKey"), foodKey);
  node.GetAttribute(QStringLiteral("itemMeasureKey"), measureKey);
  // Yield 1 is the yield ReadLabelItem puts in the line's key, so the two must stay the same.
  // Without a connection the lookup is left out and the line counts as read.
  return JudgeLineFood(node, foodKey, foodType, 1, measureKey, errorText);
}

// Takes the values over without judging them; the caller must pass the same element to
// JudgeLabelLine before it keeps the line.
void CXMLAdvancedLabel::ReadLabelItem(const CXMLDataNode& node, CLabelItem& line) {
  int number = -1;
  if (node.GetAttribute(QStringLiteral("itemKey"), number)) line.SetItemKey(number);
  int foodKey = -1;
  int foodType = 0;
  node.GetAttribute(QStringLiteral("baseFoodKey"), foodKey);
  node.GetAttribute(QStringLiteral("baseFoodType"), foodType);
  // Set even when the key is missing: it is then -1, which ReadFromNode catches by its test for 0
  // or less.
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
  // Must follow SetAmount, because the text is part of the amount and would be replaced with it.
  if (node.GetAttribute(QStringLiteral("itemQuantityText"), text)) line.SetAmountText(text);
  if (node.GetAttribute(QStringLiteral("itemDisplayOrder"), number)) line.SetDisplayOrder(number);
  for (const CXMLDataNode* texts : node.FindChildren(kLabelItemLanguage)) {
    int language = 0;
    if (!texts->GetAttribute(kLanguageEnum, language) || language < 1 || language > 3) continue;
    // Each text is set only when its attribute is there, so a missing one leaves the line's text
    // as Initialize made it.
    if (texts->GetAttribute(kHouseholdMeasure, text)) line.SetOwnServingSizeText(text, language);
    if (texts->GetAttribute(kServingsPerContainer, text)) line.SetOwnServingsPerContainerText(text, language);
    if (texts->GetAttribute(kAlternateName, text)) line.SetAlternateHeading(text, language);
  }
}
