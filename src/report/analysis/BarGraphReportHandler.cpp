/*
 * Turns the chosen nutrients into grid columns, rows and export text for a bar graph whose
 * kind-specific parts come from derived classes. A derived class supplies the document handler,
 * the value column and the EARs. The columns have to stand before rows are filled, since FillRows
 * creates its items from the current column count. The drawer held here refers back to the handler
 * and asks it, through IBarGraphReport, for EARs and for whether the assessment is on.
 */
#include "report/analysis/BarGraphReportHandler.h"

#include "reference/NutrientSelection.h"
#include "report/analysis/AnalysisGrid.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/NutrientListBarGraphColumnProperties.h"
#include "report/framework/ReportDocumentHandler.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportPreferences.h"
#include "settings/Product.h"

using reportframework::IReportGrid;
using reportframework::Prefs;
using reportframework::ReportModel;

namespace {
using AdequacyCell = CBarGraphReportBarGraphColumnItemProperties;
}  // namespace

const QString CBarGraphReportHandler::kExportTitle = QStringLiteral("Bar Graph Report");
// The option strip lists these in this order, taking the swatch colour from the bar and reading
// the text as Latin-1.
const std::array<CBarGraphReportHandler::DietAdequacyClass, 4> CBarGraphReportHandler::kDietAdequacyLegend = {{
    {AdequacyCell::kLikelyAdequate, "Likely Adequate"},
    {AdequacyCell::kProbablyNeedsImprovement, "Probably needs improvement"},
    {AdequacyCell::kNeedsImprovement, "Needs Improvement"},
    {AdequacyCell::kNoAssessment, "No Assesment"},
}};
const QString CBarGraphReportHandler::kEarMarkerLegend = QStringLiteral("EAR Standard");

// The drawer only stores the reference here. The handler's pure virtual answers have no
// implementation until the derived class is constructed.
CBarGraphReportHandler::CBarGraphReportHandler() : m_drawer(*this) {}

CBarGraphReportHandler::~CBarGraphReportHandler() = default;

// The ShowDietAdequacy preference plays no part in this answer: the result stays 1 when the user
// has merely switched the assessment off.
int CBarGraphReportHandler::IsDietAdequacyAvailable() const {
  return util::IsFeatureAvailable(kDietAdequacyFeature) && SupportsDietAdequacy() == 1 ? 1 : 0;
}

void CBarGraphReportHandler::AttachReportControl(IReportGrid* grid, CTARQDocument* document) {
  CBarColumnsReportHandler::AttachReportControl(grid, document);
  // 120 over 6 divisions gives steps of 20, so the fifth tick is labelled 100, the label after
  // which the drawer places its extra text.
  m_drawer.SetScaleMaximum(120.0);
  m_drawer.SetDivisionCount(6);
}

// The first document wins: while the adaptor holds one, a later call with a different document
// changes nothing and still returns 0.
int CBarGraphReportHandler::SetDocument(CTARQDocument* document) {
  CReportDocumentHandler& adaptor = GetDocumentHandler();
  if (!adaptor.HasDocument()) adaptor.SetDocument(document);
  return 0;
}

void CBarGraphReportHandler::BuildColumns(IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  reportanalysis::RemoveAllColumns(*this, model);
  const CPreferences& prefs = Prefs();
  std::vector<std::unique_ptr<IColumnProperties>> columns;
  columns.push_back(std::make_unique<CNutrientListNameColumnProperties>(true));
  if (prefs.ShowValueCol) columns.push_back(CreateValueColumn());
  if (prefs.ShowRcmdCol) columns.push_back(std::make_unique<CNutrientListRecommendationColumnProperties>(*this));
  if (prefs.ShowPercentRcmdCol)
    columns.push_back(std::make_unique<CNutrientListPercentRecommendationColumnProperties>(*this));
  columns.push_back(std::make_unique<CDietAdequacyBarGraphColumnProperties>(*this));
  // Only the bar takes the width left over.
  const int bar = static_cast<int>(columns.size()) - 1;
  // The bar's index is worked out before the vector is moved away. With all three optional columns
  // it is 4, with none it is 1.
  reportanalysis::AddReportColumns(*this, model, std::move(columns), false, bar);
}

void CBarGraphReportHandler::FillRows(IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  reportanalysis::RemoveAllRows(*this, model);
  for (const int key : reportanalysis::GetNutrientsToView(Prefs().ShowNutrientCategories == 1, nullptr)) {
    reportframework::ReportRecord* record = model.AddRecord();
    const bool heading = IsNutrientCategoryKey(key);
    for (int column = 0; column < GetColumnCount(); ++column) {
      // An item is added even when the column is no nutrient column, so that item positions stay
      // in step with column positions.
      reportframework::ReportRecordItem* item = record->AddItem();
      // A category heading names itself in the first column only.
      if (auto* nutrient = dynamic_cast<CNutrientListColumnProperties*>(GetColumnProperties(column)))
        nutrient->FillRecordItem(key, *item, heading && column > 0);
    }
  }
}

QString CBarGraphReportHandler::GetGridText(QChar separator) {
  return reportanalysis::FormatGridText(*this, separator);
}

QString CBarGraphReportHandler::GetReportText(QChar separator) {
  return reportanalysis::FormatGridReportText(*this, kExportTitle, separator);
}

// Only the stored flag is passed on; the unnamed third parameter is never written, so a caller has
// to initialise it.
double CBarGraphReportHandler::GetNutrientValue(int nutrientKey, bool& stored, bool&) const {
  return GetAnalysisValue(nutrientKey, stored);
}
