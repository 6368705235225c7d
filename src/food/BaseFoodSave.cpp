// Saving a base food: the main row, then each child table in a fixed order, stopping at the
// first failure. A maker's item that was not imported writes only what a user may change.
// Every row goes through a bound statement by the item's key.
#include <QScopeGuard>
#include <QSet>
#include <utility>
#include <vector>

#include "database/BoundList.h"
#include "database/DBVersion.h"
#include "database/DaxLayer.h"
#include "database/DeferredRows.h"
#include "database/PersistChecks.h"
#include "database/PersistItemLookup.h"
#include "database/PersistKeys.h"
#include "food/BaseFood.h"
#include "food/SaveRun.h"
#include "labeloptions/LabelOption.h"
#include "reference/GroupInfo.h"
#include "reference/Keywords.h"
#include "reference/ReferenceLookups.h"
#include "reference/ReferenceRecords.h"
#include "reference/RemovedRows.h"

namespace {
using daxLayer::ExecuteSQLnoResults;
using daxLayer::PersistBoundary;
using daxLayer::RunPersist;

int CountRows(const daxLayer::ConnectionPtr& conn, const QString& sql, const QVariantList& params) {
  return daxLayer::ExecuteSQLwithResults(conn, sql, params)->Value(0).toInt();
}

// Writes an item's rows of one child table in one batch (nothing for none). The rows of an item
// drawn new in this save may wait for the run's other items in gathering (a run gathering rows):
// nothing reads them before they are written. Rows that would break their table's primary key
// (its first keyColumns columns) are written at once, so the save fails as it would alone.
void WriteRows(const daxLayer::ConnectionPtr& conn, daxLayer::CDeferredRows* gathering, int keyColumns,
               const QString& table, const QStringList& columns, const QVector<QVariantList>& rows) {
  if (rows.isEmpty()) return;
  if (gathering && !daxLayer::RowsRepeatKey(rows, keyColumns))
    gathering->Add(table, columns, rows);
  else
    daxLayer::BulkInsert(conn, table, columns, rows);
}

constexpr int kAllergenRootGroup = 600000;

// Whether the item row of a key exists, and whether any child table of the save (keywords
// included) holds a row of the key or of the nutrient number, read in one statement. The tables
// are counted rather than probed with EXISTS: PostgreSQL keeps the plan of a statement prepared
// on a connection once it has run it a few times, and an EXISTS planned while the tables were
// nearly empty scans them whole ever after, which inside one long import made every item slower
// than the one before (the run's own rows never reach the statistics before it commits). A count
// is planned on the tables' indexes whatever their size.
struct KeyUse {
  bool itemRow = false;
  bool childRows = false;
};
// The tables a key's rows live in, each with its key column and whether that column holds the
// nutrient number (else the item's key): the item row first, then the child tables.
struct KeyTable {
  const char* table;
  const char* column;
  bool nutrientRefNum;
};
constexpr KeyTable kKeyTables[] = {
    {"BaseFoodName", "PrimaryKey", false},         {"BaseFoodCommonNameBridge", "PrimaryKey", false},
    {"BaseFoodUserCode", "PrimaryKey", false},     {"BaseFoodCost", "PrimaryKey", false},
    {"BaseFoodMemo", "PrimaryKey", false},         {"BaseFoodMeasure", "PrimaryKey", false},
    {"BaseFoodGroup", "PrimaryKey", false},        {"BaseFoodCookedYield", "PrimaryKey", false},
    {"BaseFoodBarcode", "PrimaryKey", false},      {"BaseFoodKeyword", "PrimaryKey", false},
    {"BaseFoodNutrientData", "NutrientRefNum", true}, {"BaseFoodGlycemicIndex", "NutrientRefNum", true}};
// The rows of each table under its key, as pattern (%1 the table, %2 the column, %3 what the
// column is compared with) has them: itemKey or refNum, as the column holds.
QStringList KeyTableTerms(const QString& pattern, const QString& itemKey, const QString& refNum) {
  QStringList terms;
  for (const KeyTable& t : kKeyTables)
    terms << pattern.arg(QLatin1String(t.table), QLatin1String(t.column), t.nutrientRefNum ? refNum : itemKey);
  return terms;
}
// The item row's count, then the sum of the child tables' counts.
QString KeyUseCounts(const QString& itemKey, const QString& refNum) {
  QStringList counts = KeyTableTerms(QStringLiteral("(SELECT COUNT(*) FROM %1 WHERE %2 = %3)"), itemKey, refNum);
  // Taken apart before the sum is joined: the order in which arguments are read is the compiler's.
  const QString itemRow = counts.takeFirst();
  return QStringLiteral("SELECT %1, %2").arg(itemRow, counts.join(QStringLiteral(" + ")));
}
// The values bound to terms of "?", one a table.
QVariantList KeyUseValues(int key, int nutrientRefNum) {
  QVariantList values;
  for (const KeyTable& t : kKeyTables) values << (t.nutrientRefNum ? nutrientRefNum : key);
  return values;
}

KeyUse ReadKeyUse(const daxLayer::ConnectionPtr& conn, int key, int nutrientRefNum) {
  static const QString sql = KeyUseCounts(QStringLiteral("?"), QStringLiteral("?"));
  // On SQLite the key and the nutrient number are bound once each and the counts read them from
  // a row of their own: binding each of twelve values through the driver cost as much as the
  // twelve index lookups. The counts and their plans are the same.
  static const QString sqliteSql = KeyUseCounts(QStringLiteral("k.ItemKey"), QStringLiteral("k.RefNum")) +
                                   QStringLiteral(" FROM (SELECT ? AS ItemKey, ? AS RefNum) AS k");
  auto rs = conn->GetBackend() == daxLayer::Backend::SQLite
                ? daxLayer::ExecuteSQLwithResults(conn, sqliteSql, {key, nutrientRefNum})
                : daxLayer::ExecuteSQLwithResults(conn, sql, KeyUseValues(key, nutrientRefNum));
  return {rs->Value(0).toInt() == 1, rs->Value(1).toLongLong() > 0};
}

// The same rows counted as a check sent ahead, for an item expected new: the statement fails (a
// division by zero) when any row holds the key or the nutrient number. One count over the
// tables' rows together: PostgreSQL sets up each aggregate and each subquery anew at every run,
// and twelve of them cost more of the server's time than the index lookups they made. Still a
// count, so the plan reads each table by its index whatever its size.
void SendKeyUnusedCheck(const daxLayer::ConnectionPtr& conn, int key, int nutrientRefNum) {
  static const QString sql =
      QStringLiteral("SELECT 1 / (CASE WHEN COUNT(*) = 0 THEN 1 ELSE 0 END) FROM (%1) AS KeyRows")
          .arg(KeyTableTerms(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = %3"), QStringLiteral("?"), QStringLiteral("?"))
                   .join(QStringLiteral(" UNION ALL ")));
  conn->RunAhead(QStringLiteral("ExecuteSQLnoResults"), sql, KeyUseValues(key, nutrientRefNum));
}

// The check of SendKeyUnusedCheck for every key waiting (CSaveRun::KeysToCheck), in one statement
// sent ahead of the unit's rows: a list of keys (and one of nutrient numbers) bound as one value
// each.
void SendUnitKeysCheck(const daxLayer::ConnectionPtr& conn, QHash<int, int>& waiting) {
  if (waiting.isEmpty()) return;
  // Each key's rows are counted beside it (LATERAL), every table read by its index for one key
  // as the check of one item reads it: compared with a list (= ANY), the server planned scans of
  // whole tables, whose statistics never see the run's rows before it commits.
  static const QString sql =
      QStringLiteral("SELECT 1 / (CASE WHEN COUNT(*) = 0 THEN 1 ELSE 0 END) FROM unnest(CAST(? AS integer[]), "
                     "CAST(? AS integer[])) AS Keys(ItemKey, RefNum) CROSS JOIN LATERAL (%1) AS KeyRows")
          .arg(KeyTableTerms(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = %3"), QStringLiteral("Keys.ItemKey"),
                             QStringLiteral("Keys.RefNum"))
                   .join(QStringLiteral(" UNION ALL ")));
  QList<qint64> keys, nutrientRefNums;
  for (auto it = waiting.constBegin(); it != waiting.constEnd(); ++it) {
    keys << it.key();
    nutrientRefNums << *it;
  }
  const QString keyList = daxLayer::BoundNumberList(conn->GetBackend(), keys);
  const QString numberList = daxLayer::BoundNumberList(conn->GetBackend(), nutrientRefNums);
  conn->RunAhead(QStringLiteral("ExecuteSQLnoResults"), sql, {keyList, numberList});
  waiting.clear();
}

// Inside a run's unit of many items, whose own rows wait with their child rows, an item expected
// new has its check sent with the unit's others before the unit's rows are written, one statement
// for all. Only for an item that writes no row of the checked tables at once (a common name's
// bridge, a memo, a barcode, a glycemic index): the check would find that row. False when the
// item's check is to be sent now.
bool CheckKeyUnusedAtUnitEnd(const basefood::SaveMode& mode, int key, int nutrientRefNum, bool writesAtOnce) {
  if (!mode.run || !mode.itemRowsToo || writesAtOnce) return false;
  mode.run->KeysToCheck().insert(key, nutrientRefNum);
  return true;
}
}  // namespace

void basefood::CSaveRun::Flush() {
  SendUnitKeysCheck(Conn, Keys);
  keywords::WriteWaitingWords(Conn, RunWords, Gathered);
  Gathered.Flush();
  keywords::ForgetManyWords(RunWords);
}

daxLayer::CDeferredRows* CBaseFood::ChildRowsGathering() const {
  return Saving.fresh && Saving.mode.run ? &Saving.mode.run->Rows() : nullptr;
}

daxLayer::CDeferredRows* CBaseFood::ItemRowsGathering() const {
  return Saving.mode.itemRowsToo ? ChildRowsGathering() : nullptr;
}

int CBaseFood::SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText, const basefood::SaveMode& mode) {
  if (!conn) {
    errorText += QStringLiteral("No database connection");
    return 1;
  }
  const PersistBoundary boundary{
      .tag = " CBaseFood::SaveToDB ", .catchAll = "Unknown error in BaseFood", .adoErrors = false};
  Saving = {mode, false};
  SavedFresh = false;
  const auto endSave = qScopeGuard([this] { Saving = {}; });
  const int saved = RunPersist(conn, errorText, boundary, [&]() -> int {
    if (const int result = CheckNamedRows(conn, errorText)) return result;
    if (const int result = SaveBaseFood(conn, errorText)) return result;
    for (auto step : {&CBaseFood::SaveCommonName, &CBaseFood::SaveUserCode, &CBaseFood::SaveCosts,
                      &CBaseFood::SaveNotes, &CBaseFood::SaveMeasures})
      if (const int result = (this->*step)(conn, errorText)) return result;
    if (const int result = SaveGroups(conn, errorText)) return result;
    if (const int result = SaveUserNutrients(conn, errorText)) return result;
    if (const int result = AuditHandler.SaveAudits(conn, GetKey(), errorText)) return result;
    // A fresh item without a barcode has no row to delete and none to write.
    if (!Saving.fresh || !Barcode.GetBarcode().isEmpty())
      if (const int result = Barcode.Save(conn, GetKey(), errorText)) return result;
    if (!CanSaveItemData()) return 0;
    if (const int result = SaveYields(conn, errorText)) return result;
    if (const int result = SaveGlycemicIndex(conn, errorText)) return result;
    if (const int result = SaveLabelOption(conn, errorText)) return result;
    return SavePageLayouts(conn, errorText);
  });
  SavedFresh = saved == 0 && Saving.fresh;
  return saved;
}

