#include "shell/VardolinPropertySheet.h"

#include <QDialogButtonBox>
#include <QLayout>
#include <QStyle>
#include <QTabBar>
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

QSize CVardolinPropertySheet::sizeHint() const {
  QSize hint = CTARQPropertySheet::sizeHint();
  const auto* tabs = findChild<QTabWidget*>();
  if (!tabs) return hint;
  // A tab widget that scrolls its tabs asks for a few of them only.
  const int frame = 2 * tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs);
  const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
  hint.setWidth(qMax(hint.width(), tabs->tabBar()->sizeHint().width() + frame + margins.left() + margins.right() + 4));
  return hint;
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
