/*
 * Lets the user tick HACCP points in a tree and keeps the result in m_selection, a copy of the
 * list passed in. The constructor only builds the widgets; OnInitDialog loads the trees and hands
 * the selected keys to the tree, and accept brings the ticked keys back.
 */
#include "dialogs/editing/EditHACCPDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/MaintenancePageServices.h"
#include "controls/SelectHACCPTreeCtrl.h"

// An empty loadTrees falls back to maintenance::ReloadHACCPTree; a caller can pass its own loader
// instead.
CEditHACCPDialog::CEditHACCPDialog(const CSelectedHACCPsList& selection, bool readOnly, QWidget* parent,
                                   LoadTrees loadTrees)
    : CTARQDialog(kDialogId, kBannerId, parent),
      m_loadTrees(loadTrees ? std::move(loadTrees) : LoadTrees(&maintenance::ReloadHACCPTree)) {
  m_selection.Copy(selection);
  setWindowTitle(QStringLiteral("Edit HACCP"));
  auto* layout = new QVBoxLayout(this);
  m_tree = new CSelectHACCPTreeCtrl(readOnly, this);
  layout->addWidget(m_tree, 1);
  auto* note = new QLabel(QStringLiteral("You can add new HACCP designations if what you need is not available. "
                                         "User-created items will appear in blue."),
                          this);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CEditHACCPDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CEditHACCPDialog::reject);
  layout->addWidget(buttons);
}

void CEditHACCPDialog::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  if (!m_loadTrees()) return;
  CLongVector keys;
  m_selection.GetKeys(keys);
  m_tree->SetCheckedKeys(keys);
  m_tree->Populate();
  // topLevelItem(0) is null for an empty tree, hence the count test.
  if (m_tree->topLevelItemCount() > 0) m_tree->topLevelItem(0)->setExpanded(true);
  m_tree->setFocus();
}

// Cancel does not come through here, so m_selection then still holds the keys it was opened with.
void CEditHACCPDialog::accept() {
  m_selection.SetKeys(m_tree->GetCheckedKeys());
  m_selection.SetGroupsStale();
  CTARQDialog::accept();
}
