/*
 * Passes a request to build columns on to the section that the owning document report handler is
 * refreshing.
 */
#include "report/framework/DocumentReportColumnHandler.h"

#include "report/framework/DocumentReportHandler.h"
#include "report/framework/ReportControlSection.h"

void CDocumentReportColumnHandler::BuildColumns(reportframework::ReportModel&) {
  if (!m_owner) return;
  if (CReportControlSection* section = m_owner->GetRefreshingSection()) section->BuildColumns();
}
