/*
 * Rebuilds the columns of a foodlist grid from the user's preferences and carries a row selection
 * by its visible position. BuildColumns saves the widths, clears the columns, adds the chosen item
 * columns and then the nutrient columns, and restores the widths if all went well. The token from
 * the save links these steps: it ends in a restore on success and in a drop on failure. The two
 * row methods pair up, one giving an index and the other selecting by it.
 */
#include "report/framework/FoodlistDocumentReportControlHandler.h"

#include "app/BaseFoodDocument.h"
#include "food/BaseFoodInterface.h"
#include "reference/NutrientSelection.h"
#include "report/framework/DocumentReportHandler.h"
#include "report/framework/FoodlistItemColumnProperties.h"
#include "report/framework/FoodlistNutrientColumnProperties.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportModel.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

using reportframework::IReportGrid;
using reportframework::ReportModel;

void CFoodlistDocumentReportControlHandler::Refresh(int flags) {
  if (CDocumentReportHandler* owner = GetDocumentReportHandler()) owner->Refresh(flags);
}

void CFoodlistDocumentReportControlHandler::BuildColumns(IReportGrid& grid) {
  ReportModel& model = grid.GetModel();
  // Must precede the clearing, after which there are no columns left to read widths from.
  const int token = SaveColumnWidths(model);
  model.ClearColumns();
  GetColumnHandler().ClearColumns();
  // On failure the token has already been dropped inside AddDocumentColumns, so nothing is left to
  // do here.
  if (AddDocumentColumns(model, token)) RestoreColumnWidths(model, token);
}

bool CFoodlistDocumentReportControlHandler::AddDocumentColumns(ReportModel& model, int token) {
  auto* columns = dynamic_cast<CColumnHandler*>(&GetColumnHandler());
  // A failed build keeps the columns made so far, without the old widths; the kept widths are
  // let go so that the next build can save again.
  const auto fail = [&] {
    DropColumnWidths(token);
    ShowColumnsFailed();
    return false;
  };
  // AddColumn is called on the concrete handler class, so another kind of column handler fails the
  // build.
  if (!columns) return fail();

  const CPreferences& prefs = util::Preferences();
  const CPrimaryDisplayColsInfo& choice = prefs.PrimaryDisplayColsInfo;
  bool first = true;
  for (int position = 0; position < choice.GetCount(); ++position) {
    // Position is the place on screen, index says which column it is. If the order starts with 3,
    // the common name is built first and becomes the tree column.
    const int index = choice.GetOrderAt(position);
    // The item name shows whatever the stored choice says: without it no row says what it is.
    if (!choice.IsShown(index) && !choice.IsAlwaysShown(index)) continue;
    std::unique_ptr<IColumnProperties> column = CreateColumn(choice, index);
    if (!column) {
      // Not through fail(), because CreateColumn has already shown the message and it would appear
      // twice.
      DropColumnWidths(token);
      return false;
    }
    // The first column shown holds the tree (a recipe's yields open under it).
    if (first) column->SetTreeColumn(true);
    first = false;
    if (columns->AddColumn(model, std::move(column), false, true, false, true) == -1) return fail();
  }
  for (const int key : prefs.NutrientsDisplayColsInfo.Order()) {
    // The order list mixes category keys with nutrient keys; just the latter get a column.
    if (IsNutrientCategoryKey(key)) continue;
    if (columns->AddColumn(model, std::make_unique<CFoodlistNutrientAmtColumnProperties>(key, false, false), false,
                           true, false, true) == -1)
      return fail();
  }
  return true;
}

// Maps the index stored in the preferences to a column class, so renumbering a case would change
// what an existing choice shows. Null means no column could be made, and the user has then been
// told.
std::unique_ptr<IColumnProperties> CFoodlistDocumentReportControlHandler::CreateColumn(const CDisplayColsInfo&,
                                                                                       int columnIndex) {
  std::unique_ptr<IColumnProperties> column;
  switch (columnIndex) {
    case 0:
      column = std::make_unique<CFoodlistItemNameColumnProperties>();
      break;
    case 1:
      column = std::make_unique<CFoodlistItemQuantityColumnProperties>();
      break;
    case 2:
      column = std::make_unique<CFoodlistItemMeasureColumnProperties>();
      break;
    case 3:
      column = std::make_unique<CFoodlistItemCommonNameColumnProperties>();
      break;
    case 4:
      column = std::make_unique<CFoodlistItemTARQCodeColumnProperties>();
      break;
    case 5:
      column = std::make_unique<CFoodlistItemUserCodeColumnProperties>();
      break;
    case 6: {
      CDocumentReportHandler* owner = GetDocumentReportHandler();
      const auto* document = owner ? dynamic_cast<const CBaseFoodDocument*>(owner->GetDocument()) : nullptr;
      // The percentage column needs the food document. When the owner is missing or its document
      // is of another kind, the column stays null, which ends the whole build.
      if (document) column = std::make_unique<CFoodlistItemPercentWeightColumnProperties>(*document);
      break;
    }
    case 7:
      column = std::make_unique<CFoodlistItemTotalWeightColumnProperties>();
      break;
    case 8:
      column = std::make_unique<CFoodlistItemYieldWeightColumnProperties>();
      break;
    case 9:
      column = std::make_unique<CFoodlistItemCommentsColumnProperties>();
      break;
    case 10:
      column = std::make_unique<CFoodlistItemUSDACodeColumnProperties>();
      break;
    case 11:
      column = std::make_unique<CFoodlistItemCostColumnProperties>();
      break;
    case 12:
      column = std::make_unique<CFoodlistItemProductColumnProperties>();
      break;
    case 13:
      column = std::make_unique<CFoodlistItemSupplierColumnProperties>();
      break;
    case 14:
      column = std::make_unique<CFoodlistItemCreateDateColumnProperties>();
      break;
    case 15:
      column = std::make_unique<CFoodlistItemModifyDateColumnProperties>();
      break;
    case 16:
    case 18:
    case 20:
      // The even indexes give the language number: 16 becomes 1, 18 becomes 2 and 20 becomes 3.
      column = std::make_unique<CFoodlistItemLanguageNameColumnProperties>((columnIndex - 16) / 2 + 1);
      break;
    case 17:
    case 19:
    case 21:
      // The odd indexes pair with them: 17 becomes 1, 19 becomes 2 and 21 becomes 3.
      column = std::make_unique<CFoodlistItemLanguageTextColumnProperties>((columnIndex - 17) / 2 + 1);
      break;
    default:
      break;
  }
  if (!column) ShowColumnsFailed();
  return column;
}

// Counts visible rows, so the result holds only until rows are opened, closed or reordered. It is
// 0 both when the first row is selected and when none is.
int CFoodlistDocumentReportControlHandler::GetFirstSelectedRowIndex(ReportModel& grid) {
  const std::vector<reportframework::ReportVisibleRow> rows = grid.GetVisibleRows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].record->IsSelected()) return static_cast<int>(i);
  return 0;
}

void CFoodlistDocumentReportControlHandler::SelectRowAt(ReportModel& grid, int index) {
  const std::vector<reportframework::ReportVisibleRow> rows = grid.GetVisibleRows();
  // An index past the end is ignored rather than moved to the last row: with 5 rows, 4 is the
  // highest that selects. In an empty grid even 0 does nothing.
  if (index < 0 || index >= static_cast<int>(rows.size())) return;
  grid.SelectRecord(rows[static_cast<size_t>(index)].record, true);
  grid.SetFocusedRecord(rows[static_cast<size_t>(index)].record);
}
