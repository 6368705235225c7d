// The stored procedures of the reference lists, as functions of the procedure registry. Every
// value is a bound parameter; every name comparison goes through ci() (without regard to case,
// on both backends).
#include <QScopeGuard>
#include <QStringList>
#include <QVector>

#include "database/PersistReportTables.h"
#include "reference/RefPersist.h"

namespace refpersist {

namespace {

using daxLayer::CCommand;
using daxLayer::QueryRecordset;
using daxLayer::RecordsetPtr;

// A tree procedure's rows: with a parent key of -1 the top of the type's tree (topSql, bound to
// the type), otherwise the nodes directly below the parent (childSql, bound to parent and type).
RecordsetPtr TreeLevel(CCommand& cmd, const QString& parentParam, const QString& typeParam, const QString& topSql,
                       const QString& childSql) {
  const int parent = cmd.IntParameterValue(parentParam, -1);
  const int type = cmd.IntParameterValue(typeParam, -1);
  if (parent == -1) return QueryRecordset(cmd.ActiveConnection(), topSql, {type});
  return QueryRecordset(cmd.ActiveConnection(), childSql, {parent, type});
}

// spRET_Group_Tree (@intGROUP, @intGroupType): the groups of the type directly below the
// group; with a group key of -1 the top of the type's tree, that is the groups of the type
// that are no child of an existing group. Ordered by name (without regard to case), then key.
RecordsetPtr GroupTree(CCommand& cmd) {
  return TreeLevel(cmd, QStringLiteral("intGROUP"), QStringLiteral("intGroupType"),
                   QStringLiteral("SELECT g.GroupKey, g.IsHeading, g.Name, g.GroupType FROM UBaseFoodGroupInfo g "
                                  "WHERE g.GroupType = ? AND NOT EXISTS (SELECT 1 FROM UBaseFoodGroupTree t "
                                  "JOIN UBaseFoodGroupInfo p ON p.GroupKey = t.ParentKey "
                                  "WHERE t.ChildKey = g.GroupKey) "
                                  "ORDER BY ci(g.Name), g.GroupKey"),
                   QStringLiteral("SELECT g.GroupKey, g.IsHeading, g.Name, g.GroupType FROM UBaseFoodGroupTree t "
                                  "JOIN UBaseFoodGroupInfo g ON g.GroupKey = t.ChildKey "
                                  "WHERE t.ParentKey = ? AND g.GroupType = ? "
                                  "ORDER BY ci(g.Name), g.GroupKey"));
}

// spRET_Group (@intGROUP): the group of the key.
RecordsetPtr Group(CCommand& cmd) {
  return QueryRecordset(cmd.ActiveConnection(),
                        QStringLiteral("SELECT GroupKey, IsHeading, Name, GroupType FROM UBaseFoodGroupInfo "
                                       "WHERE GroupKey = ?"),
                        {cmd.IntParameterValue(QStringLiteral("intGROUP"), -1)});
}

// sp_GroupExists (@strName, @intGroupType, out @boolExists): whether a group of the type has
// the name, compared without regard to case.
RecordsetPtr GroupExists(CCommand& cmd) {
  auto rs =
      QueryRecordset(cmd.ActiveConnection(),
                     QStringLiteral("SELECT COUNT(*) FROM UBaseFoodGroupInfo WHERE ci(Name) = ci(?) AND GroupType = ?"),
                     {cmd.ParameterValue(QStringLiteral("strName")).toString(),
                      cmd.IntParameterValue(QStringLiteral("intGroupType"), -1)});
  const bool exists = !rs->IsEOF() && rs->Value(0).toLongLong() > 0;
  cmd.SetParameterValue(QStringLiteral("boolExists"), exists);
  return nullptr;
}

// spRET_HACCP_Tree (@intHACCP, @intHACCPType): the points of the type directly below the
// point, in the order in which they were linked; with -1 the top of the type's tree (points
// that are no child of an existing point), by key.
RecordsetPtr HaccpTree(CCommand& cmd) {
  return TreeLevel(cmd, QStringLiteral("intHACCP"), QStringLiteral("intHACCPType"),
                   QStringLiteral("SELECT i.HACCPKey, i.IsHeading, h.Name, i.HACCPType, i.HACCPtxtID "
                                  "FROM URecipeHACCPInfo i LEFT JOIN HACCP h ON h.HACCPtxtID = i.HACCPtxtID "
                                  "WHERE i.HACCPType = ? AND NOT EXISTS (SELECT 1 FROM URecipeHACCPTree t "
                                  "JOIN URecipeHACCPInfo p ON p.HACCPKey = t.ParentKey "
                                  "WHERE t.ChildKey = i.HACCPKey) "
                                  "ORDER BY i.HACCPKey"),
                   QStringLiteral("SELECT i.HACCPKey, i.IsHeading, h.Name, i.HACCPType, i.HACCPtxtID "
                                  "FROM URecipeHACCPTree t JOIN URecipeHACCPInfo i ON i.HACCPKey = t.ChildKey "
                                  "LEFT JOIN HACCP h ON h.HACCPtxtID = i.HACCPtxtID "
                                  "WHERE t.ParentKey = ? AND i.HACCPType = ? ORDER BY t.TableKey"));
}

// spRET_HACCP (@intHACCP): the point of the key with its name and parent.
RecordsetPtr Haccp(CCommand& cmd) {
  return QueryRecordset(
      cmd.ActiveConnection(),
      QStringLiteral("SELECT i.HACCPKey, i.IsHeading, h.Name, "
                     "(SELECT MIN(t.ParentKey) FROM URecipeHACCPTree t WHERE t.ChildKey = i.HACCPKey) "
                     "AS ParentKey, i.HACCPType "
                     "FROM URecipeHACCPInfo i LEFT JOIN HACCP h ON h.HACCPtxtID = i.HACCPtxtID "
                     "WHERE i.HACCPKey = ?"),
      {cmd.IntParameterValue(QStringLiteral("intHACCP"), -1)});
}

// spRET_Activity (@intActivity): the activity of the key.
RecordsetPtr Activity(CCommand& cmd) {
  return QueryRecordset(
      cmd.ActiveConnection(),
      QStringLiteral("SELECT ActivityKey, IsHeading, Name, METs FROM UActivityInfo WHERE ActivityKey = ?"),
      {cmd.IntParameterValue(QStringLiteral("intActivity"), -1)});
}

// sp_DEL_ReportTables (@intOwnerID): removes the owner's rows from the report tables, all of
// them or none.
RecordsetPtr DeleteReportTables(CCommand& cmd) {
  CPersist::DeleteUserReportRows(cmd.ActiveConnection(), cmd.IntParameterValue(QStringLiteral("intOwnerID"), -1));
  return nullptr;
}

}  // namespace

void RegisterReferenceProcedures() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  daxLayer::RegisterProcedure(QStringLiteral("spRET_Group_Tree"), GroupTree);
  daxLayer::RegisterProcedure(QStringLiteral("spRET_Group"), Group);
  daxLayer::RegisterProcedure(QStringLiteral("sp_GroupExists"), GroupExists);
  daxLayer::RegisterProcedure(QStringLiteral("spRET_HACCP_Tree"), HaccpTree);
  daxLayer::RegisterProcedure(QStringLiteral("spRET_HACCP"), Haccp);
  daxLayer::RegisterProcedure(QStringLiteral("spRET_Activity"), Activity);
  daxLayer::RegisterProcedure(QStringLiteral("sp_DEL_ReportTables"), DeleteReportTables);
}

