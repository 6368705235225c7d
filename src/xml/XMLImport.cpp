// The import half of the interchange engine.

#include <optional>
#include <set>
#include <utility>

#include "app/ErrorInfo.h"
#include "app/UserRunScope.h"
#include "database/DaxConnection.h"
#include "database/DaxException.h"
#include "database/DaxValues.h"
#include "database/PersistBaseFood.h"
#include "database/PersistDelete.h"
#include "database/PersistKeys.h"
#include "database/PersistLocks.h"
#include "database/StartupReads.h"
#include "database/Transaction.h"
#include "food/AuditTrail.h"
#include "food/BaseFood.h"
#include "food/BaseFoodInterface.h"
#include "food/ItemFactory.h"
#include "food/LineLoading.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "settings/DataAccess.h"
#include "settings/ItemLoading.h"
#include "settings/RunReporting.h"
#include "settings/SecurityGroups.h"
#include "util/KeyText.h"
#include "util/NumberText.h"
#include "util/ProgressDisplay.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLDates.h"
#include "xml/XMLImportExport.h"

#include <set>
#include <utility>
#include "xml/XMLNodeNames.h"

namespace {

QString Line(const char* format, const QString& text) { return QString::asprintf(format, qUtf8Printable(text)); }
QString Line(const char* format, const QString& first, const QString& second) {
  return QString::asprintf(format, qUtf8Printable(first), qUtf8Printable(second));
}

// Runs a transaction step; false with the database's text appended when it fails.
template <class Step>
bool Transaction(Step step, QString& errorText) {
  try {
    step();
    return true;
  } catch (const daxLayer::CAPIException& e) {
    errorText += e.GetMessageString();
    return false;
  }
}

// Moves a new item to a key that no stored item holds; a nutrient reference equal to its old
// key follows it. False with the database's text when no key could be drawn.
bool GiveNewKey(CBaseFoodInterface& item, const daxLayer::ConnectionPtr& conn, QString& errorText) {
  try {
    const int key = CPersist::NewRandomKey(conn, QStringLiteral("BaseFoodName"), QStringLiteral("PrimaryKey"));
    if (item.GetNutrientRefNum() == item.GetKey()) item.SetNutrientRefNum(key);
    item.SetKey(key);
    return true;
  } catch (const daxLayer::CAPIException& e) {
    errorText += e.GetMessageString();
    return false;
  }
}

// Attributes that hold keys (or the maker's codes, which name items as keys do): every name
// ending in "Key" (primaryKey, yieldKey, measureKey, itemKey, itemMeasureKey ...) and these.
bool IsKeyAttribute(const QString& name) {
  static const QStringList others{QStringLiteral("nutrientRefNum"), QStringLiteral("nutrientId"),
                                  QStringLiteral("tarqCode"), QStringLiteral("itemTarqCode")};
  return name.endsWith(QLatin1String("Key")) || others.contains(name);
}

// Why the element is refused for a key of its own or of an element inside it, the first that is
// no whole number of the int range; empty when every key reads. A key above the largest was cut
// to it, so that every such item of a file took key 2,147,483,647 and replaced the one stored
// there, and a key of other text was read by its leading digits, so that "2600050.7" replaced
// item 2600050; a nutrient reference or a yield or measure key so read named another's. The
// item's own key is "the key".
QString KeyRefusal(const CXMLDataNode& element) {
  std::vector<const CXMLDataNode*> pending{&element};
  while (!pending.empty()) {
    const CXMLDataNode* node = pending.back();
    pending.pop_back();
    for (const QString& name : node->GetAttributeNames()) {
      if (!IsKeyAttribute(name)) continue;
      const QString text = TrimNumberText(node->GetAttribute(name)).toString();
      int value = 0;
      if (text.isEmpty()) continue;
      WholeNumberReading reading = ReadWholeNumber(text, value);
      // A key of none is written -1; a sign before a key of 0 is no key any writer gives, and a
      // key below -1 lies outside the keys as one beyond the largest does.
      if (reading == WholeNumberReading::Number && value == 0 && text.startsWith(QLatin1Char('-')))
        reading = WholeNumberReading::NotANumber;
      if (reading == WholeNumberReading::Number && value < -1) reading = WholeNumberReading::BeyondRange;
      if (reading == WholeNumberReading::Number) continue;
      const QString named = name == QLatin1String("primaryKey") ? QStringLiteral("key") : name;
      return reading == WholeNumberReading::BeyondRange
                 ? QStringLiteral("The %1 %2 is outside the range of keys (1 to 2147483647).").arg(named, text)
                 : QStringLiteral("The %1 %2 is not a whole number.").arg(named, text);
    }
    for (int i = node->GetChildCount() - 1; i >= 0; --i) pending.push_back(node->GetChildAt(i));
  }
  return QString();
}

}  // namespace

