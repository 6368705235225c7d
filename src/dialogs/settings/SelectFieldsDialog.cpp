/*
 * Lets the user choose and order a document's fields in a SelectFieldsModel, apart from the
 * document, until OK hands the keys back. The arrow buttons change the model and then show its
 * rows again, while a drag moves the rows first and then gives the model their order. The
 * constructor loads the document's keys before it builds the tabs. Only accept fills the result,
 * so the caller has to store it in the document.
 */
#include "dialogs/settings/SelectFieldsDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/settings/FieldsReorderableListBox.h"
#include "dialogs/settings/SelectFieldsPage.h"
#include "importexport/FieldLists.h"
#include "importexport/VardolinDoc.h"
#include "platform/Prompt.h"
#include "windowbase/TARQPropertySheet.h"

CSelectFieldsDialog::CSelectFieldsDialog(CVardolinDoc* document, QWidget* parent)
    : CSelectFieldsDialog(document, FieldLists(), parent) {}

// Both the dialog and its model keep a reference to lists, not a copy, so the lists must outlive
// the dialog.
CSelectFieldsDialog::CSelectFieldsDialog(CVardolinDoc* document, const CVDFieldLists& lists, QWidget* parent)
    : CTARQDialog(1335, parent),
      m_document(document),
      m_lists(lists),
      m_model(lists, document->GetDocumentOperation(), document->GetOperation()),
      m_selectedList(new CFieldsReorderableListBox(this, lists, this)),
      m_sheet(new CTARQPropertySheet(QString(), SheetMode::Tabs, this)) {
  setWindowTitle(QStringLiteral("Select Fields"));
  m_selectedList->setObjectName(QStringLiteral("1029"));
  // The sheet of pages is a part of the dialog, without buttons of its own.
  m_sheet->setWindowFlags(Qt::Widget);
  if (auto* buttons = m_sheet->findChild<QDialogButtonBox*>()) buttons->hide();
  m_sheet->layout()->setContentsMargins(0, 0, 0, 0);

  auto* add = new QPushButton(QStringLiteral("&>>"), this);
  add->setObjectName(QStringLiteral("1511"));
  // An auto-default button takes Enter while it has the focus; with that off for both arrows,
  // Enter is left to the dialog's default button.
  add->setAutoDefault(false);
  auto* remove = new QPushButton(QStringLiteral("&<<"), this);
  remove->setObjectName(QStringLiteral("1028"));
  remove->setAutoDefault(false);
  connect(add, &QPushButton::clicked, this, [this] { AddSelected(); });
  connect(remove, &QPushButton::clicked, this, [this] { RemoveSelected(); });

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Fields List:"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Selected Fields:"), this), 0, 2);
  grid->addWidget(m_sheet, 1, 0);
  auto* middle = new QVBoxLayout;
  middle->addStretch(1);
  middle->addWidget(add);
  middle->addWidget(remove);
  middle->addStretch(1);
  grid->addLayout(middle, 1, 1);
  grid->addWidget(m_selectedList, 1, 2);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
  box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
  connect(box, &QDialogButtonBox::accepted, this, &CSelectFieldsDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &CSelectFieldsDialog::reject);
  grid->addWidget(box, 2, 0, 1, 3);
  resize(600, 460);
  // A drag reorders the rows on the screen; the model takes their new order at once.
  connect(m_selectedList, &CFieldsReorderableListBox::RowsReordered, this,
          [this] { m_model.SetSelectedOrder(m_selectedList->GetItemDataOfRows()); });
  // The pages exist before the sheet first shows, which happens with the dialog.
  m_model.SetSelectedKeys(m_document->GetSelectedFields());
  ShowSelected();
  // SetSelectedKeys has already filled the offer of the model's pages, so the tabs find their rows
  // ready.
  BuildPages();
}

void CSelectFieldsDialog::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  LoadAccelerators(1335);
  m_selectedList->GetDropTarget()->RegisterListBox(m_selectedList);
  // Every page once, so that each is initialised; the first stays in front.
  for (int i = GetPageCount() - 1; i >= 0; --i) m_sheet->SetActivePage(i);
}

void CSelectFieldsDialog::ShowSelected() {
  m_selectedList->clear();
  for (const FieldRow& row : m_model.SelectedRows()) m_selectedList->AddItemData(row.Key);
}

// Tabs are made in the model's page order, so an index into m_pages is also the model's page
// index. The dialog passes itself as owner, which brings a double-click on a tab to AddSelected
// here.
void CSelectFieldsDialog::BuildPages() {
  for (int i = 0; i < m_model.GetPageCount(); ++i) {
    auto* page = new CSelectFieldsPage(m_model, i, this);
    m_pages.push_back(page);
    m_sheet->AddPage(page);
  }
}

void CSelectFieldsDialog::AddSelected() {
  auto* page = dynamic_cast<CSelectFieldsPage*>(m_sheet->GetActivePage());
  if (!page) return;
  // Adding can only lengthen the selection, so an unchanged size means that the list at the right
  // is still current. The tab refreshes its own list.
  const size_t before = m_model.SelectedRows().size();
  page->AddSelected();
  if (m_model.SelectedRows().size() != before) ShowSelected();
}

void CSelectFieldsDialog::RemoveSelected() {
  QStringList refusals;
  const size_t before = m_model.SelectedRows().size();
  const int next = m_model.RemoveSelected(m_selectedList->HighlightedRows(), refusals);
  for (const QString& refusal : refusals) platform::ShowMessage(refusal, platform::PromptIcon::Warning);
  // A next of -1 means either that nothing was highlighted or that the list is now empty, and the
  // size tells them apart: removing the only row gives -1 with 1 row before and 0 after, and the
  // lists must still be shown again.
  if (next == -1 && m_model.SelectedRows().size() == before) return;
  ShowSelected();
  // The removed fields may belong to tabs other than the one in front, and the model has refilled
  // them all.
  for (CSelectFieldsPage* page : m_pages) page->RefreshList();
  if (next >= 0) m_selectedList->setCurrentRow(next);
}

void CSelectFieldsDialog::accept() {
  // Copied before the base class ends the dialog, so that the keys are there when exec returns.
  m_selectedKeys = m_model.GetSelectedKeys();
  CTARQDialog::accept();
}
