/*
 * Supplies the ids, texts and presenter for naming a group, leaving the controls and their
 * behaviour to CModifyTreeEntryDialog.
 */
#include "dialogs/maintenance/ModifyGroupDialog.h"

// The ids in braces are positional: dialog, name, folder, entry.
CModifyGroupDialog::CModifyGroupDialog(bool hasSelection, const CBaseFoodGroupInfo* group, QWidget* parent)
    : CModifyTreeEntryDialog(CModifyEntryPresenter(CModifyEntryPresenter::Group, hasSelection, group),
                             {kDialogId, kNameId, kFolderId, kGroupId},
                             QStringLiteral("Enter the Group folder or Group file name and select Folder or File. "
                                            "User-added groups will appear in blue."),
                             QStringLiteral("Group"), parent) {}
