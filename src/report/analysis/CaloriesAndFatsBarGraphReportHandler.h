#pragma once
// The calories-and-fats bar graph: where the energy of a recipe or of a person's diet log comes
// from. Seven columns: on the left the shares of the total calories from protein (key 1),
// carbohydrate (2), fat (17) and alcohol (111), on the right the shares of the calories from
// saturated (18), monounsaturated (19), polyunsaturated (20) and trans fat (21) and the fat none
// of them covers (17, what remains of the fat share, never below 0); each side a name, a percent
// and a bar, the sides apart by a separator. Five rows; the fifth is blank on the left.
//
// The bars take the colours of the preferences (ProteinColor ... OtherColor), with the source's
// ordinal as their code. The left bars are drawn on a scale of 0 to 50, the right ones on 0 to
// 30, in 5 divisions each; a share past the scale shows a full bar with an arrow head.
//
// The narrow grids of the document reports show one side each, in three columns
// (CSourceOfTotalCaloriesBarGraphReportHandler, CSourceOfCaloriesFromFatBarGraphReportHandler):
// both draw their bars on the 0 to 50 scale, the fat shares too, since their bar stands where
// the left bar of the wide grid does. A printed calories-and-fats report prints the two narrow
// grids (sections 19 and 20, or 54 and 55) in place of the wide one.
//
// The sources, in row order, are those of CalorieSources.h. The shares are asked of the food at
// each call (ICaloriesAndFatsReport): 0 for a food without items that hold a food.
#include <QString>

#include "report/analysis/BarColumnsReportHandler.h"
#include "report/framework/ICaloriesAndFatsReport.h"

class CFoodlist;
class CReportFoodlistDocumentHandler;

namespace reportframework {
class ReportRecord;
}

class CCaloriesAndFatsBarGraphReportHandler : public CBarColumnsReportHandler, public ICaloriesAndFatsReport {
 public:
  static const QString kExportTitle;
  // The grid's column that the total-calories drawer draws; the last column is the fat drawer's.
  static constexpr int kTotalBarColumn = 2;

  CCaloriesAndFatsBarGraphReportHandler();
  ~CCaloriesAndFatsBarGraphReportHandler() override;

  // ---- What the document kinds answer
  // The adaptor of the report's document.
  virtual CReportFoodlistDocumentHandler& GetDocumentHandler() = 0;
  // The food whose calorie sources are shown (the recipe, or the person's diet log); null
  // without one.
  virtual CFoodlist* GetFood() const = 0;

  // ---- Attaching and refreshing
  // The base attach (grid, paint manager, document), then the scales: 0 to 50 on the left, 0 to
  // 30 on the right, 5 divisions each.
  void AttachReportControl(reportframework::IReportGrid* grid, CTARQDocument* document) override;
  // Gives the adaptor the document, unless it has one; 0.
  int SetDocument(CTARQDocument* document) override;
  void BuildColumns(reportframework::IReportGrid& grid) override;
  // Five rows: (1, 18), (2, 19), (17, 20), (111, 21), (-1, 17).
  void FillRows(reportframework::IReportGrid& grid) override;
  // One row: the total side for the first key, the separator, the fat side for the second.
  virtual void FillRecordItems(reportframework::ReportRecord& record, int totalKey, int fatKey);
  // The header line and the rows as shown (empty rows left out).
  QString GetGridText(QChar separator);
  // "Calories and Fats Bar Graph:", the grid's text and an empty line.
  QString GetReportText(QChar separator);

  // Column kTotalBarColumn is drawn by the total-calories drawer, any other last column (not
  // the first) by the fat drawer.
  CBarGraphReportColItemBarDrawer* GetColumnBarDrawer(int position) override;
  CBarGraphReportColItemBarDrawer& GetTotalCaloriesDrawer() { return m_totalDrawer; }
  CBarGraphReportColItemBarDrawer& GetFatDrawer() { return m_fatDrawer; }

  // ---- ICaloriesAndFatsReport
  double GetPercentOfTotalCalories(int nutrientKey) const override;
  BarColor GetTotalCaloriesBarColor(int nutrientKey) const override;
  double GetPercentOfCaloriesFromFat(int nutrientKey) const override;
  BarColor GetCaloriesFromFatBarColor(int nutrientKey) const override;

 protected:
  // The grid's columns; false when one could not be added (the build ends there).
  virtual bool AddColumns(reportframework::ReportModel& grid);
  bool AddTotalCaloriesColumns(reportframework::ReportModel& grid);
  bool AddCaloriesFromFatColumns(reportframework::ReportModel& grid);
  // Three cells of one side, filled by the columns from firstColumn on for the key.
  void FillSide(reportframework::ReportRecord& record, int firstColumn, int nutrientKey);

 private:
  CBarGraphReportColItemBarDrawer m_totalDrawer;
  CBarGraphReportColItemBarDrawer m_fatDrawer;
};

// A calories-and-fats handler of a document kind: it holds the kind's adaptor, whose list is
// the food. The adaptor only looks the document's list up, so a const question may use it.
template <class Handler, class Adaptor>
class CDocumentCalorieSources : public Handler {
 public:
  CReportFoodlistDocumentHandler& GetDocumentHandler() override { return m_document; }
  CFoodlist* GetFood() const override { return m_document.GetFoodlist(); }

 private:
  mutable Adaptor m_document;
};
