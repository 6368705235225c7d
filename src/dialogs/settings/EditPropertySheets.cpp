/*
 * Builds the import and export edit sheets by giving each its pages in the order the user meets
 * them. The pages share one document and keep a reference to it, so the document must outlive the
 * sheet.
 */
#include "dialogs/settings/EditPropertySheets.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include "dialogs/settings/ExportDocPage.h"
#include "dialogs/settings/ExportFormatOptionsPage.h"
#include "dialogs/settings/ImportDocPage.h"
#include "dialogs/settings/ImportFormatPage.h"
#include "dialogs/settings/SelectedFieldsPage.h"
#include "dialogs/settings/SelectionCriteriaPage.h"

CEditImportPropertySheet::CEditImportPropertySheet(CVardolinDoc* document, SheetMode mode, QWidget* parent)
    : CTARQPropertySheet(QStringLiteral("Edit Import"), mode, parent, 0) {
  const bool wizard = IsWizardMode(mode);
  AddPage(new CImportDocPage(document, wizard));
  AddPage(new CSelectedFieldsPage(document, wizard));
  AddPage(new CImportFormatPage(document, wizard));
}

CEditExportPropertySheet::CEditExportPropertySheet(CVardolinDoc* document, SheetMode mode, QWidget* parent)
    : CTARQPropertySheet(QStringLiteral("Edit Export"), mode, parent, 0) {
  const bool wizard = IsWizardMode(mode);
  AddPage(new CExportDocPage(document, wizard));
  AddPage(new CSelectedFieldsPage(document, wizard));
  AddPage(new CSelectionCriteriaPage(document, wizard));
  AddPage(new CExportFormatOptionsPage(document, wizard));
  // The pages already store each change in the document, which leaves Apply nothing to do.
  // button() returns null for a box without an Apply button, hence the test.
  for (auto* box : findChildren<QDialogButtonBox*>()) {
    if (QPushButton* apply = box->button(QDialogButtonBox::Apply)) apply->hide();
  }
}
