/*
 * Gives the foodlist grid its recipe form: construction is passed on to the base, and the grid
 * answers with the recipe report's context menu id.
 */
#include "report/documents/RecipeReportControl.h"

#include "report/framework/ReportContextMenus.h"

namespace reportdocuments {

CRecipeReportControl::CRecipeReportControl(CFoodlistDocumentReportHandler* handler, QWidget* parent)
    : CFoodlistDocumentReportControl(handler, parent) {}

CRecipeReportControl::~CRecipeReportControl() = default;

int CRecipeReportControl::GetContextMenuId() const { return reportframework::kMenuRecipeReport; }

}  // namespace reportdocuments
