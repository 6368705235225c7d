#pragma once
// The audit trail section (ingredient 79, recipe 41, person 12): a four-column grid of the
// object's audit entries (date, time, owner, comment).
#include "report/framework/DocumentReportControlHandler.h"

class CAuditReportHandler : public CDocumentReportControlHandler {
 public:
  using CDocumentReportControlHandler::CDocumentReportControlHandler;

  // Whether the audit trail is on for the application.
  bool IsShown();
  // Date, time, owner and comment; the first column that cannot be added stops the build.
  void BuildColumns(reportframework::IReportGrid& grid) override;
  // One record per entry, its first cell captioned with the entry's local date.
  void FillRows(reportframework::IReportGrid& grid) override;
};
