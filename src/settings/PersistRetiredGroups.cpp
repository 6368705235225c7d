/*
 * Reads the child keys of one parent group and appends them to the caller's text as a
 * comma-separated list.
 */
#include "settings/PersistRetiredGroups.h"

namespace CPersist {

int LoadDefaultRetiredGroupsString(const daxLayer::ConnectionPtr& conn, QString& text, QString& errorText) {
  return daxLayer::RunPersist(conn, errorText, {.tag = " CPersist::LoadDefaultRetiredGroupsString "}, [&] {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn, QStringLiteral("SELECT ChildKey FROM UBaseFoodGroupTree WHERE ParentKey = ?"), {kRetiredGroupsParent});
    // Collected apart from text, so a failure part way through the rows leaves the caller's text
    // as it was.
    QString keys;
    for (; !rs->IsEOF(); rs->MoveNext()) {
      int key = -1;
      daxLayer::GetField(rs, QStringLiteral("ChildKey"), key, -1);
      if (!keys.isEmpty()) keys += QLatin1Char(',');
      keys += QString::number(key);
    }
    if (keys.isEmpty()) return;
    if (!text.isEmpty()) text += QLatin1Char(',');
    text += keys;
  });
}

}  // namespace CPersist
