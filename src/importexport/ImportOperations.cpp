// What the import operations share: the lookups of existing items and foods, the replace
// decision, and the application of a row's fields, measures, serving and cost to an item.
#include "importexport/ImportOperations.h"

#include <algorithm>
#include <utility>

#include "database/DaxValues.h"
#include "database/DeferredRows.h"
#include "database/PersistBaseFood.h"
#include "database/PersistChecks.h"
#include "database/PersistDelete.h"
#include "database/PersistItemLookup.h"
#include "database/QuickUnit.h"
#include "database/StartupReads.h"
#include "food/BaseFood.h"
#include "food/BaseFoodInterface.h"
#include "food/BaseFoodMeasure.h"
#include "food/ItemFactory.h"
#include "food/NutrientValueText.h"
#include "food/ObjectTypes.h"
#include "food/SaveRun.h"
#include "importexport/DocumentHost.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/FieldLookup.h"
#include "importexport/ImportLocks.h"
#include "importexport/ImportUnit.h"
#include "importexport/VardolinDoc.h"
#include "importexport/VardolinFile.h"
#include "reference/FieldInfo.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "settings/DataAccess.h"
#include "settings/SecurityGroups.h"
#include "util/AsciiText.h"
#include "util/DateText.h"
#include "util/DisplayTexts.h"
#include "util/KeyText.h"
#include "util/NumberText.h"
#include "util/ProgressDisplay.h"

namespace {

constexpr int kImportSearchLimit = 500;
constexpr int kExistingSearchLimit = 100;

// The tables a lookup of items by a key reads.
const QStringList kItemLookupTables{QStringLiteral("BaseFoodName"), QStringLiteral("BaseFoodUserCode")};

// The three fields of a measure of an item: quantity, measure, gram weight (or price).
struct MeasureFields {
  int quantity;
  int measure;
  int grams;
};
constexpr MeasureFields kItemMeasures[] = {{10050, 10045, 10055}, {10035, 10030, 10040}};
constexpr MeasureFields kCostFields{10065, 10070, 10060};

// The lookup of a key field's kind; false for a field that names no stored item.
bool LookupKindOf(int keyField, CPersist::ItemLookupKind& kind) {
  switch (keyField) {
    case KeyFieldPrimaryKey:
      kind = CPersist::ItemLookupKind::PrimaryKey;
      return true;
    case KeyFieldTarqCode:
      kind = CPersist::ItemLookupKind::TarqCode;
      return true;
    case KeyFieldUserCode:
      kind = CPersist::ItemLookupKind::UserCode;
      return true;
    case KeyFieldName:
      kind = CPersist::ItemLookupKind::Name;
      return true;
    default:
      return false;
  }
}

}  // namespace

CImportOperations::CImportOperations(CVardolinDoc& doc, daxLayer::ConnectionPtr conn,
                                     const ExportFormatOptions& options, CVardolinFile& file,
                                     CIProgressDisplay* progress)
    : Doc(doc), Conn(std::move(conn)), Options(options), File(file), Progress(progress) {
  FieldSettings.TextQualifier = options.GetQualifierText();
  FieldSettings.NewItems = doc.GetOperation() == IngredientCreate || doc.GetOperation() == RecipeCreate;
  Qualifier = doc.GetQualifierCharacter();
  importexport::IDocumentHost& host = importexport::GetDocumentHost();
  CommandLineRun = host.IsCommandLineRun();
  // A switch that could not be read is no switch that is off: every item would be changed
  // whatever the user's rights on it.
  NeedRead(QStringLiteral("the security settings"), {QStringLiteral("USecurity")}, [&](QString&) {
    SecurityEnabled = host.IsSecurityEnabled(Conn);
    return true;
  });
  Locks = std::make_unique<CImportLocks>(Conn);
}

// The run gives its locks back before its commit (CImportRun), or its rollback takes them.
CImportOperations::~CImportOperations() = default;

int CImportOperations::Run(int operation) {
  switch (operation) {
    case IngredientUpdate:
      return ImportIngredientUpdate();
    case IngredientCreate: {
      Gathered = std::make_unique<basefood::CSaveRun>(Conn);
      const int result = ImportIngredientCreate();
      // A failed run is rolled back: what it gathered is dropped.
      if (result == 0) Gathered->Flush();
      Gathered.reset();
      return result;
    }
    case RecipeUpdate:
      return ImportRecipeUpdate();
    case RecipeCreate:
      return ImportRecipeCreate();
    default:
      return 0;
  }
}

void CImportOperations::Log(const QString& text, bool error) {
  // Once the server is gone, whatever failed follows from that: the run stops with its reason,
  // which CImportRun names (the server has rolled the run back), rather than a line against an
  // item that did nothing wrong.
  if (Conn->Lost()) throw daxLayer::CAPIException(Conn->LostText());
  // Nor does a run go on whose lines no file takes any more: it will keep nothing.
  if (Doc.GetErrorLog().LinesLost()) throw daxLayer::CAPIException(Doc.GetErrorLog().LostLinesText());
  if (OpenUnit)
    OpenUnit->Events.push_back({false, text, false, error});
  else if (HeldLines)
    HeldLines->push_back({text, error});
  else
    Doc.GetErrorLog().WriteLine(text, error ? 1 : 0);
}

QString CImportOperations::Unquote(const QString& text) const { return Options.UnquoteText(text); }

bool CImportOperations::Step(const QString& name, bool withText) {
  if (!Progress) return false;
  if (OpenUnit) {
    // Shown, and asked whether the user cancelled, once the unit is kept.
    OpenUnit->Events.push_back({true, name, withText});
    return false;
  }
  if (withText) Progress->SetProgressText(name);
  Progress->StepIt();
  return Progress->CheckCancel(name);
}

void CImportOperations::NeedRead(const QString& what, const QStringList& tables,
                                 const std::function<bool(QString& error)>& read) {
  // Inside a unit of many items a failed statement fails the unit, whose items are then made
  // again one by one (the quick way sends statements ahead, so a key another row holds may be
  // raised by any later read of it): the read's failure is judged there, outside the unit.
  if (OpenUnit) {
    QString ignored;
    try {
      read(ignored);
    } catch (const daxLayer::CDatabaseFailure&) {
      throw;
    } catch (const daxLayer::CAPIException&) {}
    return;
  }
  daxLayer::NeedRead(Conn, what, tables, read);
}