bool CXMLImportExport::LoadFromFile(const QString& fileName, const QStringList& queries, QString& errorText) {
  return CXMLDataDocument().Load(fileName, &Root, queries, errorText);
}

bool CXMLImportExport::LoadFirstItemFromFile(const QString& fileName, QString& errorText) {
  CXMLDataDocument document;
  document.SetStopAfter({GetItemTypeTag(1), GetItemTypeTag(2), GetItemTypeTag(3), GetItemTypeTag(18)});
  return document.Load(fileName, &Root, {QStringLiteral("*")}, errorText);
}

QString CXMLImportExport::GetFirstItemKeyRefusal() const {
  const CXMLDataNode* first = Root.GetChildAt(0);
  return first ? KeyRefusal(*first) : QString();
}

int CXMLImportExport::GetFirstItemValue(const QString& attribute) const {
  const CXMLDataNode* first = Root.GetChildAt(0);
  if (!first) return -1;
  int value = 0;
  return ReadWholeNumberText(first->GetAttribute(attribute), value) ? value : 0;
}

int CXMLImportExport::GetFirstItemType() const {
  const CXMLDataNode* first = Root.GetChildAt(0);
  return first ? GetNodeItemType(*first) : 0;
}

void CXMLImportExport::SetWantedTypes(bool ingredients, bool recipes, bool persons, bool labels) {
  WantIngredients = ingredients;
  WantRecipes = recipes;
  WantPersons = persons;
  WantLabels = labels;
}

bool CXMLImportExport::IsNodeTypeWanted(const CXMLDataNode& element) const {
  switch (GetNodeItemType(element)) {
    case 1:
      return WantIngredients;
    case 2:
      return WantRecipes;
    case 3:
      return WantPersons;
    case 18:
      return WantLabels;
    default:
      return false;
  }
}

std::unique_ptr<CBaseFoodInterface> CXMLImportExport::ReadFirstItem(const daxLayer::ConnectionPtr& conn) {
  for (int i = 0; i < Root.GetChildCount(); ++i) {
    CXMLDataNode& element = *Root.GetChildAt(i);
    if (!IsNodeTypeWanted(element)) continue;
    const QString refusal = KeyRefusal(element);
    if (!refusal.isEmpty()) {
      platform::ShowMessage(refusal, platform::PromptIcon::Error);
      return nullptr;
    }
    CXMLBaseFood* reader = Factory.GetXMLBaseFood(GetNodeItemType(element), conn);
    std::unique_ptr<CBaseFoodInterface> item;
    QString errorText;
    if (!reader || !reader->ReadItem(item, element, conn, errorText)) {
      if (!reader)
        errorText += QStringLiteral("Unable to create appropriate object for node type: ") + element.GetName();
      platform::ShowMessage(errorText, platform::PromptIcon::Error);
      return nullptr;
    }
    return item;
  }
  return nullptr;
}

std::unique_ptr<CBaseFoodInterface> CXMLImportExport::LoadExistingItem(const ObjectKey& key,
                                                                       const daxLayer::ConnectionPtr& conn) {
  if (!conn) return nullptr;
  // The application's loader gives the item the set-up every loaded item of the program has
  // (label set-up, the defaults of the type) and, with the audit trail on, its stored trail,
  // so that the merge is saved as a document's change would be.
  std::unique_ptr<CBaseFoodInterface> item;
  const int loaded = util::ItemLoading().LoadItem(conn, key, false, false, item, true);
  if (loaded != util::kNoItemLoader) {
    if (loaded != LoadStatusDone) return nullptr;
    return item;
  }
  ObjectKey wanted = key;
  int status = FactoryNotRun;
  CBaseFoodInterfaceFactory factory;
  item = factory.AllocAndLoadFromDB(wanted, false, conn, &status, nullptr);
  if (!item || status != FactoryDone || !factory.GetErrorText().isEmpty()) return nullptr;
  return item;
}

void CXMLImportExport::NoteImportInAudits(CBaseFoodInterface& item, const daxLayer::ConnectionPtr& conn) {
  CAuditHandler& audits = item.GetAuditHandler();
  if (!audits.IsAuditOn()) return;
  const QString user = util::DataAccess().GetCurrentUserName(conn);
  audits.AddAudit(CAuditEntry(item.GetKey(), platform::NowUtc(), user, QStringLiteral("Imported from an XML file.")));
}

