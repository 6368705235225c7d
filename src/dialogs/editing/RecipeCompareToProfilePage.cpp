/*
 * Lets the user choose whether a recipe is compared with a generic profile or a person, keeping
 * the working state in a controller that exists only once OnInitDialog has run. Write copies that
 * state into the widgets and Read copies it back, so a handler reads before it asks the controller
 * to act. ValidateData checks the input, OnOK stores it in the recipe, and SetAsDefault stores it
 * and also puts the comparison's key into the preferences.
 */
#include "dialogs/editing/RecipeCompareToProfilePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "food/Recipe.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

using CompareToController = CRecipeCompareToController;

CRecipeCompareToProfilePage::CRecipeCompareToProfilePage(CRecipe& recipe, bool readOnly, bool wizard, bool hasPersons,
                                                         CompareToController::PersonChooser chooser)
    : CControlledPage(wizard ? kWizardTemplate : kTreeTemplate, kBitmap, wizard, QStringLiteral("Compare To")),
      m_recipe(recipe),
      m_readOnly(readOnly),
      m_hasPersons(hasPersons),
      m_chooser(std::move(chooser)) {
  auto* outer = new QVBoxLayout(this);
  if (wizard) {
    AddExplanation(
        *outer,
        QStringLiteral("This page allows you to compare the Recipe's nutritional information to the recommendations "
                       "for a specific Person or generic Profile. Comparisons will appear on the Multi-Column and "
                       "Bar Graph Reports."));
  }
  outer->addWidget(new QLabel(QStringLiteral("Optional"), this));
  auto* group = new QGroupBox(this);
  auto* grid = new QGridLayout(group);
  m_compareBox = new QCheckBox(QStringLiteral("&Compare Recipe to Profile"), group);
  m_generic = new QRadioButton(QStringLiteral("Generic"), group);
  m_person = new QRadioButton(QStringLiteral("Person"), group);
  m_profiles = new QComboBox(group);
  m_personName = new QLineEdit(group);
  // The name is display only: it changes through the Select button, and Read never takes it back.
  m_personName->setReadOnly(true);
  m_select = new QPushButton(QStringLiteral("Select..."), group);
  grid->addWidget(m_compareBox, 0, 0, 1, 3);
  grid->addWidget(m_generic, 1, 0);
  grid->addWidget(m_profiles, 1, 1, 1, 2);
  grid->addWidget(m_person, 2, 0);
  grid->addWidget(m_personName, 2, 1);
  grid->addWidget(m_select, 2, 2);
  outer->addWidget(group);
  m_default = new QPushButton(QStringLiteral("Set as &Default"), this);
  outer->addWidget(m_default, 0, Qt::AlignLeft);
  outer->addStretch(1);
  RegisterControl(CompareToController::kCompareBox, m_compareBox);
  RegisterControl(CompareToController::kGeneric, m_generic);
  RegisterControl(CompareToController::kPerson, m_person);
  RegisterControl(CompareToController::kProfileList, m_profiles);
  RegisterControl(CompareToController::kPersonName, m_personName);
  RegisterControl(CompareToController::kSelect, m_select);
  RegisterControl(CompareToController::kSetAsDefault, m_default);
  // The handlers listen to clicked, which Qt does not send for setChecked, so Write can fill the
  // widgets without starting a Read halfway through.
  connect(m_compareBox, &QCheckBox::clicked, this, [this] {
    Read();
    EnableChoice();
  });
  connect(m_generic, &QRadioButton::clicked, this, [this] { Read(); });
  connect(m_person, &QRadioButton::clicked, this, [this] { Read(); });
  connect(m_select, &QPushButton::clicked, this, &CRecipeCompareToProfilePage::SelectComparePerson);
  // The lambda drops the bool that clicked carries, so SetAsDefault runs with its default null and
  // picks the application's preferences.
  connect(m_default, &QPushButton::clicked, this, [this] { SetAsDefault(); });
}

void CRecipeCompareToProfilePage::OnInitDialog() {
  CControlledPage::OnInitDialog();
  // The controller is made here and not in the constructor because it takes the profile request,
  // so SetAskForProfile has to be called before the page opens.
  m_controller = std::make_unique<CompareToController>(m_recipe, m_askForProfile, m_chooser);
  m_profiles->clear();
  // Rows keep the order of ProfileRows, since the combo index is exchanged directly with the
  // controller's selectedRow; sorting the list would select the wrong profile.
  for (const CompareToController::ProfileRow& row : CompareToController::ProfileRows())
    m_profiles->addItem(row.name, row.key);
  Write();
  m_generic->setVisible(m_hasPersons);
  m_person->setVisible(m_hasPersons);
  m_personName->setVisible(m_hasPersons);
  m_select->setVisible(m_hasPersons);
  // Only the box and the default button are disabled here; EnableChoice handles the other
  // controls, taking the read-only state into account.
  if (m_readOnly) {
    m_compareBox->setEnabled(false);
    m_default->setEnabled(false);
  }
  EnableChoice();
  SetInitialized(true);
}

// No signal of the profile list is connected, so a newly picked row reaches the controller only
// when another action calls Read.
void CRecipeCompareToProfilePage::Read() {
  if (!m_controller) return;
  m_controller->compare = m_compareBox->isChecked();
  // Generic is the fallback: it is chosen whenever the person button is not checked, even if
  // neither button is.
  m_controller->choice = m_person->isChecked() ? CompareToController::PersonChoice : CompareToController::Generic;
  m_controller->selectedRow = m_profiles->currentIndex();
}

void CRecipeCompareToProfilePage::Write() {
  m_compareBox->setChecked(m_controller->compare);
  m_generic->setChecked(m_controller->choice == CompareToController::Generic);
  m_person->setChecked(m_controller->choice == CompareToController::PersonChoice);
  m_profiles->setCurrentIndex(m_controller->selectedRow);
  m_personName->setText(m_controller->PersonName());
}

// Without a controller the choice controls are disabled.
void CRecipeCompareToProfilePage::EnableChoice() {
  const bool enabled = m_controller && m_controller->ChoiceEnabled(m_readOnly);
  for (QWidget* control : {static_cast<QWidget*>(m_generic), static_cast<QWidget*>(m_person),
                           static_cast<QWidget*>(m_profiles), static_cast<QWidget*>(m_select)})
    control->setEnabled(enabled);
}

void CRecipeCompareToProfilePage::SelectComparePerson() {
  if (!m_controller) return;
  // Read comes first because Write refreshes the whole page; unsaved changes to the box or the
  // list would otherwise be overwritten by the controller's older values.
  Read();
  if (m_controller->SelectPerson()) Write();
}

bool CRecipeCompareToProfilePage::ValidateData(PageValidationInfo& info) {
  // A page that was never opened has nothing to check, so it does not hold up the sheet.
  if (!m_controller || m_readOnly) return true;
  Read();
  return Report(m_controller->Check(), info);
}

void CRecipeCompareToProfilePage::OnOK() {
  if (!m_controller || m_readOnly) return;
  Read();
  // The check is repeated so that nothing is stored when OnOK runs on input that does not pass.
  if (m_controller->Check().valid) m_controller->Store();
}

void CRecipeCompareToProfilePage::SetAsDefault(CPreferences* prefs) {
  if (!m_controller) return;
  if (!prefs) prefs = &util::Preferences();
  Read();
  // A comparison that fails the check leaves the preferences as they were; one that passes is
  // stored before its key becomes the default.
  if (!m_controller->ValidateAndStore().valid) return;
  prefs->SetCompareToProfileObjectKey(m_controller->DefaultKey());
}
