/*
 * Builds one element tree in memory from items and saves it as an interchange file. Items go
 * through the writer that the factory gives for their key type; AddItem then defines the user
 * nutrients this writer reports, directly behind the item's element. Foodlists are walked
 * recursively, their recipes and foods loaded by key from the database. The adding methods only
 * extend the shared root, so SaveToFile comes after them. For reading, nutrient elements become
 * definitions again under the same key limit that applies in writing.
 */
#include "xml/XMLImportExport.h"

#include <set>

#include "food/BaseFoodInterface.h"
#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "food/ItemFactory.h"
#include "person/Person.h"
#include "platform/SystemInfo.h"
#include "reference/ReferenceLists.h"
#include "settings/Product.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLNodeNames.h"

namespace {

const QString kNutrient = QStringLiteral("nutrient");

}  // namespace

CXMLImportExport::CXMLImportExport() = default;

void CXMLImportExport::AddUserNutrients() {
  CXMLDataNode* node = Root.AddChild(xml::kNutrientNode);
  // Passes every nutrient of the list and leaves it to AddNutrientDefinition to drop those that
  // are not user nutrients.
  for (int i = 0; i < GetNutrientCount(); ++i) AddNutrientDefinition(GetNutrientInfoAt(i).GetNutrientKey(), node);
}

void CXMLImportExport::AddNutrientDefinition(int nutrientKey, CXMLDataNode* parent) {
  // The limit itself is excluded: 2000000 writes nothing, 2000001 is written if the nutrient list
  // knows it. The lookup below relies on this check.
  if (nutrientKey <= 2000000 || !parent || !HasNutrientInfo(nutrientKey)) return;
  const CNutrientInfo nutrient = GetNutrientInfo(nutrientKey);
  CXMLDataNode* node = parent->AddChild(kNutrient);
  node->SetAttribute(QStringLiteral("nutrientKey"), nutrientKey);
  node->SetAttribute(QStringLiteral("fullName"), nutrient.GetName());
  node->SetAttribute(QStringLiteral("abbrName"), nutrient.GetAbbreviatedName());
  node->SetAttribute(QStringLiteral("unitOfMeasure"), nutrient.GetUnitOfMeasure());
  node->SetAttribute(QStringLiteral("nutrientCategory"), nutrient.GetPrimaryGroup());
}

bool CXMLImportExport::AddItem(CBaseFoodInterface* item, const daxLayer::ConnectionPtr& conn, QString& errorText) {
  if (!item) return false;
  CXMLBaseFood* writer = Factory.GetXMLBaseFood(item->GetKeyType(), conn);
  if (!writer) {
    errorText += QStringLiteral("Items of this kind cannot be written to an XML file. ");
    return false;
  }
  if (!writer->AddItemElement(item, &Root)) return false;
  // The keys are asked for only after the element is written, because the writer gathers them
  // while it writes.
  const CLongVector& keys = writer->GetUserNutrientKeys();
  if (!keys.IsEmpty()) {
    CXMLDataNode* node = Root.AddChild(xml::kNutrientNode);
    for (int i = 0; i < keys.GetCount(); ++i) AddNutrientDefinition(keys.GetAt(i), node);
  }
  return true;
}

bool CXMLImportExport::AddItemWithComponents(CFoodlist* foodlist, const daxLayer::ConnectionPtr& conn, bool skipSelf,
                                             QString& errorText) {
  if (!foodlist) return false;
  // Only a recipe (type 2) gets an element of its own here; for another kind of foodlist just its
  // lines are written. A recipe that does not load loses its element, but its lines still follow.
  if (!skipSelf && foodlist->GetObjectType() == 2) {
    if (auto recipe = LoadExistingItem(foodlist->GetObjectKey(), conn)) {
      if (!AddItem(recipe.get(), conn, errorText)) return false;
    }
  }
  for (int i = 0; i < foodlist->GetItemCount(); ++i) {
    CFoodlistItem* line = foodlist->GetItem(i);
    if (!line) continue;
    if (line->IsFoodlist()) {
      // A nested list is passed with skipSelf false, so a recipe inside a recipe writes its own
      // element before its components. A false result ends the whole walk, while elements added
      // before it stay under the root.
      if (!AddItemWithComponents(line->AsFoodlist(), conn, false, errorText)) return false;
      continue;
    }
    if (auto food = LoadExistingItem(line->GetObjectKey(), conn)) {
      if (!AddItem(food.get(), conn, errorText)) return false;
    }
  }
  return true;
}

bool CXMLImportExport::AddUpdateRecord(CBaseFoodInterface* item, const CFieldSelectionList* fields,
                                       const daxLayer::ConnectionPtr& conn) {
  if (!item) return false;
  CXMLBaseFood* writer = Factory.GetXMLBaseFood(item->GetKeyType(), conn);
  // No nutrient definitions are added here, unlike in AddItem.
  return writer && writer->WriteUpdateRecord(item, &Root, fields);
}