// ---- Items made and loaded ------------------------------------------------------------------------

std::unique_ptr<CBaseFoodInterface> CImportOperations::CreateItem(int objectType, ObjectKey& key, int& status) {
  ObjectKey made(key.GetKey(), 1, objectType);
  // A new item from a file is always a user's item: a new user key for -1, and only a replaced
  // user's item keeps its key.
  if (!IsUserKey(made.GetKey())) made.SetKey(-1);
  std::unique_ptr<CBaseFoodInterface> object;
  // A new item is given its owner, groups and key from what the database holds: read in part,
  // it would be stored as no one's, in groups its user never chose.
  NeedRead(QStringLiteral("the owner and groups of a new item"), {}, [&](QString&) {
    status = importexport::GetDocumentHost().CreateNewItem(Conn, made, object);
    return true;
  });
  if (!object) {
    if (status == FactoryDone) status = FactoryError;
    return nullptr;
  }
  key = object->GetObjectKey();
  return object;
}

std::unique_ptr<CBaseFoodInterface> CImportOperations::LoadItem(const ObjectKey& key, QString& errorText) {
  std::unique_ptr<CBaseFoodInterface> object;
  QString ignored;
  int status = FactoryNotRun;
  // A load that the database failed under, or refused a statement of, stops the run with the
  // reason, which every item's load would meet; an item that is not there is this item's.
  NeedRead(QStringLiteral("the item %1").arg(key.GetKey()), {}, [&](QString&) {
    status = importexport::GetDocumentHost().LoadStoredItem(Conn, key, object, ignored);
    return true;
  });
  if (status != FactoryDone || !object) {
    errorText = QStringLiteral("Error - Record failed to load: ") + QString::number(key.GetKey());
    return nullptr;
  }
  return object;
}

bool CImportOperations::MayReplace(const ObjectKey& key, const QString& keyText) {
  if (!IsUserKey(key.GetKey())) {
    Log(QStringLiteral("Error: Skipped existing item with key - %1. An item of the maker's data is not replaced by "
                       "an import.")
            .arg(keyText));
    return false;
  }
  if (SecurityEnabled && AccessLevel(key.GetKey()) < 2) {
    Log(QStringLiteral("Error: Skipped existing item with key - %1. You do not have full access to it.").arg(keyText));
    return false;
  }
  return true;
}

bool CImportOperations::MayChange(const CBaseFoodInterface& object, const QString& keyText) {
  if (!SecurityEnabled || AccessLevel(object.GetKey()) >= 2) return true;
  Log(QStringLiteral("Error: Item with key - %1 was not changed: you do not have full access to it.").arg(keyText));
  return false;
}

int CImportOperations::AccessLevel(int key) {
  // Rights that could not be read are no rights of none: the item would be said to be out of
  // the user's reach, and the run would go on without it.
  int level = -1;
  NeedRead(QStringLiteral("your access to item %1").arg(key),
           {QStringLiteral("GroupPermissions"), QStringLiteral("BaseFoodGroup"), QStringLiteral("USecurity")},
           [&](QString&) {
             level = importexport::GetDocumentHost().GetUserAccessLevel(Conn, key);
             return true;
           });
  return level;
}

bool CImportOperations::UserCodeTakenByOther(const QString& userCode, int key) {
  if (userCode.isEmpty()) return false;
  std::vector<CPersist::FoundItem> found;
  // A code whose holders could not be read is no code that is free: the item would be saved
  // with it beside the item that holds it.
  NeedRead(QStringLiteral("the items of the user code %1").arg(userCode), {QStringLiteral("BaseFoodUserCode")},
           [&](QString& error) {
             return CPersist::FindItemsByKey(Conn, CPersist::ItemLookupKind::UserCode, userCode, {}, 2, found, error) ==
                    0;
           });
  return std::any_of(found.begin(), found.end(), [key](const CPersist::FoundItem& item) { return item.Key != key; });
}

// ---- Lookups ----------------------------------------------------------------------------------------

bool CImportOperations::TakeItemLock(const ObjectKey& key, const QString& keyText, QString& holder) {
  QString freed;
  bool taken = Locks->Take(key.GetKey(), key.GetType(), holder, freed);
  const auto sayFreed = [&] {
    if (!freed.isEmpty())
      Log(QStringLiteral("Warning: Item with key - %1: %2")
              .arg(keyText, CPersist::FreedLockSentence(std::exchange(freed, QString()))),
          false);
  };
  sayFreed();
  if (!taken) return false;
  // The items whose nutrient values are this one's: a write of its values writes theirs, so they
  // are held for the run as well. A read that fails stops the run (CAPIException).
  for (int sharer : CPersist::ItemsSharingValues(Conn, key.GetKey())) {
    QString sharerHolder;
    taken = Locks->Take(sharer, key.GetType(), sharerHolder, freed);
    sayFreed();
    if (!taken) {
      holder = QStringLiteral("%1 (item %2, whose nutrient values it shares)").arg(sharerHolder).arg(sharer);
      return false;
    }
  }
  return true;
}

void CImportOperations::SecureNewItems(int objectType) {
  if (!SecurityEnabled || NewItemSecurity.contains(objectType)) return;
  ObjectKey key(-1, 1, objectType);
  int status = 0;
  const std::unique_ptr<CBaseFoodInterface> probe = CreateItem(objectType, key, status);
  // An item that cannot be made fails with its own line at the row that makes it.
  if (!probe) return;
  NewItemGroups secured;
  secured.groups = probe->GetGroups();
  // Settings or a user's name that could not be read are no answer: the run's new items would
  // be stored in groups their user never chose, or refused for no reason.
  NeedRead(QStringLiteral("the security settings of new items"), SecuritySettingsTables(), [&](QString&) {
    SecureNewItemGroups(Conn, objectType, util::DataAccess().GetCurrentUserName(Conn), secured.groups, secured.refusal);
    return true;
  });
  NewItemSecurity[objectType] = secured;
}

bool CImportOperations::RefusesNewItem(int objectType, const QString& keyText) {
  const auto found = NewItemSecurity.find(objectType);
  if (found == NewItemSecurity.end() || found->second.refusal.isEmpty()) return false;
  Log(QStringLiteral("Error: Item with key - %1 was not created: %2.").arg(keyText, found->second.refusal));
  return true;
}