bool CXMLImportExport::MayChangeItem(int itemKey, const daxLayer::ConnectionPtr& conn) {
  // Rights that could not be read are no rights (nor a switch that is off): the import stops.
  int level = -1;
  daxLayer::NeedRead(conn, QStringLiteral("your access to item %1").arg(itemKey),
                     {QStringLiteral("GroupPermissions"), QStringLiteral("BaseFoodGroup"), QStringLiteral("USecurity")},
                     [&](QString&) {
                       if (util::DataAccess().IsSecurityEnabled(conn))
                         level = util::DataAccess().GetUserAccessLevel(conn, itemKey);
                       else
                         level = 2;
                       return true;
                     });
  return level != 0 && level != 1;
}

void CXMLImportExport::ImportNutrientDefinitions(const daxLayer::ConnectionPtr& conn) {
  const CXMLDataNode* group = Root.FindChild(xml::kNutrientNode);
  if (!group) return;
  bool listFresh = false;
  for (const CXMLDataNode* node : group->FindChildren(QStringLiteral("nutrient"))) {
    CNutrientInfo nutrient;
    if (!ReadNutrientDefinition(*node, nutrient)) continue;
    // The list is read afresh before the first comparison, so that nutrients that other users
    // added since it was loaded count as stored; a list that could not be read would take every
    // nutrient for new.
    if (!listFresh) {
      daxLayer::NeedRead(conn, QStringLiteral("the nutrient list"), {QStringLiteral("UNutrientInfo")},
                         [&](QString& error) { return LoadNutrientInfoList(conn, error); });
      listFresh = true;
    }
    const int key = nutrient.GetNutrientKey();
    if (HasNutrientInfo(key)) {
      const CNutrientInfo stored = GetNutrientInfo(key);
      if (stored.GetName() != nutrient.GetName() || stored.GetAbbreviatedName() != nutrient.GetAbbreviatedName() ||
          stored.GetUnitOfMeasure() != nutrient.GetUnitOfMeasure())
        AddLogLine(
            QStringLiteral("Nutrient %1: the database keeps its definition \"%2\" (%3); the file's \"%4\" "
                           "(%5) was not imported.")
                .arg(key)
                .arg(stored.GetName(), stored.GetUnitOfMeasure(), nutrient.GetName(), nutrient.GetUnitOfMeasure()));
      continue;
    }
    QString errorText;
    if (nutrient.SaveToDB(conn, errorText) != 0) AddLogLine(errorText);
  }
  if (listFresh)
    daxLayer::NeedRead(conn, QStringLiteral("the nutrient list"), {QStringLiteral("UNutrientInfo")},
                       [&](QString& error) { return LoadNutrientInfoList(conn, error); });
}

int CXMLImportExport::FindExistingItem(CXMLDataNode& element, DuplicateMatch& match,
                                       const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const QString name = element.GetAttribute(QStringLiteral("description"));
  int supplierKey = 0;
  int productKey = 0;
  QString text;
  QString lookupError;
  // A supplier or product that could not be looked up is none: the item would be matched, and
  // stored, without it.
  if (element.GetAttribute(QStringLiteral("supplier"), text))
    daxLayer::NeedRead(conn, QStringLiteral("the supplier %1").arg(text), {QStringLiteral("Supplier")}, [&](QString&) {
      const CSupplierInfo supplier = FindOrAddSupplier(conn, text, lookupError);
      supplierKey = supplier.GetSupplierKey() >= 0 ? supplier.GetSupplierKey() : 0;
      return true;
    });
  if (element.GetAttribute(QStringLiteral("product"), text))
    daxLayer::NeedRead(conn, QStringLiteral("the product %1").arg(text), {QStringLiteral("ProductCode")},
                       [&](QString&) {
                         const CProductInfo product = FindOrAddProduct(conn, text, lookupError);
                         productKey = product.GetProductKey() >= 0 ? product.GetProductKey() : 0;
                         return true;
                       });
  int primaryKey = 0;
  element.GetAttribute(QStringLiteral("primaryKey"), primaryKey);
  // The check texts of a hit ("<name> already exists") are not failures. A check that failed
  // found neither a match nor the lack of one: the import stops.
  QString checkText;
  int byName = 0;
  daxLayer::NeedRead(conn, QStringLiteral("the items named %1").arg(name), {QStringLiteral("BaseFoodName")},
                     [&](QString& error) {
                       byName = CPersist::CheckDuplicateName(conn, name, supplierKey, productKey, checkText, &match);
                       if (byName == 1) error = checkText;
                       return byName != 1;
                     });
  checkText.clear();
  DuplicateMatch byKeyMatch;
  int byKey = 0;
  daxLayer::NeedRead(conn, QStringLiteral("the item of the key %1").arg(primaryKey), {QStringLiteral("BaseFoodName")},
                     [&](QString& error) {
                       byKey = CPersist::CheckDuplicateKey(conn, primaryKey, checkText, &byKeyMatch);
                       if (byKey == 1) error = checkText;
                       return byKey != 1;
                     });
  if (byKey == 2) match = byKeyMatch;
  return byName == 2 || byKey == 2 ? 2 : 0;
}

