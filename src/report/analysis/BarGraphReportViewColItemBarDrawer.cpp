/*
 * Extends the base bar drawer in two places: the header gets an extra text after the label 100,
 * and an assessed bar gets a frame and an EAR marker. The header depends on a handshake:
 * LayoutScale clears the recorded label edges, the base layout draws the labels through
 * DrawScaleLabel, which records them, and LayoutScale then measures the gap. Each bar is painted
 * by the base first and decorated afterwards.
 */
#include "report/analysis/BarGraphReportViewColItemBarDrawer.h"

#include <QPainter>
#include <algorithm>

#include "report/framework/NutrientListBarGraphColumnProperties.h"
#include "report/framework/ReportFonts.h"

namespace {
const QString kRdaAiText = QStringLiteral(" - RDA/AI ");
}  // namespace

void CBarGraphReportViewColItemBarDrawer::LayoutScale(QPainter& painter, const QRect& header, bool noLabels) {
  m_hundredRight = 0;
  m_nextLeft = 0;
  m_rdaAiShown = false;
  CBarGraphReportColItemBarDrawer::LayoutScale(painter, header, noLabels);
  // Zero means that no label 100 was drawn, for instance when labels are suppressed, so there is
  // nothing to append to.
  if (m_hundredRight == 0) return;
  QFont small = painter.font();
  // pixelSize is -1 for a font set in points. Three pixels at 96 per inch are then 2.25 points, so
  // 12 becomes 9.75; the lower bound of 1 keeps the size valid.
  if (small.pixelSize() > 0)
    small.setPixelSize(std::max(1, small.pixelSize() - 3));
  else
    small.setPointSizeF(std::max(1.0, small.pointSizeF() - 3 * 72.0 / 96.0));
  small.setWeight(QFont::Normal);
  // The fit is strict: with the right edge at 210 and a width of 50, a next label at 261 leaves
  // room, but one at 260 does not.
  const int width = reportframework::TextWidth(small, kRdaAiText);
  // Up to the next label drawn, or to the header's end when 100 is the last.
  if (!FitsAfterHundred(m_hundredRight, width, m_nextLeft > 0 ? m_nextLeft : header.left() + header.width())) return;
  painter.save();
  painter.setFont(small);
  QRect text = header;
  text.setLeft(m_hundredRight);
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, kRdaAiText);
  painter.restore();
  m_rdaAiShown = true;
}

// The label is centred on x, so a half width of 9 at x 200 records 209 as the right edge of 100.
int CBarGraphReportViewColItemBarDrawer::DrawScaleLabel(QPainter& painter, int tick, const QRect& header, int x) {
  const int halfWidth = CBarGraphReportColItemBarDrawer::DrawScaleLabel(painter, tick, header, x);
  const int label = tick * GetScaleStep();
  if (label == 100) m_hundredRight = x + halfWidth;
  // The first label drawn past 100 bounds the room for " - RDA/AI ".
  if (label > 100 && m_nextLeft == 0) m_nextLeft = x - halfWidth;
  return halfWidth;
}

void CBarGraphReportViewColItemBarDrawer::DrawBar(QPainter& painter, int nutrientKey,
                                                  const IBarGraphColumnItemProperties& cell, const QRect& band,
                                                  BarColor color) {
  CBarGraphReportColItemBarDrawer::DrawBar(painter, nutrientKey, cell, band, color);
  if (!CBarGraphReportBarGraphColumnItemProperties::IsAssessing(m_report)) return;
  int length = 0;
  QRect bar;
  if (!GetBarRect(cell.GetBarPercent(), band, length, bar)) return;
  const int last = GetLastTickPosition();
  const int barBottom = bar.top() + bar.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  // The scale past the bar is cleared, then framed whole around the bar.
  const QRect rest(QPoint(band.left() + length + 1, band.top() + 4), QPoint(last - 3, band.bottom() - 2));
  // A bar that reaches close to the last tick leaves an invalid rectangle, and nothing is cleared.
  if (rest.isValid()) painter.fillRect(rest, painter.background().color());
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(platform::ColorFromColorRef(kScaleFrameColor), 1));
  const int left = bar.left();
  const int top = bar.top();
  painter.drawLine(left + 1, barBottom - 1, left + 1, top + 2);
  painter.drawLine(left + 1, top + 1, last - 2, top + 1);
  painter.drawLine(last - 1, top + 1, last - 1, barBottom - 1);
  painter.drawLine(last - 1, barBottom, left + 1, barBottom);
  const double ear = CBarGraphReportBarGraphColumnItemProperties::AdequacyLevelOf(nutrientKey, m_report);
  // Both 0 and a negative level mean no marker. With a width of 3 it covers x - 1 to x + 1, and
  // being painted last it stays visible over bar and frame.
  if (ear > 0.0) {
    const int x = band.left() + GetBarLength(ear);
    painter.fillRect(QRect(x - kEarMarkerWidth / 2, top, kEarMarkerWidth, bar.height()),
                     platform::ColorFromColorRef(kEarMarkerColor));
  }
  painter.restore();
}
