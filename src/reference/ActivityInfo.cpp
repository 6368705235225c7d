/*
 * Loads and saves one activity record, with ActivityKey choosing the row. Loading goes through a
 * stored procedure inside RunPersist, while saving edits a recordset under a savepoint and does
 * its own error handling. Both append to the caller's errorText; a save returns 0 when done, 2
 * when it failed with a refusal recorded for the connection, and otherwise 1.
 */
#include "reference/ActivityInfo.h"

#include "database/DaxLayer.h"
#include "database/PersistKeys.h"
#include "reference/RefPersist.h"

QString CActivityInfo::GetName() {
  Name = Name.trimmed();
  return Name;
}

int CActivityInfo::LoadFromDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const daxLayer::PersistBoundary boundary{
      .tag = "CActivityInfo::LoadFromDB - Failed to load Activity info from database. ",
      .catchAll = "Unknown error\n",
      .adoErrors = false,
      .savepoint = false};
  return daxLayer::RunPersist(conn, errorText, boundary, [&] {
    refpersist::RegisterReferenceProcedures();
    auto cmd = daxLayer::GetSPCommand(conn, QStringLiteral("spRET_Activity"));
    cmd->AppendParameter(QStringLiteral("@intActivity"), ActivityKey);
    auto rs = cmd->Execute();
    // Read into locals first, so a field that throws leaves the object's members as they were.
    int key = -1;
    bool heading = false;
    QString name;
    daxLayer::GetField(rs, QStringLiteral("ActivityKey"), key, -1);
    daxLayer::GetField(rs, QStringLiteral("IsHeading"), heading, false);
    daxLayer::GetField(rs, QStringLiteral("Name"), name, QString());
    ActivityKey = key;
    IsHeading = heading;
    Name = name;
  });
}

int CActivityInfo::SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  const QString heading = QStringLiteral("CActivityInfo::SaveToDB - Failed to save activity info to database.");
  // GetName also trims the member, so the object and the row end up with the same text.
  const QString name = GetName();
  try {
    daxLayer::CSavepoint savepoint(conn);
    auto rs = daxLayer::GetRecordsetPtr(conn, QStringLiteral("SELECT * FROM UActivityInfo WHERE ActivityKey = ?"),
                                        daxLayer::adLockOptimistic, {ActivityKey});
    // A key without a row is inserted under that same key; only a negative one is replaced. Key 0
    // gets no replacement and is turned away below.
    const bool isNew = ActivityKey < 0 || rs->IsEOF();
    if (isNew && ActivityKey < 0)
      ActivityKey = CPersist::NewRandomKey(conn, QStringLiteral("UActivityInfo"), QStringLiteral("ActivityKey"));
    if (ActivityKey <= 0) {
      errorText += heading + QStringLiteral("TARQ Error: Group key is less than 0");
      return 1;
    }
    if (isNew) {
      rs->AddNew();
      daxLayer::SetField(rs, QStringLiteral("ActivityKey"), ActivityKey);
    }
    daxLayer::SetField(rs, QStringLiteral("IsHeading"), IsHeading);
    daxLayer::SetField(rs, QStringLiteral("Name"), name);
    rs->Update();
    // Reached only after Update succeeds; an exception before it skips the release and destroys
    // the savepoint before the handler runs.
    savepoint.Release();
    return 0;
  } catch (const daxLayer::CAPIException& e) {
    errorText += heading + e.GetMessageString();
    if (refpersist::LastRefusal(conn) != refpersist::Refusal::None) return 2;
  } catch (...) {
    errorText += heading + QStringLiteral("Unknown error in CActivityGroupInfo::SaveToDB");
  }
  return 1;
}
