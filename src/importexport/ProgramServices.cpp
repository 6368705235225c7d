#include "importexport/ProgramServices.h"

#include "app/TARQApp.h"
#include "database/DaxConnection.h"
#include "database/StartupReads.h"
#include "importexport/FieldLists.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"

namespace importexport {

bool BuildProgramFieldLists(CTARQApp& app) {
  // The start-up's reference lists hold the field catalogue already, unless it could not be
  // read then (a load that fails leaves the list empty).
  if (GetFieldInfoCount() == 0) {
    const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
    // Without the catalogue no field has a heading or a reader: nothing can run.
    daxLayer::CStartupReads reads(conn);
    if (!reads.Read(QStringLiteral("the field information"), {QStringLiteral("UFieldInfo")},
                    [&](QString& error) { return LoadFieldInfoList(conn, error); })) {
      platform::ShowMessage(QStringLiteral("The program cannot start: ") + reads.FailureText(),
                            platform::PromptIcon::Error);
      return false;
    }
  }
  ::BuildFieldLists();
  return true;
}

}  // namespace importexport