int CBaseFood::SaveBaseFood(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const PersistBoundary boundary{.tag = " CBaseFood::SaveBaseFood ", .catchAll = "Unknown error in SaveBaseFood"};
  return RunPersist(conn, errorText, boundary, [&]() -> int {
    // Stored as every lookup by name compares it.
    const QString name = CPersist::StoredItemText(GetName(NameKindName));
    const int product = ProductKey == -1 ? 0 : ProductKey;
    const int supplier = SupplierKey == -1 ? 0 : SupplierKey;
    const SYSTEMTIME now = platform::NowUtc();
    // No item has a key below 1. A new item with no child row under its key (a database cleaned
    // by hand may keep rows of a deleted item) is fresh: its child tables need no existence
    // checks and no deletes, and its rows may wait for the run's other items.
    // An item expected new, whose statements go ahead of their answers, sends the check with its
    // inserts and is taken as new: a key in use fails the unit.
    const bool checkAhead = GetKey() >= 1 && Saving.mode.newItem && conn->SendsAhead();
    const bool writesAtOnce = !CommonName.isEmpty() || !Memo.isEmpty() || !Barcode.GetBarcode().isEmpty() ||
                              GlycemicIndex >= 0.0;
    if (checkAhead && !CheckKeyUnusedAtUnitEnd(Saving.mode, GetKey(), NutrientRefNum, writesAtOnce))
      SendKeyUnusedCheck(conn, GetKey(), NutrientRefNum);
    const KeyUse use = GetKey() >= 1 && !checkAhead ? ReadKeyUse(conn, GetKey(), NutrientRefNum) : KeyUse();
    const bool exists = use.itemRow;
    if (exists) ModifyDate = now;
    if (!exists && GetKey() < 1) {
      if (const int result = CPersist::CheckDuplicateName(conn, name, supplier, product, errorText)) return result;
      SetKey(CPersist::NewRandomKey(conn, QStringLiteral("BaseFoodName"), QStringLiteral("PrimaryKey")));
      SetUserAddedDefaults();
      ModifyDate = now;
      CreateDate = now;
      if (!ReadKeyUse(conn, GetKey(), NutrientRefNum).childRows) Saving.fresh = true;
    } else if (!exists && !use.childRows) {
      // A new item whose key was drawn before the save (the program's new items, an import's).
      Saving.fresh = true;
    }
    if (GetKey() < 1) {
      errorText += QStringLiteral("Base food key is less than zero");
      return 1;
    }
    QStringList columns{QStringLiteral("IngStmtKey"), QStringLiteral("ModifyDate")};
    QVariantList values{GetIngStmtKey(), daxLayer::DateValue(ModifyDate)};
    if (CanSaveItemData()) {
      columns << QStringLiteral("Description") << QStringLiteral("ProductKey") << QStringLiteral("SupplierKey")
              << QStringLiteral("USDACode") << QStringLiteral("Type") << QStringLiteral("CreateDate");
      values << name << product << supplier << USDACode << GetObjectType() << daxLayer::DateValue(CreateDate);
      if (GetOwnerId() > 0) {
        columns << QStringLiteral("OwnerId");
        values << GetOwnerId();
      }
    }
    if (exists) {
      ExecuteSQLnoResults(conn,
                          QStringLiteral("UPDATE BaseFoodName SET %1 = ? WHERE PrimaryKey = ?")
                              .arg(columns.join(QStringLiteral(" = ?, "))),
                          values << GetKey());
    } else {
      columns << QStringLiteral("PrimaryKey") << QStringLiteral("TarqCode") << QStringLiteral("NutrientRefNum");
      values << GetKey() << TarqCode << NutrientRefNum;
      if (daxLayer::CDeferredRows* gathering = ItemRowsGathering()) {
        gathering->Add(QStringLiteral("BaseFoodName"), columns, {values});
        return 0;
      }
      const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "));
      ExecuteSQLnoResults(
          conn,
          QStringLiteral("INSERT INTO BaseFoodName (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")), marks),
          values);
    }
    return 0;
  });
}

