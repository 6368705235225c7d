/*
 * Lets the user enter the fields of a nutrient, filled from an existing one or left blank. The
 * dialog never writes to the nutrient it is given: accept only checks the fields and closes, and
 * the caller then has CopyTo put them into an object of its choice. Categories are held in the
 * combo box by key, so both preselection and reading back are independent of their order.
 */
#include "dialogs/maintenance/ModifyNutrientDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/NutrientMaintenance.h"
#include "dialogs/maintenance/DialogControls.h"
#include "dialogs/maintenance/ModifyDatabasePage.h"
#include "platform/Prompt.h"
#include "reference/NutrientInfo.h"
#include "reference/ReferenceLookups.h"

using maintenance::Named;

CModifyNutrientDialog::CModifyNutrientDialog(const CNutrientInfo* nutrient, QWidget* parent)
    : CTARQDialog(kDialogId, parent) {
  setWindowTitle(nutrient ? QStringLiteral("Edit Nutrient") : QStringLiteral("New Nutrient"));
  auto* row = new QHBoxLayout(this);
  row->addWidget(CModifyDatabasePage::MakeDescriptionPanel(QStringLiteral("Enter user defined nutrient fields.")));
  auto* column = new QVBoxLayout;
  auto* form = new QFormLayout;
  m_name = Named(new QLineEdit(nutrient ? nutrient->GetName() : QString()), kNameId);
  m_name->setMinimumWidth(240);
  m_abbreviation = Named(new QLineEdit(nutrient ? nutrient->GetAbbreviatedName() : QString()), kAbbreviationId);
  m_unit = Named(new QLineEdit(nutrient ? nutrient->GetUnitOfMeasure() : QString()), kUnitId);
  m_category = Named(new QComboBox, kCategoryId);
  form->addRow(QStringLiteral("Full Name:"), m_name);
  form->addRow(QStringLiteral("Abbreviated Name:"), m_abbreviation);
  form->addRow(QStringLiteral("Measure:"), m_unit);
  form->addRow(QStringLiteral("Category:"), m_category);
  column->addLayout(form);
  column->addStretch(1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  Named(buttons->button(QDialogButtonBox::Ok), 1);
  Named(buttons->button(QDialogButtonBox::Cancel), 2);
  connect(buttons, &QDialogButtonBox::accepted, this, &CModifyNutrientDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CModifyNutrientDialog::reject);
  column->addWidget(buttons);
  row->addLayout(column, 1);

  // The categories sorted by name; none chosen for a new nutrient.
  for (int i = 0; i < GetNutrientCategoryCount(); ++i) {
    const CNutrientCategoryInfo category = GetNutrientCategoryInfoAt(i);
    // The key travels with the row as its item data, so it stays with its name when the list is
    // sorted below.
    m_category->addItem(category.GetName(), category.GetKey());
  }
  m_category->model()->sort(0);
  // This has to follow the sort, which moves rows, and the filling, because Qt selects the first
  // item added to an empty combo box. findData gives -1 for a category that is not listed, which
  // also leaves nothing chosen.
  m_category->setCurrentIndex(nutrient ? m_category->findData(nutrient->GetPrimaryGroup()) : -1);
}

void CModifyNutrientDialog::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  m_name->setFocus();
}

// Sets only the members named here and leaves the rest of the caller's object, such as its key,
// alone.
void CModifyNutrientDialog::CopyTo(CNutrientInfo& nutrient) const {
  nutrient.SetName(m_name->text());
  nutrient.SetAbbreviatedName(m_abbreviation->text());
  nutrient.SetUnitOfMeasure(m_unit->text());
  // With nothing chosen, currentData() is an invalid QVariant and the group becomes 0.
  nutrient.SetPrimaryGroup(m_category->currentData().toInt());
  nutrient.SetSecondaryGroup(0);
  nutrient.SetIsCalculated(false);
  nutrient.SetIsUserCreated(true);
}

void CModifyNutrientDialog::accept() {
  bool failed = false;
  const QString message = maintenance::CheckNutrientFields(m_name->text(), m_abbreviation->text(), m_unit->text(),
                                                           m_category->currentIndex() >= 0, failed);
  // The flag decides, not the message: a failure with an empty message still keeps the dialog open
  // and shows just the general text.
  if (failed) {
    if (!message.isEmpty()) platform::ShowMessage(message, platform::PromptIcon::None);
    platform::ShowMessage(QStringLiteral("Error in nutrient data"), platform::PromptIcon::None);
    return;
  }
  CTARQDialog::accept();
}
