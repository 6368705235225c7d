#include "xml/FoodlistDocumentReportCutCopyPasteHandler.h"

#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "food/QuantityMeasure.h"
#include "platform/Prompt.h"
#include "util/LongVector.h"
#include "xml/ClipboardReportHandler.h"
#include "xml/ItemClipboard.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLDataNode.h"

namespace clipboard {

namespace {

const QString kFailedToOpen = QStringLiteral("Clipboard failed to open.");

}  // namespace

bool CFoodlistDocumentReportCutCopyPasteHandler::CanPaste() { return ClipboardHasItemData(); }

QByteArray CFoodlistDocumentReportCutCopyPasteHandler::BuildRowsText(IClipboardReportHandler& handler) {
  CXMLDataNode root(QStringLiteral("root"));
  WriteRows(handler, root);
  return CXMLDataDocument::GetXML(root);
}

QByteArray CFoodlistDocumentReportCutCopyPasteHandler::CopyRows(IClipboardReportHandler& handler) {
  const QByteArray text = BuildRowsText(handler);
  PutOnClipboard(text);
  return text;
}

bool CFoodlistDocumentReportCutCopyPasteHandler::PutOnClipboard(const QByteArray& text) {
  if (PutItemDataOnClipboard(text)) return true;
  platform::ShowMessage(kFailedToOpen, platform::PromptIcon::Warning);
  return false;
}

bool CFoodlistDocumentReportCutCopyPasteHandler::GetFromClipboard(QByteArray& text) {
  text.clear();
  if (GetItemDataFromClipboard(text)) return true;
  platform::ShowMessage(kFailedToOpen, platform::PromptIcon::Warning);
  return false;
}

void CFoodlistDocumentReportCutCopyPasteHandler::PasteText(IClipboardReportHandler& handler, const QByteArray& text,
                                                           CLongVector& pastedKeys, int insertPosition) {
  // Text over our cap is never parsed; the reader refuses DTDs and with them any entity.
  if (!text.isEmpty() && text.size() <= kMaxClipboardBytes) {
    CXMLDataNode root(QStringLiteral("root"));
    CXMLDataDocument document;
    QString errorText;
    if (document.LoadBytes(text, &root, {QStringLiteral("*")}, errorText))
      PasteElements(handler, root, pastedKeys, insertPosition);
  }
  handler.UpdateViews(kPasteUpdateHint);
}

void CFoodlistDocumentReportCutCopyPasteHandler::WriteRows(IClipboardReportHandler& handler, CXMLDataNode& root) {
  const int count = handler.GetSelectedCount();
  for (int i = 0; i < count; ++i)
    if (CFoodlistItem* item = handler.GetSelectedItem(i)) WriteRow(*item, root, i);
}

void CFoodlistDocumentReportCutCopyPasteHandler::WriteRow(CFoodlistItem& item, CXMLDataNode& parent, int) {
  const int type = item.GetKeyType();
  if (type == ObjIngredient || type == ObjRecipe) WriteItemElement(item, parent);
}

void CFoodlistDocumentReportCutCopyPasteHandler::WriteItemElement(const CFoodlistItem& item, CXMLDataNode& parent) {
  CXMLDataNode* element = parent.AddChild(QStringLiteral("Item"));
  const ObjectKey key = item.GetObjectKey();
  element->SetAttribute(QStringLiteral("itemDataType"), key.GetType());
  element->SetAttribute(QStringLiteral("itemKey"), key.GetKey());
  element->SetAttribute(QStringLiteral("itemYieldKey"), key.GetYieldKey());
  element->SetAttribute(QStringLiteral("itemQuantityText"), item.GetAmountQuantity().GetExactText());
  element->SetAttribute(QStringLiteral("itemMeasureKey"), item.GetAmountMeasureKey());
  element->SetAttribute(QStringLiteral("mealType"), item.GetMealKeyType());
  element->SetAttribute(QStringLiteral("itemMemo"), item.GetNote());
}

void CFoodlistDocumentReportCutCopyPasteHandler::PasteElements(IClipboardReportHandler& handler, CXMLDataNode& root,
                                                               CLongVector& pastedKeys, int insertPosition) {
  // Lines dropped together at one position keep their order: the i-th goes to position + i.
  int linesPlaced = 0;
  for (int i = 0; i < root.GetChildCount(); ++i) {
    CXMLDataNode& element = *root.GetChildAt(i);
    const QString name = element.GetName();
    int result = -1;
    if (name == QLatin1String("IntakeDay")) {
      result = PasteIntakeDay(handler, element);
    } else if (name == QLatin1String("Meal")) {
      result = PasteMeal(handler, element);
    } else if (name == QLatin1String("Item")) {
      result = PasteItem(handler, element, insertPosition < 0 ? insertPosition : insertPosition + linesPlaced);
      if (result != -1) {
        ++linesPlaced;
        if (handler.IsRecordingDrops()) handler.RecordDroppedItem(result);
      }
    }
    pastedKeys.Add(result);
  }
}

int CFoodlistDocumentReportCutCopyPasteHandler::IntAttribute(const CXMLDataNode& element, const QString& name) {
  int value = 0;
  element.GetAttribute(name, value);
  return value;
}

CFoodlistItem* CFoodlistDocumentReportCutCopyPasteHandler::PasteItemElement(IClipboardReportHandler& handler,
                                                                            const CXMLDataNode& element,
                                                                            int mealKeyType, int intakeKey,
                                                                            int insertPosition) {
  const ObjectKey key(IntAttribute(element, QStringLiteral("itemKey")),
                      IntAttribute(element, QStringLiteral("itemYieldKey")),
                      IntAttribute(element, QStringLiteral("itemDataType")));
  CQuantityMeasure amount;
  amount.SetQuantityText(element.GetAttribute(QStringLiteral("itemQuantityText")));
  // An empty measure key names no measure at all.
  if (!element.GetAttribute(QStringLiteral("itemMeasureKey")).isEmpty())
    amount.SetMeasureKey(IntAttribute(element, QStringLiteral("itemMeasureKey")));

  std::unique_ptr<CFoodlistItem> line = handler.CreateItem(key, amount, 0);
  if (!line) return nullptr;
  if (mealKeyType != -1 && intakeKey != -1) {
    line->SetMealKeyType(mealKeyType);
    line->SetIntakeKey(intakeKey);
  }
  line->SetNote(element.GetAttribute(QStringLiteral("itemMemo")));
  if (line->IsFoodlist())
    if (CFoodlist* nested = line->GetFoodlist()) nested->AssignNewItemKeys();

  CFoodlist* list = handler.GetFoodlist();
  if (!list) return nullptr;
  CFoodlistItem* made = line.get();
  const bool added = insertPosition < 0 ? list->AddItem(line, 0) : list->AddItem(line, 1, insertPosition);
  // A line the list refused stays with us and goes with `line`.
  return added && !line ? made : nullptr;
}

CFoodlistItem* CFoodlistDocumentReportCutCopyPasteHandler::PasteMealItems(IClipboardReportHandler& handler,
                                                                          const CXMLDataNode& meal, int intakeKey) {
  CFoodlistItem* last = nullptr;
  for (int i = 0; i < meal.GetChildCount(); ++i) {
    const CXMLDataNode& child = *meal.GetChildAt(i);
    last = PasteItemElement(handler, child, IntAttribute(child, QStringLiteral("mealType")), intakeKey, -1);
  }
  return last;
}

CFoodlistItem* CFoodlistDocumentReportCutCopyPasteHandler::PasteDayMeals(IClipboardReportHandler& handler,
                                                                         const CXMLDataNode& day, int intakeKey) {
  CFoodlistItem* last = nullptr;
  for (int i = 0; i < day.GetChildCount(); ++i) last = PasteMealItems(handler, *day.GetChildAt(i), intakeKey);
  return last;
}

}  // namespace clipboard
