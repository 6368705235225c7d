/*
 * Shows the import choices as radio buttons and check boxes and keeps them in step with a
 * CXMLImportInstructions object, which decides what is shown, enabled and accepted. The
 * constructors build and connect the controls; OnInitDialog then starts the logic, copies its
 * members into the controls and follows the same path as a click. A click on a selection radio or
 * a type box reads the controls back into the logic before asking it what to enable, and accept
 * reads them once more before closing.
 */
#include "dialogs/maintenance/XMLImportInstructionsDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/maintenance/DialogControls.h"
#include "settings/Product.h"
#include "xml/UserItemsCommands.h"

using maintenance::Named;

// The constructors form a chain: this one asks the application what it offers, the next one makes
// the logic object, and the last one builds the controls around whatever logic it is given.
CXMLImportInstructionsDlg::CXMLImportInstructionsDlg(bool textFile, QWidget* parent)
    : CXMLImportInstructionsDlg(textFile, useritems::OffersPersons(), util::Product().HasLabels(), parent) {}

CXMLImportInstructionsDlg::CXMLImportInstructionsDlg(bool textFile, bool hasPersons, bool hasLabels, QWidget* parent)
    : CXMLImportInstructionsDlg(std::make_unique<CXMLImportInstructions>(textFile, hasPersons, hasLabels), parent) {}

// Logic is a reference to the object that m_logic owns. Members are initialised in the order of
// their declaration, so m_logic has to stay declared before Logic, or the reference would be taken
// through an empty pointer. The pointer passed in must not be null.
CXMLImportInstructionsDlg::CXMLImportInstructionsDlg(std::unique_ptr<CXMLImportInstructions> logic, QWidget* parent)
    : CTARQDialog(kDialogId, parent), m_logic(std::move(logic)), Logic(*m_logic) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Named(new QLabel(QStringLiteral("Which items in the file should be imported?")), 1496));
  m_allItems = Named(new QRadioButton(QStringLiteral("Import all items in the file")), 13063);
  m_byType = Named(new QRadioButton(QStringLiteral("Import by type:")), 13050);
  // The two button groups keep the selection radios and the match radios exclusive separately.
  // Without them Qt would treat all six radios under this one parent as a single set.
  auto* selection = new QButtonGroup(this);
  selection->addButton(m_allItems, 0);
  selection->addButton(m_byType, 1);
  layout->addWidget(m_allItems);
  layout->addWidget(m_byType);
  // Top to bottom; with persons but no labels the Persons box stands where Advanced Labels would.
  m_recipes = Named(new QCheckBox(QStringLiteral("Recipes")), 1478);
  m_ingredients = Named(new QCheckBox(QStringLiteral("Ingredients")), 1090);
  m_labels = Named(new QCheckBox(QStringLiteral("Advanced Labels")), 1091);
  m_persons = Named(new QCheckBox(QStringLiteral("Persons")), 1089);
  for (QCheckBox* box : {m_recipes, m_ingredients, m_labels, m_persons}) {
    box->setEnabled(false);
    layout->addWidget(box);
    // The signal clicked comes from the user and not from setChecked. With toggled, ShowMembers
    // would trigger ReadControls halfway and overwrite members that it had not shown yet.
    connect(box, &QCheckBox::clicked, this, [this] { OnTypeChecked(); });
  }
  m_headings = Named(new QCheckBox(QStringLiteral("First line is field headings")), 1501);
  m_headings->setVisible(false);
  layout->addWidget(m_headings);
  layout->addWidget(
      Named(new QLabel(QStringLiteral("If an item being imported matches an existing item in the database:")), 1495));
  const char* const modeTexts[4] = {"Always replace the database item with the imported item.",
                                    "Always leave the database item unchanged.",
                                    "Use the most recent of the two items.", "Ask each time."};
  auto* modes = new QButtonGroup(this);
  // The index is the match mode itself: i = 2 makes the control numbered 13066, "Use the most
  // recent", and ReadControls stores 2 when it is checked.
  for (int i = 0; i < 4; ++i) {
    m_modes[i] = Named(new QRadioButton(QString::fromLatin1(modeTexts[i])), 13064 + i);
    modes->addButton(m_modes[i], i);
    layout->addWidget(m_modes[i]);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  m_ok = Named(buttons->button(QDialogButtonBox::Ok), 1);
  m_ok->setDefault(true);
  Named(buttons->button(QDialogButtonBox::Cancel), 2);
  connect(buttons, &QDialogButtonBox::accepted, this, &CXMLImportInstructionsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CXMLImportInstructionsDlg::reject);
  layout->addWidget(buttons);
  connect(m_allItems, &QRadioButton::clicked, this, [this] { OnSelectionChanged(); });
  connect(m_byType, &QRadioButton::clicked, this, [this] { OnSelectionChanged(); });
}

