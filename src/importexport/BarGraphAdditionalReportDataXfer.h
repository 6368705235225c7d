#pragma once
// The data of the bar graph report (data type 5): the base's steps (analysis rows of the report's
// nutrients, document row, label row).
#include "importexport/AdditionalReportDataXfer.h"

class CBarGraphAdditionalReportDataXfer : public CAdditionalReportDataXfer {
 public:
  using CAdditionalReportDataXfer::CAdditionalReportDataXfer;
};
