/*
 * Lets the user move nutrients between an available and a selected list and order the selected
 * ones. The lists only display: each action takes rows or keys from them, changes the editor
 * object, and fills the affected lists again from it. UpdateButtons comes last, because it reads
 * both the filled lists and the editor. The constructor builds and connects the widgets, and
 * OnInitDialog does the first fill. The end of the code uses the same dialog to edit an ordered
 * list of nutrient columns.
 */
#include "dialogs/maintenance/NutrientSelectionDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "dialogs/maintenance/AvailableNutrientsListBox.h"
#include "dialogs/maintenance/DialogControls.h"
#include "dialogs/maintenance/NutrientListRows.h"
#include "dialogs/maintenance/NutrientReorderableListBox.h"
#include "settings/DisplayColsInfo.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "windowbase/WaitCursor.h"

using maintenance::Named;

namespace {
// The button carries no text, so the tooltip is its only label. Auto-default is off to leave Enter
// to OK.
QPushButton* IconButton(QStyle::StandardPixmap icon, const QString& tip, int id, QWidget* parent) {
  auto* button = Named(new QPushButton(parent->style()->standardIcon(icon), QString(), parent), id);
  button->setToolTip(tip);
  button->setAutoDefault(false);
  return button;
}
}  // namespace

// The editor takes its starting options here: only the value 1 turns the categories on, and the
// sort order comes from the preferences rather than from the caller.
CNutrientSelectionDialog::CNutrientSelectionDialog(const CNutrientSelection& selection, int showCategories,
                                                   bool reorderAllowed, QWidget* parent)
    : CTARQDialog(kDialogId, parent),
      m_editor(selection, showCategories == 1, util::Preferences().NutrientsToViewSortOrder == 1, reorderAllowed),
      m_available(Named(new CAvailableNutrientsListBox(this, this), 1236)),
      m_selected(Named(new CNutrientReorderableListBox(this, this), 1000)),
      m_showCategories(Named(new QCheckBox(QStringLiteral("Show Categories"), this), 2032)),
      m_sortAscending(Named(new QCheckBox(QStringLiteral("Sort Ascending"), this), 2031)),
      m_add(IconButton(QStyle::SP_ArrowRight, QStringLiteral("Add"), 1511, this)),
      m_remove(IconButton(QStyle::SP_ArrowLeft, QStringLiteral("Remove"), 1028, this)),
      m_clear(IconButton(QStyle::SP_DialogResetButton, QStringLiteral("Clear"), 1470, this)),
      m_up(IconButton(QStyle::SP_ArrowUp, QStringLiteral("Move Up"), 2101, this)),
      m_down(IconButton(QStyle::SP_ArrowDown, QStringLiteral("Move Down"), 2102, this)) {
  setWindowTitle(QStringLiteral("Nutrient Selection"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Available Nutrients:"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Selected Nutrients:"), this), 0, 2);
  grid->addWidget(m_available, 1, 0);
  auto* middle = new QVBoxLayout;
  middle->addStretch(1);
  for (QPushButton* b : {m_add, m_remove, m_clear}) middle->addWidget(b);
  middle->addStretch(1);
  grid->addLayout(middle, 1, 1);
  grid->addWidget(m_selected, 1, 2);
  auto* moves = new QVBoxLayout;
  moves->addStretch(1);
  moves->addWidget(m_up);
  moves->addWidget(m_down);
  moves->addStretch(1);
  grid->addLayout(moves, 1, 3);
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(m_showCategories);
  boxes->addWidget(m_sortAscending);
  boxes->addStretch(1);
  grid->addLayout(boxes, 2, 0, 1, 4);
  auto* buttons = new QDialogButtonBox(this);
  Named(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), 1106)->setDefault(true);
  Named(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), 2);
  grid->addWidget(buttons, 3, 0, 1, 4);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  resize(650, 480);

  // The boxes are ticked before their toggled signals are connected. Otherwise setting them would
  // already fill the lists and write the sort preference.
  m_showCategories->setChecked(m_editor.GetShowCategories());
  m_sortAscending->setChecked(m_editor.GetSortAscending());
  connect(buttons, &QDialogButtonBox::accepted, this, &CNutrientSelectionDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CNutrientSelectionDialog::reject);
  connect(m_add, &QPushButton::clicked, this, &CNutrientSelectionDialog::AddSelected);
  connect(m_remove, &QPushButton::clicked, this, &CNutrientSelectionDialog::RemoveSelected);
  connect(m_clear, &QPushButton::clicked, this, &CNutrientSelectionDialog::OnClear);
  connect(m_up, &QPushButton::clicked, this, &CNutrientSelectionDialog::OnMoveUp);
  connect(m_down, &QPushButton::clicked, this, &CNutrientSelectionDialog::OnMoveDown);
  connect(m_showCategories, &QCheckBox::toggled, this, &CNutrientSelectionDialog::OnShowCategories);
  connect(m_sortAscending, &QCheckBox::toggled, this, &CNutrientSelectionDialog::OnSortAscending);
  connect(m_selected, &CNutrientReorderableListBox::rowDropped, this, &CNutrientSelectionDialog::OnRowDropped);
  // Add depends on which available rows are selected, Remove and the moves on the one current row
  // of the other list, so a different signal is watched on each.
  connect(m_available, &QListWidget::itemSelectionChanged, this, &CNutrientSelectionDialog::UpdateButtons);
  connect(m_selected, &QListWidget::currentRowChanged, this, &CNutrientSelectionDialog::UpdateButtons);
}

