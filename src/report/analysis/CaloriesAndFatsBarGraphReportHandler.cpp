/*
 * Lays two small bar reports side by side in one grid: the sources of total calories on the left,
 * the sources of fat calories on the right, with a separator between them. Both sides take their
 * keys, colours and shares from the lists in CalorieSources, where the ordinal of a nutrient ties
 * the three together. Columns are added left to right and the row items are appended in that same
 * order, so the two sequences have to be changed together. Each side has its own drawer, because
 * the scales differ.
 */
#include "report/analysis/CaloriesAndFatsBarGraphReportHandler.h"

#include <array>

#include "food/Foodlist.h"
#include "report/analysis/AnalysisGrid.h"
#include "report/analysis/CalorieSources.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/NutrientListBarGraphColumnProperties.h"
#include "report/framework/ReportFoodlistDocumentHandler.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportPreferences.h"
#include "report/framework/SeparatorColumnProperties.h"

using reportframework::IReportGrid;
using reportframework::Prefs;
using reportframework::ReportModel;
using reportframework::ReportRecord;

namespace {

// White with code -1 stands for a key outside the list; real sources have codes from 0 up.
constexpr BarColor kNoSourceBar{0xFFFFFF, -1};
// The first column of the fat side in the wide grid, after the separator.
constexpr int kFatSideColumn = 4;
// Name, percent and bar fill columns 0 to 2, which puts the separator at 3 and the fat side at 4
// to 6. A change here also moves kFatSideColumn.
constexpr int kSideColumns = 3;

// A bar of the source's colour, with its ordinal as the code.
template <std::size_t N>
BarColor SourceBar(const std::array<reportanalysis::CalorieSource, N>& sources, int nutrientKey) {
  // In the total list, key 2 has ordinal 1 and so takes CarbohydratesColor with code 1. The colour
  // is read from the preferences at each call, so a changed preference shows at the next one.
  const int ordinal = reportanalysis::CalorieSourceOrdinal(sources, nutrientKey);
  return ordinal < 0 ? kNoSourceBar : BarColor{Prefs().*sources[static_cast<std::size_t>(ordinal)].colour, ordinal};
}

// Name, percent and bar of one side; only the bar takes the width left over.
template <class Name, class Percent, class Bar>
bool AddSideColumns(CCaloriesAndFatsBarGraphReportHandler& handler, ReportModel& grid) {
  std::vector<std::unique_ptr<IColumnProperties>> columns;
  columns.push_back(std::make_unique<Name>(false));
  columns.push_back(std::make_unique<Percent>(handler));
  columns.push_back(std::make_unique<Bar>(handler));
  // The last argument is the position of the bar within these three columns, not within the whole
  // grid.
  return reportanalysis::AddReportColumns(handler, grid, std::move(columns), false, 2);
}

}  // namespace

const QString CCaloriesAndFatsBarGraphReportHandler::kExportTitle = QStringLiteral("Calories and Fats Bar Graph:");

CCaloriesAndFatsBarGraphReportHandler::CCaloriesAndFatsBarGraphReportHandler() = default;

CCaloriesAndFatsBarGraphReportHandler::~CCaloriesAndFatsBarGraphReportHandler() = default;

void CCaloriesAndFatsBarGraphReportHandler::AttachReportControl(IReportGrid* grid, CTARQDocument* document) {
  CBarColumnsReportHandler::AttachReportControl(grid, document);
  // The divisions come to 10 percent each on the total side (50 over 5) and 6 percent each on the
  // fat side (30 over 5).
  m_totalDrawer.SetScaleMaximum(50.0);
  m_totalDrawer.SetDivisionCount(5);
  m_fatDrawer.SetScaleMaximum(30.0);
  m_fatDrawer.SetDivisionCount(5);
}

// Keeps a document the adaptor already has, so attaching again does not replace it.
int CCaloriesAndFatsBarGraphReportHandler::SetDocument(CTARQDocument* document) {
  CReportFoodlistDocumentHandler& adaptor = GetDocumentHandler();
  if (!adaptor.HasDocument()) adaptor.SetDocument(document);
  return 0;
}

// A key outside the list gives -1, which differs from a real source with a share of 0. Every call
// fetches all four shares and picks one.
double CCaloriesAndFatsBarGraphReportHandler::GetPercentOfTotalCalories(int nutrientKey) const {
  const int ordinal = reportanalysis::CalorieSourceOrdinal(reportanalysis::kTotalCalorieSources, nutrientKey);
  if (ordinal < 0) return -1.0;
  return reportanalysis::TotalCalorieShares(GetFood())[static_cast<size_t>(ordinal)];
}

// Unlike the total side, a key outside the list gives 0 here, so the result alone does not tell an
// unknown key from an empty share.
double CCaloriesAndFatsBarGraphReportHandler::GetPercentOfCaloriesFromFat(int nutrientKey) const {
  const int ordinal = reportanalysis::CalorieSourceOrdinal(reportanalysis::kFatCalorieSources, nutrientKey);
  if (ordinal < 0) return 0.0;
  return reportanalysis::FatCalorieShares(GetFood())[static_cast<size_t>(ordinal)];
}

