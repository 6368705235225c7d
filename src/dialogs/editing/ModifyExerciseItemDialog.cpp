/*
 * Edits one exercise entry, with its activity, duration and day, while a presenter makes the
 * decisions. Each handler hands the user's input to the presenter and, except for the day, calls
 * ShowPresenter to bring the widgets back in line with it. ShowPresenter is thus the one place
 * that sets which controls are enabled, which button is the default and where the focus goes.
 */
#include "dialogs/editing/ModifyExerciseItemDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/Prompt.h"

CModifyExerciseItemDialog::CModifyExerciseItemDialog(CExerciseListItem& entry, const CExerciseList* log, bool modify,
                                                     CModifyExercisePresenter::ActivityChooser chooser, QWidget* parent,
                                                     CModifyExercisePresenter::EntryLoader loader)
    : CTARQDialog(kDialogId, kBannerId, parent),
      m_presenter(entry, log, modify, std::move(chooser), std::move(loader)) {
  setWindowTitle(m_presenter.GetCaption());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Enter activity duration in minutes or hours and minutes.")));
  layout->addWidget(new QLabel(QStringLiteral("Search:")));
  auto* searchRow = new QHBoxLayout;
  m_search = new QLineEdit;
  m_search->setObjectName(QStringLiteral("searchText"));
  m_searchButton = new QPushButton(QStringLiteral("&Search..."));
  searchRow->addWidget(m_search, 1);
  searchRow->addWidget(m_searchButton);
  layout->addLayout(searchRow);
  auto* durationRow = new QHBoxLayout;
  durationRow->addWidget(new QLabel(QStringLiteral("Duration:")));
  // The pattern also matches an empty text, so a field can be cleared. Both edits share this
  // validator, which the dialog owns.
  auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
  m_hours = new QLineEdit;
  m_hours->setObjectName(QStringLiteral("hours"));
  m_minutes = new QLineEdit;
  m_minutes->setObjectName(QStringLiteral("minutes"));
  for (QLineEdit* e : {m_hours, m_minutes}) {
    e->setMaxLength(CModifyExercisePresenter::kMaxDurationChars);
    e->setValidator(digits);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(60);
  }
  durationRow->addWidget(m_hours);
  durationRow->addWidget(new QLabel(QStringLiteral("hours")));
  durationRow->addWidget(m_minutes);
  durationRow->addWidget(new QLabel(QStringLiteral("Minutes")));
  durationRow->addStretch();
  layout->addLayout(durationRow);
  auto* form = new QFormLayout;
  m_day = new QComboBox;
  m_day->setObjectName(QStringLiteral("day"));
  // SelectDay and GetDaySelection work with positions, so the box must keep the order of GetDays.
  for (const DayChoice& day : m_presenter.GetDays()) m_day->addItem(day.name, day.key);
  form->addRow(QStringLiteral("Day:"), m_day);
  layout->addLayout(form);
  m_calories = new QLabel;
  layout->addWidget(m_calories);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  m_ok = new QPushButton(m_presenter.GetOKText());
  m_ok->setObjectName(QStringLiteral("ok"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  buttons->addWidget(m_ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  // In a dialog, push buttons are auto-default and take over the Enter key when focused. Turning
  // that off leaves the choice to the setDefault calls in ShowPresenter.
  m_searchButton->setAutoDefault(false);
  m_ok->setAutoDefault(false);
  cancel->setAutoDefault(false);

  connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
    m_presenter.SearchTextChanged(text);
    // The texts are left alone while the user types; rewriting them would select the whole search
    // text, and the next key would replace it.
    ShowPresenter(false);
  });
  connect(m_hours, &QLineEdit::textEdited, this, &CModifyExerciseItemDialog::OnDurationChanged);
  connect(m_minutes, &QLineEdit::textEdited, this, &CModifyExerciseItemDialog::OnDurationChanged);
  // Connected after the box is filled, because the first item added becomes current and would be
  // reported as a chosen day. Later calls of ShowPresenter can still fire it, but with the
  // presenter's own selection.
  connect(m_day, &QComboBox::currentIndexChanged, this, [this](int index) { m_presenter.SelectDay(index); });
  connect(m_searchButton, &QPushButton::clicked, this, [this] {
    m_presenter.Search();
    // A search can change the activity and the texts, so this time they are all read back.
    ShowPresenter(true);
  });
  connect(m_ok, &QPushButton::clicked, this, &CModifyExerciseItemDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &CModifyExerciseItemDialog::reject);
  ShowPresenter(true);
}

void CModifyExerciseItemDialog::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  // The call in the constructor came before the dialog was visible and so could not place the
  // focus.
  ShowPresenter(true);
}

// With texts true, the edits and the day are reloaded as well and the focus may move; with false,
// just the enabled states and the default button follow the presenter.
void CModifyExerciseItemDialog::ShowPresenter(bool texts) {
  if (texts) {
    m_search->setText(m_presenter.GetSearchText());
    m_hours->setText(m_presenter.GetHoursText());
    m_minutes->setText(m_presenter.GetMinutesText());
    m_day->setCurrentIndex(m_presenter.GetDaySelection());
    // Selected so that typing replaces the old search text.
    m_search->selectAll();
  }
  m_hours->setEnabled(m_presenter.IsDurationEnabled());
  m_minutes->setEnabled(m_presenter.IsDurationEnabled());
  m_searchButton->setEnabled(m_presenter.IsSearchEnabled());
  m_searchButton->setDefault(m_presenter.IsSearchDefault());
  m_ok->setEnabled(m_presenter.IsOKEnabled());
  m_ok->setDefault(m_presenter.IsOKDefault());
  if (texts && isVisible()) {
    if (m_presenter.GetFocus() == CModifyExercisePresenter::Focus::Hours)
      m_hours->setFocus();
    else
      m_search->setFocus();
  }
}

// When the presenter refuses a duration, the edits return to the texts it still holds before the
// message appears. setText does not emit textEdited, so this does not call the handler again.
void CModifyExerciseItemDialog::OnDurationChanged() {
  QString message;
  if (!m_presenter.DurationChanged(m_hours->text(), m_minutes->text(), message)) {
    m_hours->setText(m_presenter.GetHoursText());
    m_minutes->setText(m_presenter.GetMinutesText());
    platform::ShowMessage(message, platform::PromptIcon::None);
  }
  ShowPresenter(false);
}

void CModifyExerciseItemDialog::accept() {
  // The slot can be called without the button, so the state last set by ShowPresenter is checked
  // here too; when OK is disabled the dialog stays open and nothing is accepted.
  if (!m_ok->isEnabled()) return;
  m_presenter.Accept();
  CTARQDialog::accept();
}
