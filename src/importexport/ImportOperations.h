#pragma once
// The four operations of an import run and what they share: finding the database item that an
// import item names, deciding whether an existing item is replaced, applying a row's fields,
// measures, serving and cost to an item, and adding recipe items. Every change goes through the
// run's one connection inside its transaction; every problem becomes a line of the document's
// error log.
//
// Results of an operation: 0 done, 4 cancelled, any other value a failure (the run rolls back).
#include <QChar>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "database/PersistItemLookup.h"
#include "food/ImportFieldSettings.h"
#include "importexport/ImportItem.h"
#include "platform/SystemTime.h"
#include "util/LongVector.h"
#include "util/ObjectKey.h"

namespace basefood {
class CSaveRun;
}  // namespace basefood
class CBaseFoodInterface;
class CFoodlist;
class CImportLocks;
class CImportUnit;
class CIProgressDisplay;
class CVardolinDoc;
class CVardolinFile;
class ExportFormatOptions;

// Results of the lookups of an existing item.
enum LookupResult : int {
  LookupFailed = -1,    // the search failed (logged), or the key field cannot be searched
  LookupNone = 0,       // no item
  LookupFound = 1,      // exactly one item: the key holds it
  LookupSeveral = 2,    // more than one item
  LookupOtherType = 3,  // one item of another object type than asked
};

// Kinds of FindItemFood: how a recipe row names its food.
enum ItemFoodKind : int {
  ItemFoodByName = 0,
  ItemFoodByPrimaryKey = 1,
  ItemFoodByUserCode = 2,
  ItemFoodByTarqCode = 3
};

// Whether an import of the operation (ImportOperation) reads the field: the general fields of an
// item (and of a recipe, its items and its label for a recipe import) that a business object takes
// from text, and the plain values of the nutrients that are not calculated. Any other column (a
// statement the program writes, a total, a label's rounded value) is passed over; the run says so
// once for each such field. The empty field (10090) is the user's way to pass over a column, and
// counts as read.
bool ImportReadsField(int operation, int fieldKey);

class CImportOperations {
 public:
  CImportOperations(CVardolinDoc& doc, daxLayer::ConnectionPtr conn, const ExportFormatOptions& options,
                    CVardolinFile& file, CIProgressDisplay* progress);
  ~CImportOperations();

  // The document's operation: 0 Ingredient Update, 1 Ingredient Create, 2 Recipe Update, 3
  // Recipe Create; any other runs nothing and gives 0.
  int Run(int operation);

  int ImportIngredientUpdate();
  int ImportIngredientCreate();
  int ImportRecipeUpdate();
  int ImportRecipeCreate();
  // One item of Recipe Create: 0 done, 1 failure, 2 skipped, 4 cancelled, other values the
  // status of a failed creation or save.
  int CreateImportRecipe(const ImportItem& item);

  // The record locks of the items the run changes, held until the run ends (ImportLocks.h).
  CImportLocks& ItemLocks() { return *Locks; }

  // ---- Lookups ----
  // The item of the type (1 ingredient, 2 recipe) that the key names, loaded; null with the
  // document's LastMessage saying why. With heldBy, the run takes the item's lock before it
  // reads it; an item that another program holds is not read: null with *heldBy naming the
  // holder (empty otherwise).
  std::unique_ptr<CBaseFoodInterface> FindImportItem(int objectType, const QString& keyText, int keyField,
                                                     QString* heldBy = nullptr);
  // Takes the run's lock of the item of the key: true when the run holds it. An item that
  // another program holds is left as it is: its line says so ("... open or in use by <holder>")
  // and false. A stale lock freed on the way is said as a warning.
  bool TakeItemLock(const ObjectKey& key, const QString& keyText, QString& holder);
  // The line of an item that an update leaves as it is, since another program holds it.
  void LogHeldItem(const QString& keyText, const QString& holder);

