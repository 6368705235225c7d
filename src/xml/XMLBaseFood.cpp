#include "xml/XMLBaseFood.h"

#include "database/StartupReads.h"

#include "database/PersistItemLookup.h"
#include "food/AuditTrail.h"
#include "food/BaseFood.h"
#include "food/BaseFoodInterface.h"
#include "food/ItemFactory.h"
#include "food/LineLoading.h"
#include "food/NutrientFormatOption.h"
#include "food/NutrientValueText.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "reference/ReferenceRecords.h"
#include "settings/ItemLoading.h"
#include "util/DateText.h"
#include "util/NumberText.h"
#include "xml/FieldSelectionList.h"
#include "xml/XMLDataNode.h"
#include "xml/XMLDates.h"

namespace {

const QString kNutrientData = QStringLiteral("nutrientData");

}  // namespace

// ---- Reading and writing whole elements ----------------------------------------------------

std::unique_ptr<CBaseFoodInterface> CXMLBaseFood::CreateItem() const {
  ObjectKey key(-1, 1, GetDataType());
  // A new item of the running program is set up as every new item of the user (owner, default
  // groups it may use, the type's defaults); the file's values are read over that.
  std::unique_ptr<CBaseFoodInterface> item;
  if (util::ItemLoading().LoadItem(Connection, key, true, true, item, true) != util::kNoItemLoader) return item;
  CBaseFoodInterfaceFactory factory;
  return factory.Alloc(GetDataType(), key);
}

bool CXMLBaseFood::ReadItem(std::unique_ptr<CBaseFoodInterface>& item, CXMLDataNode& element,
                            const daxLayer::ConnectionPtr& conn, QString& errorText) {
  if (conn) Connection = conn;
  ReadWarnings.clear();
  if (element.GetName() != GetTagName()) {
    errorText += NotOfTypeText();
    return false;
  }
  const bool created = !item;
  if (created) {
    item = CreateItem();
    if (!item) {
      errorText += CannotCreateText();
      return false;
    }
  }
  CreatedGroups.clear();
  CreatedHACCPs.clear();
  element.TakeUnreadAttributes();
  const bool ok = IsItemOfType(*item) && ReadFromNode(element, *item, errorText);
  NoteUnreadAttributes(element);
  if (!ok) {
    UndoCreatedTreeRecords();
    if (created) item.reset();
  }
  CreatedGroups.clear();
  CreatedHACCPs.clear();
  return ok;
}

bool CXMLBaseFood::ReadIntoItem(CBaseFoodInterface& item, CXMLDataNode& element) {
  if (element.GetName() != GetTagName() || !IsItemOfType(item)) return false;
  ReadWarnings.clear();
  element.TakeUnreadAttributes();
  QString ignored;
  const bool ok = ReadFromNode(element, item, ignored);
  NoteUnreadAttributes(element);
  return ok;
}

void CXMLBaseFood::NoteUnreadAttributes(CXMLDataNode& element) {
  for (const CXMLDataNode::UnreadAttribute& unread : element.TakeUnreadAttributes()) {
    QString why;
    if (unread.kind == CXMLDataNode::UnreadAttribute::Kind::Flag)
      why = QStringLiteral("is neither true nor false (nor 1 or 0)");
    else if (unread.kind == CXMLDataNode::UnreadAttribute::Kind::WholeNumber)
      why = QStringLiteral("is not a whole number");
    else if (HasThousandsLikeComma(unread.text))
      why = QStringLiteral("is not a number: its comma may part thousands or decimals");
    else
      why = QStringLiteral("is not a number");
    ReadWarnings
        << QStringLiteral("%1 %2 \"%3\" %4; it was not read.").arg(unread.element, unread.name, unread.text, why);
  }
}

bool CXMLBaseFood::ReadDateAttribute(const CXMLDataNode& node, const QString& name, SYSTEMTIME& utc,
                                     const QString& instead) {
  const QString text = node.GetAttribute(name);
  const DateTextReading reading = ReadItemDateText(text, utc);
  if (reading == DateTextReading::Date) return true;
  if (reading != DateTextReading::Blank)
    ReadWarnings << QStringLiteral("%1 %2 %3; %4.")
                        .arg(node.GetName(), name, DateTextProblem(text, reading),
                             instead.isEmpty() ? QStringLiteral("it was not read") : instead);
  return false;
}

