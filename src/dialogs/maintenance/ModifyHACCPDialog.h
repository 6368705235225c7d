#pragma once
// CModifyHACCPDialog: "New HACCP" / "Edit HACCP" (1704): the name of an HACCP folder or point.
#include "dialogs/maintenance/ModifyTreeEntryDialog.h"

class CHACCPInfo;

class CModifyHACCPDialog : public CModifyTreeEntryDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 1704, kNameId = 1003, kFolderId = 1094, kHACCPId = 1812;
  // `record` null: a new entry.
  CModifyHACCPDialog(bool hasSelection, const CHACCPInfo* record, QWidget* parent = nullptr);
};
