#include "shell/VardolinPropertySheet.h"

#include <QDialogButtonBox>
#include <QLayout>
#include <QTabWidget>

#include "shell/ConfigSelectionCriteriaPage.h"
#include "shell/DisplayFilePage.h"
#include "shell/DocExportDocsPage.h"
#include "shell/FieldsDataPage.h"
#include "shell/ImportExportOptionsPage.h"

CVardolinPropertySheet::CVardolinPropertySheet(CVardolinDoc& document, QWidget* parent)
    : CTARQPropertySheet(QString(), SheetMode::Tabs, parent, 0), m_document(document) {
  // Shown inside the view, not as a window of its own.
  setWindowFlags(Qt::Widget);
  if (auto* buttons = findChild<QDialogButtonBox*>()) buttons->hide();
  if (auto* tabs = findChild<QTabWidget*>()) tabs->setUsesScrollButtons(true);
  // The frame opens at the size of the largest page; one made smaller scrolls its page.
  SetScrollingPages(true);
  layout()->setContentsMargins(0, 0, 0, 0);
}

void CDocImportPropertySheet::AddPages() {
  AddPage(new CImportExportOptionsPage(m_document));
  AddPage(new CFieldsDataPage(m_document, QStringLiteral("Import File")));
  AddPage(new CDisplayFilePage(m_document, QStringLiteral("Error Log File")));
}

void CDocExportPropertySheet::AddPages() {
  AddPage(new CImportExportOptionsPage(m_document));
  AddPage(new CConfigSelectionCriteriaPage(m_document));
  AddPage(new CDocExportDocsPage(m_document));
  AddPage(new CFieldsDataPage(m_document, QStringLiteral("Export File")));
  AddPage(new CDisplayFilePage(m_document, QStringLiteral("Error Log File")));
}
