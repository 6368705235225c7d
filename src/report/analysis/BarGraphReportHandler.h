#pragma once
// The bar graph against recommendations: one row per nutrient chosen for viewing (category
// headings among them under ShowNutrientCategories, showing only their names), with the value
// (a recipe's per serving, a person's average per included day), the recommendation and the
// percent of it as the preferences ShowValueCol, ShowRcmdCol and ShowPercentRcmdCol choose, and
// a bar of the percent on a scale of 0 to 120 in 6 divisions.
//
// A person's report can assess the diet against the EARs: when the application offers it
// (feature 7) and the ShowDietAdequacy preference asks for it, the bars take the colours of
// their adequacy class and a black marker shows each EAR (CBarGraphReportViewColItemBarDrawer).
// The colour rule is the diet-adequacy column's (CBarGraphReportBarGraphColumnItemProperties).
//
// Typical use (a window or a section):
//   handler.AttachReportControl(&grid, document);
//   handler.Populate(&grid, IReportHandler::kRebuildColumns);  // hint 0 after ShowDietAdequacy
//   QString text = handler.GetReportText(QLatin1Char('\t'));
#include <QString>
#include <array>
#include <memory>

#include "report/analysis/BarColumnsReportHandler.h"
#include "report/analysis/BarGraphReportViewColItemBarDrawer.h"
#include "report/framework/IBarGraphReport.h"

class CReportDocumentHandler;
class IColumnProperties;

class CBarGraphReportHandler : public CBarColumnsReportHandler, public IBarGraphReport {
 public:
  static const QString kExportTitle;
  // The application feature of the diet assessment.
  static constexpr int kDietAdequacyFeature = 7;
  // The legend of the assessment: each class's bar and text, and the EAR marker's text.
  struct DietAdequacyClass {
    BarColor bar;
    const char* legend;
  };
  static const std::array<DietAdequacyClass, 4> kDietAdequacyLegend;
  static const QString kEarMarkerLegend;

  CBarGraphReportHandler();
  ~CBarGraphReportHandler() override;

  // ---- What the recipe and person handlers answer
  virtual CReportDocumentHandler& GetDocumentHandler() = 0;
  // The EAR of the nutrient; -1 for none.
  virtual double GetEAR(int) const { return -1.0; }
  // 1 when the kind can be assessed against the EARs.
  virtual int SupportsDietAdequacy() const { return 0; }
  // The column of the values ("Per Serving" or "Value").
  virtual std::unique_ptr<IColumnProperties> CreateValueColumn() = 0;

  // 1 when the application offers the assessment and the kind supports it.
  int IsDietAdequacyAvailable() const;

  // ---- Attaching and refreshing
  // The base attach (grid, paint manager, document), then the scale: 0 to 120 in 6 divisions.
  void AttachReportControl(reportframework::IReportGrid* grid, CTARQDocument* document) override;
  // Gives the adaptor the document, unless it has one; 0.
  int SetDocument(CTARQDocument* document) override;
  // Nutrients, the value columns the preferences ask for, then the bar.
  void BuildColumns(reportframework::IReportGrid& grid) override;
  // One row per nutrient to view.
  void FillRows(reportframework::IReportGrid& grid) override;
  // The header line and the rows as shown.
  QString GetGridText(QChar separator);
  // "Bar Graph Report", the grid's text and an empty line.
  QString GetReportText(QChar separator);

  // The bar column (the last, not the first) is drawn by the drawer.
  CBarGraphReportColItemBarDrawer* GetColumnBarDrawer(int position) override {
    return IsLastColumn(position) ? &m_drawer : nullptr;
  }
  CBarGraphReportViewColItemBarDrawer& GetBarDrawer() { return m_drawer; }

  // ---- IBarGraphReport
  // The value compared with the recommendation (GetAnalysisValue), stored when the item stores
  // it; missing is left as it was.
  double GetNutrientValue(int nutrientKey, bool& stored, bool& missing) const override;
  double GetEARValue(int nutrientKey) const override { return GetEAR(nutrientKey); }
  bool IsShowingDietAdequacy() const override { return IsDietAdequacyAvailable() == 1; }

 private:
  CBarGraphReportViewColItemBarDrawer m_drawer;
};
