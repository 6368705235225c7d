#pragma once
// The reader and writer of one item type in XML interchange files: the part of an item element
// that every type shares (version, names, codes, keys, dates, memo, product, supplier, owner,
// groups, yields, audit trail, label option, ingredient statement, page layouts, barcode), the
// nutrientData children with the maker's value protection, the stand-alone cost element and the
// update record that carries only the fields of an export field selection. A subclass per item
// type adds its own part (CXMLIngredient, CXMLRecipe).
//
// Keys that differ from one database to another travel by name: products, suppliers, groups,
// HACCP points and owners are found again by name, without regard to case. Groups, HACCP
// points, products and suppliers missing from the database are created; owners never are (an
// unknown owner becomes the importing user). Whatever needs the database is skipped without a
// connection.
//
// Values: integers "%d", reals "%f", flags "true"/"false", dates "%m/%d/%Y" (the local calendar
// day of the item's UTC date). A missing or empty attribute leaves the item's value unchanged.
#include <QString>
#include <QStringList>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "platform/SystemTime.h"
#include "util/LongVector.h"

class CBaseFoodGroupInfo;
class CBaseFoodInterface;
class CBaseFoodProperty;
class CBaseFoodMeasure;
class CCost;
class CFieldSelectionList;
class CLabelOption;
class CSupplementElement;
class CXMLDataNode;
class LineFoodFileFoods;

class CXMLBaseFood {
 public:
  // The version every writer writes.
  static constexpr const char* kVersion = "2.2.0";
  // Parents of groups and HACCP points that a file creates at the top of a path.
  static constexpr int kTopGroupParentKey = 200000;
  static constexpr int kTopHACCPParentKey = 2;
  // Items of this group have their nutrient values written in protected form.
  static constexpr int kProtectedGroupKey = 110;
  // The start of the comment of an audit entry read from a file.
  static constexpr const char* kImportedAuditMark = "Imported: ";

  CXMLBaseFood() = default;
  CXMLBaseFood(const CXMLBaseFood&) = delete;
  CXMLBaseFood& operator=(const CXMLBaseFood&) = delete;
  virtual ~CXMLBaseFood() = default;

  // Reads the element into the item; a null item gets a new item of the type (key -1, yield 1),
  // deleted again when the read fails. Groups and HACCP points that a failed read created are
  // removed again, from the database and from the process-wide trees. Messages are appended
  // to errorText.
  virtual bool ReadItem(std::unique_ptr<CBaseFoodInterface>& item, CXMLDataNode& element,
                        const daxLayer::ConnectionPtr& conn, QString& errorText);
  // Appends the item's element to the parent (the data root) when the item is of the type.
  virtual bool AddItemElement(CBaseFoodInterface* item, CXMLDataNode* parent);
  virtual QString GetTagName() const = 0;
  // The version text of the element being read; empty outside a read.
  virtual QString GetReadVersion() const { return ReadVersion; }
  virtual QString GetVersion() const { return QString::fromLatin1(kVersion); }
  virtual int GetDataType() const = 0;
  // The common part; subclasses read and write their own part after it.
  virtual bool ReadFromNode(CXMLDataNode& element, CBaseFoodInterface& item, QString& errorText);
  virtual bool WriteToNode(CXMLDataNode& element, CBaseFoodInterface& item);
  virtual bool WriteNutrientData(CXMLDataNode& element, CBaseFoodInterface& item);
  virtual bool WriteCost(CXMLDataNode& element, CBaseFoodInterface& item);
  // True only for an element of the type read into an item of the type; messages are dropped.
  virtual bool ReadIntoItem(CBaseFoodInterface& item, CXMLDataNode& element);
  // What the last read left out of the item while reading the rest (a serving that weighs
  // nothing), a text each without the item's name.
  const QStringList& GetReadWarnings() const { return ReadWarnings; }

  // An update record: key, codes, modify date, recordType "update" and the chosen fields.
  bool WriteUpdateRecord(CBaseFoodInterface* item, CXMLDataNode* parent, const CFieldSelectionList* fields);

  void SetConnection(const daxLayer::ConnectionPtr& conn) { Connection = conn; }
  // The items (key, object type) of the file being imported, which its lines may name before they
  // are stored; none (null) outside an import of a file, where a line's food not stored is read.
  void SetFileItems(const std::set<std::pair<int, int>>* items) { FileItems = items; }
  // The file's ingredients and recipes by their naming columns, which a line's other columns are
  // judged against where its key names one of them (null: none).
  void SetFileFoods(const LineFoodFileFoods* foods) { FileFoods = foods; }
  bool GetConnection(daxLayer::ConnectionPtr& conn) const {
    conn = Connection;
    return conn != nullptr;
  }
  // The user nutrients (keys above 2,000,000) whose values this writer has written so far.
  const CLongVector& GetUserNutrientKeys() const { return UserNutrientKeys; }

  // A read warning for each attribute of the element or under it that a typed getter could not
  // read (a number or a flag that is none): the element, the attribute and its text.
  void NoteUnreadAttributes(CXMLDataNode& element);

