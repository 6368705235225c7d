/*
 * Answers the documents' questions by running a dialog or a message over the active window. The
 * Save As and audit methods share one pattern: the reference arguments are written only after the
 * dialog was accepted, so a cancel leaves the caller's values as they were.
 */
#include "dialogs/editing/WindowDocumentChoices.h"

#include <QApplication>

#include "app/BaseFoodDocument.h"
#include "app/ItemSaveServices.h"
#include "dialogs/editing/AuditTrailDialog.h"
#include "dialogs/editing/BaseFoodSaveAsDialog.h"
#include "dialogs/editing/ItemSheetEditor.h"
#include "dialogs/editing/PersonSaveAsDialog.h"
#include "food/BaseFoodInterface.h"
#include "platform/FileChoice.h"
#include "platform/Prompt.h"

namespace editing {

int CWindowDocumentChoices::ShowSaveAsDialog(CBaseFoodInterface& item, QString& newName, int productKey,
                                             int supplierKey, int&) {
  // A name passed in takes precedence as the proposal; an empty one falls back to the item's
  // present name.
  CBaseFoodSaveAsDialog dialog(newName.isEmpty() ? item.GetName() : newName, supplierKey, productKey,
                               QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return kChoiceCancel;
  newName = dialog.GetName();
  return kChoiceOk;
}

int CWindowDocumentChoices::ShowPersonSaveAsDialog(QString& firstName, QString& lastName) {
  // The names passed in are the dialog's starting values, and the same variables receive the
  // result.
  CPersonSaveAsDialog dialog(firstName, lastName, QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return kChoiceCancel;
  firstName = dialog.GetFirstName();
  lastName = dialog.GetLastName();
  return kChoiceOk;
}

int CWindowDocumentChoices::ShowAuditEntryDialog(CBaseFoodInterface& item, QString& comment) {
  CAuditTrailDialog dialog(item, itemservices::CurrentUserName(), QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return kChoiceCancel;
  comment = dialog.GetComment();
  return kChoiceOk;
}

QString CWindowDocumentChoices::ChooseDiskFile(const QString& proposedName, const QString& defaultExtension,
                                               const QString& filter) {
  return platform::FileChoices()
      .Choose(platform::FileChoiceRequest::Save(QStringLiteral("Save As"), proposedName, filter, defaultExtension))
      .path;
}

int CWindowDocumentChoices::EditNewItem(CBaseFoodDocument& document, int startPage) {
  CBaseFoodInterface* item = document.GetBaseFood();
  // A document without an item has nothing to edit and counts as cancelled.
  if (!item) return kChoiceCancel;
  // The sheet's own result is passed on unchanged as the choice.
  return CItemSheetEditor::Instance().ShowSheet(*item, true, startPage, QApplication::activeWindow());
}

bool CWindowDocumentChoices::EditLabelSettings(CLabelInterface&, bool, const QString&) {
  // The label is not touched; the false result tells the caller that no settings were made.
  platform::ShowMessage(QLatin1String(kNewLabelDeclined), platform::PromptIcon::Information);
  return false;
}

}  // namespace editing
