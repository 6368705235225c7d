#pragma once
// The calories-and-fats pie chart report: where the energy of a recipe, or of a person's diet
// log, comes from, as two pies side by side: "Source of Total Calories" (protein, carbohydrate,
// fat, alcohol) and "Source of Calories from Fat" (saturated, monounsaturated, polyunsaturated
// and trans fat, and the rest), each with a legend of percentages. The window
// (CaloriesAndFatsPieChartView.h) and the document reports' pie sections (recipe 52, person 17)
// use the same handler:
//
//   handler.CreateGraphs(document, rect);  // once: the slices and their values
//   handler.Populate();                    // after the document changed
//   handler.DrawGraphs(painter);           // the window
//   handler.PrintPage(info);               // a printed page with its header and footer
//   handler.GetReportText('\t');           // the plain text of a document report
#include <QChar>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

#include "platform/LogFont.h"
#include "report/analysis/PieChartGraph.h"
#include "report/framework/ReportHandler.h"
#include "report/framework/ReportPersonDocumentHandler.h"
#include "report/framework/ReportRecipeDocumentHandler.h"

class CFoodlist;
class CPrintObject;
class CTARQDocument;
class QPainter;

namespace windowbase {
class PieSliceCount;
}

class CCaloriesAndFatsPieChartReportHandler : public CReportHandler {
 public:
  // One slice of a pie: its legend text, colour and ordinal.
  struct SliceEntry {
    QString label;
    COLORREF colour = 0;
    int ordinal = 0;
  };

  static const QString kTotalCaloriesTitle;
  static const QString kFatTitle;
  static const QString kReportTitle;

  // The slice tables take their names from the nutrient list and their colours from the
  // preferences, once. largestSliceCount: the run's (the application's unless given).
  CCaloriesAndFatsPieChartReportHandler();
  explicit CCaloriesAndFatsPieChartReportHandler(windowbase::PieSliceCount& largestSliceCount);
  ~CCaloriesAndFatsPieChartReportHandler() override;

  // Once: remembers the document, places the graphs in the rectangle (a window's client area)
  // with their titles, one legend decimal and their slices, and gives the slices their values.
  // Later calls do nothing.
  void CreateGraphs(CTARQDocument* document, const QRect& rect);
  bool AreGraphsCreated() const { return m_created; }
  // Places the graphs in a new client rectangle; nothing for an empty one or before
  // CreateGraphs.
  void LayoutGraphs(const QRect& rect);
  // The slices' values again from the food once the graphs exist: the shares of the calorie
  // sources, all 0 without a food that holds an item.
  void Populate();
  void Refresh(int) override { Populate(); }

  // Both graphs in their rectangles.
  void DrawGraphs(QPainter& painter);
  // One printed page on the information's painter: the page frame with the header and footer
  // of the preferences under the document's title, and the pies in its body, ending 9 lines of
  // the report font above the body's bottom. False, with nothing drawn, without a painter (a
  // page count).
  bool PrintPage(reportframework::ReportPrintInfo& info);
  // The pies in a page body whose text lines are lineHeight high.
  void PrintBody(QPainter& painter, const QRect& body, int lineHeight);

  // The two titles, each followed by its graph's slices as text.
  QString GetGraphsText(QChar delimiter) const;
  // "Calories and Fats Pie Chart:", then GetGraphsText, then an empty line.
  QString GetReportText(QChar delimiter) const;

  const std::vector<SliceEntry>& GetTotalCaloriesSlices() const { return m_totalCaloriesSlices; }
  const std::vector<SliceEntry>& GetFatSlices() const { return m_fatSlices; }
  CPieChartGraph& GetTotalCaloriesGraph() { return m_totalCaloriesGraph; }
  CPieChartGraph& GetFatGraph() { return m_fatGraph; }
  const QRect& GetTotalCaloriesRect() const { return m_totalCaloriesRect; }
  const QRect& GetFatRect() const { return m_fatRect; }

  // The document adaptor whose list the pies show.
  virtual CReportFoodlistDocumentHandler& GetDocumentHandler() = 0;
  // The food of the report: the recipe, or the person's diet log; null when the document is not
  // of the kind.
  CFoodlist* GetFood() { return GetDocumentHandler().GetFoodlist(); }
  CTARQDocument* GetDocument() { return GetDocumentHandler().GetDocument(); }

 private:
  // Lays both graphs out in their rectangles, so both reserve the larger legend.
  void LayOutBoth();

  CPieChartGraph m_totalCaloriesGraph;
  CPieChartGraph m_fatGraph;
  std::vector<SliceEntry> m_totalCaloriesSlices;
  std::vector<SliceEntry> m_fatSlices;
  QRect m_totalCaloriesRect;
  QRect m_fatRect;
  std::unique_ptr<CPrintObject> m_printObject;
  bool m_created = false;
};

// The pies of a recipe document.
class CRecipeCaloriesAndFatsPieChartReportHandler : public CCaloriesAndFatsPieChartReportHandler {
 public:
  using CCaloriesAndFatsPieChartReportHandler::CCaloriesAndFatsPieChartReportHandler;
  CReportFoodlistDocumentHandler& GetDocumentHandler() override { return m_document; }

 private:
  CReportRecipeDocumentHandler m_document;
};

// The pies of a person's diet log.
class CPersonCaloriesAndFatsPieChartReportHandler : public CCaloriesAndFatsPieChartReportHandler {
 public:
  using CCaloriesAndFatsPieChartReportHandler::CCaloriesAndFatsPieChartReportHandler;
  CReportFoodlistDocumentHandler& GetDocumentHandler() override { return m_document; }

 private:
  CReportPersonDocumentHandler m_document;
};
