#pragma once
// The item documents' choices answered by windows: the Save As dialogs, the New Audit Entry
// dialog, the file of a save to disk, and the editing sheet of a new item. The label settings
// that come with the program decline a new label: a message says so where the user looks.
#include "app/DocumentChoices.h"

namespace editing {

// What a user who asks for a new label is told.
inline constexpr const char* kNewLabelDeclined =
    "A new label cannot be made: the label settings of this program decline new labels. Stored labels open "
    "with File > Open > Advanced Labels.";

class CWindowDocumentChoices : public IDocumentChoices {
 public:
  int ShowSaveAsDialog(CBaseFoodInterface& item, QString& newName, int productKey, int supplierKey,
                       int& newKey) override;
  int ShowPersonSaveAsDialog(QString& firstName, QString& lastName) override;
  int ShowAuditEntryDialog(CBaseFoodInterface& item, QString& comment) override;
  QString ChooseDiskFile(const QString& proposedName, const QString& defaultExtension, const QString& filter) override;
  int EditNewItem(CBaseFoodDocument& document, int startPage) override;
  // The label settings decline a new label: the message that says so; false.
  bool EditLabelSettings(CLabelInterface& label, bool newItem, const QString& caption) override;
};

}  // namespace editing
