/*
 * Builds the window for choosing and ordering reports, and keeps its widgets in step with the
 * model. A button click or double-click goes through Run to a model method, after which both lists
 * and the button states are refreshed from the model. A change of the current row goes the other
 * way, from the list into the model. Signals are blocked while a list is refilled, so that the two
 * directions do not feed each other. Configure runs the whole dialog over a working copy of the
 * group.
 */
#include "report/framework/SelectTaskPanelItemsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "windowbase/InitialFocus.h"

namespace reportframework {

namespace {

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  // Buttons in a QDialog are auto-default unless told otherwise, and would take over the Enter key
  // when they have the focus. With this off, Enter is left to the dialog's own default button.
  button->setAutoDefault(false);
  return button;
}

// Rebuilds the list from nothing and then selects the given row; -1 leaves no row selected. The
// tooltip function is called with the same index as the caption, so both must come from the same
// list.
void Fill(QListWidget* list, const QStringList& captions, int row, const std::function<QString(int)>& tooltip) {
  // Without the blocker, clearing and refilling would emit currentRowChanged, and the handlers
  // would write passing rows such as -1 into the model in the middle of a refresh.
  const QSignalBlocker blocker(list);
  list->clear();
  for (int i = 0; i < captions.size(); ++i) {
    // Passing the list as parent appends the item and gives the list ownership, so clear deletes
    // it later.
    auto* item = new QListWidgetItem(captions[i], list);
    item->setToolTip(tooltip(i));
  }
  list->setCurrentRow(row);
}

}  // namespace

