/*
 * Edits a day's name and date through a presenter that holds both and decides how a new date
 * alters the name. The widgets pass each change to it, and callers read the results from it after
 * OK. The presenter may refuse the values, in which case the dialog stays open.
 */
#include "dialogs/editing/ModifyDayDialog.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/Prompt.h"

CModifyDayDialog::CModifyDayDialog(const QString& name, const SYSTEMTIME& date, QWidget* parent)
    : CTARQDialog(kDialogId, kBannerId, parent), m_presenter(name, date) {
  setWindowTitle(QStringLiteral("Modify Day"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Enter date and name.")));
  auto* form = new QFormLayout;
  m_date = new QDateEdit(QDate(date.wYear, date.wMonth, date.wDay));
  m_date->setObjectName(QStringLiteral("date"));
  m_date->setCalendarPopup(true);
  m_date->setDisplayFormat(QStringLiteral("M/d/yyyy"));
  form->addRow(QStringLiteral("Date:"), m_date);
  m_name = new QLineEdit(m_presenter.GetName());
  m_name->setObjectName(QStringLiteral("name"));
  m_name->setMaxLength(CModifyDayPresenter::kMaxNameLength);
  form->addRow(QStringLiteral("Name:"), m_name);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &CModifyDayDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CModifyDayDialog::reject);
  layout->addWidget(buttons);

  connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) { m_presenter.SetName(text); });
  connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate& picked) {
    // Starting from the presenter's date keeps its time fields; just the calendar fields are
    // replaced. Sunday is 7 in Qt and 0 in SYSTEMTIME, hence the remainder below.
    SYSTEMTIME day = m_presenter.GetDate();
    day.wYear = static_cast<uint16_t>(picked.year());
    day.wMonth = static_cast<uint16_t>(picked.month());
    day.wDay = static_cast<uint16_t>(picked.day());
    day.wDayOfWeek = static_cast<uint16_t>(picked.dayOfWeek() % 7);
    // The presenter must know the name as it now stands before it handles the new date, since the
    // name it holds afterwards replaces the text in the edit.
    m_presenter.SetName(m_name->text());
    m_presenter.DateChanged(day);
    m_name->setText(m_presenter.GetName());
  });
}

void CModifyDayDialog::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  m_date->setFocus();
}

void CModifyDayDialog::accept() {
  m_presenter.SetName(m_name->text());
  QString message;
  // On refusal, returning without the base call leaves the user's entries in place to correct.
  if (!m_presenter.Accept(message)) {
    platform::ShowMessage(message, platform::PromptIcon::None);
    return;
  }
  CTARQDialog::accept();
}
