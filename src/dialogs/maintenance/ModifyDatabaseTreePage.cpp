#include "dialogs/maintenance/ModifyDatabaseTreePage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/CheckBoxTreeCtrl.h"
#include "dialogs/maintenance/DialogControls.h"

CModifyDatabaseTreePage::CModifyDatabaseTreePage(int templateId, const QString& description, CCheckBoxTreeCtrl* tree)
    : CTARQPropertyPage(templateId, 0, false), m_tree(maintenance::Named(tree, kTreeId)) {
  auto* row = new QHBoxLayout(this);
  auto* frame = new QGroupBox;
  frame->setFixedWidth(200);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addStretch(1);
  auto* text = new QLabel(description);
  text->setWordWrap(true);
  frameLayout->addWidget(text);
  row->addWidget(frame);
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
