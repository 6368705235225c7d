#include "importexport/ExportRun.h"

#include "app/CommandLine.h"
#include "database/DaxConnection.h"
#include "database/DaxValues.h"
#include "database/StartupReads.h"
#include "database/Transaction.h"
#include "importexport/DocumentHost.h"
#include "importexport/ExportFile.h"
#include "importexport/ExportPreload.h"
#include "importexport/ExportSelection.h"
#include "importexport/FieldLists.h"
#include "importexport/UnreadOptions.h"
#include "importexport/VardolinDoc.h"
#include "label/PanelImages.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLoaders.h"
#include "settings/DataAccess.h"
#include "util/DateText.h"
#include "util/ProgressDisplay.h"

#include <QScopeGuard>
#include <exception>

using importexport::GetDocumentHost;

namespace {
// Items loaded ahead at a time: a few statements read the rows of all of them.
constexpr int kExportBatch = 100;
// What the export's own statements read, for the line of a failure they met.
const QString kItemOfTheExport = QStringLiteral("an item of the export");
}  // namespace

void CExportRun::AddVintrellomarkFields(CLongVector& fields) {
  for (const int key : {0, 1, 17, 18, 22, 60, 2, 3, 6}) fields.AddUnique(key);
}

QString CExportRun::BuildHeadingRow() const {
  const QChar q = Doc.GetQualifierCharacter();
  const QString separator(Doc.GetSeparatorCharacter());
  QString row;
  const CLongVector& fields = Doc.GetSelectedFields();
  const int count = fields.GetCount();
  for (int i = 0; i < count; ++i) {
    const QString heading = GetFieldHeading(fields.GetAt(i));
    if (heading.isEmpty()) continue;
    if (!q.isNull()) row += q;
    row += heading;
    if (!q.isNull()) row += q;
    if (i != count - 1) row += separator;
  }
  return row;
}

bool CExportRun::ApplyOverrides(const CVDCommandLine& commandLine) {
  const QString badDate = commandLine.BadOptionMessage();
  if (!badDate.isEmpty()) {
    Doc.GetErrorLog().WriteLine(QStringLiteral("Fatal Error - ") + badDate, 1);
    return false;
  }
  if (!commandLine.ImportExportFile.isEmpty()) Doc.SetImportExportFile(CommandLinePath(commandLine.ImportExportFile));
  // The error log's override was applied before the log was opened (RunImportExport): applied
  // again here it would undo a move to the default log.
  struct DateOverride {
    const QString& text;
    void (CVardolinDoc::*setDate)(const SYSTEMTIME&);
    void (CVardolinDoc::*setUse)(int);
  };
  const DateOverride dates[] = {
      {commandLine.CreationFrom, &CVardolinDoc::SetCreationFrom, &CVardolinDoc::SetUseCreationDates},
      {commandLine.CreationTo, &CVardolinDoc::SetCreationTo, &CVardolinDoc::SetUseCreationDates},
      {commandLine.ModifiedFrom, &CVardolinDoc::SetModifiedFrom, &CVardolinDoc::SetUseModifiedDates},
      {commandLine.ModifiedTo, &CVardolinDoc::SetModifiedTo, &CVardolinDoc::SetUseModifiedDates},
  };
  for (const DateOverride& d : dates) {
    if (d.text.isEmpty()) continue;
    (Doc.*d.setDate)(ParseDateText(d.text));
    (Doc.*d.setUse)(1);
  }
  if (!commandLine.UserCode.isEmpty()) {
    Doc.SetUserCode(commandLine.UserCode);
    Doc.SetSelectionMethod(3);
  }
  if (!commandLine.KeyFile.isEmpty()) Doc.SetKeyFile(CommandLinePath(commandLine.KeyFile));
  if (!commandLine.NutritionFacts.isEmpty()) Doc.SetNutritionFactsFolder(CommandLinePath(commandLine.NutritionFacts));
  return true;
}

