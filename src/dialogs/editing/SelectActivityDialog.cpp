/*
 * Runs an activity search and shows its rows in a two-column grid, from which one can be chosen,
 * printed or exported. The presenter holds the search text, the rows and the selected key:
 * RunSearch hands it the edit's text, FillList copies its rows into the grid and UpdateButtons
 * takes the button states from it. A choice goes back to it as a row number, so the grid must keep
 * the presenter's order. The default button is set both by UpdateButtons and by the event filter,
 * which follows the keyboard focus.
 */
#include "dialogs/editing/SelectActivityDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/Prompt.h"
#include "report/framework/GridPrintList.h"
#include "report/framework/ReportAlignment.h"
#include "report/framework/ReportGrid.h"
#include "windowbase/ElidingHeaderView.h"
#include "windowbase/WaitCursor.h"

CSelectActivityDialog::CSelectActivityDialog(const QString& searchText, QWidget* parent,
                                             CSelectActivityPresenter::SearchFunction search)
    : CTARQDialog(kDialogId, parent), m_presenter(searchText, std::move(search)) {
  setWindowTitle(QStringLiteral("Select Activity"));
  auto* layout = new QVBoxLayout(this);
  auto* prompt = new QLabel(QStringLiteral("&Enter Name to Search for:"));
  layout->addWidget(prompt);
  auto* row = new QHBoxLayout;
  m_text = new QLineEdit(searchText);
  prompt->setBuddy(m_text);
  m_text->setObjectName(QStringLiteral("searchText"));
  m_search = new QPushButton(QStringLiteral("&Search"));
  row->addWidget(m_text, 1);
  row->addWidget(m_search);
  layout->addLayout(row);
  m_status = new QLabel;
  m_status->setObjectName(QStringLiteral("status"));
  layout->addWidget(m_status);
  m_grid = new QTreeWidget;
  m_grid->setHeader(new windowbase::ElidingHeaderView(Qt::Horizontal, m_grid));
  m_grid->setObjectName(QStringLiteral("activities"));
  m_grid->setRootIsDecorated(false);
  // Sorting by a header click would break the match between grid rows and presenter rows that
  // accept relies on.
  m_grid->setSortingEnabled(false);
  m_grid->setHeaderLabels({QStringLiteral("Activity Description"), QStringLiteral("METs")});
  m_grid->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  // The name column takes the spare width; a stretched last section would override the 75 pixels
  // of METs.
  m_grid->header()->setStretchLastSection(false);
  m_grid->header()->resizeSection(1, 75);
  m_grid->headerItem()->setTextAlignment(1, Qt::AlignCenter);
  m_grid->setMinimumSize(520, 240);
  layout->addWidget(m_grid, 1);
  auto* buttons = new QHBoxLayout;
  m_select = new QPushButton(QStringLiteral("&Select"));
  m_cancel = new QPushButton(QStringLiteral("&Cancel"));
  m_print = new QPushButton(QStringLiteral("&Print List..."));
  m_export = new QPushButton(QStringLiteral("E&xport List..."));
  for (QPushButton* b : {m_select, m_cancel, m_print, m_export}) buttons->addWidget(b);
  buttons->addStretch();
  layout->addLayout(buttons);
  // Push buttons in a dialog are auto-default and would become the default on getting the focus,
  // upsetting the switching between Search and Select.
  for (QPushButton* b : {m_search, m_select, m_cancel, m_print, m_export}) b->setAutoDefault(false);

  connect(m_search, &QPushButton::clicked, this, &CSelectActivityDialog::OnSearch);
  connect(m_select, &QPushButton::clicked, this, &CSelectActivityDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &CSelectActivityDialog::reject);
  connect(m_print, &QPushButton::clicked, this, &CSelectActivityDialog::PrintList);
  connect(m_export, &QPushButton::clicked, this, [this] {
    // The export works from the presenter, so it is given the text now in the edit, even if no
    // search has run since it was typed.
    m_presenter.SetSearchText(m_text->text());
    m_presenter.ExportList();
  });
  connect(m_grid, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
  m_text->installEventFilter(this);
  m_grid->installEventFilter(this);
}

void CSelectActivityDialog::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  windowbase::WaitCursor wait;
  // Rows the presenter already has are shown without searching again.
  if (m_presenter.GetRowCount() == 0) RunSearch();
  FillList();
  if (m_grid->topLevelItemCount() > 0) m_grid->setCurrentItem(m_grid->topLevelItem(0));
  UpdateButtons();
  // When the edit gets the focus, the event filter makes Search the default, whatever
  // UpdateButtons chose just before.
  m_text->setFocus();
}

