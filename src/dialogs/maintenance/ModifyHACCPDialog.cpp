/*
 * Supplies the ids, texts and presenter for naming an HACCP entry, leaving the controls and their
 * behaviour to CModifyTreeEntryDialog.
 */
#include "dialogs/maintenance/ModifyHACCPDialog.h"

// The ids in braces are positional: dialog, name, folder, entry.
CModifyHACCPDialog::CModifyHACCPDialog(bool hasSelection, const CHACCPInfo* record, QWidget* parent)
    : CModifyTreeEntryDialog(CModifyEntryPresenter(CModifyEntryPresenter::HACCP, hasSelection, record),
                             {kDialogId, kNameId, kFolderId, kHACCPId},
                             QStringLiteral("Enter the Group folder or Group file name and select Folder or File. "
                                            "User-added groups will appear in blue."),
                             QStringLiteral("HACCP"), parent) {}
