/*
 * Builds a file dialog out of a request and reports the outcome as a reply. The constructor lays
 * the note and the option panel into the dialog's own grid, then puts the request's initial state
 * into the widgets. From then on the widgets hold the current state: GetState reads them,
 * ApplyState writes them, and the request's callbacks see it only as a value passed between the
 * two. Changes to the list, the boxes or the current file lead to UpdateOKButton.
 */
#include "windowbase/FileChoiceDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <map>

CFileChoiceDialog::CFileChoiceDialog(const platform::FileChoiceRequest& request, QWidget* parent)
    : CBrowseFileDialog(!request.save, request.defaultExtension, request.fileName, request.filter, parent),
      m_request(request) {
  // The note and panel go into the grid of Qt's own dialog, which a native dialog does not offer.
  setOption(QFileDialog::DontUseNativeDialog, true);
  // The caller asks its own replace question about the file it will write.
  setOption(QFileDialog::DontConfirmOverwrite, true);
  if (!request.caption.isEmpty()) setWindowTitle(request.caption);
  if (!request.acceptText.isEmpty()) setLabelText(QFileDialog::Accept, request.acceptText);
  AddNote();
  BuildPanel();
  // The widgets must exist by now. Setting the boxes may already fire UpdateOKButton on a
  // half-applied state, so the constructor calls it again at the end.
  ApplyState(m_request.InitialState());
  // Select-all starts ticked whenever there is something to select.
  if (m_selectAll) m_selectAll->setChecked(m_list->count() > 0);
  UpdateOKButton();
}

// A grid layout cannot insert a row, so its items are taken out and put back one row lower: an
// item at row 2 returns at row 3.
void CFileChoiceDialog::AddNote() {
  auto* grid = qobject_cast<QGridLayout*>(layout());
  if (m_request.note.isEmpty() || !grid) return;
  // First, above everything of the dialog's own: each of its items moves one row down.
  struct Placed {
    QLayoutItem* item = nullptr;
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
  };
  std::vector<Placed> placed;
  while (grid->count() > 0) {
    Placed at;
    // The position must be read before takeAt, which removes the item from the grid and leaves it
    // to the caller until addItem hands it back.
    grid->getItemPosition(grid->count() - 1, &at.row, &at.column, &at.rowSpan, &at.columnSpan);
    at.item = grid->takeAt(grid->count() - 1);
    placed.push_back(at);
  }
  auto* note = new QLabel(m_request.note, this);
  note->setObjectName(QStringLiteral("note"));
  note->setWordWrap(true);
  grid->addWidget(note, 0, 0, 1, -1);
  // Items were taken from the last to the first, so walking backwards restores their original
  // order.
  for (auto at = placed.rbegin(); at != placed.rend(); ++at)
    grid->addItem(at->item, at->row + 1, at->column, at->rowSpan, at->columnSpan);
}

