#include "importexport/ImportRun.h"

#include <QFileInfo>

#include "app/CommandLine.h"
#include "app/UserRunScope.h"
#include "database/DaxConnection.h"
#include "database/DaxValues.h"
#include "database/PersistLocks.h"
#include "database/RunPageCache.h"
#include "database/StartupReads.h"
#include "database/Transaction.h"
#include "importexport/DocumentHost.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ImportLocks.h"
#include "importexport/ImportOperations.h"
#include "importexport/VardolinDoc.h"
#include "importexport/VardolinFile.h"
#include "platform/Prompt.h"
#include "reference/FieldInfo.h"
#include "reference/ReferenceLoaders.h"
#include "util/ProgressDisplay.h"

namespace {

// What the import's own statements read and write, for the line of a failure they met.
const QString kItemOfTheImport = QStringLiteral("an item of the import");

// The lines of the run are lost, and with them the run: said where it is seen, whatever the
// log's bound on standard error (where the reason stands already; a window gives it here).
void SayNothingImported(const CErrorLog& errorLog) {
  QString text = QStringLiteral(
      "The import was rolled back, nothing was imported: its error log could not take its "
      "lines.");
  if (!importexport::GetDocumentHost().IsCommandLineRun()) text += QLatin1Char(' ') + errorLog.LostLinesText();
  platform::ShowMessage(text, platform::PromptIcon::Error);
}

}  // namespace

