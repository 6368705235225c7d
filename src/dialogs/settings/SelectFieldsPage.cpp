#include "dialogs/settings/SelectFieldsPage.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "dialogs/settings/SelectFieldsModel.h"
#include "shell/INutrientSelectionDialog.h"

CSelectFieldsPage::CSelectFieldsPage(SelectFieldsModel& model, int pageIndex, INutrientSelectionDialog* owner,
                                     QWidget* parent)
    : CTARQPropertyPage(1341, 0, false, model.GetPage(pageIndex).Caption),
      m_model(model),
      m_pageIndex(pageIndex),
      m_list(new QListWidget(this)) {
  setParent(parent);
  m_list->setObjectName(QStringLiteral("1052"));
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(m_list);
  connect(m_list, &QListWidget::itemDoubleClicked, this, [owner] {
    if (owner) owner->AddSelected();
  });
  RefreshList();
}

void CSelectFieldsPage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  RefreshList();
}

void CSelectFieldsPage::FillAvailable() {
  m_model.FillAvailable(m_pageIndex);
  RefreshList();
}

void CSelectFieldsPage::RefreshList() {
  m_list->clear();
  for (const FieldRow& row : m_model.AvailableRows(m_pageIndex)) {
    auto* item = new QListWidgetItem(row.Text, m_list);
    item->setData(Qt::UserRole, row.Key);
  }
}

void CSelectFieldsPage::AddSelected() {
  std::vector<int> highlighted;
  for (const QModelIndex& index : m_list->selectionModel()->selectedRows()) highlighted.push_back(index.row());
  const int next = m_model.AddSelected(m_pageIndex, highlighted);
  if (next == kKeepHighlight) return;
  RefreshList();
  if (next >= 0) m_list->setCurrentRow(next);
}
