/*
 * Lets the user pick one stored statement from a list of lookalikes or ask for a new one. The list
 * is filled when the dialog initialises, from the keys copied at construction. The answer comes
 * back in two parts: the result code of exec, and the chosen key, which means something only with
 * the use-selected result.
 */
#include "dialogs/editing/ISDuplicateDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/IngredientStatementService.h"
#include "dialogs/editing/StatementListCtrl.h"

CISDuplicate::CISDuplicate(const CLongVector& keys, bool french, bool spanish, QWidget* parent)
    : CTARQDialog(kDialogId, parent), m_keys(keys) {
  setWindowTitle(QStringLiteral("Duplicate Alternate Name"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("There are other ingredient statements with similar descriptions "
                                              "(listed below).\nWould you like to use one of these or create a new "
                                              "entry?"),
                               this));
  layout->addWidget(new QLabel(QStringLiteral("USE SELECTED.  The selected item will be used.\nCREATE NEW.  A new "
                                              "ingredient statement will be created."),
                               this));
  m_list = new CStatementListCtrl(french, spanish, this);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(m_list, 1);
  auto* row = new QHBoxLayout;
  auto* use = new QPushButton(QStringLiteral("&Use Selected"), this);
  auto* create = new QPushButton(QStringLiteral("Create &New"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  // Enter picks Create New unless another button has the focus.
  create->setDefault(true);
  row->addStretch(1);
  row->addWidget(use);
  row->addWidget(create);
  row->addWidget(cancel);
  layout->addLayout(row);
  connect(use, &QPushButton::clicked, this, &CISDuplicate::OnUseSelected);
  connect(create, &QPushButton::clicked, this, [this] { done(kResultCreateNew); });
  connect(cancel, &QPushButton::clicked, this, &CISDuplicate::reject);
  // A double click answers at once; the key comes from the clicked row's user data, not from the
  // selection.
  connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    m_chosenKey = item->data(0, Qt::UserRole).toInt();
    done(kResultUseSelected);
  });
}

void CISDuplicate::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  std::vector<CIngredientStatementInfo> rows;
  QString errorText;
  statements::LoadList(&m_keys, rows, errorText);
  m_list->Fill(std::move(rows));
  // With the first row selected, Use Selected works without a click in the list.
  m_list->SelectRow(0);
}

void CISDuplicate::OnUseSelected() {
  m_chosenKey = m_list->SelectedKey();
  // -1 stands for no selection, so it must not leave with the use-selected result.
  if (m_chosenKey == -1) return;
  done(kResultUseSelected);
}
