/*
 * Builds the embedded ingredient editor on the first update that finds a document with a base food
 * and a registered maker, and puts it into the sheet area's layout. Edits flow from the editor to
 * the document through a callback, and document updates flow back by refreshing each page.
 */
#include "frame/IngredientSheetView.h"

#include <QVBoxLayout>

#include "app/BaseFoodDocument.h"
#include "windowbase/ItemDialogs.h"
#include "windowbase/TARQPropertyPage.h"
#include "windowbase/TARQPropertySheet.h"

CIngredientSheetView::CIngredientSheetView(QWidget* parent)
    : CDocPropertySheetView(0, QStringLiteral("Ingredient - %1"), parent) {
  new QVBoxLayout(SheetArea());
  SheetArea()->layout()->setContentsMargins(0, 0, 0, 0);
}

void CIngredientSheetView::OnInitialUpdate() {
  auto* document = dynamic_cast<CBaseFoodDocument*>(GetViewDocument());
  const auto& make = windowbase::GetItemDialogs().EmbeddedIngredientSheet;
  // The check of m_sheet keeps a repeated initial update from adding a second editor.
  if (!m_sheet && document && document->GetBaseFood() && make) {
    m_sheet = make(*document->GetBaseFood(), SheetArea(), [this, document] {
      document->SetModifiedFlag(true);
      EnableButtons(true);
    });
    if (m_sheet) SheetArea()->layout()->addWidget(m_sheet);
  }
  CDocPropertySheetView::OnInitialUpdate();
  EnableButtons(true);
}

void CIngredientSheetView::OnUpdate(int) {
  if (!m_sheet) return;
  for (int i = 0; i < m_sheet->GetPageCount(); ++i)
    if (CTARQPropertyPage* page = m_sheet->GetPage(i)) page->RefreshFromData();
  EnableButtons(true);
}
