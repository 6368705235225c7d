/*
 * Lets the user type a desired weight and a weekly change and passes both texts to a weight plan
 * controller. Typing triggers Validate, and ValidateData hands the texts to Store; in the other
 * direction ShowPlan writes the controller's texts into the fields. The controller is made for one
 * unit, so it is replaced when the preferred unit has changed. Without a person there is no
 * controller, and showing and validating do nothing.
 */
#include "dialogs/editing/PersonWeightGainLossPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "controls/NumericEdit.h"
#include "dialogs/editing/PersonPageSupport.h"
#include "person/Person.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

CPersonWeightGainLossPage::CPersonWeightGainLossPage(bool readOnly, int templateId, int bitmap, bool wizardMode,
                                                     const QString& caption)
    : CTARQPropertyPage(templateId, bitmap, wizardMode, caption), m_readOnly(readOnly) {
  auto* layout = new QVBoxLayout(this);
  if (wizardMode) {
    auto* text = new QLabel(
        QStringLiteral("You may enter a weight gain or loss plan by typing in the final goal weight and the number of "
                       "pounds to gain or lose (up to two pounds) per week. Recommendations will be recalculated to "
                       "reflect changes. "),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);
  }
  layout->addWidget(new QLabel(QStringLiteral("Optional"), this));
  auto* grid = new QGridLayout;
  m_desired = new CNumericEdit(this);
  m_perWeek = new CNumericEdit(this);
  m_units[0] = new QLabel(this);
  m_units[1] = new QLabel(this);
  grid->addWidget(new QLabel(QStringLiteral("Desired Weight:"), this), 0, 0);
  grid->addWidget(m_desired, 0, 1);
  grid->addWidget(m_units[0], 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("at a rate of "), this), 1, 0);
  grid->addWidget(new QLabel(QStringLiteral("Per Week:"), this), 2, 0);
  grid->addWidget(m_perWeek, 2, 1);
  grid->addWidget(m_units[1], 2, 2);
  layout->addLayout(grid);
  layout->addStretch(1);
  // Both fields share one handler because Store takes the two texts together.
  for (CNumericEdit* edit : {m_desired, m_perWeek})
    connect(edit, &QLineEdit::textChanged, this, [this] {
      Validate(false);  // a valid plan is stored at once
      SetModified();
    });
}

CPersonWeightGainLossPage::~CPersonWeightGainLossPage() = default;

// Reads the unit and the number of decimals from the preferences at this moment; a later call
// replaces the controller.
void CPersonWeightGainLossPage::MakeController() {
  CPerson* person = editing::PersonOfPage(*this);
  if (!person) return;
  m_controller = std::make_unique<CWeightPlanController>(person->GetProfile(), editing::PreferredProfileUnit(),
                                                         util::Preferences().GetNumberOfDecimals());
}

void CPersonWeightGainLossPage::ShowUnits() {
  if (!m_controller) return;
  for (QLabel* label : m_units) label->setText(m_controller->UnitText());
}

void CPersonWeightGainLossPage::ShowPlan() {
  if (!m_controller) return;
  // setText emits textChanged, which would store a half-shown plan. Going from 150 and 2 in pounds
  // to kilograms, setting the first field to 68 would store it with the old 2, now read as
  // kilograms. The blocks also keep the page from being marked as modified.
  const QSignalBlocker blockDesired(m_desired), blockPerWeek(m_perWeek);
  m_desired->setText(m_controller->DesiredWeightText());
  m_perWeek->setText(m_controller->WeightPerWeekText());
}

// The controller is made first, since ShowPlan and ShowUnits do nothing without one.
void CPersonWeightGainLossPage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  MakeController();
  ShowPlan();
  ShowUnits();
  m_desired->setEnabled(!m_readOnly);
  m_perWeek->setEnabled(!m_readOnly);
}

bool CPersonWeightGainLossPage::OnSetActive() {
  // The unit may have been switched on another page: the plan (stored as it is typed) is shown
  // again in the new one, rather than its old figures read in the new unit.
  if (m_controller && IsInitialized() && m_controller->Unit() != editing::PreferredProfileUnit()) {
    // The new controller starts from the person's profile, so a text that was never valid, and so
    // never stored, is replaced here by the stored plan.
    MakeController();
    ShowPlan();
  }
  ShowUnits();
  return CTARQPropertyPage::OnSetActive();
}

bool CPersonWeightGainLossPage::ValidateData(PageValidationInfo& info) {
  if (!IsInitialized() || m_readOnly || !m_controller) return true;
  const PageProblem problem = m_controller->Store(m_desired->text(), m_perWeek->text());
  // Any id other than that of the desired weight selects the weekly field, also when there is no
  // problem to report.
  QWidget* control = problem.controlId == CWeightPlanController::DesiredWeight ? m_desired : m_perWeek;
  return ReportPageProblem(problem, control, info);
}
