#pragma once
// The calories-and-fats bar graphs of a person's diet log: the wide grid of the window and of
// section 18, and the narrow ones of sections 19 and 20.
#include "report/analysis/SourceOfCaloriesFromFatBarGraphReportHandler.h"
#include "report/analysis/SourceOfTotalCaloriesBarGraphReportHandler.h"
#include "report/framework/ReportPersonDocumentHandler.h"

class CPersonCaloriesAndFatsBarGraphReportHandler final
    : public CDocumentCalorieSources<CCaloriesAndFatsBarGraphReportHandler, CReportPersonDocumentHandler> {
 public:
  static constexpr int kSectionId = 18;
};

class CPersonSourceOfTotalCaloriesBarGraphReportHandler final
    : public CDocumentCalorieSources<CSourceOfTotalCaloriesBarGraphReportHandler, CReportPersonDocumentHandler> {
 public:
  static constexpr int kSectionId = 19;
};

class CPersonSourceOfCaloriesFromFatBarGraphReportHandler final
    : public CDocumentCalorieSources<CSourceOfCaloriesFromFatBarGraphReportHandler, CReportPersonDocumentHandler> {
 public:
  static constexpr int kSectionId = 20;
};
