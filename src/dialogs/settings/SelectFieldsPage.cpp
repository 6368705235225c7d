/*
 * Shows one page of the shared SelectFieldsModel in a list view and adds its highlighted rows to
 * the selection. The page keeps no rows itself: a change goes to the model, and RefreshList then
 * makes the view read it again.
 */
#include "dialogs/settings/SelectFieldsPage.h"

#include <QListView>
#include <QVBoxLayout>

#include "dialogs/settings/SelectFieldsModel.h"
#include "dialogs/settings/SelectFieldsPageModel.h"
#include "shell/INutrientSelectionDialog.h"

CSelectFieldsPage::CSelectFieldsPage(SelectFieldsModel& model, int pageIndex, INutrientSelectionDialog* owner,
                                     QWidget* parent)
    : CTARQPropertyPage(1341, 0, false, model.GetPage(pageIndex).Caption),
      m_model(model),
      m_pageIndex(pageIndex),
      m_rows(new SelectFieldsPageModel(model, pageIndex, this)),
      m_list(new QListView(this)) {
  setParent(parent);
  m_list->setModel(m_rows);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->setObjectName(QStringLiteral("1052"));
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(m_list);
  // The request goes to the owner, not to this page's own AddSelected, because the owner also has
  // the list of chosen fields to bring up to date.
  connect(m_list, &QListView::doubleClicked, this, [owner] {
    if (owner) owner->AddSelected();
  });
}

void CSelectFieldsPage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  RefreshList();
}

void CSelectFieldsPage::FillAvailable() {
  m_model.FillAvailable(m_pageIndex);
  RefreshList();
}

void CSelectFieldsPage::RefreshList() { m_rows->Refresh(); }

void CSelectFieldsPage::AddSelected() {
  std::vector<int> highlighted;
  for (const QModelIndex& index : m_list->selectionModel()->selectedRows()) highlighted.push_back(index.row());
  const int next = m_model.AddSelected(m_pageIndex, highlighted);
  // Returning before RefreshList matters, since the model reset would clear the highlight that is
  // to stay.
  if (next == kKeepHighlight) return;
  RefreshList();
  // Set after the refresh, as the reset drops the current row.
  if (next >= 0) m_list->setCurrentIndex(m_rows->index(next));
}