void CImportOperations::SecureNewItem(CBaseFoodInterface& object) {
  const auto found = NewItemSecurity.find(object.GetObjectType());
  if (found != NewItemSecurity.end()) object.SetGroups(found->second.groups);
}

void CImportOperations::LogHeldItem(const QString& keyText, const QString& holder) {
  Log(QStringLiteral("Error: Item with key - %1 was not changed: it is open or in use by %2.").arg(keyText, holder));
}

std::unique_ptr<CBaseFoodInterface> CImportOperations::FindImportItem(int objectType, const QString& keyText,
                                                                      int keyField, QString* heldBy) {
  ObjectKey key(-1, 1, objectType);
  CPersist::ItemLookupKind kind = CPersist::ItemLookupKind::Name;
  const bool searchable = LookupKindOf(keyField, kind);
  if (KeyOutOfRange(keyField, keyText)) {
    Doc.SetLastMessage(OutOfRangeText(keyText), 16);
    return nullptr;
  }
  std::vector<CPersist::FoundItem> found;
  QString errorText;
  // A primary key is looked up with any type, so that an item of the other type is told apart
  // from a key that does not exist.
  const std::vector<int> types = keyField == KeyFieldPrimaryKey ? std::vector<int>{} : std::vector<int>{objectType};
  // A lookup that failed found no item and no lack of one: the run stops.
  if (searchable)
    NeedRead(QStringLiteral("the items of the key %1").arg(keyText), kItemLookupTables, [&](QString& error) {
      return CPersist::FindItemsByKey(Conn, kind, LookupText(keyField, keyText), types, kImportSearchLimit, found,
                                      error) == 0;
    });
  if (found.empty()) {
    Doc.SetLastMessage(QStringLiteral("No items found for key - ") + keyText, 48);
    return nullptr;
  }
  if (found.size() > 1) {
    Doc.SetLastMessage(QStringLiteral("Multiple items found for key - ") + keyText, 48);
    return nullptr;
  }
  key.SetKey(found.front().Key);
  if (found.front().ObjectType != objectType) {
    Doc.SetLastMessage(QStringLiteral("Item object type does not match the processing object type."), 16);
    return nullptr;
  }
  if (heldBy) {
    heldBy->clear();
    if (!TakeItemLock(key, keyText, *heldBy)) return nullptr;
  }
  std::unique_ptr<CBaseFoodInterface> object = LoadItem(key, errorText);
  if (!object) Doc.SetLastMessage(errorText, 16);
  return object;
}

int CImportOperations::FindExistingByName(const QString& name, const ImportItem& item, ObjectKey& key) {
  QString productText, supplierText;
  item.GetFieldText(0, fieldKeys::ProductKey, productText);
  item.GetFieldText(0, fieldKeys::SupplierKey, supplierText);
  // Keys read as every key is; a text that is no key names no product or supplier.
  int product = 0;
  int supplier = 0;
  if (ReadKeyText(Unquote(productText), product) != KeyTextReading::Key) product = 0;
  if (ReadKeyText(Unquote(supplierText), supplier) != KeyTextReading::Key) supplier = 0;
  CPersist::DuplicateItemInfo info;
  int result = 0;
  // A check that failed found neither the item nor its lack: the run stops.
  NeedRead(QStringLiteral("the items named %1").arg(CPersist::StoredItemText(name)), {QStringLiteral("BaseFoodName")},
           [&](QString& error) {
             result = CPersist::CheckDuplicateName(Conn, name, supplier, product, error, &info);
             return result != 1;
           });
  if (result == 0) return LookupNone;
  if (result == 2) {
    // Which of several items of the name is taken is left to the lowest key: the log says which.
    if (info.Matches > 1)
      Log(QStringLiteral("Warning: %1 items are named %2; the item with key: %3 was taken.")
              .arg(info.Matches)
              .arg(CPersist::StoredItemText(name))
              .arg(info.Key),
          false);
    if (info.ObjectType != key.GetType()) return LookupOtherType;
    key.SetKey(info.Key);
    return LookupFound;
  }
  return LookupFailed;
}

int CImportOperations::FindExistingByCode(int keyField, const QString& keyText, ObjectKey& key) {
  CPersist::ItemLookupKind kind = CPersist::ItemLookupKind::Name;
  if (keyField == KeyFieldName || !LookupKindOf(keyField, kind)) return LookupFailed;
  std::vector<CPersist::FoundItem> found;
  // A primary key names one item of any type: an item of another type (a person) under it is
  // found, so that it is never taken over by a new ingredient or recipe of that key.
  const std::vector<int> types =
      keyField == KeyFieldPrimaryKey ? std::vector<int>{} : std::vector<int>{ObjIngredient, ObjRecipe};
  NeedRead(QStringLiteral("the items of the key %1").arg(keyText), kItemLookupTables, [&](QString& error) {
    const int searched = LookAhead && keyField == KeyFieldUserCode
                             ? LookUpCodesAhead(keyText, types, found, error)
                             : CPersist::FindItemsByKey(Conn, kind, LookupText(keyField, keyText), types,
                                                        kExistingSearchLimit, found, error);
    return searched == 0;
  });
  if (found.empty()) {
    Doc.SetLastMessage(QStringLiteral("No items found."), 48);
    return LookupNone;
  }
  if (found.size() > 1) return LookupSeveral;
  FoundType = found.front().ObjectType;
  if (found.front().ObjectType != key.GetType()) return LookupOtherType;
  key.SetKey(found.front().Key);
  return LookupFound;
}

namespace {
// How many of the file's next items a lookup by user code looks at, and takes the codes of along.
constexpr int kCodesAhead = 100;
}  // namespace

