#include "report/documents/RecipeLabelDisplayReportSection.h"

#include "app/RecipeDoc.h"
#include "food/BaseFoodInterface.h"  // the document's item, destroyed in its inline members
#include "platform/MetricsCanvas.h"
#include "reference/ReferenceLoaders.h"
#include "report/documents/DrawnPageSection.h"
#include "report/documents/RecipeReportSections.h"
#include "report/framework/DocumentReportHandler.h"

namespace {
constexpr int kLabelDisplay = 46;
}

CRecipeLabelDisplayReportSection::CRecipeLabelDisplayReportSection(CDocumentReportHandler* owner)
    : CReportSection(kLabelDisplay, QString::fromUtf8(reportdocuments::RecipeSectionSpec(kLabelDisplay)->title),
                     kStartsPage),
      m_owner(owner) {}

CRecipeLabelDisplayReportSection::~CRecipeLabelDisplayReportSection() = default;

bool CRecipeLabelDisplayReportSection::IsSelected(int) {
  return reportdocuments::IsSectionChosen(reportdocuments::kRecipeReportKind, kLabelDisplay);
}

void CRecipeLabelDisplayReportSection::Prepare(CTARQDocument* document, int pageWidth) {
  CReportSection::Prepare(document, pageWidth);
  m_document = document;
  // The label's allergen statement reads the allergen groups as the database holds them now.
  ReloadAllergenGroups();
  // The page metrics follow the printer's page when the page is drawn.
  platform::MetricsCanvas canvas;
  m_label.Initialize(canvas, this, LabelPageModeRecipe);
  if (!GetLabelData()) return;
  m_label.UpdateFactsPanel(nullptr);
  m_label.UpdateBarcode(nullptr);
}

int CRecipeLabelDisplayReportSection::PrintOnPage(reportframework::ReportPrintInfo& info, int, QRect& rect,
                                                  bool& done) {
  // The label page at 1440 units to the inch from the printable area's corner.
  reportdocuments::PrintRestOfPage(info, rect,
                                   [this](reportframework::ReportPrintInfo& page) { m_label.PrintPage(page); });
  done = true;
  return 0;
}

CBaseFoodDocument* CRecipeLabelDisplayReportSection::GetDisplayDocument() {
  CTARQDocument* document = m_document ? m_document : (m_owner ? m_owner->GetDocument() : nullptr);
  return dynamic_cast<CBaseFoodDocument*>(document);
}

CLabelInterface* CRecipeLabelDisplayReportSection::GetLabelData() {
  const auto* recipe = dynamic_cast<CRecipeDoc*>(GetDisplayDocument());
  return recipe ? recipe->GetLabelData() : nullptr;
}
