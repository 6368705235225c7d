/*
 * Shows the audit trail as a flat three-column list that cannot be sorted. The page keeps no copy
 * of the trail: RefreshFromData asks AuditRows for the rows again each time, and OnSetActive calls
 * it before handing over to the base class.
 */
#include "dialogs/editing/BaseDocAuditsPage.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/editing/AuditTrailEntry.h"
#include "food/BaseFoodInterface.h"

CBaseDocAuditsPage::CBaseDocAuditsPage(CBaseFoodInterface& item, bool wizard, int templateId, int bitmap)
    : CTARQPropertyPage(templateId, bitmap, wizard, QStringLiteral("Audits")), m_item(item) {
  auto* layout = new QVBoxLayout(this);
  m_grid = new QTreeWidget(this);
  m_grid->setRootIsDecorated(false);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // Without sorting the rows keep the order in which AuditRows returns them.
  m_grid->setSortingEnabled(false);
  m_grid->setHeaderLabels({QStringLiteral("Date Time"), QStringLiteral("Owner"), QStringLiteral("Comment")});
  m_grid->header()->setSectionsMovable(false);
  m_grid->header()->setStretchLastSection(false);
  m_grid->setColumnWidth(0, 110);
  m_grid->setColumnWidth(1, 75);
  m_grid->setColumnWidth(2, 250);
  layout->addWidget(m_grid);
}

void CBaseDocAuditsPage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  m_grid->setFocus();
}

bool CBaseDocAuditsPage::OnSetActive() {
  RefreshFromData();
  return CTARQPropertyPage::OnSetActive();
}

int CBaseDocAuditsPage::RefreshFromData() {
  // clear deletes the old row items and the grid takes ownership of the new ones, so nothing is
  // freed by hand.
  m_grid->clear();
  for (const editing::AuditRow& row : editing::AuditRows(m_item.GetAuditHandler()))
    m_grid->addTopLevelItem(new QTreeWidgetItem(QStringList{row.time, row.owner, row.comment}));
  return 1;
}
