// The export run: the command-line overrides, the destination file, the heading row, the
// selection and the export of each selected item.
#include "importexport/VardolinDoc.h"

void CVardolinDoc::RunExport(const CVDCommandLine* commandLine, CIProgressDisplay* /*progress*/) {
  if (commandLine && !ApplyExportOverrides(*commandLine)) return;
  // Until the export operations are built, a run says so and counts as failed.
  ErrorLog.WriteLine(QStringLiteral("Fatal Error - Exporting is not available in this version of the program."), 1);
}