bool CXMLImportExport::MergeNode(std::unique_ptr<CBaseFoodInterface>& item, CXMLDataNode& element,
                                 const daxLayer::ConnectionPtr& conn, QString& errorText) {
  CXMLBaseFood* reader = Factory.GetXMLBaseFood(GetNodeItemType(element), conn);
  if (!reader) {
    errorText += QStringLiteral("Unable to create appropriate object for node type: ") + element.GetName();
    return false;
  }
  return reader->ReadItem(item, element, conn, errorText);
}

bool CXMLImportExport::WriteItemToDB(CBaseFoodInterface* item, const daxLayer::ConnectionPtr& conn,
                                     QString& errorText) {
  if (!item) return false;
  QString saveError;
  const int code = item->SaveToDB(conn, saveError);
  if (code == 0) return true;
  if (!Importing) {
    ErrorInfo info;
    info.Action = QStringLiteral("Save to database");
    info.Reason = QStringLiteral("Failed to WriteTarqItemToDB ");
    info.Details = saveError;
    info.Status = code;
    util::RunReporting().ReportError(info);
  }
  errorText = saveError;
  return false;
}

bool CXMLImportExport::Import(int matchMode, const daxLayer::ConnectionPtr& conn, CIProgressDisplay* progress) {
  DatabaseFailure.clear();
  if (Root.GetChildCount() == 0) return true;
  // The user's identity and rights are read once for the run, not once per item.
  CUserRunScope userRun;
  try {
    // Items are matched by their product and supplier names: as the database holds them now.
    daxLayer::NeedRead(conn, QStringLiteral("the database's products, suppliers and allergen groups"), {},
                       [&](QString& error) { return ReloadListsOthersChange(conn, error); });
    ImportNutrientDefinitions(conn);
  } catch (const daxLayer::CDatabaseFailure& e) {
    DatabaseFailure = e.Line();
    AddLogLine(QStringLiteral("The import stopped: ") + DatabaseFailure);
    return false;
  }
  int total = 0;
  if (WantIngredients) total += Root.CountChildren(GetItemTypeTag(1));
  if (WantRecipes) total += Root.CountChildren(GetItemTypeTag(2));
  if (WantPersons) total += Root.CountChildren(GetItemTypeTag(3));
  if (WantLabels) total += Root.CountChildren(GetItemTypeTag(18));
  // The items the file stores, which its recipes' and meals' lines may name before them: by key
  // and type, and its foods by the columns a line names them by, so that a line's name is judged
  // against the food its key names before that food is stored.
  std::set<std::pair<int, int>> fileItems;
  LineFoodFileFoods fileFoods;
  for (int i = 0; i < Root.GetChildCount(); ++i) {
    const CXMLDataNode& element = *Root.GetChildAt(i);
    int key = 0;
    if (!IsNodeTypeWanted(element) || !element.GetAttribute(QStringLiteral("primaryKey"), key)) continue;
    const int type = GetNodeItemType(element);
    fileItems.insert({key, type});
    if (type != ObjIngredient && type != ObjRecipe) continue;
    int makersCode = -1;
    if (!element.GetAttribute(QStringLiteral("tarqCode"), makersCode)) makersCode = -1;
    fileFoods.Add(key, type, element.GetAttribute(QStringLiteral("description")),
                  element.GetAttribute(QStringLiteral("userCode")), makersCode);
  }
  Factory.SetFileItems(std::move(fileItems), std::move(fileFoods));
  struct FileItemsScope {
    CXMLBaseFoodFactory& factory;
    ~FileItemsScope() { factory.ClearFileItems(); }
  } fileItemsScope{Factory};
  Importing = true;
  Counts = ImportSummaryCounts();
  if (progress) progress->SetRange(0, total, 1);
  bool result = true;
  int runMode = matchMode;
  for (int i = 0; i < Root.GetChildCount(); ++i) {
    CXMLDataNode& element = *Root.GetChildAt(i);
    if (!IsNodeTypeWanted(element)) continue;
    ++Counts.Total;
    const QString text = QString::asprintf("Importing %d of %d: %s", Counts.Total, total,
                                           qUtf8Printable(element.GetAttribute(QStringLiteral("description"))));
    if (progress) {
      progress->SetProgressText(text);
      if (progress->CheckCancel(text)) break;
      progress->StepIt();
    }
    bool cancelled = false;
    try {
      if (!ImportElement(element, runMode, conn, cancelled)) result = false;
    } catch (const daxLayer::CDatabaseFailure& e) {
      // A failure of the database stops the import at the element it met: every later element
      // would meet it too, and a read it failed is no answer to go on from. Said once.
      DatabaseFailure = e.Line();
      const QString name = element.GetAttribute(QStringLiteral("description"));
      AddLogLine(name.isEmpty() ? QStringLiteral("The import stopped: ") + DatabaseFailure
                                : Line("%s : The import stopped: %s", name, DatabaseFailure));
      ++Counts.Errors;
      Importing = false;
      return false;
    }
    if (cancelled) {
      Importing = false;
      return false;
    }
  }
  Importing = false;
  return result;
}