int CImportOperations::LookUpCodesAhead(const QString& text, const std::vector<int>& types,
                                        std::vector<CPersist::FoundItem>& found, QString& errorText) {
  found.clear();
  // Looked up with an earlier item's, held by no item then, and by none saved since.
  if (util::IsPlainAscii(text) && UnusedCodesAhead.remove(CPersist::FoldedItemText(text))) return 0;
  QStringList texts{text};
  // The next hundred items, whatever their codes: a file of codes beyond ASCII, which are not
  // taken along, would otherwise be walked to its end for each of its items.
  for (int ahead = 0; ahead < kCodesAhead && texts.size() < kCodesAhead; ++ahead) {
    const ImportItem* next = File.PeekItem(ahead);
    if (!next) break;
    QString code;
    if (next->GetKeyText(code, Qualifier) == KeyFieldUserCode && util::IsPlainAscii(code)) texts << code;
  }
  std::vector<std::vector<CPersist::FoundItem>> each;
  if (texts.size() > 1) {
    if (const int failed = CPersist::FindItemsByKeys(Conn, CPersist::ItemLookupKind::UserCode, texts, types,
                                                     kExistingSearchLimit, each, errorText))
      return failed;
  }
  // Not read together: the item's own lookup alone.
  if (each.size() != static_cast<size_t>(texts.size()))
    return CPersist::FindItemsByKey(Conn, CPersist::ItemLookupKind::UserCode, text, types, kExistingSearchLimit, found,
                                    errorText);
  found = each.front();
  // A code that an item of the open unit holds is not written yet: never taken for unused.
  for (qsizetype i = 1; i < texts.size(); ++i)
    if (each[static_cast<size_t>(i)].empty() && !UnitHolds(KeyFieldUserCode, texts[i]))
      UnusedCodesAhead.insert(CPersist::FoldedItemText(texts[i]));
  return 0;
}

void CImportOperations::NoteSavedUserCode(const QString& code) {
  if (UnusedCodesAhead.isEmpty() || code.isEmpty()) return;
  // On older databases the code is cut short before it is stored (CBaseFood); a code beyond ASCII
  // may have another key on a server whose Unicode tables are of another version.
  if (!util::IsPlainAscii(code)) {
    UnusedCodesAhead.clear();
    return;
  }
  UnusedCodesAhead.remove(CPersist::FoldedItemText(code));
  UnusedCodesAhead.remove(CPersist::FoldedItemText(code.left(CBaseFood::kOldUserCodeLength)));
}

int CImportOperations::FindItemFoodByName(const QString& name, ObjectKey& key) {
  std::vector<CPersist::FoundItem> found;
  NeedRead(QStringLiteral("the items named %1").arg(CPersist::StoredItemText(name)), {QStringLiteral("BaseFoodName")},
           [&](QString& error) {
             return CPersist::FindItemsByKey(Conn, CPersist::ItemLookupKind::Name, name, {ObjIngredient, ObjRecipe},
                                             kExistingSearchLimit, found, error) == 0;
           });
  if (found.empty()) {
    key = ObjectKey(-1, 1, ObjIngredient);
    return LookupNone;
  }
  if (found.size() > 1) return LookupSeveral;
  key = ObjectKey(found.front().Key, 1, found.front().ObjectType);
  return LookupFound;
}

int CImportOperations::FindItemFood(int kind, const QString& text, ObjectKey& key) {
  switch (kind) {
    case ItemFoodByTarqCode:
      return FindExistingByCode(KeyFieldTarqCode, text, key) == LookupFound ? 1 : 0;
    case ItemFoodByUserCode:
      return FindExistingByCode(KeyFieldUserCode, text, key) == LookupFound ? 1 : 0;
    case ItemFoodByPrimaryKey:
      return FindExistingByCode(KeyFieldPrimaryKey, text, key) == LookupFound ? 1 : 0;
    case ItemFoodByName:
      return FindItemFoodByName(text, key) == LookupFound ? 1 : 0;
    default:
      return 0;
  }
}

bool CImportOperations::DecideReplace(const ObjectKey& key, const ImportItem& item) {
  switch (Doc.GetMatchAction()) {
    case MatchAlwaysReplace:
      return true;
    case MatchMostRecent: {
      SYSTEMTIME stored{};
      QString description;
      // A date that could not be read is no date at all: any row would be newer, and replace
      // the stored item whatever its date.
      StoredModifyDate(key, stored, description);
      QString text;
      item.GetFieldText(0, 10025, text);
      const QString dateText = Unquote(text).trimmed();
      SYSTEMTIME imported{};
      const DateTextReading reading = ReadDateText(dateText, imported);
      if (reading == DateTextReading::Blank) return false;
      // A text that is no date never counts as later, and is said: the item is left for it.
      if (reading != DateTextReading::Date) {
        QString keyText;
        item.GetKeyText(keyText, Qualifier);
        Log(QStringLiteral("Error: Item with key - %1: %2 %3; it is no later than the database item's.")
                .arg(keyText, GetFieldInfo(10025).GetFieldDesc(), DateTextProblem(dateText, reading)));
        return false;
      }
      // A database item whose modify date is no date (none stored, or one that does not read as
      // a date) gives nothing to compare with: the row is not taken for the later, and said. (A
      // date that could not be read stopped the run above.)
      if (platform::IsNoDate(stored) || !platform::IsValidSystemTime(stored)) {
        QString keyText;
        item.GetKeyText(keyText, Qualifier);
        Log(QStringLiteral("Error: Item with key - %1: the database item holds no modify date to compare with the "
                           "row's %2 \"%3\"; the database item was left unchanged.")
                .arg(keyText, GetFieldInfo(10025).GetFieldDesc(), dateText));
        return false;
      }
      // Days are compared, the same thing on both sides: an item keeps the day of a file's date, not
      // its time (noon of that day stands for it), so a row's time against the stored item's
      // noon would keep the item against 11:00 and replace it for 12:01. The row is later when its
      // day is later than the local day of the database item's date; on that day itself the item
      // stays, and a time of day the row gave is said to be passed over.
      const int byDay = CompareSystemDates(imported, LocalDayOf(stored));
      if (byDay == 0 && dateText.contains(QLatin1Char(':'))) {
        QString keyText;
        item.GetKeyText(keyText, Qualifier);
        Log(QStringLiteral("Warning: Item with key - %1: %2 \"%3\" falls on %4, the day the database item was last "
                           "modified; days are compared, not times of day, and the database item was left unchanged.")
                .arg(keyText, GetFieldInfo(10025).GetFieldDesc(), dateText, FormatSystemDate(LocalDayOf(stored))),
            false);
      }
      return byDay > 0;
    }
    case MatchAskEachTime: {
      QString importName;
      item.GetFieldText(0, KeyFieldName, importName);
      if (CommandLineRun) {
        // Nobody can answer in an unattended run: the database item stays.
        QString keyText;
        item.GetKeyText(keyText, Qualifier);
        Log(QStringLiteral("Warning: Item with key - %1 exists; the database item was left unchanged, as an "
                           "unattended run answers \"Ask each time\".")
                .arg(keyText),
            false);
        return false;
      }
      SYSTEMTIME stored{};
      QString databaseName;
      StoredModifyDate(key, stored, databaseName);
      switch (importexport::GetDocumentHost().AskReplaceItem(databaseName, Unquote(importName))) {
        case importexport::ReplaceAnswer::Yes:
          return true;
        case importexport::ReplaceAnswer::YesToAll:
          Doc.SetMatchAction(MatchAlwaysReplace);
          return true;
        case importexport::ReplaceAnswer::NoToAll:
          Doc.SetMatchAction(MatchLeaveUnchanged);
          return false;
        default:
          return false;
      }
    }
    default:
      return false;
  }
}

