/*
 * Lets the user pick primary and nutrient columns on the dialog's own copies, which reach the
 * preferences only after OK. The primary list writes its ticks back when the dialog is accepted,
 * while the nutrient keys change at once through an editor function installed for the whole
 * process.
 */
#include "report/framework/FoodlistEntryColumnsDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ServiceRegistry.h"
#include "report/framework/DisplayColsCheckListBox.h"
#include "report/framework/DisplayNutrientColsListBox.h"
#include "settings/Preferences.h"

namespace {

// A static inside a function is built on first use, so an editor can be installed during static
// initialization of another source file, whatever the order.
CFoodlistEntryColumnsDialog::NutrientKeysEditor& Editor() {
  static CFoodlistEntryColumnsDialog::NutrientKeysEditor editor;
  return editor;
}

}  // namespace

void CFoodlistEntryColumnsDialog::SetNutrientKeysEditor(NutrientKeysEditor editor) { Editor() = std::move(editor); }

bool CFoodlistEntryColumnsDialog::HasNutrientKeysEditor() { return bool(Editor()); }
VARDOLIN_REGISTER_SERVICE("nutrient columns editor", &CFoodlistEntryColumnsDialog::HasNutrientKeysEditor);

CFoodlistEntryColumnsDialog::CFoodlistEntryColumnsDialog(const CPrimaryDisplayColsInfo& choice,
                                                         const CDisplayColsOrderList& nutrientKeys, QWidget* parent)
    : CTARQDialog(kDialogId, parent),
      m_choice(choice),
      m_primary(new CDisplayColsCheckListBox(this)),
      m_nutrients(new CDisplayNutrientColsListBox(this)),
      m_edit(new QPushButton(QStringLiteral("Edit..."), this)) {
  m_keys.Assign(nutrientKeys);
  setWindowTitle(QStringLiteral("Foodlist Entry Columns"));
  m_primary->setObjectName(QString::number(kPrimaryListId));
  m_nutrients->setObjectName(QString::number(kNutrientListId));
  m_edit->setObjectName(QString::number(kEditButtonId));

  auto* group = new QGroupBox(QStringLiteral("Choose the Columns to Display"), this);
  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel(QStringLiteral("Primary Columns:"), group), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Nutrient Columns:"), group), 0, 1);
  // Spans two rows, to stand beside both the nutrient list and the Edit button below it.
  grid->addWidget(m_primary, 1, 0, 2, 1);
  grid->addWidget(m_nutrients, 1, 1);
  grid->addWidget(m_edit, 2, 1, Qt::AlignRight);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Enter is OK wherever the keyboard is (it starts on the dialog: a blank changes no column).
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CFoodlistEntryColumnsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CFoodlistEntryColumnsDialog::reject);
  connect(m_edit, &QPushButton::clicked, this, &CFoodlistEntryColumnsDialog::OnEdit);
  // Decided once, so an editor has to be installed before the dialog is built for the button to
  // work.
  m_edit->setEnabled(static_cast<bool>(Editor()));

  // The lists receive addresses of the dialog's members, so these must stay in place as long as
  // the lists use them.
  m_primary->Init(&m_choice);
  m_nutrients->Init(&m_keys);
}

CFoodlistEntryColumnsDialog::~CFoodlistEntryColumnsDialog() = default;

void CFoodlistEntryColumnsDialog::OnEdit() {
  if (!Editor()) return;
  // The editor works on a second copy; when it answers false, m_keys and the list stay as they
  // were.
  CDisplayColsOrderList keys;
  keys.Assign(m_keys);
  if (!Editor()(keys, this)) return;
  m_keys.Assign(keys);
  m_nutrients->Fill();
}

void CFoodlistEntryColumnsDialog::accept() {
  // Cancel does not come through here, so ticks in the primary list are then never applied to
  // m_choice.
  m_primary->Apply();
  CTARQDialog::accept();
}

namespace reportframework {

bool ChooseFoodlistEntryColumns(CPreferences& preferences, QWidget* parent) {
  CFoodlistEntryColumnsDialog dialog(preferences.PrimaryDisplayColsInfo, preferences.NutrientsDisplayColsInfo, parent);
  // After Cancel both preferences stay untouched, even if nutrient keys were edited meanwhile,
  // since those edits live in the dialog.
  if (dialog.exec() != QDialog::Accepted) return false;
  preferences.PrimaryDisplayColsInfo.Assign(dialog.GetChoice());
  preferences.NutrientsDisplayColsInfo.Assign(dialog.GetNutrientKeys());
  return true;
}

}  // namespace reportframework