bool CXMLImportExport::ImportElement(CXMLDataNode& element, int& runMode, const daxLayer::ConnectionPtr& conn,
                                     bool& cancelled) {
  QString description = element.GetAttribute(QStringLiteral("description"));
  const QString refusal = KeyRefusal(element);
  if (!refusal.isEmpty()) {
    AddLogLine(Line("%s : Error: %s", description, refusal));
    ++Counts.Errors;
    return false;
  }
  DuplicateMatch match;
  QString checkError;
  const int check = FindExistingItem(element, match, conn, checkError);
  if (check == 1) {
    // A check that failed says nothing about a match: the element is not imported.
    AddLogLine(Line("%s : Error looking for an existing item: %s", description, checkError.trimmed()));
    ++Counts.Errors;
    return false;
  }
  const bool found = check == 2;
  if (found && !MayChangeItem(match.Key, conn)) {
    AddLogLine(Line("%s : Access denied.", MatchedItemText(description, match.Key, conn)));
    ++Counts.Errors;
    return false;
  }
  QString transactionError;
  // Each element lands whole or not at all: a failed step or a refused commit rolls it back. A
  // statement of it that the database failed or refused (a lock held past the wait included),
  // caught and gone on from or not, stops the import: the element is rolled back, and every
  // later one would meet the same.
  const daxLayer::CRunStatements statements(conn);
  std::optional<daxLayer::CTransaction> transaction;
  if (!Transaction([&] { transaction.emplace(conn); }, transactionError)) {
    statements.StopOnFailure(QStringLiteral("the item %1").arg(description));
    AddLogLine(Line("%s : Errors during import: %s", description, transactionError));
    ++Counts.Errors;
    return false;
  }
  // The lock of an item the element replaces, taken for the element's transaction.
  std::optional<CLockItemInfo> replaceLock;
  const QString recordType = element.GetAttribute(QStringLiteral("recordType"));
  const int mode =
      !recordType.isEmpty() && recordType.compare(QLatin1String("update"), Qt::CaseInsensitive) == 0 ? 4 : runMode;
  bool ok = true;
  if (mode == ImportUpdate) {
    ok = ImportUpdateRecord(element, description, conn, found ? match.Key : -1);
  } else {
    bool replace = false;
    bool create = true;
    int besideKey = -1;
    if (found) {
      QString unreadDate;
      const MatchDecision decision = DecideOnMatch(runMode, description, match.Modified,
                                                   element.GetAttribute(QStringLiteral("modifyDate")), &unreadDate);
      if (!unreadDate.isEmpty()) AddLogLine(Line("%s : Warning: %s.", description, unreadDate));
      switch (decision) {
        case MatchDecision::Replace:
          replace = true;
          break;
        case MatchDecision::Leave:
          create = false;
          break;
        case MatchDecision::Cancel:
          transaction->Rollback();
          cancelled = true;
          return false;
        case MatchDecision::CreateBeside:
          // A new item beside the matched one must not take its key, or its save would
          // overwrite the matched item.
          besideKey = match.Key;
          break;
      }
    }
    const int elementType = GetNodeItemType(element);
    if (replace) {
      if (match.ObjectType != elementType) {
        AddLogLine(Line("%s : Error: duplicates name of a different item type.", description));
        ++Counts.Errors;
        ok = false;
        create = false;
      } else if (match.Key > 0 && match.Key < 2000000) {
        // The maker's items change only through update records.
        AddLogLine(Line("%s : Error: a built-in item can be changed only through an update record.", description));
        ++Counts.Errors;
        ok = false;
        create = false;
      } else if (!HoldForReplace(match.Key, elementType, description, conn, replaceLock)) {
        ok = false;
        create = false;
      } else {
        QString deleteError;
        int rc = 1;
        switch (elementType) {
          case 1:
            rc = CPersist::DeleteIngredient(conn, match.Key, deleteError);
            break;
          case 2:
            rc = CPersist::DeleteRecipe(conn, match.Key, deleteError);
            break;
          case 3:
            rc = CPersist::DeletePerson(conn, match.Key, deleteError);
            break;
          case 18:
            rc = CPersist::DeleteLabel(conn, match.Key, deleteError);
            break;
        }
        if (rc != 0) {
          AddLogLine(Line("%s : Error: unable to delete existing item.", description));
          ++Counts.Errors;
          ok = false;
          create = false;
        }
      }
    } else if (found && !create) {
      AddLogLine(Line("%s : Skipped; existing item of this name (or primary key).", description));
      ++Counts.Skipped;
    }
    if (create) ok = CreateItem(element, description, conn, besideKey, replace ? match.Key : -1);
  }
  // Given back inside the element's transaction, which took it.
  if (replaceLock) CPersist::LockItem(conn, *replaceLock, false);
  statements.StopOnFailure(QStringLiteral("the item %1").arg(description));
  if (ok)
    ok = Transaction([&] { transaction->Commit(); }, transactionError);
  else
    Transaction([&] { transaction->RollbackOrThrow(); }, transactionError);
  // Groups the element's read made are gone with its transaction: the readers read the trees
  // again for the next element.
  if (!ok) {
    ClearBaseFoodGroupTree(true);
    statements.StopOnFailure(QStringLiteral("the item %1").arg(description));
  }
  if (!transactionError.isEmpty()) {
    AddLogLine(Line("%s : Errors during import: %s", description, transactionError));
    if (ok) ++Counts.Errors;
  }
  return ok;
}

