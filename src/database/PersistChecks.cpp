/*
 * Looks up whether a name, key, code or person is already held and reduces the answer to a small
 * result code. The name and key checks run a stored procedure: inputs and outputs are appended to
 * a command, it is executed, and ReadFound then reads the outputs. The other three select rows
 * with ci() on both sides and judge by the row count. Item names and user codes pass through
 * StoredItemText first; person names and common names are compared as given.
 */
#include "database/PersistChecks.h"

#include "database/DaxLayer.h"
#include "database/PersistItemLookup.h"

namespace CPersist {
using daxLayer::ConnectionPtr;
using daxLayer::RunPersist;

namespace {

// A null date and one that cannot be converted both give all zeros. The reset after a failed
// conversion ensures this whatever DateFromValue left in the structure.
SYSTEMTIME DateOutput(const daxLayer::CCommand& cmd, const char* name) {
  SYSTEMTIME st{};
  const QVariant v = cmd.ParameterValue(QString::fromLatin1(name));
  if (!v.isNull() && !daxLayer::DateFromValue(v, st)) st = SYSTEMTIME{};
  return st;
}

// Both outputs start at -1; for @intPK that is the value by which ReadFound recognises that no
// item was found.
void AppendKeyOutputs(daxLayer::CCommand& cmd) {
  cmd.AppendParameter(QStringLiteral("@intPK"), -1, daxLayer::adParamOutput);
  cmd.AppendParameter(QStringLiteral("@intEC"), -1, daxLayer::adParamOutput);
}

// Reads the outputs common to both procedures; false when no item was found.
bool ReadFound(const daxLayer::CCommand& cmd, DuplicateItemInfo* info) {
  // Without a hit the function returns before touching info, so the caller's record keeps its
  // earlier contents.
  const int key = cmd.IntParameterValue(QStringLiteral("@intPK"), -1);
  if (key == -1) return false;
  if (info) {
    info->Key = key;
    info->TarqCode = cmd.IntParameterValue(QStringLiteral("@intEC"), -1);
    info->ObjectType = static_cast<short>(cmd.IntParameterValue(QStringLiteral("@intType"), -1));
    info->Created = DateOutput(cmd, "@dtCreate");
    info->Modified = DateOutput(cmd, "@dtMod");
    // The fallback is 1, not 0, because an item has been found by this point.
    info->Matches = cmd.IntParameterValue(QStringLiteral("@intCount"), 1);
  }
  return true;
}

const daxLayer::PersistBoundary kNoTag{};
const daxLayer::PersistBoundary kReadingNoTag{.readsOnly = true};

}  // namespace

int CheckDuplicateName(const ConnectionPtr& conn, QString name, int supplierKey, int productKey, QString& errorText,
                       DuplicateItemInfo* info) {
  return RunPersist(conn, errorText, kReadingNoTag, [&]() -> int {
    auto cmd = daxLayer::GetSPCommand(conn, QStringLiteral("spRET_SEARCH_DupeNameCheck"));
    cmd->AppendParameter(QStringLiteral("@strName"), StoredItemText(name));
    cmd->AppendParameter(QStringLiteral("@iSupp"), supplierKey == -1 ? 0 : supplierKey);
    cmd->AppendParameter(QStringLiteral("@iPC"), productKey == -1 ? 0 : productKey);
    AppendKeyOutputs(*cmd);
    cmd->AppendParameter(QStringLiteral("@intType"), static_cast<short>(-1), daxLayer::adParamOutput);
    cmd->AppendParameter(QStringLiteral("@dtCreate"), QVariant(), daxLayer::adParamOutput);
    cmd->AppendParameter(QStringLiteral("@dtMod"), QVariant(), daxLayer::adParamOutput);
    cmd->Execute();
    if (!ReadFound(*cmd, info)) return 0;
    // The message shows the name as the caller gave it, not the stored form that was compared.
    errorText = name + QStringLiteral(" already exists");
    return 2;
  });
}

int CheckDuplicateKey(const ConnectionPtr& conn, int primaryKey, QString& errorText, DuplicateItemInfo* info) {
  return RunPersist(conn, errorText, kReadingNoTag, [&]() -> int {
    auto cmd = daxLayer::GetSPCommand(conn, QStringLiteral("spRET_SEARCH_DupePKCheck"));
    cmd->AppendParameter(QStringLiteral("@iPK"), primaryKey);
    AppendKeyOutputs(*cmd);
    // The caller knows only the key, so the name for the message has to come back from the
    // procedure.
    cmd->AppendParameter(QStringLiteral("@strName"), QString(), daxLayer::adParamOutput);
    cmd->AppendParameter(QStringLiteral("@intType"), static_cast<short>(-1), daxLayer::adParamOutput);
    cmd->AppendParameter(QStringLiteral("@dtCreate"), QVariant(), daxLayer::adParamOutput);
    cmd->AppendParameter(QStringLiteral("@dtMod"), QVariant(), daxLayer::adParamOutput);
    cmd->Execute();
    if (!ReadFound(*cmd, info)) return 0;
    errorText = cmd->ParameterValue(QStringLiteral("@strName")).toString() + QStringLiteral(" already exists");
    return 2;
  });
}

// Equality without regard to case, as the original server compared names; the names are
// values, never patterns, so "Ann%" finds only a person called "Ann%".
int CheckDuplicatePersonName(const ConnectionPtr& conn, QString firstName, QString lastName, QString& errorText) {
  return RunPersist(conn, errorText, kNoTag, [&]() -> int {
    auto rs = daxLayer::GetRecordsetPtr(
        conn, QStringLiteral("SELECT * FROM Person WHERE ci(FirstName) = ci(?) AND ci(LastName) = ci(?)"),
        daxLayer::adLockOptimistic, {firstName, lastName});
    // Several persons of the same name also give 2, unlike the two checks below, where several
    // rows can give 1.
    return rs->RecordCount() != 0 ? 2 : 0;
  });
}

int CheckUserCode(const ConnectionPtr& conn, int itemKey, QString userCode, QString& errorText) {
  return RunPersist(conn, errorText, kNoTag, [&]() -> int {
    auto rs =
        daxLayer::GetRecordsetPtr(conn, QStringLiteral("SELECT * FROM BaseFoodUserCode WHERE ci(UserCode) = ci(?)"),
                                  daxLayer::adLockOptimistic, {StoredItemText(userCode)});
    const int rows = rs->RecordCount();
    if (rows == 0) return 0;
    // The order of these tests matters. An item not yet stored can own none of the rows, so even
    // several of them give 2; only a stored item gets 1 for several. With a single row held by
    // item 12, the answer is 0 for itemKey 12 and 2 for itemKey 30.
    if (itemKey == -1) return 2;
    if (rows > 1) return 1;
    int holder = -1;
    daxLayer::GetField(rs, QStringLiteral("PrimaryKey"), holder, -1);
    return holder == itemKey ? 0 : 2;
  });
}

int FindCommonName(const ConnectionPtr& conn, int& key, QString commonName, QString& errorText) {
  // No name (NULL) equals none: most items have no common name, and asking costs a round trip.
  if (commonName.isNull()) return 0;
  // An empty text that is not null passes the test above and is looked up like any other name.
  return RunPersist(conn, errorText, kNoTag, [&]() -> int {
    auto rs =
        daxLayer::GetRecordsetPtr(conn, QStringLiteral("SELECT * FROM BaseFoodCommonName WHERE ci(CommonName) = ci(?)"),
                                  daxLayer::adLockOptimistic, {commonName});
    const int rows = rs->RecordCount();
    if (rows == 0) return 0;
    if (rows > 1) return 1;
    daxLayer::GetField(rs, QStringLiteral("CommonNameKey"), key, -1);
    return 2;
  });
}

}  // namespace CPersist
