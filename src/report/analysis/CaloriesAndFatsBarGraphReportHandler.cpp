#include "report/analysis/CaloriesAndFatsBarGraphReportHandler.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "food/Foodlist.h"
#include "report/analysis/AnalysisGrid.h"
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

constexpr BarColor kNoSourceBar{0xFFFFFF, -1};
// The first column of the fat side in the wide grid, after the separator.
constexpr int kFatSideColumn = 4;
constexpr int kSideColumns = 3;

template <size_t N>
int OrdinalOf(const int (&sources)[N], int nutrientKey) {
  const auto* found = std::find(std::begin(sources), std::end(sources), nutrientKey);
  return found == std::end(sources) ? -1 : static_cast<int>(found - std::begin(sources));
}

// A bar of the source's colour, with its ordinal as the code.
BarColor SourceBar(int ordinal, const COLORREF* colors) {
  return ordinal < 0 ? kNoSourceBar : BarColor{colors[ordinal], ordinal};
}

// Name, percent and bar of one side; only the bar takes the width left over.
template <class Name, class Percent, class Bar>
bool AddSideColumns(CCaloriesAndFatsBarGraphReportHandler& handler, ReportModel& grid) {
  std::vector<std::unique_ptr<IColumnProperties>> columns;
  columns.push_back(std::make_unique<Name>(false));
  columns.push_back(std::make_unique<Percent>(handler));
  columns.push_back(std::make_unique<Bar>(handler));
  return reportanalysis::AddReportColumns(handler, grid, std::move(columns), false, 2);
}

}  // namespace

const QString CCaloriesAndFatsBarGraphReportHandler::kExportTitle = QStringLiteral("Calories and Fats Bar Graph:");

CCaloriesAndFatsBarGraphReportHandler::CCaloriesAndFatsBarGraphReportHandler() = default;

CCaloriesAndFatsBarGraphReportHandler::~CCaloriesAndFatsBarGraphReportHandler() = default;

void CCaloriesAndFatsBarGraphReportHandler::AttachReportControl(IReportGrid* grid, CTARQDocument* document) {
  CBarColumnsReportHandler::AttachReportControl(grid, document);
  m_totalDrawer.SetScaleMaximum(50.0);
  m_totalDrawer.SetDivisionCount(5);
  m_fatDrawer.SetScaleMaximum(30.0);
  m_fatDrawer.SetDivisionCount(5);
}

int CCaloriesAndFatsBarGraphReportHandler::SetDocument(CTARQDocument* document) {
  CReportFoodlistDocumentHandler& adaptor = GetDocumentHandler();
  if (!adaptor.HasDocument()) adaptor.SetDocument(document);
  return 0;
}

double CCaloriesAndFatsBarGraphReportHandler::GetPercentOfTotalCalories(int nutrientKey) const {
  const int ordinal = OrdinalOf(kTotalSources, nutrientKey);
  if (ordinal < 0) return -1.0;
  const CFoodlist* food = GetFood();
  if (!food || !food->HasLoadedItem()) return 0.0;
  std::array<double, std::size(kTotalSources)> shares{};
  food->GetCalorieSourcePercents(shares[0], shares[1], shares[2], shares[3]);
  return shares[static_cast<size_t>(ordinal)];
}

double CCaloriesAndFatsBarGraphReportHandler::GetPercentOfCaloriesFromFat(int nutrientKey) const {
  const int ordinal = OrdinalOf(kFatSources, nutrientKey);
  if (ordinal < 0) return 0.0;
  const CFoodlist* food = GetFood();
  if (!food || !food->HasLoadedItem()) return 0.0;
  std::array<double, std::size(kFatSources)> shares{};
  food->GetFatCalorieSourcePercents(shares[0], shares[1], shares[2], shares[3], shares[4]);
  return shares[static_cast<size_t>(ordinal)];
}

BarColor CCaloriesAndFatsBarGraphReportHandler::GetTotalCaloriesBarColor(int nutrientKey) const {
  const CPreferences& prefs = Prefs();
  const COLORREF colors[] = {prefs.ProteinColor, prefs.CarbohydratesColor, prefs.FatTotalColor, prefs.AlcoholColor};
  return SourceBar(OrdinalOf(kTotalSources, nutrientKey), colors);
}

BarColor CCaloriesAndFatsBarGraphReportHandler::GetCaloriesFromFatBarColor(int nutrientKey) const {
  const CPreferences& prefs = Prefs();
  const COLORREF colors[] = {prefs.SatFatColor, prefs.MonoFatColor, prefs.PolyFatColor, prefs.TransFattyAcidsColor,
                             prefs.OtherColor};
  return SourceBar(OrdinalOf(kFatSources, nutrientKey), colors);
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

bool CCaloriesAndFatsBarGraphReportHandler::AddColumns(ReportModel& grid) {
  std::vector<std::unique_ptr<IColumnProperties>> separator;
  separator.push_back(std::make_unique<CSeparatorColumnProperties>());
  return AddTotalCaloriesColumns(grid) &&
         reportanalysis::AddReportColumns(*this, grid, std::move(separator), false, -1) &&
         AddCaloriesFromFatColumns(grid);
}

void CCaloriesAndFatsBarGraphReportHandler::BuildColumns(IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  reportanalysis::RemoveAllColumns(*this, model);
  AddColumns(model);
}

void CCaloriesAndFatsBarGraphReportHandler::FillRows(IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  reportanalysis::RemoveAllRows(*this, model);
  for (size_t row = 0; row < std::size(kFatSources); ++row) {
    const int totalKey = row < std::size(kTotalSources) ? kTotalSources[row] : -1;
    FillRecordItems(*model.AddRecord(), totalKey, kFatSources[row]);
  }
}

void CCaloriesAndFatsBarGraphReportHandler::FillSide(ReportRecord& record, int firstColumn, int nutrientKey) {
  for (int column = firstColumn; column < firstColumn + kSideColumns && column < GetColumnCount(); ++column) {
    reportframework::ReportRecordItem* item = record.AddItem();
    if (auto* source = dynamic_cast<CNutrientListColumnProperties*>(GetColumnProperties(column)))
      source->FillRecordItem(nutrientKey, *item, false);
  }
}

void CCaloriesAndFatsBarGraphReportHandler::FillRecordItems(ReportRecord& record, int totalKey, int fatKey) {
  FillSide(record, 0, totalKey);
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

CBarGraphReportColItemBarDrawer* CCaloriesAndFatsBarGraphReportHandler::GetColumnBarDrawer(int position) {
  if (position == kTotalBarColumn) return &m_totalDrawer;
  return IsLastColumn(position) ? &m_fatDrawer : nullptr;
}
