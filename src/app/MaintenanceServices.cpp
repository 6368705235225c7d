/*
 * Saves and removes HACCP entries, food groups and allergens on the caller's connection, answering
 * a code, a reason and details instead of showing anything. Each change runs through RunChange,
 * which commits on code 0 only. Inside that transaction a save first compares the stored row with
 * the entry the page listed, and a removal first takes the locks of the items using the rows, then
 * deletes children before their folder. A change overtaken by someone else or blocked by an open
 * item comes back as kRefused with a reason written for the user.
 */
#include "app/MaintenanceServices.h"

#include <QMap>

#include "app/ItemLocks.h"
#include "database/DaxLayer.h"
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

// The object type under which SaveAllergen both reads and writes the selected allergens in the
// preferences; the two must agree.
constexpr int kAllergenObjectType = 23;

CMaintenanceResult NoConnection() { return {1, NoConnectionReason(), QStringLiteral("_ConnectionPtr == NULL")}; }

// Runs one change in one transaction. `work` answers the change's code and fills the error
// text; code 0 is committed, anything else (or an exception anywhere) rolled back.
template <class Work>
int RunChange(const daxLayer::ConnectionPtr& conn, QString& errorText, Work&& work) {
  // Exceptions end here as code 1, their message added to what the work already wrote, so callers
  // need to test only a code. The commit lies inside the block too, so one that throws counts as a
  // failure.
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
  // The entry comes before its children: a folder 5 with the points 6 and 7 gives 5, 6, 7.
  // RemoveHolding looks up the items of each of these keys.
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
    // Local to the lambda, so it is destroyed before RunChange commits or rolls back.
    itemlocks::CChangeHolds holds(conn);
    QList<itemlocks::HeldItem> held;
    for (const int key : keys) {
      std::vector<CPersist::ItemOfRows> items;
      // A failed lookup stops the removal, since items that are not known cannot be locked.
      if (CPersist::GetItemsOfSharedRows(conn, rows, key, items, errorText) != 0) return 1;
      holds.Take(items, held);
    }
    // Tested after the loop over all the keys, so one refusal can name open items from the whole
    // subtree and not just from the first key that has them.
    if (!held.isEmpty()) {
      // Replaces the text instead of adding to it, because for kRefused it is handed out as the
      // reason; for other codes it becomes the details.
      errorText = itemlocks::HeldItemsText(refused, held);
      return kRefused;
    }
    const int removed = remove(errorText);
    // Only code 0 is followed by a commit, so only then do the holds have to be released ahead of
    // it.
    if (removed == 0) holds.ReleaseBeforeCommit();
    return removed;
  });
  if (code == 0) return {};
  if (code == kRefused) return {code, errorText, QString()};
  return {code, failed, errorText};
}

// Works from the bottom up: for a folder 5 with the points 6 and 7 the remover is called for 6, 7
// and then 5. The first code other than 0 ends the recursion at every level, and RunChange then
// rolls back the entries already removed.
int RemoveHACCPTree(const daxLayer::ConnectionPtr& conn, const CHACCPInfo& record, const HACCPRemover& remover,
                    QString& errorText) {
  if (record.IsHeading())
    for (const auto& child : record.GetChildren())
      if (const int code = RemoveHACCPTree(conn, child, remover, errorText); code != 0) return code;
  // The remover takes a record it may alter, so it gets a copy and the caller's entry stays as it
  // is.
  CHACCPInfo copy = record;
  return remover(conn, copy, errorText);
}

// Same order and same stop at the first failure as RemoveHACCPTree. The type passed in is that of
// the group above: a group replaces it with its own and hands that down, while an item of another
// class keeps it. A plain item below a group of type 2 is thus removed as type 2.
int RemoveGroupTree(const daxLayer::ConnectionPtr& conn, const CTreeItemInfo& item, int type,
                    const GroupRemover& remover, QString& errorText) {
  if (const auto* group = dynamic_cast<const CBaseFoodGroupInfo*>(&item)) type = group->GetGroupType();
  if (item.IsHeading())
    for (const auto& child : item.GetChildren())
      if (const int code = RemoveGroupTree(conn, *child, type, remover, errorText); code != 0) return code;
  return remover(conn, item.GetKey(), type, errorText);
}

