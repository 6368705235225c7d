/*
 * Carries out the saves and removals the maintenance pages ask for, then reloads the process-wide
 * tree or list that the change altered. A tree entry is looked up by its key and handed to Change,
 * which opens a connection, runs the matching service, shows a failure and calls the reload
 * function. Nutrients take their own path: their transactions are opened here, with the proof of
 * an edit and the item locks of a removal inside them. Looked-up entries belong to the state
 * before the change, so a reload has to wait until the work using them has returned.
 */
#include "app/MaintenancePageServices.h"

#include <QStringList>

#include "app/ItemLocks.h"
#include "app/MaintenanceServices.h"
#include "app/NutrientMaintenance.h"
#include "app/TARQApp.h"
#include "database/DaxException.h"
#include "database/DaxLayer.h"
#include "database/PersistDelete.h"
#include "database/PersistItemsUsed.h"
#include "database/Transaction.h"
#include "platform/Prompt.h"
#include "reference/GroupInfo.h"
#include "reference/HACCPInfo.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"

namespace maintenance {
namespace {

// Null without an application as well as without a connection, so callers need to test only the
// pointer.
daxLayer::ConnectionPtr OpenConnection() {
  CTARQApp* app = CTARQApp::GetApp();
  return app ? app->OpenDatabaseConnection() : nullptr;
}

// Without an application there is no error handler, so a plain message shows the reason, or the
// details when the reason is empty, and the action is dropped. With one, the status is 1 whatever
// code the change answered.
void Report(const QString& action, const QString& reason, const QString& details) {
  CTARQApp* app = CTARQApp::GetApp();
  if (!app) {
    platform::ShowMessage(reason.isEmpty() ? details : reason, platform::PromptIcon::Error);
    return;
  }
  ErrorInfo failure;
  failure.Action = action;
  failure.Reason = reason;
  failure.Details = details;
  failure.Status = 1;
  app->GetErrorHandler().Report(failure);
}

// Shows a change's failure; true when it was committed.
bool Shown(const CMaintenanceResult& result, const QString& action) {
  if (result.Succeeded()) return true;
  // A refusal is shown as a warning with its reason alone; other failures go through the error
  // handler with their details.
  if (result.code == kRefused) {
    platform::ShowMessage(result.reason, platform::PromptIcon::Warning);
    return false;
  }
  Report(action, result.reason, result.details);
  return false;
}

// Runs one change of the services on a new connection; its failure is shown, and after a
// commit the tree is reloaded, as it is after a refusal (the tree no longer showed the database,
// or items held what the change would alter).
template <class Work>
bool Change(const QString& action, bool (*reload)(), Work&& work) {
  const daxLayer::ConnectionPtr conn = OpenConnection();
  if (!conn) {
    ReportNoConnection(action);
    return false;
  }
  // The work must be finished with any entry it took from the tree when it returns, because both
  // reload calls below may replace that tree.
  const CMaintenanceResult result = work(conn);
  if (!Shown(result, action)) {
    if (result.code == kRefused) reload();
    return false;
  }
  // The answer of the reload is ignored: the change is committed by now, so true is right even
  // when the tree could not be loaded again.
  reload();
  return true;
}

CBaseFoodGroupInfo* FindIn(const CBaseFoodGroupTree& tree, int key) {
  CBaseFoodGroupInfo* group = nullptr;
  // Key 0 gives nullptr without a search; the save functions pass it for an entry that is new.
  return key != 0 && FindGroupInTree(key, tree, group) ? group : nullptr;
}

// The nutrient is used by supplement labels: the user is told which and true is answered. A
// failed lookup is not "not in use": it is said, and the nutrient kept.
bool IsNutrientInUse(const daxLayer::ConnectionPtr& conn, int key, const QString& name) {
  int count = 0;
  QStringList names;
  // The code is tested before the count, which may still hold its initial 0 after a failed lookup
  // and would then read as "not in use".
  if (CPersist::GetItemsUsingNutrient(conn, count, names, key) != 0) {
    platform::ShowMessage(
        QStringLiteral("\"%1\" was not deleted: the records using it could not be checked.").arg(name),
        platform::PromptIcon::Error);
    return true;
  }
  if (count == 0) return false;
  platform::ShowMessage(NutrientInUseMessage(name, count, names), platform::PromptIcon::Warning);
  return true;
}

}  // namespace

void ReportNoConnection(const QString& action) {
  CTARQApp* app = CTARQApp::GetApp();
  if (!app) {
    platform::ShowMessage(NoConnectionReason(), platform::PromptIcon::Error);
    return;
  }
  CErrorHandler& handler = app->GetErrorHandler();
  // An empty action leaves the one the handler has, instead of overwriting it with nothing.
  if (!action.isEmpty()) handler.SetAction(action);
  handler.AddReason(NoConnectionReason());
  handler.AddDetails(app->GetConnectionErrorText());
  handler.Show(1);
}

CLongVector PageGroupTypes(bool hasPersons) {
  CLongVector types;
  types.Add(2);
  types.Add(1);
  if (hasPersons) types.Add(3);
  return types;
}

bool ReloadHACCPTree() {
  // Tested first because OpenConnection also answers null without an application, and a connection
  // error would then be shown.
  if (!CTARQApp::GetApp()) return false;
  const daxLayer::ConnectionPtr conn = OpenConnection();
  if (!conn) {
    ReportNoConnection(QStringLiteral("initialize HACCP tree."));
    return false;
  }
  CLongVector types;
  types.Add(1);
  types.Add(2);
  QString errorText;
  if (kvb::LoadPrimaryRecipeHACCPs(conn, types, errorText)) return true;
  Report(QStringLiteral("initialize HACCP tree."), QStringLiteral("Unable to load HACCP information."), errorText);
  return false;
}

bool ReloadGroupTree() {
  if (!CTARQApp::GetApp()) return false;
  // The connection is opened before the tree is emptied, so a failed opening leaves the tree as it
  // was.
  const daxLayer::ConnectionPtr conn = OpenConnection();
  if (!conn) {
    ReportNoConnection(QStringLiteral("initialize group tree."));
    return false;
  }
  // Emptied first: the loader keeps a tree that it loaded with the same lists before.
  ClearBaseFoodGroupTree(false);
  QString errorText;
  const CTARQApp* app = CTARQApp::GetApp();
  if (kvb::LoadPrimaryBasefoodGroup(conn, PageGroupTypes(app && app->HasPersons()), CLongVector(), errorText))
    return true;
  ReportNoConnection(QStringLiteral("initialize group tree."));
  return false;
}

bool ReloadAllergenTree() {
  if (!CTARQApp::GetApp()) return false;
  if (ReloadAllergenGroups() != 0) return true;
  ReportNoConnection(QStringLiteral("initialize allergen tree."));
  return false;
}

bool ReloadNutrients() {
  if (!CTARQApp::GetApp()) return false;
  ClearNutrientInfoList();
  const daxLayer::ConnectionPtr conn = OpenConnection();
  QString errorText;
  if (conn && LoadNutrientInfoList(conn, errorText)) return true;
  platform::ShowMessage(QStringLiteral("Failed to load nutrient information from database database"),
                        platform::PromptIcon::Error);
  return false;
}

bool SaveHACCPEntry(CHACCPInfo& record) {
  // An edit is proved against the entry as the tree the page shows holds it.
  CHACCPInfo listed;
  // For a new record, or a key the tree does not hold, this is false and SaveHACCP gets nullptr,
  // which leaves out the comparison with the stored name.
  const bool edit = record.GetKey() > 0 && FindHACCPInTree(record.GetKey(), GetHACCPTree(), listed);
  return Change(QStringLiteral("save HACCP info"), ReloadHACCPTree,
                [&](const daxLayer::ConnectionPtr& conn) { return SaveHACCP(conn, record, edit ? &listed : nullptr); });
}

bool RemoveHACCPEntry(int key) {
  CHACCPInfo record;
  // Key 0 or a key missing from the tree ends here with false and no message, before a connection
  // is opened.
  if (key == 0 || !FindHACCPInTree(key, GetHACCPTree(), record)) return false;
  return Change(QStringLiteral("remove HACCP"), ReloadHACCPTree,
                [&](const daxLayer::ConnectionPtr& conn) { return RemoveHACCP(conn, record); });
}

bool SaveGroupEntry(CBaseFoodGroupInfo& group) {
  // A key of 0 or below is looked up as 0 and gives nullptr, while key 12 is looked up as 12. For
  // a new group SaveGroup then proves the parent folder instead of the entry.
  const CBaseFoodGroupInfo* listed = FindIn(GetBaseFoodGroupTree(), group.GetKey() > 0 ? group.GetKey() : 0);
  return Change(QStringLiteral("save group info"), ReloadGroupTree,
                [&](const daxLayer::ConnectionPtr& conn) { return SaveGroup(conn, group, listed); });
}

bool RemoveGroupEntry(int key) {
  const CBaseFoodGroupInfo* group = FindIn(GetBaseFoodGroupTree(), key);
  // A group that is not in the tree gives false with no message. RemoveGroup has returned before
  // Change reloads the tree, so the pointer is not used after the reload.
  return group && Change(QStringLiteral("remove group"), ReloadGroupTree,
                         [&](const daxLayer::ConnectionPtr& conn) { return RemoveGroup(conn, *group); });
}

bool SaveAllergenEntry(CBaseFoodGroupInfo& group) {
  const CTARQApp* app = CTARQApp::GetApp();
  // Without preferences the allergen is still saved; only adding it to the selected allergens
  // falls away.
  CPreferences* preferences = app ? app->GetPreferences() : nullptr;
  const CBaseFoodGroupInfo* listed = FindIn(GetAllergenGroupTree(), group.GetKey() > 0 ? group.GetKey() : 0);
  return Change(QStringLiteral("save group info"), ReloadAllergenTree,
                [&](const daxLayer::ConnectionPtr& conn) { return SaveAllergen(conn, group, preferences, listed); });
}

bool RemoveAllergenEntry(int key) {
  const CBaseFoodGroupInfo* group = FindIn(GetAllergenGroupTree(), key);
  return group && Change(QStringLiteral("remove allergen"), ReloadAllergenTree,
                         [&](const daxLayer::ConnectionPtr& conn) { return RemoveGroup(conn, *group); });
}

QVector<int> UserNutrientKeys(int limit) {
  QVector<int> keys;
  // Both bounds are tested before each entry: with a limit of 2 and user-created nutrients at
  // positions 3, 7 and 9, the loop ends after 7. A limit of 0 gives an empty list. Nothing is
  // sorted here, so the keys come in the order of the list.
  for (int i = 0; i < GetNutrientCount() && keys.size() < limit; ++i) {
    const CNutrientInfo nutrient = GetNutrientInfoAt(i);
    if (nutrient.IsUserCreated()) keys << nutrient.GetNutrientKey();
  }
  return keys;
}

bool SaveUserNutrient(CNutrientInfo& nutrient) {
  const QString action = QStringLiteral("save nutrient info");
  const daxLayer::ConnectionPtr conn = OpenConnection();
  if (!conn) {
    ReportNoConnection(action);
    return false;
  }
  // An edit is proved against the nutrient as the page's list shows it (the process-wide list):
  // its row still there, holding the name, abbreviation, unit and category the dialog showed.
  const int key = nutrient.GetNutrientKey();
  const bool edit = key > 0 && HasNutrientInfo(key);
  const CNutrientInfo listed = edit ? GetNutrientInfo(key) : CNutrientInfo();
  QString errorText, changed;
  int code = 1;
  // Proof and save share one transaction, so on PostgreSQL the row lock taken by ReadHeld keeps
  // the compared values from changing before the commit.
  try {
    daxLayer::CTransaction transaction(conn);
    if (edit) {
      auto rs = ReadHeld(conn,
                         QStringLiteral("SELECT Name, AbbreviatedName, UnitOfMeasure, PrimaryGroup FROM UNutrientInfo "
                                        "WHERE NutrientKey = ?"),
                         {key});
      const QString what = QStringLiteral("nutrient \"%1\"").arg(listed.GetName());
      int category = -1;
      if (!rs->IsEOF()) daxLayer::GetField(rs, QStringLiteral("PrimaryGroup"), category, -1);
      if (rs->IsEOF())
        changed = ChangedSinceListedText(what, QStringLiteral("removed it"));
      else if (rs->Value(0).toString() != listed.GetName())
        changed = ChangedSinceListedText(what, QStringLiteral("renamed it to \"%1\"").arg(rs->Value(0).toString()));
      else if (rs->Value(1).toString() != listed.GetAbbreviatedName() ||
               rs->Value(2).toString() != listed.GetUnitOfMeasure() || category != listed.GetPrimaryGroup())
        changed = ChangedSinceListedText(what, QStringLiteral("changed it"));
    }
    // Once a difference is found nothing is saved, and the block ends without a commit.
    if (changed.isEmpty()) code = nutrient.SaveToDB(conn, errorText);
    if (changed.isEmpty() && code == 0) transaction.Commit();
  } catch (const daxLayer::CAPIException& e) {
    errorText += e.GetMessageString();
    code = 1;
  }
  // Tested before the code, which is still 1 after a refusal and would lead to an error report
  // without details. The reload lets the page show the stored values.
  if (!changed.isEmpty()) {
    platform::ShowMessage(changed, platform::PromptIcon::Warning);
    ReloadNutrients();
    return false;
  }
  if (code != 0) {
    Report(action, QString(), errorText);
    return false;
  }
  ReloadNutrients();
  return true;
}

int RemoveUserNutrients(const QVector<int>& keys) {
  if (keys.isEmpty()) return 0;
  const daxLayer::ConnectionPtr conn = OpenConnection();
  if (!conn) {
    ReportNoConnection();
    return 0;
  }
  int removed = 0;
  // Each nutrient has its own transaction, so a failure undoes only that one. With three keys, one
  // used by labels, one failing and one deleted, the answer is 1.
  for (const int key : keys) {
    const CNutrientInfo nutrient = GetNutrientInfo(key);
    const QString name = nutrient.GetName();
    QString errorText;
    // Failure is assumed until the deletion succeeds, so a failed lookup of the items falls
    // through to the report below with its error text.
    bool failed = true;
    if (key >= kFirstUserKey && nutrient.IsUserCreated()) {
      if (IsNutrientInUse(conn, key, name)) continue;
      try {
        // The values go with the definition: an item open for editing keeps its value, so the
        // nutrient stays until it is closed.
        daxLayer::CTransaction transaction(conn);
        // Declared after the transaction and therefore destroyed before it, on an early exit or an
        // exception too.
        itemlocks::CChangeHolds holds(conn);
        std::vector<CPersist::ItemOfRows> items;
        QList<itemlocks::HeldItem> held;
        if (CPersist::GetItemsOfSharedRows(conn, CPersist::SharedRows::Nutrient, key, items, errorText) == 0) {
          holds.Take(items, held);
          if (!held.isEmpty()) {
            platform::ShowMessage(
                itemlocks::HeldItemsText(
                    QStringLiteral("The nutrient \"%1\" cannot be removed: items with a value of it are open for "
                                   "editing.")
                        .arg(name),
                    held),
                platform::PromptIcon::Warning);
            // Leaves the transaction uncommitted; the user has been told, so the nutrient is
            // neither reported again nor counted.
            continue;
          }
          failed = CPersist::DeleteUserAddedNutrient(conn, key, errorText) != 0;
          if (!failed) {
            // The holds are released only after the deletion succeeded. Should the commit throw,
            // the catch sets the failure again and the nutrient is not counted.
            holds.ReleaseBeforeCommit();
            transaction.Commit();
          }
        }
      } catch (const daxLayer::CAPIException& e) {
        errorText += e.GetMessageString();
        failed = true;
      }
    } else {
      errorText = name + QStringLiteral(" was created by TARQ and can't be deleted");
    }
    if (failed)
      Report(QStringLiteral("delete ") + name, NutrientRemovalReason(name, false), errorText);
    else
      ++removed;
  }
  ReloadNutrients();
  return removed;
}

}  // namespace maintenance
