#pragma once
// CModifyGroupDialog: "New Group" / "Edit Group" (346): the name of a group folder or group.
#include "dialogs/maintenance/ModifyTreeEntryDialog.h"

class CBaseFoodGroupInfo;

class CModifyGroupDialog : public CModifyTreeEntryDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 346, kNameId = 1003, kFolderId = 1094, kGroupId = 1095;
  // `group` null: a new group.
  CModifyGroupDialog(bool hasSelection, const CBaseFoodGroupInfo* group, QWidget* parent = nullptr);
};
