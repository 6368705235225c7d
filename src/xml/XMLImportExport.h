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
//   one document's item: its element and nutrientNode, then for a foodlist its components, for
//                        a person the foods of its diet log with theirs.
//
// Import: LoadFromFile selects elements of a file under the root; Import then saves the file's
// user nutrient definitions and imports every item element of a wanted type, each in a
// transaction of its own: matched against the database by name (with supplier and product) and
// by primary key, then replaced, skipped, decided by modify date or by asking (ImportPrompts),
// created, or for an update record merged into the item of its key under that item's lock.
// Failures and skips go to the import log.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "database/PersistChecks.h"
#include "database/PersistLocks.h"
#include "platform/Prompt.h"
#include "reference/NutrientInfo.h"
#include "util/ObjectKey.h"
#include "xml/ImportPrompts.h"
#include "xml/XMLBaseFoodFactory.h"
#include "xml/XMLDataNode.h"

class CBaseFoodInterface;
class CFieldSelectionList;
class CFoodlist;
class CIProgressDisplay;

// What the duplicate checks found of a matching database item.
using DuplicateMatch = CPersist::DuplicateItemInfo;

// The lock of a stored item that an import replaces, taken on the import's connection inside
// its transaction (which keeps every other program from taking it until it ends): Taken, or
// HeldElsewhere (a window has the item open, another run changes it). A lock that could not be
// read or taken raises daxLayer::CDatabaseFailure (daxLayer::NeedRead): the import stops. The
// import gives it back inside the same transaction. That failure names the item by itemName
// ("item <key>" when empty).
enum class ReplaceLock { Taken, HeldElsewhere };
ReplaceLock TakeReplaceLock(int key, int objectType, const daxLayer::ConnectionPtr& conn, CLockItemInfo& lock,
                            const QString& itemName = QString());
