/*
 * Lays out the search window and passes what the user does to the presenter, which holds the
 * choices. Edits of the grid, nutrients and groups reach the presenter as they happen, while the
 * search text, the limit and the group rule stay in their widgets until a handler reads them.
 * After a change to the nutrients or groups the matching display is filled again from the
 * presenter, so the widgets follow its state. Search copies the remaining widget values over, lets
 * the presenter build the criteria and only then closes the dialog; the caller reads the results
 * afterwards.
 */
#include "dialogs/maintenance/NutrientSearchDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

#include "controls/SelectGroupsDialog.h"
#include "dialogs/maintenance/DialogControls.h"
#include "dialogs/maintenance/NutrientSearchReportCtrl.h"
#include "dialogs/maintenance/NutrientSelectionDialog.h"
#include "settings/InitSearchCriteria.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "windowbase/Artwork.h"
#include "windowbase/WaitCursor.h"

using maintenance::Named;

namespace {
// Push buttons inside a dialog are auto-default in Qt, so Enter would press the one with the
// focus. Switching that off leaves Enter to the default button, Search.
QPushButton* PlainButton(const QString& text, int id, QWidget* parent) {
  auto* button = Named(new QPushButton(text, parent), id);
  button->setAutoDefault(false);
  return button;
}
}  // namespace

// The presenter is built first and has already loaded the remembered choices when the widgets are
// made. m_search starts as null because its button comes from the button box further down, so
// UpdateSearch, and FillGrid with it, may run only after that point.
CNutrientSearchDialog::CNutrientSearchDialog(const QString& text, int typeMask, QWidget* parent)
    : CTARQDialog(kDialogId, parent),
      m_presenter(text, typeMask),
      m_text(Named(new QLineEdit(text, this), 1239)),
      m_limit(Named(new QLineEdit(this), 2144)),
      m_groups(Named(new QPlainTextEdit(this), 1403)),
      m_rule(new QButtonGroup(this)),
      m_grid(Named(new CNutrientSearchReportCtrl(this), 2136)),
      m_search(nullptr) {
  setWindowTitle(QStringLiteral("Nutrient Search"));
  auto* layout = new QHBoxLayout(this);

  // The picture and the note, in one frame at the left.
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setFrameShadow(QFrame::Sunken);
  auto* frameLayout = new QVBoxLayout(frame);
  auto* picture = new QLabel(frame);
  picture->setPixmap(QPixmap::fromImage(windowbase::BannerPicture(541)));
  frameLayout->addWidget(picture);
  auto* note = new QLabel(QStringLiteral("You may select up to 3 nutrients to search for. Results consist of data "
                                         "directly from the database and are not normalized."),
                          frame);
  note->setWordWrap(true);
  note->setMaximumWidth(windowbase::kBannerWidth);
  frameLayout->addWidget(note);
  frameLayout->addStretch(1);
  layout->addWidget(frame);

  auto* right = new QGridLayout;
  auto* searchFor = new QGroupBox(QStringLiteral("Search For"), this);
  (new QVBoxLayout(searchFor))->addWidget(m_text);
  right->addWidget(searchFor, 0, 0);
  auto* limit = new QGroupBox(QStringLiteral("Limit"), this);
  (new QVBoxLayout(limit))->addWidget(m_limit);
  m_limit->setMaximumWidth(90);
  right->addWidget(limit, 0, 1);

  auto* nutrients = new QVBoxLayout;
  nutrients->addWidget(m_grid, 1);
  auto* nutrientButtons = new QHBoxLayout;
  QPushButton* selectNutrients = PlainButton(QStringLiteral("Select..."), 2080, this);
  QPushButton* clearNutrients = PlainButton(QStringLiteral("Clear"), 2081, this);
  nutrientButtons->addWidget(selectNutrients);
  nutrientButtons->addWidget(clearNutrients);
  nutrientButtons->addStretch(1);
  nutrients->addLayout(nutrientButtons);
  right->addLayout(nutrients, 1, 0, 1, 2);

  auto* groups = new QGroupBox(QStringLiteral("Group(s)"), this);
  auto* groupsLayout = new QGridLayout(groups);
  m_groups->setReadOnly(true);
  m_groups->setMaximumHeight(m_groups->fontMetrics().lineSpacing() * 3 + 10);
  groupsLayout->addWidget(m_groups, 0, 0, 1, 2);
  QPushButton* selectGroups = PlainButton(QStringLiteral("Select..."), 2079, groups);
  QPushButton* clearGroups = PlainButton(QStringLiteral("Clear"), 1348, groups);
  auto* groupButtons = new QHBoxLayout;
  groupButtons->addWidget(selectGroups);
  groupButtons->addWidget(clearGroups);
  groupButtons->addStretch(1);
  groupsLayout->addLayout(groupButtons, 1, 0);
  auto* rules = new QVBoxLayout;
  auto* all = Named(new QRadioButton(QStringLiteral("Include ALL Groups (AND)"), groups), 2025);
  auto* any = Named(new QRadioButton(QStringLiteral("Include ANY Group (OR)"), groups), 2026);
  // The button ids are the presenter's group rule values, 0 for all and 1 for any. ShowGroups
  // finds the button by this id and checkedId() gives the rule back, so the two numberings must
  // stay the same.
  m_rule->addButton(all, 0);
  m_rule->addButton(any, 1);
  rules->addWidget(all);
  rules->addWidget(any);
  groupsLayout->addLayout(rules, 1, 1);
  right->addWidget(groups, 2, 0, 1, 2);

  auto* buttons = new QDialogButtonBox(this);
  m_search = Named(buttons->addButton(QStringLiteral("Search"), QDialogButtonBox::AcceptRole), 1);
  m_search->setDefault(true);
  Named(buttons->addButton(QDialogButtonBox::Cancel), 2);
  right->addWidget(buttons, 3, 0, 1, 2);
  right->setRowStretch(1, 1);
  layout->addLayout(right, 1);
  resize(640, 420);

  connect(buttons, &QDialogButtonBox::accepted, this, &CNutrientSearchDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CNutrientSearchDialog::reject);
  connect(selectNutrients, &QPushButton::clicked, this, &CNutrientSearchDialog::OnSelectNutrients);
  connect(clearNutrients, &QPushButton::clicked, this, &CNutrientSearchDialog::OnClearNutrients);
  connect(selectGroups, &QPushButton::clicked, this, &CNutrientSearchDialog::OnSelectGroups);
  connect(clearGroups, &QPushButton::clicked, this, &CNutrientSearchDialog::OnClearGroups);
  // An operator has no influence on CanSearch, so the Search button needs no update here.
  connect(m_grid, &CNutrientSearchReportCtrl::operatorChosen, this,
          [this](int row, int op) { m_presenter.SetOperator(row, op); });
  // Each typed amount can block or free the search: an unreadable one turns Search off until the
  // cell holds a number again. The grid is not filled again from here.
  connect(m_grid, &CNutrientSearchReportCtrl::amountTyped, this, [this](int row, const QString& amount) {
    m_presenter.SetAmountText(row, amount);
    UpdateSearch();
  });

  // The columns come before the rows, because Fill makes one cell for each existing column and a
  // grid without columns would get empty records.
  m_grid->BuildColumns();
  FillGrid();
  ShowGroups();
  m_limit->setText(m_presenter.GetLimitText());
}

