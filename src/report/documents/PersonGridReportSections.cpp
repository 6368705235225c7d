#include "report/documents/PersonGridReportSections.h"

#include "report/documents/ClinicalRowsDragDrop.h"
#include "report/documents/PersonReportSections.h"
#include "report/framework/IReportHandler.h"

using reportdocuments::kPersonReportKind;
using reportdocuments::PersonSectionSpec;

// ---- 5 Diet ----

CPersonDietReportSection::CPersonDietReportSection(CDocumentReportHandler* owner)
    : CHandlerGridSection(owner, kPersonReportKind, *PersonSectionSpec(reportdocuments::kDietSection), owner),
      m_export(owner) {}

void CPersonDietReportSection::GetExportText(QString& text, int flag) {
  text = m_export.ExportDiet(GetReportControl(), QChar(flag));
}

// ---- 6 Exercises ----

CPersonExercisesReportSection::CPersonExercisesReportSection(CDocumentReportHandler* owner)
    : CHandlerGridSection(owner, kPersonReportKind, *PersonSectionSpec(reportdocuments::kExercisesSection), owner),
      m_export(owner) {}

void CPersonExercisesReportSection::GetExportText(QString& text, int flag) {
  text = m_export.ExportExercises(GetReportControl(), QChar(flag));
}

// ---- 7 Clinical ----

CPersonClinicalReportSection::CPersonClinicalReportSection(CDocumentReportHandler* owner)
    : CHandlerGridSection(owner, kPersonReportKind, *PersonSectionSpec(reportdocuments::kClinicalSection), owner),
      m_export(owner) {}

void CPersonClinicalReportSection::SetupReportControl() {
  CHandlerGridSection::SetupReportControl();
  if (reportframework::IReportGrid* grid = GetReportControl()) reportdocuments::EnableClinicalRowsDragDrop(*grid);
}

void CPersonClinicalReportSection::Rebuild(int flags) {
  if (flags & IReportHandler::kRebuildColumns) BuildColumns();
  FillRows();
}

void CPersonClinicalReportSection::GetExportText(QString& text, int flag) {
  text = m_export.ExportClinical(GetReportControl(), QChar(flag));
}
