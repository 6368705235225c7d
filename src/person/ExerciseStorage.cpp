// Loading, refreshing and saving exercise lists and their entries.
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "database/DaxLayer.h"
#include "database/PersistKeys.h"
#include "database/RandomKey.h"
#include "person/ExerciseList.h"
#include "util/ProgressDisplay.h"

using daxLayer::FieldOr;
using daxLayer::PersistBoundary;
using daxLayer::RunPersist;

namespace {
SYSTEMTIME DateField(const daxLayer::RecordsetPtr& rs, const char* column) {
  SYSTEMTIME date{};
  daxLayer::GetField(rs, QLatin1String(column), date);
  return date;
}
// Keys for count rows of a table that no row holds, all different, drawn at random and checked
// together.
std::vector<int> FreeKeys(const daxLayer::ConnectionPtr& conn, const QString& table, const QString& keyColumn,
                          std::size_t count) {
  std::vector<int> keys;
  // The set outlives a single round, so a key found taken in one round is not tried again in the
  // next, and two entries of one batch cannot get the same key.
  QSet<int> drawn;
  // A round draws just the keys still missing and asks the table about them in one query. With a
  // count of 5 and two of the first five taken, keys holds 3 and the next round draws 2. Ten
  // rounds without a full set end in the exception; a count of 0 returns an empty vector without a
  // query.
  for (int attempt = 0; keys.size() < count; ++attempt) {
    if (attempt >= 10)
      throw daxLayer::CAPIException(
          daxLayer::MessageText(QStringLiteral("NewRandomKey"),
                                QStringLiteral("No free key found in %1 after %2 attempts").arg(table).arg(attempt)));
    QVariantList candidates;
    while (keys.size() + candidates.size() < count) {
      const int key = tarq::CRandomKey::GetKey();
      if (drawn.contains(key)) continue;
      drawn.insert(key);
      candidates << key;
    }
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn,
        QStringLiteral("SELECT %1 FROM %2 WHERE %1 IN (%3)")
            .arg(keyColumn, table, QStringList(candidates.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
        candidates);
    QSet<int> taken;
    for (; !rs->IsEOF(); rs->MoveNext()) taken.insert(rs->Value(0).toInt());
    for (const QVariant& key : candidates)
      if (!taken.contains(key.toInt())) keys.push_back(key.toInt());
  }
  return keys;
}
}  // namespace

// ---- Entries -------------------------------------------------------------------------------------

int CExerciseListItem::LoadFromDB(int durationMinutes, const daxLayer::ConnectionPtr& conn, QString& errorText,
                                  CIProgressDisplay* progress) {
  errorText += QStringLiteral("CExerciseListItem::LoadFromDB failed. ");
  const int type = GetObjectType();
  if (type != ObjExerciseLogItem && type != ObjExerciseDay && type != ObjExerciseDayItem) return 1;
  try {
    CBaseExerciseInterfaceFactory factory;
    ObjectKey key = GetObjectKey();
    // The new object is built in a local pointer and moved in at the end, so a failed or throwing
    // load leaves the object the entry held before.
    std::unique_ptr<CBaseExerciseInterface> object =
        factory.AllocAndLoadFromDB(durationMinutes, key, false, conn, progress);
    if (!object) {
      // The entry stays as it was (without object after a fresh read); the caller keeps it.
      errorText += factory.GetErrorText();
      return 0;
    }
    Object = std::move(object);
    return 0;
  } catch (...) {
    errorText += QStringLiteral("Unknown error. ");
    return 1;
  }
}

int CExerciseListItem::Refresh(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) {
  return LoadFromDB(GetDuration(), conn, errorText, progress);
}

// ---- Lists ---------------------------------------------------------------------------------------

int CExerciseList::LoadFromDB(int, const daxLayer::ConnectionPtr& conn, QString& errorText,
                              CIProgressDisplay* progress) {
  errorText += QStringLiteral("CExerciseList::LoadFromDB ");
  return RunPersist(conn, errorText, {}, [&]() -> int {
    auto rs =
        daxLayer::SelectFromTable(conn, GetKey(), GetHeaderTable(), GetHeaderKeyColumn(), daxLayer::adLockReadOnly);
    // Without exactly one header row the header fields and entries stay as they were and the
    // result is still 0, so 0 does not prove that the list was found.
    if (rs->RecordCount() == 1) {
      ReadHeader(rs);
      if (const int result = LoadExerciseListItems(conn, errorText, progress)) return result;
    }
    SortByDisplayOrder(true);
    return 0;
  });
}

int CExerciseList::LoadExerciseListItems(const daxLayer::ConnectionPtr& conn, QString& errorText,
                                         CIProgressDisplay* progress) {
  errorText += QStringLiteral("CExerciseList::LoadExerciseListItems ");
  // Clearing first makes a reload replace the entries instead of doubling them. Without a factory
  // the list stays empty and 0 is returned.
  DeleteAllItems();
  CExerciseListItemFactory* factory = GetItemFactory();
  if (!factory) return 0;
  const PersistBoundary boundary{.catchAll = "Unknown error."};
  return RunPersist(conn, errorText, boundary, [&]() -> int {
    auto rs =
        daxLayer::SelectFromTable(conn, GetKey(), GetItemTable(), GetItemParentKeyColumn(), daxLayer::adLockReadOnly);
    for (; !rs->IsEOF(); rs->MoveNext()) {
      std::unique_ptr<CExerciseListItem> entry = factory->CreateNewItem();
      if (!entry) continue;
      ReadItem(rs, *entry);
      // Cancelling is not an error: the entries added so far stay and 0 goes back, so LoadFromDB
      // goes on to sort them.
      if (progress && progress->CheckCancel(QStringLiteral("Loading :") + entry->GetName())) return 0;
      // An entry whose load answers nonzero is dropped when its pointer goes out of scope, and
      // reading goes on with the next row.
      if (entry->LoadFromDB(entry->GetDuration(), conn, errorText, progress) == 0) AddItem(entry, 0, -1);
    }
    return 0;
  });
}

int CExerciseList::Refresh(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) {
  errorText += QStringLiteral("CExerciseList::Refresh ");
  int result = 0;
  for (auto& entry : Entries()) {
    // Each entry gets a text of its own, and only that of a failing one is passed on, since a
    // successful load writes to it too. One failure does not stop the rest.
    QString entryError;
    if (entry->Refresh(conn, entryError, progress) != 0) {
      errorText += entryError;
      result = 1;
    }
  }
  return result;
}

// Saves the header first, then replaces the item rows: those under the list's key are deleted and
// one is written per entry, so entries taken out of the list vanish from the table as well. The
// key is used as it stands and none is drawn here, so it has to be set before the call.
int CExerciseList::SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  return RunPersist(conn, errorText, {}, [&]() -> int {
    auto rs =
        daxLayer::SelectFromTable(conn, GetKey(), GetHeaderTable(), GetHeaderKeyColumn(), daxLayer::adLockOptimistic);
    if (GetKey() <= 0 || rs->RecordCount() < 1) {
      rs->AddNew();
      rs->SetValue(GetHeaderKeyColumn(), GetKey());
    }
    WriteHeader(rs);
    rs->Update();
    if (RemoveExerciseListItems(conn, errorText) != 0) return 1;
    if (SaveExerciseListItems(conn, errorText) != 0) return 1;
    return 0;
  });
}