QString CXMLBaseFood::ElementText(const CXMLDataNode& node) {
  QString shown = node.GetName();
  for (const QString& name : node.GetAttributeNames())
    shown += QStringLiteral(" %1=\"%2\"").arg(name, node.GetAttribute(name));
  return shown;
}

namespace {
QString RangeBoundText(int value) { return QString::number(value); }
QString RangeBoundText(double value) { return QString::number(value, 'g', 15); }

// A number attribute read within [low, high] (or -1, none, where noneRead): a warning names one
// outside it.
template <class Number>
bool ReadRanged(const CXMLDataNode& node, const char* name, Number& value, Number low, Number high, bool noneRead,
                QStringList& warnings) {
  Number read{};
  if (!node.GetAttribute(QLatin1String(name), read)) return false;
  if ((read < low || read > high) && !(noneRead && read == Number(-1))) {
    warnings << QStringLiteral("%1 %2 \"%3\" lies outside %4 to %5, what it holds%6; it was not read.")
                    .arg(node.GetName(), QLatin1String(name), node.GetAttribute(QLatin1String(name)),
                         RangeBoundText(low), RangeBoundText(high),
                         noneRead ? QStringLiteral(" (-1 for none)") : QString());
    return false;
  }
  value = read;
  return true;
}
}  // namespace

bool CXMLBaseFood::GetRangedAttribute(const CXMLDataNode& node, const char* name, int& value, int low, int high) {
  return ReadRanged(node, name, value, low, high, false, ReadWarnings);
}

bool CXMLBaseFood::GetRangedAttribute(const CXMLDataNode& node, const char* name, double& value, double low,
                                      double high) {
  return ReadRanged(node, name, value, low, high, false, ReadWarnings);
}

bool CXMLBaseFood::GetRangedOrNoneAttribute(const CXMLDataNode& node, const char* name, int& value, int low, int high) {
  return ReadRanged(node, name, value, low, high, true, ReadWarnings);
}

bool CXMLBaseFood::GetRangedOrNoneAttribute(const CXMLDataNode& node, const char* name, double& value, double low,
                                            double high) {
  return ReadRanged(node, name, value, low, high, true, ReadWarnings);
}