QString CXMLImportExport::MatchedItemText(const QString& description, int key, const daxLayer::ConnectionPtr& conn) {
  if (!description.trimmed().isEmpty()) return description;
  CPersist::BaseFoodInfoRecord info;
  // The name of the item the line speaks of: a failed read is no item without one.
  daxLayer::NeedRead(conn, QStringLiteral("the item %1").arg(key), {QStringLiteral("BaseFoodName")},
                     [&](QString& error) { return CPersist::GetBaseFoodInfo(conn, key, info, error) == 0; });
  if (!info.Description.isEmpty()) return QStringLiteral("%1 (primary key %2)").arg(info.Description).arg(key);
  return QStringLiteral("Item with primary key %1").arg(key);
}

QString HeldLockText(const CLockItemInfo& lock) {
  return QStringLiteral("open or in use by %1; unable to get db lock.").arg(CPersist::LockHolderText(lock));
}

QString FreedLockText(const CLockItemInfo& lock) {
  return CPersist::FreedLockSentence(CPersist::LockHolderText(lock.FreedLogin, lock.FreedSession, lock.FreedHost));
}

ReplaceLock TakeReplaceLock(int key, int objectType, const daxLayer::ConnectionPtr& conn, CLockItemInfo& lock,
                            const QString& itemName) {
  lock = CLockItemInfo();
  lock.Key = key;
  lock.ObjectType = objectType;
  lock.UserName = util::DataAccess().GetMachineId();
  lock.LockTime = platform::NowUtc();
  // A lock that cannot be read or taken says nothing of whether the item is open: the import
  // stops, with the reason in the words every failed read of a run has.
  const QString what = itemName.isEmpty() ? QStringLiteral("item %1").arg(key) : itemName;
  daxLayer::NeedRead(conn, QStringLiteral("the record lock of %1").arg(what), {QStringLiteral("Locking")},
                     [&](QString& error) {
                       const bool read = CPersist::LockItem(conn, lock, true) == 0;
                       error = lock.ErrorText;
                       return read;
                     });
  // A lock of this session that the take did not make is another holder's: on SQLite, where the
  // session is the process, a window's of this program.
  return CPersist::IsHeldBySession(lock, conn) && lock.Taken ? ReplaceLock::Taken : ReplaceLock::HeldElsewhere;
}

bool CXMLImportExport::HoldForReplace(int key, int objectType, const QString& description,
                                      const daxLayer::ConnectionPtr& conn, std::optional<CLockItemInfo>& lock) {
  CLockItemInfo info;
  switch (TakeReplaceLock(key, objectType, conn, info)) {
    case ReplaceLock::Taken:
      if (!info.FreedLogin.isEmpty()) AddLogLine(Line("%s : %s", description, FreedLockText(info)));
      lock = info;
      return true;
    case ReplaceLock::HeldElsewhere:
      AddLogLine(Line("%s : Replace failed. Item %s", description, HeldLockText(info)));
      break;
  }
  ++Counts.Errors;
  return false;
}

