/*
 * Rebuilds a stale list's groups over a connection opened for that purpose.
 */
#include "app/HACCPSelectionService.h"

#include "app/MaintenancePageServices.h"
#include "app/TARQApp.h"
#include "reference/HACCPInfo.h"

namespace haccp {

bool RebuildGroups(CSelectedHACCPsList& list) {
  // Tested before the connection is opened, so a list that is up to date succeeds even without an
  // application.
  if (!list.AreGroupsStale()) return true;
  CTARQApp* app = CTARQApp::GetApp();
  const daxLayer::ConnectionPtr conn = app ? app->OpenDatabaseConnection() : nullptr;
  if (!conn) return false;
  return list.BuildGroups(conn);
}

bool RebuildGroupsOrReport(CSelectedHACCPsList& list) {
  if (RebuildGroups(list)) return true;
  maintenance::ReportNoConnection();
  return false;
}

}  // namespace haccp
