/*
 * Builds the ingredient editor around a sheet made by the EmbeddedIngredientSheet factory, and
 * turns Print and Export into commands sent to the report view. The form keeps no document
 * pointer: each method asks the report view for the document when it needs it, so until
 * SetReportView is called there is nothing to edit. CreateSheet runs from both OnInitialUpdate and
 * OnUpdate and does nothing once a sheet exists. Edits travel back through the callback given to
 * the factory, while document updates travel forward through OnUpdate to the pages.
 */
#include "report/documents/IngredientReportFormView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/IngredientDoc.h"
#include "food/BaseFoodInterface.h"
#include "report/documents/IngredientReportView.h"
#include "windowbase/CommandIds.h"
#include "windowbase/ItemDialogs.h"
#include "windowbase/TARQPropertyPage.h"
#include "windowbase/TARQPropertySheet.h"

namespace reportdocuments {

CIngredientReportFormView::CIngredientReportFormView(QWidget* parent)
    : CDocPropertySheetView(kFormId, QString::fromLatin1(CIngredientReportView::kCaptionFormat), parent) {
  m_export = new QPushButton(tr("E&xport"), this);
  m_export->setAutoDefault(false);
  connect(m_export, &QPushButton::clicked, this, &CIngredientReportFormView::OnExportButton);
  // The ingredient window's order: Save, Save As, Print, Export, Close.
  QHBoxLayout* row = ButtonRow();
  // Taking a button out and adding it again moves it to the end of the row, so the loop leaves the
  // row in the order of this list, whatever order the base class used.
  for (QPushButton* button : {SaveButton(), SaveAsButton(), PrintButton(), m_export, CloseButton()}) {
    row->removeWidget(button);
    row->addWidget(button);
  }
  row->addStretch(1);
  // CreateSheet adds the sheet through SheetArea()->layout(), so this layout has to exist before
  // the first update.
  auto* sheetLayout = new QVBoxLayout(SheetArea());
  sheetLayout->setContentsMargins(0, 0, 0, 0);
}

CIngredientReportFormView::~CIngredientReportFormView() {
  // The sheet goes first, while the ingredient it edits is still there.
  delete m_sheet;
  m_sheet = nullptr;
}

void CIngredientReportFormView::SetReportView(CIngredientReportView* view) { m_reportView = view; }

CTARQDocument* CIngredientReportFormView::GetSheetDocument() const {
  return m_reportView ? m_reportView->GetViewDocument() : nullptr;
}

CIngredientDoc* CIngredientReportFormView::GetFoodDocument() const {
  return dynamic_cast<CIngredientDoc*>(GetSheetDocument());
}

void CIngredientReportFormView::OnInitialUpdate() {
  if (!GetFrameWnd() && m_reportView) SetFrameWnd(m_reportView->GetFrameWnd());
  SaveButton()->setEnabled(false);
  CreateSheet();
}

void CIngredientReportFormView::CreateSheet() {
  if (m_sheet) return;
  CIngredientDoc* document = GetFoodDocument();
  const auto& make = windowbase::GetItemDialogs().EmbeddedIngredientSheet;
  // The document, its ingredient and the factory may each be absent; m_sheet then stays null,
  // which the other methods allow for, and the next update tries again.
  if (!document || !document->GetBaseFood() || !make) return;
  // The callback looks the document up at each edit instead of capturing it, so it follows
  // whatever the report view holds at that moment.
  m_sheet = make(*document->GetBaseFood(), SheetArea(), [this] {
    // An edit marks the document modified and lets Save be pressed.
    if (CTARQDocument* changed = GetSheetDocument()) changed->SetModifiedFlag(true);
    EnableButtons(true);
  });
  if (m_sheet) SheetArea()->layout()->addWidget(m_sheet);
}

void CIngredientReportFormView::OnUpdate(int) {
  // A document given to the view after the form was made gets its sheet now.
  CreateSheet();
  CIngredientDoc* document = GetFoodDocument();
  if (document && document->GetBaseFood() && m_sheet) RefreshPages();
  EnableButtons(true);
}

void CIngredientReportFormView::RefreshPages() {
  if (!m_sheet) return;
  for (int i = 0; i < m_sheet->GetPageCount(); ++i)
    if (CTARQPropertyPage* page = m_sheet->GetPage(i)) page->RefreshFromData();
}

void CIngredientReportFormView::PrintReport() {
  if (m_reportView) m_reportView->Commands().OnCommand(windowbase::kCommandFilePrint);
}

void CIngredientReportFormView::OnExportButton() {
  if (m_reportView) m_reportView->Commands().OnCommand(windowbase::kCommandExportReportSections);
}

void CIngredientReportFormView::OnCloseButton() {
  // The page is remembered before the base class closes the window, while the sheet still exists.
  if (m_sheet) m_sheet->RememberActivePage();
  CDocPropertySheetView::OnCloseButton();
}

bool CIngredientReportFormView::TakeEditInProgress(bool check) {
  // Without a sheet there is no edit to take, so the answer is true and the caller can go on.
  return !m_sheet || m_sheet->TakeEditInProgress(check);
}

void CIngredientReportFormView::ShowAuditsPage() {
  if (m_sheet) m_sheet->SelectPageByTemplateId(kAuditsPage);
}

}  // namespace reportdocuments
