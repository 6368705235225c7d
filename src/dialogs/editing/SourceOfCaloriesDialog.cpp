/*
 * Lays out the form for the six percentages and the protein-by-weight choice, and leaves each
 * decision about the values to the controller. The edits are kept in a hash under the controller's
 * control ids, so a refused value leads straight back to its field. Show writes a set of values
 * into the widgets and Read collects them again. OK closes the dialog only when the controller
 * accepts what Read returns, while the two default buttons work on the same fields and leave the
 * dialog open.
 */
#include "dialogs/editing/SourceOfCaloriesDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "person/Person.h"
#include "platform/Prompt.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "windowbase/InitialFocus.h"

using Controller = CSourceOfCaloriesController;

CSourceOfCaloriesDialog::CSourceOfCaloriesDialog(const CPerson& person, bool readOnly, QWidget* parent)
    : QDialog(parent), m_controller(person.GetProfile(), readOnly) {
  windowbase::FocusFirstFieldWhenShown(*this);
  setWindowTitle(QStringLiteral("Source of Calories"));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(
      QStringLiteral("On this screen, you can set the percentages of Calories, Protein and Fat and the calculation "
                     "method the program will use to generate nutrient recommendations."),
      this);
  intro->setWordWrap(true);
  layout->addWidget(intro);

  auto* group = new QGroupBox(QStringLiteral("Source of Calories by Percent"), this);
  auto* grid = new QGridLayout(group);
  // Each call fills three neighbouring grid columns: label, edit and percent sign. The main sum
  // therefore takes columns 0 to 2, and the fat split, which starts at 3, takes 3 to 5.
  auto addEdit = [&](int id, const char* label, int row, int column) {
    auto* edit = new QLineEdit(group);
    edit->setMaxLength(3);
    // The pattern limits typing to at most three digits and also allows an empty field. A value
    // such as 999 can still be typed, so the range check stays with the controller.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), edit));
    m_edits.insert(id, edit);
    grid->addWidget(new QLabel(QString::fromLatin1(label), group), row, column);
    grid->addWidget(edit, row, column + 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), group), row, column + 2);
  };
  // The sum as the dialog lays it out: protein + carbohydrate + fat = 100, the fat split beside.
  addEdit(Controller::Protein, "Protein:", 0, 0);
  addEdit(Controller::Carbohydrate, "+  Carbohydrate:", 1, 0);
  addEdit(Controller::Fat, "+  Fat:", 2, 0);
  grid->addWidget(new QLabel(QStringLiteral("100"), group), 3, 1);
  addEdit(Controller::Saturated, "Saturated Fat:", 0, 3);
  addEdit(Controller::Mono, "+  Mono Fat:", 1, 3);
  addEdit(Controller::Poly, "+  Poly Fat:", 2, 3);
  layout->addWidget(group);

  m_byWeight = new QCheckBox(QStringLiteral("&Calculate Protein based on weight (not percent of calories)"), this);
  layout->addWidget(m_byWeight);
  // The protein edit follows the check box as the user toggles it; the controller also weighs in
  // the read-only state.
  connect(m_byWeight, &QCheckBox::toggled, this,
          [this](bool checked) { Edit(Controller::Protein)->setEnabled(m_controller.IsProteinEditEnabled(checked)); });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Buttons with ActionRole emit neither accepted nor rejected, so they need their own clicked
  // connections and do not close the dialog.
  m_setDefault = buttons->addButton(QStringLiteral("&Set As Default"), QDialogButtonBox::ActionRole);
  m_restore = buttons->addButton(QStringLiteral("&Restore Default"), QDialogButtonBox::ActionRole);
  // accept is virtual, so this connection reaches the override below with its checks.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_setDefault, &QPushButton::clicked, this, &CSourceOfCaloriesDialog::OnSetAsDefault);
  connect(m_restore, &QPushButton::clicked, this, &CSourceOfCaloriesDialog::OnRestoreDefault);
  layout->addWidget(buttons);

  // Must come after all edits and the check box exist, because Show uses them without a null
  // check.
  Show(m_controller.Shown());
  // Only the fields and the two default buttons are locked; OK and Cancel stay usable.
  if (readOnly) {
    for (QLineEdit* edit : m_edits) edit->setEnabled(false);
    m_byWeight->setEnabled(false);
    m_setDefault->setEnabled(false);
    m_restore->setEnabled(false);
  }
}

Controller::Values CSourceOfCaloriesDialog::Read() const {
  // The initializer is positional and must follow the member order of Values. Six of the members
  // are strings, so two swapped entries would still compile and silently exchange percentages.
  return {Edit(Controller::Protein)->text(),
          Edit(Controller::Carbohydrate)->text(),
          Edit(Controller::Saturated)->text(),
          Edit(Controller::Mono)->text(),
          Edit(Controller::Poly)->text(),
          Edit(Controller::Fat)->text(),
          m_byWeight->isChecked()};
}

void CSourceOfCaloriesDialog::Show(const Controller::Values& values) {
  Edit(Controller::Protein)->setText(values.protein);
  Edit(Controller::Carbohydrate)->setText(values.carbohydrate);
  Edit(Controller::Saturated)->setText(values.saturated);
  Edit(Controller::Mono)->setText(values.mono);
  Edit(Controller::Poly)->setText(values.poly);
  Edit(Controller::Fat)->setText(values.fat);
  m_byWeight->setChecked(values.proteinByWeight);
  // Set explicitly because toggled is emitted only when the check state changes; showing values
  // with the same state would otherwise leave the edit as it was.
  Edit(Controller::Protein)->setEnabled(m_controller.IsProteinEditEnabled(values.proteinByWeight));
}

void CSourceOfCaloriesDialog::accept() {
  // The controller checks the texts and, when they pass, keeps the result for the caller to fetch
  // after the dialog closes.
  const PageProblem problem = m_controller.Accept(Read());
  if (!problem.valid) {
    platform::ShowMessage(problem.message, problem.icon);
    // The hash yields null for an id without an edit, in which case only the message is shown.
    if (QLineEdit* edit = Edit(problem.controlId)) {
      edit->setFocus(Qt::OtherFocusReason);
      edit->selectAll();
    }
    return;
  }
  QDialog::accept();
}

void CSourceOfCaloriesDialog::OnSetAsDefault() {
  // SetAsDefault is const on the controller, so the values the caller would take after OK do not
  // change here. The answer carries a message for success and refusal alike.
  const PageProblem answer = m_controller.SetAsDefault(Read(), util::Preferences());
  platform::ShowMessage(answer.message, answer.icon);
}

void CSourceOfCaloriesDialog::OnRestoreDefault() {
  // Only the fields change; the restored values count for the person once OK accepts them.
  Show(Controller::Defaults());
  platform::ShowMessage(Controller::RestoredMessage(), platform::PromptIcon::Information);
}
