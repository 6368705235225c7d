#pragma once
// The person report's grids of the person window's tabs: Diet (5), Exercises (6) and Clinical
// (7). Each section embeds the tab's grid handler and writes its block of the report's plain
// text from its grid as shown.
#include "report/documents/DocumentGridSection.h"
#include "report/documents/PersonClinicalReportHandler.h"
#include "report/documents/PersonDietReportHandler.h"
#include "report/documents/PersonExercisesReportHandler.h"
#include "report/output/ExportPersonReport.h"

class CPersonDietReportSection : public CHandlerGridSection<CPersonDietReportHandler> {
 public:
  explicit CPersonDietReportSection(CDocumentReportHandler* owner);
  void GetExportText(QString& text, int flag) override;

 private:
  CExportPersonReport m_export;
};

class CPersonExercisesReportSection : public CHandlerGridSection<CPersonExercisesReportHandler> {
 public:
  explicit CPersonExercisesReportSection(CDocumentReportHandler* owner);
  void GetExportText(QString& text, int flag) override;

 private:
  CExportPersonReport m_export;
};

class CPersonClinicalReportSection : public CHandlerGridSection<CPersonClinicalReportHandler> {
 public:
  explicit CPersonClinicalReportSection(CDocumentReportHandler* owner);
  // The base look, then the dragging of its rows (ClinicalRowsDragDrop.h) on a grid window.
  void SetupReportControl() override;
  // A row per entry even when the user shows no clinical column.
  void Rebuild(int flags) override;
  void GetExportText(QString& text, int flag) override;

 private:
  CExportPersonReport m_export;
};