  // ---- Security of new items ----
  // With item security on, what the run's new items of the type are stored with: read once, at
  // the start of a create, from a new item of the type (every new item of a run gets the same
  // groups), by the rule of a window's save (NewItemSecurity.h).
  void SecureNewItems(int objectType);
  // True (after its line) when no new item of the type may be stored: the row's item is not
  // made, and an existing item it would replace stays.
  bool RefusesNewItem(int objectType, const QString& keyText);
  // Gives a new item the groups it is to be stored with.
  void SecureNewItem(CBaseFoodInterface& object);
  // The key's object type on entry is the type wanted.
  int FindExistingByName(const QString& name, const ImportItem& item, ObjectKey& key);
  int FindExistingByCode(int keyField, const QString& keyText, ObjectKey& key);
  int FindItemFoodByName(const QString& name, ObjectKey& key);
  // 1 when the food was found (the key holds it), else 0.
  int FindItemFood(int kind, const QString& text, ObjectKey& key);
  // Whether the existing item of the key is to be replaced, by the document's MatchAction;
  // the answers to all of an interactive question change it.
  bool DecideReplace(const ObjectKey& key, const ImportItem& item);
  // What a create does about an existing item of the key: none (WayClear), one it replaces and
  // has deleted (WayClear, the key holding it), one it keeps or cannot tell apart (WaySkipped,
  // logged), or a failed delete (WayFailed, logged). The key's type is the type to create.
  // WayWaitForUnit: an existing item to replace was found while a unit of many items is open
  // (Ingredient Create): the unit is written first and the item made again outside it.
  enum NewItemWay : int { WayClear, WaySkipped, WayFailed, WayWaitForUnit };
  int ClearWayForNew(const ImportItem& item, const QString& keyText, int keyField, ObjectKey& key);
  // An item made again under the key of one it replaces keeps every line that uses it whole: each
  // recipe line, meal, menu plan and label line of the replaced item names a yield and measure
  // the new item weighs. False, with a line for each that it does not and one that says an Update
  // keeps them, otherwise.
  bool KeepsLinesUsing(const CBaseFoodInterface& replacement);
  // Whether the run left an existing item as the document asked ("Warning: Skipped existing
  // item"): a warning, which leaves the run's status, after which the window shows no success.
  bool LeftExistingItems() const { return LeftExisting; }
  // A primary key whose leading whole number (qualifiers taken off) no item can have: below 1,
  // above 2,147,483,647 (util/KeyText.h). Such a row is refused whole, never made under
  // another key.
  bool KeyOutOfRange(int keyField, const QString& keyText) const;
  // The range line of such a key, and the key as it names it (qualifiers and blanks off).
  QString OutOfRangeText(const QString& keyText) const;
  QString RangeKeyText(const QString& keyText) const;
  // The text a lookup searches: for a primary key the key that the key field's conversion
  // reads from it (so "12.0" finds the item that the field then names), or an empty text, which
  // finds nothing, where the field reads no key ("+12"); else the text.
  QString LookupText(int keyField, const QString& keyText) const;

  // ---- Units of many items ----
  // Ingredient Create on PostgreSQL saves its new items in units of many under one savepoint:
  // each item's own rows (the item row, its user code, its new words) wait with its child rows
  // and go in a few bulk statements when the unit ends, instead of a round trip and a savepoint
  // for each item. What an item makes visible (its log lines, its progress steps) is held until
  // its unit is kept. A unit in which anything failed is rolled back whole and its items are
  // made again one by one the way a lone item is (its quick save, else the careful one), so their
  // outcomes and lines are those of that way. A unit ends before an item whose lookup could find
  // one of its rows (by key, name or user code), which is then looked up in the database. The
  // unit itself is a CImportUnit (ImportUnit.h).
  bool UnitHolds(int keyField, const QString& keyText) const;

  // ---- Field application ----
  void ApplyItemFields(CBaseFoodInterface* object, const ImportItem& item);
  // The number columns of an item whose text is no number (nutrient values, and the quantities,
  // weights and cost of its serving, measures and cost): each field with the item's error text
  // for its first such text. The item has no value for them, as for an empty text (files write a
  // missing value as "N/A" or "--"), and the run says so once per field, after the item's
  // fields, as a warning that leaves the run's status (a scheduled run does not fail).
  using UnreadNumbers = std::vector<std::pair<int, QString>>;
  // The row's serving, measures and cost. A serving given as a weight that is not above 0, or as
  // a count of 0 servings, is refused: the answer is the refusal's words ("\"0 Gram\" refused:
  // ..."), and a new item gets the one serving without a weight that a row without a serving
  // gives; an empty answer when nothing was refused. A quantity, weight or cost whose text is no
  // number is noted in unread.
  QString ApplyRowMeasures(CBaseFoodInterface& object, const ImportRow& row, UnreadNumbers& unread);
  // The line of a refused serving, naming the item (once per item, after its fields).
  void LogRefusedServing(const CBaseFoodInterface& object, const QString& refusal);
  // True (noting it) when the field's error text is that of a nutrient column whose text is no
  // number.
  static bool NoteUnreadNutrient(int fieldKey, const QString& errorText, UnreadNumbers& unread);
  // Notes the field with its text, when it is no number (the first such text of the field): a
  // quantity read as a decimal or a fraction, otherwise as a decimal.
  static void NoteUnreadNumber(int fieldKey, const QString& text, bool quantity, UnreadNumbers& unread);
  // Notes a measure's name (or key) that names no measure: the measure, serving or cost it would
  // have made is not made, and the warning says why.
  static void NoteUnknownMeasure(int fieldKey, const QString& text, UnreadNumbers& unread);
  void LogUnreadNumbers(const CBaseFoodInterface& object, const UnreadNumbers& unread);
  void PrepareFieldText(int& fieldKey, QString& text, QString& errorText);
  // "<item name> error:  <field> <error text>" ("Error:  " for an item without a name; the
  // field alone without an item).
  void LogFieldError(const CBaseFoodInterface* object, int fieldKey, const QString& errorText);

