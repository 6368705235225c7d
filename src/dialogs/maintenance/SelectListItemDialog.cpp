/*
 * Builds a picker from a list that the caller supplies, with a New button beside OK and Cancel,
 * and turns the row chosen into a key. OK and a double click both go through accept, which stores
 * the key before the base class closes the dialog.
 */
#include "dialogs/maintenance/SelectListItemDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/maintenance/DialogControls.h"
#include "shell/TARQColorListBox.h"

using maintenance::Named;

CSelectListItemDialog::CSelectListItemDialog(CTARQColorListBox* list, QWidget* parent)
    : CTARQDialog(kDialogId, parent), m_list(Named(list, kListId)) {
  auto* layout = new QVBoxLayout(this);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setMinimumSize(260, 240);
  layout->addWidget(m_list, 1);
  auto* row = new QHBoxLayout;
  // Beside the box, not in it: the box shows every button it lays out.
  m_newButton = Named(new QPushButton(QStringLiteral("New...")), kNewId);
  // A push button in a dialog is auto-default unless told otherwise, so Enter could press this one
  // instead of OK.
  m_newButton->setAutoDefault(false);
  m_newButton->hide();
  row->addWidget(m_newButton);
  auto* buttons = new QDialogButtonBox;
  Named(buttons->addButton(QDialogButtonBox::Ok), 1);
  Named(buttons->addButton(QDialogButtonBox::Cancel), 2);
  connect(buttons, &QDialogButtonBox::accepted, this, &CSelectListItemDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CSelectListItemDialog::reject);
  connect(m_newButton, &QPushButton::clicked, this, [this] { OnNew(); });
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  row->addWidget(buttons, 1);
  layout->addLayout(row);
}

void CSelectListItemDialog::accept() {
  const int row = m_list->currentRow();
  // With no current row the key keeps its value, which is -1 until an accept has stored another.
  if (row >= 0) m_selectedKey = m_list->GetItemData(row);
  CTARQDialog::accept();
}