int CBaseFood::SaveCommonName(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const PersistBoundary boundary{.tag = " Failed to update common name field. Common name may already exist. ",
                                 .catchAll = "SaveCommonName ",
                                 .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&] {
    int commonNameKey = -1;
    QString lookupError;
    const int found = CPersist::FindCommonName(conn, commonNameKey, CommonName, lookupError);
    if (found != 2) commonNameKey = -1;
    if (found == 0 && !CommonName.isEmpty()) {
      ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO BaseFoodCommonName (CommonName) VALUES (?)"), {CommonName});
      auto rs = daxLayer::ExecuteSQLwithResults(
          conn, QStringLiteral("SELECT CommonNameKey FROM BaseFoodCommonName WHERE ci(CommonName) = ci(?)"),
          {CommonName});
      daxLayer::GetField(rs, QStringLiteral("CommonNameKey"), commonNameKey, -1);
    }
    const bool bridged =
        !Saving.fresh &&
        CountRows(conn, QStringLiteral("SELECT COUNT(*) FROM BaseFoodCommonNameBridge WHERE PrimaryKey = ?"),
                  {GetKey()}) > 0;
    if (bridged && commonNameKey < 0)
      ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodCommonNameBridge WHERE PrimaryKey = ?"),
                          {GetKey()});
    else if (bridged)
      ExecuteSQLnoResults(conn,
                          QStringLiteral("UPDATE BaseFoodCommonNameBridge SET CommonNameKey = ? WHERE PrimaryKey = ?"),
                          {commonNameKey, GetKey()});
    else if (commonNameKey >= 0)
      ExecuteSQLnoResults(
          conn, QStringLiteral("INSERT INTO BaseFoodCommonNameBridge (PrimaryKey, CommonNameKey) VALUES (?, ?)"),
          {GetKey(), commonNameKey});
  });
}