void CImportOperations::StoredModifyDate(const ObjectKey& key, SYSTEMTIME& stored, QString& description) {
  NeedRead(QStringLiteral("the date item %1 was last changed").arg(key.GetKey()), {QStringLiteral("BaseFoodName")},
           [&](QString& error) {
             return CPersist::GetBaseFoodModifyDate(Conn, key.GetKey(), stored, description, error) == 0;
           });
}

bool CImportOperations::KeyOutOfRange(int keyField, const QString& keyText) const {
  int key = 0;
  return keyField == KeyFieldPrimaryKey && ReadKeyText(Unquote(keyText), key) == KeyTextReading::OutOfRange;
}

QString CImportOperations::RangeKeyText(const QString& keyText) const { return Unquote(keyText).trimmed(); }

QString CImportOperations::OutOfRangeText(const QString& keyText) const {
  return KeyOutOfRangeText(RangeKeyText(keyText));
}

QString CImportOperations::LookupText(int keyField, const QString& keyText) const {
  if (keyField != KeyFieldPrimaryKey) return keyText;
  // A text that the key field does not read as a key ("+12", "12abc") names no stored item: the
  // row's item gets a new key, as its line says, and replaces none.
  int key = 0;
  return ReadKeyText(Unquote(keyText), key) == KeyTextReading::Key ? QString::number(key) : QString();
}

int CImportOperations::ClearWayForNew(const ImportItem& item, const QString& keyText, int keyField, ObjectKey& key) {
  const bool recipe = key.GetType() == ObjRecipe;
  // Only an item this row deletes is compared with the one it makes.
  ReplacedGroups.reset();
  if (KeyOutOfRange(keyField, keyText)) {
    Log(QStringLiteral("Error: Skipped item with key - %1. ").arg(RangeKeyText(keyText)) + OutOfRangeText(keyText));
    return WaySkipped;
  }
  FoundType = ObjNone;
  ReplacedExisting = false;
  const int found =
      keyField == KeyFieldName ? FindExistingByName(keyText, item, key) : FindExistingByCode(keyField, keyText, key);
  switch (found) {
    case LookupNone:
      return WayClear;
    case LookupFound: {
      // Deciding may ask the user, and the replace deletes: neither inside a unit.
      if (OpenUnit) return WayWaitForUnit;
      if (!DecideReplace(key, item)) {
        // What the document asks for (leave the item, or keep the more recent): a warning, as
        // the unattended answer to "Ask each time" is, which leaves the run's status.
        Log(QStringLiteral("Warning: Skipped existing item with key - %1.").arg(keyText), false);
        LeftExisting = true;
        return WaySkipped;
      }
      if (!MayReplace(key, keyText)) return WaySkipped;
      // An item that another program holds (a window that has it open) is left as it is.
      if (QString holder; !TakeItemLock(key, keyText, holder)) {
        Log(QStringLiteral("Error: Skipped existing item with key - %1. It is open or in use by %2.")
                .arg(keyText, holder));
        return WaySkipped;
      }
      // The item may be one of this run whose rows are still gathered.
      if (Gathered) Gathered->Flush();
      // The groups and allergens the item is marked with, which the item made anew does not keep
      // (a delimited file carries none): its line says so when they differ from a new item's.
      CLongVector groups;
      NeedRead(QStringLiteral("the groups of the item %1").arg(keyText), {QStringLiteral("BaseFoodGroup")},
               [&](QString& error) { return CPersist::ItemGroupKeys(Conn, key.GetKey(), groups, error) == 0; });
      ReplacedGroups = std::move(groups);
      // An item that cannot be deleted cannot be made again under its key; one that the
      // database failed or refused to delete stops the run with the reason.
      QString errorText;
      const daxLayer::CRunStatements deleting(Conn);
      const int deleted = recipe ? CPersist::DeleteRecipe(Conn, key.GetKey(), errorText)
                                 : CPersist::DeleteIngredient(Conn, key.GetKey(), errorText);
      if (deleted == 0) {
        ReplacedExisting = true;
        return WayClear;
      }
      deleting.StopOnFailure(QStringLiteral("the item %1").arg(keyText));
      Log(QStringLiteral("Failed to delete %1 with key: %2 - %3")
              .arg(recipe ? QStringLiteral("recipe") : QStringLiteral("ingredient"), keyText,
                   daxLayer::OneLineText(errorText)));
      return WayFailed;
    }
    // An item of the other type, or several, are skipped; a failed search has been logged.
    case LookupOtherType:
      if (FoundType != ObjNone && FoundType != ObjIngredient && FoundType != ObjRecipe) {
        Log(QStringLiteral("Error: Skipped existing item with key - %1. The key belongs to an item of another type, "
                           "which an import never changes.")
                .arg(keyText));
        return WaySkipped;
      }
      Log(recipe ? QStringLiteral("Error: Skipped existing item with key - %1. Recipe conflicted with an Ingredient "
                                  "with the same key.")
                       .arg(keyText)
                 : QStringLiteral("Error: Skipped existing item with key - %1. Ingredient conflicted with a Recipe "
                                  "with the same key.")
                       .arg(keyText));
      return WaySkipped;
    case LookupSeveral:
      Log(QStringLiteral("Error: Skipped existing item with key - %1. Because Multiple items with this key were "
                         "found.%2")
              .arg(keyText,
                   recipe ? QStringLiteral(" This should never happen please contact TARQ Research.") : QString()));
      return WaySkipped;
    default:
      return WaySkipped;
  }
}

