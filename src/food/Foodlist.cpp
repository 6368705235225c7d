// The foodlist's items, their order and the list's rows.
#include "food/Foodlist.h"

#include <QTextStream>
#include <algorithm>

#include "database/DaxLayer.h"
#include "database/DeferredRows.h"
#include "database/PersistError.h"
#include "database/PersistKeys.h"
#include "database/RandomKey.h"
#include "food/FoodlistItemCompare.h"
#include "util/DateText.h"
#include "util/ProgressDisplay.h"

namespace {
using daxLayer::PersistBoundary;
using daxLayer::RunPersist;

// Depth of nested lists in a dump, for its indentation.
int g_dumpDepth = 0;

// The lists whose items are being loaded on this thread, outermost first. A stored list that
// holds itself, directly or through its items, would otherwise load without end.
thread_local std::vector<ObjectKey> t_loading;

// Keeps a list's key on t_loading while LoadItems runs. The destructor pops it on a return and on
// an exception alike, so a failed load does not leave its key behind and block a later load of the
// same list. The pop takes whatever key is last, so guards have to nest.
struct LoadingGuard {
  explicit LoadingGuard(const ObjectKey& key) { t_loading.push_back(key); }
  ~LoadingGuard() { t_loading.pop_back(); }
};

// Whatever yield it is taken in.
bool IsBeingLoaded(const ObjectKey& key) {
  return std::any_of(t_loading.begin(), t_loading.end(), [&key](const ObjectKey& other) {
    // The yield key is left out because the rows are selected by the list's key alone: another
    // yield of the same list would read the same rows again.
    return other.GetKey() == key.GetKey() && other.GetType() == key.GetType();
  });
}
}  // namespace

CFoodlist::~CFoodlist() = default;

// ---- Items ----------------------------------------------------------------------------------

CFoodlistItem* CFoodlist::GetItem(int index) const {
  return index >= 0 && index < GetItemCount() ? Items[static_cast<size_t>(index)].get() : nullptr;
}

int CFoodlist::GetIncludedItemCount() const {
  return static_cast<int>(
      std::count_if(Items.begin(), Items.end(), [](const auto& item) { return item->GetIncludeInAnalysis(); }));
}

bool CFoodlist::HasLoadedItem() const {
  return std::any_of(Items.begin(), Items.end(), [](const auto& item) { return item->IsLoaded(); });
}

// An empty list holds nothing too, as all_of is true without items.
bool CFoodlist::HoldsNothing() const {
  return std::all_of(Items.begin(), Items.end(), [](const auto& item) { return item->HoldsNoneOfItsFood(); });
}

// Numbers the items 0, 1, 2 and so on by their position in Items. Only AddItem calls it: a removal
// leaves a gap (0, 1, 3) until the next add, and a sort leaves the numbers as they were.
void CFoodlist::Renumber() {
  for (int i = 0; i < GetItemCount(); ++i) Items[static_cast<size_t>(i)]->SetDisplayOrder(i);
}

// The item comes by reference so that the caller can see what happened to it: the pointer is null
// once the list has taken it. The list's key is set on the item before the checks, so a refused
// item carries it too.
bool CFoodlist::AddItem(std::unique_ptr<CFoodlistItem>& item, int mode, int index) {
  if (!item) return true;
  try {
    item->SetFoodlistKey(GetKey());
    // Refusing a list that is or holds this one keeps the lists free of cycles. The recursive
    // searches, ContainsFoodlist and AssignNewItemKeys have no other stop and would not end on
    // one.
    if (const CFoodlist* inner = item->GetFoodlist(); inner && inner->ContainsFoodlist(*this)) return false;
    if (!item->IsValid()) return true;
    switch (mode) {
      case 0:
        Items.push_back(std::move(item));
        break;
      case 1:
        if (index >= 0 && index < GetItemCount())
          Items.insert(Items.begin() + index, std::move(item));
        else
          Items.push_back(std::move(item));
        break;
      case 2: {
        int found = -1;
        // The search stays out of nested lists because found has to be a position in Items. The
        // assignment destroys the item that was there; when no item has the key, nothing is
        // replaced and the new item stays with the caller.
        if (CFoodlistItem* same = FindItemByItemKey(item->GetItemKey(), found, false); same && same != item.get())
          Items[static_cast<size_t>(found)] = std::move(item);
        break;
      }
      // Any other mode places nothing, yet the call still renumbers and answers true.
      default:
        break;
    }
    Renumber();
    return true;
  } catch (...) {
    // An exception gives the same answer as a refused cycle, so false alone does not tell the two
    // apart.
    return false;
  }
}

