/*
 * Ties login names to owner ids and finds or adds suppliers and products by name.
 * FindCurrentOwnerId takes the login's name and passes it to GetOwnerIdFromName, which hands a
 * missing name to CreateOwner if asked to create; that one runs sp_GetOwnerId, implemented here by
 * SpGetOwnerId. The procedure looks the name up again, so an owner added in between is returned
 * rather than duplicated. Suppliers and products share FindOrAdd, which works on two process-wide
 * list pointers that have to be installed first.
 */
#include "settings/PersistOwners.h"

#include <QMetaType>
#include <mutex>

#include "database/DaxLayer.h"
#include "database/PersistKeys.h"
#include "database/RandomKey.h"
#include "platform/SystemInfo.h"

namespace CPersist {

using daxLayer::ConnectionPtr;

namespace {

const daxLayer::PersistBoundary kOwnerBoundary{.tag = nullptr};

// sp_GetOwnerId: the owner id of a full name, adding the owner when the name has none.
daxLayer::RecordsetPtr SpGetOwnerId(daxLayer::CCommand& command) {
  const ConnectionPtr conn = command.ActiveConnection();
  const QString name = command.ParameterValue(QStringLiteral("strFullName")).toString();
  const int offered = command.ParameterValue(QStringLiteral("intRandomNumber")).toInt();
  // Sets id only when a row exists. It runs before the insert and again after a collision.
  auto find = [&](int& id) {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn, QStringLiteral("SELECT OwnerId FROM OwnerLookup WHERE ci(OwnerFullName) = ci(?)"), {name});
    if (rs->IsEOF()) return false;
    daxLayer::GetField(rs, QStringLiteral("OwnerId"), id, -1);
    return true;
  };
  int id = -1;
  if (!find(id)) {
    // The offered id gets one try at most. An offer of 1,500,000 is passed over at once; 2,345,678
    // is tried first, and if it is taken the next round draws a random key.
    bool useOffered = offered >= 2000000;
    for (int attempt = 1;; ++attempt) {
      const int key =
          useOffered ? offered : NewRandomKey(conn, QStringLiteral("OwnerLookup"), QStringLiteral("OwnerId"));
      useOffered = false;
      // The connection's error list may already hold earlier errors, so only one added by this
      // insert may count as its unique violation.
      const qsizetype errorsBefore = conn->Errors().size();
      try {
        // PostgreSQL refuses further statements in a transaction after an error until it is rolled
        // back to a savepoint, and the lookup in the handler must still work after a failed
        // insert.
        daxLayer::CSavepoint savepoint(conn);
        daxLayer::ExecuteSQLnoResults(
            conn, QStringLiteral("INSERT INTO OwnerLookup (OwnerId, OwnerFullName) VALUES (?, ?)"), {key, name});
        savepoint.Release();
        id = key;
        break;
      } catch (const daxLayer::CAPIException&) {
        const auto& errors = conn->Errors();
        const bool unique = errors.size() > errorsBefore && daxLayer::IsUniqueViolation(errors.last());
        // Errors other than a unique violation are passed on at once, and so is a collision on the
        // last permitted attempt, which keeps the loop finite.
        if (!unique || attempt >= kMaxKeyAttempts) throw;
        // Another session added the same owner meanwhile, or took the key: look again.
        if (find(id)) break;
      }
    }
  }
  command.SetParameterValue(QStringLiteral("intUserID"), id);
  // The result travels in the output parameter, so there is no recordset.
  return nullptr;
}

INamedKeyList* g_suppliers = nullptr;
INamedKeyList* g_products = nullptr;

bool FindOrAdd(INamedKeyList* list, const ConnectionPtr& conn, const QString& name, int& key, bool create) {
  key = -1;
  if (!list) return false;
  const int count = list->GetCount();
  for (int i = 0; i < count; ++i) {
    if (list->GetNameAt(i).compare(name, Qt::CaseInsensitive) == 0) {
      key = list->GetKeyAt(i);
      return true;
    }
  }
  if (!create) return false;
  // The new key goes through a local variable so that key stays -1 if saving fails. Append follows
  // only a successful save, which keeps unsaved names out of the list.
  int newKey = -1;
  if (!list->SaveNew(conn, name, newKey)) return false;
  list->Append(newKey, name);
  key = newKey;
  return true;
}

}  // namespace

void RegisterOwnerProcedures() {
  static std::once_flag once;
  std::call_once(once, [] { daxLayer::RegisterProcedure(QStringLiteral("sp_GetOwnerId"), SpGetOwnerId); });
}

