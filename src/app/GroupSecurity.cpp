/*
 * Fills a security object with the switch, the default level and the levels per group, and answers
 * which level applies to a group. Load works in two queries and stores the results of each only
 * once it has succeeded. LoadForCurrentUser puts a replaceable source in front of Load and passes
 * failures to the error handler.
 */
#include "app/GroupSecurity.h"

#include "app/TARQApp.h"
#include "database/PersistSecurity.h"

namespace {
CGroupSecurity::Source& InstalledSource() {
  static CGroupSecurity::Source source;
  return source;
}
}  // namespace

void CGroupSecurity::Clear() {
  Enabled = false;
  DefaultLevel = Unknown;
  Levels.clear();
}

int CGroupSecurity::GetAccessLevel(int groupKey) const {
  if (!Enabled) return Full;
  const auto found = Levels.find(groupKey);
  // A group's own entry wins even when it is lower: with default ReadOnly and group 12 set to
  // Blocked, group 12 gives 0 and group 13 gives 1.
  return found != Levels.end() ? found->second : DefaultLevel;
}

bool CGroupSecurity::IsOffered(int level, int groupType) {
  if (level == Unknown) return false;
  if (level == ReadOnly || level == Full) return true;
  return groupType == 1 || groupType == 3;
}

bool CGroupSecurity::Load(const daxLayer::ConnectionPtr& conn, QString& failedAction, QString& errorText) {
  Clear();
  bool enabled = false;
  int defaultLevel = Unknown;
  if (!conn) {
    failedAction = QStringLiteral("retrieve database security settings.");
    errorText += QStringLiteral("Failed to open the database connection.");
    return false;
  }
  if (CPersist::LoadSecuritySettings(conn, enabled, defaultLevel, errorText) != 0) {
    failedAction = QStringLiteral("retrieve database security settings.");
    return false;
  }
  // Stored before the second query, so that if it fails, security stays on and Levels, emptied by
  // Clear, sends each group to the default level.
  Enabled = enabled;
  DefaultLevel = defaultLevel;
  CPersist::PermissionMap levels;
  if (CPersist::LoadUserGroupPermissions(conn, levels, errorText) != 0) {
    failedAction = QStringLiteral("retrieve database role permission list.");
    return false;
  }
  Levels = std::move(levels);
  return true;
}

bool CGroupSecurity::LoadForCurrentUser() {
  Clear();
  if (const Source& source = InstalledSource()) return source(*this);
  CTARQApp* app = CTARQApp::GetApp();
  const daxLayer::ConnectionPtr conn = app && app->IsDatabaseConnected() ? app->OpenDatabaseConnection() : nullptr;
  if (!conn) return false;
  QString action, errorText;
  if (Load(conn, action, errorText)) return true;
  ErrorInfo failure;
  failure.Action = action;
  failure.Details = errorText;
  failure.Status = 1;
  app->GetErrorHandler().Report(failure);
  return false;
}

void CGroupSecurity::SetSource(Source source) { InstalledSource() = std::move(source); }
