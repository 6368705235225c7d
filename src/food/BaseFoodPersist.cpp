// Loading and saving of the base food's own rows.
#include "food/BaseFood.h"

// Loads nothing and ends with 1 on both paths. The signature is that of the definition in
// BaseFoodLoad.cpp, so a program can link only one of them.
int CBaseFood::LoadFromDB(const CQuantityMeasure&, const daxLayer::ConnectionPtr& conn, QString& errorText,
                          CIProgressDisplay*) {
  if (!conn) {
    errorText = QStringLiteral("No database connection");
    return 1;
  }
  errorText += QStringLiteral("Loading base foods is not available in this build. CBaseFood::LoadFromDB ");
  return 1;
}

// Writes nothing; callers must treat the item as unsaved.
int CBaseFood::SaveToDB(const daxLayer::ConnectionPtr& conn, QString& errorText) {
  if (!conn) {
    errorText = QStringLiteral("No database connection");
    return 1;
  }
  errorText += QStringLiteral("Saving base foods is not available in this build. CBaseFood::SaveToDB ");
  return 1;
}