int GetOwnerIdFromName(const ConnectionPtr& conn, QString fullName, int& ownerId, bool create, QString& errorText) {
  enum { kFound = 0, kOwnFailure = 1, kMissing = 2 };
  // A missing name has its own outcome so that a database failure or duplicate rows can never lead
  // to creating an owner. Creation then happens after this RunPersist call has ended, as
  // CreateOwner makes its own.
  const int outcome = daxLayer::RunPersist(conn, errorText, kOwnerBoundary, [&]() -> int {
    auto rs = daxLayer::GetRecordsetPtr(
        conn, QStringLiteral("SELECT OwnerId FROM OwnerLookup WHERE ci(OwnerFullName) = ci(?)"),
        daxLayer::adLockOptimistic, {fullName});
    const int count = rs->RecordCount();
    if (count == 0) return kMissing;
    if (count > 1) {
      errorText += QStringLiteral("Duplicate entries found.");
      return kOwnFailure;
    }
    int id = -1;
    daxLayer::GetField(rs, QStringLiteral("OwnerId"), id, -1);
    ownerId = id;
    return kFound;
  });
  if (outcome != kMissing) return outcome == kFound ? 0 : 1;
  if (create) return CreateOwner(conn, fullName, ownerId, errorText);
  errorText += QStringLiteral("No owner id found for this name.");
  return 1;
}

int CreateOwner(const ConnectionPtr& conn, QString fullName, int& ownerId, QString& errorText) {
  RegisterOwnerProcedures();
  return daxLayer::RunPersist(conn, errorText, kOwnerBoundary, [&]() -> int {
    const int candidate = tarq::CRandomKey::GetKey();
    ownerId = candidate;
    auto command = daxLayer::GetSPCommand(conn, QStringLiteral("sp_GetOwnerId"));
    // A name of exactly 100 characters passes. The command exists by now but has not been
    // executed.
    if (fullName.size() > kMaxOwnerNameLength) {
      errorText += QStringLiteral("Domain name + user name exceed maximum length (100)");
      return 1;
    }
    command->AppendParameter(QStringLiteral("@intRandomNumber"), candidate, daxLayer::adParamInput);
    command->AppendParameter(QStringLiteral("@strFullName"), fullName, daxLayer::adParamInput);
    command->AppendParameter(QStringLiteral("@intUserID"), candidate, daxLayer::adParamOutput);
    command->Execute();
    // The id must be read back, because it differs from the candidate when the name already had a
    // row or the candidate was taken.
    const QVariant id = command->ParameterValue(QStringLiteral("@intUserID"));
    if (id.typeId() != QMetaType::Int) {
      errorText += QStringLiteral("Owner Id return type not defined.");
      return 1;
    }
    ownerId = id.toInt();
    return 0;
  });
}

int GetOwnerFullName(const ConnectionPtr& conn, QString& fullName, int ownerId, QString& errorText) {
  return daxLayer::RunPersist(conn, errorText, kOwnerBoundary, [&]() -> int {
    auto rs = daxLayer::SelectFromTable(conn, ownerId, QStringLiteral("OwnerLookup"), QStringLiteral("OwnerId"),
                                        daxLayer::adLockOptimistic);
    // On either failure fullName keeps the caller's value.
    if (rs->RecordCount() > 1) {
      errorText += QStringLiteral("Duplicate entries found.");
      return 1;
    }
    if (rs->IsEOF()) {
      errorText += QStringLiteral("No owner found for this id.");
      return 1;
    }
    daxLayer::GetField(rs, QStringLiteral("OwnerFullName"), fullName, QString());
    return 0;
  });
}

QString CurrentOwnerName(const ConnectionPtr& conn) {
  // Without a connection the operating-system login is used, as for a backend other than
  // PostgreSQL.
  if (conn && conn->GetBackend() == daxLayer::Backend::PostgreSQL) return conn->LoginName();
  return platform::GetUserDomainName();
}

std::optional<int> FindCurrentOwnerId(const ConnectionPtr& conn, bool create, QString& errorText) {
  if (!conn) {
    errorText += QStringLiteral("No connection to database.");
    return std::nullopt;
  }
  QString name;
  // This call is not inside RunPersist, so its database exception has to be turned into error text
  // here.
  try {
    name = CurrentOwnerName(conn);
  } catch (const daxLayer::CAPIException& e) {
    errorText += e.GetMessageString();
    return std::nullopt;
  }
  // An empty name must stop here, or with create set it could become an owner shared by unknown
  // logins.
  if (name.isEmpty()) {
    errorText += QStringLiteral("The current login is not known.");
    return std::nullopt;
  }
  int ownerId = -1;
  // The local ownerId keeps an offered key left by a failed creation from reaching the caller.
  if (GetOwnerIdFromName(conn, name, ownerId, create, errorText) != 0) return std::nullopt;
  return ownerId;
}

// Replaces the earlier pointer without deleting it. The list must live as long as it is installed.
void SetSupplierList(INamedKeyList* list) { g_suppliers = list; }
void SetProductList(INamedKeyList* list) { g_products = list; }

// The name is compared as given apart from case, so a trailing blank makes it a different
// supplier.
bool FindOrAddSupplier(const ConnectionPtr& conn, QString supplierName, int& supplierKey, bool create) {
  return FindOrAdd(g_suppliers, conn, supplierName, supplierKey, create);
}

bool FindOrAddProduct(const ConnectionPtr& conn, QString productName, int& productKey, bool create) {
  return FindOrAdd(g_products, conn, productName, productKey, create);
}

}  // namespace CPersist