void CNutrientSearchDialog::FillGrid() {
  m_grid->Fill(m_presenter.GetNutrients());
  UpdateSearch();
}

// Shows the presenter's rule and groups, overwriting the radio buttons. A rule the user has just
// clicked must therefore be stored in the presenter before this is called, as no signal of the
// radio buttons does it.
void CNutrientSearchDialog::ShowGroups() {
  if (QAbstractButton* b = m_rule->button(m_presenter.GetGroupRule())) b->setChecked(true);
  m_groups->setPlainText(m_presenter.GetGroupsText());
}

// Needed after every change to the conditions or their amounts. A grid with no nutrients also
// allows the search.
void CNutrientSearchDialog::UpdateSearch() { m_search->setEnabled(m_presenter.CanSearch()); }

void CNutrientSearchDialog::OnSelectNutrients() {
  CNutrientSelectionDialog dialog(m_presenter.GetNutrientSelection(), util::Preferences().ShowNutrientCategories, true,
                                  this);
  // Cancel leaves the conditions, their operators and their amounts as they were.
  if (dialog.exec() != QDialog::Accepted) return;
  // Nutrients that stay selected keep their amounts, an unreadable one (-1) included, so Search
  // can still be off after the grid is filled.
  m_presenter.SetNutrientSelection(dialog.GetSelection());
  FillGrid();
}

void CNutrientSearchDialog::OnClearNutrients() {
  m_presenter.ClearNutrients();
  FillGrid();
}

void CNutrientSearchDialog::OnSelectGroups() {
  // Saves the clicked rule first. If the user had switched from AND to OR and then chose groups,
  // ShowGroups would otherwise put the button back to AND.
  m_presenter.SetGroupRule(m_rule->checkedId());
  // Held by pointer so that the dialog outlives the block below: it is built under the wait cursor
  // but runs after that scope has ended.
  std::unique_ptr<CSelectGroupsDialog> dialog;
  {
    // The group tree may take a moment to fill.
    windowbase::WaitCursor wait;
    dialog = std::make_unique<CSelectGroupsDialog>(SearchMaskIngredient, m_presenter.GetGroups(), this);
  }
  if (dialog->exec() != QDialog::Accepted) return;
  m_presenter.SetGroups(dialog->GetSelectedKeys());
  ShowGroups();
}

void CNutrientSearchDialog::OnClearGroups() {
  m_presenter.SetGroupRule(m_rule->checkedId());
  // An empty list drops the groups only; the AND or OR rule saved just above stays as the user set
  // it.
  m_presenter.SetGroups(CLongVector());
  ShowGroups();
}

void CNutrientSearchDialog::accept() {
  // Covers calls that do not come through the Search button, which is disabled in this state. The
  // dialog then stays open.
  if (!m_presenter.CanSearch()) return;
  // The presenter builds its criteria from its own copies, so the text, limit and rule must be
  // stored before Accept. A cancelled dialog never gets here, and so leaves the remembered choices
  // alone.
  m_presenter.SetText(m_text->text());
  m_presenter.SetLimitText(m_limit->text());
  m_presenter.SetGroupRule(m_rule->checkedId());
  m_presenter.Accept();
  // Closing comes last, so the criteria are complete when the caller sees the dialog accepted.
  CTARQDialog::accept();
}