void CFileChoiceDialog::BuildPanel() {
  // With nothing to show, m_list and m_selectAll stay null and m_boxes empty, which the other
  // methods allow for.
  if (m_request.listRows.empty() && m_request.listTitle.isEmpty() && m_request.boxes.empty()) return;
  auto* panel = new QWidget(this);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  if (!m_request.listTitle.isEmpty() || !m_request.listRows.empty()) {
    auto* column = new QVBoxLayout;
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(m_request.listTitle, panel));
    m_selectAll = new QCheckBox(panel);
    m_selectAll->setObjectName(QStringLiteral("selectAll"));
    head->addWidget(m_selectAll);
    head->addStretch();
    column->addLayout(head);
    m_list = new QListWidget(panel);
    m_list->setObjectName(QStringLiteral("checkList"));
    for (const platform::FileChoiceListRow& listRow : m_request.listRows) {
      auto* item = new QListWidgetItem(listRow.text, m_list);
      item->setData(Qt::UserRole, listRow.data);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }
    m_list->setMinimumHeight(120);
    column->addWidget(m_list);
    row->addLayout(column, 2);
    // Connected after the rows are filled, so filling them triggers nothing. The signal also fires
    // for ticks set by code, hence the m_applying test.
    connect(m_list, &QListWidget::itemChanged, this, [this] {
      if (!m_applying) OnListChanged();
    });
    // Uses clicked, not toggled, so the constructor can tick this box without overwriting the
    // initial ticks. ApplyState mutes the single row changes, and OnListChanged then runs once for
    // them all.
    connect(m_selectAll, &QCheckBox::clicked, this, [this](bool checked) {
      platform::FileChoiceState state = GetState();
      for (size_t i = 0; i < state.listTicks.size(); ++i) state.listTicks[i] = checked;
      ApplyState(state);
      OnListChanged();
    });
  }
  if (!m_request.boxes.empty()) {
    auto* frame = new QGroupBox(m_request.boxesTitle, panel);
    auto* boxes = new QVBoxLayout(frame);
    std::map<int, QButtonGroup*> groups;
    for (const platform::FileChoiceBox& box : m_request.boxes) {
      QAbstractButton* button = nullptr;
      if (box.radioGroup > 0) {
        button = new QRadioButton(box.text, frame);
        // Radio buttons under one parent would all exclude each other. A button group per number
        // keeps them apart: with numbers 1, 1, 2, 2 one button of each pair can be checked.
        QButtonGroup*& group = groups[box.radioGroup];
        if (!group) group = new QButtonGroup(frame);
        group->addButton(button);
      } else {
        button = new QCheckBox(box.text, frame);
      }
      boxes->addWidget(button);
      connect(button, &QAbstractButton::toggled, this, [this] { UpdateOKButton(); });
      // The order matches the request's boxes, so index i of a state's boxes means the same box
      // everywhere.
      m_boxes.push_back(button);
    }
    boxes->addStretch();
    row->addWidget(frame, 1);
  }
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) grid->addWidget(panel, grid->rowCount(), 0, 1, -1);
  // The file list's own changes enable OK again: keep it to the panel's rule.
  connect(this, &QFileDialog::currentChanged, this, [this] { UpdateOKButton(); });
}

platform::FileChoiceState CFileChoiceDialog::GetState() const {
  platform::FileChoiceState state;
  for (QAbstractButton* box : m_boxes) state.boxes.push_back(box->isChecked());
  if (m_list)
    for (int i = 0; i < m_list->count(); ++i) state.listTicks.push_back(m_list->item(i)->checkState() == Qt::Checked);
  return state;
}

// Surplus entries are ignored, and widgets beyond the end of a shorter state keep their value. In
// a radio group, false does not clear the checked button; only checking another one does.
void CFileChoiceDialog::ApplyState(const platform::FileChoiceState& state) {
  m_applying = true;
  for (size_t i = 0; i < m_boxes.size() && i < state.boxes.size(); ++i) m_boxes[i]->setChecked(state.boxes[i]);
  if (m_list)
    for (int i = 0; i < m_list->count() && i < static_cast<int>(state.listTicks.size()); ++i)
      m_list->item(i)->setCheckState(state.listTicks[i] ? Qt::Checked : Qt::Unchecked);
  m_applying = false;
}

// The state is written back after the callback, so ticks it changed there show in the widgets
// before the OK rule reads them.
void CFileChoiceDialog::OnListChanged() {
  platform::FileChoiceState state = GetState();
  if (m_request.onListChanged) {
    m_request.onListChanged(state);
    ApplyState(state);
  }
  UpdateOKButton();
}

void CFileChoiceDialog::UpdateOKButton() {
  const bool enabled = !m_request.canAccept || m_request.canAccept(GetState());
  // The accept button is Open or Save depending on the dialog's mode; button() gives null for the
  // one that is absent.
  for (auto* box : findChildren<QDialogButtonBox*>())
    if (QPushButton* ok = box->button(QDialogButtonBox::Open)) ok->setEnabled(enabled);
  for (auto* box : findChildren<QDialogButtonBox*>())
    if (QPushButton* ok = box->button(QDialogButtonBox::Save)) ok->setEnabled(enabled);
}

// Enter or a double click on a file can get here without the OK button, so the rule is tested
// again; returning early keeps the dialog open.
void CFileChoiceDialog::accept() {
  if (m_request.canAccept && !m_request.canAccept(GetState())) return;
  CBrowseFileDialog::accept();
}

platform::FileChoiceReply CFileChoiceDialog::GetReply() const {
  platform::FileChoiceReply reply;
  reply.path = GetPathName();
  if (!reply.path.isEmpty()) reply.state = GetState();
  return reply;
}
