/*
 * Turns the import instructions dialog into one for exporting: the constructor adds a group filter
 * to the inherited layout, and OnInitDialog() replaces inherited texts and hides controls that
 * have no use here. The export object given to the base class holds the state. The handlers move
 * the controls' values into it, change it, and let UpdateGroupsDisplay() write it back to the
 * controls. Inherited controls are found by their numeric object names, so the ids used here must
 * agree with the base dialog's.
 */
#include "dialogs/maintenance/ExportUserItemsDlg.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/SelectGroupsDialog.h"
#include "dialogs/maintenance/DialogControls.h"
#include "settings/Product.h"
#include "xml/UserItemsCommands.h"
#include "windowbase/InitialFocus.h"

using maintenance::Named;

namespace {

// The default for m_chooser. The out list is written only on OK, so a cancelled selection leaves
// it as it was.
bool ChooseGroups(QWidget* parent, int typeMask, const CLongVector& selected, CLongVector& chosen) {
  CSelectGroupsDialog dialog(typeMask, selected, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  chosen = dialog.GetSelectedKeys();
  return true;
}

}  // namespace

CExportUserItemsDlg::CExportUserItemsDlg(QWidget* parent)
    : CExportUserItemsDlg(useritems::OffersPersons(), util::Product().HasLabels(), parent) {}

// Export() casts the base's Logic to CExportUserItems without a check, which holds because this
// constructor hands over exactly that type.
CExportUserItemsDlg::CExportUserItemsDlg(bool hasPersons, bool hasLabels, QWidget* parent)
    : CXMLImportInstructionsDlg(std::make_unique<CExportUserItems>(hasPersons, hasLabels), parent),
      m_chooser(ChooseGroups) {
  auto* box = Named(new QGroupBox(QStringLiteral("Search by Groups:")), 2149);
  auto* grid = new QGridLayout(box);
  m_groups = Named(new QLineEdit, 1239);
  m_groups->setReadOnly(true);
  grid->addWidget(m_groups, 0, 0, 1, 2);
  auto* select = Named(new QPushButton(QStringLiteral("&Select...")), 1510);
  auto* clear = Named(new QPushButton(QStringLiteral("&Clear")), 3);
  grid->addWidget(select, 0, 2);
  grid->addWidget(clear, 0, 3);
  m_allGroups = Named(new QRadioButton(QStringLiteral("Include ALL groups (AND)")), 2025);
  m_anyGroup = Named(new QRadioButton(QStringLiteral("Include ANY group (OR)")), 2026);
  auto* match = new QButtonGroup(box);
  // The button ids 0 and 1 match the values of AnyGroup: 0 requires all groups, 1 any of them.
  match->addButton(m_allGroups, 0);
  match->addButton(m_anyGroup, 1);
  grid->addWidget(m_allGroups, 1, 0, 1, 2);
  grid->addWidget(m_anyGroup, 1, 2, 1, 2);
  // Above the OK and Cancel buttons, and before them in the Tab order as well.
  auto* column = qobject_cast<QVBoxLayout*>(layout());
  // Inserting at count() - 1 puts the box just before the last item: in a column of four items it
  // takes index 3 and the last one moves to 4.
  column->insertWidget(column->count() - 1, box);
  QPushButton* ok = findChild<QPushButton*>(QStringLiteral("1"));
  QPushButton* cancel = findChild<QPushButton*>(QStringLiteral("2"));
  if (ok && cancel) windowbase::ChainTabOrder({m_anyGroup, ok, cancel});
  // Stays hidden until OnInitDialog() reaches UpdateGroupsDisplay(), which shows it together with
  // the state prepared by StartExport().
  box->setVisible(false);
  connect(select, &QPushButton::clicked, this, [this] { OnSelectGroups(); });
  connect(clear, &QPushButton::clicked, this, [this] { OnClearGroups(); });
}

void CExportUserItemsDlg::OnInitDialog() {
  CXMLImportInstructionsDlg::OnInitDialog();
  setWindowTitle(CExportUserItems::Caption());
  findChild<QLabel*>(QStringLiteral("1496"))->setText(CExportUserItems::QuestionText());
  findChild<QRadioButton*>(QStringLiteral("13063"))->setText(CExportUserItems::AllItemsText());
  findChild<QRadioButton*>(QStringLiteral("13050"))->setText(CExportUserItems::ByTypeText());
  findChild<QLabel*>(QStringLiteral("1495"))->setVisible(false);
  // Both ends of the range are included. Each of the four ids must exist in the base dialog,
  // because the found pointer is used directly.
  for (int id = 13064; id <= 13067; ++id) findChild<QRadioButton*>(QString::number(id))->setVisible(false);
  Export().StartExport();
  UpdateGroupsDisplay();
}

void CExportUserItemsDlg::UpdateGroupsDisplay() {
  findChild<QGroupBox*>(QStringLiteral("2149"))->setVisible(true);
  Export().UpdateGroups();
  m_groups->setText(Export().GroupsText);
  m_allGroups->setChecked(Export().AnyGroup == 0);
  m_anyGroup->setChecked(Export().AnyGroup == 1);
}

void CExportUserItemsDlg::OnSelectGroups() {
  // The controls are read first, so that the chooser is given the type flags as they are ticked
  // now.
  ReadControls();
  CLongVector chosen;
  if (!m_chooser || !m_chooser(this, Export().GetTypeFlags(), Export().GetSearchCriteria().GetIncludedGroups(), chosen))
    return;
  // The current AND/OR choice goes into the criteria before the groups change, because the refresh
  // at the end sets both radio buttons again from the export's state.
  Export().GetSearchCriteria().SetOrSearch(m_anyGroup->isChecked() ? 1 : 0);
  Export().SetGroups(chosen);
  UpdateGroupsDisplay();
}

void CExportUserItemsDlg::OnClearGroups() {
  Export().GetSearchCriteria().SetOrSearch(m_anyGroup->isChecked() ? 1 : 0);
  Export().ClearGroups();
  UpdateGroupsDisplay();
}

void CExportUserItemsDlg::accept() {
  ReadControls();
  // The radio choice must be in the export object before OkExport() runs. The call after it goes
  // straight to CTARQDialog::accept(), past the import dialog's class.
  Export().AnyGroup = m_anyGroup->isChecked() ? 1 : 0;
  Export().OkExport();
  CTARQDialog::accept();
}
