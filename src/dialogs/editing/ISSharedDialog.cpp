/*
 * Shows the names of the other items that share a statement and asks whether a change should reach
 * them all or only the edited one. The list is for reading only: its rows carry no key, and the
 * answer is the dialog's result code alone.
 */
#include "dialogs/editing/ISSharedDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/IngredientStatementService.h"

CISShared::CISShared(const CLongVector& itemKeys, QWidget* parent)
    : CTARQDialog(kDialogId, parent), m_itemKeys(itemKeys) {
  setWindowTitle(QStringLiteral("Ingredient Statement Shared"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      new QLabel(QStringLiteral("The ingredient you have changed is shared by other items (see below)."), this));
  m_list = new QTreeWidget(this);
  m_list->setRootIsDecorated(false);
  m_list->setHeaderLabels({QStringLiteral("Item Name")});
  layout->addWidget(m_list, 1);
  layout->addWidget(new QLabel(QStringLiteral("How would you like to handle the changes?"), this));
  layout->addWidget(new QLabel(QStringLiteral("UPDATE ALL.\tALL the items above will be updated.\nUPDATE ONE.  Only "
                                              "the ONE item you were editing will be updated."),
                               this));
  auto* row = new QHBoxLayout;
  auto* all = new QPushButton(QStringLiteral("Update &All"), this);
  auto* one = new QPushButton(QStringLiteral("Update &One"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  row->addStretch(1);
  row->addWidget(all);
  row->addWidget(one);
  row->addWidget(cancel);
  layout->addLayout(row);
  // The codes 1000 and 1001 stay clear of Qt's 0 for rejected and 1 for accepted, so the caller
  // can tell both updates from Cancel.
  connect(all, &QPushButton::clicked, this, [this] { done(kResultUpdateAll); });
  connect(one, &QPushButton::clicked, this, [this] { done(kResultUpdateOne); });
  connect(cancel, &QPushButton::clicked, this, &CISShared::reject);
}

void CISShared::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  // Names are looked up when the dialog initialises, not at construction; clearing first keeps a
  // repeated call from doubling the rows.
  m_list->clear();
  for (const QString& name : statements::ItemNames(m_itemKeys)) m_list->addTopLevelItem(new QTreeWidgetItem({name}));
}