void CImportOperations::NoteGroupsNotKept(const CBaseFoodInterface& made, const QString& keyText) {
  if (!ReplacedGroups) return;
  // With item security on, the new item is stored in the security groups of a new item.
  const auto secured = NewItemSecurity.find(made.GetObjectType());
  const bool kept =
      ReplacedGroups->HoldsTheSameKeys(secured != NewItemSecurity.end() ? secured->second.groups : made.GetGroups());
  ReplacedGroups.reset();
  if (kept) return;
  // Not an error: the replace is what the document asks for. But the item's allergens change with
  // it, and the statements of the recipes that use it.
  if (made.GetObjectType() == ObjRecipe)
    Log(QStringLiteral("Warning: Item with key - %1 was replaced by a new recipe: the allergens and groups it was "
                       "marked with are not kept, as a delimited file carries none (a Recipe Update changes a "
                       "recipe and keeps them).")
            .arg(keyText),
        false);
  else
    Log(QStringLiteral("Warning: Item with key - %1 was replaced by a new ingredient: the allergens and groups it was "
                       "marked with are not kept, as a delimited file carries none, and it holds the eight major "
                       "allergens of 2004 until they are cleared on its Allergens page (an Ingredient Update "
                       "changes an ingredient and keeps them).")
            .arg(keyText),
        false);
}

// ---- Field application ----------------------------------------------------------------------------

void CImportOperations::NoteRefusedName(int fieldKey, const QString& text) {
  const QString name = Unquote(text).trimmed();
  if (fieldKey == KeyFieldName && name.contains(QLatin1Char('\t'))) RefusedName = name;
}

QString CImportOperations::SaveFailureText(const CBaseFoodInterface& object, const QString& errorText) const {
  // A name refused for the tab inside it leaves the item without one, which its save refuses.
  if (RefusedName.isEmpty() || !object.GetName().isEmpty()) return errorText;
  return QStringLiteral("The name \"%1\" holds a tab, which a name cannot contain; the item has no name.")
      .arg(QString(RefusedName).replace(QLatin1Char('\t'), QStringLiteral("<tab>")));
}

int CImportOperations::SaveItem(CBaseFoodInterface& object, QString& errorText, NewItemSave* newItem) {
  const daxLayer::CRunStatements saving(Conn);
  const int result = SaveItemOnce(object, errorText, newItem);
  if (result == 0) return 0;
  // A save that the database failed under or refused (a table the login may not write, a lock
  // held past the wait) is no fault of the item's: the run stops with the database's reason.
  if (!OpenUnit)
    saving.StopOnFailure(object.GetName().isEmpty() ? QStringLiteral("an item of the import")
                                                    : QStringLiteral("the item %1").arg(object.GetName()));
  errorText = SaveFailureText(object, errorText);
  return result;
}

int CImportOperations::SaveItemOnce(CBaseFoodInterface& object, QString& errorText, NewItemSave* newItem) {
  // Inside the run's transaction the item is saved under one savepoint, without those of each
  // save function (most of a save's round trips on PostgreSQL). Anything short of a clean save
  // is undone and the item saved again the careful way, so that its result, its error text and
  // what a tolerated failure leaves behind are what that way gives; a failure that ended the
  // whole transaction leaves nothing to save again and is the item's. The quick way may gather
  // the item's child rows with the run's others (Gathered); they are dropped with its undoing,
  // and the careful way writes its rows at once.
  if (OpenUnit) {
    // Inside a unit of many items the quick way alone: anything short of a clean save fails the
    // unit, whose items are then made again one by one. The unit keeps the later items' lookups
    // off its rows, so the items' own rows wait with their child rows.
    const int result = object.SaveToDB(Conn, errorText, {.run = Gathered.get(), .itemRowsToo = true, .newItem = true});
    return result != 0 ? result : errorText.isEmpty() ? 0 : 1;
  }
  const daxLayer::CDeferredRows::Mark mark = Gathered ? Gathered->Here() : daxLayer::CDeferredRows::Mark();
  // The ingredients of a Create are new: made under a key drawn for them, or under the key of the
  // item deleted to make way for them. (A recipe's save may save the foodlists it holds too.)
  const bool creating = Doc.GetOperation() == IngredientCreate;
  int quickResult = 0;
  QString quickError;
  // The quick way puts the connection's errors back as they were when it is undone.
  const qsizetype errorsBefore = Conn->Errors().size();
  const int result = daxLayer::RunQuickOrCareful(
      Conn,
      [&] {
        quickResult = object.SaveToDB(Conn, quickError, {.run = Gathered.get(), .newItem = creating});
        return quickResult == 0 && quickError.isEmpty();
      },
      [&] {
        if (Gathered) Gathered->DropSince(mark);
        // A failure that ended the whole transaction (SQLite does so on a full disk) leaves
        // nothing to save again: the careful way would only be refused, by what followed from
        // the failure. The quick way's failure is the item's.
        if (Conn->TransactionLost() && !quickError.isEmpty()) {
          errorText = quickError;
          return quickResult != 0 ? quickResult : 1;
        }
        // The quick way is undone whole, so the code is looked up only after a failure (or
        // outside a transaction) and the careful way saves the item without a taken one, unless
        // the item itself is found now.
        if (newItem && UserCodeTakenByOther(object.GetUserCode(), object.GetKey())) {
          if (!newItem->LookedAgain && FoundOnLookingAgain(*newItem->Item)) {
            newItem->FoundNow = true;
            return 0;
          }
          object.SetUserCode(QString());
          newItem->CodeCleared = true;
        }
        return object.SaveToDB(Conn, errorText);
      });
  if (result != 0) ThrowOnDeadlock(errorsBefore);
  if (result == 0 && Gathered && Gathered->PendingValues() >= kGatheredValues) Gathered->Flush();
  return result;
}

void CImportOperations::ThrowOnDeadlock(qsizetype errorsBefore) const {
  // The server undid the save to end a deadlock with another run writing the same rows (user
  // codes, names) in another order; the item did nothing wrong, and its save's own text (that
  // the code may already exist) would not say why. Saved again now, it would wait for that run
  // once more behind the rows this run holds from its earlier items: only the whole run, made
  // again once the other has ended, can succeed, which the run's one line says.
  const QList<daxLayer::ProviderError>& errors = Conn->Errors();
  for (qsizetype i = errorsBefore; i < errors.size(); ++i)
    if (daxLayer::IsDeadlock(errors[i]))
      throw daxLayer::CAPIException(
          QStringLiteral("another run was writing the same items at the same time, and the database stopped this one "
                         "to end their deadlock; run it again once the other run has ended."));
}

