#pragma once
// The data of the recipe card report (data type 4): the base's steps (analysis rows of the report's
// nutrients, document row, label row).
#include "importexport/AdditionalReportDataXfer.h"

class CRecipeCardAdditionalReportDataXfer : public CAdditionalReportDataXfer {
 public:
  using CAdditionalReportDataXfer::CAdditionalReportDataXfer;
};
