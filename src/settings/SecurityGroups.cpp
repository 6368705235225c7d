/*
 * Decides which groups an item may be saved with under the database's security settings. The
 * checks first read the settings, and with security off they succeed without touching the groups.
 * Otherwise SplitSecuredGroups divides the list by the login's access level, and
 * ValidateSecurityGroups goes on to add default groups and decide whether the save is allowed.
 * SecureNewItemGroups wraps that validation for runs, separating a refusal from a failed read, and
 * SecureNewItemGroupsOfRun adds the security switch and the current user's name.
 */
#include "settings/SecurityGroups.h"

#include <QSet>

#include "database/DaxLayer.h"
#include "database/DaxValues.h"
#include "database/PersistLogins.h"
#include "database/PersistSecurity.h"
#include "database/StartupReads.h"
#include "platform/Prompt.h"
#include "platform/SystemInfo.h"
#include "settings/DataAccess.h"

namespace {

// SecureNewItemGroups recognizes a refusal by this text at the end of the error text, so
// ValidateSecurityGroups must append it last and unchanged.
const char* const kNoSaveText =
    "Database security settings will not allow the document to save.\n"
    "Two possible reasons why this occured:  \n"
    "1) SecuritySQL has set default access to read-only. Check with the database administrator to change "
    "permissions or  2)  \n"
    "A database group is selected that you have read-only permissions to, try clearing groups before saving.";

// The keys of the groups that security applies to.
bool SecuredGroups(const daxLayer::ConnectionPtr& conn, QSet<int>& keys, QString& errorText) {
  // RunPersist's result of 0 counts as success; on another result the caller gets false and must
  // not use the keys.
  return daxLayer::RunPersist(conn, errorText, {.tag = " ValidateSecurityGroups "}, [&] {
           auto rs = daxLayer::ExecuteSQLwithResults(
               conn, QStringLiteral("SELECT GroupKey, GroupType FROM UBaseFoodGroupInfo WHERE GroupType IN (2, 4)"));
           for (; !rs->IsEOF(); rs->MoveNext()) {
             int key = -1;
             int type = -1;
             daxLayer::GetField(rs, QStringLiteral("GroupKey"), key, -1);
             daxLayer::GetField(rs, QStringLiteral("GroupType"), type, -1);
             // The query already narrows the rows to types 2 and 4, but IsSecuredGroupType has the
             // final word on each row.
             if (CPersist::IsSecuredGroupType(type)) keys.insert(key);
           }
         }) == 0;
}

// The security settings; false with the reason appended when they cannot be read.
bool ReadSecuritySettings(const daxLayer::ConnectionPtr& conn, bool& enabled, int& defaultLevel, QString& errorText) {
  if (!conn) {
    errorText += QStringLiteral("No connection to database.");
    return false;
  }
  if (CPersist::LoadSecuritySettings(conn, enabled, defaultLevel, errorText) != 0) {
    // The reason goes in front of whatever the text already holds, while the missing-connection
    // message above is appended.
    errorText = QStringLiteral("Failed to read security settings.\r\n ") + errorText;
    return false;
  }
  return true;
}

// Moves every secured group of the list where the login lacks full access to the blocked list;
// the number of secured groups with full access. False when the secured groups cannot be read.
bool SplitSecuredGroups(const daxLayer::ConnectionPtr& conn, int defaultLevel, CLongVector& groups,
                        CLongVector& blocked, int& allowed, QString& errorText) {
  QSet<int> secured;
  // Failing here, before any list is touched, leaves groups and blocked as they were.
  if (!SecuredGroups(conn, secured, errorText)) return false;
  allowed = 0;
  const CLongVector asked = groups;
  for (int i = 0; i < asked.GetCount(); ++i) {
    const int key = asked.GetAt(i);
    // Groups that are not secured stay in the list but do not count as allowed, so they cannot
    // justify a save by themselves.
    if (!secured.contains(key)) continue;
    int level = -1;
    QString failure;
    if (CPersist::GetAccessToSecurityGroup(conn, key, level, failure) != 0) {
      platform::ShowMessage(failure, platform::PromptIcon::Error);
      // A failed lookup does not stop the check; the group is judged by the default level once the
      // message has been shown. SecureNewItemGroups notices such failures through the connection's
      // count of failed statements.
      level = defaultLevel;
    }
    if (level == CPersist::kAccessFull)
      ++allowed;
    else
      blocked.Add(key);
  }
  // Remove is repeated until it reports nothing more, so a key listed twice goes completely. With
  // groups 5, 9 and 12, of which 9 and 12 are secured and only 9 has full access, groups ends as 5
  // and 9, blocked gains 12 and allowed is 1.
  for (int i = 0; i < blocked.GetCount(); ++i)
    while (groups.Remove(blocked.GetAt(i))) {}
  return true;
}

}  // namespace

