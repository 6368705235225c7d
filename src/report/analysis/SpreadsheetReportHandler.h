#pragma once
// The spreadsheet report: the items of a recipe, or the days, meals and foods of a person's
// diet log, as a tree grid with the item's name, quantity and measure and one column per
// nutrient chosen for viewing, closed by summary rows (the recipe's Total and % Recommendation;
// the person's Average and % Recommendation). The recipe and person handlers say which
// nutrients, values and summary rows; this base builds the grid. Under the row of every recipe
// (the document's, a sub-recipe, a recipe eaten) its yield rows follow its items
// (food/RecipeYieldRows.h), so that its rows add up to it.
//
// A refresh works on a copy of the document's list (the root item: a recipe as one serving, a
// diet log whole, every line in it holding what its amount holds, CreateReportRootItem of food/ItemCopies.h),
// so the document never changes; the copy lives only during the refresh. The rows that were expanded survive it:
// with a tree grid (SetSourceReportControl: where each refresh finds the grid of the open
// spreadsheet window that a report section copies, or the grid itself) its expanded rows are
// kept and opened again in the refreshed grid; without one every row opens, four levels deep.
//
// Typical use (a window or a section):
//   handler.AttachReportControl(&grid, document);
//   handler.FillReport(grid, IReportHandler::kRebuildColumns);
//   QString text = handler.GetExportText(QLatin1Char('\t'));
#include <QString>
#include <memory>

#include "report/framework/ITreeViewReportsReportControlHandler.h"
#include "report/framework/ReportControlHandler.h"
#include "report/framework/TreeViewReportHandler.h"
#include "util/LongVector.h"

class CBaseFoodInterface;
class CFoodlist;
class CFoodlistItem;
class CFoodlistNutrientAmtColumnProperties;
class CReportFoodlistDocumentHandler;
class CTARQDocument;

class CSpreadsheetReportHandler : public CReportControlHandler, public ITreeViewReportsReportControlHandler {
 public:
  // The title of the report's plain text.
  static const QString kExportTitle;
  // The caption of the % Recommendation row (a recipe adds its standard profile's name).
  static const QString kPercentRecommendationCaption;

  CSpreadsheetReportHandler();
  ~CSpreadsheetReportHandler() override;

  // ---- What the recipe and person handlers answer
  // The adaptor of the report's document; its list is the recipe or the diet log.
  virtual CReportFoodlistDocumentHandler& GetReportDocumentHandler() = 0;
  // Whether the nutrient columns show values rounded by the recipe's label rules.
  virtual bool IsLabelRounded() const { return false; }
  // The keys of the nutrient columns, in order.
  virtual CLongVector GetNutrientKeys() = 0;
  // The value that the % Recommendation row compares; -1 when none.
  virtual double GetNutrientValue(int nutrientKey) = 0;
  // The recommended amount; -1 when none.
  virtual double GetRecommendation(int nutrientKey) = 0;
  // Whether the root row shows only the name: 1 here.
  virtual int IsRootRowBlank() { return 1; }

  // ---- Attaching and refreshing
  // The base attach (the grid and its paint manager), then the document for the adaptor.
  void AttachReportControl(reportframework::IReportGrid* grid, CTARQDocument* document) override;
  // Gives the adaptor the document, unless it has one.
  void AttachDocument(CTARQDocument* document);
  // The adaptor's list (the recipe or the diet log); null without one.
  CFoodlist* GetFoodlist();
  // The refresh of a view's update: the columns rebuilt when the hint holds kRebuildColumns, the
  // rows refilled, the grid populated (sorting the children at every level), and the name column
  // made the tree column.
  void FillReport(reportframework::IReportGrid& grid, int hint);
  // "Spreadsheet", the header line, the rows as shown and an empty line.
  QString GetExportText(QChar separator);

  // The name, quantity and measure columns, then one nutrient column per key; the widths the
  // user gave are kept.
  void BuildColumns(reportframework::IReportGrid& grid) override;
  // The root item's rows, the summary rows, then the expanded rows of before.
  void FillRows(reportframework::IReportGrid& grid) override;
  // The root row is blank past its name when IsRootRowBlank.
  int GetTopLevelCellFlag() override { return IsRootRowBlank(); }
  // Under a recipe's record, after its items: the rows of its cooked yield and yield
  // adjustments, when ShowsYieldRows; per nutrient column what the row takes from the recipe.
  void AddSubListSummaryRows(reportframework::ReportRecord& record, CFoodlistItem& item) override;

  // Where a refresh finds the grid whose expanded rows it keeps (not owned, asked for at each
  // refresh); an empty source, or one that finds none, keeps none.
  void SetSourceReportControl(SourceReportControl source) override { m_treeSource = std::move(source); }
  CTreeViewReportHandler& GetTreeViewHandler() { return m_treeView; }

 protected:
  // The nutrient column of a key.
  virtual std::unique_ptr<CFoodlistNutrientAmtColumnProperties> CreateNutrientColumn(int nutrientKey);
  // Whether the recipes' yield rows are shown: always here.
  virtual bool ShowsYieldRows() const { return true; }
  // The summary rows after the item rows; the root item and its record (the grid's first
  // record) exist.
  virtual void AddSummaryRows(reportframework::ReportModel& grid) = 0;
  // The root item during a refresh; null otherwise.
  CFoodlistItem* GetRootItem() const { return m_rootItem.get(); }
  // A top-level row of the caption, two empty cells and, per nutrient key, the value in percent
  // of the recommendation (empty without a positive recommendation or a value). Nothing
  // without a list.
  void AddPercentRecommendationRow(reportframework::ReportModel& grid, const QString& caption);

 private:
  // Adds the root item and its items; false when there is none. saved: whether the rows of a
  // tree grid were saved before.
  bool AddItemRows(reportframework::ReportModel& grid, bool saved, bool firstRowExpanded);

  CTreeViewReportHandler m_treeView;
  SourceReportControl m_treeSource;
  std::unique_ptr<CFoodlistItem> m_rootItem;
};
