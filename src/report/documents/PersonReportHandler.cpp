#include "report/documents/PersonReportHandler.h"

#include <new>

#include "food/FoodlistItem.h"
#include "person/Person.h"
#include "report/analysis/SingleNutrientReportControl.h"
#include "report/analysis/SpreadsheetReportControl.h"
#include "report/documents/PersonReportSections.h"
#include "report/documents/PersonRowCommands.h"
#include "report/documents/PersonReportControl.h"
#include "report/framework/NutrientListReportControl.h"
#include "report/framework/ReportModel.h"

namespace reportdocuments {

CPersonReportHandler::CPersonReportHandler(IPrintReportView* view, reportframework::FoodlistEditServices services)
    : CFoodlistDocumentReportHandler(view, std::move(services)) {}

CPersonReportHandler::~CPersonReportHandler() {
  // The sections go first, while their grids may still ask the whole handler.
  SetReportSectionList(nullptr);
}

CPerson* CPersonReportHandler::GetPerson() const { return dynamic_cast<CPerson*>(m_adaptor.GetPerson()); }

int CPersonReportHandler::GetReportKind() { return kPersonReportKind; }

std::unique_ptr<CReportSection> CPersonReportHandler::CreateSection(int id) {
  return CreatePersonReportSection(this, id);
}

std::unique_ptr<reportframework::IReportGrid> CPersonReportHandler::CreateReportControl(int id) {
  try {
    switch (id) {
      case kDietSection:
      case kExercisesSection:
      case kClinicalSection:
        return std::make_unique<CPersonReportControl>(this);
      case kRecommendationsSection:
      case kPersonMultiColumnSection:
      case kPersonBarGraphSection:
      case kPersonCaloriesAndFatsBarGraphSection:
      case kPersonSourceOfTotalCaloriesSection:
      case kPersonSourceOfCaloriesFromFatSection:
        return std::make_unique<CNutrientListReportControl>(this);
      case kPersonSpreadsheetSection:
        return std::make_unique<CSpreadsheetReportControl>(this);
      case kPersonSingleNutrientSection:
        return std::make_unique<CSingleNutrientReportControl>(this);
      default:
        return std::make_unique<CReportControl>(this);
    }
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void CPersonReportHandler::SetShowFlags(bool showDays, bool showMeals) {
  m_showDays = showDays;
  m_showMeals = showMeals;
}

void CPersonReportHandler::NoteInsertRow(const CFoodlistItem* row) {
  m_notedDay = row && m_showDays ? row->GetIntakeKey() : -1;
  m_notedMeal = row && m_showMeals ? row->GetMealKey() : -1;
}

void CPersonReportHandler::GetInsertMode(const CFoodlistItem& item, int& position, int& mode) {
  CFoodlistDocumentReportHandler::GetInsertMode(item, position, mode);
  if (item.GetFoodlistKey() <= 0) return;
  const bool moved =
      (m_showMeals && item.GetMealKey() != m_notedMeal) || (m_showDays && item.GetIntakeKey() != m_notedDay);
  mode = moved ? 0 : 2;
  position = -1;
}

void CPersonReportHandler::TakeRowPlace(CFoodlistItem& item, const CFoodlistItem* row) const {
  if (!row) return;
  if (m_showDays) item.SetIntakeKey(row->GetIntakeKey());
  if (m_showMeals) {
    item.SetMealKey(row->GetMealKey());
    item.SetMealKeyType(row->GetMealKeyType());
  }
}

void CPersonReportHandler::PrepareNewItem(reportframework::ReportModel& grid, CFoodlistItem& item) {
  CFoodlistDocumentReportHandler::PrepareNewItem(grid, item);
  TakeRowPlace(item, GetSelectedItem(grid, 0));
}

bool CPersonReportHandler::ModifyItem(reportframework::ReportModel& grid, CFoodlistItem& item) {
  NoteInsertRow(&item);
  return CFoodlistDocumentReportHandler::ModifyItem(grid, item);
}

bool CPersonReportHandler::RemoveItemByKey(reportframework::ReportModel&, int itemKey) {
  CFoodlist* log = GetFoodlist();
  return log && DeleteDietItemByKey(*log, itemKey);
}

}  // namespace reportdocuments
