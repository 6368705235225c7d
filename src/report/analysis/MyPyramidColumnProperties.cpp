/*
 * Supplies the cells of a comparison grid in which each food group has an intake row and a
 * recommendation row. A nutrient key leads to its group, the group to the handler's record, and
 * the row kind picks which half of that record a cell shows. Text cells live just long enough to
 * be applied to a record item, while a bar cell is handed over together with its column. The
 * records must be calculated before the items are filled, because filling takes the values they
 * hold at that moment. The paint manager then adds the grid lines that depend on the row kind.
 */
#include "report/analysis/MyPyramidColumnProperties.h"

#include <QPainter>

#include "person/MyPyramidInfo.h"
#include "report/analysis/MyPyramidReportHandler.h"
#include "report/framework/IReportCellDrawer.h"

namespace {

constexpr COLORREF kRecommendationRowBackground = 0xC0C0C0;

}  // namespace

// ---- Text cells --------------------------------------------------------------------------------

bool CMyPyramidColumnItemProperties::IsRecommendationRow() const {
  return m_rowKind == CMyPyramidReportHandler::kRecommendationRow;
}

int CMyPyramidColumnItemProperties::GetGroup() const { return CMyPyramidInfo::GetGroupOfNutrient(GetNutrientKey()); }

// Looked up anew at each call; a key without a group ends at the handler's empty record, so the
// texts are then empty.
const MyPlateGroupRecord& CMyPyramidColumnItemProperties::GetRecord() const {
  return m_handler.GetGroupRecord(GetGroup());
}

COLORREF CMyPyramidColumnItemProperties::GetRowBackground() const {
  return IsRecommendationRow() ? kRecommendationRowBackground : 0xFFFFFF;
}

QString CMyPyramidGroupNameColumnItemProperties::GetText() const {
  return IsRecommendationRow() ? CMyPyramidReportHandler::GetRecommendedLabel(GetGroup())
                               : CMyPyramidReportHandler::GetIntakeLabel(GetGroup());
}

// The percent belongs to the pair of rows, so it is shown once, in the upper one.
QString CMyPyramidPercentOfRecommendedColumnItemProperties::GetText() const {
  return IsRecommendationRow() ? QString() : GetRecord().percentText;
}

QString CMyPyramidAmountDailyColumnItemProperties::GetText() const {
  return IsRecommendationRow() ? GetRecord().recommendedText : GetRecord().intakeText;
}

// ---- Text columns ------------------------------------------------------------------------------

std::unique_ptr<IColumnItemProperties> CMyPyramidColumnProperties::CreateItemProperties(int nutrientKey) const {
  // A caller that knows only the key, not a row, gets the intake cell.
  return CreateRowItemProperties(nutrientKey, CMyPyramidReportHandler::kIntakeRow);
}

void CMyPyramidColumnProperties::FillItem(int nutrientKey, reportframework::ReportRecordItem& item, int rowKind) {
  FillFromItemProperties(CreateRowItemProperties(nutrientKey, rowKind), item, false);
}

// ---- The Comparison bars -----------------------------------------------------------------------

namespace {

// A free function because its result goes to the base class constructor, before any member of the
// cell exists. The bar is therefore fixed when the cell is made.
double ComparisonBarOf(int nutrientKey, const CMyPyramidReportHandler& handler, int rowKind) {
  const MyPlateGroupRecord& record = handler.GetGroupRecord(CMyPyramidInfo::GetGroupOfNutrient(nutrientKey));
  return rowKind == CMyPyramidReportHandler::kRecommendationRow ? record.recommendedBar : record.intakeBar;
}

BarColor ComparisonColorOf(int nutrientKey) {
  return {CMyPyramidReportHandler::GetGroupInfo(CMyPyramidInfo::GetGroupOfNutrient(nutrientKey)).color,
          CMyPyramidComparisonBarGraphColumnItemProperties::kBarCode};
}

}  // namespace

CMyPyramidComparisonBarGraphColumnItemProperties::CMyPyramidComparisonBarGraphColumnItemProperties(
    int nutrientKey, const CMyPyramidReportHandler& handler, int rowKind)
    : CNutrientListBarGraphColumnItemProperties(nutrientKey, ComparisonBarOf(nutrientKey, handler, rowKind),
                                                ComparisonColorOf(nutrientKey)) {}

std::unique_ptr<CNutrientListBarGraphColumnItemProperties>
CMyPyramidComparisonBarGraphColumnProperties::CreateBarItemProperties(int nutrientKey) const {
  return std::make_unique<CMyPyramidComparisonBarGraphColumnItemProperties>(nutrientKey, m_handler,
                                                                            CMyPyramidReportHandler::kIntakeRow);
}

void CMyPyramidComparisonBarGraphColumnProperties::FillItem(int nutrientKey, reportframework::ReportRecordItem& item,
                                                            int rowKind) {
  FillBarRecordItem(*this,
                    std::make_unique<CMyPyramidComparisonBarGraphColumnItemProperties>(nutrientKey, m_handler, rowKind),
                    item, false);
}

// ---- Paint manager -----------------------------------------------------------------------------

void CMyPyramidReportPaintManager::DrawCell(QPainter& painter, const reportframework::ReportCellPaint& cell) const {
  // The base paints first, so that the lines below lie on top of the cell.
  CTARQReportPaintManager::DrawCell(painter, cell);
  // Null for an item of another class, which keeps just the base drawing.
  const auto* item = dynamic_cast<const CMyPyramidReportRecordItemText*>(cell.item);
  if (!item) return;
  // The column line needs both a bar cell and the grid line setting; the line under a
  // recommendation row depends on neither.
  const bool columnLine = item->GetBarCell() && HasVerticalGridLines();
  if (!columnLine && !item->IsRecommendationRow()) return;
  painter.save();
  // Without antialiasing a line one unit wide stays sharp instead of spreading over two pixel
  // rows.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(platform::ColorFromColorRef(GetGridColor()), 1));
  if (columnLine) painter.drawLine(cell.rect.topRight(), cell.rect.bottomRight());
  if (item->IsRecommendationRow()) painter.drawLine(cell.rect.bottomLeft(), cell.rect.bottomRight());
  painter.restore();
}
