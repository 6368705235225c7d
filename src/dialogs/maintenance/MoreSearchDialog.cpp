/*
 * Presents the choices of CMoreSearchPresenter as radios, a group list and a check box. The
 * constructor builds the controls and ShowPresenter then sets them from the presenter. Picking or
 * clearing groups updates the presenter at once, while the text, radios and check box are read
 * only in accept. There the presenter turns them into the criteria that the caller fetches after
 * the dialog closes.
 */
#include "dialogs/maintenance/MoreSearchDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/SelectGroupsDialog.h"

CMoreSearchDialog::CMoreSearchDialog(const QString& text, int typeMask, QWidget* parent, int firstType)
    : CTARQDialog(246, parent),
      m_presenter(text, typeMask, firstType),
      m_text(new QLineEdit(text, this)),
      m_searchBy(new QButtonGroup(this)),
      m_groups(new QPlainTextEdit(this)),
      m_within(new QCheckBox(QStringLiteral("Search within items for matches to the above criteria."), this)),
      m_rule(new QButtonGroup(this)) {
  setWindowTitle(QStringLiteral("More Search Options"));
  auto* layout = new QVBoxLayout(this);
  auto* note = new QLabel(QStringLiteral("Search specifically by Name, USDA Code, TARQ Code, or User Code. You may "
                                         "also specify certain groups to search for."),
                          this);
  note->setWordWrap(true);
  layout->addWidget(note);
  layout->addWidget(m_text);
  auto* by = new QGroupBox(QStringLiteral("Search by:"), this);
  auto* byRow = new QHBoxLayout(by);
  const QString names[] = {QStringLiteral("&Name"), QStringLiteral("US&DA Code"), QStringLiteral("&TARQ Code"),
                           QStringLiteral("&User Code")};
  // The button ids 0 to 3 are the presenter's search-by indexes, so the order of the names must
  // match SearchByOfKind: id 2 is the TARQ code in both.
  for (int i = 0; i < 4; ++i) {
    auto* radio = new QRadioButton(names[i], by);
    m_searchBy->addButton(radio, i);
    byRow->addWidget(radio);
  }
  layout->addWidget(by);
  auto* groups = new QGroupBox(QStringLiteral("Search by Groups:"), this);
  auto* groupsLayout = new QVBoxLayout(groups);
  m_groups->setReadOnly(true);
  m_groups->setMaximumHeight(60);
  groupsLayout->addWidget(m_groups);
  auto* groupButtons = new QHBoxLayout;
  auto* select = new QPushButton(QStringLiteral("&Select..."), groups);
  auto* clear = new QPushButton(QStringLiteral("&Clear"), groups);
  for (QPushButton* b : {select, clear}) {
    // Push buttons in a dialog are auto-default, so Enter on a focused Select or Clear would
    // otherwise press it instead of Search.
    b->setAutoDefault(false);
    groupButtons->addWidget(b);
  }
  auto* all = new QRadioButton(QStringLiteral("Include ALL groups (AND)"), groups);
  auto* any = new QRadioButton(QStringLiteral("Include ANY group (OR)"), groups);
  // The ids equal the presenter's group rule, 0 for all and 1 for any.
  m_rule->addButton(all, 0);
  m_rule->addButton(any, 1);
  groupButtons->addWidget(all);
  groupButtons->addWidget(any);
  groupsLayout->addLayout(groupButtons);
  layout->addWidget(groups);
  layout->addWidget(m_within);
  m_within->setVisible(m_presenter.IsWithinShown());
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Search"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CMoreSearchDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CMoreSearchDialog::reject);
  connect(select, &QPushButton::clicked, this, [this] {
    CSelectGroupsDialog dialog(m_presenter.GetTypeMask(), m_presenter.GetGroups(), this);
    // Cancelling the group dialog leaves the previous groups and their text as they were.
    if (dialog.exec() != QDialog::Accepted) return;
    // The groups reach the presenter's criteria now but are remembered only by its Accept, so
    // cancelling this dialog forgets them.
    m_presenter.SetGroups(dialog.GetSelectedKeys());
    m_groups->setPlainText(m_presenter.GetGroupsText());
  });
  connect(clear, &QPushButton::clicked, this, [this] {
    m_presenter.SetGroups(CLongVector());
    m_groups->setPlainText(m_presenter.GetGroupsText());
  });
  ShowPresenter();
}

void CMoreSearchDialog::ShowPresenter() {
  // button() returns null for an id outside the group, such as the presenter's initial -1, and
  // then no radio is checked.
  if (QAbstractButton* b = m_searchBy->button(m_presenter.GetSearchBy())) b->setChecked(true);
  if (QAbstractButton* b = m_rule->button(m_presenter.GetGroupRule())) b->setChecked(true);
  m_groups->setPlainText(m_presenter.GetGroupsText());
  m_within->setChecked(m_presenter.GetWithin());
}

// The setters must all run before the presenter's Accept, which builds and remembers the criteria
// from them. The base accept comes last because it ends the dialog.
void CMoreSearchDialog::accept() {
  m_presenter.SetText(m_text->text());
  m_presenter.SetSearchBy(m_searchBy->checkedId());
  // checkedId() is -1 when no radio is checked, which counts as 0, the rule for all groups.
  m_presenter.SetGroupRule(m_rule->checkedId() == 1 ? 1 : 0);
  m_presenter.SetWithin(m_within->isChecked());
  m_presenter.Accept();
  CTARQDialog::accept();
}
