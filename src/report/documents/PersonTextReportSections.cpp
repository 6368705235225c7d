#include "report/documents/PersonTextReportSections.h"

using reportdocuments::kPersonReportKind;
using reportdocuments::PersonSectionSpec;

// ---- 2 Client ----

CPersonClientReportSection::CPersonClientReportSection(CDocumentReportHandler* owner)
    : CPersonLinesReportSection(owner, reportdocuments::kClientSection) {}

void CPersonClientReportSection::GetExportText(QString& text, int flag) { text = m_export.ExportClient(QChar(flag)); }

// ---- 3 Medical ----

CPersonMedicalReportSection::CPersonMedicalReportSection(CDocumentReportHandler* owner)
    : CPersonLinesReportSection(owner, reportdocuments::kMedicalSection) {}

void CPersonMedicalReportSection::GetExportText(QString& text, int flag) { text = m_export.ExportMedical(QChar(flag)); }

// ---- 4 Personal ----

CPersonalReportSection::CPersonalReportSection(CDocumentReportHandler* owner)
    : CPersonLinesReportSection(owner, reportdocuments::kPersonalSection) {}

void CPersonalReportSection::GetExportText(QString& text, int flag) { text = m_export.ExportPersonal(QChar(flag)); }

// ---- 9 Weight Gain/Loss ----

CPersonWeightGainLossReportSection::CPersonWeightGainLossReportSection(CDocumentReportHandler* owner)
    : CPersonLinesReportSection(owner, reportdocuments::kWeightGainLossSection) {}

void CPersonWeightGainLossReportSection::GetExportText(QString& text, int flag) {
  text = m_export.ExportWeightGainLoss(QChar(flag));
}

// ---- 10 Groups ----

CPersonGroupsReportSection::CPersonGroupsReportSection(CDocumentReportHandler* owner)
    : CParagraphGridSection(owner, kPersonReportKind, *PersonSectionSpec(reportdocuments::kPersonGroupsSection), owner),
      m_export(owner) {}

void CPersonGroupsReportSection::GetExportText(QString& text, int flag) { text = m_export.ExportGroups(QChar(flag)); }

// ---- 11 Notes ----

CPersonNotesReportSection::CPersonNotesReportSection(CDocumentReportHandler* owner)
    : CParagraphGridSection(owner, kPersonReportKind, *PersonSectionSpec(reportdocuments::kPersonNotesSection), owner),
      m_export(owner) {}

void CPersonNotesReportSection::GetExportText(QString& text, int flag) { text = m_export.ExportNotes(QChar(flag)); }

// ---- 12 Audit ----

CPersonAuditReportSection::CPersonAuditReportSection(CDocumentReportHandler* owner)
    : CHandlerGridSection(owner, kPersonReportKind, *PersonSectionSpec(reportdocuments::kPersonAuditSection), owner),
      m_export(owner) {}

bool CPersonAuditReportSection::IsSelected(int) {
  return GetHandler().IsShown() && IsChosen(reportdocuments::kPersonAuditSection);
}

void CPersonAuditReportSection::GetExportText(QString& text, int flag) { text = m_export.ExportAudit(QChar(flag)); }
