/*
 * Shows a person's address and birth date on a property page and writes edits back through
 * CPersonClientController. The constructor builds the controls, but the controller exists only
 * once OnInitDialog has found the person; until then the change handlers do nothing. After that an
 * accepted edit validates the page and marks it modified, and ValidateData passes the contents of
 * all the controls to the controller's Store. The last accepted text of each field is remembered,
 * so that a text that is too long can be put back.
 */
#include "dialogs/editing/PersonClientPage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "dialogs/editing/PersonPageSupport.h"
#include "platform/Prompt.h"

using Field = CPersonClientController::Field;

CPersonClientPage::CPersonClientPage(bool readOnly, int templateId, int bitmap, bool wizardMode, const QString& caption)
    : CControlledPage(templateId, bitmap, wizardMode, caption), m_readOnly(readOnly) {
  auto* form = new QFormLayout(this);
  if (wizardMode)
    form->addRow(new QLabel(QStringLiteral("Enter any personal information about the Person here."), this));
  for (int i = 0; i < CPersonClientController::FieldCount; ++i) {
    const auto field = static_cast<Field>(i);
    QWidget* edit = nullptr;
    if (field == CPersonClientController::AddressLine2) {
      // Several lines: Enter adds one instead of going to the sheet.
      m_address2 = new QPlainTextEdit(this);
      // Tab moves to the next control instead of typing a tab character into the address.
      m_address2->setTabChangesFocus(true);
      m_address2->setMaximumHeight(m_address2->fontMetrics().lineSpacing() * 4);
      connect(m_address2, &QPlainTextEdit::textChanged, this, [this, field] { OnFieldChanged(field); });
      edit = m_address2;
    } else {
      auto* line = new QLineEdit(this);
      connect(line, &QLineEdit::textChanged, this, [this, field] { OnFieldChanged(field); });
      edit = line;
    }
    // The page finds its edits again by this number, in FieldText and SetFieldText, so a field
    // must be registered under its own ControlId.
    RegisterControl(CPersonClientController::ControlId(field), edit);
    form->addRow(CPersonClientController::Label(field), edit);
  }
  m_month = new QComboBox(this);
  m_month->addItems(CPersonClientController::MonthTexts());
  m_day = new QComboBox(this);
  for (int day = 1; day <= 31; ++day) m_day->addItem(QString::number(day));
  m_year = new QLineEdit(this);
  m_year->setMaxLength(4);
  auto* date = new QHBoxLayout;
  date->addWidget(new QLabel(QStringLiteral("Month:"), this));
  date->addWidget(m_month);
  date->addWidget(new QLabel(QStringLiteral("Day:"), this));
  date->addWidget(m_day);
  date->addWidget(new QLabel(QStringLiteral("Year:"), this));
  date->addWidget(m_year);
  form->addRow(QStringLiteral("Birth Date:"), date);
  RegisterControl(CPersonClientController::MonthBox, m_month);
  RegisterControl(CPersonClientController::DayBox, m_day);
  RegisterControl(CPersonClientController::YearEdit, m_year);
  // Changes of the date are checked without a message, since a year being typed passes through
  // invalid texts such as "19" on the way to "1985". The message may come once editing of the year
  // has finished.
  connect(m_month, &QComboBox::currentIndexChanged, this, [this] { OnDateChanged(false); });
  connect(m_day, &QComboBox::currentIndexChanged, this, [this] { OnDateChanged(false); });
  connect(m_year, &QLineEdit::textChanged, this, [this] { OnDateChanged(false); });
  connect(m_year, &QLineEdit::editingFinished, this, [this] { OnDateChanged(true); });
}

CPersonClientPage::~CPersonClientPage() = default;

// The cast gives null only for the second address line, the one field that is not a QLineEdit.
QString CPersonClientPage::FieldText(Field field) const {
  QWidget* control = Control(CPersonClientController::ControlId(field));
  if (auto* line = qobject_cast<QLineEdit*>(control)) return line->text();
  return m_address2->toPlainText();
}

// With signals blocked the change handler does not run, so putting back an old text neither
// validates the page nor marks it modified. For the same reason the remembered text has to be set
// here.
void CPersonClientPage::SetFieldText(Field field, const QString& text) {
  QWidget* control = Control(CPersonClientController::ControlId(field));
  const QSignalBlocker block(control);
  if (auto* line = qobject_cast<QLineEdit*>(control))
    line->setText(text);
  else
    m_address2->setPlainText(text);
  m_previous[field] = text;
}

void CPersonClientPage::OnInitDialog() {
  CControlledPage::OnInitDialog();
  CPerson* person = editing::PersonOfPage(*this);
  // Without a person the controller stays null: the edits stay empty, the change handlers return
  // at once and ValidateData answers true.
  if (!person) return;
  m_controller = std::make_unique<CPersonClientController>(*person);
  for (int i = 0; i < CPersonClientController::FieldCount; ++i)
    SetFieldText(static_cast<Field>(i), m_controller->Text(static_cast<Field>(i)));
  {
    // The controller is already set here, so without the blockers loading the date would reach
    // OnDateChanged and mark the page modified before the user has touched it. An index of -1
    // leaves a box with no choice.
    const QSignalBlocker blockMonth(m_month), blockDay(m_day), blockYear(m_year);
    m_month->setCurrentIndex(m_controller->MonthIndex());
    m_day->setCurrentIndex(m_controller->DayIndex());
    m_year->setText(m_controller->YearText());
  }
  if (m_readOnly)
    for (QWidget* control : Controls()) control->setEnabled(false);
  if (QWidget* first = Control(CPersonClientController::ControlId(CPersonClientController::AddressLine1)))
    first->setFocus(Qt::OtherFocusReason);
}

void CPersonClientPage::OnFieldChanged(Field field) {
  if (!m_controller) return;
  const QString text = FieldText(field);
  // Judges the whole new text, so a paste that goes over the limit is undone as a whole and not
  // cut to fit. A refused text leaves the page's modified state as it was.
  if (!CPersonClientController::IsTextAccepted(field, text)) {
    platform::ShowMessage(CPersonClientController::Warning(field), platform::PromptIcon::Warning);
    SetFieldText(field, m_previous[field]);
    return;
  }
  // Remembered before validating, so the next refused change falls back to this text.
  m_previous[field] = text;
  Validate(false);
  SetModified();
}

void CPersonClientPage::OnDateChanged(bool showMessage) {
  if (!m_controller) return;
  Validate(showMessage);
  SetModified();
}

bool CPersonClientPage::ValidateData(PageValidationInfo& info) {
  // A read-only page or one not yet set up counts as valid and never writes to the person.
  if (!IsInitialized() || m_readOnly || !m_controller) return true;
  QString texts[CPersonClientController::FieldCount];
  // All nine texts are sent, not just the changed one, because Store sets every field of the table
  // on each call.
  for (int i = 0; i < CPersonClientController::FieldCount; ++i) texts[i] = FieldText(static_cast<Field>(i));
  const PageProblem problem =
      m_controller->Store(texts, m_month->currentIndex(), m_day->currentIndex(), m_year->text());
  return Report(problem, info);
}
