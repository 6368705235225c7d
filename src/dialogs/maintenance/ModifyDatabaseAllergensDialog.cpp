/*
 * Adds a table of languages to the shared dialog for tree entries, where an allergen's
 * descriptions can be edited one at a time. The presenter holds the descriptions:
 * ShowDescriptions() builds the rows from it, and OnEditDescription() writes an accepted text to
 * the presenter and to the row. The language number stored in each row links it to its description
 * in the presenter.
 */
#include "dialogs/maintenance/ModifyDatabaseAllergensDialog.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "dialogs/maintenance/DialogControls.h"
#include "dialogs/maintenance/EditAllergenDescriptionDialog.h"
#include "util/LabelLineInfo.h"

using maintenance::Named;

namespace {
// The item data role under which a row keeps its language number, apart from the language name it
// displays.
constexpr int kLanguageRole = Qt::UserRole;
}

CModifyDatabaseAllergensDialog::CModifyDatabaseAllergensDialog(bool hasSelection, const CBaseFoodGroupInfo* group,
                                                               QWidget* parent)
    : CModifyTreeEntryDialog(CModifyEntryPresenter(CModifyEntryPresenter::Allergen, hasSelection, group),
                             {kDialogId, kNameId, kFolderId, kAllergenId},
                             QStringLiteral("Enter the Allergen folder or Allergen file name and select Folder or "
                                            "File.  Then add a name for the allergen for each of the languages "
                                            "listed to the right.\n\nUser-added Allergens will appear in blue."),
                             QStringLiteral("Allergen"), parent) {
  auto* box = new QGroupBox(QStringLiteral("Languages"));
  auto* layout = new QVBoxLayout(box);
  m_list = Named(new QTreeWidget, kListId);
  m_list->setRootIsDecorated(false);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setAllColumnsShowFocus(true);
  m_list->setHeaderLabels({QStringLiteral("Language"), QStringLiteral("Description")});
  m_list->header()->resizeSection(0, 80);
  m_list->header()->resizeSection(1, 200);
  layout->addWidget(m_list);
  m_edit = Named(new QPushButton(QStringLiteral("Edit")), kEditId);
  // Push buttons in a dialog are auto-default unless told otherwise. With this off, Enter goes to
  // the dialog's default button and does not open the description editor.
  m_edit->setAutoDefault(false);
  layout->addWidget(m_edit, 0, Qt::AlignLeft);
  ExtraArea()->addWidget(box);
  ShowDescriptions();
  connect(m_edit, &QPushButton::clicked, this, &CModifyDatabaseAllergensDialog::OnEditDescription);
  // Even in single selection a Ctrl+click can clear the selection, so Edit is enabled only while a
  // row is selected.
  connect(m_list, &QTreeWidget::itemSelectionChanged, this,
          [this] { m_edit->setEnabled(!m_list->selectedItems().isEmpty()); });
  // The signal's item and column are dropped, since the slot takes no arguments and works from the
  // selected row, just as for the button.
  connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CModifyDatabaseAllergensDialog::OnEditDescription);
}

void CModifyDatabaseAllergensDialog::ShowDescriptions() {
  // Deletes the old row objects, so no pointer to a row may be kept across this call.
  m_list->clear();
  // English is left out: its description is the name.
  for (int language : {2, 3}) {
    auto* row = new QTreeWidgetItem(m_list);
    row->setText(0, GetLanguageName(language));
    row->setData(0, kLanguageRole, language);
    row->setText(1, Presenter().GetDescription(language));
  }
  m_list->setCurrentItem(m_list->topLevelItem(0));
  // Set by hand because the constructor calls this method before it connects the selection signal.
  m_edit->setEnabled(true);
}

void CModifyDatabaseAllergensDialog::OnEditDescription() {
  const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
  // The row is looked up anew on each call, so an empty selection has to be handled here and
  // simply ends the edit.
  if (selected.isEmpty()) return;
  QTreeWidgetItem* row = selected.front();
  const int language = row->data(0, kLanguageRole).toInt();
  // The editor starts from the presenter's text rather than the table cell, and takes the language
  // name for its prompt from the first column.
  CEditAllergenDescriptionDialog dialog(row->text(0), Presenter().GetDescription(language), this);
  if (dialog.exec() != QDialog::Accepted) return;
  // Reached only after OK, so a cancelled edit leaves both the presenter and the table unchanged.
  // The two are updated together to keep the table in step without rebuilding it.
  Presenter().SetDescription(language, dialog.GetDescription());
  row->setText(1, dialog.GetDescription());
}