// The words of a lock another holds (TakeReplaceLock's answer), naming the holder and, for one
// that may not run, how long its lock has been silent: "open or in use by ...; unable to get db
// lock."
QString HeldLockText(const CLockItemInfo& lock);
// The words of a stale lock that a take freed (CLockItemInfo::FreedLogin), for the log.
QString FreedLockText(const CLockItemInfo& lock);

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
  // One nutrient element as a user nutrient definition; false for a missing key or one of
  // 2,000,000 or less. Without a category the definition has none (60000).
  static bool ReadNutrientDefinition(const CXMLDataNode& node, CNutrientInfo& nutrient);

  // An item of the key and type loaded from the database, through the application's loaders
  // when there is an application; null when it does not load. With the audit trail on, it
  // holds its stored trail, so that a save adds to it.
  static std::unique_ptr<CBaseFoodInterface> LoadExistingItem(const ObjectKey& key,
                                                              const daxLayer::ConnectionPtr& conn);

  // ---- Import ----------------------------------------------------------------------------------
  // Appends the elements the queries select ("*", "//name") under the root; the root keeps what
  // it held. The reason of a failure is appended to errorText.
  bool LoadFromFile(const QString& fileName, const QStringList& queries, QString& errorText);
  // LoadFromFile with "*", ending with the file's first item element (an ingredient, recipe,
  // person or label): what follows it is never read (an item data file's other elements).
  bool LoadFirstItemFromFile(const QString& fileName, QString& errorText);
  // The attribute of the first root child as a decimal integer (0 when missing or not a number);
  // -1 without children.
  int GetFirstItemValue(const QString& attribute) const;
  // The item data type of the first root child; 0 without children.
  int GetFirstItemType() const;
  // The line that refuses a key of the first root child (or of an element inside it) that is no
  // whole number of the int range ("The key 3000000000.0 is outside the range of keys (1 to
  // 2147483647).", "The key 2600050.7 is not a whole number."); empty when every key reads or
  // there is no child.
  QString GetFirstItemKeyRefusal() const;
  // A new item read from the first element of a wanted type; null (the reason shown) when the
  // read fails or there is none.
  std::unique_ptr<CBaseFoodInterface> ReadFirstItem(const daxLayer::ConnectionPtr& conn);
  // The item types an import takes (all by default).
  void SetWantedTypes(bool ingredients, bool recipes, bool persons, bool labels);
  bool IsNodeTypeWanted(const CXMLDataNode& element) const;
  // The import run; true when no element failed and none was refused.
  bool Import(int matchMode, const daxLayer::ConnectionPtr& conn, CIProgressDisplay* progress);
  bool HasLogLines() const { return !Log.isEmpty(); }
  const QStringList& GetLogLines() const { return Log; }
  const ImportSummaryCounts& GetCounts() const { return Counts; }
  // The one line of a failure of the database that stopped the last import (a read it needed
  // that failed, the database failing under it); empty when none did.
  const QString& GetDatabaseFailure() const { return DatabaseFailure; }
  // Shows the counters and the log through the import prompts.
  void ShowImportSummary() const;
  // Saves the user nutrient definitions of the first nutrientNode and reloads the nutrient list.
  // A key the database holds already keeps its stored definition, which items rely on; a file
  // that defines it otherwise gets a log line naming the key.
  void ImportNutrientDefinitions(const daxLayer::ConnectionPtr& conn);
  // Fills the match of the element's name (with supplier and product) and primary key. 0 no
  // match, 2 a match, 1 a check failed (its text appended to errorText).
  int FindExistingItem(CXMLDataNode& element, DuplicateMatch& match, const daxLayer::ConnectionPtr& conn,
                       QString& errorText);
  // Reads an update record into the existing item.
  bool MergeNode(std::unique_ptr<CBaseFoodInterface>& item, CXMLDataNode& element, const daxLayer::ConnectionPtr& conn,
                 QString& errorText);
  bool WriteItemToDB(CBaseFoodInterface* item, const daxLayer::ConnectionPtr& conn, QString& errorText);
  // With audits on, adds the entry that names the importing user and time (the reader keeps the
  // file's entries, marked as imported, with their dates).
  static void NoteImportInAudits(CBaseFoodInterface& item, const daxLayer::ConnectionPtr& conn);
  // Whether the user may change or remove a database item: with security on, the user's access
  // level on it must be neither blocked (0) nor read-only (1).
  static bool MayChangeItem(int itemKey, const daxLayer::ConnectionPtr& conn);
  // The name a refused element goes by in the log: its description, or where it has none the
  // stored item that it matched, by name and key.
  static QString MatchedItemText(const QString& description, int key, const daxLayer::ConnectionPtr& conn);

 private:
  // One element of the run; false when it failed. cancelled is set by Cancel in the replace
  // question.
  bool ImportElement(CXMLDataNode& element, int& runMode, const daxLayer::ConnectionPtr& conn, bool& cancelled);
  // An update record: merged into the stored item of its key. storedKey is the key of the item
  // the check before the import found for the element (-1 for none).
  bool ImportUpdateRecord(CXMLDataNode& element, QString& description, const daxLayer::ConnectionPtr& conn,
                          int storedKey);
  // A new item from the element; one that would take besideKey (the key of the item it is
  // created beside) moves to a new key. One that takes the place of the item of replacedKey is
  // refused, with a line for each, where it would leave a line of another item counting nothing.
  bool CreateItem(CXMLDataNode& element, const QString& description, const daxLayer::ConnectionPtr& conn,
                  int besideKey,
                  int replacedKey = -1);
  // Takes the lock of the stored item that an element replaces, for the element's transaction:
  // false after its line when another program holds it (a window has it open) or its lock cannot
  // be read.
  bool HoldForReplace(int key, int objectType, const QString& description, const daxLayer::ConnectionPtr& conn,
                      std::optional<CLockItemInfo>& lock);

  void AddLogLine(const QString& line) { Log.append(platform::ClipLongLines(line)); }
  // A line for each part of the element that its reader left out of the item (the item is
  // imported without it).
  void LogReadWarnings(const CXMLBaseFood& reader, const QString& description);

  CXMLDataNode Root{QStringLiteral("data")};
  CXMLBaseFoodFactory Factory;
  bool WantIngredients = true;
  bool WantRecipes = true;
  bool WantPersons = true;
  bool WantLabels = true;
  bool Importing = false;
  ImportSummaryCounts Counts;
  QStringList Log;
  QString DatabaseFailure;
};
