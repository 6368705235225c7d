/*
 * Fills a check-box tree with the groups of one type mask, ticks those the item belongs to and
 * stores the ticks back as they change. OnInitDialog loads the groups and decides whether the page
 * counts as initialized; refreshing and storing both depend on that. Later activations go through
 * RefreshFromData, which drops the loaded groups, loads them again and rebuilds the tree with
 * FillTree.
 */
#include "dialogs/editing/BaseFoodGroupsPage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "controls/SelectGroupsTreeCtrl.h"
#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "dialogs/editing/GroupsPageRules.h"
#include "dialogs/editing/ItemSheetPages.h"
#include "food/BaseFoodInterface.h"
#include "reference/ReferenceLookups.h"
#include "windowbase/WaitCursor.h"

using namespace editing;

CBaseFoodGroupsPage::CBaseFoodGroupsPage(CBaseFoodInterface& item, ItemSheetKind kind, bool readOnly, bool wizard,
                                         int templateId, int bitmap)
    : CTARQPropertyPage(templateId, bitmap, wizard, QStringLiteral("Groups")),
      m_item(item),
      m_readOnly(readOnly),
      m_typeMask(GroupTypeMask(kind)) {
  auto* layout = new QVBoxLayout(this);
  if (wizard) {
    const QString text =
        kind == ItemSheetKind::Person
            ? QStringLiteral(
                  "You can associate the Person to a group by checking the corresponding box. You may, for "
                  "instance, use the groups to organize your files and restrict searches to find the "
                  "Persons that belong to a group or groups.")
            : QStringLiteral(
                  "You can associate the document to a group by checking the corresponding box. You may, "
                  "for instance, use the groups to organize your files and restrict searches to find the "
                  "documents that belong to a group or groups.");
    auto* explanation = new QLabel(text, this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
  }
  layout->addWidget(new QLabel(QStringLiteral("Optional"), this));
  // The tree gets the same mask that is later given to LoadGroups, so both work on the same types
  // of group.
  m_tree = new CSelectGroupsTreeCtrl(readOnly, m_typeMask, true, this);
  layout->addWidget(m_tree, 1);
  connect(m_tree, &CCheckBoxTreeCtrl::CheckedKeysChanged, this, [this] { OnToggled(); });
}

void CBaseFoodGroupsPage::OnInitDialog() {
  windowbase::WaitCursor wait;
  CTARQPropertyPage::OnInitDialog();
  // When the base class leaves the page uninitialized, no groups are loaded and the tree is not
  // filled.
  if (!IsInitialized()) return;
  QString errorText;
  // Without the database the tree stays empty and the page is never initialized: it neither
  // refreshes nor stores.
  if (!CSelectGroupsTreeModel::LoadGroups(m_typeMask, errorText)) {
    SetInitialized(false);
    return;
  }
  FillTree();
  m_tree->setFocus();
}

void CBaseFoodGroupsPage::FillTree() {
  // The item's groups are handed over before the tree is populated, and the reserved groups are
  // applied to the populated model. The redraw comes last so that it shows their effect.
  m_tree->SetCheckedKeys(m_item.GetGroups());
  m_tree->Populate();
  ApplyReservedGroups(m_tree->Model(), m_item.IsTarqItem(), m_readOnly);
  m_tree->Redraw();
  if (QTreeWidgetItem* first = m_tree->topLevelItem(0)) first->setExpanded(true);
}

// Returns 0 when the page was never initialized and 1 once the tree has been refilled.
int CBaseFoodGroupsPage::RefreshFromData() {
  if (!IsInitialized()) return 0;
  // The groups are read afresh: one made since (in Modify Database or by another program) is
  // there to tick.
  windowbase::WaitCursor wait;
  ClearBaseFoodGroupTree(false);
  QString errorText;
  CSelectGroupsTreeModel::LoadGroups(m_typeMask, errorText);
  FillTree();
  return 1;
}

bool CBaseFoodGroupsPage::OnSetActive() {
  // The first activation follows OnInitDialog, which has just read them.
  if (m_shownBefore) RefreshFromData();
  m_shownBefore = true;
  return CTARQPropertyPage::OnSetActive();
}

void CBaseFoodGroupsPage::OnToggled() {
  if (m_readOnly || !IsInitialized()) return;
  // The sheet is told only when StoreCheckedGroups reports a change, so a toggle that leaves the
  // item's groups as they were does not mark the page as changed.
  if (StoreCheckedGroups(m_item, m_tree->GetCheckedKeys())) CBaseFoodPropertySheet::PageChanged(*this);
}