bool RemoveUnpermittedGroups(const daxLayer::ConnectionPtr& conn, int, const QString&, CLongVector& groups,
                             CLongVector& removed, QString& reason) {
  bool enabled = false;
  int defaultLevel = -1;
  if (!ReadSecuritySettings(conn, enabled, defaultLevel, reason)) return false;
  if (!enabled) return true;
  // The count is required by the call but not used: this check reports what was removed and does
  // not judge whether a save is allowed.
  int allowed = 0;
  return SplitSecuredGroups(conn, defaultLevel, groups, removed, allowed, reason);
}

bool ValidateSecurityGroups(const daxLayer::ConnectionPtr& conn, int, const QString& userName, CLongVector& groups,
                            CLongVector& blocked, QString& errorText) {
  bool enabled = false;
  int defaultLevel = -1;
  if (!ReadSecuritySettings(conn, enabled, defaultLevel, errorText)) return false;
  if (!enabled) return true;
  int allowed = 0;
  if (!SplitSecuredGroups(conn, defaultLevel, groups, blocked, allowed, errorText)) return false;

  CLongVector defaults;
  CPersist::LoadDefaultSecurityGroupForUser(conn, userName, defaults, errorText);
  QString ignored;
  // A result of 0 leads to the domain groups, whose default groups are added to those already
  // loaded for the user name.
  if (CPersist::FindSQLUser(conn, userName, ignored) == 0) {
    QStringList domainGroups;
    if (platform::GetUserDomainGroups(domainGroups))
      for (const QString& group : domainGroups)
        CPersist::LoadDefaultSecurityGroupForUser(conn, group, defaults, errorText);
  }
  // Each default group counts towards the permission to save, even when AddUnique finds it already
  // in the list.
  for (int i = 0; i < defaults.GetCount(); ++i) {
    groups.AddUnique(defaults.GetAt(i));
    ++allowed;
  }

  // A full default level is enough even with no groups at all, so an item without groups can pass.
  if (allowed > 0 || defaultLevel == CPersist::kAccessFull) return true;
  errorText += QLatin1String(kNoSaveText);
  return false;
}

bool SecureNewItemGroups(const daxLayer::ConnectionPtr& conn, int objectType, const QString& userName,
                         CLongVector& groups, QString& refusal) {
  refusal.clear();
  // Taken before the validation so that failures from earlier work on the connection are not
  // blamed on this check. The connection is used here without a null test, so the caller must
  // supply one.
  const qint64 failuresBefore = conn->FailedStatements();
  // Validation edits this copy; the caller's groups are replaced only on success and stay as they
  // were on a refusal or an exception.
  CLongVector checked = groups;
  CLongVector blocked;
  QString why;
  const bool allowed = ValidateSecurityGroups(conn, objectType, userName, checked, blocked, why);
  // A refusal ends with the settings' own words; a statement that failed meanwhile made it a
  // failed read instead.
  const bool refused = !allowed && why.endsWith(QLatin1String(kNoSaveText));
  // This comes before the refusal is handled and applies even when the save was allowed, because
  // the validation can reach an answer after a failed lookup by using the default level.
  if (conn->FailedStatements() != failuresBefore || conn->DatabaseFailed() || (!allowed && !refused))
    throw daxLayer::CAPIException(
        QStringLiteral(
            "The security settings (USecurity, GroupPermissions, DefaultSecurityGroup) could not be read: %1")
            .arg(daxLayer::OneLineText(conn->DatabaseFailed() ? conn->DatabaseFailureText() : why)));
  if (refused) {
    refusal = QStringLiteral(
        "the database's security settings would give you no full access to it (the default access level is not "
        "full, and none of its groups, nor a default security group of your roles, gives it)");
    return false;
  }
  groups = checked;
  return true;
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QStringList& SecuritySettingsTables() {
  static const QStringList tables{QStringLiteral("USecurity"), QStringLiteral("GroupPermissions"),
                                  QStringLiteral("DefaultSecurityGroup")};
  return tables;
}

bool SecureNewItemGroupsOfRun(const daxLayer::ConnectionPtr& conn, int objectType, CLongVector& groups,
                              QString& refusal) {
  bool secured = false;
  daxLayer::NeedRead(
      conn, QStringLiteral("the security settings of new items"), SecuritySettingsTables(), [&](QString&) {
        // With security off the short circuit skips the check, leaving groups and refusal
        // untouched. The test sits inside the read so that a failure to learn the switch or the
        // user name is handled by NeedRead too.
        secured = !util::DataAccess().IsSecurityEnabled(conn) ||
                  SecureNewItemGroups(conn, objectType, util::DataAccess().GetCurrentUserName(conn), groups, refusal);
        // A refusal is also a completed read, so true is returned either way and the verdict
        // travels in secured.
        return true;
      });
  return secured;
}