// The index is read as well as written: the search starts there, a negative start counts as 0, and
// a miss leaves it unchanged. Callers have to set it before the call.
CFoodlistItem* CFoodlist::FindItemByFoodKey(int key, int& index, bool nested) const {
  for (int i = std::max(index, 0); i < GetItemCount(); ++i) {
    CFoodlistItem* item = GetItem(i);
    // The key is read from the food itself, so an item without a loaded food has to be passed over
    // first.
    if (!item->IsLoaded()) continue;
    if (item->GetFood()->GetKey() == key) {
      index = i;
      return item;
    }
    if (nested)
      if (const CFoodlist* inner = item->GetFoodlist())
        if (CFoodlistItem* hit = inner->FindItemByFoodKey(key, index, true)) return hit;
  }
  return nullptr;
}

// Repeats the single search, starting one past each hit: for a food at positions 1 and 4 the
// searches start at 0, 2 and 5, and the last one finds nothing. Hits are appended without clearing
// found, so the returned count includes whatever it held before. The list still owns the items.
int CFoodlist::FindItemsByFoodKey(int key, std::vector<CFoodlistItem*>& found, bool firstOnly) const {
  int index = 0;
  while (CFoodlistItem* hit = FindItemByFoodKey(key, index, false)) {
    found.push_back(hit);
    if (firstOnly) break;
    ++index;
  }
  return static_cast<int>(found.size());
}

// Unlike the search by food key, this one ignores the incoming index, starts at the first item and
// sets the index to -1 on a miss. After a hit in a nested list the index is a position in that
// list and must not be used on this one.
CFoodlistItem* CFoodlist::FindItemByItemKey(int itemKey, int& index, bool nested) const {
  index = -1;
  for (int i = 0; i < GetItemCount(); ++i) {
    CFoodlistItem* item = GetItem(i);
    if (item->GetItemKey() == itemKey) {
      index = i;
      return item;
    }
    if (nested)
      if (const CFoodlist* inner = item->GetFoodlist())
        if (CFoodlistItem* hit = inner->FindItemByItemKey(itemKey, index, true)) return hit;
  }
  index = -1;
  return nullptr;
}

// Starts at the first item whatever the index says. The index is written only on a hit, so with a
// null result it still holds the caller's value.
CFoodlistItem* CFoodlist::FindItemByMealKeyType(int mealKeyType, int& index, bool nested) const {
  for (int i = 0; i < GetItemCount(); ++i) {
    CFoodlistItem* item = GetItem(i);
    if (item->GetMealKeyType() == mealKeyType) {
      index = i;
      return item;
    }
    if (nested)
      if (const CFoodlist* inner = item->GetFoodlist())
        if (CFoodlistItem* hit = inner->FindItemByMealKeyType(mealKeyType, index, true)) return hit;
  }
  return nullptr;
}

// Erasing destroys the item, so pointers to it from GetItem or the searches become invalid.
// Pointers to the other items stay good, though those behind it move down one position.
int CFoodlist::RemoveItemAt(int index) {
  if (index < 0 || index >= GetItemCount()) return -1;
  Items.erase(Items.begin() + index);
  return index;
}

// An item's own key is tested before the list inside it, and the first match ends the search. An
// index that comes from a nested list is a position there; for this list it only says that
// something was removed.
int CFoodlist::RemoveItemByItemKey(int itemKey, bool nested) {
  for (int i = 0; i < GetItemCount(); ++i) {
    CFoodlistItem* item = GetItem(i);
    if (item->GetItemKey() == itemKey) return RemoveItemAt(i);
    if (nested)
      if (CFoodlist* inner = item->GetFoodlist())
        if (const int found = inner->RemoveItemByItemKey(itemKey, true); found >= 0) return found;
  }
  return -1;
}

void CFoodlist::AssignNewItemKeys() {
  for (auto& item : Items) {
    item->SetItemKey(tarq::CRandomKey::GetKey());
    // The walk stops at a recipe: its items, and whatever lies below them, keep their keys.
    if (CFoodlist* inner = item->GetFoodlist(); inner && inner->GetObjectType() != ObjRecipe)
      inner->AssignNewItemKeys();
  }
}

// Goes down through loaded foods only. An item without one has no list to follow and counts as not
// holding the other.
bool CFoodlist::ContainsFoodlist(const CFoodlist& other) const {
  if (other.GetObjectKey() == GetObjectKey()) return true;
  return std::any_of(Items.begin(), Items.end(), [&other](const auto& item) {
    const CFoodlist* inner = item->GetFoodlist();
    return inner && inner->ContainsFoodlist(other);
  });
}

