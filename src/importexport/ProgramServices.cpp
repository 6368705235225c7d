#include "importexport/ProgramServices.h"

#include "app/TARQApp.h"
#include "importexport/ExportLabel.h"
#include "importexport/FieldLists.h"
#include "reference/ReferenceLoaders.h"

namespace importexport {

void InstallProgramServices() { SetExportLabelMaker(MakeRecipeExportLabel); }

void RemoveProgramServices() { SetExportLabelMaker(nullptr); }

bool BuildProgramFieldLists(CTARQApp& app) {
  const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
  QString error;
  if (!conn || !LoadFieldInfoList(conn, error)) return false;
  ::BuildFieldLists();
  return true;
}

}  // namespace importexport
