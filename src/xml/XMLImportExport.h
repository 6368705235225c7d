#pragma once
// The XML interchange engine: one object serves one export (or import). It owns the root
// element "data" of an interchange file and the readers and writers of the item types.
//
// The file: the XML declaration and one "data" element with the attributes program and
// programVersion, holding nutrientNode elements (definitions of user nutrients, keys above
// 2,000,000) and item elements ("ingredient", "recipe", "person", "label") in the order the
// export added them. Layouts of the exports:
//   user items:          one nutrientNode of every user nutrient, then per item its element, a
//                        nutrientNode when its type's writer has met user nutrients, and for a
//                        foodlist its component items (each followed the same way);
//   with a field choice: one nutrientNode of every user nutrient, then one update record per
//                        item (AddUpdateRecord);
//   one document's item: its element and nutrientNode, then for a foodlist its components.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "database/DaxConnection.h"
#include "reference/NutrientInfo.h"
#include "util/ObjectKey.h"
#include "xml/XMLBaseFoodFactory.h"
#include "xml/XMLDataNode.h"

class CBaseFoodInterface;
class CFieldSelectionList;
class CFoodlist;

class CXMLImportExport {
 public:
  CXMLImportExport();
  CXMLImportExport(const CXMLImportExport&) = delete;
  CXMLImportExport& operator=(const CXMLImportExport&) = delete;
  virtual ~CXMLImportExport() = default;

  // Appends a nutrientNode with every user nutrient of the nutrient list, in key order (also
  // when there is none).
  void AddUserNutrients();
  // Appends the definition of a user nutrient to the parent; nothing for a key of 2,000,000 or
  // less, an unknown key or no parent.
  void AddNutrientDefinition(int nutrientKey, CXMLDataNode* parent);
  // The item's element, then a nutrientNode of the user nutrients its type's writer has met.
  bool AddItem(CBaseFoodInterface* item, const daxLayer::ConnectionPtr& conn, QString& errorText);
  // The recipes and foods a foodlist uses, each loaded afresh from the database; the recipe
  // itself first unless skipSelf. Foods that do not load are passed over.
  bool AddItemWithComponents(CFoodlist* foodlist, const daxLayer::ConnectionPtr& conn, bool skipSelf,
                             QString& errorText);
  // An update record of the item with the chosen fields.
  bool AddUpdateRecord(CBaseFoodInterface* item, const CFieldSelectionList* fields,
                       const daxLayer::ConnectionPtr& conn);
  // Sets program and programVersion and writes the file.
  bool SaveToFile(const QString& fileName, QString& errorText);
  // The export of one document's item.
  virtual bool ExportDocument(CBaseFoodInterface* item, const daxLayer::ConnectionPtr& conn, const QString& fileName,
                              QString& errorText);

  CXMLDataNode* GetRootNode() { return &Root; }
  // 1 "ingredient", 2 "recipe", 3 "person", 18 "label" (without regard to case), else 0.
  static int GetNodeItemType(const CXMLDataNode& element);
  // The tag of a data type; empty for other types.
  static QString GetItemTypeTag(int dataType);
  // Appends deep copies of the other engine's root children.
  void AppendItemsFrom(const CXMLImportExport& other);
  // The definitions of every nutrientNode under the root, each key once (the first wins).
  std::vector<CNutrientInfo> ReadNutrientDefinitions() const;

  // An item of the key and type loaded from the database; null when it does not load.
  static std::unique_ptr<CBaseFoodInterface> LoadExistingItem(const ObjectKey& key,
                                                              const daxLayer::ConnectionPtr& conn);

 private:
  CXMLDataNode Root{QStringLiteral("data")};
  CXMLBaseFoodFactory Factory;
};
