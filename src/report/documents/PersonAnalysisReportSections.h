#pragma once
// The person report's analysis sections, each around the handler of an analysis window over the
// person's diet log (the average of the days included): Recommendations (8), Spreadsheet (13),
// Multi-Column (14), Single Nutrient (15), Bar Graph (16), the calories-and-fats pie charts
// (17, drawn) and bar graph (18), and the two narrow tables of its sources of calories (19,
// 20), which print in its place. The plain text is the handler's own.
#include "report/analysis/CaloriesAndFatsPieChartReportHandler.h"
#include "report/analysis/PersonBarGraphReportHandler.h"
#include "report/analysis/PersonCaloriesAndFatsBarGraphReportHandler.h"
#include "report/analysis/PersonMultiColumnReportHandler.h"
#include "report/analysis/PersonSingleNutrientReportHandler.h"
#include "report/analysis/PersonSpreadsheetReportHandler.h"
#include "report/analysis/RecommendationsReportHandler.h"
#include "report/documents/AnalysisReportSection.h"
#include "report/documents/CaloriesAndFatsPieChartReportSection.h"

// Recommendations (8): the person's recommended amounts, in column groups kept whole on a page.
class CPersonRecommendationsReportSection : public CAnalysisReportSection<CRecommendationsReportHandler> {
 public:
  explicit CPersonRecommendationsReportSection(CDocumentReportHandler* owner);
  void BuildColumns() override;
  void GetExportText(QString& text, int flag) override;
};

// Spreadsheet (13).
class CPersonSpreadsheetReportSection : public CSpreadsheetReportSection<CPersonSpreadsheetReportHandler> {
 public:
  explicit CPersonSpreadsheetReportSection(CDocumentReportHandler* owner);
};

// Multi-Column (14): the value columns of the preferences, in groups kept whole on a page.
class CPersonMultiColumnReportSection : public CAnalysisReportSection<CPersonMultiColumnReportHandler> {
 public:
  explicit CPersonMultiColumnReportSection(CDocumentReportHandler* owner);
  void BuildColumns() override;
  void GetExportText(QString& text, int flag) override;
};

// Single Nutrient (15).
class CPersonSingleNutrientReportSection : public CSingleNutrientReportSection<CPersonSingleNutrientReportHandler> {
 public:
  explicit CPersonSingleNutrientReportSection(CDocumentReportHandler* owner);
};

// Bar Graph (16): all its columns on one page.
class CPersonBarGraphReportSection : public CAnalysisReportSection<CPersonBarGraphReportHandler> {
 public:
  explicit CPersonBarGraphReportSection(CDocumentReportHandler* owner);
  void GetExportText(QString& text, int flag) override;
};

// Calories and Fats Pie Chart (17): the pies of the diet log on a page of their own.
class CPersonCaloriesAndFatsPieChartReportSection : public CCaloriesAndFatsPieChartReportSection {
 public:
  explicit CPersonCaloriesAndFatsPieChartReportSection(CDocumentReportHandler* owner);

 protected:
  std::unique_ptr<CCaloriesAndFatsPieChartReportHandler> MakeHandler() override;
};

// Calories and Fats Bar Graph (18): the text export keeps it, the print shows 19 and 20 instead.
class CPersonCaloriesAndFatsBarGraphReportSection
    : public CAnalysisReportSection<CPersonCaloriesAndFatsBarGraphReportHandler> {
 public:
  explicit CPersonCaloriesAndFatsBarGraphReportSection(CDocumentReportHandler* owner);
  void GetExportText(QString& text, int flag) override;
};

class CPersonSourceOfTotalCaloriesBarGraphReportSection
    : public CSourceOfCaloriesReportSection<CPersonSourceOfTotalCaloriesBarGraphReportHandler> {
 public:
  explicit CPersonSourceOfTotalCaloriesBarGraphReportSection(CDocumentReportHandler* owner);
};

class CPersonSourceOfCaloriesFromFatBarGraphReportSection
    : public CSourceOfCaloriesReportSection<CPersonSourceOfCaloriesFromFatBarGraphReportHandler> {
 public:
  explicit CPersonSourceOfCaloriesFromFatBarGraphReportSection(CDocumentReportHandler* owner);
};