SYSTEMTIME CFoodlist::GetLatestItemCreateDate() const {
  bool any = false;
  SYSTEMTIME latest{};
  for (const auto& item : Items) {
    if (!item->IsLoaded()) continue;
    SYSTEMTIME date{};
    item->GetCreateDate(date, false);
    // The first loaded item's date is taken without a comparison, so the zeroed start value never
    // competes with a real date.
    if (!any || CompareSystemDateTimes(date, latest) > 0) latest = date;
    any = true;
  }
  return any ? latest : platform::NowUtc();
}

// Without recursive only the lists directly among the items change. This list's own mode is not
// touched in either case.
void CFoodlist::SetNestedDisplayMode(int mode, bool recursive) {
  for (auto& item : Items)
    if (CFoodlist* inner = item->GetFoodlist()) {
      inner->SetDisplayMode(mode);
      if (recursive) inner->SetNestedDisplayMode(mode, true);
    }
}

// ---- Order ----------------------------------------------------------------------------------

template <class Comparator>
void CFoodlist::SortWith(Comparator comparator) {
  // Only the owning pointers change places, so the items keep their addresses and raw pointers to
  // them stay valid. std::sort may reorder items that compare equal, and it needs a comparator
  // that is a strict ordering.
  std::sort(Items.begin(), Items.end(),
            [&comparator](const auto& a, const auto& b) { return comparator(a.get(), b.get()); });
}

void CFoodlist::SortByMealType(bool ascending) {
  CCompareFoodlistItemMealType comparator;
  comparator.SetAscending(ascending);
  SortWith(comparator);
}

void CFoodlist::SortByCreateDate(bool ascending) {
  CCompareFoodlistItemCreateDate comparator;
  comparator.SetAscending(ascending);
  SortWith(comparator);
}

void CFoodlist::SortByNutrientValue(int nutrientKey, bool ascending) {
  CCompareFoodlistItemNutrientValue comparator;
  comparator.SetAscending(ascending);
  comparator.SetNutrientKey(nutrientKey);
  SortWith(comparator);
}

// Can bring back the order from before another sort as long as the display orders were not
// rewritten: sorting leaves them alone, while AddItem renumbers by position.
void CFoodlist::SortByDisplayOrder(bool ascending) {
  CCompareFoodlistItemDisplayOrder comparator;
  comparator.SetAscending(ascending);
  SortWith(comparator);
}

// ---- Copy, dump, validity ------------------------------------------------------------------------

bool CFoodlist::Copy(const CBaseFoodInterface& source) {
  // Matches the other list position by position. With 5 items here and 3 there, two are dropped
  // from the end and three are copied into; with 1 here and 3 there, one is copied into and two
  // are cloned. A failure part way returns false with the earlier items already changed.
  const auto* other = dynamic_cast<const CFoodlist*>(&source);
  if (!other || !CBaseFood::Copy(source)) return false;
  if (other == this) return true;
  while (GetItemCount() > other->GetItemCount()) Items.pop_back();
  for (int j = 0; j < other->GetItemCount(); ++j) {
    if (CFoodlistItem* mine = GetItem(j)) {
      if (!mine->Copy(*other->GetItem(j))) return false;
      continue;
    }
    std::unique_ptr<CBaseFoodInterface> clone = other->GetItem(j)->Clone();
    // The clone is given up by its first owner only after the cast has succeeded; if it fails,
    // that owner still deletes the object.
    auto* cloneItem = dynamic_cast<CFoodlistItem*>(clone.get());
    if (!cloneItem) return false;
    (void)clone.release();
    std::unique_ptr<CFoodlistItem> item(cloneItem);
    AddItem(item, 0);
  }
  DisplayMode = other->DisplayMode;
  return true;
}

// The depth is raised before printing and lowered after the items, so the outermost list starts
// with one tab and a list among its items with two.
void CFoodlist::Dump(QTextStream& out) const {
  ++g_dumpDepth;
  for (int i = 0; i < g_dumpDepth; ++i) out << '\t';
  out << "CFoodlist:\t" << GetName(NameKindName) << '\n';
  for (const auto& item : Items) item->Dump(out);
  --g_dumpDepth;
}

// A line without a loaded food answers false, so one such line makes the whole list invalid. An
// empty list is valid.
bool CFoodlist::IsNutrientListValid() const {
  return std::all_of(Items.begin(), Items.end(), [](const auto& item) { return item->IsNutrientListValid(); });
}

CCost CFoodlist::GetCost(int) const { return CCost(1.0, CQuantityMeasure::kWholeItemKey, -1.0, false); }