int CBaseFood::SaveUserCode(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const PersistBoundary boundary{.tag = " Failed to update user code field. User code may already exist. ",
                                 .catchAll = "SaveUserCode ",
                                 .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&] {
    QString code = UserCode;
    CDBVersion version;
    QString versionError;
    // Older databases hold fewer characters (kOldUserCodeLength). The version is read once per
    // connection: an import saves thousands of items on one.
    if (version.LoadOnce(conn, versionError) == 0 && version.CompareStructureVersion(QStringLiteral("8.0")) <= 0)
      code = code.left(kOldUserCodeLength);
    // Stored as every lookup and check of a user code compares it.
    code = CPersist::StoredItemText(code);
    const bool exists =
        !Saving.fresh &&
        CountRows(conn, QStringLiteral("SELECT COUNT(*) FROM BaseFoodUserCode WHERE PrimaryKey = ?"), {GetKey()}) > 0;
    if (exists && code.isEmpty())
      ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodUserCode WHERE PrimaryKey = ?"), {GetKey()});
    else if (exists)
      ExecuteSQLnoResults(conn, QStringLiteral("UPDATE BaseFoodUserCode SET UserCode = ? WHERE PrimaryKey = ?"),
                          {code, GetKey()});
    else if (!code.isEmpty() && ItemRowsGathering())
      ItemRowsGathering()->Add(QStringLiteral("BaseFoodUserCode"),
                               {QStringLiteral("PrimaryKey"), QStringLiteral("UserCode")}, {{GetKey(), code}});
    else if (!code.isEmpty())
      ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (?, ?)"),
                          {GetKey(), code});
  });
}

