#include "importexport/ProgramServices.h"

#include "app/TARQApp.h"
#include "importexport/FieldLists.h"
#include "reference/ReferenceLoaders.h"

namespace importexport {

bool BuildProgramFieldLists(CTARQApp& app) {
  const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
  QString error;
  if (!conn || !LoadFieldInfoList(conn, error)) return false;
  ::BuildFieldLists();
  return true;
}

}  // namespace importexport
