#include "dialogs/maintenance/ModifyDatabaseTreePage.h"

#include <QHBoxLayout>

#include "controls/CheckBoxTreeCtrl.h"
#include "dialogs/maintenance/DialogControls.h"
#include "dialogs/maintenance/ModifyDatabasePage.h"

CModifyDatabaseTreePage::CModifyDatabaseTreePage(int templateId, const QString& description, CCheckBoxTreeCtrl* tree)
    : CTARQPropertyPage(templateId, 0, false), m_tree(maintenance::Named(tree, kTreeId)) {
  auto* row = new QHBoxLayout(this);
  row->addWidget(CModifyDatabasePage::MakeDescriptionPanel(description));
  m_tree->setMinimumSize(340, 290);
  row->addWidget(m_tree, 1);
}

void CModifyDatabaseTreePage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  SetInitialized(true);
}

bool CModifyDatabaseTreePage::OnSetActive() {
  m_tree->Populate();
  return CTARQPropertyPage::OnSetActive();
}
