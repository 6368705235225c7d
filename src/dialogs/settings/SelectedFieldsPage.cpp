/*
 * Shows the document's chosen fields and opens the dialog that changes them. The list is a copy
 * for display: RefreshList rebuilds it from the document, and edits go to the document first. The
 * defaults are likewise saved from the document and not from the rows.
 */
#include "dialogs/settings/SelectedFieldsPage.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/settings/SelectFieldsDialog.h"
#include "importexport/FieldLists.h"
#include "importexport/VardolinDoc.h"
#include "platform/Prompt.h"

CSelectedFieldsPage::CSelectedFieldsPage(CVardolinDoc* document, QWidget* parent)
    : CSelectedFieldsPage(document, false, parent) {}

CSelectedFieldsPage::CSelectedFieldsPage(CVardolinDoc* document, bool wizardMode, QWidget* parent)
    : CTARQPropertyPage(1334, 0, wizardMode, QStringLiteral("Selected Fields")),
      m_document(document),
      m_list(new QListWidget(this)),
      m_edit(new QPushButton(QStringLiteral("&Edit"), this)) {
  setParent(parent);
  m_list->setObjectName(QStringLiteral("1010"));
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_edit->setObjectName(QStringLiteral("1197"));
  auto* saveDefault = new QPushButton(QStringLiteral("&Save Default"), this);
  saveDefault->setObjectName(QStringLiteral("1051"));
  connect(m_edit, &QPushButton::clicked, this, &CSelectedFieldsPage::OnEdit);
  connect(saveDefault, &QPushButton::clicked, this, &CSelectedFieldsPage::OnSaveDefault);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_edit);
  buttons->addWidget(saveDefault);
  buttons->addStretch(1);
  layout->addLayout(buttons);
}

bool CSelectedFieldsPage::ValidateData(PageValidationInfo& info) {
  // The count means something only once OnInitDialog has filled the list, hence the IsInitialized
  // test. An empty list puts a warning in info, but the result stays true, so the page can be
  // left.
  if (IsInitialized() && m_list->count() == 0)
    info.Set(m_edit, QStringLiteral("No fields are selected."), platform::PromptIcon::Warning);
  return true;
}

void CSelectedFieldsPage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  RefreshList();
  SetInitialized(true);
}

bool CSelectedFieldsPage::OnSetActive() {
  // The document may have changed while another page was in front, so the rows are read again
  // whenever this one becomes active.
  RefreshList();
  return CTARQPropertyPage::OnSetActive();
}

void CSelectedFieldsPage::RefreshList() {
  m_list->clear();
  for (const ComboItem& row : FieldLists().FieldListBoxItems(m_document->GetSelectedFields(), 60)) {
    // Naming the list as parent appends the item and makes the list its owner, so clear() above
    // deletes the items of the previous fill.
    auto* item = new QListWidgetItem(row.text, m_list);
    item->setData(Qt::UserRole, row.data);
  }
}

void CSelectedFieldsPage::OnEdit() {
  CSelectFieldsDialog dialog(m_document, this);
  // The dialog works on its own copy of the selection, so a cancel needs nothing undone. After OK
  // the page counts as modified even if the keys are the same as before.
  if (dialog.exec() != QDialog::Accepted) return;
  m_document->SetSelectedFields(dialog.GetSelectedKeys());
  RefreshList();
  SetModified();
}

void CSelectedFieldsPage::OnSaveDefault() {
  m_document->SaveDefaultFields(m_document->GetSelectedFields().ToString());
  platform::ShowMessage(QStringLiteral("Default selected fields saved successfully"),
                        platform::PromptIcon::Information);
}
