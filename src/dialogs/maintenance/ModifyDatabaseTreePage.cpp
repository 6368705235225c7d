/*
 * Runs a page around a tree control, leaving the loading, the button rules and the actions to
 * subclasses. Activation calls OnActivated, then either reloads the data and rebuilds the tree or
 * just updates the buttons. ShowTree is the common end of every reload and change: it fills the
 * control from the loaded data, restores a selection by key and sets the buttons. Entries are
 * remembered by key because rebuilding replaces the tree items.
 */
#include "dialogs/maintenance/ModifyDatabaseTreePage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/CheckBoxTreeCtrl.h"
#include "dialogs/maintenance/DialogControls.h"
#include "dialogs/maintenance/ModifyDatabasePage.h"
#include "platform/Prompt.h"
#include "windowbase/WaitCursor.h"

using maintenance::Named;

CModifyDatabaseTreePage::CModifyDatabaseTreePage(const Ids& ids, const QString& description, CCheckBoxTreeCtrl* tree)
    : CTARQPropertyPage(ids.page, 0, false), m_tree(Named(tree, ids.tree)) {
  auto* row = new QHBoxLayout(this);
  row->addWidget(CModifyDatabasePage::MakeDescriptionPanel(description));
  auto* column = new QVBoxLayout;
  m_tree->setMinimumSize(340, 260);
  column->addWidget(m_tree, 1);
  column->addLayout(
      CModifyDatabasePage::MakeButtonRow(m_new, ids.newButton, m_edit, ids.editButton, m_remove, ids.removeButton));
  for (QPushButton* button : {m_new, m_edit, m_remove}) button->setEnabled(false);
  row->addLayout(column, 1);
  connect(m_new, &QPushButton::clicked, this, [this] { OnNew(); });
  connect(m_edit, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(m_remove, &QPushButton::clicked, this, [this] { OnRemove(); });
  connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  // Double-clicking follows the state of the Edit button, so an entry that cannot be edited opens
  // no dialog.
  connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (m_edit->isEnabled()) OnEdit();
  });
}

void CModifyDatabaseTreePage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  // No tree is loaded here; the flag makes the first OnSetActive do it, even for a page whose
  // ReloadsOnReturn answers false.
  m_firstActivation = true;
  SetInitialized(true);
}

bool CModifyDatabaseTreePage::OnSetActive() {
  const bool reload = m_firstActivation || ReloadsOnReturn();
  // The key is read before the reload, as the current item does not outlive it.
  const int key = SelectedKey();
  // This comes before both branches because each of them ends in ButtonsFor, which may depend on
  // what OnActivated reads.
  OnActivated();
  if (reload) {
    windowbase::WaitCursor wait;
    ReloadTree();
    ShowTree(key);
  } else {
    UpdateButtons();
  }
  m_firstActivation = false;
  m_tree->setFocus();
  return CTARQPropertyPage::OnSetActive();
}

// 0 is the answer both for no current item and for an entry whose key is 0; HasSelection tells the
// two apart.
int CModifyDatabaseTreePage::SelectedKey() const {
  const int index = m_tree->IndexOf(m_tree->currentItem());
  return index >= 0 ? m_tree->Model().GetItem(index).key : 0;
}

bool CModifyDatabaseTreePage::HasSelection() const { return m_tree->currentItem() != nullptr; }

int CModifyDatabaseTreePage::SelectedParentKey() const {
  const int index = m_tree->IndexOf(m_tree->currentItem());
  if (index < 0) return 0;
  // The model links entries by index, and a negative parent index marks an entry at the top, which
  // gives key 0 here.
  const int parent = m_tree->Model().GetItem(index).parent;
  return parent >= 0 ? m_tree->Model().GetItem(parent).key : 0;
}

bool CModifyDatabaseTreePage::SelectKey(int key) {
  QTreeWidgetItem* item = m_tree->ItemAt(m_tree->Model().FindItemByKey(key));
  if (!item) return false;
  // The folders above the item are opened up to the root, so that the selected entry can be seen.
  for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) up->setExpanded(true);
  m_tree->setCurrentItem(item);
  m_tree->scrollToItem(item);
  return true;
}

void CModifyDatabaseTreePage::ShowTree(int selectKey) {
  m_tree->Populate();
  // If the key is gone, for example after a removal elsewhere, the entry with key 0 is tried
  // instead.
  if (!SelectKey(selectKey)) SelectKey(0);
  // Called directly because no selection signal comes when neither key was found.
  UpdateButtons();
}

void CModifyDatabaseTreePage::UpdateButtons() {
  // With nothing current, the default-made buttons are used and ButtonsFor is not asked, since key
  // 0 would look like a real entry.
  const CMaintenanceButtons buttons = HasSelection() ? ButtonsFor(SelectedKey()) : CMaintenanceButtons{};
  m_new->setEnabled(buttons.New);
  m_edit->setEnabled(buttons.Edit);
  m_remove->setEnabled(buttons.Remove);
}

void CModifyDatabaseTreePage::OnRemove() {
  const int key = SelectedKey();
  if (!ButtonsFor(key).Remove) return;
  if (platform::AskYesNo(QStringLiteral("Are you sure you want to delete the selected item(s)?"),
                         platform::PromptAnswer::No, QString(),
                         platform::PromptIcon::Warning) != platform::PromptAnswer::Yes)
    return;
  // The parent is looked up while the entry is still in the tree. Removing key 12 from folder 5
  // selects 5 afterwards; if the removal is refused, 12 is selected again.
  const int parent = SelectedParentKey();
  windowbase::WaitCursor wait;
  // A refused removal reloaded the tree: shown again as well.
  ShowTree(RemoveEntry(key) ? parent : key);
}