void CImportOperations::ApplyItemFields(CBaseFoodInterface* object, const ImportItem& item) {
  if (!object) return;
  RefusedName.clear();
  const CLongVector fields = Doc.GetSelectedFields();
  QString refusedServing;
  UnreadNumbers unread;
  for (int r = 0; r < item.GetRowCount(); ++r) {
    const ImportRow& row = item.RowAt(r);
    const QString refused = ApplyRowMeasures(*object, row, unread);
    if (refusedServing.isEmpty()) refusedServing = refused;
    // A field's error is said once the row's fields are set, so that its line names the item
    // even where the name comes after the field in the row.
    QList<std::pair<int, QString>> fieldErrors;
    for (int i = 0; i < fields.GetCount(); ++i) {
      int key = fields.GetAt(i);
      QString text;
      if (!RowText(row, key, text)) continue;
      QString errorText;
      PrepareFieldText(key, text, errorText);
      if (!object->SetFieldFromText(key, text, FieldSettings, errorText)) NoteRefusedName(key, text);
      if (!NoteUnreadNutrient(key, errorText, unread)) fieldErrors.append({key, errorText});
    }
    for (const auto& [key, errorText] : fieldErrors) LogFieldError(object, key, errorText);
  }
  if (!refusedServing.isEmpty()) LogRefusedServing(*object, refusedServing);
  LogUnreadNumbers(*object, unread);
}

namespace {
void NoteOnce(int fieldKey, const QString& errorText, CImportOperations::UnreadNumbers& unread) {
  const auto noted = [fieldKey](const std::pair<int, QString>& field) { return field.first == fieldKey; };
  if (std::none_of(unread.begin(), unread.end(), noted)) unread.emplace_back(fieldKey, errorText);
}

// The line of a measure or a price that reads but is none an item holds, the item imported
// without it: "\"0 cup = 125 g\" is no measure the item holds: a measure is a quantity above 0;
// ..." ("\"0 lb costs 3\" is no price ...").
QString OutOfRangeMeasureText(const QString& shown, bool price, const QString& problem) {
  return QStringLiteral("\"%1\" is no %2 the item holds: %3; the item is imported without it.")
      .arg(shown, price ? QStringLiteral("price") : QStringLiteral("measure"), problem);
}
}  // namespace

QString CImportOperations::ApplyRowMeasures(CBaseFoodInterface& object, const ImportRow& row, UnreadNumbers& unread) {
  QString quantityText, measureText, gramsText;
  QString refused;
  // The numbers of the serving, the measures and the cost, read below as their amounts read them.
  for (const MeasureFields& f : {kItemMeasures[0], kItemMeasures[1], kCostFields}) {
    if (RowText(row, f.quantity, quantityText)) NoteUnreadNumber(f.quantity, Unquote(quantityText), true, unread);
    // A price is read as a quantity too (its own field's reading is the one kept).
    if (RowText(row, f.grams, gramsText))
      NoteUnreadNumber(f.grams, Unquote(gramsText), f.grams == kCostFields.grams, unread);
  }
  for (const int measureField : {kItemMeasures[0].measure, kItemMeasures[1].measure, kCostFields.measure, 11001})
    if (RowText(row, measureField, measureText)) NoteUnknownMeasure(measureField, Unquote(measureText), unread);
  const bool creates = Doc.GetOperation() == IngredientCreate || Doc.GetOperation() == RecipeCreate;
  // Where the row states no serving, a new item counts as one serving, the program's.
  const CBaseFoodMeasure oneServing = ProgramMadeServing();
  if (RowText(row, 11000, quantityText) && RowText(row, 11001, measureText)) {
    const CQuantityMeasure serving(Unquote(quantityText), Unquote(measureText));
    if (serving.GetMeasureType() == 1) {
      // A serving given as a weight: one serving weighs that much. A serving of nothing would
      // count as one serving of the whole item and weigh 0 g where its weight is shown.
      const CBaseFoodMeasure measure = StatedServingWeight(serving.GetGrams());
      if (measure.GetGramWeight() > 0.0 && measure.IsValid()) {
        object.AddMeasure(measure);
      } else {
        // A quantity that is no number is said as such, not as a serving that weighs nothing (as
        // one of 0 or below 0 is): read as the quantity readers read it, with a sign allowed.
        const QString quantity = Unquote(quantityText).trimmed();
        double number = -1.0;
        if (quantity.isEmpty() || ParseSignedQuantity(quantity, number))
          refused = RefusedServingText(quantity + QLatin1Char(' ') + Unquote(measureText).trimmed());
        else
          NoteUnreadNumber(11000, quantity, true, unread);
        if (creates) object.AddMeasure(oneServing);
      }
    } else {
      const QString text = Unquote(quantityText).trimmed();
      double quantity = -1.0;
      ParseQuantityText(text, quantity);
      const CBaseFoodMeasure measure(quantity, serving.GetMeasureKey(), -1.0,
                                     serving.GetMeasureKey() != CQuantityMeasure::kServingKey);
      // A count of none or below none ("0", "-2") is refused as a count, as every import of
      // recipes refuses it; one that is no number is said as such. Either way the item is
      // imported without it, as its line says: a new one with the program's serving.
      double count = -1.0;
      const bool counted = serving.GetMeasureKey() == CQuantityMeasure::kServingKey && ParseSignedQuantity(text, count);
      if (counted && !(count > 0.0)) {
        refused = RefusedServingCountText(count);
        if (creates) object.AddMeasure(oneServing);
      } else if (!measure.IsValid()) {
        NoteUnreadNumber(11000, text, true, unread);
        if (creates) object.AddMeasure(oneServing);
      } else {
        object.AddMeasure(measure);
      }
    }
  } else if (creates) {
    object.AddMeasure(oneServing);
  }
  for (const MeasureFields& f : kItemMeasures) {
    if (!RowText(row, f.quantity, quantityText) || !RowText(row, f.measure, measureText) ||
        !RowText(row, f.grams, gramsText))
      continue;
    const CBaseFoodMeasure measure(Unquote(quantityText), Unquote(measureText), Unquote(gramsText), true);
    // A text that is no number or names no measure is said above; a measure that reads but is
    // none an item holds is said here.
    if (!measure.HasGramWeight() || !measure.IsValid()) continue;
    const QString problem = MeasureRangeProblem(measure);
    if (problem.isEmpty())
      object.AddMeasure(measure);
    else
      NoteOnce(f.quantity,
               OutOfRangeMeasureText(QStringLiteral("%1 %2 = %3 g")
                                         .arg(Unquote(quantityText).trimmed(), Unquote(measureText).trimmed(),
                                              Unquote(gramsText).trimmed()),
                                     false, problem),
               unread);
  }
  if (RowText(row, kCostFields.quantity, quantityText) && RowText(row, kCostFields.measure, measureText) &&
      RowText(row, kCostFields.grams, gramsText)) {
    const CCost cost(Unquote(quantityText), Unquote(measureText), Unquote(gramsText));
    if (cost.HasGramWeight() && cost.IsValid()) {
      const QString problem = CostRangeProblem(cost);
      if (problem.isEmpty())
        object.SetCost(cost);
      else
        NoteOnce(kCostFields.quantity,
                 OutOfRangeMeasureText(QStringLiteral("%1 %2 costs %3")
                                           .arg(Unquote(quantityText).trimmed(), Unquote(measureText).trimmed(),
                                                Unquote(gramsText).trimmed()),
                                       true, problem),
                 unread);
    }
  }
  return refused;
}