int CBaseFood::SaveCosts(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const PersistBoundary boundary{
      .tag = " CBaseFood::SaveCosts ", .catchAll = "Unknown error in SaveCosts", .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&] {
    if (!Saving.fresh)
      ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodCost WHERE PrimaryKey = ?"), {GetKey()});
    QVector<QVariantList> rows;
    for (int i = 0; i < GetPropertyCount(); ++i) {
      const CBaseFoodProperty* property = GetPropertyAt(i);
      if (!property->HasCost()) continue;
      const CCost cost = property->GetCost();
      rows.push_back(
          {GetKey(), property->GetYieldKey(), cost.GetQuantity(), cost.GetMeasureKey(), cost.GetGramWeight()});
    }
    WriteRows(conn, ChildRowsGathering(), 2, QStringLiteral("BaseFoodCost"),
              {QStringLiteral("PrimaryKey"), QStringLiteral("YieldKey"), QStringLiteral("Quantity"),
               QStringLiteral("MeasureKey"), QStringLiteral("Cost")},
              rows);
  });
}

int CBaseFood::SaveNotes(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const PersistBoundary boundary{
      .tag = " CBaseFood::SaveNotes ", .catchAll = "Unknown error in SaveNotes", .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&] {
    const int rows =
        Saving.fresh
            ? 0
            : CountRows(conn, QStringLiteral("SELECT COUNT(*) FROM BaseFoodMemo WHERE PrimaryKey = ?"), {GetKey()});
    if (rows == 0 && !Memo.isEmpty())
      ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO BaseFoodMemo (PrimaryKey, Memo) VALUES (?, ?)"),
                          {GetKey(), Memo});
    else if (rows == 1 && Memo.isEmpty())
      ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodMemo WHERE PrimaryKey = ?"), {GetKey()});
    else if (rows == 1)
      ExecuteSQLnoResults(conn, QStringLiteral("UPDATE BaseFoodMemo SET Memo = ? WHERE PrimaryKey = ?"),
                          {Memo, GetKey()});
  });
}

int CBaseFood::SaveMeasures(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const PersistBoundary boundary{
      .tag = " CBaseFood::SaveMeasures ", .catchAll = "Unknown error in SaveMeasures", .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&] {
    if (!Saving.fresh)
      ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodMeasure WHERE PrimaryKey = ?"), {GetKey()});
    QVector<QVariantList> rows;
    for (int i = 0; i < GetPropertyCount(); ++i) {
      const CBaseFoodProperty* property = GetPropertyAt(i);
      for (int m = 0; m < property->GetMeasureCount(); ++m) {
        const CBaseFoodMeasure measure = property->GetMeasureAt(m);
        rows.push_back({GetKey(), property->GetYieldKey(), measure.GetQuantity(), measure.GetMeasureKey(),
                        measure.GetGramWeight(), measure.GetUserAdded() ? 1 : 0});
      }
    }
    WriteRows(conn, ChildRowsGathering(), 0, QStringLiteral("BaseFoodMeasure"),
              {QStringLiteral("PrimaryKey"), QStringLiteral("YieldKey"), QStringLiteral("Quantity"),
               QStringLiteral("MeasureKey"), QStringLiteral("Weight"), QStringLiteral("UserAdded")},
              rows);
  });
}

int CBaseFood::SaveGroups(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const PersistBoundary boundary{
      .tag = " CBaseFood::SaveGroups ", .catchAll = "Unknown error in SaveGroups", .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&] {
    // The groups were checked before the save wrote anything (CheckNamedRows).
    if (!Saving.fresh)
      ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodGroup WHERE PrimaryKey = ?"), {GetKey()});
    QVector<QVariantList> rows;
    for (int groupKey : Groups) rows.push_back({GetKey(), groupKey});
    WriteRows(conn, ChildRowsGathering(), 2, QStringLiteral("BaseFoodGroup"),
              {QStringLiteral("PrimaryKey"), QStringLiteral("GroupKey")}, rows);
  });
}

