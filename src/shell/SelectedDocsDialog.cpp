/*
 * Builds a dialog that shows a borrowed row list page by page in a grid, with a paging bar below.
 * The pager holds the position and the bar signals each move; ShowPage then turns the position
 * into grid rows. The constructor only prepares the columns, and OnInitDialog fills the first
 * page.
 */
#include "shell/SelectedDocsDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "food/ProxyBaseFood.h"
#include "shell/BaseFoodTreeReportControl.h"
#include "shell/PagerBar.h"

CSelectedDocsDialog::CSelectedDocsDialog(const CProxyBaseFoodList& rows, QWidget* parent)
    : CSelectDialog(1343, parent),
      m_source(rows),
      m_grid(new CBaseFoodTreeReportControl(this)),
      m_bar(new PagerBar(m_pager, this)) {
  setWindowTitle(QStringLiteral("Selected Objects"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Object List:"), this));
  layout->addWidget(m_grid, 1);
  layout->addWidget(m_bar);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
  // An auto-default button would take Enter typed elsewhere in the dialog and close it.
  close->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(540, 420);
  m_grid->Initialize(this);
  m_grid->SetColumnFlags(true, true, true, true, true);
  m_grid->BuildColumns();
  connect(m_bar, &PagerBar::pageChanged, this, &CSelectedDocsDialog::ShowPage);
  // The page is filled before the selection, because rowOnPage counts within the new page.
  connect(m_bar, &PagerBar::recordChosen, this, [this](int rowOnPage) {
    ShowPage();
    m_grid->SelectRow(rowOnPage);
  });
}

void CSelectedDocsDialog::OnInitDialog() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  CSelectDialog::OnInitDialog();
  ShowPage();
  QApplication::restoreOverrideCursor();
}

void CSelectedDocsDialog::ShowPage() {
  // The total goes first, so that the pager cuts the page by the current row count.
  m_pager.SetTotal(m_source.GetCount());
  m_grid->Fill(m_pager.PageRows(m_source), false);
  m_bar->Refresh();
}