void CImportOperations::LogRefusedServing(const CBaseFoodInterface& object, const QString& refusal) {
  LogFieldError(&object, 11000, refusal);
}

bool CImportOperations::NoteUnreadNutrient(int fieldKey, const QString& errorText, UnreadNumbers& unread) {
  int nutrientKey = -1;
  if (errorText.isEmpty() || !GetFieldInfo(fieldKey).GetNutrientKey(nutrientKey)) return false;
  NoteOnce(fieldKey, errorText, unread);
  return true;
}

void CImportOperations::NoteUnreadNumber(int fieldKey, const QString& text, bool quantity, UnreadNumbers& unread) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return;
  // As the amounts read them: a quantity as a decimal or a fraction, a weight or a price as a
  // decimal.
  double value = -1.0;
  const bool read = quantity ? ParseQuantity(trimmed, value) : TextToDouble(trimmed, value);
  if (!read) NoteOnce(fieldKey, NutrientTextNoNumber(text), unread);
}

bool ImportReadsField(int operation, int fieldKey) {
  const CVDFieldInfo field = GetFieldInfo(fieldKey);
  int nutrientKey = -1;
  if (field.GetNutrientKey(nutrientKey))
    return nutrientKey == fieldKey && field.GetFieldClassType() == 1 && HasNutrientInfo(nutrientKey) &&
           !GetNutrientInfo(nutrientKey).IsCalculated();
  const auto in = [fieldKey](int from, int to) { return fieldKey >= from && fieldKey <= to; };
  // An item's fields, but the statements, which the program writes from the item's groups; the
  // serving of any item.
  if (field.GetFieldClassType() == 0) return !in(10074, 10078) && !in(10085, 10087);
  if (fieldKey == 11000 || fieldKey == 11001) return true;
  if (operation != RecipeUpdate && operation != RecipeCreate) return false;
  switch (field.GetFieldClassType()) {
    case 2:  // the recipe's allergen statements and preparation
      return in(11004, 11007) || in(11023, 11029);
    case 3:  // the food of a recipe's line, its amount and its notes
      return in(12000, 12003) || fieldKey == 12005 || fieldKey == 12006 || in(12010, 12012) || fieldKey == 12018;
    case 4:  // the label's serving texts
      return fieldKey == 13001 || fieldKey == 13002 || in(13005, 13008);
    default:
      return false;
  }
}

void CImportOperations::NoteUnknownMeasure(int fieldKey, const QString& text, UnreadNumbers& unread) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() || FindMeasureInfo(trimmed).GetMeasureKey() > 0) return;
  NoteOnce(fieldKey, QStringLiteral("\"%1\" names no measure; the item is imported without it.").arg(text), unread);
}

void CImportOperations::LogUnreadNumbers(const CBaseFoodInterface& object, const UnreadNumbers& unread) {
  for (const auto& [fieldKey, errorText] : unread)
    Log(object.GetName() + QStringLiteral(" warning:  ") + GetFieldInfo(fieldKey).GetFieldDesc() + QLatin1Char(' ') +
            errorText,
        false);
}

void CImportOperations::PrepareFieldText(int& fieldKey, QString& text, QString& errorText) {
  const bool product = fieldKey == fieldKeys::ProductName;
  if (!product && fieldKey != fieldKeys::SupplierName) return;
  const QString name = Unquote(text).trimmed();
  int key = 0;
  if (!name.isEmpty()) {
    // A name that is not in the list yet is added to the table, and the list read again.
    const bool known = product ? GetProductInfoByName(name).GetProductName().compare(name, Qt::CaseInsensitive) == 0
                               : GetSupplierInfoByName(name).GetSupplierName().compare(name, Qt::CaseInsensitive) == 0;
    // A name that could not be looked up or added is no item without one: the run stops.
    const QString table = product ? QStringLiteral("ProductCode") : QStringLiteral("Supplier");
    NeedRead(QStringLiteral("the %1 %2").arg(product ? QStringLiteral("product") : QStringLiteral("supplier"), name),
             {table}, [&](QString&) {
               key = product ? FindOrAddProduct(Conn, name, errorText).GetProductKey()
                             : FindOrAddSupplier(Conn, name, errorText).GetSupplierKey();
               return true;
             });
    if (!known)
      NeedRead(product ? QStringLiteral("the product list") : QStringLiteral("the supplier list"), {table},
               [&](QString& error) {
                 return product ? LoadProductList(Conn, error, nullptr) : LoadSupplierList(Conn, error, nullptr);
               });
  }
  text = key > 0 ? QString::number(key) : QStringLiteral("0");
  fieldKey = product ? fieldKeys::ProductKey : fieldKeys::SupplierKey;
}

void CImportOperations::LogFieldError(const CBaseFoodInterface* object, int fieldKey, const QString& errorText) {
  if (errorText.isEmpty()) return;
  QString line;
  // An item whose name is not set (yet) leaves the line its word alone, not a blank before it.
  if (object)
    line = object->GetName().isEmpty() ? QStringLiteral("Error:  ") : object->GetName() + QStringLiteral(" error:  ");
  line += GetFieldInfo(fieldKey).GetFieldDesc() + QLatin1Char(' ') + errorText;
  Log(line);
}