void CXMLImportInstructionsDlg::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  Logic.Start();
  m_headings->setVisible(Logic.IsHeadingsBoxShown());
  m_allItems->setEnabled(Logic.AreSelectionRadiosEnabled());
  m_byType->setEnabled(Logic.AreSelectionRadiosEnabled());
  m_persons->setVisible(Logic.IsPersonsBoxShown());
  m_labels->setVisible(Logic.IsLabelsBoxShown());
  // The members must be shown before OnSelectionChanged, because that reads the controls back; in
  // the other order the unchecked boxes would overwrite the choices set by the caller.
  ShowMembers();
  OnSelectionChanged();
  setWindowTitle(Logic.GetCaption());
}

void CXMLImportInstructionsDlg::OnSelectionChanged() {
  ReadControls();
  for (QCheckBox* box : {m_recipes, m_ingredients, m_labels, m_persons}) box->setEnabled(Logic.AreTypeBoxesEnabled());
  // Going on to the type handler renews the state of OK too, since it can depend on the selection
  // as well as on the boxes.
  OnTypeChecked();
}

void CXMLImportInstructionsDlg::OnTypeChecked() {
  ReadControls();
  m_ok->setEnabled(Logic.IsOkEnabled());
}

void CXMLImportInstructionsDlg::accept() {
  // The match radios and the headings box have no click handler, so a last change to them reaches
  // the logic only through this read, which must come before Ok.
  ReadControls();
  Logic.Ok();
  CTARQDialog::accept();
}

void CXMLImportInstructionsDlg::ReadControls() {
  // With neither radio checked the old value stays instead of being forced to 0 or 1. The match
  // mode below likewise keeps its value when no radio is checked.
  Logic.Selection = m_byType->isChecked() ? 1 : m_allItems->isChecked() ? 0 : Logic.Selection;
  for (int i = 0; i < 4; ++i)
    if (m_modes[i]->isChecked()) Logic.MatchMode = i;
  Logic.Recipes = m_recipes->isChecked() ? 1 : 0;
  Logic.Ingredients = m_ingredients->isChecked() ? 1 : 0;
  Logic.Labels = m_labels->isChecked() ? 1 : 0;
  Logic.Persons = m_persons->isChecked() ? 1 : 0;
  Logic.Headings = m_headings->isChecked() ? 1 : 0;
}

void CXMLImportInstructionsDlg::ShowMembers() {
  m_allItems->setChecked(Logic.Selection == 0);
  m_byType->setChecked(Logic.Selection == 1);
  for (int i = 0; i < 4; ++i) m_modes[i]->setChecked(Logic.MatchMode == i);
  m_recipes->setChecked(Logic.Recipes != 0);
  m_ingredients->setChecked(Logic.Ingredients != 0);
  m_labels->setChecked(Logic.Labels != 0);
  m_persons->setChecked(Logic.Persons != 0);
  m_headings->setChecked(Logic.Headings != 0);
}
