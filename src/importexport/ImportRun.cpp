// The import run: the delimited import file read into items, the users check and the import
// operations in one transaction.
#include "importexport/VardolinDoc.h"

void CVardolinDoc::RunImport(const CVDCommandLine* /*commandLine*/, CIProgressDisplay* /*progress*/) {
  // Until the import operations are built, a run says so and counts as failed.
  ErrorLog.WriteLine(QStringLiteral("Fatal Error - Importing is not available in this version of the program."), 1);
}
