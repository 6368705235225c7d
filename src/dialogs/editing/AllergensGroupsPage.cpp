#include "dialogs/editing/AllergensGroupsPage.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/SelectAllergensTreeCtrl.h"
#include "dialogs/editing/BaseFoodPropertySheet.h"

using AllergensController = CAllergensPageController;

CAllergensGroupsPage::CAllergensGroupsPage(CBaseFoodInterface& item, bool readOnly, bool wizard,
                                           AllergensController::ReloadAllergens reload)
    : CControlledPage(wizard ? kWizardTemplate : kTreeTemplate, kBitmap, wizard, QStringLiteral("Allergens")),
      m_controller(item, std::move(reload)),
      m_readOnly(readOnly) {
  auto* layout = new QVBoxLayout(this);
  // What a tick means, since a new ingredient starts with the major allergens ticked.
  auto* meaning = new QLabel(
      QStringLiteral("The item counts as containing every ticked allergen: untick those it does not contain."), this);
  meaning->setWordWrap(true);
  layout->addWidget(meaning);
  m_tree = new CSelectAllergensTreeCtrl(this);
  layout->addWidget(m_tree, 1);
  m_clearAll = new QPushButton(QStringLiteral("&Clear All Allergens"), this);
  if (wizard) m_clearAll->setDefault(true);
  layout->addWidget(m_clearAll, 0, Qt::AlignLeft);
  RegisterControl(AllergensController::kTree, m_tree);
  RegisterControl(AllergensController::kClearAll, m_clearAll);
  // The tree has toggled the pressed allergen (or the selected one for the space bar) by now.
  connect(m_tree, &CSelectAllergensTreeCtrl::CheckedKeysChanged, this, &CAllergensGroupsPage::OnAllergenToggled);
  connect(m_clearAll, &QPushButton::clicked, this, &CAllergensGroupsPage::OnClearAllAllergens);
}

void CAllergensGroupsPage::OnInitDialog() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  CControlledPage::OnInitDialog();
  // Without the allergens the page stays empty and uninitialized, which the sheet takes as valid.
  SetInitialized(false);
  if (!m_controller.Load()) {
    QGuiApplication::restoreOverrideCursor();
    return;
  }
  FillTree();
  m_tree->setEnabled(!m_readOnly);
  m_clearAll->setEnabled(!m_readOnly);
  m_tree->setFocus();
  SetInitialized(true);
  QGuiApplication::restoreOverrideCursor();
}

void CAllergensGroupsPage::FillTree() {
  m_tree->SetCheckedKeys(m_controller.CheckedKeys());
  m_tree->Populate();
  if (m_tree->topLevelItemCount() > 0) m_tree->topLevelItem(0)->setExpanded(true);
}

bool CAllergensGroupsPage::OnSetActive() {
  // The first activation follows OnInitDialog, which has just read them.
  if (m_shownBefore) RefreshFromData();
  m_shownBefore = true;
  return CControlledPage::OnSetActive();
}

int CAllergensGroupsPage::RefreshFromData() {
  if (!IsInitialized()) return 0;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Without the database the tree keeps what it showed.
  const bool loaded = m_controller.Load();
  if (loaded) FillTree();
  QGuiApplication::restoreOverrideCursor();
  return loaded ? 1 : 0;
}

void CAllergensGroupsPage::Changed() {
  // The page is marked changed and, in a sheet inside a document view, the document too.
  CBaseFoodPropertySheet::PageChanged(*this);
  Q_EMIT AllergensChanged();
}

void CAllergensGroupsPage::OnAllergenToggled() {
  // The tree tells of a toggle before it moves its current item: the item's memberships follow
  // the whole checked set.
  m_controller.SetCheckedKeys(m_tree->GetCheckedKeys());
  Changed();
}

void CAllergensGroupsPage::OnClearAllAllergens() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  m_controller.ClearAll();
  m_tree->SetCheckedKeys(CLongVector());
  m_tree->Refill();
  QGuiApplication::restoreOverrideCursor();
  Changed();
}