CXMLBaseFood::LineFood CXMLBaseFood::JudgeLineFood(const CXMLDataNode& node, int key, int objectType, int yieldKey,
                                                   int measureKey, QString& errorText) {
  if (!IsYieldKey(yieldKey)) {
    NoteElementNotRead(node, QStringLiteral("names yield %1, which is no yield of the program").arg(yieldKey));
    return LineFood::NotRead;
  }
  daxLayer::ConnectionPtr conn;
  if (!GetConnection(conn)) return LineFood::Read;
  CPersist::FoodAtYield found = CPersist::FoodAtYield::NoItem;
  QString lookupError;
  if (CPersist::FindFoodAtYield(conn, key, objectType, yieldKey, found, lookupError) != 0) {
    errorText +=
        QStringLiteral("The yields of the food of %1 could not be read: %2").arg(ElementText(node), lookupError);
    return LineFood::Failed;
  }
  const QString typeName = objectType == ObjRecipe ? QStringLiteral("a recipe") : QStringLiteral("an ingredient");
  // A stored food, or one the file brings further on, is the one food every column of the line
  // names (LineLoading.h): a name or a maker's code of another food, stored or the file's, or a
  // type it is not, refuses the line with both.
  if (found != CPersist::FoodAtYield::NoItem || (FileFoods && FileFoods->Holds(key))) {
    LineFoodNaming naming;
    naming.FileFoods = FileFoods;
    naming.Columns.push_back({QStringLiteral("itemKey"), CPersist::ItemLookupKind::PrimaryKey, QString::number(key)});
    for (const auto& [attribute, kind] : {std::pair{QStringLiteral("ItemName"), CPersist::ItemLookupKind::Name},
                                          std::pair{QStringLiteral("itemTarqCode"), CPersist::ItemLookupKind::TarqCode}})
      if (node.HasAttribute(attribute)) naming.Columns.push_back({attribute, kind, node.GetAttribute(attribute)});
    naming.GivenType = objectType;
    naming.TypeCaption = QStringLiteral("itemDataType");
    naming.TypeText = QString::number(objectType);
    naming.GivenYield = yieldKey;
    naming.YieldCaption = QStringLiteral("itemYieldKey");
    LineFoodFound named;
    if (NameLineFood(conn, naming, named, lookupError) != 0) {
      errorText += QStringLiteral("The food of %1 could not be read: %2").arg(ElementText(node), lookupError);
      return LineFood::Failed;
    }
    if (!named.Refusal.isEmpty()) {
      QString why = named.Refusal;
      if (why.endsWith(QLatin1Char('.'))) why.chop(1);
      if (!why.isEmpty()) why[0] = why[0].toLower();
      NoteElementNotRead(node, why);
      return LineFood::NotRead;
    }
  }
  switch (found) {
    case CPersist::FoodAtYield::NoItem:
      // An item the file holds further on is stored by then; one that neither holds would leave
      // the line pointing at no food.
      if (!FileItems || FileItems->count({key, objectType}) != 0) return LineFood::Read;
      NoteElementNotRead(node, QStringLiteral("names item %1 as %2, which neither the database nor the file holds")
                                   .arg(QString::number(key), typeName));
      return LineFood::NotRead;
    case CPersist::FoodAtYield::OtherType:
      NoteElementNotRead(node, QStringLiteral("names item %1 as %2 (itemDataType %3), which it is not")
                                   .arg(QString::number(key), typeName, QString::number(objectType)));
      return LineFood::NotRead;
    case CPersist::FoodAtYield::NoYield:
      NoteElementNotRead(node, QStringLiteral("names its food at yield %1 (%2), which the food does not have")
                                   .arg(QString::number(yieldKey), GetYieldInfo(yieldKey).GetName()));
      return LineFood::NotRead;
    case CPersist::FoodAtYield::Held:
      break;
  }
  // A weight weighs any food; another measure is one the food holds at the yield, as its window
  // offers it, or the line would weigh nothing that can be told.
  const CMeasureInfo measure = GetMeasureInfo(measureKey);
  if (measure.GetMeasureType() == 1) return LineFood::Read;
  ObjectKey foodKey(key, yieldKey, objectType);
  int status = FactoryNotRun;
  CBaseFoodInterfaceFactory factory;
  const std::unique_ptr<CBaseFoodInterface> food = factory.AllocAndLoadFromDB(foodKey, false, conn, &status, nullptr);
  if (!food || status != FactoryDone || !factory.GetErrorText().isEmpty()) {
    errorText += QStringLiteral("The food of %1 did not load: %2").arg(ElementText(node), factory.GetErrorText());
    return LineFood::Failed;
  }
  if (food->IsMeasureAllowed(measure)) return LineFood::Read;
  NoteElementNotRead(node, QStringLiteral("names measure %1 (%2), which its food does not have at yield %3")
                               .arg(QString::number(measureKey), measure.GetName(), QString::number(yieldKey)));
  return LineFood::NotRead;
}

bool CXMLBaseFood::AmountTextReads(const CXMLDataNode& node, double quantity, const QString& text) {
  const QString given = node.GetAttribute(QStringLiteral("itemQuantity"));
  double typed = -1.0;
  if (!ParseQuantity(text, typed)) {
    ReadWarnings << QStringLiteral("%1 itemQuantityText \"%2\" is not a quantity of 0 or more; %3.")
                        .arg(node.GetName(), text,
                             given.isEmpty() ? QStringLiteral("it was not read")
                                             : QStringLiteral("the itemQuantity \"%1\" was read").arg(given));
    return false;
  }
  if (typed != quantity)
    ReadWarnings << QStringLiteral(
                        "%1 itemQuantity \"%2\" is not the quantity of its itemQuantityText \"%3\"; the "
                        "text was read.")
                        .arg(node.GetName(), given, text);
  return true;
}

void CXMLBaseFood::NoteElementNotRead(const CXMLDataNode& node, const QString& why) {
  // An attribute that does not read is said on its own, which says why.
  if (node.HasUnreadAttribute()) return;
  ReadWarnings << QStringLiteral("%1 %2; it was not read.").arg(ElementText(node), why);
}

bool CXMLBaseFood::AddItemElement(CBaseFoodInterface* item, CXMLDataNode* parent) {
  if (!item || !parent || !IsItemOfType(*item)) return false;
  auto element = std::make_unique<CXMLDataNode>(GetTagName());
  if (!WriteToNode(*element, *item)) return false;
  parent->AddChild(std::move(element));
  return true;
}

