/*
 * Answers the person window's questions about its document, sections, grids and diet log.
 * AttachView supplies the document and makes the three tab sections; the other sections and grids
 * are made by id on request. Edits of diet rows branch by the row's kind, and foods follow a
 * two-step protocol: NoteInsertRow records the starting day and meal, then GetInsertMode compares
 * the returned food with them. The noted keys are shared state, so a row must be noted before each
 * food insert or edit.
 */
#include "report/documents/PersonReportHandler.h"

#include <new>

#include "app/TARQDocument.h"
#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "person/Person.h"
#include "report/analysis/SingleNutrientReportControl.h"
#include "report/analysis/SpreadsheetReportControl.h"
#include "report/documents/PersonReportControl.h"
#include "report/documents/PersonReportSections.h"
#include "report/documents/PersonRowCommands.h"
#include "report/framework/DocumentReportColumnHandler.h"
#include "report/framework/NutrientListReportControl.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportSectionList.h"
#include "windowbase/ItemDialogs.h"

namespace reportdocuments {

CPersonReportHandler::CPersonReportHandler(IPrintReportView* view, reportframework::FoodlistEditServices services)
    : CFoodlistDocumentReportHandler(view, std::move(services)) {}

CPersonReportHandler::~CPersonReportHandler() {
  // The sections go first, while their grids may still ask the whole handler.
  SetReportSectionList(nullptr);
}

// May be called again: the first document stays, the column handler is made once, and sections
// that exist are reused. Initialize, by contrast, replaces the document each time.
void CPersonReportHandler::AttachView(CTARQDocument* document) {
  if (!m_adaptor.HasDocument()) m_adaptor.SetDocument(document);
  if (!m_columnsAttached) {
    SetColumnHandler(std::make_unique<CDocumentReportColumnHandler>(this));
    m_columnsAttached = true;
  }
  for (const int id : {kDietSection, kExercisesSection, kClinicalSection})
    GetReportSectionList().GetOrCreateSection(id, this);
}

// Null when the adaptor has no person or holds one that is not a CPerson.
CPerson* CPersonReportHandler::GetPerson() const { return dynamic_cast<CPerson*>(m_adaptor.GetPerson()); }

int CPersonReportHandler::GetReportKind() { return kPersonReportKind; }

std::unique_ptr<CReportSection> CPersonReportHandler::CreateSection(int id) {
  return CreatePersonReportSection(this, id);
}

// Unlike CreateSection, an unknown id is not refused: it gets the plain grid, as do the text
// sections such as 2 and 11. Only a failed allocation gives null. The grids keep working with this
// handler, so it must outlive them.
std::unique_ptr<reportframework::IReportGrid> CPersonReportHandler::CreateReportControl(int id) {
  try {
    switch (id) {
      case kDietSection:
      case kExercisesSection:
      case kClinicalSection:
        return std::make_unique<CPersonReportControl>(this, id);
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

// The keys noted earlier are not recomputed. A key noted while its flag was off is -1, so the row
// has to be noted again after a flag is turned on.
void CPersonReportHandler::SetShowFlags(bool showDays, bool showMeals) {
  m_showDays = showDays;
  m_showMeals = showMeals;
}

void CPersonReportHandler::NoteInsertRow(const CFoodlistItem* row) {
  m_notedDay = row && m_showDays ? row->GetIntakeKey() : -1;
  m_notedMeal = row && m_showMeals ? row->GetMealKey() : -1;
}

// The base class decides first, and its answer stands for items whose foodlist key is 0 or less.
// For the rest, with day 3 and meal 2 noted and both flags on, a food returning with 3 and 2 gets
// mode 2, and one with 3 and 4 gets mode 0. A key whose flag is off is not compared, so with both
// flags off the mode is 2.
void CPersonReportHandler::GetInsertMode(const CFoodlistItem& item, int& position, int& mode) {
  CFoodlistDocumentReportHandler::GetInsertMode(item, position, mode);
  if (item.GetFoodlistKey() <= 0) return;
  const bool moved =
      (m_showMeals && item.GetMealKey() != m_notedMeal) || (m_showDays && item.GetIntakeKey() != m_notedDay);
  mode = moved ? 0 : 2;
  position = -1;
}

// The meal key and its type are copied together, so the item does not end up with one row's key
// and another's type. A null row leaves the item as it is.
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
  // Runs after the base class, so the selected row's day and meal replace whatever was set there.
  TakeRowPlace(item, GetSelectedItem(grid, 0));
}

bool CPersonReportHandler::ModifyItem(reportframework::ReportModel& grid, CFoodlistItem& item) {
  CFoodlist* log = GetFoodlist();
  switch (item.GetObjectKey().GetType()) {
    case ObjPersonIntake: {
      // The document is marked as modified only once the day was really changed; a missing log or
      // a refused edit leaves the flag alone.
      if (!log || !ModifyDietDay(*log, item)) return false;
      if (CTARQDocument* document = GetDocument()) document->SetModifiedFlag(true);
      return true;
    }
    case ObjPersonMeal:
      return log && ModifyMeal(*log, item);
    default:
      // The food's own place is noted first, so GetInsertMode can tell an edit in place from a
      // move.
      NoteInsertRow(&item);
      return CFoodlistDocumentReportHandler::ModifyItem(grid, item);
  }
}

// Edits a clone, so leaving the dialog without accepting keeps the log's meal untouched.
bool CPersonReportHandler::ModifyMeal(CFoodlist& log, const CFoodlistItem& meal) {
  const auto& dialog = windowbase::GetItemDialogs().ModifyMeal;
  if (!dialog) return false;
  std::unique_ptr<CBaseFoodInterface> clone = meal.Clone();
  std::unique_ptr<CFoodlistItem> copy(dynamic_cast<CFoodlistItem*>(clone.get()));
  if (!copy) return false;
  // For a moment both pointers hold the same object. Releasing the clone after the cast succeeded
  // leaves the copy as sole owner; had the cast failed, the clone would still have freed the
  // object.
  clone.release();
  if (!dialog(*copy, &log)) return false;
  // A meal of the same day keeps its place; one moved to another day goes to its end.
  const int mode = !m_showDays || copy->GetIntakeKey() == meal.GetIntakeKey() ? 2 : 0;
  if (!log.AddItem(copy, mode, -1)) return false;
  if (CTARQDocument* document = GetDocument()) document->SetModifiedFlag(true);
  return true;
}

void CPersonReportHandler::InsertFood(reportframework::ReportModel& grid, const QString& searchText) {
  NoteInsertRow(GetSelectedItem(grid, 0));
  InsertBeforeSelected(grid, searchText);
}

void CPersonReportHandler::AppendScalePrompt(QString& prompt) { prompt += QLatin1String(kAppendPromptText); }

// Both key and kind must match; a row of another kind with the same key is passed over and the
// search goes on.
CFoodlistItem* CPersonReportHandler::FindDietDay(int itemKey) {
  CFoodlist* log = m_adaptor.GetFoodlist();
  if (!log) return nullptr;
  for (int i = 0; i < log->GetItemCount(); ++i) {
    CFoodlistItem* day = log->GetItem(i);
    if (day->GetItemKey() == itemKey && day->GetObjectKey().GetType() == ObjPersonIntake) return day;
  }
  return nullptr;
}

// Stops at the first excluded day. The flag tells a log whose days all count from one without
// days, which gives false.
bool CPersonReportHandler::AreAllDaysIncluded() {
  CFoodlist* log = m_adaptor.GetFoodlist();
  bool any = false;
  for (int i = 0; log && i < log->GetItemCount(); ++i) {
    const CFoodlistItem* day = log->GetItem(i);
    if (day->GetObjectKey().GetType() != ObjPersonIntake) continue;
    if (!day->GetIncludeInAnalysis()) return false;
    any = true;
  }
  return any;
}

// Touches only days whose state differs: with one of three days excluded, including all changes
// that one and returns true, and a second call returns false. The document's modified flag is left
// to the caller.
bool CPersonReportHandler::IncludeAllDays(bool include) {
  CFoodlist* log = m_adaptor.GetFoodlist();
  bool changed = false;
  for (int i = 0; log && i < log->GetItemCount(); ++i) {
    CFoodlistItem* day = log->GetItem(i);
    if (day->GetObjectKey().GetType() != ObjPersonIntake || day->GetIncludeInAnalysis() == include) continue;
    day->SetIncludeInAnalysis(include);
    changed = true;
  }
  return changed;
}

// Changes the log only; the grid is not touched here. Without a log it returns false.
bool CPersonReportHandler::RemoveItemByKey(reportframework::ReportModel&, int itemKey) {
  CFoodlist* log = GetFoodlist();
  return log && DeleteDietItemByKey(*log, itemKey);
}

}  // namespace reportdocuments