// The leading :: picks the free function that judges a property; the plain name would find this
// member, which takes no argument.
bool CFoodlist::HasCost() const { return IsLoaded() && ::HasCost(GetCurrentProperty()); }

double CFoodlist::GetCompareValue(int, int*) const { return -1.0; }
double CFoodlist::GetCompareValue(int) const { return -1.0; }

double CFoodlist::ComputeYieldLoss(int, double, double& loss) {
  loss = 0.0;
  return 0.0;
}

int CFoodlist::NewKey(const daxLayer::ConnectionPtr& conn) {
  return CPersist::NewRandomKey(conn, GetTableName(), GetKeyColumnName());
}

// ---- Rows ----------------------------------------------------------------------------------------

int CFoodlist::LoadFromDB(const CQuantityMeasure&, const daxLayer::ConnectionPtr& conn, QString& errorText,
                          CIProgressDisplay* progress) {
  errorText.clear();
  // Checked before any database work. If list A holds B and B holds A, then A is still on
  // t_loading when it comes up the second time, and that load ends here with status 1.
  if (IsBeingLoaded(GetObjectKey())) {
    errorText = QStringLiteral("A foodlist cannot contain itself: ") + GetName(NameKindName);
    return 1;
  }
  const PersistBoundary boundary{.catchAll = "Unknown error.", .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&]() -> int {
    auto rs = daxLayer::SelectFromTable(conn, GetKey(), GetTableName(), GetKeyColumnName(), daxLayer::adLockReadOnly);
    // The key has to match exactly one header row; with none or several the load ends before a
    // field is read.
    if (rs->RecordCount() != 1) return 1;
    ReadHeaderFields(rs);
    QString itemsError;
    const int result = LoadItems(conn, itemsError, progress);
    if (result != 0) errorText += itemsError;
    return result;
  });
}

// Builds the list in one pass over its rows: a new item per row, its line fields from the row,
// then its food loaded and scaled to the line's amount, then the checks that decide whether it is
// added. Earlier items are deleted first, so pointers to them do not survive a reload.
int CFoodlist::LoadItems(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) {
  errorText.clear();
  DeleteAllItems();
  const PersistBoundary boundary{.catchAll = "Unknown error.", .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&]() -> int {
    int status = FactoryNotRun;
    const LoadingGuard guard(GetObjectKey());
    auto rs = daxLayer::ExecuteSQLwithResults(conn, GetItemSelectSQL(), {GetKey()});
    const int rows = rs->RecordCount();
    if (progress) {
      progress->SetRange(0, rows, 1);
      progress->PushTitle(GetName(NameKindName));
    }
    // Without rows the loop never sets the status, so an empty list is marked done here.
    if (rows == 0) status = FactoryDone;
    for (; !rs->IsEOF(); rs->MoveNext()) {
      std::unique_ptr<CFoodlistItem> item = CreateNewItem();
      if (!item) continue;
      ReadItemFields(rs, *item);
      status = item->LoadFromDB(item->GetAmount(), conn, errorText, progress);
      if (progress) {
        progress->StepIt();
        // Tested before the status, so a cancel wins over a failure of the same item. Both leave
        // by break rather than return, so that the progress title pushed above is popped again.
        if (progress->CheckCancel(item->GetName(NameKindName))) {
          status = FactoryCancelled;
          break;
        }
      }
      if (status != 0) break;
      // An item that loaded but is not valid is left out without ending the load.
      if (!item->IsValid()) continue;
      // A line whose measure its food does not allow stays in the list without the food, keeping
      // its own name, key and amount.
      if (!item->IsMeasureAllowed(item->GetAmountMeasure())) item->DeleteFood();
      // Has to come before AddItem, which moves the item away and leaves this pointer null.
      if (HasNestedFoodlists())
        if (CFoodlist* inner = item->GetFoodlist()) inner->AssignNewItemKeys();
      AddItem(item, 0);
    }
    if (progress) {
      progress->SetProgressText(QString());
      progress->PopTitle(QString());
    }
    return status;
  });
}

