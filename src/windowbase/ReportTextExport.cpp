/*
 * Delivers report text to the clipboard, to a text file or to both. ExportReportSections leads
 * through the rest: the document type names a view class, the dialog gives the destinations and
 * the path, the view of that class appends its text, and CopyTextToClipboard and WriteTextFile
 * carry it out. Those two show their own failures, so a caller needs their result only to decide
 * what follows.
 */
#include "windowbase/ReportTextExport.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

#include "app/ItemPathText.h"
#include "app/TARQDocument.h"
#include "importexport/ExportFile.h"
#include "platform/Prompt.h"
#include "util/FileText.h"
#include "windowbase/ExportFileDialog.h"
#include "windowbase/ReportViewLookup.h"
#include "windowbase/TARQView.h"

namespace windowbase {

namespace {

const QString kReportTextLineEnd = QStringLiteral("\r\n");

// The path with the extension of its file name replaced by ".txt", or ".txt" appended.
QString WithTextExtension(const QString& path) {
  // Only the last extension goes, along with its dot: "apple.v2.doc" loses four characters and
  // becomes "apple.v2.txt", while "apple" becomes "apple.txt".
  const QString suffix = QFileInfo(path).suffix();
  return (suffix.isEmpty() ? path : path.chopped(suffix.size() + 1)) + QStringLiteral(".txt");
}

}  // namespace

bool WriteTextFile(const QString& text, const QString& path) {
  CExportFile file;
  QString why;
  // The steps run in this order and the first failure skips the rest. Finish counts too: text that
  // was written but not finished is discarded and reported as a failure. The reason in `why` is
  // not shown; the message names the path.
  if (file.Open(path, false, why) && file.WriteText(text) && file.Finish(why)) return true;
  file.Discard();
  ShowWriteFailure(path);
  return false;
}

void ShowWriteFailure(const QString& path) {
  platform::ShowMessage(QStringLiteral("Could not write data to %1.").arg(path), platform::PromptIcon::Warning);
}

void ShowExportDone() {
  platform::ShowMessage(QStringLiteral("Export completed successfully"), platform::PromptIcon::Information);
}

bool CopyTextToClipboard(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) {
    platform::ShowMessage(QStringLiteral("Failed to copy data to clipboard."), platform::PromptIcon::Warning);
    return false;
  }
  clipboard->setText(text);
  return true;
}

bool ConfirmReplaceFile(const QString& path) {
  const QFileInfo file(path);
  if (!file.exists() || !file.isWritable()) return true;
  return platform::AskYesNo(QStringLiteral("%1 already exists. Do you want to replace it?").arg(path),
                            platform::PromptAnswer::No, QString(),
                            platform::PromptIcon::Warning) == platform::PromptAnswer::Yes;
}

// The name serves as the search key for FindViewOfClass, and an empty one ends the export before
// the dialog opens.
QString ReportViewClassOf(int documentType) {
  switch (documentType) {
    case 1:
      return QStringLiteral("CIngredientReportView");
    case 2:
      return QStringLiteral("CRecipeReportView");
    case 3:
      return QStringLiteral("CPersonReportView");
    default:
      return QString();
  }
}

void ExportReportSections(CTARQDocument& document) {
  const int type = document.GetDocumentType();
  const QString viewClass = ReportViewClassOf(type);
  if (viewClass.isEmpty()) return;

  CExportFileDialog dialog(type, QStringLiteral("Export Report Sections"), QString(),
                           itempath::GetValidFileName(document.GetItemName()),
                           GetFileDialogFilter(FileTypeAll, 0) + GetFileDialogFilter(FileTypeText, 0));
  // An OK that the dialog does not accept brings it up again; any other result ends the command
  // with nothing exported.
  do {
    if (dialog.DoModal() != CExportFileDialog::kOK) return;
  } while (!dialog.IsAccepted());

  // A set of bits: the clipboard and the text file may both be chosen, and each is tested on its
  // own below.
  const int destinations = dialog.GetExportFlags();
  QString text;
  if (destinations != 0)
    if (CTARQView* view = FindViewOfClass(document, viewClass)) {
      view->AppendExportText(text);
      // The closing line end is added only to text that exists, so an empty report stays empty.
      if (!text.isEmpty()) text += kReportTextLineEnd;
    }

  // The clipboard comes first, so a refusal to replace the file below still leaves the text
  // copied.
  if (destinations & CExportFileDialog::kClipboard) CopyTextToClipboard(text);
  if (destinations & CExportFileDialog::kTextFile) {
    const QString path = WithTextExtension(dialog.GetPathName());
    // The dialog asked about the file its own rule names; another one must not be replaced
    // without asking too.
    if (path != dialog.GetTextFilePath() && !ConfirmReplaceFile(path)) return;
    // The message of success belongs to the file alone; a copy to the clipboard succeeds silently.
    if (WriteTextFile(text, path)) ShowExportDone();
  }
}

}  // namespace windowbase