// ---- The common part -------------------------------------------------------------------------

void CXMLBaseFood::LoadNamedLists() {
  // Products and suppliers travel by name: the lists are read afresh once by each reader and
  // writer, so that one another program added since the program read them is found by its name
  // (and written under it), not taken for none.
  // A list that could not be read is no list without the name: the run stops (the import at its
  // element, the export before it writes its file).
  daxLayer::ConnectionPtr conn;
  if (NamedListsLoaded || !GetConnection(conn)) return;
  daxLayer::NeedRead(conn, QStringLiteral("the product list"), {QStringLiteral("ProductCode")},
                     [&](QString& error) { return LoadProductList(conn, error); });
  daxLayer::NeedRead(conn, QStringLiteral("the supplier list"), {QStringLiteral("Supplier")},
                     [&](QString& error) { return LoadSupplierList(conn, error); });
  NamedListsLoaded = true;
}

bool CXMLBaseFood::WriteToNode(CXMLDataNode& element, CBaseFoodInterface& item) {
  element.SetName(GetTagName());
  element.SetAttribute(QStringLiteral("version"), GetVersion());
  WriteOwnerName(element, item);
  element.SetAttribute(QStringLiteral("description"), item.GetName(NameKindName));
  element.SetAttribute(QStringLiteral("commonName"), item.GetName(NameKindCommon));
  element.SetAttribute(QStringLiteral("primaryKey"), item.GetKey());
  element.SetAttribute(QStringLiteral("nutrientRefNum"), item.GetNutrientRefNum());
  element.SetAttribute(QStringLiteral("tarqCode"), item.GetTarqCode());
  element.SetAttribute(QStringLiteral("userCode"), item.GetUserCode());
  element.SetAttribute(QStringLiteral("usdaCode"), item.GetUSDACode());
  // The item's own value (-1 when it has none), never one computed from its ingredients: read
  // back, a computed value would become the item's own and stop following its ingredients.
  bool stored = false;
  element.SetAttribute(QStringLiteral("glycemicIndex"),
                       item.GetGlycemicIndex(CNutrientFormatOption::kStoredOnly, stored));
  if (!item.GetMemo().isEmpty()) {
    CXMLDataNode* memo = element.AddChild(QStringLiteral("memo"));
    memo->SetText(item.GetMemo());
    memo->SetCData(true);
  }
  LoadNamedLists();
  if (item.GetProductKey() >= 0)
    element.SetAttribute(QStringLiteral("product"), GetProductInfo(item.GetProductKey()).GetProductName());
  if (item.GetSupplierKey() >= 0)
    element.SetAttribute(QStringLiteral("supplier"), GetSupplierInfo(item.GetSupplierKey()).GetSupplierName());
  SYSTEMTIME date;
  item.GetCreateDate(date, false);
  element.SetAttribute(QStringLiteral("createDate"), FormatItemDate(date));
  item.GetModifyDate(date, false);
  element.SetAttribute(QStringLiteral("modifyDate"), FormatItemDate(date));
  WriteGroupData(element, item);
  WriteYields(element, item);
  AppendAuditList(element, item);
  if (item.HasLabelOption()) WriteLabelOption(element, item);
  WriteIngredientStatement(element, item);
  if (item.HasPageLayouts()) WritePageLayouts(element, item);
  WriteBarcodeData(element, item);
  return true;
}