  // The date attribute `name` of a node, read as every date of a file is (ReadItemDateText, a
  // local calendar day as the UTC time an item keeps): true, utc set, for a date; false for an
  // absent or empty attribute, and for a date that does not read, with a read warning that names
  // the element, the attribute and why, then `instead` (what the reader does without it; "it was
  // not read" when empty).
  bool ReadDateAttribute(const CXMLDataNode& node, const QString& name, SYSTEMTIME& utc,
                         const QString& instead = QString());
  // A read warning of a subclass's own, a text without the item's name.
  void AddReadWarning(const QString& warning) { ReadWarnings << warning; }
  // A read warning for an element whose values read but that the item cannot hold as the file gives
  // them (a measure of a negative weight, a language 0): the element with its attributes as the
  // file wrote them, why, and that it was not read: `measure gramWeight="-3" measureKey="3"
  // quantity="1" is no measure the item can hold: a weight is 0 g or more; it was not read.`
  void NoteElementNotRead(const CXMLDataNode& node, const QString& why);
  // The element as the file wrote it, for a line that names it: `measure gramWeight="-3" ...`.
  static QString ElementText(const CXMLDataNode& node);
  // A number attribute read with the range its field holds: true, value set, for one that reads
  // and lies within it; false, value untouched, for none, one that does not read (said by the
  // typed getter) and one outside the range, which a read warning names.
  bool GetRangedAttribute(const CXMLDataNode& node, const char* name, int& value, int low, int high);
  bool GetRangedAttribute(const CXMLDataNode& node, const char* name, double& value, double low, double high);
  // The same for a value that is -1 for none (which it reads as) or lies within the range.
  bool GetRangedOrNoneAttribute(const CXMLDataNode& node, const char* name, int& value, int low, int high);
  bool GetRangedOrNoneAttribute(const CXMLDataNode& node, const char* name, double& value, double low, double high);
  // The food a line of a recipe or a meal names, at its yield and in its measure: the key of a
  // yield of the program; an item of the key and type, stored or held by the file being imported
  // (SetFileItems: it is stored by the time the file is done); when it is stored, one of its yields
  // and a measure it holds there (any weight). Read when it holds; NotRead, with a read warning
  // naming the element and why, when it does not; Failed, the database's reason in errorText,
  // when the lookup or the load fails.
  enum class LineFood { Read, NotRead, Failed };
  // The text a user typed for a line's amount (itemQuantityText) beside its quantity
  // (itemQuantity): true when the text reads as a quantity, which it then gives (a read warning
  // says so where the quantity beside it differs); false, with a read warning, when it does not,
  // and the quantity beside it stands alone.
  bool AmountTextReads(const CXMLDataNode& node, double quantity, const QString& text);
  LineFood JudgeLineFood(const CXMLDataNode& node, int key, int objectType, int yieldKey, int measureKey,
                         QString& errorText);

  // ---- Pieces of the common part -----------------------------------------------------------
  // One nutrientData child; false for a key of no nutrient whose value a file gives (said), or a
  // value the item refuses.
  bool ReadNutrientData(CXMLDataNode& child, CBaseFoodInterface& item);
  // The value of a nutrientData child of the nutrient key, as every import reads a nutrient's
  // value (food/NutrientValueText.h): true for a value of 0 or more; false for none (absent, -1,
  // empty), and for a text that is no number, with a read warning naming the nutrient and the text.
  bool ReadNutrientValue(const CXMLDataNode& child, int key, double& value);
  // The same for any text read by that rule (the item's glycemicIndex), named in its warning.
  bool ReadNutrientText(const QString& text, const QString& named, double& value);
  // Whether a nutrientData child names a nutrient whose value a file gives: one of the program
  // that the program does not calculate from others (calculatedRead: any of the program, as a
  // person's recommendations name them); key set. False for none, and with a read warning for any
  // other.
  bool IsReadableNutrient(const CXMLDataNode& child, int& key, bool calculatedRead = false);
  // Group paths (GroupData/Group).
  bool WriteGroupData(CXMLDataNode& element, CBaseFoodInterface& item);
  bool ReadGroupPath(CXMLDataNode& group, CBaseFoodInterface& item, QString& errorText);
  // Yields with their cost and measures. A serving measure given a weight of 0 g or less is left
  // out, with a read warning.
  bool WriteYields(CXMLDataNode& element, CBaseFoodInterface& item);
  bool ReadYield(CXMLDataNode& yield, CBaseFoodInterface& item);
  static bool WriteCostElement(CXMLDataNode& parent, const CCost& cost);
  static void ReadMeasure(const CXMLDataNode& measure, CBaseFoodMeasure& out);
  static void ReadCost(const CXMLDataNode& cost, CCost& out);
  // Label page objects, barcode, ingredient statement, owner, label option.
  bool WritePageLayouts(CXMLDataNode& element, CBaseFoodInterface& item);
  bool ReadPageLayouts(CXMLDataNode& element, CBaseFoodInterface& item);
  bool WriteBarcodeData(CXMLDataNode& element, CBaseFoodInterface& item);
  bool ReadBarcodeData(CXMLDataNode& element, CBaseFoodInterface& item);
  bool WriteIngredientStatement(CXMLDataNode& element, CBaseFoodInterface& item);
  bool ReadIngredientStatement(CXMLDataNode& element, CBaseFoodInterface& item, bool upperCase, QString& errorText);
  bool WriteOwnerName(CXMLDataNode& element, CBaseFoodInterface& item);
  bool ReadOwnerName(CXMLDataNode& element, CBaseFoodInterface& item, QString& errorText);

