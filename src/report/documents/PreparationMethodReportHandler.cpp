#include "report/documents/PreparationMethodReportHandler.h"

#include <memory>

#include "food/Recipe.h"
#include "report/documents/RecipeReportSections.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportColumn.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportRecord.h"
#include "report/framework/ReportRecordItem.h"
#include "settings/Product.h"

namespace {
constexpr int kPreparationMethodSection = 37;
}

const CPreparationMethodReportHandler::Column CPreparationMethodReportHandler::kColumns[5] = {
    {"Preparation Time", 100}, {"Cook Time", 100}, {"Cook Temperature", 100}, {"Cook Method", 225}, {"Pan Size", 100},
};

bool CPreparationMethodReportHandler::IsShown() {
  return util::IsFeatureAvailable(kPreparationFeature) &&
         reportdocuments::IsSectionChosen(reportdocuments::kRecipeReportKind, kPreparationMethodSection);
}

void CPreparationMethodReportHandler::BuildColumns(reportframework::IReportGrid& grid) {
  reportframework::ReportModel& model = grid.GetModel();
  model.ClearColumns();
  GetColumnHandler().ClearColumns();
  int itemIndex = 0;
  for (const Column& column : kColumns) {
    auto made =
        std::make_unique<reportframework::ReportColumn>(itemIndex++, QString::fromLatin1(column.caption), column.width);
    made->SetSortable(false);
    model.AddColumn(std::move(made));
  }
}

void CPreparationMethodReportHandler::FillRows(reportframework::IReportGrid& grid) {
  reportframework::ReportModel& model = grid.GetModel();
  model.RemoveAllRecords();
  const auto* recipe = dynamic_cast<const CRecipe*>(GetDocumentFood());
  const QString texts[] = {
      recipe ? recipe->GetPreparationTime() : QString(), recipe ? recipe->GetCookTime() : QString(),
      recipe ? recipe->GetCookTemperature() : QString(), recipe ? recipe->GetCookMethod() : QString(),
      recipe ? recipe->GetPanSize() : QString(),
  };
  reportframework::ReportRecord* record = model.AddRecord();
  // As many cells as the grid has columns: a build cut short leaves the row as short.
  for (int k = 0; k < model.GetColumnCount() && k < static_cast<int>(std::size(texts)); ++k)
    record->AddItem(texts[k])->SetBackgroundColor(0xFFFFFF);
}

void CPreparationMethodInstructionsReportHandler::BuildText(platform::Canvas& canvas, int width) {
  m_rows.Clear();
  const auto* recipe = dynamic_cast<const CRecipe*>(GetDocumentFood());
  WrapParagraph(canvas, recipe ? recipe->GetPreparationInstructions() : QString(), width, m_rows);
}
