/*
 * Reads one record per key from the database and turns the records into a comma-separated line of
 * names. The overload without a connection argument obtains one from the application and passes it
 * to the reader. A key that cannot be read keeps its place in the result, so the joining step can
 * still show it.
 */
#include "app/GroupRecords.h"

#include "app/ErrorHandler.h"
#include "app/MaintenancePageServices.h"
#include "app/TARQApp.h"
#include "reference/GroupInfo.h"
#include "util/LongVector.h"

namespace groupservices {

std::vector<GroupRecord> LoadGroupRecords(const daxLayer::ConnectionPtr& conn, const CLongVector& keys) {
  std::vector<GroupRecord> records;
  records.reserve(static_cast<size_t>(keys.GetCount()));
  for (int i = 0; i < keys.GetCount(); ++i) {
    GroupRecord record;
    record.key = keys.GetAt(i);
    CBaseFoodGroupInfo info;
    info.SetKey(record.key);
    // A key without a row reads as no group (key -1) rather than as a failure.
    record.status = info.LoadFromDB(conn, record.errorText);
    record.loaded = record.status == 0 && info.GetKey() == record.key;
    record.name = info.GetName();
    record.groupType = info.GetGroupType();
    records.push_back(std::move(record));
  }
  return records;
}

QString JoinGroupNames(const std::vector<GroupRecord>& records, int leftOutType) {
  QStringList names;
  for (const GroupRecord& record : records) {
    // This test comes first, so an unread record is shown whatever its type: with leftOutType 5,
    // an unread key 7, "Nuts" of type 5 and "Soups" of type 1 give "Undefined Group: 7, Soups".
    if (!record.loaded)
      names << QStringLiteral("Undefined Group: %1").arg(record.key);
    else if (record.groupType != leftOutType)
      names << record.name;
  }
  return names.join(QStringLiteral(", "));
}

bool LoadGroupRecords(const CLongVector& keys, std::vector<GroupRecord>& records) {
  records.clear();
  CTARQApp* app = CTARQApp::GetApp();
  const daxLayer::ConnectionPtr conn = app ? app->OpenDatabaseConnection() : nullptr;
  if (!conn) {
    // Without an application (tools and tests) nothing is shown.
    if (app) {
      app->GetErrorHandler().Clear();
      maintenance::ReportNoConnection();
    }
    return false;
  }
  records = LoadGroupRecords(conn, keys);
  return true;
}

}  // namespace groupservices