namespace {
// The parents whose levels are being read, from the top down: a stored link that loops back to
// one of them is left out, so that a walk down the tree ends.
thread_local QVector<int> t_parentsBeingRead;
}  // namespace

int LoadTreeLevel(const daxLayer::ConnectionPtr& conn, const TreeProcedure& procedure, int parentKey, int type,
                  QString& errorText, const AddTreeRow& addRow) {
  t_parentsBeingRead.push_back(parentKey);
  const auto leave = qScopeGuard([] { t_parentsBeingRead.pop_back(); });
  return daxLayer::RunPersist(conn, errorText, {.adoErrors = false, .savepoint = false}, [&]() -> int {
    RegisterReferenceProcedures();
    auto cmd = daxLayer::GetSPCommand(conn, QLatin1String(procedure.name));
    cmd->AppendParameter(QLatin1String(procedure.parentParam), parentKey);
    cmd->AppendParameter(QLatin1String(procedure.typeParam), type);
    auto rs = cmd->Execute();
    for (; !rs->IsEOF(); rs->MoveNext()) {
      TreeRow row;
      daxLayer::GetField(rs, QLatin1String(procedure.keyColumn), row.key, -1);
      daxLayer::GetField(rs, QStringLiteral("IsHeading"), row.heading, false);
      daxLayer::GetField(rs, QStringLiteral("Name"), row.name, QString());
      daxLayer::GetField(rs, QLatin1String(procedure.typeColumn), row.type, short(-1));
      if (t_parentsBeingRead.contains(row.key)) continue;
      QString rowError;
      const int result = addRow(row, rs, rowError);
      if (result != 0) {
        errorText += rowError;
        return result;
      }
    }
    return 0;
  });
}

Refusal LastRefusal(const daxLayer::ConnectionPtr& conn) {
  if (!conn || conn->Errors().isEmpty()) return Refusal::None;
  const daxLayer::ProviderError& e = conn->Errors().last();
  if (daxLayer::IsUniqueViolation(e)) return Refusal::Duplicate;
  // PostgreSQL: 23502 not_null_violation, 23503 foreign_key_violation, 23514 check_violation.
  // SQLite: 1299 SQLITE_CONSTRAINT_NOTNULL, 787 SQLITE_CONSTRAINT_FOREIGNKEY, 275 CHECK.
  const QString& s = e.sqlState;
  if (s == QLatin1String("23502") || s == QLatin1String("1299")) return Refusal::Missing;
  if (s == QLatin1String("23503") || s == QLatin1String("787") || s == QLatin1String("23514") ||
      s == QLatin1String("275"))
    return Refusal::Duplicate;
  return Refusal::None;
}

}  // namespace refpersist