void CImportRun::Run(const CVDCommandLine* commandLine, CIProgressDisplay* progress) {
  importexport::IDocumentHost& host = importexport::GetDocumentHost();
  CErrorLog& errorLog = Doc.GetErrorLog();
  // The error log's override was applied before the log was opened (RunImportExport): applied
  // again here it would undo a move to the default log.
  if (commandLine && !commandLine->ImportExportFile.isEmpty())
    Doc.SetImportExportFile(CommandLinePath(commandLine->ImportExportFile));
  const QString importFile = Doc.GetImportExportFile();
  const QString sourcePath = Doc.ResolvePath(importFile);
  // A FIFO or folder exists: opening it says why it cannot be read.
  if (importFile.isEmpty() || !QFileInfo::exists(sourcePath)) {
    errorLog.WriteLine(QStringLiteral("Fatal Error - Import source file %1 does not exist.").arg(importFile), 1);
    return;
  }

  // The whole file is read and checked before the database is touched.
  const QChar separator = Doc.GetSeparatorCharacter();
  const QChar qualifier = Doc.GetQualifierCharacter();
  // The same character cannot both separate fields and enclose them.
  if (separator == qualifier) {
    errorLog.WriteLine(QStringLiteral("Fatal Error - The field separator and the text qualifier are the same "
                                      "character (%1); the file cannot be split into fields.")
                           .arg(separator),
                       1);
    return;
  }
  CVardolinFile file(separator, qualifier);
  if (!file.OpenImportFile(sourcePath, Doc.GetSelectedFields(), Doc.GetFirstRowHeadings() != 0, errorLog)) return;
  if (progress) progress->SetRange(0, file.GetItemCount(), 1);
  // A column the import does not read is said once, not passed over without a word.
  CLongVector passedOver;
  for (const int key : Doc.GetSelectedFields())
    if (!ImportReadsField(Doc.GetOperation(), key)) passedOver.AddUnique(key);
  for (const int key : passedOver)
    errorLog.WriteLine(
        QStringLiteral("Warning: The field %1 (%2) is not read by this import; its column is passed over.")
            .arg(GetFieldInfo(key).GetFieldDesc())
            .arg(key),
        0);

  const daxLayer::ConnectionPtr conn = host.OpenDatabaseConnection();
  if (!conn) {
    errorLog.WriteDatabaseFailure(QStringLiteral("Fatal Error - Failed to open database connection."));
    return;
  }
  // From here on, whatever the run's statements meet is judged as its reads are: a failure of
  // the database stops the run with one line, and nothing of it is kept.
  const daxLayer::CRunStatements run(conn);
  const QString stopped = QStringLiteral("Fatal Error - The import failed and was rolled back: ");

  // A count that could not be read is no count of none: the run would go on beside users it
  // was never told of.
  int users = 0;
  try {
    daxLayer::NeedRead(conn, QStringLiteral("the other sessions on the database"), {QStringLiteral("ActiveUsers")},
                       [&](QString& error) { return CPersist::CountActiveUsers(conn, users, error) == 0; });
  } catch (const daxLayer::CDatabaseFailure& e) {
    errorLog.WriteDatabaseFailure(stopped + e.Line());
    return;
  }
  if (users > 0) {
    const QString warning =
        QStringLiteral(
            "There %1 currently %2 user%3 in the database.  If they are modifying the records being imported, this "
            "could cause data errors.  It is recommended that you have other users log out of the database before "
            "completing the import.\n")
            .arg(users == 1 ? QStringLiteral("is") : QStringLiteral("are"))
            .arg(users)
            .arg(users == 1 ? QString() : QStringLiteral("s"));
    if (host.IsCommandLineRun()) {
      errorLog.WriteLine(warning, 1);
      if (!host.GetIgnoreUsersSwitch()) {
        errorLog.WriteLine(QStringLiteral("Aborting import."), 1);
        return;
      }
    } else if (platform::AskYesNo(warning + QStringLiteral("\nContinue with the import anyway?  Select Yes to "
                                                           "continue, No to cancel."),
                                  platform::PromptAnswer::No, QString(),
                                  platform::PromptIcon::Warning) != platform::PromptAnswer::Yes) {
      return;
    }
  }

  // The products and suppliers the rows name, and the allergen groups, as the database holds
  // them now: another program, or Modify Database, may have changed them since they were read.
  QString listsError;
  if (!ReloadListsOthersChange(conn, listsError)) {
    errorLog.WriteLine(
        QStringLiteral("Fatal Error - The database's products, suppliers and allergen groups could not be read: %1")
            .arg(daxLayer::OneLineText(listsError)),
        1);
    return;
  }
  // What every new item asks about the user (owner, security switch, default groups) is read
  // once for the run and forgotten at its end, so the next run sees any change.
  CUserRunScope userRun;
  // SQLite keeps more of the tables' pages for the run, in proportion to the file.
  const daxLayer::CRunPageCache pageCache(conn, QFileInfo(sourcePath).size());
  int result = 1;
  bool leftExisting = false;
  try {
    // An import lands whole or not at all, whatever way the run leaves.
    daxLayer::CTransaction transaction(conn);
    const std::unique_ptr<ExportFormatOptions> options =
        BuildExportFormatOptions(separator, qualifier, false, 0,
                                 ExportPanelImage{Doc.ResolvePath(Doc.GetNutritionFactsFolder()),
                                                  Doc.GetNutritionFactsSuffix(), Doc.GetNutritionFactsFileType()});
    CImportOperations operations(Doc, conn, *options, file, progress);
    result = operations.Run(Doc.GetOperation());
    leftExisting = operations.LeftExistingItems();
    // A run whose lines no file took could not say what went wrong with which item: it keeps
    // nothing. Nor does one whose statements met a failure of the database on the way, caught
    // and gone on from or not (the giving back of its locks included): what it did after that
    // stands on nothing.
    if (result == 0 && !errorLog.LinesLost()) {
      operations.ItemLocks().ReleaseBeforeCommit();
      run.StopOnFailure(kItemOfTheImport);
      transaction.Commit();
    } else {
      transaction.Rollback();
    }
  } catch (const daxLayer::CAPIException& e) {
    if (errorLog.LinesLost()) return SayNothingImported(errorLog);
    // The transaction has been rolled back on the way out, or by the server that the connection
    // lost. A failure of the database is said as the start-up says one, and ends the run with
    // the status of one.
    if (const QString failure = daxLayer::RunFailureLine(e, run, kItemOfTheImport); !failure.isEmpty()) {
      errorLog.WriteDatabaseFailure(stopped + failure);
      return;
    }
    errorLog.WriteLine(stopped + daxLayer::OneLineText(e.GetMessageString()), 1);
    return;
  }
  if (errorLog.LinesLost()) return SayNothingImported(errorLog);
  // A run that stopped on a failure of the database (its connection gone, every later step
  // refused: the server rolled it back) says that, once.
  if (result != 0) {
    if (const QString failure = run.Failure(kItemOfTheImport); !failure.isEmpty()) {
      errorLog.WriteDatabaseFailure(stopped + failure);
      return;
    }
  }
  // The lines above name the item that stopped the run; the items before it went with it.
  if (result == 4)
    errorLog.WriteLine(QStringLiteral("The import was cancelled and rolled back: nothing of it was imported."), 1);
  else if (result != 0)
    errorLog.WriteLine(
        QStringLiteral("The import stopped at the error above and was rolled back: nothing of it was imported."), 1);
  // Items left as the document asked are said in warnings: the run succeeded, but not with every
  // item of the file, so the window shows no success.
  if (result == 0 && !host.IsCommandLineRun() && !errorLog.HasErrors() && !leftExisting)
    platform::ShowMessage(QStringLiteral("Import completed successfully."));
}