bool CXMLImportExport::ImportUpdateRecord(CXMLDataNode& element, QString& description,
                                          const daxLayer::ConnectionPtr& conn, int storedKey) {
  int key = -1;
  element.GetAttribute(QStringLiteral("primaryKey"), key);
  // A key that no stored item has gets its one line below, without a load that would report
  // the same failure again in a message of its own.
  std::unique_ptr<CBaseFoodInterface> item;
  if (key <= 0 || storedKey == key)
    daxLayer::NeedRead(conn, QStringLiteral("the item %1").arg(key), {}, [&](QString&) {
      item = LoadExistingItem(ObjectKey(key, 1, GetNodeItemType(element)), conn);
      return true;
    });
  if (!item) {
    AddLogLine(QString::asprintf("Update failed: Unable to find item %d.", key));
    ++Counts.Errors;
    return false;
  }
  description = item->GetName(NameKindName);
  // The lock is taken, not only looked at, so that no document opens the item while it is
  // merged; an item that is locked already (also by this user, in another window of this
  // program) is left alone. A lock that cannot be read or taken stops the import, with the
  // database's reason, rather than call each item open or in use (TakeReplaceLock). A stale lock
  // is freed on the way and its holder named.
  CLockItemInfo lock;
  if (TakeReplaceLock(item->GetKey(), item->GetKeyType(), conn, lock, description) != ReplaceLock::Taken) {
    AddLogLine(Line("%s : Update failed. Item %s", description, HeldLockText(lock)));
    ++Counts.Errors;
    return false;
  }
  if (!lock.FreedLogin.isEmpty()) AddLogLine(Line("%s : %s", description, FreedLockText(lock)));
  // The items whose nutrient values are this one's: the update writes theirs too, so each is
  // held for it, and one that another program holds keeps the item as it is.
  std::vector<CLockItemInfo> sharerLocks;
  const auto releaseAll = [&] {
    for (CLockItemInfo& held : sharerLocks) CPersist::LockItem(conn, held, false);
    CLockItemInfo release = lock;
    CPersist::LockItem(conn, release, false);
  };
  QList<int> sharers;
  QString sharerError;
  if (!Transaction([&] { sharers = CPersist::ItemsSharingValues(conn, item->GetKey()); }, sharerError)) {
    AddLogLine(Line("%s : Update failed. The items that share its nutrient values could not be read: %s", description,
                    sharerError.trimmed()));
    ++Counts.Errors;
    releaseAll();
    return false;
  }
  for (int sharer : sharers) {
    CLockItemInfo sharerLock;
    const ReplaceLock taken = TakeReplaceLock(sharer, item->GetKeyType(), conn, sharerLock);
    if (!sharerLock.FreedLogin.isEmpty())
      AddLogLine(Line("%s : %s", MatchedItemText(QString(), sharer, conn), FreedLockText(sharerLock)));
    if (taken == ReplaceLock::Taken) {
      sharerLocks.push_back(sharerLock);
      continue;
    }
    AddLogLine(taken == ReplaceLock::HeldElsewhere
                   ? Line("%s : Update failed. Its nutrient values are those of %s as well, which is ", description,
                          MatchedItemText(QString(), sharer, conn)) +
                         HeldLockText(sharerLock)
                   : Line("%s : Update failed. The record lock could not be read: %s", description,
                          sharerLock.ErrorText.trimmed()));
    ++Counts.Errors;
    releaseAll();
    return false;
  }
  bool ok = true;
  QString errorText;
  const int storedRef = item->GetNutrientRefNum();
  const bool merged = MergeNode(item, element, conn, errorText);
  // The values of an update stay where the stored item keeps them: a file's reference number
  // that names another item's would write that item's values.
  if (item->GetNutrientRefNum() != storedRef) {
    AddLogLine(
        QString::asprintf("%s : Warning: nutrientRefNum %d names the nutrient values of another item; the "
                          "item keeps its own (%d).",
                          qUtf8Printable(description), item->GetNutrientRefNum(), storedRef));
    item->SetNutrientRefNum(storedRef);
  }
  // What the read left out, also of an item it could not merge: it may be why.
  if (const CXMLBaseFood* reader = Factory.GetXMLBaseFood(GetNodeItemType(element), conn))
    LogReadWarnings(*reader, description);
  if (!merged) {
    AddLogLine(Line("%s : Error merging item: %s.", description, errorText));
    ++Counts.Errors;
    ok = false;
  } else {
    NoteImportInAudits(*item, conn);
    errorText.clear();
    if (!WriteItemToDB(item.get(), conn, errorText)) {
      AddLogLine(Line("%s : Error writing merged item to database: %s.", description, errorText));
      ++Counts.Errors;
      ok = false;
    } else {
      ++Counts.Updated;
    }
  }
  releaseAll();
  return ok;
}

