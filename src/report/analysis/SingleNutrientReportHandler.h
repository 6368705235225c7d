#pragma once
// The single nutrient report: how much of one nutrient each item of a recipe, or each day of a
// person's diet log, holds, the items sorted by it (the most first), each with its amount, its
// share of the total and a bar of that share on a scale of 0 to 100 in 4 divisions; then a
// Total row and, for a person with several included days, an Average row.
//
// A refresh works on a copy of the document's list (the root item, food/SingleNutrientRows.h,
// whose rules the additional report reads too): a recipe's own yield adjustments are cleared, so
// no value includes them and the document never changes; when the recipe has any, the Total row
// says so. Every row's amount and share take its own yields (a sub-recipe's, a recipe eaten's),
// whether it is used by weight, by servings or whole, and so does Total. Where a recipe's yields
// change the nutrient (its cooked yield changes the weight), a yield row shows the change, under
// a sub-recipe's row or, for the recipe itself, before Total, so that the rows add up and the
// shares add up to 100 %. The rows
// expanded in a tree grid survive the refresh as in the spreadsheet (SetSourceReportControl);
// without one every row opens, four levels deep.
//
// Typical use (a window or a section):
//   handler.AttachReportControl(&grid, document);
//   handler.FillForNutrient(grid, nutrientKey, IReportHandler::kRebuildColumns);
//   QString text = handler.GetExportText(QLatin1Char('\t'));
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "food/QuantityMeasure.h"
#include "report/analysis/BarColumnsReportHandler.h"
#include "report/framework/FoodlistNutrientColumnProperties.h"
#include "report/framework/ITreeViewReportsReportControlHandler.h"
#include "report/framework/TreeViewReportHandler.h"

class CBaseFoodInterface;
class CFoodlist;
namespace singlenutrient {
class Report;
}
class CFoodlistItem;
class CReportFoodlistDocumentHandler;

class CSingleNutrientReportHandler : public CBarColumnsReportHandler, public ITreeViewReportsReportControlHandler {
 public:
  static const QString kExportTitle;
  // The colour of a Total that the list stores itself rather than adds up.
  static constexpr COLORREF kStoredTotalColor = RGB(198, 12, 33);

  CSingleNutrientReportHandler();
  ~CSingleNutrientReportHandler() override;

  // ---- What the recipe and person handlers answer
  // The adaptor of the report's document; its list is the recipe or the diet log.
  virtual CReportFoodlistDocumentHandler& GetReportDocumentHandler() = 0;

  // ---- Attaching and refreshing
  // The base attach (grid, paint manager, document), then the scale: 0 to 100 in 4 divisions.
  void AttachReportControl(reportframework::IReportGrid* grid, CTARQDocument* document) override;
  // Gives the adaptor the document, unless it has one; 0.
  int SetDocument(CTARQDocument* document) override;
  // The adaptor's list (the recipe or the diet log); null without one.
  CFoodlist* GetFoodlist();
  // The nutrient analysed; -1 (the default) leaves the grid without columns.
  int GetNutrientKey() const { return m_nutrientKey; }
  void SetNutrientKey(int nutrientKey) { m_nutrientKey = nutrientKey; }
  // The nutrient kept, then the refresh of the grid with the hint.
  void FillForNutrient(reportframework::IReportGrid& grid, int nutrientKey, int hint);
  // "Single Nutrient Report", the header line, the rows as shown and an empty line.
  QString GetExportText(QChar separator);

  // Name (tree column), Quantity, Measure, the nutrient's amount, Percent and the bar column;
  // none without a nutrient.
  void BuildColumns(reportframework::IReportGrid& grid) override;
  // The report's rows (singlenutrient::Report: the included items of the copy sorted by the
  // nutrient, each with its own lines and yield rows under it, the recipe's yield rows), Total,
  // the kind's summary rows.
  void FillRows(reportframework::IReportGrid& grid) override;

  // The bar column (the last, not the first) is drawn by the drawer.
  CBarGraphReportColItemBarDrawer* GetColumnBarDrawer(int position) override {
    return IsLastColumn(position) ? &m_drawer : nullptr;
  }

  // Where a refresh finds the tree grid whose expanded rows it keeps, as the spreadsheet's.
  void SetSourceReportControl(SourceReportControl source) override { m_treeSource = std::move(source); }
  CTreeViewReportHandler& GetTreeViewHandler() { return m_treeView; }
  CBarGraphReportColItemBarDrawer& GetBarDrawer() { return m_drawer; }

 protected:
  // Rows after Total; the root item (its amount the whole copy) exists.
  virtual void AddSummaryRows(reportframework::ReportModel&) {}
  // The root item during a refresh; null otherwise.
  CFoodlistItem* GetRootItem() const;

 private:
  void AddTotalRow(reportframework::ReportModel& grid);
  // What the refresh's report worked out for a line: its row's amount and share, or the Total's
  // amount for the root; none outside a refresh or for a line it does not list.
  std::optional<ReportedRowValue> ReportedValueOf(const CFoodlistItem& line) const;

  CTreeViewReportHandler m_treeView;
  SourceReportControl m_treeSource;
  // The report during a refresh.
  std::unique_ptr<singlenutrient::Report> m_report;
  int m_nutrientKey = -1;
  CBarGraphReportColItemBarDrawer m_drawer;
};
