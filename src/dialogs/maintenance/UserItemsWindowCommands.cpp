/*
 * Supplies the import and export of user items with their windows as four callbacks. Each one
 * builds a modal dialog over the captured parent, runs it, and turns a cancel into an empty answer
 * or false. The two commands make a fresh set of callbacks per run and pass it on, so when each
 * question is asked is decided by the routine that receives them.
 */
#include "dialogs/maintenance/UserItemsWindowCommands.h"

#include <QFileDialog>

#include "dialogs/maintenance/ExportUserItemsDlg.h"
#include "dialogs/maintenance/XMLImportInstructionsDlg.h"
#include "util/FileText.h"
#include "windowbase/BrowseFileDialog.h"

namespace {

// Interchange and item data files.
constexpr int kFileTypes = FileTypeXml | FileTypeTarqData;

}  // namespace

UserItemsWindows MakeUserItemsWindows(QWidget* parent) {
  UserItemsWindows windows;
  // The callbacks hold the bare parent pointer, so the parent has to outlive them.
  windows.chooseImportFiles = [parent] {
    // The program's own file dialog: its detail columns (the dates) show whole.
    CBrowseFileDialog dialog(true, QString(), QString(), GetFileDialogFilter(kFileTypes, 1), parent);
    dialog.setWindowTitle(QStringLiteral("Open"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("&Open"));
    // Several files can be picked at once, which is why the answer is a list; an empty list means
    // cancelled.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted) return QStringList();
    return dialog.selectedFiles();
  };
  windows.askImportInstructions = [parent](const QString& path, bool textFile, CXMLImportInstructions& choices) {
    CXMLImportInstructionsDlg dialog(textFile, parent);
    int selection = 0;
    int matchMode = 0;
    // The choices travel both ways through one reference: their selection and match mode preset
    // the dialog, and they are overwritten only after OK, so Cancel leaves them as they came in.
    choices.GetChoices(selection, matchMode);
    dialog.SetChoices(selection, matchMode);
    dialog.SetFilePath(path);
    if (dialog.exec() != QDialog::Accepted) return false;
    choices = dialog.GetInstructions();
    return true;
  };
  windows.askExportInstructions = [parent](CExportUserItems& choices) {
    CExportUserItemsDlg dialog(parent);
    int selection = 0;
    int matchMode = 0;
    choices.GetChoices(selection, matchMode);
    dialog.SetChoices(selection, matchMode);
    if (dialog.exec() != QDialog::Accepted) return false;
    choices = dialog.Export();
    return true;
  };
  windows.chooseExportPath = [parent](const QString& proposed) {
    CBrowseFileDialog dialog(false, GetDefaultFileExtension(FileTypeTarqData), proposed,
                             GetFileDialogFilter(kFileTypes, 1), parent);
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.GetPathName();
  };
  return windows;
}

void RunImportUserItems(QWidget* parent) { useritems::ImportUserItems(MakeUserItemsWindows(parent)); }

void RunExportUserItems(QWidget* parent) { useritems::ExportUserItems(MakeUserItemsWindows(parent)); }