bool CXMLImportExport::CreateItem(CXMLDataNode& element, const QString& description,
                                  const daxLayer::ConnectionPtr& conn, int besideKey, int replacedKey) {
  const int type = GetNodeItemType(element);
  CXMLBaseFood* reader = Factory.GetXMLBaseFood(type, conn);
  std::unique_ptr<CBaseFoodInterface> item;
  QString errorText;
  // The reader makes the new item through the application's loaders; with audits on it holds
  // its list before the read, so that the file's trail is read with the item.
  bool read = false;
  if (!reader)
    errorText += QStringLiteral("Unable to create appropriate object for node type: ") + element.GetName();
  else
    read = reader->ReadItem(item, element, conn, errorText);
  if (!read) item.reset();
  if (!errorText.isEmpty()) {
    const QString name = item ? item->GetName(NameKindName) : QString();
    AddLogLine(name.isEmpty() ? errorText : name + QStringLiteral(" - ") + errorText);
  }
  // What the read left out, also of an item it refused: it may be why.
  if (reader) LogReadWarnings(*reader, description);
  bool ok = false;
  if (item && besideKey > 0 && item->GetKey() == besideKey) {
    errorText.clear();
    if (!GiveNewKey(*item, conn, errorText)) item.reset();
  }
  // A new item's values are its own, stored under its own key: a file's reference number that
  // names another item's would write that item's values.
  if (item && item->GetKey() >= 1 && item->GetNutrientRefNum() >= 0 && item->GetNutrientRefNum() != item->GetKey()) {
    // Without the attribute the reference is the one the new item was made with.
    if (!element.GetAttribute(QStringLiteral("nutrientRefNum")).trimmed().isEmpty())
      AddLogLine(
          QString::asprintf("%s : Warning: nutrientRefNum %d names the nutrient values of another item; the "
                            "item's values were stored under its own key (%d).",
                            qUtf8Printable(description), item->GetNutrientRefNum(), item->GetKey()));
    item->SetNutrientRefNum(item->GetKey());
  }
  if (item) {
    if (auto* food = dynamic_cast<CBaseFood*>(item.get())) food->SetImported(true);
    const QString userCode = item->GetUserCode();
    QString codeError;
    // A code whose holders could not be read is no code that is free.
    int taken = 0;
    if (!userCode.isEmpty())
      daxLayer::NeedRead(conn, QStringLiteral("the items of the user code %1").arg(userCode),
                         {QStringLiteral("BaseFoodUserCode")}, [&](QString&) {
                           taken = CPersist::CheckUserCode(conn, -1, userCode, codeError);
                           return true;
                         });
    if (taken == 2) {
      item->SetUserCode(QString());
      AddLogLine(Line("%s : Duplicate user code '%s' was removed", description, userCode));
    }
    NoteImportInAudits(*item, conn);
    errorText.clear();
    // With item security on, stored only where its user may reach it, as a window stores it.
    // Settings or a user's name that could not be read are no answer (security off, no groups to
    // leave): the import stops.
    CLongVector groups = item->GetGroups();
    QString refusal;
    if (!SecureNewItemGroupsOfRun(conn, type, groups, refusal)) {
      AddLogLine(Line("%s : Not imported: %s.", description, refusal));
      ++Counts.Errors;
      return false;
    }
    item->SetGroups(groups);
    // The element gives the item's yields and measures anew: it does not take the place of an
    // item whose lines in other items it would leave counting nothing.
    if (replacedKey > 0) {
      const QString source = QStringLiteral("the file's item");
      QStringList dropped;
      daxLayer::NeedRead(conn, QStringLiteral("the items that use %1").arg(description), {}, [&](QString& error) {
        return LinesTheReplacementDrops(conn, replacedKey, *item, source, dropped, error) == 0;
      });
      if (!dropped.isEmpty()) {
        for (const QString& sentence : dropped) AddLogLine(Line("%s : %s", description, sentence));
        AddLogLine(ReplacementRefusedText(*item, source));
        ++Counts.Errors;
        return false;
      }
    }
    ok = WriteItemToDB(item.get(), conn, errorText);
  }
  if (ok) {
    ++Counts.Imported;
  } else {
    AddLogLine(Line("%s : Errors during import: %s", description, errorText));
    ++Counts.Errors;
  }
  return ok;
}

void CXMLImportExport::LogReadWarnings(const CXMLBaseFood& reader, const QString& description) {
  for (const QString& warning : reader.GetReadWarnings()) AddLogLine(Line("%s : %s", description, warning));
}

void CXMLImportExport::ShowImportSummary() const { ImportPrompts().ShowImportSummary(Counts, JoinImportLog(Log)); }
