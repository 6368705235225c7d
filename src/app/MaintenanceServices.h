#pragma once
// The changes of the modify-database pages: saving and removing HACCP points, base-food groups
// and allergens. Each change is one call, one transaction on the caller's connection: it is
// committed only when every step succeeded and rolled back on any failure, also when beginning
// or committing fails. A removal takes everything below the entry, children before their
// folder, and stops at the first failure. The process-wide trees are the caller's to reload,
// after a committed change only.
#include <QString>
#include <QVariantList>
#include <functional>

#include "database/DaxConnectionFwd.h"
#include "database/DaxRecordsetFwd.h"

class CHACCPInfo;
class CBaseFoodGroupInfo;
class CTreeItemInfo;
class CPreferences;

// What a change came to: code 0 when committed; otherwise the failure's code, the reason and
// the details to show (always shown, whatever the code).
struct CMaintenanceResult {
  int code = 0;
  QString reason;
  QString details;
  bool Succeeded() const { return code == 0; }
};

namespace maintenance {

inline constexpr int kFirstUserKey = 2000000;
// The code of a change refused because items it would alter are open for editing: the reason
// names them and their holders, to be shown as it stands.
inline constexpr int kRefused = 3;

// The reason shown when there is no connection.
QString NoConnectionReason();

// A change made from a page's list proves first that the entry is still what the list loaded:
// an edit, that its row is there holding what the list showed; a new entry, that the folder it
// goes in is there. Otherwise it writes nothing and is refused (kRefused) with this line: what
// ("group \"Fruit\"") and what became of it ("removed it", "renamed it to \"Fruits\"", "changed
// it"), the caller showing the database's lists again.
QString ChangedSinceListedText(const QString& what, const QString& change, bool added = false);
// The rows of the statement, held on PostgreSQL until the transaction ends (FOR UPDATE); a
// transaction on SQLite holds the whole database already.
daxLayer::RecordsetPtr ReadHeld(const daxLayer::ConnectionPtr& conn, const QString& sql, const QVariantList& params);

// Saves a point or folder. Code 2 (the database refused it as a duplicate) gives "Failed
// because there is possibly an existing HACCP in the database with the same name.".
// `listed`: the entry as the page's list holds it (an edit), proved as ChangedSinceListedText
// says; a new entry's folder (its parent key) must exist.
CMaintenanceResult SaveHACCP(const daxLayer::ConnectionPtr& conn, CHACCPInfo& record,
                             const CHACCPInfo* listed = nullptr);

// Removes one entry; tests replace it to inject a failure.
using HACCPRemover = std::function<int(const daxLayer::ConnectionPtr&, CHACCPInfo&, QString&)>;
using GroupRemover = std::function<int(const daxLayer::ConnectionPtr&, int key, int type, QString&)>;

// Removes the entry with everything below it. An item open for editing (in any program, this one
// included) that has a point of the subtree refuses the removal (kRefused): nothing is removed,
// and the reason names each such item and its holder.
CMaintenanceResult RemoveHACCP(const daxLayer::ConnectionPtr& conn, const CHACCPInfo& record,
                               const HACCPRemover& remover = {});

// Saves a group. The name check runs once there is a connection and before any transaction: a
// new group's name must not be taken within its type; an edited group's new name must not be
// taken within the stored group's own type, the group itself left out. A taken name gives
// "Group already exists." and writes nothing.
// `listed` as for SaveHACCP.
CMaintenanceResult SaveGroup(const daxLayer::ConnectionPtr& conn, CBaseFoodGroupInfo& group,
                             const CBaseFoodGroupInfo* listed = nullptr);

// Removes a group or allergen with everything below it; an item open for editing that is a member
// of the subtree refuses it, as RemoveHACCP.
CMaintenanceResult RemoveGroup(const daxLayer::ConnectionPtr& conn, const CBaseFoodGroupInfo& group,
                               const GroupRemover& remover = {});

// Saves an allergen with its descriptions; after the commit its key is added to the selected
// allergens of the preferences (when given) unless it stands there already. A name another
// allergen group holds (a new allergen's, an edited one's new name) gives "Group already
// exists." with where that group stands and what to do, and writes nothing.
// `listed` as for SaveHACCP, its descriptions compared as well.
CMaintenanceResult SaveAllergen(const daxLayer::ConnectionPtr& conn, CBaseFoodGroupInfo& group,
                                CPreferences* preferences, const CBaseFoodGroupInfo* listed = nullptr);

}  // namespace maintenance
