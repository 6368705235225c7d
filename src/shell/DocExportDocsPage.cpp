/*
 * Shows one page of the document's selected items in a tree, while the pager keeps the position
 * and the bar under the tree reports changes to it. Page changes and chosen records both end in
 * RefreshFromData, which refills the tree from the document.
 */
#include "shell/DocExportDocsPage.h"

#include <QVBoxLayout>

#include "importexport/VardolinDoc.h"
#include "shell/BaseFoodTreeReportControl.h"
#include "shell/PagerBar.h"

CDocExportDocsPage::CDocExportDocsPage(CVardolinDoc& document)
    : CBaseFoodTreePage(document, 1340, QString(), QStringLiteral("Export Documents")),
      m_tree(new CBaseFoodTreeReportControl(this)),
      m_bar(new PagerBar(m_pager, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tree, 1);
  layout->addWidget(m_bar);
  connect(m_bar, &PagerBar::pageChanged, this, [this] { RefreshFromData(); });
  connect(m_bar, &PagerBar::recordChosen, this, &CDocExportDocsPage::OnGoToRecord);
}

void CDocExportDocsPage::OnInitDialog() {
  CBaseFoodTreePage::OnInitDialog();
  RefreshFromData();
}

int CDocExportDocsPage::RefreshFromData() {
  m_tree->RemoveAllRecords();
  const CProxyBaseFoodList& items = m_document.GetSelectedItems();
  m_pager.SetTotal(items.GetCount());
  // The page index stays across a new selection, even beyond its last page.
  if (m_pager.GetTotal() > 0) FillTree(m_pager.PageRows(items));
  m_bar->Refresh();
  return 1;
}

void CDocExportDocsPage::OnGoToRecord(int rowOnPage) {
  // The refill comes first because it removes the tree's records, and a row selected before it
  // would be lost.
  RefreshFromData();
  m_tree->SelectRow(rowOnPage);
}
