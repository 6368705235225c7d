#pragma once
// The item documents' choices answered by windows: the Save As dialogs, the New Audit Entry
// dialog, the file of a save to disk, and the editing sheet of a new item. The label settings
// of a new label are left to the choices installed before these.
#include "app/DocumentChoices.h"

namespace editing {

class CWindowDocumentChoices : public IDocumentChoices {
 public:
  // others: the choices that answer what these do not (not owned).
  explicit CWindowDocumentChoices(IDocumentChoices* others) : m_others(others) {}

  int ShowSaveAsDialog(CBaseFoodInterface& item, QString& newName, int productKey, int supplierKey,
                       int& newKey) override;
  int ShowPersonSaveAsDialog(QString& firstName, QString& lastName) override;
  int ShowAuditEntryDialog(CBaseFoodInterface& item, QString& comment) override;
  QString ChooseDiskFile(const QString& proposedName, const QString& defaultExtension, const QString& filter) override;
  int EditNewItem(CBaseFoodDocument& document, int startPage) override;
  bool EditLabelSettings(CLabelInterface& label, bool newItem, const QString& caption) override;

 private:
  IDocumentChoices* m_others;
};

}  // namespace editing
