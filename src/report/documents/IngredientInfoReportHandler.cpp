/*
 * Reads the ingredient into three parallel text lists and lays them side by side in a grid.
 * BuildLines must run first, then BuildColumns, then FillRows, since each step reads what the one
 * before it left. With an item each list holds three lines, and a row takes the line with the same
 * index from every list. Without an item the lists are empty, which gives no columns and no rows.
 */
#include "report/documents/IngredientInfoReportHandler.h"

#include "food/BaseFoodInterface.h"
#include "food/NutrientFormatOption.h"
#include "food/QuantityMeasure.h"
#include "platform/SystemTime.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportRecord.h"
#include "util/DisplayTexts.h"

namespace reportdocuments {

namespace {

// A code shows only when the item has one (above 0).
QString PositiveCode(int code) { return code > 0 ? QString::number(code) : QString(); }

}  // namespace

// The lists are cleared before the item is tested, so lines of an earlier ingredient do not remain
// when there is none now.
void CIngredientInfoReportHandler::BuildLines() {
  m_identity.Clear();
  m_codes.Clear();
  m_source.Clear();
  CBaseFoodInterface* item = GetDocumentObject();
  if (!item) return;

  CNutrientFormatOption wholeItem(1.0, CQuantityMeasure::kWholeItemKey, CNutrientFormatOption::kPlain,
                                  CNutrientFormatOption::kStoredElseComputed);
  const double grams = item->GetWeight(wholeItem);
  m_identity.AddText(item->GetName(NameKindName));
  m_identity.AddText(QStringLiteral("Common Name: ") + item->GetName(NameKindCommon));
  // A weight of 0 leaves the caption with nothing after it; the line itself stays, so the rows
  // below keep their places.
  m_identity.AddText(QStringLiteral("Gram Weight: ") + (grams != 0.0 ? FormatNumberText(grams, -1, false) : QString()));

  const int makersCode = item->GetTarqCode();
  m_codes.AddText(QStringLiteral("TARQ Code: ") + PositiveCode(makersCode));
  m_codes.AddText(QStringLiteral("User Code: ") + item->GetUserCode());
  m_codes.AddText(QStringLiteral("USDA Code: ") + PositiveCode(item->GetUSDACode()));

  m_source.AddText(QStringLiteral("Product: ") + item->GetProductName());
  m_source.AddText(QStringLiteral("Supplier: ") + item->GetSupplierName());
  // The maker's ingredients carry no date of the user's.
  if (makersCode > 0) {
    // The empty line keeps this list at three lines, level with the other two.
    m_source.AddText(QString());
  } else {
    SYSTEMTIME modified{};
    item->GetModifyDate(modified, true);
    m_source.AddText(QStringLiteral("Last Modified Date: ") +
                     FormatDateText(modified, util::DisplayServices().GetDateFormat()));
  }
}

// Columns are held both by the grid's model and by the column handler, so both are cleared;
// otherwise a second build would add to the old ones.
void CIngredientInfoReportHandler::BuildColumns(reportframework::IReportGrid& grid) {
  grid.GetModel().ClearColumns();
  GetColumnHandler().ClearColumns();
  for (const TextListRows* lines : {&m_identity, &m_codes, &m_source})
    if (lines->GetCount() > 0) AddTextColumn(grid, *lines);
}

// The first list sets the number of rows: a fourth line added to the codes or the source alone
// would get no record.
void CIngredientInfoReportHandler::FillRows(reportframework::IReportGrid& grid) {
  reportframework::ReportModel& model = grid.GetModel();
  model.RemoveAllRecords();
  for (int row = 0; row < m_identity.GetCount(); ++row) {
    reportframework::ReportRecord* record = model.AddRecord();
    // Cells are added in column order, so the first cell is the identity, the second the code and
    // the third the source.
    for (int column = 0; column < GetColumnCount(); ++column)
      if (auto* lines = dynamic_cast<CTextListColumnProperties*>(GetColumnProperties(column)))
        lines->FillRecordItem(row, *record->AddItem());
  }
}

}  // namespace reportdocuments
