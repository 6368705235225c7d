/*
 * Shows the item search as a window: the search box and buttons feed the presenter, which searches
 * and fills the grid's model, and ShowResults then brings columns, buttons, count and focus into
 * line. The grid and the presenter share one model, set up in the constructor before anything is
 * searched. OnInitDialog applies the saved column choices and runs the first search, or queues
 * More or Nutrient Search in its place. Open hands the selected rows to the presenter, which
 * either accepts them and lets the dialog close or, for the delete kind, deletes them while the
 * dialog stays open.
 */
#include "dialogs/maintenance/SelectBaseFoodDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "dialogs/maintenance/MoreSearchDialog.h"
#include "dialogs/maintenance/NutrientSearchDialog.h"
#include "platform/ServiceRegistry.h"
#include "report/framework/GridPrintList.h"
#include "report/framework/ReportGrid.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "shell/SelectBaseFoodTreeReportControl.h"
#include "windowbase/ItemDialogs.h"
#include "windowbase/WaitCursor.h"

namespace {

// One handler serves all these dialogs. As a local static it is built on first use, so it can be
// set before other globals of this file are ready.
std::function<void(int)>& NewDocumentHandler() {
  static std::function<void(int)> handler;
  return handler;
}

}  // namespace

CSelectBaseFoodDialog::CSelectBaseFoodDialog(const QString& caption, CSelectItemPresenter::Kind kind, int typeMask,
                                             const QString& searchText, const SearchCriteria& criteria, QWidget* parent)
    : CSelectDialog(227, parent),
      m_presenter(kind, typeMask, searchText, criteria),
      m_searchEdit(new QLineEdit(searchText, this)),
      m_searchButton(new QPushButton(QStringLiteral("&Search"), this)),
      m_moreButton(new QPushButton(QStringLiteral("&More..."), this)),
      m_newButton(new QPushButton(QStringLiteral("&New..."), this)),
      m_countLabel(new QLabel(this)),
      m_grid(new CSelectBaseFoodTreeReportControl(this)),
      m_legend(new QPlainTextEdit(this)),
      m_openButton(new QPushButton(QStringLiteral("&Open"), this)),
      m_cancelButton(new QPushButton(QStringLiteral("&Cancel"), this)),
      m_previewButton(new QPushButton(QStringLiteral("P&review"), this)),
      m_printButton(new QPushButton(QStringLiteral("&Print List..."), this)),
      m_exportButton(new QPushButton(QStringLiteral("E&xport List..."), this)) {
  setWindowTitle(caption);
  // The grid's model replaces the presenter's own before the grid is initialised, so that searches
  // fill what the grid shows.
  m_presenter.UseModel(m_grid->Model());
  m_grid->Initialize(&m_presenter);
  m_presenter.SetPreviewAvailable(static_cast<bool>(windowbase::GetItemDialogs().PreviewItem));

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* searchLabel = new QLabel(QStringLiteral("Search &For:"), this);
  searchLabel->setBuddy(m_searchEdit);
  top->addWidget(searchLabel);
  top->addWidget(m_searchEdit, 1);
  top->addWidget(m_searchButton);
  top->addWidget(m_moreButton);
  top->addWidget(m_newButton);
  layout->addLayout(top);
  layout->addWidget(m_countLabel);
  layout->addWidget(m_grid, 1);
  m_legend->setReadOnly(true);
  // Room for three lines of text and 10 pixels more: a line spacing of 15 gives a height of 55.
  m_legend->setMaximumHeight(m_legend->fontMetrics().lineSpacing() * 3 + 10);
  m_legend->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(m_legend);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {m_openButton, m_cancelButton, m_previewButton, m_printButton, m_exportButton})
    buttons->addWidget(b);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  resize(720, 460);

  m_searchEdit->installEventFilter(this);
  m_grid->installEventFilter(this);
  m_grid->setSelectionMode(m_presenter.IsMultiSelect() ? QAbstractItemView::ExtendedSelection
                                                       : QAbstractItemView::SingleSelection);

  // A changed text no longer matches the one last searched, so the default button may go from Open
  // back to Search. The signal is connected after the edit got its first text, which the presenter
  // was given directly.
  connect(m_searchEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
    m_presenter.SetSearchText(t);
    UpdateDefaultButton();
  });
  connect(m_searchButton, &QPushButton::clicked, this, &CSelectBaseFoodDialog::OnSearch);
  connect(m_moreButton, &QPushButton::clicked, this, [this] { OnFunctionKey(CSelectItemPresenter::F3); });
  connect(m_newButton, &QPushButton::clicked, this, &CSelectBaseFoodDialog::OnNew);
  connect(m_openButton, &QPushButton::clicked, this, &CSelectBaseFoodDialog::OnOpen);
  connect(m_cancelButton, &QPushButton::clicked, this, &CSelectBaseFoodDialog::reject);
  connect(m_previewButton, &QPushButton::clicked, this, &CSelectBaseFoodDialog::OnPreview);
  connect(m_printButton, &QPushButton::clicked, this, &CSelectBaseFoodDialog::OnPrintList);
  connect(m_exportButton, &QPushButton::clicked, this, &CSelectBaseFoodDialog::OnExportList);
  connect(m_grid, &CSelectBaseFoodTreeReportControl::rowDoubleClicked, this, &CSelectBaseFoodDialog::OnOpen);
  // A shown or hidden column changes the layout, so the columns are built again before ShowResults
  // fits their widths.
  connect(m_grid, &CSelectBaseFoodTreeReportControl::columnToggled, this, [this] {
    m_grid->BuildColumns();
    ShowResults();
  });
  connect(m_grid, &CSelectBaseFoodTreeReportControl::sortCleared, this, [this] {
    ShowResults();
    m_grid->setFocus();
  });
  const std::pair<Qt::Key, int> keys[] = {{Qt::Key_F2, 2}, {Qt::Key_F3, 3}, {Qt::Key_F4, 4}, {Qt::Key_F5, 5},
                                          {Qt::Key_F6, 6}, {Qt::Key_F7, 7}, {Qt::Key_F8, 8}, {Qt::Key_F11, 11}};
  for (const auto& [key, number] : keys) {
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    // The number is copied under its own name because a structured binding cannot be captured
    // directly before C++20.
    connect(shortcut, &QShortcut::activated, this, [this, number = number] {
      // Preview needs the grid's selection and so is handled by the dialog; the other keys choose
      // a kind of search.
      if (number == 2)
        OnPreview();
      else
        OnFunctionKey(number);
    });
  }
}

