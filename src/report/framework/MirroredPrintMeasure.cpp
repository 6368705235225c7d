/*
 * Reflects a grid's drawing across the page. Cells, row rectangles and frames all go through
 * MirroredAcrossPage with the same m_page before the wrapped measure draws them, which keeps them
 * aligned with one another.
 */
#include "report/framework/MirroredPrintMeasure.h"

#include "report/framework/ReportPageHeaderFooter.h"

namespace reportframework {

void MirroredPrintMeasure::DrawHeaderCell(QPainter* painter, const ReportPrintCell& cell) {
  m_grid.DrawHeaderCell(painter, Mirrored(cell));
}

void MirroredPrintMeasure::DrawRow(QPainter* painter, int row, const QRect& rowRect,
                                   const std::vector<ReportPrintCell>& cells) {
  std::vector<ReportPrintCell> mirrored;
  mirrored.reserve(cells.size());
  for (const ReportPrintCell& cell : cells) mirrored.push_back(Mirrored(cell));
  m_grid.DrawRow(painter, row, MirroredAcrossPage(rowRect, m_page), mirrored);
}

void MirroredPrintMeasure::DrawFrame(QPainter* painter, const QRect& frame) {
  m_grid.DrawFrame(painter, MirroredAcrossPage(frame, m_page));
}

// Works on its own copy, so the caller's cell keeps its unmirrored rectangle and could be drawn
// again.
ReportPrintCell MirroredPrintMeasure::Mirrored(ReportPrintCell cell) const {
  cell.rect = MirroredAcrossPage(cell.rect, m_page);
  return cell;
}

}  // namespace reportframework
