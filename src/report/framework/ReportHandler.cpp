/*
 * Gets new sections from the print view's document report handler. Deleting clears both section
 * lists, because the embedded one may hold sections from before a specialised list was set.
 */
#include "report/framework/ReportHandler.h"

#include "report/framework/IDocumentReportHandler.h"
#include "report/framework/IPrintReportView.h"
#include "report/framework/ReportSection.h"

CReportHandler::CReportHandler() = default;

CReportHandler::~CReportHandler() = default;

std::unique_ptr<CReportSection> CReportHandler::CreateSection(int id) {
  IDocumentReportHandler* handler = m_printView ? m_printView->GetDocumentReportHandler() : nullptr;
  return handler ? handler->CreateSection(id) : nullptr;
}

void CReportHandler::SetReportSectionList(std::unique_ptr<CReportSectionList> list) {
  m_ownSectionList = std::move(list);
}

void CReportHandler::DeleteSections() {
  if (m_ownSectionList) m_ownSectionList->DeleteSections();
  m_sectionList.DeleteSections();
}
