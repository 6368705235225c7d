#include "importexport/ExportRun.h"

#include "app/CommandLine.h"
#include "database/DaxConnection.h"
#include "importexport/DocumentHost.h"
#include "importexport/ExportFile.h"
#include "importexport/ExportPreload.h"
#include "importexport/ExportSelection.h"
#include "importexport/FieldLists.h"
#include "importexport/UnreadOptions.h"
#include "importexport/VardolinDoc.h"
#include "platform/Prompt.h"
#include "settings/DataAccess.h"
#include "util/DateText.h"
#include "util/ProgressDisplay.h"

using importexport::GetDocumentHost;

namespace {
// Items loaded ahead at a time: a few statements read the rows of all of them.
constexpr int kExportBatch = 100;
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
  const QString badDate = commandLine.BadDateMessage();
  if (!badDate.isEmpty()) {
    Doc.GetErrorLog().WriteLine(QStringLiteral("Fatal Error - ") + badDate, 1);
    return false;
  }
  if (!commandLine.ImportExportFile.isEmpty()) Doc.SetImportExportFile(CommandLinePath(commandLine.ImportExportFile));
  if (!commandLine.ErrorLogFile.isEmpty()) Doc.SetErrorLogFile(CommandLinePath(commandLine.ErrorLogFile));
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

  // The run's selection logs a failure too: the log is where an unattended user finds why
  // nothing was exported.
  CProxyBaseFoodList& selectedItems = Doc.GetSelectedItems();
  if (commandLine) {
    if (!ApplyOverrides(*commandLine)) return;
    LogUnreadOptions(Doc, *commandLine);
    CExportSelection(Doc, true).Select(selectedItems);
  } else if (selectedItems.GetCount() == 0) {
    // The selection made as the window opened found nothing, perhaps because it failed (a key
    // file that is missing): made again during the run, a failure becomes an error line of the
    // log instead of an empty file reported as a success.
    CExportSelection(Doc, true).Select(selectedItems);
  }

  // Write mode 1 appends; every other mode replaces the file, and only once it is complete.
  CExportFile file;
  QString why;
  if (!file.Open(Doc.ResolvePath(Doc.GetImportExportFile()), Doc.GetWriteMode() == 1, why)) {
    errorLog.WriteLine(QStringLiteral("Fatal Error - Failed to open export destination file for reason: %1").arg(why),
                       1);
    return;
  }
  // A write that failed leaves the previous file in place; what was written stays otherwise.
  const auto finish = [&] {
    QString reason;
    if (!file.Finish(reason))
      errorLog.WriteLine(
          QStringLiteral("Fatal Error - Failed to write export destination file for reason: %1").arg(reason), 1);
  };
  if (Doc.GetFirstRowHeadings()) file.WriteTextLine(BuildHeadingRow());

  const daxLayer::ConnectionPtr conn = util::DataAccess().OpenDatabaseConnection();
  if (!conn) {
    errorLog.WriteLine(QStringLiteral("Fatal Error - Failed to open database connection."), 1);
    finish();
    return;
  }

  const int count = selectedItems.GetCount();
  if (progress) {
    progress->SetRange(0, count, 1);
    progress->PushTitle(QString());
  }
  bool cancelled = false;
  // One read transaction: the file shows the database as it was when the run began, and
  // SQLite takes its read lock once instead of once per statement.
  conn->BeginTrans();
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
    }
    CProxyBaseFood row;
    selectedItems.GetAt(i, row);
    if (ExportItem(conn, row.GetObjectKey(), &batch, file, progress) == 4) {
      cancelled = true;
      break;
    }
    if (file.Failed()) break;
    if (progress) {
      if (progress->CheckCancel(row.GetName())) {
        cancelled = true;
        break;
      }
      progress->StepIt();
    }
  }
  conn->RollbackTrans();
  finish();
  if (!commandLine && !errorLog.HasErrors() && !cancelled)
    platform::ShowMessage(QStringLiteral("Export completed successfully."), platform::PromptIcon::Information);
}