// The proof of a change made from a page's list (ChangedSinceListedText), read in the change's
// transaction: empty when the entry's row is still what the list showed (or, for a new entry,
// its folder is there), else the refusal's line.
QString GroupChangedSinceListed(const daxLayer::ConnectionPtr& conn, const CBaseFoodGroupInfo& group,
                                const CBaseFoodGroupInfo* listed, bool allergen) {
  const QString kind = allergen ? QStringLiteral("allergen") : QStringLiteral("group");
  // False means the row is gone. Because ReadHeld locks the row on PostgreSQL, a name proved here
  // cannot change until the transaction ends.
  const auto nameOf = [&](int key, QString& name) {
    auto rs = ReadHeld(conn, QStringLiteral("SELECT Name FROM UBaseFoodGroupInfo WHERE GroupKey = ?"), {key});
    if (rs->IsEOF()) return false;
    name = rs->Value(0).toString();
    return true;
  };
  QString stored;
  if (group.GetKey() <= 0) {
    // A new entry goes into the folder the list showed: one that is gone would leave it out of
    // every tree.
    const int parent = group.GetParentKey();
    const CBaseFoodGroupInfo* folder =
        parent > 0 ? LookupGroupInTree(allergen ? GetAllergenGroupTree() : GetBaseFoodGroupTree(), parent) : nullptr;
    // Without a parent, or with one the tree does not hold, there is no folder to prove and the
    // save goes on. The database is asked only when the tree knows the folder.
    if (!folder || nameOf(parent, stored)) return QString();
    return ChangedSinceListedText(QStringLiteral("%1 \"%2\"").arg(kind, group.GetName()),
                                  QStringLiteral("removed the folder \"%1\" it goes in").arg(folder->GetName()), true);
  }
  // Without a listed entry there is nothing to compare the row with, so the save is not refused.
  if (!listed) return QString();
  const QString what = QStringLiteral("%1 \"%2\"").arg(kind, listed->GetName());
  if (!nameOf(group.GetKey(), stored)) return ChangedSinceListedText(what, QStringLiteral("removed it"));
  // The comparison is exact, so a change from "Soup" to "soup" by someone else counts as a rename,
  // unlike in the name check of SaveGroup, which ignores case.
  if (stored != listed->GetName())
    return ChangedSinceListedText(what, QStringLiteral("renamed it to \"%1\"").arg(stored));
  if (allergen) {
    // The descriptions the dialog showed.
    auto rs = ReadHeld(conn, QStringLiteral("SELECT LanguageEnum, Description FROM UAllergenText WHERE GroupKey = ?"),
                       {group.GetKey()});
    QMap<int, QString> texts;
    for (; !rs->IsEOF(); rs->MoveNext()) {
      int language = -1;
      daxLayer::GetField(rs, QStringLiteral("LanguageEnum"), language, -1);
      texts[language] = rs->Value(1).toString();
    }
    // Only languages 1 to 3 are compared; rows with another number are ignored. A language without
    // a row yields a null string, which Qt treats as equal to an empty description.
    for (int language = 1; language <= 3; ++language)
      if (texts.value(language) != listed->GetAllergenText(language))
        return ChangedSinceListedText(what, QStringLiteral("changed its descriptions"));
  }
  return QString();
}

