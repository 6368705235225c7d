/*
 * Supplies the recipe report with its sections and their grids and ties them to one document.
 * AttachView must run before the window's grid is looked up, as it sets the document and the
 * column handler and has section 32 created. The section list calls back into CreateSection and
 * CreateReportControl by id, and Populate passes refreshes on to the list.
 */
#include "report/documents/RecipeReportHandler.h"

#include <new>

#include "report/analysis/SingleNutrientReportControl.h"
#include "report/analysis/SpreadsheetReportControl.h"
#include "report/documents/RecipeReportControl.h"
#include "report/documents/RecipeReportSections.h"
#include "report/framework/DocumentReportColumnHandler.h"
#include "report/framework/NutrientListReportControl.h"
#include "report/framework/RecipeReportSectionList.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportSectionList.h"

namespace reportdocuments {

CRecipeReportHandler::CRecipeReportHandler(IPrintReportView* view, reportframework::FoodlistEditServices services)
    : CFoodlistDocumentReportHandler(view, std::move(services)) {
  SetReportSectionList(std::make_unique<CRecipeReportSectionList>());
}

CRecipeReportHandler::~CRecipeReportHandler() {
  // The sections go first, while their grids may still ask the whole handler.
  SetReportSectionList(nullptr);
}

void CRecipeReportHandler::AttachView(CTARQDocument* document) {
  // The first document stays: a later call with another one does not replace it.
  if (!m_adaptor.HasDocument()) m_adaptor.SetDocument(document);
  // The flag keeps a repeated call from replacing the column handler. It is set before section 32
  // is asked for, so the section can find it.
  if (!m_columnsAttached) {
    SetColumnHandler(std::make_unique<CDocumentReportColumnHandler>(this));
    m_columnsAttached = true;
  }
  GetReportSectionList().GetOrCreateSection(kFoodlistSection, this);
}

int CRecipeReportHandler::Populate(reportframework::IReportGrid* grid, int flags) {
  GetReportSectionList().RefreshSections(flags);
  if (GetReportSectionList().GetRefreshingId() == kFoodlistSection && grid) {
    reportframework::ReportModel& model = grid->GetModel();
    // A negative tree column means none is chosen yet. An existing choice is kept, and a model
    // without columns is left alone, as column 0 would not exist.
    if (model.GetTreeColumn() < 0 && model.GetColumnCount() > 0) model.SetTreeColumn(0);
  }
  return 1;
}

std::unique_ptr<CReportSection> CRecipeReportHandler::CreateSection(int id) {
  return CreateRecipeReportSection(this, id);
}

std::unique_ptr<reportframework::IReportGrid> CRecipeReportHandler::CreateReportControl(int id) {
  // Running out of memory becomes a null grid, which callers have to expect; other exceptions pass
  // through.
  try {
    switch (id) {
      case 32:
      case 33:
        return std::make_unique<CRecipeReportControl>(this);
      case 47:
      case 48:
        return std::make_unique<CSpreadsheetReportControl>(this);
      case 49:
      case 51:
      case 53:
      case 54:
      case 55:
        return std::make_unique<CNutrientListReportControl>(this);
      case 50:
        return std::make_unique<CSingleNutrientReportControl>(this);
      default:
        return std::make_unique<CReportControl>(this);
    }
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace reportdocuments