bool CXMLImportExport::SaveToFile(const QString& fileName, QString& errorText) {
  Root.SetAttribute(QStringLiteral("program"), util::Product().GetModuleBaseName());
  Root.SetAttribute(QStringLiteral("programVersion"), platform::GetFileVersionText(1));
  return CXMLDataDocument().Save(Root, fileName, errorText);
}

bool CXMLImportExport::ExportDocument(CBaseFoodInterface* item, const daxLayer::ConnectionPtr& conn,
                                      const QString& fileName, QString& errorText) {
  // This also stops a null item, so the code below can use the pointer unchecked.
  if (!AddItem(item, conn, errorText)) return false;
  if (item->IsFoodlist()) {
    // The item's own element was just written from the object in hand, hence skipSelf; its
    // components come from the database.
    if (!AddItemWithComponents(item->AsFoodlist(), conn, true, errorText)) return false;
  } else if (const auto* person = dynamic_cast<const CPerson*>(item)) {
    // The foods of the diet log travel with the person; one that fails to load is passed over.
    for (int i = 0; i < person->GetDietLogItemCount(); ++i) {
      const CFoodlistItem* day = person->GetDietLogItem(i);
      CFoodlist* intake = day ? day->GetFoodlist() : nullptr;
      if (!intake) continue;
      for (int m = 0; m < intake->GetItemCount(); ++m) {
        const CFoodlistItem* meal = intake->GetItem(m);
        if (CFoodlist* foods = meal ? meal->GetFoodlist() : nullptr) {
          QString ignored;
          // The result and text are dropped so that a food that cannot be written does not fail
          // the person's export. It ends the walk of that meal, and the loop goes on with the next
          // one.
          AddItemWithComponents(foods, conn, false, ignored);
        }
      }
    }
  }
  return SaveToFile(fileName, errorText);
}

int CXMLImportExport::GetNodeItemType(const CXMLDataNode& element) {
  // Compares with the tags of GetItemTypeTag, so a new item type must be added both there and to
  // this list. An element "Recipe" gives 2, a nutrientNode gives 0.
  for (const int type : {1, 2, 3, 18})
    if (element.GetName().compare(GetItemTypeTag(type), Qt::CaseInsensitive) == 0) return type;
  return 0;
}

QString CXMLImportExport::GetItemTypeTag(int dataType) {
  switch (dataType) {
    case 1:
      return QStringLiteral("ingredient");
    case 2:
      return QStringLiteral("recipe");
    case 3:
      return QStringLiteral("person");
    case 18:
      return QStringLiteral("label");
    default:
      return QString();
  }
}

void CXMLImportExport::AppendItemsFrom(const CXMLImportExport& other) {
  // The other engine must not be this one: the count is read anew on each pass and would grow with
  // every child appended.
  for (int i = 0; i < other.Root.GetChildCount(); ++i) {
    auto copy = std::make_unique<CXMLDataNode>();
    copy->CopyFrom(*other.Root.GetChildAt(i));
    Root.AddChild(std::move(copy));
  }
}

bool CXMLImportExport::ReadNutrientDefinition(const CXMLDataNode& node, CNutrientInfo& nutrient) {
  int key = -1;
  // On false the caller's nutrient is left untouched, as it is set only after this check.
  if (!node.GetAttribute(QStringLiteral("nutrientKey"), key) || key <= 2000000) return false;
  // A definition without a category has none (60000), as a new nutrient of the program.
  int category = CNutrientInfo().GetPrimaryGroup();
  node.GetAttribute(QStringLiteral("nutrientCategory"), category);
  nutrient.Set(key, false, true, node.GetAttribute(QStringLiteral("fullName")),
               node.GetAttribute(QStringLiteral("abbrName")), node.GetAttribute(QStringLiteral("unitOfMeasure")),
               category, 0);
  return true;
}

std::vector<CNutrientInfo> CXMLImportExport::ReadNutrientDefinitions() const {
  std::vector<CNutrientInfo> definitions;
  std::set<int> seen;
  for (const CXMLDataNode* group : Root.FindChildren(xml::kNutrientNode)) {
    for (const CXMLDataNode* node : group->FindChildren(kNutrient)) {
      CNutrientInfo nutrient;
      // The key is recorded only once its definition has been read, so a refused element does not
      // block a later good one. With key 2000005 defined twice, the second insert reports false
      // and the first definition stays.
      if (ReadNutrientDefinition(*node, nutrient) && seen.insert(nutrient.GetNutrientKey()).second)
        definitions.push_back(nutrient);
    }
  }
  return definitions;
}
