#pragma once
// What the analysis report handlers share: the nutrients the user chose for viewing, columns
// added through a handler's column handler, the summary rows that close a grid, and a grid
// report's plain text.
//
// Summary rows (Total, Average, % Recommendation, yield adjustments) give every cell the sort
// priority N + 1, N being the records before them at their level: the report grids' row
// comparison (CompareReportRows) orders cells with a priority by the priority alone, so these
// rows stay below the item rows, in the order they were added, whatever the user sorts by.
#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "util/LongVector.h"

class CExpandedRowsKeeper;
class CPerson;
class CReportControlHandler;
class IColumnProperties;

namespace reportframework {
class IReportGrid;
class ReportModel;
class ReportRecord;
}  // namespace reportframework

namespace reportanalysis {

// The application's nutrients to view, in order (category headings 60001 to 60014 among them
// when asked), less the excluded keys; empty without an application.
CLongVector GetNutrientsToView(bool withCategories, const CLongVector* excluded);
// The nutrient that the document reports' single nutrient sections and the single nutrient
// additional report show: the one the source answers (the nutrient of the active document's
// open single nutrient window; -1 for none), else the first of the nutrients to view that is no
// category heading; -1 without one.
int GetSingleNutrientReportKey();
// Installs that source (an empty one removes it); its -1 means it has no nutrient.
void SetSingleNutrientReportKeySource(std::function<int()> source);
bool HasSingleNutrientReportKeySource();

// Adds a grid column made from the properties through the handler's column handler (not
// editable; word-wrapped under the WordWrapText preference). The column's index, or -1 when
// the column handler cannot add it.
int AddReportColumn(CReportControlHandler& handler, reportframework::ReportModel& grid,
                    std::unique_ptr<IColumnProperties> column, bool autoSize, bool sortable);
// Adds the columns in order, only the one at autoSized (-1 for none) sized to the grid's width.
// A column that cannot be added ends the build, the columns before it staying, and the user is
// told ("Failed to update report columns ..."); false then.
bool AddReportColumns(CReportControlHandler& handler, reportframework::ReportModel& grid,
                      std::vector<std::unique_ptr<IColumnProperties>> columns, bool sortable, int autoSized);
// The columns that foodlist analyses start with: the item's name (the tree column), its
// quantity and its measure (kItemColumnCount of them). A Total row keeps its caption in the
// first and leaves the quantity and the measure empty: they are none of its own.
std::vector<std::unique_ptr<IColumnProperties>> CreateItemColumns();
constexpr int kItemColumnCount = 3;

// Gives every cell of the record the sort priority of a summary row that follows
// precedingRecords records of its level.
void MarkSummaryRow(reportframework::ReportRecord& record, int precedingRecords);
// A top-level summary row of the captions, appended to the grid.
reportframework::ReportRecord* AddSummaryRow(reportframework::ReportModel& grid, const QStringList& captions);
// A summary row of the captions, appended to the parent's children.
reportframework::ReportRecord* AddSummaryChildRow(reportframework::ReportRecord& parent, const QStringList& captions);
// Gives every cell of a recipe's yield row (food/RecipeYieldRows.h) the preferences' colours of
// yield rows.
void PaintYieldRow(reportframework::ReportRecord& row);

// Empties the grid's records, and the bar columns of the handler of the bar cells that the
// records showed.
void RemoveAllRows(CReportControlHandler& handler, reportframework::ReportModel& grid);
// Empties the grid and the handler's column list: the records go first, since the cells of bar
// columns live with their columns.
void RemoveAllColumns(CReportControlHandler& handler, reportframework::ReportModel& grid);

// What the person reports compare: the diet log's average per included day, stored values
// first (-1 without a person or a day), and the person's recommendation, the user's value when
// set (-1 without a person or a recommendation).
double GetDietLogAverage(const CPerson* person, int nutrientKey);
double GetPersonRecommendation(const CPerson* person, int nutrientKey);

// The expanded rows of a tree grid across a refresh of a grid's rows. Before: with a tree grid
// (null for none) its expanded rows are saved, and firstRowExpanded tells whether its first row
// was open; the token for the restore, -1 without a tree grid.
int SaveTreeGridRows(CExpandedRowsKeeper& keeper, reportframework::IReportGrid* tree, bool& firstRowExpanded);
// The key of the refreshed root row: the first saved key when the rows were saved with the first
// row open (the restore finds the root row by it), else the list's own key.
int RootRowKey(const CExpandedRowsKeeper& keeper, bool saved, bool firstRowExpanded, int listKey);
// After: the saved rows opened again in the grid, or, without a tree grid, the given number of
// levels.
void RestoreTreeGridRows(CExpandedRowsKeeper& keeper, reportframework::IReportGrid* tree,
                         reportframework::ReportModel& grid, int token, int levels);

// A grid as text: the header line of the handler's columns and the rows of the grid as shown
// (ReportRowsToDelimitedText; the handler's own grid when none is given); each line ends with
// CR LF.
QString FormatGridText(CReportControlHandler& handler, QChar separator, reportframework::IReportGrid* grid = nullptr);
// The plain text of a grid report: the title, the grid as text, then an empty line.
QString FormatGridReportText(CReportControlHandler& handler, const QString& title, QChar separator,
                             reportframework::IReportGrid* grid = nullptr);

}  // namespace reportanalysis
