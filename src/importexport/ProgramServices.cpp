#include "importexport/ProgramServices.h"

#include "app/TARQApp.h"
#include "importexport/FieldLists.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"

namespace importexport {

bool BuildProgramFieldLists(CTARQApp& app) {
  // The start-up's reference lists hold the field catalogue already, unless it could not be
  // read then (a load that fails leaves the list empty).
  if (GetFieldInfoCount() == 0) {
    const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
    QString error;
    if (!conn || !LoadFieldInfoList(conn, error)) return false;
  }
  ::BuildFieldLists();
  return true;
}

}  // namespace importexport
