#pragma once
// The data of the analysis report (data type 2): the base's steps (analysis rows of the report's
// nutrients, document row, label row).
#include "importexport/AdditionalReportDataXfer.h"

class CAnalysisAdditionalReportDataXfer : public CAdditionalReportDataXfer {
 public:
  using CAdditionalReportDataXfer::CAdditionalReportDataXfer;
};
