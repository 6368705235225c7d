/*
 * Sets up the page's item tree when the dialog opens and later fills it with found items, acting
 * itself as the owner that the tree asks which columns are allowed.
 */
#include "shell/BaseFoodTreePage.h"

#include <QApplication>

#include "food/ProxyBaseFood.h"
#include "shell/BaseFoodTreeReportControl.h"

CBaseFoodTreePage::CBaseFoodTreePage(CVardolinDoc& document, int dialogId, const QString& title, const QString& caption)
    : CSelectPage(dialogId, caption), m_document(document), m_title(title) {}

void CBaseFoodTreePage::OnInitDialog() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  CSelectPage::OnInitDialog();
  if (!m_title.isEmpty()) setWindowTitle(m_title);
  CBaseFoodTreeReportControl* tree = GetTreeControl();
  tree->Initialize(this);
  // The owner is set first, since flags are stored only as far as it allows them.
  tree->SetColumnFlags(true, true, true, true, true);
  QApplication::restoreOverrideCursor();
}

void CBaseFoodTreePage::FillTree(const CProxyBaseFoodList& rows) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  CBaseFoodTreeReportControl* tree = GetTreeControl();
  // The columns must exist before Fill, which fits their widths to the rows.
  tree->BuildColumns();
  tree->Fill(rows, false);
  QApplication::restoreOverrideCursor();
}