bool CXMLBaseFood::ReadFromNode(CXMLDataNode& element, CBaseFoodInterface& item, QString& errorText) {
  ReadVersion = element.GetAttribute(QStringLiteral("version"));
  QString text;
  int number = 0;
  if (element.GetAttribute(QStringLiteral("description"), text)) item.SetName(text);
  if (element.GetAttribute(QStringLiteral("commonName"), text)) item.SetCommonName(text);
  // The codes are -1 (none) or more: one below is no code, said as such.
  const auto code = [&](const char* name, void (CBaseFoodInterface::*set)(int)) {
    int read = 0;
    if (!element.GetAttribute(QLatin1String(name), read)) return;
    if (read < -1) {
      ReadWarnings << QStringLiteral("%1 %2 \"%3\" lies below -1, the least a code holds; it was not read.")
                          .arg(element.GetName(), QLatin1String(name), element.GetAttribute(QLatin1String(name)));
      return;
    }
    (item.*set)(read);
  };
  code("tarqCode", &CBaseFoodInterface::SetTarqCode);
  if (element.GetAttribute(QStringLiteral("primaryKey"), number)) item.SetKey(number);
  if (element.GetAttribute(QStringLiteral("nutrientRefNum"), number)) item.SetNutrientRefNum(number);
  if (element.GetAttribute(QStringLiteral("userCode"), text)) item.SetUserCode(text);
  code("usdaCode", &CBaseFoodInterface::SetUSDACode);
  // A date that does not read leaves the item's date as it is (a new item's the time of the
  // import), and is said.
  SYSTEMTIME date;
  if (ReadDateAttribute(element, QStringLiteral("createDate"), date)) item.SetCreateDate(date);
  if (ReadDateAttribute(element, QStringLiteral("modifyDate"), date)) item.SetModifyDate(date);
  if (const CXMLDataNode* memo = element.FindChild(QStringLiteral("memo"))) item.SetMemo(memo->GetText());
  // The glycemic index is read as the nutrient values are, as the delimited files give it.
  double index = -1.0;
  if (ReadNutrientText(element.GetAttribute(QStringLiteral("glycemicIndex")),
                       element.GetName() + QStringLiteral(" glycemicIndex"), index))
    item.SetGlycemicIndex(index);
  ReadOwnerName(element, item, errorText);
  daxLayer::ConnectionPtr conn;
  if (GetConnection(conn)) {
    LoadNamedLists();
    QString lookupError;
    if (element.GetAttribute(QStringLiteral("product"), text)) {
      const CProductInfo product = FindOrAddProduct(conn, text, lookupError);
      if (product.GetProductKey() >= 0 && product.GetProductName().compare(text.trimmed(), Qt::CaseInsensitive) == 0) {
        item.SetProductKey(product.GetProductKey());
        if (GetProductInfo(product.GetProductKey()).GetProductKey() != product.GetProductKey()) AddProductInfo(product);
      }
    }
    if (element.GetAttribute(QStringLiteral("supplier"), text)) {
      const CSupplierInfo supplier = FindOrAddSupplier(conn, text, lookupError);
      if (supplier.GetSupplierKey() >= 0 &&
          supplier.GetSupplierName().compare(text.trimmed(), Qt::CaseInsensitive) == 0) {
        item.SetSupplierKey(supplier.GetSupplierKey());
        if (GetSupplierInfo(supplier.GetSupplierKey()).GetSupplierKey() != supplier.GetSupplierKey())
          AddSupplierInfo(supplier);
      }
    }
  }
  ReadLabelOption(element, item);
  // A full item element always carries its statements and groups; an update record only those
  // its field selection chose, and what it does not carry stays as it is.
  if (element.FindChild(QStringLiteral("ingredientStmt"))) ReadIngredientStatement(element, item, false, errorText);
  if (item.HasPageLayouts()) ReadPageLayouts(element, item);
  ReadBarcodeData(element, item);
  // A group path that is not read fails the item: an item without one of its groups would say
  // other allergens than the file's, and the database keeps the item as it was instead.
  bool groupsRead = true;
  if (const CXMLDataNode* groups = element.FindChild(QStringLiteral("GroupData"))) {
    item.ClearGroups();
    for (CXMLDataNode* group : groups->FindChildren(QStringLiteral("Group")))
      groupsRead = ReadGroupPath(*group, item, errorText) && groupsRead;
  }
  for (CXMLDataNode* yield : element.FindChildren(QStringLiteral("Yield"))) ReadYield(*yield, item);
  ReadAuditList(element, item);
  ReadVersion.clear();
  return groupsRead;
}

// ---- Nutrient values -------------------------------------------------------------------------

bool CXMLBaseFood::WritesProtectedValues(const CBaseFoodInterface& item) {
  return item.IsTarqItem() || item.IsInGroup(kProtectedGroupKey);
}

