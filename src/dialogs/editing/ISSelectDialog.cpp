/*
 * Lists stored statements, picks one, and edits or removes them in place. FillList is the single
 * way rows get in: at the start, after an accepted edit and after a removal attempt, so the list
 * follows what is stored. m_chosenKey starts as the preselected key and changes only when the user
 * confirms a row, so after Cancel it still holds the preselected one. Edits and removals take
 * effect at once and are not undone by Cancel.
 */
#include "dialogs/editing/ISSelectDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/IngredientStatementService.h"
#include "dialogs/editing/ISEditDialog.h"
#include "dialogs/editing/StatementListCtrl.h"
#include "platform/Prompt.h"

CISSelectDialog::CISSelectDialog(const CLongVector* keys, int preselect, bool french, bool spanish, QWidget* parent)
    : CTARQDialog(kDialogId, parent),
      m_hasKeys(keys != nullptr),
      m_chosenKey(preselect),
      m_french(french),
      m_spanish(spanish) {
  // A null pointer and an empty list are different requests, which m_hasKeys keeps apart: FillList
  // passes null to LoadList for the first and the empty list for the second.
  if (keys) m_keys = *keys;
  setWindowTitle(QStringLiteral("Select Ingredient Statement"));
  auto* layout = new QVBoxLayout(this);
  m_list = new CStatementListCtrl(french, spanish, this);
  layout->addWidget(m_list, 1);
  auto* row = new QHBoxLayout;
  auto* edit = new QPushButton(QStringLiteral("&Edit"), this);
  auto* remove = new QPushButton(QStringLiteral("&Remove"), this);
  row->addWidget(edit);
  row->addWidget(remove);
  row->addStretch(1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  row->addWidget(buttons);
  layout->addLayout(row);
  connect(edit, &QPushButton::clicked, this, &CISSelectDialog::OnEdit);
  connect(remove, &QPushButton::clicked, this, &CISSelectDialog::OnRemove);
  connect(buttons, &QDialogButtonBox::accepted, this, &CISSelectDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CISSelectDialog::reject);
  connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    m_chosenKey = item->data(0, Qt::UserRole).toInt();
    // The base accept is called because the dialog's own would read the key from the selection
    // again.
    CTARQDialog::accept();
  });
}

void CISSelectDialog::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  FillList();
}

void CISSelectDialog::FillList() {
  std::vector<CIngredientStatementInfo> rows;
  QString errorText;
  if (!statements::LoadList(m_hasKeys ? &m_keys : nullptr, rows, errorText)) {
    platform::ShowMessage(QStringLiteral("Could not load Ingredient Statement Table"), platform::PromptIcon::Error);
    rows.clear();
  }
  m_list->Fill(std::move(rows));
  // After an edit this goes back to the chosen key, not to the row just edited.
  m_list->SelectKey(m_chosenKey);
}

void CISSelectDialog::accept() {
  const int key = m_list->SelectedKey();
  if (key == -1) return;
  m_chosenKey = key;
  CTARQDialog::accept();
}

void CISSelectDialog::OnEdit() {
  const int key = m_list->SelectedKey();
  if (key == -1) return;
  // The statement is loaded afresh, so the editor starts from the stored state, not from the
  // listed row.
  CIngredientStatementInfo statement;
  QString errorText;
  if (statements::Load(key, statement, errorText) != 0) {
    platform::ShowMessage(errorText, platform::PromptIcon::Error);
    return;
  }
  CISEdit dialog(statement, 0, m_french, m_spanish, this);
  if (dialog.exec() == QDialog::Accepted) FillList();
}

void CISSelectDialog::OnRemove() {
  QList<int> keys;
  for (const QTreeWidgetItem* item : m_list->selectedItems()) keys << item->data(0, Qt::UserRole).toInt();
  if (keys.isEmpty()) return;
  const platform::PromptAnswer answer = platform::AskYesNo(
      QStringLiteral("This will permanently remove the items from the database.\nAre you sure want to delete these "
                     "items?"),
      platform::PromptAnswer::No, QString(), platform::PromptIcon::Warning);
  if (answer == platform::PromptAnswer::Yes) {
    for (int key : keys) {
      QString errorText;
      // Each key is tried by itself; one still in use is reported and the loop goes on with the
      // rest.
      if (statements::Remove(key, errorText) == statements::RemoveResult::InUse)
        platform::ShowMessage(QStringLiteral("Ingredient statement still in use"), platform::PromptIcon::Warning);
    }
  }
  FillList();
}
