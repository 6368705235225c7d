#pragma once
// The calories-and-fats bar graphs of a recipe: the wide grid of the window and of section 53,
// and the narrow ones of sections 54 and 55.
#include "report/analysis/SourceOfCaloriesFromFatBarGraphReportHandler.h"
#include "report/analysis/SourceOfTotalCaloriesBarGraphReportHandler.h"
#include "report/framework/ReportRecipeDocumentHandler.h"

class CRecipeCaloriesAndFatsBarGraphReportHandler final
    : public CDocumentCalorieSources<CCaloriesAndFatsBarGraphReportHandler, CReportRecipeDocumentHandler> {
 public:
  static constexpr int kSectionId = 53;
};

class CRecipeSourceOfTotalCaloriesBarGraphReportHandler final
    : public CDocumentCalorieSources<CSourceOfTotalCaloriesBarGraphReportHandler, CReportRecipeDocumentHandler> {
 public:
  static constexpr int kSectionId = 54;
};

class CRecipeSourceOfCaloriesFromFatBarGraphReportHandler final
    : public CDocumentCalorieSources<CSourceOfCaloriesFromFatBarGraphReportHandler, CReportRecipeDocumentHandler> {
 public:
  static constexpr int kSectionId = 55;
};