bool CXMLBaseFood::WriteNutrientData(CXMLDataNode& element, CBaseFoodInterface& item) {
  const bool protect = WritesProtectedValues(item);
  for (int i = 0; i < GetNutrientCount(); ++i) {
    const CNutrientInfo nutrient = GetNutrientInfoAt(i);
    const int key = nutrient.GetNutrientKey();
    CNutrientFormatOption request(1.0, CQuantityMeasure::kWholeItemKey, CNutrientFormatOption::kApplyBoth,
                                  CNutrientFormatOption::kStoredElseComputed);
    double value = item.GetNutrientValue(key, request);
    if (value == -1.0 || nutrient.IsCalculated()) continue;
    if (protect) value = EncodeNutrientValue(value);
    CXMLDataNode* data = element.AddChild(kNutrientData);
    data->SetAttribute(QStringLiteral("nutrientId"), key);
    data->SetAttribute(QStringLiteral("value"), value);
    NoteUserNutrient(key);
  }
  return true;
}

bool CXMLBaseFood::ReadNutrientText(const QString& text, const QString& named, double& value) {
  value = -1.0;
  if (TrimNumberText(text).isEmpty()) return false;
  // Read as every number of the file is; -1 is the writers' mark of no value. Any other text that
  // is no number of 0 or more is no value, with the warning of every import.
  double read = -1.0;
  const bool number = ParseSignedQuantity(text, read);
  if (number && read == -1.0) return false;
  // "-0" is no value either, as the delimited and text imports read it: a sign there says the
  // text is not what the writers write.
  if (!number || read < 0.0 || (read == 0.0 && text.trimmed().startsWith(QLatin1Char('-')))) {
    ReadWarnings << named + QLatin1Char(' ') + NutrientTextNoNumber(text);
    return false;
  }
  value = read;
  return true;
}

bool CXMLBaseFood::ReadNutrientValue(const CXMLDataNode& child, int key, double& value) {
  return ReadNutrientText(child.GetAttribute(QStringLiteral("value")), GetNutrientInfo(key).GetName(), value);
}

bool CXMLBaseFood::IsReadableNutrient(const CXMLDataNode& child, int& key, bool calculatedRead) {
  key = -1;
  if (!child.GetAttribute(QStringLiteral("nutrientId"), key)) return false;
  QString why;
  if (!HasNutrientInfo(key))
    why = QStringLiteral("names no nutrient of the program");
  else if (!calculatedRead && GetNutrientInfo(key).IsCalculated())
    why =
        QStringLiteral("names %1, which the program calculates from other values").arg(GetNutrientInfo(key).GetName());
  if (why.isEmpty()) return true;
  NoteElementNotRead(child, why);
  return false;
}

bool CXMLBaseFood::ReadNutrientData(CXMLDataNode& child, CBaseFoodInterface& item) {
  int key = -1;
  if (!IsReadableNutrient(child, key)) return false;
  double value = -1.0;
  if (!ReadNutrientValue(child, key, value)) return true;
  // Decoded exactly where the writer encoded. The stored form is a real number, so it is read
  // as one.
  if (WritesProtectedValues(item)) value = DecodeNutrientValue(value);
  if (value == -1.0) return true;
  return item.SetNutrientValue(key, value);
}

bool CXMLBaseFood::WriteCost(CXMLDataNode& element, CBaseFoodInterface& item) {
  if (!item.HasCost()) return false;
  return WriteCostElement(element, item.GetCost());
}

// ---- Audit trail -----------------------------------------------------------------------------

void CXMLBaseFood::AppendAuditList(CXMLDataNode& element, CBaseFoodInterface& item) {
  CAuditHandler& audits = item.GetAuditHandler();
  const int count = audits.GetAuditCount();
  daxLayer::ConnectionPtr conn;
  if (count < 0 || !GetConnection(conn)) return;
  CXMLDataNode* list = element.AddChild(QStringLiteral("auditList"));
  for (int i = 0; i < count; ++i) {
    const CAuditEntry entry = audits.GetAudit(i);
    CXMLDataNode* node = list->AddChild(QStringLiteral("auditEntry"));
    node->SetAttribute(QStringLiteral("auditKey"), entry.GetPrimaryKey());
    node->SetAttribute(QStringLiteral("auditOwnerName"), entry.GetOwnerName());
    node->SetAttribute(QStringLiteral("auditDateTime"), FormatItemDate(entry.GetModifyDate()));
    node->SetText(entry.GetComment());
    node->SetCData(true);
  }
}

