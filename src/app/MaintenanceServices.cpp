#include "app/MaintenanceServices.h"

#include "app/ItemLocks.h"
#include "database/PersistBaseFood.h"
#include "database/PersistError.h"
#include "database/Transaction.h"
#include "reference/GroupInfo.h"
#include "reference/HACCPInfo.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "settings/Preferences.h"
#include "util/GroupKeys.h"
#include "util/LongVector.h"

namespace maintenance {
namespace {

constexpr int kAllergenObjectType = 23;

CMaintenanceResult NoConnection() { return {1, NoConnectionReason(), QStringLiteral("_ConnectionPtr == NULL")}; }

// Runs one change in one transaction. `work` answers the change's code and fills the error
// text; code 0 is committed, anything else (or an exception anywhere) rolled back.
template <class Work>
int RunChange(const daxLayer::ConnectionPtr& conn, QString& errorText, Work&& work) {
  try {
    daxLayer::CTransaction transaction(conn);
    const int code = work();
    if (code != 0) return code;
    transaction.Commit();
    return 0;
  } catch (const daxLayer::CAPIException& e) {
    errorText += e.GetMessageString();
  } catch (...) {
    errorText += QStringLiteral("Unknown error. ");
  }
  return 1;
}

// The keys of the entry and of everything below it.
void SubtreeKeys(const CHACCPInfo& entry, QList<int>& keys) {
  keys << entry.GetKey();
  for (const CHACCPInfo& child : entry.GetChildren()) SubtreeKeys(child, keys);
}
void SubtreeKeys(const CTreeItemInfo& entry, QList<int>& keys) {
  keys << entry.GetKey();
  for (const auto& child : entry.GetChildren()) SubtreeKeys(*child, keys);
}

// Runs a removal of rows that items share in one transaction: first the locks of the items
// whose rows it takes with it (CChangeHolds), so that an item open for editing in any program
// keeps them: the removal is then refused (kRefused) with the reason naming each item and its
// holder, and nothing is removed.
template <class Remove>
CMaintenanceResult RemoveHolding(const daxLayer::ConnectionPtr& conn, CPersist::SharedRows rows, const QList<int>& keys,
                                 const QString& refused, const QString& failed, Remove&& remove) {
  QString errorText;
  const int code = RunChange(conn, errorText, [&] {
    itemlocks::CChangeHolds holds(conn);
    QList<itemlocks::HeldItem> held;
    for (const int key : keys) {
      std::vector<CPersist::ItemOfRows> items;
      if (CPersist::GetItemsOfSharedRows(conn, rows, key, items, errorText) != 0) return 1;
      holds.Take(items, held);
    }
    if (!held.isEmpty()) {
      errorText = itemlocks::HeldItemsText(refused, held);
      return kRefused;
    }
    const int removed = remove(errorText);
    if (removed == 0) holds.ReleaseBeforeCommit();
    return removed;
  });
  if (code == 0) return {};
  if (code == kRefused) return {code, errorText, QString()};
  return {code, failed, errorText};
}

int RemoveHACCPTree(const daxLayer::ConnectionPtr& conn, const CHACCPInfo& record, const HACCPRemover& remover,
                    QString& errorText) {
  if (record.IsHeading())
    for (const auto& child : record.GetChildren())
      if (const int code = RemoveHACCPTree(conn, child, remover, errorText); code != 0) return code;
  CHACCPInfo copy = record;
  return remover(conn, copy, errorText);
}

int RemoveGroupTree(const daxLayer::ConnectionPtr& conn, const CTreeItemInfo& item, int type,
                    const GroupRemover& remover, QString& errorText) {
  if (const auto* group = dynamic_cast<const CBaseFoodGroupInfo*>(&item)) type = group->GetGroupType();
  if (item.IsHeading())
    for (const auto& child : item.GetChildren())
      if (const int code = RemoveGroupTree(conn, *child, type, remover, errorText); code != 0) return code;
  return remover(conn, item.GetKey(), type, errorText);
}

}  // namespace

QString NoConnectionReason() { return QStringLiteral("Failed to open the database connection."); }

CMaintenanceResult SaveHACCP(const daxLayer::ConnectionPtr& conn, CHACCPInfo& record) {
  if (!conn) return NoConnection();
  QString errorText;
  const int code = RunChange(conn, errorText, [&] { return record.SaveToDB(conn, errorText); });
  if (code == 0) return {};
  // The record refuses a name another point carries before the database would.
  const bool duplicate = code == 2 || errorText.contains(QStringLiteral("Duplicate HACCP name"));
  errorText += daxLayer::TraceADOErrors(conn);
  return {code,
          duplicate ? QStringLiteral("Failed because there is possibly an existing HACCP in the database with the "
                                     "same name.")
                    : QStringLiteral("Failed to commit save HACCP info transaction."),
          errorText};
}

CMaintenanceResult RemoveHACCP(const daxLayer::ConnectionPtr& conn, const CHACCPInfo& record,
                               const HACCPRemover& remover) {
  if (!conn) return NoConnection();
  const HACCPRemover remove = remover ? remover : [](const daxLayer::ConnectionPtr& c, CHACCPInfo& r, QString& e) {
    return r.RemoveFromDB(c, e);
  };
  QList<int> keys;
  SubtreeKeys(record, keys);
  return RemoveHolding(
      conn, CPersist::SharedRows::HACCPPoint, keys,
      QStringLiteral("The HACCP %1 \"%2\" cannot be removed: items with %3 are open for editing.")
          .arg(record.IsHeading() ? QStringLiteral("folder") : QStringLiteral("point"), record.GetName(),
               record.IsHeading() ? QStringLiteral("its points") : QStringLiteral("it")),
      QStringLiteral("Failed to remove the HACCP."),
      [&](QString& errorText) { return RemoveHACCPTree(conn, record, remove, errorText); });
}

CMaintenanceResult SaveGroup(const daxLayer::ConnectionPtr& conn, CBaseFoodGroupInfo& group) {
  if (!conn) return NoConnection();
  QString errorText;
  try {
    int type = group.GetGroupType();
    bool check = true;
    if (group.GetKey() > 0) {
      CBaseFoodGroupInfo stored;
      stored.SetKey(group.GetKey());
      QString loadError;
      if (stored.LoadFromDB(conn, loadError) == 0) {
        type = stored.GetGroupType();
        // Keeping the name (in any case) only finds the group itself.
        check = stored.GetName().compare(group.GetName(), Qt::CaseInsensitive) != 0;
      }
    }
    if (check && CBaseFoodGroupInfo::GroupExists(conn, group.GetName(), type))
      return {1, QStringLiteral("Group already exists."),
              QStringLiteral("You're attempting to create a group which already exists in the database.")};
  } catch (const daxLayer::CAPIException& e) {
    return {1, QStringLiteral("Failed to commit save group info transaction."), e.GetMessageString()};
  }
  const int code = RunChange(conn, errorText, [&] { return group.SaveToDB(conn, errorText); });
  if (code == 0) return {};
  errorText += daxLayer::TraceADOErrors(conn);
  return {code, QStringLiteral("Failed to commit save group info transaction."), errorText};
}

CMaintenanceResult RemoveGroup(const daxLayer::ConnectionPtr& conn, const CBaseFoodGroupInfo& group,
                               const GroupRemover& remover) {
  if (!conn) return NoConnection();
  const GroupRemover remove = remover ? remover : [](const daxLayer::ConnectionPtr& c, int key, int type, QString& e) {
    return CPersist::DeleteGroupFromDB(c, key, type, e);
  };
  QList<int> keys;
  SubtreeKeys(group, keys);
  return RemoveHolding(
      conn, CPersist::SharedRows::Group, keys,
      QStringLiteral("The %1 \"%2\" cannot be removed: items of it are open for editing.")
          .arg(group.GetGroupType() == kAllergenGroupType ? QStringLiteral("allergen") : QStringLiteral("group"),
               group.GetName()),
      QStringLiteral("Failed to remove the group."),
      [&](QString& errorText) { return RemoveGroupTree(conn, group, group.GetGroupType(), remove, errorText); });
}

namespace {

// The first group of the name (without regard to case) in the tree, folders included.
const CBaseFoodGroupInfo* FindNamed(const CTreeItemInfo& node, const QString& name) {
  const auto* group = dynamic_cast<const CBaseFoodGroupInfo*>(&node);
  if (group && group->GetName().compare(name, Qt::CaseInsensitive) == 0) return group;
  for (const auto& child : node.GetChildren())
    if (const CBaseFoodGroupInfo* found = FindNamed(*child, name)) return found;
  return nullptr;
}

// The refusal of an allergen's name that another allergen group holds: where that one stands and
// what to do, as a name is used once among the allergens (an interchange file finds a group by
// its name).
CMaintenanceResult AllergenNameTaken(const daxLayer::ConnectionPtr& conn, const CBaseFoodGroupInfo& group) {
  QString loadError;
  CLongVector types;
  types.Add(kAllergenGroupType);
  LoadPrimaryAllergenGroup(conn, types, loadError);
  const CBaseFoodGroupInfo* other = nullptr;
  for (const auto& top : GetAllergenGroupTree())
    if (top && !other) other = FindNamed(*top, group.GetName());
  const QString where = other ? QStringLiteral(" ") + AllergenGroupPlace(GetAllergenGroupTree(), other->GetParentKey())
                              : QStringLiteral(" among the allergens");
  return {1, QStringLiteral("Group already exists."),
          QStringLiteral("An allergen group named \"%1\" already stands%2, and a group's name is used once among the "
                         "allergens. To have \"%1\" %3, first rename that group (select it and choose Edit) or "
                         "remove it.")
              .arg(group.GetName(), where, AllergenGroupPlace(GetAllergenGroupTree(), group.GetParentKey()))};
}

}  // namespace

CMaintenanceResult SaveAllergen(const daxLayer::ConnectionPtr& conn, CBaseFoodGroupInfo& group,
                                CPreferences* preferences) {
  if (!conn) return NoConnection();
  try {
    // A new allergen's name, or an edited one's new name, must not be taken among the allergens:
    // the database would refuse it with a message that says nothing of where or what to do.
    bool check = true;
    if (group.GetKey() > 0) {
      CBaseFoodGroupInfo stored;
      stored.SetKey(group.GetKey());
      QString loadError;
      if (stored.LoadFromDB(conn, loadError) == 0)
        check = stored.GetName().compare(group.GetName(), Qt::CaseInsensitive) != 0;
    }
    if (check && CBaseFoodGroupInfo::GroupExists(conn, group.GetName(), kAllergenGroupType))
      return AllergenNameTaken(conn, group);
  } catch (const daxLayer::CAPIException& e) {
    return {1, QStringLiteral("Failed to commit save group info transaction."), e.GetMessageString()};
  }
  QString errorText;
  const int code = RunChange(conn, errorText, [&] { return group.SaveToDB(conn, errorText); });
  if (code != 0) {
    errorText += daxLayer::TraceADOErrors(conn);
    return {code, QStringLiteral("Failed to commit save group info transaction."), errorText};
  }
  if (preferences) {
    CLongVector selected = preferences->GetSelectedAllergens(kAllergenObjectType);
    if (selected.AddUnique(group.GetKey())) preferences->SetSelectedAllergens(kAllergenObjectType, selected);
  }
  return {};
}

}  // namespace maintenance