void CNutrientSelectionDialog::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  // Sort Ascending is offered only while the categories are hidden; OnShowCategories keeps this up
  // later.
  m_sortAscending->setVisible(!m_editor.GetShowCategories());
  m_selected->GetDropTarget()->RegisterListBox(m_selected);
  // Without permission to reorder, dragging in the selected list is off.
  m_selected->SetDragEnabled(m_editor.IsReorderAllowed());
  FillAvailable();
  FillSelected(-1);
  UpdateButtons();
}

// Looks the button up by its object name, the id in decimal digits, such as "1511" for Add. The
// result is null when no button has that name.
QPushButton* CNutrientSelectionDialog::GetButton(int id) const { return findChild<QPushButton*>(QString::number(id)); }

void CNutrientSelectionDialog::FillAvailable() {
  windowbase::WaitCursor wait;
  // Taken before the rows are replaced, since filling the list loses the selection. RowToKeep then
  // picks a row in the new list from the old position, and a negative answer selects none.
  const int remembered = m_available->GetFirstSelectedRow();
  const CLongVector rows = m_editor.GetAvailableRows();
  maintenance::FillNutrientRows(*m_available, rows);
  const int row = CNutrientSelectionEditor::RowToKeep(rows, remembered);
  if (row >= 0) m_available->setCurrentRow(row);
}

// Fills the right list and makes the given row current, with -1 meaning none. The list's signals
// are blocked meanwhile, so UpdateButtons does not run on a half-filled list; callers must call it
// themselves afterwards.
void CNutrientSelectionDialog::FillSelected(int currentRow) {
  const QSignalBlocker quiet(m_selected);
  maintenance::FillNutrientRows(*m_selected, m_editor.GetSelectedRows());
  m_selected->setCurrentRow(currentRow);
}

void CNutrientSelectionDialog::UpdateButtons() {
  const int row = m_selected->currentRow();
  // The row is tested first, so no data is asked for row -1. A category heading is a row too, but
  // cannot be removed.
  m_remove->setEnabled(row >= 0 && !IsNutrientCategoryKey(m_selected->GetItemData(row)));
  m_add->setEnabled(!m_available->selectedItems().isEmpty());
  m_clear->setEnabled(m_editor.GetSelection().GetCount() > 0);
  // The editor decides which moves are possible from the current row, which may be -1.
  const CNutrientSelectionEditor::MoveButtons moves = m_editor.GetMoveButtons(row);
  m_up->setEnabled(moves.up);
  m_down->setEnabled(moves.down);
}

void CNutrientSelectionDialog::AddSelected() {
  // Add returns a key, not a row, and a negative value when there is none to show.
  const int last = m_editor.Add(m_available->GetSelectedKeys());
  FillAvailable();
  const CLongVector rows = m_editor.GetSelectedRows();
  // Headings count as rows, so the key is looked up: in heading, A, B the key B is at row 2. When
  // nothing was added, the current row is read before the fill and kept.
  FillSelected(last >= 0 ? rows.IndexOf(last) : m_selected->currentRow());
  UpdateButtons();
}

void CNutrientSelectionDialog::RemoveSelected() {
  const int row = m_selected->currentRow();
  // A refused removal changes nothing, so both lists keep their rows and selection.
  if (!m_editor.RemoveRow(row)) return;
  FillAvailable();
  // The old row number is matched against the shortened list, so that the selection stays near the
  // removed nutrient and Remove can be pressed again.
  FillSelected(CNutrientSelectionEditor::RowToKeep(m_editor.GetSelectedRows(), row));
  UpdateButtons();
}

void CNutrientSelectionDialog::OnClear() {
  m_editor.Clear();
  FillAvailable();
  FillSelected(-1);
  UpdateButtons();
}

void CNutrientSelectionDialog::OnMoveUp() {
  // The editor answers with the nutrient's new row, or a negative number when it cannot move. The
  // available list is not filled again, as a move changes only the order.
  const int row = m_editor.MoveUp(m_selected->currentRow());
  if (row < 0) return;
  FillSelected(row);
  UpdateButtons();
}

void CNutrientSelectionDialog::OnMoveDown() {
  const int row = m_editor.MoveDown(m_selected->currentRow());
  if (row < 0) return;
  FillSelected(row);
  UpdateButtons();
}

void CNutrientSelectionDialog::OnRowDropped(int draggedRow, int to) {
  // The row to select is the one the editor returns, which need not be the drop position.
  const int row = m_editor.Drop(draggedRow, to);
  if (row < 0) return;
  FillSelected(row);
  UpdateButtons();
}

void CNutrientSelectionDialog::OnShowCategories(bool show) {
  m_editor.SetShowCategories(show);
  m_sortAscending->setVisible(!show);
  FillAvailable();
  // Headings appear or vanish, so old row numbers no longer point to the same nutrients and the
  // current row is dropped.
  FillSelected(-1);
  UpdateButtons();
}

void CNutrientSelectionDialog::OnSortAscending(bool ascending) {
  // Written at once, so the next dialog built starts with this order.
  util::Preferences().NutrientsToViewSortOrder = ascending ? 1 : 0;
  m_editor.SetSortAscending(ascending);
  // The selected list is left alone, because its order is the user's own.
  FillAvailable();
  UpdateButtons();
}

namespace maintenance {

// The dialog works on a copy, so a cancel returns false with the keys untouched. It opens without
// categories, and a change of that box is not passed back.
bool EditNutrientColumns(CDisplayColsOrderList& keys, QWidget* parent) {
  // Columns have no top group: the selection is their order.
  CNutrientSelection selection(false);
  for (int key : keys.Order()) selection.AddNutrient(key);
  CNutrientSelectionDialog dialog(selection, 0, true, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // Emptied only after OK, then filled again in the chosen order. Without this step the new keys
  // would be added behind the old ones.
  keys.ClearOrder();
  for (int key : dialog.GetSelection().GetSelectedKeys()) keys.Add(key);
  return true;
}

}  // namespace maintenance