// The header is written first, so the item rows' parent key names an existing row. The items are
// then replaced as a whole, which is why removed or reordered items need no tracking.
int CFoodlist::SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText, const basefood::SaveMode&) {
  const PersistBoundary boundary{.adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&]() -> int {
    auto rs = daxLayer::SelectFromTable(conn, GetKey(), GetTableName(), GetKeyColumnName(), daxLayer::adLockOptimistic);
    // A list without a row is new and gets one. The range check applies only then: a new list
    // whose key is not above kFirstUserKey is refused before anything is written, unless it is a
    // Tarq item, while an existing row with such a positive key is updated.
    if (GetKey() <= 0 || rs->RecordCount() < 1) {
      if (GetKey() <= CBaseFood::kFirstUserKey && !IsTarqItem()) {
        errorText += QStringLiteral(" TARQ Error: Foodlist key is in range of TARQ codes.");
        return 1;
      }
      rs->AddNew();
      rs->SetValue(GetKeyColumnName(), GetKey());
    }
    WriteHeaderFields(rs);
    rs->Update();
    QString itemsError;
    // If the old rows cannot be removed, the || keeps SaveItems from running, which would
    // otherwise add the items a second time.
    if (RemoveFoodlistItems(conn, itemsError) != 0 || SaveItems(conn, itemsError) != 0) {
      errorText += itemsError;
      return 1;
    }
    return 0;
  });
}

// Deletes by the parent key, so rows of items that are no longer in Items go as well.
int CFoodlist::RemoveFoodlistItems(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const PersistBoundary boundary{.tag = "CFoodlist::RemoveFoodlistItems", .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&] {
    daxLayer::DeleteFromTable(conn, GetKey(), GetItemTableName(), GetItemParentKeyColumnName());
  });
}

int CFoodlist::SaveItems(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  errorText.clear();
  const PersistBoundary boundary{.adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&]() -> int {
    auto rs = daxLayer::SelectFromTable(conn, GetKey(), GetItemTableName(), GetItemParentKeyColumnName(),
                                        daxLayer::adLockOptimistic);
    // A list without nested lists writes its item rows together: each row as its item's fields
    // set it on a new row of the recordset, the rows of the same columns in one batch. A batch
    // that fails is written again row by row through the recordset, so the failure is the row's
    // own, as it always was.
    if (!HasNestedFoodlists()) {
      QStringList columns;
      QVector<QVariantList> rows;
      // Works on columns and rows by reference and writes what has been collected so far, so it
      // has to run before columns is replaced.
      const auto write = [&] {
        daxLayer::InsertRows(conn, GetItemTableName(), columns, rows, [&](const QVariantList& row) {
          rs->AddNew();
          for (qsizetype c = 0; c < columns.size(); ++c) rs->SetValue(columns[c], row[c]);
          rs->Update();
        });
        rows.clear();
      };
      for (const auto& item : Items) {
        if (item->GetItemKey() < 0) {
          // The items before the one without a key are still written, as they are in the row by
          // row loop below.
          write();
          errorText += QStringLiteral(" Foodlist item key is undefined.");
          return 1;
        }
        // This new row is only a form: WriteItemFields fills it, the values are read back out and
        // CancelUpdate drops it. That way the subclass's mapping of fields also serves the batch.
        rs->AddNew();
        WriteItemFields(rs, *item);
        // The fields the item set, in the recordset's order (a new row's others hold nothing).
        QStringList set;
        QVariantList values;
        for (int f = 0; f < rs->FieldCount(); ++f) {
          const QVariant value = rs->Value(f);
          if (!value.isValid()) continue;
          set << rs->FieldName(f);
          values << value;
        }
        rs->CancelUpdate();
        // If three items set columns A and B and the fourth sets A, B and C, the three are written
        // and a new batch begins with the fourth. The first item gets here too, as columns starts
        // empty.
        if (set != columns) {
          write();
          columns = set;
        }
        rows.push_back(values);
      }
      // Writes the last batch, which no change of columns has sent off.
      write();
      rs->Close();
      return 0;
    }
    for (const auto& item : Items) {
      // A nested list is saved with its header and items before the row that refers to it, and its
      // failure ends the loop at once.
      if (CFoodlist* inner = item->GetFoodlist(); inner && inner->SaveToDB(conn, errorText) != 0) return 1;
      if (item->GetItemKey() < 0) {
        errorText += QStringLiteral(" Foodlist item key is undefined.");
        return 1;
      }
      rs->AddNew();
      WriteItemFields(rs, *item);
      rs->Update();
    }
    rs->Close();
    return 0;
  });
}

int CFoodlist::Refresh(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) {
  errorText.clear();
  const PersistBoundary boundary{.tag = " CFoodlist::Refresh ", .adoErrors = false};
  return RunPersist(conn, errorText, boundary, [&]() -> int {
    int result = 0;
    for (auto& item : Items) {
      QString itemError;
      // A failure does not stop the loop: the remaining items are still refreshed, and the result
      // is 1 if at least one failed.
      if (item->Refresh(conn, itemError, progress) != 0) {
        errorText += QStringLiteral("Refresh failed");
        result = 1;
      }
    }
    return result;
  });
}
