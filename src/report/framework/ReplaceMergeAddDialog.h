#pragma once
// CReplaceMergeAddDialog: asks what to do with a pasted day or meal that already exists:
// Replace (3), Merge (4), Add Day (5) or Cancel (2). ReplaceMergeAddChoices installs it as the
// clipboard's question.
#include <QString>

#include "windowbase/TARQDialog.h"
#include "xml/PasteConflictChoices.h"

class CReplaceMergeAddDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 463;

  explicit CReplaceMergeAddDialog(const QString& message, QWidget* parent = nullptr);
};

namespace reportframework {

// The clipboard's question as the dialog, over the active window.
class ReplaceMergeAddChoices : public clipboard::IPasteConflictChoices {
 public:
  clipboard::PasteConflictChoice AskReplaceMergeAdd(const QString& message) override;
};

}  // namespace reportframework
