/*
 * Makes the sections of the ingredient report from their ids and holds the document they report
 * on. Initialize hands over the document and installs the column handler; both steps can be
 * repeated without replacing what is already in place. Sections get this handler as their owner.
 */
#include "report/documents/IngredientReportHandler.h"

#include "platform/Prompt.h"
#include "report/documents/IngredientAllergenStatementReportSection.h"
#include "report/documents/IngredientAuditReportSection.h"
#include "report/documents/IngredientGroupsReportSection.h"
#include "report/documents/IngredientInfoReportSection.h"
#include "report/documents/IngredientIngredientStatementReportSection.h"
#include "report/documents/IngredientNotesReportSection.h"
#include "report/documents/IngredientNutrientsReportSection.h"
#include "report/documents/IngredientYieldsMeasuresCostsReportSection.h"
#include "report/framework/DocumentReportColumnHandler.h"
#include "report/framework/ReportGrid.h"

namespace reportdocuments {

CIngredientReportHandler::CIngredientReportHandler(IPrintReportView* view) : CDocumentReportHandler(view) {}

CIngredientReportHandler::~CIngredientReportHandler() = default;

void CIngredientReportHandler::Initialize(CTARQDocument* document) {
  AttachDocument(document);
  // The flag keeps a second Initialize from replacing the column handler, and with it any columns
  // already registered there.
  if (!m_columnsAttached) {
    SetColumnHandler(std::make_unique<CDocumentReportColumnHandler>(this));
    m_columnsAttached = true;
  }
}

void CIngredientReportHandler::AttachDocument(CTARQDocument* document) {
  // The first document wins: while the adaptor holds one, a later call with another document
  // changes nothing.
  if (!m_document.HasDocument()) m_document.SetDocument(document);
}

std::unique_ptr<CReportSection> CIngredientReportHandler::CreateSection(int id) {
  switch (id) {
    case 71:
      return std::make_unique<CIngredientInfoReportSection>(this);
    case 72:
      return std::make_unique<CIngredientNutrientsReportSection>(this);
    case 73:
    // Yields and costs share one class, which passes 73 to its base whichever id was asked for.
    // CreateSection(74) therefore gives a section whose own id is 73.
    case 74:
      return std::make_unique<CIngredientYieldsMeasuresCostsReportSection>(this);
    case 75:
      return std::make_unique<CIngredientGroupsReportSection>(this);
    case 76:
      return std::make_unique<CIngredientNotesReportSection>(this);
    case 77:
      return std::make_unique<CIngredientIngredientStatementReportSection>(this);
    case 78:
      return std::make_unique<CIngredientAllergenStatementReportSection>(this);
    case 79:
      return std::make_unique<CIngredientAuditReportSection>(this);
    default:
      platform::ShowMessage(QString::fromLatin1(kSectionFailedText), platform::PromptIcon::None);
      // Callers have to expect null here, after the message has been shown.
      return nullptr;
  }
}

// The id is ignored: each call makes a new grid of the same type, and the caller owns it.
std::unique_ptr<reportframework::IReportGrid> CIngredientReportHandler::CreateReportControl(int) {
  return std::make_unique<reportframework::ReportGrid>();
}

}  // namespace reportdocuments