// The HACCP counterpart of GroupChangedSinceListed: a new entry is proved by its folder, an edited
// one by its name. The name is stored in HACCP and reached through HACCPtxtID; as the join is an
// inner one, an entry whose text row is missing also counts as removed.
QString HACCPChangedSinceListed(const daxLayer::ConnectionPtr& conn, const CHACCPInfo& record,
                                const CHACCPInfo* listed) {
  const auto nameOf = [&](int key, QString& name) {
    auto rs = ReadHeld(conn,
                       QStringLiteral("SELECT h.Name FROM URecipeHACCPInfo p JOIN HACCP h ON h.HACCPtxtID = "
                                      "p.HACCPtxtID WHERE p.HACCPKey = ?"),
                       {key});
    if (rs->IsEOF()) return false;
    name = rs->Value(0).toString();
    return true;
  };
  const QString kind = record.IsHeading() ? QStringLiteral("HACCP folder") : QStringLiteral("HACCP point");
  QString stored;
  if (record.GetKey() <= 0) {
    const int parent = record.GetParentKey();
    CHACCPInfo folder;
    // Three cases pass: no parent, a folder the tree does not hold, and a folder still stored. The
    // query runs only when the first two do not apply.
    if (parent <= 0 || !FindHACCPInTree(parent, GetHACCPTree(), folder) || nameOf(parent, stored)) return QString();
    return ChangedSinceListedText(QStringLiteral("%1 \"%2\"").arg(kind, record.GetName()),
                                  QStringLiteral("removed the folder \"%1\" it goes in").arg(folder.GetName()), true);
  }
  if (!listed) return QString();
  const QString what = QStringLiteral("%1 \"%2\"").arg(kind, listed->GetName());
  if (!nameOf(record.GetKey(), stored)) return ChangedSinceListedText(what, QStringLiteral("removed it"));
  if (stored != listed->GetName())
    return ChangedSinceListedText(what, QStringLiteral("renamed it to \"%1\"").arg(stored));
  return QString();
}

}  // namespace

QString NoConnectionReason() { return QStringLiteral("Failed to open the database connection."); }

// With the group "Soups" and the change "removed it", the text begins: The group "Soups" was not
// saved: another user or program removed it after this list was loaded. Its last sentence holds
// only if the caller reloads the list after a refusal, as Change does for kRefused.
QString ChangedSinceListedText(const QString& what, const QString& change, bool added) {
  return QStringLiteral(
             "The %1 was not %2: another user or program %3 after this list was loaded. The list now "
             "shows what the database holds.")
      .arg(what, added ? QStringLiteral("added") : QStringLiteral("saved"), change);
}

// FOR UPDATE keeps the rows locked until the transaction ends, so a call belongs inside the
// transaction of the change it proves. The clause is appended to the text, so the statement must
// be a plain SELECT that can take it at its end; PostgreSQL rejects it with grouping or
// aggregates. Other backends run the statement unchanged.
daxLayer::RecordsetPtr ReadHeld(const daxLayer::ConnectionPtr& conn, const QString& sql, const QVariantList& params) {
  const bool postgres = conn->GetBackend() == daxLayer::Backend::PostgreSQL;
  return daxLayer::ExecuteSQLwithResults(conn, postgres ? sql + QStringLiteral(" FOR UPDATE") : sql, params);
}