// Shows the error text itself when the search fails. The callers ignore the result and refill the
// grid from the presenter's rows either way.
bool CSelectActivityDialog::RunSearch() {
  m_presenter.SetSearchText(m_text->text());
  QString errorText;
  if (m_presenter.RunSearch(errorText)) return true;
  platform::ShowMessage(errorText, platform::PromptIcon::None);
  return false;
}

void CSelectActivityDialog::FillList() {
  m_grid->clear();
  for (const CSelectActivityPresenter::Row& row : m_presenter.GetRows()) {
    auto* item = new QTreeWidgetItem(m_grid, {row.name, row.mets});
    item->setData(0, Qt::UserRole, row.key);
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  }
}

void CSelectActivityDialog::UpdateButtons() {
  m_select->setEnabled(m_presenter.CanSelect());
  m_print->setEnabled(m_presenter.CanPrint());
  // Select and Search get opposite values, so that Return has one meaning at a time.
  m_select->setDefault(m_presenter.IsSelectDefault());
  m_search->setDefault(!m_presenter.IsSelectDefault());
  m_status->setText(m_presenter.GetStatusText());
}

void CSelectActivityDialog::OnSearch() {
  windowbase::WaitCursor wait;
  RunSearch();
  FillList();
  // With no rows the user goes back to the text to change it; otherwise the first row is ready to
  // be chosen.
  if (m_grid->topLevelItemCount() == 0) {
    m_text->setFocus();
  } else {
    m_grid->setCurrentItem(m_grid->topLevelItem(0));
    m_grid->setFocus();
  }
  // This comes after the focus moves, since leaving or entering the edit also changes the default
  // button.
  UpdateButtons();
}

void CSelectActivityDialog::accept() {
  windowbase::WaitCursor wait;
  // Without a current item the row is -1. The dialog closes only when the presenter accepts the
  // row.
  const int row = m_grid->currentItem() ? m_grid->indexOfTopLevelItem(m_grid->currentItem()) : -1;
  if (m_presenter.Select(row)) CTARQDialog::accept();
}

// Builds a temporary report grid from the presenter's rows, with the same two columns as the
// screen. Items are added in column order, name then METs.
void CSelectActivityDialog::PrintList() {
  using namespace reportframework;
  ReportGrid grid;
  ReportModel& model = grid.GetModel();
  auto name = std::make_unique<ReportColumn>(0, QStringLiteral("Activity Description"), 510);
  name->SetSortable(false);
  model.AddColumn(std::move(name));
  auto mets = std::make_unique<ReportColumn>(1, QStringLiteral("METs"), 75);
  mets->SetSortable(false);
  mets->SetAlignment(kAlignRight);
  mets->SetHeaderAlignment(kAlignCenter);
  model.AddColumn(std::move(mets));
  for (const CSelectActivityPresenter::Row& row : m_presenter.GetRows()) {
    ReportRecord* record = model.AddRecord();
    record->AddItem(row.name);
    record->AddItem(row.mets);
  }
  grid.Populate();
  PrintGridList(this, grid, windowTitle());
}

// Return in the grid accepts only while Select is the default. In the edit it searches while
// Search is the default and accepts otherwise.
bool CSelectActivityDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (watched == m_grid) {
        if (m_select->isDefault()) accept();
      } else if (m_search->isDefault()) {
        OnSearch();
      } else {
        accept();
      }
      // The key is consumed even when nothing was done, or the dialog would also press its default
      // button.
      return true;
    }
  } else if (watched == m_text && event->type() == QEvent::FocusIn) {
    m_search->setDefault(true);
    m_select->setDefault(false);
  } else if (watched == m_text && event->type() == QEvent::FocusOut) {
    // Leaving the edit makes Select the default only when there is a row to select.
    const bool rows = m_grid->topLevelItemCount() > 0;
    m_select->setDefault(rows);
    m_search->setDefault(!rows);
  }
  return CTARQDialog::eventFilter(watched, event);
}