// The model keeps the bare group pointer, so the group must outlive the dialog.
CSelectTaskPanelItemsDialog::CSelectTaskPanelItemsDialog(QWidget* parent, CReportsConfigurableGroup* group)
    : QDialog(parent), m_model(group) {
  windowbase::FocusFirstFieldWhenShown(*this);
  setWindowTitle(QStringLiteral("Configure Reports to Show"));
  setObjectName(QStringLiteral("selectTaskPanelItemsDialog"));

  // Made in the order they are seen in, left to right, which is the order Tab follows.
  m_moreList = new QListWidget(this);
  m_moreList->setObjectName(QStringLiteral("moreList"));
  // The reports tree takes the more list's place only when the more list is not shown, which
  // the hidden check box never lets happen; it stays empty.
  m_tree = new QTreeWidget(this);
  m_tree->setObjectName(QStringLiteral("reportsTree"));
  m_tree->setHeaderHidden(true);
  m_moreLabel = new QLabel(this);
  m_moreLabel->setObjectName(QStringLiteral("moreLabel"));
  m_showMoreListCheck = new QCheckBox(QStringLiteral("Show More List"), this);
  m_showMoreListCheck->setObjectName(QStringLiteral("showMoreList"));
  m_putInShow = Button(QStringLiteral("Put in Show >>"), "putInShow", this);
  m_putInMore = Button(QStringLiteral("<< Put in More"), "putInMore", this);
  m_showList = new QListWidget(this);
  m_showList->setObjectName(QStringLiteral("showList"));
  m_moveUp = Button(QStringLiteral("Move Up"), "moveUp", this);
  m_moveDown = Button(QStringLiteral("Move Down"), "moveDown", this);
  m_sort = Button(QStringLiteral("Sort"), "sort", this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

  auto* grid = new QGridLayout;
  grid->addWidget(m_showMoreListCheck, 0, 0);
  grid->addWidget(m_moreLabel, 1, 0);
  grid->addWidget(new QLabel(QStringLiteral("Show Reports List:"), this), 1, 2);
  // The list and the tree share one grid cell; RefreshButtons shows one and hides the other.
  auto* moreColumn = new QVBoxLayout;
  moreColumn->addWidget(m_moreList);
  moreColumn->addWidget(m_tree);
  grid->addLayout(moreColumn, 2, 0);
  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(m_putInShow);
  middle->addWidget(m_putInMore);
  middle->addStretch();
  grid->addLayout(middle, 2, 1);
  grid->addWidget(m_showList, 2, 2);
  auto* right = new QVBoxLayout;
  right->addWidget(m_moveUp);
  right->addWidget(m_moveDown);
  right->addWidget(m_sort);
  right->addStretch();
  grid->addLayout(right, 2, 3);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Select reports to show in Task Panel and Reports menu:"), this));
  layout->addLayout(grid);
  layout->addWidget(buttons);

  // The actions take no row, because the model already knows the current rows from the
  // currentRowChanged handlers below.
  connect(m_putInShow, &QPushButton::clicked, this, [this] { Run(&CSelectTaskPanelItemsModel::PutInShow); });
  // Queued: the lists are refilled, which must not happen inside their own mouse handling.
  connect(
      m_moreList, &QListWidget::itemDoubleClicked, this, [this] { Run(&CSelectTaskPanelItemsModel::PutInShow); },
      Qt::QueuedConnection);
  connect(m_putInMore, &QPushButton::clicked, this, [this] { Run(&CSelectTaskPanelItemsModel::PutInMore); });
  connect(
      m_showList, &QListWidget::itemDoubleClicked, this, [this] { Run(&CSelectTaskPanelItemsModel::PutInMore); },
      Qt::QueuedConnection);
  connect(m_moveUp, &QPushButton::clicked, this, [this] { Run(&CSelectTaskPanelItemsModel::MoveUp); });
  connect(m_moveDown, &QPushButton::clicked, this, [this] { Run(&CSelectTaskPanelItemsModel::MoveDown); });
  connect(m_sort, &QPushButton::clicked, this, [this] { Run(&CSelectTaskPanelItemsModel::Sort); });
  // Which move buttons are enabled depends on the shown row, so the buttons are refreshed here.
  // The lists are not refilled, since their content has not changed.
  connect(m_showList, &QListWidget::currentRowChanged, this, [this](int row) {
    m_model.SetShowRow(row);
    RefreshButtons();
  });
  // The row in the more list affects no button state, so storing it is enough.
  connect(m_moreList, &QListWidget::currentRowChanged, this, [this](int row) { m_model.SetMoreRow(row); });
  // Accepting only ends the dialog with a result; Configure copies the edited group back.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // Initialize has to run before the check box and the first Refresh read the model, because it
  // sets the starting rows and flags.
  m_model.Initialize();
  m_showMoreListCheck->setChecked(m_model.IsMoreListShown());
  m_showMoreListCheck->hide();
  Refresh();
}

// Refreshes both lists whatever the action was, since moving an entry across changes both of them
// and selects a new row in each.
void CSelectTaskPanelItemsDialog::Run(void (CSelectTaskPanelItemsModel::*action)()) {
  (m_model.*action)();
  Refresh();
}

void CSelectTaskPanelItemsDialog::Refresh() {
  // The rows are read from the model after the action has adjusted them, so the widgets end up on
  // the row the model holds. Fill calls the tooltip functions before it returns and does not keep
  // them.
  Fill(m_showList, m_model.GetShowCaptions(), m_model.GetShowRow(),
       [this](int row) { return m_model.GetShowTooltip(row); });
  Fill(m_moreList, m_model.GetMoreCaptions(), m_model.GetMoreRow(),
       [this](int row) { return m_model.GetMoreTooltip(row); });
  RefreshButtons();
}

// Kept apart from Refresh so that a mere row change can update the buttons without rebuilding the
// lists. Sort is not touched here and stays enabled.
void CSelectTaskPanelItemsDialog::RefreshButtons() {
  m_moreLabel->setText(m_model.GetMoreLabel());
  m_moreList->setVisible(m_model.IsMoreListShown());
  m_tree->setVisible(!m_model.IsMoreListShown());
  m_putInShow->setEnabled(m_model.IsPutInShowEnabled());
  m_putInMore->setEnabled(m_model.IsPutInMoreEnabled());
  m_moveUp->setEnabled(m_model.IsMoveUpEnabled());
  m_moveDown->setEnabled(m_model.IsMoveDownEnabled());
}

// The dialog exists only inside the callback, so it is gone before the working copy is written
// back to the live group. Cancelling or closing it answers false and leaves the live group as it
// was.
bool CSelectTaskPanelItemsDialog::Configure(QWidget* parent, CReportsConfigurableGroup& live) {
  return CSelectTaskPanelItemsModel::Configure(live, [parent](CReportsConfigurableGroup& working) {
    CSelectTaskPanelItemsDialog dialog(parent, &working);
    return dialog.exec() == QDialog::Accepted;
  });
}

}  // namespace reportframework