int CBaseFood::CheckNamedRows(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const PersistBoundary boundary{.tag = " CBaseFood::CheckNamedRows ",
                                 .catchAll = "Unknown error in CheckNamedRows",
                                 .adoErrors = false,
                                 .savepoint = false};
  return RunPersist(conn, errorText, boundary, [&]() -> int {
    QStringList removed;
    // The groups and allergens, looked up in one statement: those the item was read with that are
    // gone are dropped, in their order, as the save always dropped them.
    if (!Groups.IsEmpty()) {
      QList<int> keys;
      for (int groupKey : Groups) keys << groupKey;
      const QSet<int> existing = removedrows::Existing(conn, "UBaseFoodGroupInfo", "GroupKey", keys);
      CLongVector kept;
      QList<int> named;
      for (int groupKey : Groups) {
        if (existing.contains(groupKey))
          kept.Add(groupKey);
        else if (!AsRead.groups.Contains(groupKey) && !AsRead.removedGroupsSaid.contains(groupKey)) {
          removed << removedrows::GroupText(groupKey);
          named << groupKey;
        }
      }
      if (removed.isEmpty()) Groups = kept;
      for (const int groupKey : named) AsRead.removedGroupsSaid.insert(groupKey);
    }
    // The product and the supplier a user chose since the item was read (0 and -1 name none).
    if (CanSaveItemData()) {
      const bool product = ProductKey > 0 && ProductKey != AsRead.product;
      const bool supplier = SupplierKey > 0 && SupplierKey != AsRead.supplier;
      if (product || supplier) {
        auto rs = daxLayer::ExecuteSQLwithResults(
            conn,
            QStringLiteral("SELECT (SELECT COUNT(*) FROM ProductCode WHERE ProductKey = ?) AS Products, "
                           "(SELECT COUNT(*) FROM Supplier WHERE SupplierKey = ?) AS Suppliers"),
            {ProductKey, SupplierKey});
        int products = 0, suppliers = 0;
        daxLayer::GetField(rs, QStringLiteral("Products"), products, 0);
        daxLayer::GetField(rs, QStringLiteral("Suppliers"), suppliers, 0);
        if (product && products == 0) removed << removedrows::ProductText(ProductKey);
        if (supplier && suppliers == 0) removed << removedrows::SupplierText(SupplierKey);
      }
    }
    // The values of users' nutrients the item was not read with.
    if (NutrientList) {
      QList<int> added;
      for (int i = 0; i < NutrientList->GetCount(); ++i) {
        const CNutrientValue* value = NutrientList->GetAt(i);
        const int key = value->GetKey();
        if (key >= nutrientKeys::FirstUserNutrient && !value->IsCalculated() && !AsRead.userNutrients.contains(key) &&
            !added.contains(key))
          added << key;
      }
      const QSet<int> existing = removedrows::Existing(conn, "UNutrientInfo", "NutrientKey", added);
      for (int key : added)
        if (!existing.contains(key)) removed << removedrows::NutrientText(key);
    }
    if (removed.isEmpty()) return 0;
    errorText = removedrows::RemovedRowsLine(removed);
    return removedrows::kNamesRemovedRow;
  });
}

void CBaseFood::NoteNamedAsRead() {
  AsRead = {};
  AsRead.groups = Groups;
  AsRead.product = ProductKey;
  AsRead.supplier = SupplierKey;
  if (NutrientList)
    for (int i = 0; i < NutrientList->GetCount(); ++i)
      if (const int key = NutrientList->GetAt(i)->GetKey(); key >= nutrientKeys::FirstUserNutrient)
        AsRead.userNutrients.insert(key);
}

int CBaseFood::SaveGroupsOne(const daxLayer::ConnectionPtr& conn, QString& errorText, int groupKey) {
  const PersistBoundary boundary{
      .tag = " CBaseFood::SaveGroupsOne ", .catchAll = "Unknown error in SaveGroupsOne", .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&] {
    ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodGroup WHERE PrimaryKey = ? AND GroupKey = ?"),
                        {GetKey(), groupKey});
    if (IsGroupMember(groupKey))
      ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO BaseFoodGroup (PrimaryKey, GroupKey) VALUES (?, ?)"),
                          {GetKey(), groupKey});
  });
}