int CExerciseList::RemoveExerciseListItems(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  errorText += QStringLiteral("CExerciseList::RemoveExerciseListItems ");
  // The lambda returns nothing, so the result that SaveToDB checks comes from RunPersist. Header
  // rows of nested days are not touched by this.
  return RunPersist(conn, errorText, {},
                    [&] { daxLayer::DeleteFromTable(conn, GetKey(), GetItemTable(), GetItemParentKeyColumn()); });
}

int CExerciseList::SaveExerciseListItems(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  errorText += QStringLiteral("CExerciseList::SaveExerciseListItems ");
  return RunPersist(conn, errorText, {}, [&]() -> int {
    // The entries of a day (no lists within) go in one batch under keys drawn together; a batch
    // that fails is undone, and the entries are written one by one under keys drawn again.
    const bool nested = std::any_of(Entries().begin(), Entries().end(),
                                    [](const auto& entry) { return entry->GetExerciseList() != nullptr; });
    // The batch needs at least four entries: four plain ones go in together, three are written one
    // by one below.
    if (!nested && Entries().size() > 3) {
      const std::vector<int> keys = FreeKeys(conn, GetItemTable(), GetItemKeyColumn(), Entries().size());
      QStringList columns;
      QVector<QVariantList> rows;
      for (std::size_t i = 0; i < Entries().size(); ++i) {
        QStringList entryColumns{GetItemKeyColumn()};
        QVariantList values{keys[i]};
        WriteItem(*Entries()[i], entryColumns, values);
        if (i == 0) columns = entryColumns;
        // One column list serves the whole batch, so an entry that names other columns ends the
        // gathering. If the third of five differs, rows holds 2, the size check below fails and
        // the loop writes all five.
        if (entryColumns != columns) break;
        rows.push_back(values);
      }
      if (rows.size() == static_cast<qsizetype>(Entries().size())) {
        // Kept so that the connection's error list can be put back to its earlier state when the
        // batch fails and the loop takes over.
        const QList<daxLayer::ProviderError> errors = conn->Errors();
        try {
          daxLayer::BulkInsert(conn, GetItemTable(), columns, rows);
          // Set after the insert, so a failed batch leaves the entries' item keys alone.
          for (std::size_t i = 0; i < Entries().size(); ++i) Entries()[i]->SetItemKey(keys[i]);
          return 0;
        } catch (const daxLayer::CAPIException&) {
          conn->Errors() = errors;
        }
      }
    }
    for (auto& entry : Entries()) {
      // A nested day is saved before the row that names its key; if that fails, no row is written
      // for it.
      if (CExerciseList* day = entry->GetExerciseList(); day && day->SaveToDB(conn, errorText) != 0) return 1;
      // Each entry row gets a key that no row of its own table holds (another session taking
      // it meanwhile makes the insert draw again).
      CPersist::InsertWithNewKey(conn, GetItemTable(), GetItemKeyColumn(), [&](int key) {
        // This may run more than once for an entry, so columns and values are built afresh and the
        // entry ends with the key of the last try.
        entry->SetItemKey(key);
        QStringList columns{GetItemKeyColumn()};
        QVariantList values{key};
        WriteItem(*entry, columns, values);
        // For a log, the item key and the three columns from WriteItem give four names and four
        // placeholders; for a day it is six of each.
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(GetItemTable(), columns.join(QStringLiteral(", ")),
                                     QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        daxLayer::ExecuteSQLnoResults(conn, sql, values);
      });
    }
    return 0;
  });
}

// A failure of any kind turns into -1, the same value the row readers fall back to for a key, so
// callers must check the result before using it.
int CExerciseList::NewKey(const daxLayer::ConnectionPtr& conn) const {
  try {
    return CPersist::NewRandomKey(conn, GetHeaderTable(), GetHeaderKeyColumn());
  } catch (...) {
    return -1;
  }
}

// ---- Rows of days and logs -------------------------------------------------------------------

void CExerciseDay::ReadHeader(const daxLayer::RecordsetPtr& rs) {
  SetName(FieldOr<QString>(rs, "ExerciseDayName", QString()));
  SetModifyDate(DateField(rs, "ModifyDate"));
  SetCreateDate(DateField(rs, "CreateDate"));
}

void CExerciseDay::WriteHeader(const daxLayer::RecordsetPtr& rs) const {
  daxLayer::SetField(rs, QStringLiteral("ExerciseDayName"), GetName());
  // ModifyDate is the time of this write, not the date the day holds, and the day's own field is
  // left as it is. CreateDate is carried through unchanged.
  daxLayer::SetField(rs, QStringLiteral("ModifyDate"), platform::NowUtc());
  daxLayer::SetField(rs, QStringLiteral("CreateDate"), GetCreateDate());
}

void CExerciseDay::ReadItem(const daxLayer::RecordsetPtr& rs, CExerciseListItem& entry) const {
  entry.SetItemKey(FieldOr<int>(rs, "ExerciseDayItemKey", -1));
  entry.SetObjectKey(FieldOr<int>(rs, "ActivityKey", -1), 1, ObjActivity);
  entry.SetName(FieldOr<QString>(rs, "ActivityName", QString()));
  entry.SetDuration(FieldOr<int>(rs, "DurationMinutes", -1));
  entry.SetDisplayOrder(FieldOr<int>(rs, "DisplayOrder", -1));
}

void CExerciseDay::WriteItem(const CExerciseListItem& entry, QStringList& columns, QVariantList& values) const {
  // Columns and values are matched by position, so a new column needs its value at the same place.
  // Both lists arrive with the item key already in front, which is why it is not added here.
  columns << QStringLiteral("ExerciseDayKey") << QStringLiteral("ActivityKey") << QStringLiteral("ActivityName")
          << QStringLiteral("DurationMinutes") << QStringLiteral("DisplayOrder");
  values << GetKey() << entry.GetKey() << entry.GetName() << entry.GetDuration() << entry.GetDisplayOrder();
}

void CExerciseLog::ReadHeader(const daxLayer::RecordsetPtr& rs) {
  SetName(FieldOr<QString>(rs, "ExerciseLogName", QString()));
}

void CExerciseLog::WriteHeader(const daxLayer::RecordsetPtr& rs) const {
  daxLayer::SetField(rs, QStringLiteral("ExerciseLogName"), GetName());
}

void CExerciseLog::ReadItem(const daxLayer::RecordsetPtr& rs, CExerciseListItem& entry) const {
  entry.SetItemKey(FieldOr<int>(rs, "ExerciseLogItemKey", -1));
  entry.SetKey(FieldOr<int>(rs, "ExerciseDayKey", -1));
  entry.SetName(FieldOr<QString>(rs, "ExerciseDayName", QString()));
}

void CExerciseLog::WriteItem(const CExerciseListItem& entry, QStringList& columns, QVariantList& values) const {
  // The log's row holds just the day's key and name; the day's content is saved through the day
  // itself by SaveExerciseListItems.
  columns << QStringLiteral("ExerciseLogKey") << QStringLiteral("ExerciseDayKey") << QStringLiteral("ExerciseDayName");
  values << GetKey() << entry.GetKey() << entry.GetName();
}
