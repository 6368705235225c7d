#pragma once
// The column handler of a document report: a document report handler holds one section per
// chosen id, each with a grid of its own, so building "the" columns means building those of the
// section being refreshed. The grid passed in is not used: the section builds its own grid's
// columns.
#include "report/framework/ColumnHandler.h"

class CDocumentReportHandler;

class CDocumentReportColumnHandler : public CColumnHandler {
 public:
  // The owner is not owned.
  explicit CDocumentReportColumnHandler(CDocumentReportHandler* owner) : m_owner(owner) {}

  // The refreshing section of the owner's section list builds its columns; nothing without
  // an owner, while no section is refreshing, or when the refreshing id has no section.
  void BuildColumns(reportframework::ReportModel& grid) override;

 private:
  CDocumentReportHandler* m_owner;
};