void CExportRun::Run(const CVDCommandLine* commandLine, CIProgressDisplay* progress) {
  CErrorLog& errorLog = Doc.GetErrorLog();
  if (GetDocumentHost().GetVintrellomarkMode()) {
    CLongVector fields = Doc.GetSelectedFields();
    AddVintrellomarkFields(fields);
    Doc.SetSelectedFields(fields);
  }
  WarnedFields.clear();
  if (commandLine) {
    if (!ApplyOverrides(*commandLine)) return;
    LogUnreadOptions(Doc, *commandLine);
  }

  // Write mode 1 appends; every other mode replaces the file. Either reaches the file only once
  // the export is complete: a run that fails before its end leaves the file as it was, and its
  // panel images too.
  PanelImages.clear();
  const auto dropPanels = qScopeGuard([this] { DropPanelImages(); });
  CExportFile file;
  // What happened to the file's own bytes (a killed run's cut line taken back, the user's last
  // line given its line end, the previous bytes kept while a copy writes over them) is said in
  // warning lines. What each settling of killed runs' leftovers says again (a record it does not
  // act on, said at the start-up and at each step that settles) is said once in the run.
  file.SetNotice([&errorLog, said = Doc.RunLogNoticeSaid()](const QString& line) mutable {
    if (said.contains(line)) return;
    said << line;
    errorLog.WriteLine(line, 0);
  });
  file.SetLinesKept([&errorLog] { return !errorLog.LinesLost(); });
  QString why;
  const bool appending = Doc.GetWriteMode() == 1;
  // The export's lines start on a line of their own.
  file.SetEndsLastLine(appending);
  if (!file.Open(Doc.ResolvePath(Doc.GetImportExportFile()), appending, why)) {
    errorLog.WriteLine(QStringLiteral("Fatal Error - Failed to open export destination file for reason: %1").arg(why),
                       1);
    return;
  }
  const daxLayer::ConnectionPtr conn = util::DataAccess().OpenDatabaseConnection();
  if (!conn) {
    file.Discard();
    errorLog.WriteDatabaseFailure(QStringLiteral("Fatal Error - Failed to open database connection."));
    return;
  }
  // From here on, whatever the run's statements meet is judged as its reads are: a failure of
  // the database stops the run with one line, and its file is left as it was.
  const daxLayer::CRunStatements run(conn);

  bool cancelled = false;
  const auto stop = [&](const QString& reason, bool databaseFailed = false) {
    file.Discard();
    const QString line = QStringLiteral("Fatal Error - The export failed and its file was left as it was: ") +
                         daxLayer::OneLineText(reason);
    if (databaseFailed)
      errorLog.WriteDatabaseFailure(line);
    else
      errorLog.WriteLine(line, 1);
  };
  // A heading row that names fewer columns than its lines hold would have whoever reads it by
  // its headings take one column for another.
  if (Doc.GetFirstRowHeadings()) {
    for (int key : Doc.GetSelectedFields()) {
      if (!GetFieldHeading(key).isEmpty()) continue;
      stop(QStringLiteral("the field %1 has no heading to name its column.").arg(key));
      return;
    }
  }
  try {
    // One transaction that only reads, for the selection and every item: the file shows the
    // database as it was when the run began, and the run waits for no writer beside it (on
    // SQLite it takes no write lock).
    daxLayer::CTransaction reading(conn, daxLayer::CTransaction::ReadOnly);
    // The products, suppliers and allergen groups that the fields name, as the database holds
    // them now: another program, or Modify Database, may have changed them since they were read.
    QString listsError;
    if (!ReloadListsOthersChange(conn, listsError)) {
      stop(listsError);
      return;
    }
    if (!SelectDuringRun(conn, commandLine != nullptr)) {
      file.Discard();
      return;
    }
    if (Doc.GetFirstRowHeadings()) file.WriteTextLine(BuildHeadingRow());
    cancelled = WriteItems(conn, file, progress);
    // A line of the file that stands on a read that failed on the way (caught and gone on from
    // or not) is no line to keep.
    run.StopOnFailure(kItemOfTheExport);
  } catch (const daxLayer::CAPIException& e) {
    // A connection that is gone, a database that cannot be read, a read it refused: nothing
    // further could be read, and it is said as the start-up says it.
    if (const QString failure = daxLayer::RunFailureLine(e, run, kItemOfTheExport); !failure.isEmpty())
      stop(failure, true);
    else
      stop(e.GetMessageString());
    return;
  } catch (const std::exception& e) {
    stop(QString::fromLocal8Bit(e.what()));
    return;
  }
  // A run whose lines no file took could not say which items it left out: its file is not kept
  // (said where it is seen, whatever the log's bound on standard error). So too the lines said
  // as the file is written in its last step, which reaches the file only once they are kept.
  const auto linesLost = [&] {
    QString text = QStringLiteral(
        "The export failed and its file was left as it was: its error log could not take "
        "its lines.");
    if (!commandLine) text += QLatin1Char(' ') + errorLog.LostLinesText();
    platform::ShowMessage(text, platform::PromptIcon::Error);
  };
  if (errorLog.LinesLost()) {
    file.Discard();
    linesLost();
    return;
  }
  // A write that failed leaves the previous file in place; what was written stays otherwise.
  QString reason;
  const bool finished = file.Finish(reason);
  if (errorLog.LinesLost()) {
    linesLost();
    return;
  }
  if (!finished)
    errorLog.WriteLine(
        QStringLiteral("Fatal Error - Failed to write export destination file for reason: %1").arg(reason), 1);
  else
    PutPanelImages();
  if (!commandLine && !errorLog.HasErrors() && !cancelled)
    platform::ShowMessage(QStringLiteral("Export completed successfully."), platform::PromptIcon::Information);
}

