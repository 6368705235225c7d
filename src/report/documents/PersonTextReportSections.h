#pragma once
// The person report's sections whose grid is a column or two of text lines: Client (2),
// Medical (3), Personal (4) and Weight Gain/Loss (9), which rebuild their lines from the person
// when a build prepares them, and Groups (10), Notes (11) and Audit (12, a grid of the audit
// entries). Each writes its block of the report's plain text through the person exporter.
#include "report/documents/DocumentGridSection.h"
#include "report/documents/PersonReportSections.h"
#include "report/documents/PersonTextReportHandlers.h"
#include "report/framework/AuditReportHandler.h"
#include "report/framework/GroupsReportHandler.h"
#include "report/framework/NotesReportHandler.h"
#include "report/output/ExportPersonReport.h"

// A section of the person's own lines: each build prepares them afresh.
template <class Handler>
class CPersonLinesReportSection : public CHandlerGridSection<Handler> {
 public:
  CPersonLinesReportSection(CDocumentReportHandler* owner, int id)
      : CHandlerGridSection<Handler>(owner, reportdocuments::kPersonReportKind, *reportdocuments::PersonSectionSpec(id),
                                     owner),
        m_export(owner) {}

  void Prepare(CTARQDocument* document, int pageWidth) override {
    CHandlerGridSection<Handler>::Prepare(document, pageWidth);
    this->GetHandler().BuildLines();
  }

 protected:
  CExportPersonReport m_export;
};

class CPersonClientReportSection : public CPersonLinesReportSection<CPersonClientReportHandler> {
 public:
  explicit CPersonClientReportSection(CDocumentReportHandler* owner);
  void GetExportText(QString& text, int flag) override;
};

class CPersonMedicalReportSection : public CPersonLinesReportSection<CPersonMedicalReportHandler> {
 public:
  explicit CPersonMedicalReportSection(CDocumentReportHandler* owner);
  void GetExportText(QString& text, int flag) override;
};

class CPersonalReportSection : public CPersonLinesReportSection<CPersonalReportHandler> {
 public:
  explicit CPersonalReportSection(CDocumentReportHandler* owner);
  void GetExportText(QString& text, int flag) override;
};

class CPersonWeightGainLossReportSection : public CPersonLinesReportSection<CPersonWeightGainLossReportHandler> {
 public:
  explicit CPersonWeightGainLossReportSection(CDocumentReportHandler* owner);
  void GetExportText(QString& text, int flag) override;
};

class CPersonGroupsReportSection : public CParagraphGridSection<CGroupsReportHandler> {
 public:
  explicit CPersonGroupsReportSection(CDocumentReportHandler* owner);
  void GetExportText(QString& text, int flag) override;

 private:
  CExportPersonReport m_export;
};

class CPersonNotesReportSection : public CParagraphGridSection<CNotesReportHandler> {
 public:
  explicit CPersonNotesReportSection(CDocumentReportHandler* owner);
  void GetExportText(QString& text, int flag) override;

 private:
  CExportPersonReport m_export;
};

class CPersonAuditReportSection : public CHandlerGridSection<CAuditReportHandler> {
 public:
  explicit CPersonAuditReportSection(CDocumentReportHandler* owner);
  // The audit trail is on and the section chosen.
  bool IsSelected(int) override;
  void GetExportText(QString& text, int flag) override;

 private:
  CExportPersonReport m_export;
};