int CBaseFood::SaveGroupsOf(const daxLayer::ConnectionPtr& conn, QString& errorText, const QList<int>& groupKeys) {
  if (groupKeys.isEmpty()) return 0;
  const PersistBoundary boundary{
      .tag = " CBaseFood::SaveGroupsOf ", .catchAll = "Unknown error in SaveGroupsOf", .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&] {
    const daxLayer::Backend backend = conn->GetBackend();
    const bool postgres = backend == daxLayer::Backend::PostgreSQL;
    QList<int> members;
    for (const int key : groupKeys)
      if (IsGroupMember(key) && !members.contains(key)) members << key;
    // The keys go as one bound list: two statements whatever the number of allergens.
    static const QString remove = QStringLiteral("DELETE FROM BaseFoodGroup WHERE PrimaryKey = ? AND GroupKey IN (%1)");
    ExecuteSQLnoResults(conn,
                        remove.arg(postgres ? QStringLiteral("SELECT unnest(CAST(? AS integer[]))")
                                            : QStringLiteral("SELECT value FROM json_each(?)")),
                        {GetKey(), daxLayer::BoundNumberList(backend, groupKeys)});
    if (members.isEmpty()) return;
    ExecuteSQLnoResults(
        conn,
        postgres ? QStringLiteral("INSERT INTO BaseFoodGroup (PrimaryKey, GroupKey) SELECT CAST(? AS integer), "
                                  "unnest(CAST(? AS integer[]))")
                 : QStringLiteral("INSERT INTO BaseFoodGroup (PrimaryKey, GroupKey) SELECT ?, value FROM json_each(?)"),
        {GetKey(), daxLayer::BoundNumberList(backend, members)});
  });
}

int CBaseFood::SaveAllGroups(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  std::vector<CBaseFoodGroupInfo*> groups;
  CollectAllergenGroups(groups, kAllergenRootGroup);
  // The process-wide list may still hold an allergen that another program has removed since it
  // was loaded: its row is not written again. Ticked since the item was read, it refuses the save.
  QList<int> keys;
  for (const CBaseFoodGroupInfo* group : groups) keys << group->GetKey();
  QSet<int> existing;
  if (const int result =
          RunPersist(conn, errorText, {.tag = " CBaseFood::SaveAllGroups ", .adoErrors = false, .savepoint = false},
                     [&] { existing = removedrows::Existing(conn, "UBaseFoodGroupInfo", "GroupKey", keys); }))
    return result;
  QStringList removed;
  for (const int key : keys)
    if (!existing.contains(key) && IsGroupMember(key) && !AsRead.groups.Contains(key))
      removed << removedrows::GroupText(key);
  if (!removed.isEmpty()) {
    errorText = removedrows::RemovedRowsLine(removed);
    return removedrows::kNamesRemovedRow;
  }
  QList<int> stored;
  for (const int key : keys)
    if (existing.contains(key)) stored << key;
  return SaveGroupsOf(conn, errorText, stored);
}

QList<int> CBaseFood::ChangedAllergens() const {
  std::vector<CBaseFoodGroupInfo*> groups;
  CollectAllergenGroups(groups, kAllergenRootGroup);
  QList<int> changed;
  for (const CBaseFoodGroupInfo* group : groups)
    if (IsGroupMember(group->GetKey()) != AsRead.groups.Contains(group->GetKey())) changed << group->GetKey();
  return changed;
}

int CBaseFood::SaveChangedAllergens(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const QList<int> changed = ChangedAllergens();
  if (changed.isEmpty()) return 0;
  QSet<int> existing;
  if (const int result = RunPersist(
          conn, errorText, {.tag = " CBaseFood::SaveChangedAllergens ", .adoErrors = false, .savepoint = false},
          [&] { existing = removedrows::Existing(conn, "UBaseFoodGroupInfo", "GroupKey", changed); }))
    return result;
  QStringList removed;
  for (const int key : changed) {
    if (existing.contains(key) || !IsGroupMember(key)) continue;
    if (AsRead.removedGroupsSaid.contains(key)) {
      SetGroupMembership(key, false);  // named by a refusal before: dropped
      continue;
    }
    removed << removedrows::GroupText(key);
    AsRead.removedGroupsSaid.insert(key);
  }
  if (!removed.isEmpty()) {
    errorText = QStringLiteral("Its line %1: ").arg(GetName()) + removedrows::RemovedRowsLine(removed);
    return removedrows::kNamesRemovedRow;
  }
  QList<int> stored;
  for (const int key : changed)
    if (existing.contains(key)) stored << key;
  return SaveGroupsOf(conn, errorText, stored);
}