CMaintenanceResult SaveHACCP(const daxLayer::ConnectionPtr& conn, CHACCPInfo& record, const CHACCPInfo* listed) {
  if (!conn) return NoConnection();
  QString errorText, changed;
  const int code = RunChange(conn, errorText, [&] {
    // The proof comes first: if it finds a change, nothing is written and kRefused makes RunChange
    // leave without a commit.
    changed = HACCPChangedSinceListed(conn, record, listed);
    return changed.isEmpty() ? record.SaveToDB(conn, errorText) : kRefused;
  });
  if (code == 0) return {};
  // Both tests are needed: kRefused counts as a refusal only with a text from the proof, and a
  // save that answered the same number is treated as an ordinary failure.
  if (code == kRefused && !changed.isEmpty()) return {code, changed, QString()};
  // The record refuses a name another point carries before the database would.
  const bool duplicate = code == 2 || errorText.contains(QStringLiteral("Duplicate HACCP name"));
  // Added after the duplicate test, so the text of the trace cannot decide which reason is given.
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
  // An empty remover selects the record's own removal. Either way it handles a single entry, and
  // RemoveHACCPTree does the walking.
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

CMaintenanceResult SaveGroup(const daxLayer::ConnectionPtr& conn, CBaseFoodGroupInfo& group,
                             const CBaseFoodGroupInfo* listed) {
  if (!conn) return NoConnection();
  QString errorText;
  // This name check runs before RunChange, so its exceptions have to be caught here.
  try {
    int type = group.GetGroupType();
    bool check = true;
    // For an edited group the stored type decides where the name is looked for, not the type of
    // the record passed in. A change from "Soups" to "SOUPS" skips the check, one to "Stews" does
    // not. If the stored group cannot be loaded, the check runs with the record's type.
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
  QString changed;
  const int code = RunChange(conn, errorText, [&] {
    // The false selects the group tree for the folder and leaves out the allergen descriptions.
    changed = GroupChangedSinceListed(conn, group, listed, false);
    return changed.isEmpty() ? group.SaveToDB(conn, errorText) : kRefused;
  });
  if (code == 0) return {};
  if (code == kRefused && !changed.isEmpty()) return {code, changed, QString()};
  errorText += daxLayer::TraceADOErrors(conn);
  return {code, QStringLiteral("Failed to commit save group info transaction."), errorText};
}

CMaintenanceResult RemoveGroup(const daxLayer::ConnectionPtr& conn, const CBaseFoodGroupInfo& group,
                               const GroupRemover& remover) {
  if (!conn) return NoConnection();
  // The default deletes one group by key and type; RemoveGroupTree calls it for each item,
  // children first.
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
  // Depth first, the node before its children. A node that is not a group cannot match, but the
  // groups below it are still searched.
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
  // The load's outcome is not looked at; it only serves to word the message. As it may replace the
  // process-wide tree, an entry taken from that tree earlier should not be used afterwards, and
  // SaveAllergen returns directly after this function.
  LoadPrimaryAllergenGroup(conn, types, loadError);
  const CBaseFoodGroupInfo* other = nullptr;
  for (const auto& top : GetAllergenGroupTree())
    if (top && !other) other = FindNamed(*top, group.GetName());
  // When the tree does not hold the name, the text says only that it stands among the allergens.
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
                                CPreferences* preferences, const CBaseFoodGroupInfo* listed) {
  if (!conn) return NoConnection();
  try {
    // A new allergen's name, or an edited one's new name, must not be taken among the allergens:
    // the database would refuse it with a message that says nothing of where or what to do.
    bool check = true;
    // An edited allergen whose name differs from the stored one at most in case skips the check,
    // which would only find the allergen itself. If the stored one cannot be loaded, the check
    // runs.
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
  QString errorText, changed;
  const int code = RunChange(conn, errorText, [&] {
    // The true selects the allergen tree for the folder and has the descriptions compared as well
    // as the name.
    changed = GroupChangedSinceListed(conn, group, listed, true);
    return changed.isEmpty() ? group.SaveToDB(conn, errorText) : kRefused;
  });
  if (code == kRefused && !changed.isEmpty()) return {code, changed, QString()};
  if (code != 0) {
    errorText += daxLayer::TraceADOErrors(conn);
    return {code, QStringLiteral("Failed to commit save group info transaction."), errorText};
  }
  // Reached only after the commit, so a failed save leaves the user's selection alone and a new
  // allergen has received its key by now. An edited allergen is added too if it was not selected.
  if (preferences) {
    CLongVector selected = preferences->GetSelectedAllergens(kAllergenObjectType);
    // The preferences are written only when AddUnique reports that the key was added.
    if (selected.AddUnique(group.GetKey())) preferences->SetSelectedAllergens(kAllergenObjectType, selected);
  }
  return {};
}

}  // namespace maintenance