void CExportRun::PutPanelImages() {
  for (auto& [recipe, parked] : PanelImages) {
    const QString path = parked.Path();
    QString why;
    if (parked.Put(why)) continue;
    const QString text = recipe + QStringLiteral(" : ") + label::kPanelSaveFailed + why + QLatin1Char(' ') +
                         label::kPanelNotExported + path;
    Doc.SetLastMessage(text, 48);
    Doc.GetErrorLog().WriteLine(text, 1);
  }
  PanelImages.clear();
}

void CExportRun::DropPanelImages() {
  if (PanelImages.empty()) return;
  QStringList names;
  for (auto& [recipe, parked] : PanelImages) {
    names << QStringLiteral("\"%1\"").arg(parked.Path());
    parked.Drop();
  }
  const bool one = names.size() == 1;
  Doc.GetErrorLog().WriteLine(
      QStringLiteral("Warning - The export failed, so %1 it drew %2 not put in place: %3 %4 what %5 held before the "
                     "run (or %6 not there, as before it).")
          .arg(one ? QStringLiteral("the panel image") : QStringLiteral("the %1 panel images").arg(names.size()),
               one ? QStringLiteral("was") : QStringLiteral("were"),
               (one ? QStringLiteral("the file ") : QStringLiteral("the files ")) + names.join(QStringLiteral(", ")),
               one ? QStringLiteral("keeps") : QStringLiteral("keep"),
               one ? QStringLiteral("it") : QStringLiteral("they"), one ? QStringLiteral("is") : QStringLiteral("are")),
      0);
  PanelImages.clear();
}

bool CExportRun::SelectDuringRun(const daxLayer::ConnectionPtr& conn, bool unattended) {
  // The run's selection logs a failure too: the log is where an unattended user finds why
  // nothing was exported.
  CProxyBaseFoodList& selectedItems = Doc.GetSelectedItems();
  // An interactive run exports what the window selected; when that found nothing, perhaps
  // because it failed (a key file that is missing), it is made again here, so that a failure
  // becomes an error line of the log instead of an empty file reported as a success.
  if (!unattended && selectedItems.GetCount() != 0) return true;
  CExportSelection selection(Doc, true, conn);
  selection.Select(selectedItems);
  // A selection that failed, unlike one that found nothing, writes no file: the last good
  // export stays.
  return !selection.StoppedOnFailure();
}

bool CExportRun::WriteItems(const daxLayer::ConnectionPtr& conn, CExportFile& file, CIProgressDisplay* progress) {
  CProxyBaseFoodList& selectedItems = Doc.GetSelectedItems();
  const int count = selectedItems.GetCount();
  if (progress) {
    progress->SetRange(0, count, 1);
    progress->PushTitle(QString());
  }
  // The items are loaded a batch ahead of their lines.
  importexport::CExportPreload batch;
  const int objectType = ExportObjectType(Doc.GetOperation());
  for (int i = 0; i < count; ++i) {
    if (i % kExportBatch == 0) {
      QList<ObjectKey> keys;
      for (int k = i; k < count && k < i + kExportBatch; ++k) {
        CProxyBaseFood ahead;
        selectedItems.GetAt(k, ahead);
        keys << ahead.GetObjectKey();
      }
      if (objectType != 0) batch.Load(conn, objectType, keys);
      // A batch that met a failure of the database is no batch to write from.
      if (conn->DatabaseFailed()) throw daxLayer::CAPIException(conn->DatabaseFailureText());
    }
    CProxyBaseFood row;
    selectedItems.GetAt(i, row);
    if (ExportItem(conn, row.GetObjectKey(), &batch, file, progress) == 4) return true;
    if (file.Failed()) break;
    if (progress) {
      if (progress->CheckCancel(row.GetName())) return true;
      progress->StepIt();
    }
  }
  return false;
}
