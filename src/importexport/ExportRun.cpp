// The export run: the command-line overrides, the destination file, the heading row, the
// selection and the export of each selected item.

#include "database/DaxConnection.h"
#include "importexport/DocumentHost.h"
#include "importexport/ExportFile.h"
#include "importexport/ExportPreload.h"
#include "importexport/FieldLists.h"
#include "importexport/VardolinDoc.h"
#include "platform/Prompt.h"
#include "settings/AppContext.h"
#include "util/ProgressDisplay.h"

using importexport::GetDocumentHost;

namespace {
// Items loaded ahead at a time: a few statements read the rows of all of them.
constexpr int kExportBatch = 100;
}  // namespace

void CVardolinDoc::AddVintrellomarkFields(CLongVector& fields) const {
  for (const int key : {0, 1, 17, 18, 22, 60, 2, 3, 6}) fields.AddUnique(key);
}

QString CVardolinDoc::BuildHeadingRow() const {
  const QChar q = GetQualifierCharacter();
  const QString separator(GetSeparatorCharacter());
  QString row;
  const int count = SelectedFields.GetCount();
  for (int i = 0; i < count; ++i) {
    const QString heading = GetFieldHeading(SelectedFields.GetAt(i));
    if (heading.isEmpty()) continue;
    if (!q.isNull()) row += q;
    row += heading;
    if (!q.isNull()) row += q;
    if (i != count - 1) row += separator;
  }
  return row;
}

void CVardolinDoc::RunExport(const CVDCommandLine* commandLine, CIProgressDisplay* progress) {
  if (GetDocumentHost().GetVintrellomarkMode()) AddVintrellomarkFields(SelectedFields);
  ExportRunning = true;
  WarnedFields.clear();
  struct RunEnd {
    bool& running;
    ~RunEnd() { running = false; }
  } runEnd{ExportRunning};

  if (commandLine) {
    if (!ApplyExportOverrides(*commandLine)) return;
    SelectExportItems(SelectedItems);
  } else if (SelectedItems.GetCount() == 0) {
    // The selection made as the window opened found nothing, perhaps because it failed (a key
    // file that is missing): made again during the run, a failure becomes an error line of the
    // log instead of an empty file reported as a success.
    SelectExportItems(SelectedItems);
  }

  // Write mode 1 appends; every other mode replaces the file, and only once it is complete.
  CExportFile file;
  QString why;
  if (!file.Open(ResolvePath(ImportExportFile), WriteMode == 1, why)) {
    ErrorLog.WriteLine(QStringLiteral("Fatal Error - Failed to open export destination file for reason: %1").arg(why),
                       1);
    return;
  }
  // A write that failed leaves the previous file in place; what was written stays otherwise.
  const auto finish = [&] {
    QString reason;
    if (!file.Finish(reason))
      ErrorLog.WriteLine(
          QStringLiteral("Fatal Error - Failed to write export destination file for reason: %1").arg(reason), 1);
  };
  if (FirstRowHeadings) file.WriteTextLine(BuildHeadingRow());

  const daxLayer::ConnectionPtr conn = util::GetAppContext().OpenDatabaseConnection();
  if (!conn) {
    ErrorLog.WriteLine(QStringLiteral("Fatal Error - Failed to open database connection."), 1);
    finish();
    return;
  }

  const int count = SelectedItems.GetCount();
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
  const int objectType = ExportObjectType(Operation);
  for (int i = 0; i < count; ++i) {
    if (i % kExportBatch == 0) {
      QList<ObjectKey> keys;
      for (int k = i; k < count && k < i + kExportBatch; ++k) {
        CProxyBaseFood ahead;
        SelectedItems.GetAt(k, ahead);
        keys << ahead.GetObjectKey();
      }
      if (objectType != 0) batch.Load(conn, objectType, keys);
    }
    CProxyBaseFood row;
    SelectedItems.GetAt(i, row);
    if (ExportItem(conn, row.GetObjectKey(), file, progress) == 4) {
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
  if (!commandLine && !ErrorLog.HasErrors() && !cancelled)
    platform::ShowMessage(QStringLiteral("Export completed successfully."), platform::PromptIcon::Information);
}
