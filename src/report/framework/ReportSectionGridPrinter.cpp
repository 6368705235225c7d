#include "report/framework/ReportSectionGridPrinter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "report/framework/IReportGrid.h"
#include "report/framework/MirroredPrintMeasure.h"
#include "report/framework/ReportFonts.h"
#include "report/framework/ReportPrintDriver.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

namespace reportframework {
namespace {

QFont TitleFont() {
  QFont font = FontFromLogFont(util::Preferences().ReportFont);
  // Fonts are kept at 96 to the inch; print units are 100 to the inch.
  font.setPixelSize(std::max(1, font.pixelSize() * 100 / 96));
  return font;
}

int LineHeight(const QFont& font, int width, const QString& text) {
  return QFontMetrics(font)
      .boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::AlignHCenter | Qt::TextWordWrap, text)
      .height();
}

}  // namespace

void ReportSectionGridPrinter::SetUp(IReportGrid& grid, int leadingColumns, double scale, int flagA, int flagB,
                                     unsigned firstPage) {
  m_measure = std::make_unique<ReportGridPrintMeasure>(grid.GetModel(), grid.GetPaintManager());
  m_printer.SetPrintDirection(util::Preferences().PrintDirection);
  m_printer.Setup(leadingColumns, scale, flagA != 0, flagB != 0, static_cast<int>(firstPage));
}

void ReportSectionGridPrinter::DrawSectionTitle(QPainter* painter, QRect& rect, const QString& title) {
  const QFont font = TitleFont();
  const int h = LineHeight(font, rect.width(), title);
  rect.setTop(rect.top() + 2 * h);
  if (painter) {
    painter->save();
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), h), Qt::white);
    painter->drawText(QRect(rect.left(), rect.top(), rect.width(), h), Qt::AlignHCenter | Qt::TextWordWrap, title);
    painter->restore();
  }
  rect.setTop(rect.top() + 2 * h);
}

bool ReportSectionGridPrinter::FitsOnPage(IReportGrid& grid, const ReportPrintInfo&, const QRect& rect,
                                          const QString& title, int minRows) {
  // The grid is measured as it is now: the printer's own measure belongs to the run it was set
  // up for, and a rebuild since then has replaced the rows it knew.
  ReportGridPrintMeasure measure(grid.GetModel(), grid.GetPaintManager());
  // The rows lie between the frame's two edges.
  measure.FitColumnsToWidth(rect.width() - 2);
  int rows = measure.GetHeaderRowHeight(rect.width());
  for (int r = 0; r < std::min(minRows, measure.GetRowCount()); ++r) rows += measure.GetRowHeight(r, rect.width());
  QRect probe = rect;
  DrawSectionTitle(nullptr, probe, title);
  const int titleHeight = probe.top() - rect.top();
  const QFont font = TitleFont();
  const int line = std::max(LineHeight(font, 500, QStringLiteral("Test")), LineHeight(font, 500, QStringLiteral(" ")));
  return rect.top() + titleHeight + rows < rect.top() + rect.height() - 2 * line;
}

void ReportSectionGridPrinter::DrawTitle(ReportPrintInfo& info, QRect& rect, const QString& title) {
  DrawSectionTitle(info.painter, rect, title);
}

int ReportSectionGridPrinter::PrintRows(ReportPrintInfo& info, int top, QRect& rect, bool& done) {
  done = true;
  if (!m_measure) return 0;
  m_measure->FitColumnsToWidth(rect.width() - 2);
  // A page laid out right to left (the view's PrepareDC) prints its grids mirrored across it,
  // as the grid print job does.
  if (info.painter && info.device && info.painter->layoutDirection() == Qt::RightToLeft) {
    MirroredPrintMeasure mirrored(*m_measure, ReportLogicalPage(*info.device, ReportPrintScale()));
    return m_printer.PrintGridOnPage(mirrored, info.painter, static_cast<int>(info.currentPage), top, rect, done);
  }
  return m_printer.PrintGridOnPage(*m_measure, info.painter, static_cast<int>(info.currentPage), top, rect, done);
}

std::unique_ptr<IReportGridPrinter> MakeReportSectionGridPrinter() {
  return std::make_unique<ReportSectionGridPrinter>();
}

}  // namespace reportframework