void CXMLBaseFood::ReadAuditList(CXMLDataNode& element, CBaseFoodInterface& item) {
  CAuditHandler& audits = item.GetAuditHandler();
  const CXMLDataNode* list = element.FindChild(QStringLiteral("auditList"));
  if (!audits.IsAuditOn() || !list) return;
  for (CXMLDataNode* node : list->FindChildren(QStringLiteral("auditEntry"))) {
    int key = 0;
    QString owner;
    if (!node->GetAttribute(QStringLiteral("auditKey"), key) ||
        !node->GetAttribute(QStringLiteral("auditOwnerName"), owner)) {
      ReadWarnings << QStringLiteral("auditEntry without its auditKey or auditOwnerName; it was not imported.");
      continue;
    }
    // An entry whose date does not read keeps what it says, dated as the import.
    SYSTEMTIME utc = platform::NowUtc();
    const QString instead =
        QStringLiteral("the entry was imported dated %1").arg(FormatSystemDate(UTCToLocalTime(utc)));
    if (node->GetAttribute(QStringLiteral("auditDateTime")).trimmed().isEmpty())
      ReadWarnings << QStringLiteral("auditEntry has no auditDateTime; %1.").arg(instead);
    else
      ReadDateAttribute(*node, QStringLiteral("auditDateTime"), utc, instead);
    // An entry of a file keeps its date (a stored entry is written with its own) and says that
    // it came with the file.
    QString comment = node->GetText();
    if (!comment.startsWith(QLatin1String(kImportedAuditMark))) comment.prepend(QLatin1String(kImportedAuditMark));
    CAuditEntry entry(key, utc, owner, comment);
    entry.SetStored(true);
    audits.AddAudit(entry);
  }
  daxLayer::ConnectionPtr conn;
  if (audits.GetAuditCount() > 0 && GetConnection(conn)) {
    QString ignored;
    audits.SaveAudits(conn, item.GetKey(), ignored);
  }
}

// ---- Update records --------------------------------------------------------------------------

bool CXMLBaseFood::WriteUpdateRecord(CBaseFoodInterface* item, CXMLDataNode* parent,
                                     const CFieldSelectionList* fields) {
  if (!item || !parent) return false;
  auto element = std::make_unique<CXMLDataNode>(GetTagName());
  element->SetAttribute(QStringLiteral("primaryKey"), item->GetKey());
  element->SetAttribute(QStringLiteral("nutrientRefNum"), item->GetNutrientRefNum());
  element->SetAttribute(QStringLiteral("recordType"), "update");
  element->SetAttribute(QStringLiteral("tarqCode"), item->GetTarqCode());
  element->SetAttribute(QStringLiteral("usdaCode"), item->GetUSDACode());
  SYSTEMTIME date;
  item->GetModifyDate(date, false);
  element->SetAttribute(QStringLiteral("modifyDate"), FormatItemDate(date));
  auto chosen = [fields](int id) { return fields && fields->IsSelected(id); };
  if (chosen(FieldDescription)) element->SetAttribute(QStringLiteral("description"), item->GetName(NameKindName));
  if (chosen(FieldCommonName)) element->SetAttribute(QStringLiteral("commonName"), item->GetName(NameKindCommon));
  if (chosen(FieldUserCode)) element->SetAttribute(QStringLiteral("userCode"), item->GetUserCode());
  if (chosen(FieldSupplier) && item->GetSupplierKey() >= 0)
    element->SetAttribute(QStringLiteral("supplier"), GetSupplierInfo(item->GetSupplierKey()).GetSupplierName());
  if (chosen(FieldProduct) && item->GetProductKey() >= 0)
    element->SetAttribute(QStringLiteral("product"), GetProductInfo(item->GetProductKey()).GetProductName());
  if (chosen(FieldNotes) && !item->GetMemo().isEmpty()) {
    CXMLDataNode* memo = element->AddChild(QStringLiteral("memo"));
    memo->SetText(item->GetMemo());
    memo->SetCData(true);
  }
  if (chosen(FieldNutrientData)) WriteNutrientData(*element, *item);
  if (chosen(FieldGroups)) WriteGroupData(*element, *item);
  if (chosen(FieldYields)) WriteYields(*element, *item);
  if (chosen(FieldCost)) WriteCost(*element, *item);
  parent->AddChild(std::move(element));
  return true;
}