void CSelectBaseFoodDialog::SetNewDocumentHandler(std::function<void(int typeMask)> handler) {
  NewDocumentHandler() = std::move(handler);
}

bool CSelectBaseFoodDialog::HasNewDocumentHandler() { return bool(NewDocumentHandler()); }
VARDOLIN_REGISTER_SERVICE("new document from the Open dialogs", &CSelectBaseFoodDialog::HasNewDocumentHandler);

// Everything that depends on the setters called after construction, such as the More and preview
// permissions, is read here and not in the constructor.
void CSelectBaseFoodDialog::OnInitDialog() {
  windowbase::WaitCursor wait;
  CSelectDialog::OnInitDialog();
  const CPreferences& prefs = util::Preferences();
  // The saved choices go to the grid before its columns are built.
  m_grid->SetColumnFlags(prefs.ShowTARQCodeChecked, prefs.ShowUSDACodeChecked, prefs.ShowProductChecked,
                         prefs.ShowSupplierChecked, prefs.ShowUserCodeChecked);
  m_grid->BuildColumns();
  m_newButton->setVisible(m_presenter.ShowNewButton());
  m_moreButton->setVisible(m_presenter.IsMoreShown());
  // The legend's lines end in CR LF; the plain text box is given bare line feeds.
  m_legend->setPlainText(QString(m_presenter.GetLegend()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  m_legend->setVisible(prefs.GetShowFunctionKeysLegend() != 0);
  m_openButton->setText(m_presenter.GetOpenText());
  m_cancelButton->setText(m_presenter.GetCancelText());
  if (m_startWithMore || m_startWithNutrientSearch) {
    // After the dialog is up: the search dialog runs its own modal loop, and a cancel ends
    // this one.
    QMetaObject::invokeMethod(
        this,
        [this] {
          // More wins if both flags are set. A search that is not offered in this dialog returns
          // true, so only a real cancel closes it.
          if (!(m_startWithMore ? OnMore() : OnNutrientSearch())) done(0);
        },
        Qt::QueuedConnection);
  } else {
    m_presenter.RunInitialSearch();
  }
  // In the queued case this shows a still empty list; the queued search calls ShowResults again
  // when it is accepted.
  ShowResults();
  // The dialogs that open or delete documents start in the search box; one that picks a recipe
  // or an ingredient for the text typed elsewhere leaves the keyboard where its search left it,
  // in the list of what the text found (Down moves on, Enter takes the row moved to), as after
  // any other search.
  if (m_presenter.GetKind() != CSelectItemPresenter::Kind::RecipeOrIngredient) m_searchEdit->setFocus();
  UpdateDefaultButton();
}

void CSelectBaseFoodDialog::ShowResults() {
  m_grid->setRootIsDecorated(true);
  // Yields are child rows, so the tree is opened to show them, and the widths are fitted after
  // that.
  m_grid->expandAll();
  m_grid->FitColumnsToTexts();
  const CSelectItemPresenter::Buttons state = m_presenter.GetButtons();
  m_openButton->setEnabled(state.open);
  m_previewButton->setEnabled(state.preview);
  m_printButton->setEnabled(state.print);
  m_exportButton->setEnabled(state.exportList);
  m_countLabel->setText(state.countText);
  // With rows, the first one is selected and the list takes the keyboard, so Enter can open it at
  // once; without rows, the user is back in the search box to try another text.
  if (m_grid->GetRowCount() > 0) {
    m_grid->SelectRow(0);
    m_grid->setFocus();
  } else {
    m_searchEdit->setFocus();
  }
  UpdateDefaultButton();
}

// Has to run after each change of the text, the results or the focus. After a search for "milk",
// typing "milky" makes Search the default again, although the old rows are still listed.
void CSelectBaseFoodDialog::UpdateDefaultButton() {
  // In the search box Enter searches, unless the list already shows what its text found; in
  // the rest of the dialog Open answers it while there are rows.
  const bool open =
      focusWidget() == m_searchEdit ? m_presenter.EnterInSearchBoxOpens() : m_presenter.GetButtons().openIsDefault;
  m_openButton->setDefault(open);
  m_searchButton->setDefault(!open);
}

void CSelectBaseFoodDialog::OnSearch() {
  windowbase::WaitCursor wait;
  m_presenter.OnSearch();
  ShowResults();
}

void CSelectBaseFoodDialog::OnFunctionKey(int key) {
  // F3 and F5 open dialogs of their own, which handle the wait cursor and the results themselves.
  if (key == CSelectItemPresenter::F3) {
    OnMore();
    return;
  }
  if (key == CSelectItemPresenter::F5) {
    OnNutrientSearch();
    return;
  }
  windowbase::WaitCursor wait;
  // False means that the key does nothing in this dialog, so the list and the focus stay as they
  // are.
  if (m_presenter.OnFunctionKey(key)) ShowResults();
}

bool CSelectBaseFoodDialog::OnMore() {
  // True although nothing ran: false is kept for a cancel, which would close a dialog that started
  // with More.
  if (!m_presenter.IsMoreShown()) return true;
  int mask = 0;
  // Joins the kinds into one mask: recipe (2) and ingredient (4) give 6.
  for (int m : m_presenter.GetTypeMasks()) mask |= m;
  CMoreSearchDialog more(m_presenter.GetSearchText(), mask, this, m_presenter.GetFirstTypeMask());
  if (more.exec() != QDialog::Accepted) return false;
  // Set only after the search dialog has closed, so that the user does not see a wait cursor while
  // typing there.
  windowbase::WaitCursor wait;
  // The box takes over the text used in the other dialog. The presenter gets the same text, so
  // Enter in the box then opens a row instead of searching again.
  m_searchEdit->setText(more.GetSearchText());
  m_presenter.RunMoreSearch(more.GetSearchCriteria(), more.GetSearchText());
  ShowResults();
  return true;
}

bool CSelectBaseFoodDialog::OnNutrientSearch() {
  // As in OnMore, a search that is not offered is not a cancel.
  if (m_presenter.IsKeyInert(CSelectItemPresenter::F5)) return true;
  int mask = 0;
  for (int m : m_presenter.GetTypeMasks()) mask |= m;
  CNutrientSearchDialog search(m_presenter.GetSearchText(), mask, this);
  if (search.exec() != QDialog::Accepted) return false;
  windowbase::WaitCursor wait;
  // The old count is hidden while the search runs and comes back once ShowResults has set the new
  // one.
  m_countLabel->hide();
  m_searchEdit->setText(search.GetSearchText());
  m_presenter.RunNutrientSearch(search.GetSearchCriteria(), search.GetNutrientCriteria(), search.GetSearchText());
  // The presenter has just turned on the nutrient columns in the shared model, so the grid has to
  // build its columns again.
  m_grid->BuildColumns();
  ShowResults();
  m_countLabel->show();
  return true;
}

// The pointers lead to the grid's own row data. The presenter copies the rows it keeps, so they
// are not needed once the list is filled again.
std::vector<const CProxyBaseFood*> CSelectBaseFoodDialog::SelectedRows() const {
  std::vector<const CProxyBaseFood*> rows;
  for (int i = 0; i < m_grid->GetSelectedCount(); ++i)
    if (const CProxyBaseFood* row = m_grid->GetSelectedRowData(i)) rows.push_back(row);
  return rows;
}

void CSelectBaseFoodDialog::OnOpen() {
  windowbase::WaitCursor wait;
  // Saved before the rows are checked, so the column choices are kept even if the rows are
  // refused.
  SaveColumnPreferences();
  if (m_presenter.GetKind() == CSelectItemPresenter::Kind::Delete) {
    m_presenter.DeleteRows(SelectedRows());
    ShowResults();
    return;
  }
  // A refusal, or no selected row, keeps the dialog open for another choice.
  if (!m_presenter.AcceptRows(SelectedRows())) return;
  accept();
}

// Cancel, Escape and New come through here, so the column choices are saved on these ways out too.
void CSelectBaseFoodDialog::reject() {
  SaveColumnPreferences();
  CSelectDialog::reject();
}

void CSelectBaseFoodDialog::SaveColumnPreferences() {
  bool tarq = false, usda = false, product = false, supplier = false, userCode = false;
  m_grid->GetColumnFlags(tarq, usda, product, supplier, userCode);
  CPreferences& prefs = util::Preferences();
  // A choice is written only if this dialog offers its column. In a dialog without the column, the
  // setting made in another kind of dialog is left alone.
  if (m_presenter.ShowUserCodeColumn()) prefs.ShowUserCodeChecked = userCode;
  if (m_presenter.ShowTARQCodeColumn()) prefs.ShowTARQCodeChecked = tarq;
  if (m_presenter.ShowUSDACodeColumn()) prefs.ShowUSDACodeChecked = usda;
  if (m_presenter.ShowProductColumn()) prefs.ShowProductChecked = product;
  if (m_presenter.ShowSupplierColumn()) prefs.ShowSupplierChecked = supplier;
}

void CSelectBaseFoodDialog::OnPreview() {
  const auto& preview = windowbase::GetItemDialogs().PreviewItem;
  if (!preview || !m_presenter.GetButtons().preview) return;
  // A preview needs exactly one selected row; with several, nothing happens.
  const CProxyBaseFood* row = m_grid->GetSelectedCount() == 1 ? m_grid->GetSelectedRowData(0) : nullptr;
  if (!row || !row->GetObjectKey().IsValid()) return;
  // The access check shows its own message when it refuses, so this just returns.
  if (!m_presenter.CheckAccess(row->GetKey())) return;
  const int type = row->GetObjectType();
  if (type == 1 || type == 2 || type == 3) preview(row->GetObjectKey(), this);
  // Back in the list with Open as the default, so that Enter opens the row just previewed.
  m_openButton->setDefault(true);
  m_grid->setFocus();
}

void CSelectBaseFoodDialog::OnPrintList() {
  if (m_grid->GetRowCount() == 0) return;
  reportframework::ReportGrid grid;
  m_presenter.FillReportGrid(grid);
  reportframework::PrintGridList(this, grid, windowTitle());
}

void CSelectBaseFoodDialog::OnExportList() { m_presenter.ExportList(); }

void CSelectBaseFoodDialog::OnNew() {
  // Closes first, which also saves the column choices, and then starts the new document. With no
  // handler set, New does nothing more than close.
  reject();
  if (NewDocumentHandler()) NewDocumentHandler()(m_presenter.GetFirstTypeMask());
}

// Reads the copies the presenter took on Open, not the grid's current selection. An index out of
// range gives null, as does any index before a row was accepted.
const CProxyBaseFood* CSelectBaseFoodDialog::GetSelectedItem(int index) const {
  const auto& selection = m_presenter.GetSelection();
  return index >= 0 && index < static_cast<int>(selection.size()) ? &selection[static_cast<size_t>(index)] : nullptr;
}

ObjectKey CSelectBaseFoodDialog::GetSelectedObjectKey() const {
  const CProxyBaseFood* first = GetSelectedItem(0);
  // The key of -1 stands for no selection.
  return first ? first->GetObjectKey() : ObjectKey(-1, -1, 0);
}

// Watches the search box and the grid. A handled key returns true, which keeps Enter from also
// pressing the default button; everything else goes on to the base class.
bool CSelectBaseFoodDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_searchEdit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
    UpdateDefaultButton();
  if (event->type() != QEvent::KeyPress) return CSelectDialog::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (watched == m_grid) {
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_openButton->isDefault()) {
      OnOpen();
      return true;
    }
    // Up on the first row moves to the search box, as Down in the box moves to the list.
    if (key == Qt::Key_Up && m_grid->GetSelectedRowIndex(0) == 0) {
      m_searchEdit->setFocus();
      return true;
    }
    // In the delete dialog the Delete key does the same as its Delete button, question included.
    if (key == Qt::Key_Delete && m_presenter.GetKind() == CSelectItemPresenter::Kind::Delete) {
      OnOpen();
      return true;
    }
  } else if (watched == m_searchEdit) {
    if (key == Qt::Key_Down) {
      m_grid->setFocus();
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Opens if the list already shows what this text found, else searches for it.
      if (m_presenter.EnterInSearchBoxOpens())
        OnOpen();
      else
        OnSearch();
      return true;
    }
  }
  return CSelectDialog::eventFilter(watched, event);
}