  // ---- Recipes ----
  bool ApplyRecipeRows(CFoodlist& recipe, const ImportItem& item);
  // The recipe items are imported: a create, or fields naming the item's food and its amount.
  bool ReplacesRecipeItems() const;
  void LogAddItemError(const CBaseFoodInterface* recipe, const CBaseFoodInterface* item, const QString& errorText);

 private:
  // A line of the error log; a warning that is no error (error false) leaves the run's status.
  void Log(const QString& text, bool error = true);
  QString Unquote(const QString& text) const;
  // A new item of the type under the key (a new user key for -1), set up by the document's
  // host as every new item of the user.
  std::unique_ptr<CBaseFoodInterface> CreateItem(int objectType, ObjectKey& key, int& status);
  std::unique_ptr<CBaseFoodInterface> LoadItem(const ObjectKey& key, QString& errorText);
  // The maker's items are never replaced from a file, and with security on only a user with
  // full access replaces or changes an item. False after logging why.
  bool MayReplace(const ObjectKey& key, const QString& keyText);
  bool MayChange(const CBaseFoodInterface& object, const QString& keyText);
  // Another item than the one of the key holds the user code (false for an empty code or a
  // failed lookup).
  bool UserCodeTakenByOther(const QString& userCode, int key);
  // Runs a read the run needs (daxLayer::NeedRead): one that fails stops the run. Inside a unit
  // of many items its failure fails the unit instead, which is made again item by item.
  void NeedRead(const QString& what, const QStringList& tables, const std::function<bool(QString& error)>& read);
  // The user's access level on the item (GetUserAccessLevel); a failed read stops the run.
  int AccessLevel(int key);
  // The item's stored date of change and name; a failed read stops the run.
  void StoredModifyDate(const ObjectKey& key, SYSTEMTIME& stored, QString& description);
  // StepIt and CheckCancel of the progress display: true when the user cancelled.
  bool Step(const QString& name, bool withText);
  // How the save of a new item of Ingredient Create meets a user code that another item holds.
  // The item's lookup found none; an item holding the code may be one that a run beside this one
  // committed since (its rows were not visible then). The file's item is then looked up again:
  // when that finds an item, nothing is saved (FoundNow) and the item is made anew by what the
  // lookup finds; otherwise it is saved without the code (CodeCleared).
  struct NewItemSave {
    const ImportItem* Item = nullptr;
    bool LookedAgain = false;  // the item's lookup was made again already: the code is cleared
    bool FoundNow = false;
    bool CodeCleared = false;
  };
  // Whether the item's own lookup finds an item now, the codes looked up ahead forgotten.
  bool FoundOnLookingAgain(const ImportItem& item);
  // The item's SaveToDB, its result and error text as they are, or as NewItemSave says; an item
  // left without a name by a name refused for its tab fails with the reason that names the tab.
  int SaveItem(CBaseFoodInterface& object, QString& errorText, NewItemSave* newItem = nullptr);
  int SaveItemOnce(CBaseFoodInterface& object, QString& errorText, NewItemSave* newItem);
  // The groups of the stored item that Create deleted to make the file's item under its key, until
  // the item made anew is compared with them (NoteGroupsNotKept).
  std::optional<CLongVector> ReplacedGroups;
  // A line (no error) when the item made in the place of a deleted one is not in the groups and
  // allergens the deleted one was marked with.
  void NoteGroupsNotKept(const CBaseFoodInterface& made, const QString& keyText);
  // The name of the item's rows refused for a tab inside it (ApplyItemFields, ApplyRecipeRows);
  // empty when none was.
  QString RefusedName;
  void NoteRefusedName(int fieldKey, const QString& text);
  QString SaveFailureText(const CBaseFoodInterface& object, const QString& errorText) const;
  // Raises daxLayer::CAPIException naming the other run when a statement failed since the
  // connection held that many errors because the server ended a deadlock with it (PostgreSQL):
  // the run stops and is rolled back, its one line saying why.
  void ThrowOnDeadlock(qsizetype errorsBefore) const;