int CBaseFood::SaveUserNutrients(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const PersistBoundary boundary{.tag = " CBaseFood::SaveUserNutrients ", .catchAll = "Unknown error"};
  return RunPersist(conn, errorText, boundary, [&] {
    const bool allKeys = CanSaveItemData();
    if (Saving.fresh) {
      // A fresh item has no values to delete.
    } else if (allKeys) {
      ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodNutrientData WHERE NutrientRefNum = ?"),
                          {NutrientRefNum});
    } else {
      ExecuteSQLnoResults(
          conn, QStringLiteral("DELETE FROM BaseFoodNutrientData WHERE NutrientRefNum = ? AND NutrientKey >= ?"),
          {NutrientRefNum, nutrientKeys::FirstUserNutrient});
    }
    if (!NutrientList) return;
    QVector<QVariantList> rows;
    rows.reserve(NutrientList->GetCount());
    for (int i = 0; i < NutrientList->GetCount(); ++i) {
      const CNutrientValue* value = NutrientList->GetAt(i);
      const int key = value->GetKey();
      const bool userNutrient = key >= nutrientKeys::FirstUserNutrient;
      if ((!userNutrient && !allKeys) || value->IsCalculated()) continue;
      const double amount =
          (!userNutrient && IsTarqItem()) ? EncodeNutrientValue(value->GetAmount()) : value->GetAmount();
      rows.push_back({NutrientRefNum, key, amount});
    }
    WriteRows(conn, ChildRowsGathering(), 2, QStringLiteral("BaseFoodNutrientData"),
              {QStringLiteral("NutrientRefNum"), QStringLiteral("NutrientKey"), QStringLiteral("NutrientValue")}, rows);
  });
}

int CBaseFood::SaveYields(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const PersistBoundary boundary{.tag = " CBaseFood::SaveYields ", .catchAll = "Unknown error in SaveYields"};
  return RunPersist(conn, errorText, boundary, [&] {
    if (!Saving.fresh)
      ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodCookedYield WHERE PrimaryKey = ?"), {GetKey()});
    QVector<QVariantList> rows;
    for (int i = 0; i < GetPropertyCount(); ++i) {
      const CBaseFoodProperty* property = GetPropertyAt(i);
      if (property->GetYieldKey() == 1) continue;
      double cooked = 100.0, refuse = 0.0;
      property->GetCookedYield().Get(cooked, refuse);
      rows.push_back({GetKey(), property->GetYieldKey(), static_cast<int>(refuse), static_cast<int>(cooked)});
    }
    WriteRows(conn, ChildRowsGathering(), 2, QStringLiteral("BaseFoodCookedYield"),
              {QStringLiteral("PrimaryKey"), QStringLiteral("YieldKey"), QStringLiteral("PercentRefuse"),
               QStringLiteral("CookedYield")},
              rows);
  });
}

int CBaseFood::SaveGlycemicIndex(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const PersistBoundary boundary{
      .tag = " CBaseFood::SaveGlycemicIndex ", .catchAll = "Unknown error in SaveGlycemicIndex", .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&] {
    if (!Saving.fresh)
      ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodGlycemicIndex WHERE NutrientRefNum = ?"),
                          {NutrientRefNum});
    if (GlycemicIndex >= 0.0)
      ExecuteSQLnoResults(
          conn, QStringLiteral("INSERT INTO BaseFoodGlycemicIndex (NutrientRefNum, GlycemicIndex) VALUES (?, ?)"),
          {NutrientRefNum, GlycemicIndex});
  });
}

int CBaseFood::SaveLabelOption(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  // The option writes its own rows (nothing is deleted for an item without one).
  return LabelOption ? LabelOption->SaveToDB(conn, GetKey(), errorText) : 0;
}

int CBaseFood::SavePageLayouts(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  // Nothing is deleted for an item without a page.
  return PageLayouts ? PageLayouts->SaveToDB(conn, GetKey(), errorText) : 0;
}

int CBaseFood::SaveKeywords(const daxLayer::ConnectionPtr& conn, QString& errorText, const basefood::SaveMode& mode) {
  const PersistBoundary boundary{
      .tag = " CBaseFood::SaveKeywords ", .catchAll = "Unknown error in SaveKeywords", .adoErrors = false};
  // Right after the save that found the item new (no keyword row under its key either), its
  // keyword rows need no delete and may wait for the run's other items; otherwise they are
  // written at once. In a run the words looked up are remembered either way.
  const bool fresh = std::exchange(SavedFresh, false);
  keywords::KeywordRun run;
  if (mode.run)
    run = {.words = &mode.run->Words(), .rows = &mode.run->Rows(), .gather = fresh, .newWordsWait = mode.itemRowsToo};
  return RunPersist(conn, errorText, boundary, [&]() -> int {
    if (!fresh)
      ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodKeyword WHERE PrimaryKey = ?"), {GetKey()});
    const struct {
      QString text;
      int priority;
      const char* failure;
    } sources[] = {{GetName(NameKindName), 0, "Failed to add keywords"},
                   {GetSupplierName(), 2, "Failed to add supplier keywords"},
                   {GetProductName(), 2, "Failed to add product keywords"}};
    for (const auto& source : sources)
      if (!keywords::AddBaseFoodKeywords(conn, source.text, GetKey(), source.priority, errorText, run)) {
        errorText += QLatin1String(source.failure);
        return 1;
      }
    return 0;
  });
}
