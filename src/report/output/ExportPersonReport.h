#pragma once
// The plain text of the person report's sections. Each person section owns an exporter made
// with the person report's handler and calls the one operation that writes its block: a title
// line, then value lines (a label, the caller's separator and a value) or a grid's header line
// and rows, then one empty line (two after the groups and the grids).
#include <QChar>
#include <QString>

class CDocumentReportHandler;
class CPerson;

namespace reportframework {
class IReportGrid;
}

class CExportPersonReport {
 public:
  // The owner is the person report's handler (not owned).
  explicit CExportPersonReport(CDocumentReportHandler* owner);
  CExportPersonReport(const CExportPersonReport&) = delete;
  CExportPersonReport& operator=(const CExportPersonReport&) = delete;
  virtual ~CExportPersonReport();

  // "Person - Personal": the name, then "Age:", "Gender:", "Activity Level:" (the level's name
  // in the activity level list), "Height:" and "Current Weight:" in the unit system of the
  // StandardOfMeasure preference, "User Code:", "Created:" and "Modified:".
  QString ExportPersonal(QChar separator);
  // "Person - Client": the address, phone, fax and email lines and "Birth Date:".
  QString ExportClient(QChar separator);
  // "Person - Medical": "Physician(s) Name:", "Allergies:" and "Dietary Restrictions:".
  QString ExportMedical(QChar separator);
  // "Person - Weight Gain/Loss": "Desired Weight:" and the weekly gain or loss.
  QString ExportWeightGainLoss(QChar separator);
  // "Person - Groups": a line per group (see reportoutput::GroupsBlock).
  QString ExportGroups(QChar separator);
  // "Person - Notes" and "Person - Audit": the notes as stored, the audit entries' texts.
  QString ExportNotes(QChar separator);
  QString ExportAudit(QChar separator);
  // "Person - Diet", "Person - Exercises", "Person - Clinical" (sections 5, 6, 7): the header
  // line of the section's columns and the rows of its grid as shown.
  QString ExportDiet(reportframework::IReportGrid* grid, QChar separator);
  QString ExportExercises(reportframework::IReportGrid* grid, QChar separator);
  QString ExportClinical(reportframework::IReportGrid* grid, QChar separator);

 private:
  // The person of the report's document; null without one.
  CPerson* GetPerson() const;

  CDocumentReportHandler* m_owner;
};