BarColor CCaloriesAndFatsBarGraphReportHandler::GetTotalCaloriesBarColor(int nutrientKey) const {
  return SourceBar(reportanalysis::kTotalCalorieSources, nutrientKey);
}

BarColor CCaloriesAndFatsBarGraphReportHandler::GetCaloriesFromFatBarColor(int nutrientKey) const {
  return SourceBar(reportanalysis::kFatCalorieSources, nutrientKey);
}

bool CCaloriesAndFatsBarGraphReportHandler::AddTotalCaloriesColumns(ReportModel& grid) {
  return AddSideColumns<CNutrientListSourceOfTotalCalsNameColumnProperties,
                        CNutrientListSourceOfTotalCalsPercentColumnProperties,
                        CSourceOfTotalCalsPercentBarGraphColumnProperties>(*this, grid);
}

bool CCaloriesAndFatsBarGraphReportHandler::AddCaloriesFromFatColumns(ReportModel& grid) {
  return AddSideColumns<CNutrientListSourceOfCalsFromFatNameColumnProperties,
                        CNutrientListSourceOfCalsFromFatPercentColumnProperties,
                        CSourceOfCalsFromFatPercentBarGraphColumnProperties>(*this, grid);
}

// The order of the operands is the order of the columns, and the first failure stops the rest from
// being added. The -1 says that the separator does not take spare width.
bool CCaloriesAndFatsBarGraphReportHandler::AddColumns(ReportModel& grid) {
  std::vector<std::unique_ptr<IColumnProperties>> separator;
  separator.push_back(std::make_unique<CSeparatorColumnProperties>());
  return AddTotalCaloriesColumns(grid) &&
         reportanalysis::AddReportColumns(*this, grid, std::move(separator), false, -1) &&
         AddCaloriesFromFatColumns(grid);
}

void CCaloriesAndFatsBarGraphReportHandler::BuildColumns(IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  // Old columns go first; otherwise a second build would append another set and shift the
  // positions that FillRecordItems counts on.
  reportanalysis::RemoveAllColumns(*this, model);
  AddColumns(model);
}

void CCaloriesAndFatsBarGraphReportHandler::FillRows(IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  reportanalysis::RemoveAllRows(*this, model);
  const auto& totalSources = reportanalysis::kTotalCalorieSources;
  const auto& fatSources = reportanalysis::kFatCalorieSources;
  // The longer fat list sets the number of rows. Rows 0 to 3 pair both lists; row 4 has no total
  // source left and passes -1 for the left side.
  for (size_t row = 0; row < fatSources.size(); ++row) {
    const int totalKey = row < totalSources.size() ? totalSources[row].nutrientKey : -1;
    FillRecordItems(*model.AddRecord(), totalKey, fatSources[row].nutrientKey);
  }
}

// Items are appended, not placed by index, so the sides have to be filled from left to right. The
// check against the column count lets a grid without the fat side skip it: with 3 columns, a start
// at 4 adds nothing. An item is added even when the column cannot fill it, to hold its place.
void CCaloriesAndFatsBarGraphReportHandler::FillSide(ReportRecord& record, int firstColumn, int nutrientKey) {
  for (int column = firstColumn; column < firstColumn + kSideColumns && column < GetColumnCount(); ++column) {
    reportframework::ReportRecordItem* item = record.AddItem();
    if (auto* source = dynamic_cast<CNutrientListColumnProperties*>(GetColumnProperties(column)))
      source->FillRecordItem(nutrientKey, *item, false);
  }
}

void CCaloriesAndFatsBarGraphReportHandler::FillRecordItems(ReportRecord& record, int totalKey, int fatKey) {
  FillSide(record, 0, totalKey);
  // The separator gets its item only where column 3 really is one. Its place between the two sides
  // keeps the fat items at columns 4 to 6.
  if (auto* separator = dynamic_cast<CSeparatorColumnProperties*>(GetColumnProperties(kSideColumns)))
    separator->FillRecordItem(*record.AddItem(), false);
  FillSide(record, kFatSideColumn, fatKey);
}

QString CCaloriesAndFatsBarGraphReportHandler::GetGridText(QChar separator) {
  return reportanalysis::FormatGridText(*this, separator);
}

QString CCaloriesAndFatsBarGraphReportHandler::GetReportText(QChar separator) {
  return reportanalysis::FormatGridReportText(*this, kExportTitle, separator);
}

// The total bar is tested first, so it keeps its own scale even in a grid where it is also the
// last column. Other columns give null and have no bar drawer.
CBarGraphReportColItemBarDrawer* CCaloriesAndFatsBarGraphReportHandler::GetColumnBarDrawer(int position) {
  if (position == kTotalBarColumn) return &m_totalDrawer;
  return IsLastColumn(position) ? &m_fatDrawer : nullptr;
}
