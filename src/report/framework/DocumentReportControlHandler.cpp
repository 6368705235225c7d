/*
 * Gives the grid handlers of report sections the kind, section choice and food item of their
 * document report. Everything is reached through the owner; without one the answers are 0, false
 * or null.
 */
#include "report/framework/DocumentReportControlHandler.h"

#include "app/BaseFoodDocument.h"
#include "food/BaseFoodInterface.h"
#include "platform/Prompt.h"
#include "report/framework/DocumentReportHandler.h"
#include "report/framework/ReportDocumentHandler.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

void CDocumentReportControlHandler::ShowColumnsFailed() {
  platform::ShowMessage(QStringLiteral("Failed to update report columns because memory allocation failed."),
                        platform::PromptIcon::Error);
}

int CDocumentReportControlHandler::GetOwnerReportKind() { return m_owner ? m_owner->GetReportKind() : 0; }

bool CDocumentReportControlHandler::IsSectionSelected(int ingredientId, int recipeId) {
  const int kind = GetOwnerReportKind();
  // An id of 0 means the section does not exist for this kind. With ingredientId 5 and recipeId 0,
  // a recipe report answers false without asking the preferences.
  const int id = kind == 1 ? ingredientId : kind == 2 ? recipeId : 0;
  if (id == 0) return false;
  return util::Preferences().GetSelectedReportSections(kind).Contains(id);
}

CBaseFoodInterface* CDocumentReportControlHandler::GetDocumentFood() {
  // A document of another class fails the cast and gives null.
  auto* document = m_owner ? dynamic_cast<CBaseFoodDocument*>(m_owner->GetDocument()) : nullptr;
  return document ? document->GetBaseFood() : nullptr;
}

CBaseFoodInterface* CDocumentReportControlHandler::GetDocumentObject() {
  CReportDocumentHandler* adaptor = m_owner ? m_owner->GetReportDocumentHandler() : nullptr;
  return adaptor ? adaptor->GetDocumentObject() : nullptr;
}