  // ---- The label option (labelOption) ------------------------------------------------------
  // False, nothing written, when the item has no option.
  bool WriteLabelOption(CXMLDataNode& element, CBaseFoodInterface& item);
  // Replaces the item's option by a new one of the element's country and label type that starts
  // as a copy of the old one (a recipe or label without an option takes the element's as it
  // is). True without a labelOption child; false when the item can hold no option or none can
  // be made; otherwise whether the new option is valid.
  bool ReadLabelOption(CXMLDataNode& element, CBaseFoodInterface& item);
  // The option of the element's class: labelDVStandard when present, else labelPrimaryRule
  // (country) and labelSecondaryRule (label type).
  static std::unique_ptr<CLabelOption> CreateLabelOptionFromNode(const CXMLDataNode& node);
  // The pieces of labelOption; each false only without an option.
  static bool WriteRoundingRules(CXMLDataNode& node, CLabelOption* option);
  static bool WriteLabelOptionValues(CXMLDataNode& node, CLabelOption* option);
  static bool WriteDisplayOptions(CXMLDataNode& node, CLabelOption* option);
  static bool WriteVoluntaryNutrients(CXMLDataNode& node, CLabelOption* option);
  static bool ReadVoluntaryNutrients(CXMLDataNode& node, CLabelOption* option);
  static bool WriteLanguageOptions(CXMLDataNode& node, CLabelOption* option);
  bool ReadLanguageOptions(CXMLDataNode& node, CLabelOption* option);
  // The supplement facts lines. Writing gives lines never saved a key; reading replaces every
  // line and finds (or stores) their descriptions with the reader's connection.
  static bool WriteSupplements(CXMLDataNode& node, CLabelOption* option);
  bool ReadSupplements(CXMLDataNode& node, CLabelOption* option);

 protected:
  // A new item of the type for ReadItem; null when none can be made.
  std::unique_ptr<CBaseFoodInterface> CreateItem() const;
  // Whether the item is of the class this reader and writer serves.
  virtual bool IsItemOfType(const CBaseFoodInterface& item) const = 0;
  // "Not an ingredient." and "Unable to create new Ingredient object." and their likes.
  virtual QString NotOfTypeText() const = 0;
  virtual QString CannotCreateText() const = 0;

  // Finds a group by name in its tree (the top of a path, top: in any tree), else creates it under
  // the parent; the key, or -1 with the reason when the path fails.
  int ResolveGroupName(const QString& name, int parentKey, bool top, CXMLDataNode& step, QString& reason);
  // Whether a Group step makes a folder: its groupIsFolder, read from files after version 2.1.0.
  bool ReadsAsFolder(const CXMLDataNode& step) const;
  // A read warning for each French or Spanish text of the step that differs from the one the found
  // allergen group keeps.
  void NoteAllergenTextsNotKept(const CBaseFoodGroupInfo& group, const CXMLDataNode& step);
  int ResolveHACCPName(const QString& name, int parentKey, QString& errorText);
  // Loads the group trees the paths work on, afresh the first time (and again after they were
  // emptied).
  bool LoadGroupTrees(const daxLayer::ConnectionPtr& conn);
  // Notes a user nutrient (key above 2,000,000) whose value was written.
  void NoteUserNutrient(int key) {
    if (key > 2000000) UserNutrientKeys.AddUnique(key);
  }
  // Whether the item's values are written in protected form.
  static bool WritesProtectedValues(const CBaseFoodInterface& item);

 private:
  void AppendAuditList(CXMLDataNode& element, CBaseFoodInterface& item);
  void ReadAuditList(CXMLDataNode& element, CBaseFoodInterface& item);
  // A recipe's yield is written without the serving the program made for it, at any yield: the
  // reader makes it again (a yield of a recipe that states none gets it).
  bool WriteYield(CXMLDataNode& yield, const CBaseFoodProperty& property, bool recipe);
  // The description of the element's supplementDescriptionString, found or stored; nothing
  // without a connection.
  void AttachSupplementDescription(const CXMLDataNode& node, CSupplementElement& line);
  // Removes the groups and HACCP points created since the read began.
  void UndoCreatedTreeRecords();
  // Reads the products and suppliers afresh, once.
  void LoadNamedLists();

  daxLayer::ConnectionPtr Connection;
  const std::set<std::pair<int, int>>* FileItems = nullptr;
  const LineFoodFileFoods* FileFoods = nullptr;
  QString ReadVersion;
  QStringList ReadWarnings;
  bool GroupTreesLoaded = false;
  bool NamedListsLoaded = false;
  CLongVector UserNutrientKeys;
  std::vector<int> CreatedGroups;
  std::vector<int> CreatedHACCPs;
};
