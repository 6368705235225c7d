/*
 * Builds the common layout of the list pages and turns button clicks, double-clicks and selection
 * changes into virtual calls. A subclass passes in its list control and overrides FillList and the
 * actions. OnInitDialog calls FillList once the buttons have their starting state. The two static
 * builders need no page object, so the tree pages use them as well.
 */
#include "dialogs/maintenance/ModifyDatabasePage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/maintenance/DialogControls.h"

using maintenance::Named;

CModifyDatabasePage::CModifyDatabasePage(int templateId, const QString& description, QListWidget* list)
    : CTARQPropertyPage(templateId, 0, false), m_list(Named(list, kListId)) {
  auto* row = new QHBoxLayout(this);
  row->addWidget(MakeDescriptionPanel(description));
  auto* column = new QVBoxLayout;
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_list->setMinimumSize(340, 260);
  column->addWidget(m_list, 1);
  column->addLayout(MakeButtonRow(m_new, kNewId, m_edit, kEditId, m_remove, kRemoveId));
  row->addLayout(column, 1);
  // The lambdas call virtual methods when the signal arrives, so the subclass's override runs
  // although the connection is made in the base constructor.
  connect(m_new, &QPushButton::clicked, this, [this] { OnNew(); });
  connect(m_edit, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(m_remove, &QPushButton::clicked, this, [this] { OnRemove(); });
  connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  // This does not look at the Edit button, so an override of OnEdit has to check the selection
  // itself.
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnEdit(); });
}

QWidget* CModifyDatabasePage::MakeDescriptionPanel(const QString& description) {
  auto* frame = new QGroupBox;
  frame->setFixedWidth(200);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addStretch(1);
  auto* text = new QLabel(description);
  text->setWordWrap(true);
  frameLayout->addWidget(text);
  return frame;
}

QLayout* CModifyDatabasePage::MakeButtonRow(QPushButton*& newButton, int newId, QPushButton*& editButton, int editId,
                                            QPushButton*& removeButton, int removeId) {
  auto* buttons = new QHBoxLayout;
  newButton = Named(new QPushButton(QStringLiteral("New")), newId);
  editButton = Named(new QPushButton(QStringLiteral("Edit")), editId);
  removeButton = Named(new QPushButton(QStringLiteral("Remove")), removeId);
  for (QPushButton* button : {newButton, editButton, removeButton}) {
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one of these instead of the dialog's default button.
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  return buttons;
}

void CModifyDatabasePage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  // Edit and Remove are switched off before FillList, so an override that sets the buttons itself
  // has the last word.
  m_edit->setEnabled(false);
  m_remove->setEnabled(false);
  FillList();
}

void CModifyDatabasePage::UpdateButtons() {
  // No row turns both buttons off, one row turns both on, and three rows leave Remove alone
  // enabled.
  const int selected = GetSelectedCount();
  m_edit->setEnabled(selected == 1);
  m_remove->setEnabled(selected > 0);
}

int CModifyDatabasePage::GetSelectedCount() const { return static_cast<int>(m_list->selectedItems().size()); }
