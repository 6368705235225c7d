#pragma once
// The choices an item document asks of the user beyond a question: the Save As name, the
// person's Save As names, the audit entry of a save, the disk file of a save to file, the
// editing sheet of a new item and the label settings of a new label. The window program
// installs its dialogs (SetDocumentChoices); the default is CHeadlessDocumentChoices, which
// cancels every choice, so nothing is saved or created without a person.
#include <QString>

class CBaseFoodInterface;
class CBaseFoodDocument;
class CLabelInterface;

// The dialog results the documents read.
constexpr int kChoiceOk = 1;
constexpr int kChoiceCancel = 2;
constexpr int kChoiceFinish = 12325;

class IDocumentChoices {
 public:
  virtual ~IDocumentChoices() = default;
  // The name of a Save As (the dialog checks the name against the database); productKey and
  // supplierKey are the item's; newKey stays -1 unless the dialog names a key. kChoiceOk or
  // kChoiceCancel.
  virtual int ShowSaveAsDialog(CBaseFoodInterface& item, QString& newName, int productKey, int supplierKey,
                               int& newKey) = 0;
  // The first and last name of a person's Save As (in: the person's). kChoiceOk or kChoiceCancel.
  virtual int ShowPersonSaveAsDialog(QString& firstName, QString& lastName) = 0;
  // The comment of the audit entry a save adds. kChoiceOk or kChoiceCancel (the save stops).
  virtual int ShowAuditEntryDialog(CBaseFoodInterface& item, QString& comment) = 0;
  // The file a save to disk writes, proposed name given; empty when cancelled. The dialog asks
  // before an existing file is replaced.
  virtual QString ChooseDiskFile(const QString& proposedName, const QString& defaultExtension,
                                 const QString& filter) = 0;
  // The editing sheet of a new item at its first page (startPage -1) or the page given; the
  // sheet's result (kChoiceOk, kChoiceFinish, or another value for a cancel).
  virtual int EditNewItem(CBaseFoodDocument& document, int startPage) = 0;
  // The label settings of a new label; true when the user accepted them.
  virtual bool EditLabelSettings(CLabelInterface& label, bool newItem, const QString& caption) = 0;
};

// The choices in use (the headless default until another is installed).
IDocumentChoices& DocumentChoices();
// Installs choices (the caller keeps them alive while installed); null restores the default.
void SetDocumentChoices(IDocumentChoices* choices);
