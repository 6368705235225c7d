/*
 * Adds one more pass to the base section build: a single report section gets the column choice
 * kept in this object and is prepared again. FillItemColumns works out that choice from the
 * preferences and BuildSectionsForView hands it on, so the fill has to come before the build that
 * is to use it.
 */
#include "report/framework/RecipeReportSectionList.h"

#include "report/framework/IDocumentReportHandler.h"
#include "report/framework/IPrintReportView.h"
#include "report/framework/IReportHandler.h"
#include "report/framework/ReportControlSection.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

namespace {
constexpr int kRecipeItems = 33;
}

CLongVector CRecipeReportSectionList::BuildSectionsForView(reportframework::ReportPrintInfo& info,
                                                           IPrintReportView& view, QRect& rect) {
  const CLongVector ids = CReportSectionList::BuildSectionsForView(info, view, rect);
  if (!IsChosen(kRecipeItems)) return ids;
  auto* section = dynamic_cast<CReportControlSection*>(FindSection(kRecipeItems));
  // A section that can already start is left alone, so a repeated build does not prepare it a
  // second time.
  if (!section || section->GetCanStart() != 0) return ids;
  section->SetColumnChoice(m_itemColumns);
  section->SetCanStart(1);
  IDocumentReportHandler* handler = view.GetDocumentReportHandler();
  // Without a document handler the section is prepared on a null document.
  section->Prepare(handler ? handler->GetDocument() : nullptr, rect.width());
  section->Refresh(IReportHandler::kRebuildColumns);
  return ids;
}

void CRecipeReportSectionList::FillItemColumns() {
  const CPreferences& prefs = util::Preferences();
  // Starts afresh, so a repeated call does not add the columns twice.
  m_itemColumns.Clear();
  for (const int column : {0, 6, 16, 17}) m_itemColumns.Add(column);
  if (prefs.ShowFrench) {
    m_itemColumns.Add(18);
    m_itemColumns.Add(19);
  }
  if (prefs.ShowSpanish) {
    m_itemColumns.Add(20);
    m_itemColumns.Add(21);
  }
}