  bool LeftExisting = false;
  CVardolinDoc& Doc;
  daxLayer::ConnectionPtr Conn;
  const ExportFormatOptions& Options;
  CVardolinFile& File;
  CIProgressDisplay* Progress;
  CImportFieldSettings FieldSettings;
  QChar Qualifier;
  bool CommandLineRun = false;
  bool SecurityEnabled = false;
  // The object type of the one item the last search by code found.
  int FoundType = 0;
  // The last ClearWayForNew deleted an existing item to make it again under its key.
  bool ReplacedExisting = false;
  // The user codes of the ingredients that Ingredient Create made, folded (FoldedItemText).
  QSet<QString> CreatedUserCodes;
  // Ingredient Create gathers the child rows of the items it draws new and writes them for many
  // items at once: before an existing item is replaced, once they are many, and at the end. Its
  // saves remember the words they looked up there.
  std::unique_ptr<basefood::CSaveRun> Gathered;
  // Gathered rows are written once they hold this many values (about a hundred ingredients): larger
  // batches save no time, and SQLite's journal of a larger batch grows the run's memory. A unit of
  // many items ends once its rows hold as many.
  static constexpr qint64 kGatheredValues = 10000;
  // Ingredient Create looks up the user codes of its coming items together with the one it
  // needs (a round trip for many, on PostgreSQL alone). UnusedCodesAhead keeps, folded (FoldedItemText),
  // the codes of plain ASCII that no item held then; an item's lookup is answered from it while no item
  // saved since may hold its code (NoteSavedUserCode).
  bool LookAhead = false;
  QSet<QString> UnusedCodesAhead;
  // The items of the file's next items keyed by user code, looked up with text's.
  int LookUpCodesAhead(const QString& text, const std::vector<int>& types, std::vector<CPersist::FoundItem>& found,
                       QString& errorText);
  void NoteSavedUserCode(const QString& code);

  // What became of one item of Ingredient Create: done with (made, replaced, skipped or left), to
  // be made outside the open unit once it is written, to be made anew after looking again
  // (NewItemSave), or the end of the run with the run's result (a failed item's status, 4 when
  // the user cancelled).
  struct ItemOutcome {
    enum Kind { Done, OutsideUnit, LookAgain, EndsRun };
    Kind kind = Done;
    int runResult = 0;  // for EndsRun
    static ItemOutcome Ends(int result) { return {EndsRun, result}; }
  };
  // One item of Ingredient Create: Done, OutsideUnit (inside a unit), or EndsRun. A lone item's
  // lines wait for its end, so that an item made anew after looking again leaves none of its
  // first way.
  ItemOutcome CreateIngredient(const ImportItem& item);
  // CreateIngredient's way for one item; LookAgain when the item is to be made anew.
  ItemOutcome MakeIngredient(const ImportItem& item, bool lookedAgain);
  // The lines of the lone item being made (CreateIngredient), written at its end; null when
  // lines are written at once (or held by the open unit).
  struct HeldLine {
    QString Text;
    bool Error = true;
  };
  std::vector<HeldLine>* HeldLines = nullptr;
  // The item made inside the open unit, opening one when none is: Done or EndsRun.
  ItemOutcome CreateInUnit(const ImportItem& item);
  void BeginUnit();
  // Writes the unit and keeps it, then shows what its items held; a unit whose writing failed is
  // made again item by item. Done, or EndsRun (a cancel, a failed item).
  ItemOutcome EndUnit();
  ItemOutcome RedoUnit();
  // Rolls the open unit back and forgets what its items changed in the run.
  void DropUnit();
  bool UnitsWanted = false;
  std::unique_ptr<CImportUnit> OpenUnit;
  std::unique_ptr<CImportLocks> Locks;
  struct NewItemGroups {
    CLongVector groups;
    QString refusal;
  };
  std::map<int, NewItemGroups> NewItemSecurity;  // by object type, with security on
};
