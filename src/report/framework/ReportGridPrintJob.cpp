/*
 * Takes a grid through the pages of a paged device in two passes. CountPages runs PrintPage
 * without a painter from page 1 until the grid is complete, which settles what goes on each page;
 * Print then draws the wanted pages in whatever order they come. Both passes use the page
 * rectangle from LogicalPage, and MapPainter scales the painter for its units. Black and white
 * pages are drawn into an image first and thresholded there before they reach the device.
 */
#include "report/framework/ReportGridPrintJob.h"

#include <QCoreApplication>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "platform/Prompt.h"
#include "report/framework/IReportPrintMeasure.h"
#include "report/framework/MirroredPrintMeasure.h"
#include "report/framework/ReportPageHeaderFooter.h"
#include "report/framework/ReportsPrinter.h"
#include "settings/Preferences.h"

namespace reportframework {
namespace {
constexpr int kMaxPages = 10000;  // a grid that never completes stops here
}  // namespace

ReportGridPrintJob::ReportGridPrintJob(CReportsPrinter& printer, IReportPrintMeasure& grid, const CPreferences& prefs)
    : m_printer(printer), m_grid(grid), m_prefs(prefs) {}

void ReportGridPrintJob::SetBlackAndWhite(bool on, int contrast) {
  m_blackWhite = on;
  m_contrast = ClampContrast(contrast);
}

std::vector<int> ReportGridPrintJob::PageSequence(int from, int to, int minPage, int maxPage) {
  // The upper limit is at least minPage, since std::clamp needs ordered limits. With limits 1 to
  // 4, a request for 5 to 3 becomes 4, 3.
  from = std::clamp(from, minPage, std::max(minPage, maxPage));
  to = std::clamp(to, minPage, std::max(minPage, maxPage));
  const int step = from > to ? -1 : 1;
  std::vector<int> pages;
  for (int page = from; page != to + step; page += step) pages.push_back(page);
  return pages;
}

int ReportGridPrintJob::ClampContrast(int contrast) { return std::clamp(contrast, 0, 255); }

void ReportGridPrintJob::ToBlackAndWhite(QImage& image, int contrast) {
  contrast = ClampContrast(contrast);
  image = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    // The comparison is strict: contrast 0 turns every pixel white, and 255 leaves only pure white
    // ones white.
    for (int x = 0; x < image.width(); ++x) line[x] = qGray(line[x]) < contrast ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
  }
}

QRect ReportGridPrintJob::LogicalPage(const QPagedPaintDevice& device) const {
  const double scale = m_printer.GetScale() > 0 ? m_printer.GetScale() : 1.0;
  // At 600 dots per inch and scale 1 a unit is 6 dots, so a device 4960 dots wide gives 826 units.
  // A larger scale leaves fewer units on the page.
  const double unitsX = device.logicalDpiX() * scale / 100.0;
  const double unitsY = device.logicalDpiY() * scale / 100.0;
  return {0, 0, static_cast<int>(device.width() / unitsX), static_cast<int>(device.height() / unitsY)};
}

void ReportGridPrintJob::MapPainter(QPainter& painter, const QPagedPaintDevice& device) const {
  const double scale = m_printer.GetScale() > 0 ? m_printer.GetScale() : 1.0;
  painter.scale(static_cast<int>(device.logicalDpiX() * scale) / 100.0,
                static_cast<int>(device.logicalDpiY() * scale) / 100.0);
}

bool ReportGridPrintJob::PrintPage(QPainter* painter, const QRect& page, int pageNumber) {
  int header = 0, footer = 0;
  if (painter) {
    DrawReportPageHeaderFooter(*painter, m_prefs, page, pageNumber, m_title, header, footer, QString(), m_color, 100);
  } else {
    const ReportPageLayout layout = LayoutReportPageHeaderFooter(m_prefs, page, pageNumber, m_title, QString(), m_color,
                                                                 100, QDateTime::currentDateTime());
    header = layout.headerHeight;
    footer = layout.footerHeight;
  }
  // Two units stay free above and below the grid: header 50 and footer 30 on a page 1100 high
  // leave 1016 units, from 52 to 1068.
  QRect area(page.left(), page.top() + header + 2, page.width(), page.height() - header - footer - 4);
  bool complete = false;
  MirroredPrintMeasure mirrored(m_grid, page);
  IReportPrintMeasure& grid = m_direction == Qt::RightToLeft ? static_cast<IReportPrintMeasure&>(mirrored) : m_grid;
  m_printer.PrintGridOnPage(grid, painter, pageNumber, area.top(), area, complete);
  // A grid without columns, or one taken off its first page, has nothing more to print.
  return complete || m_grid.GetColumnCount() == 0 || m_printer.GetFirstPage() < 0;
}

int ReportGridPrintJob::CountPages(QPagedPaintDevice& device) {
  const QRect page = LogicalPage(device);
  // The count starts at 1, so an empty grid still takes one page.
  int count = 1;
  while (count < kMaxPages && !PrintPage(nullptr, page, count)) ++count;
  return count;
}

bool ReportGridPrintJob::Print(QPagedPaintDevice& device, const std::vector<int>& pages, std::vector<int>* printed) {
  // The tiles of every page are decided in page order before any is drawn.
  const int count = CountPages(device);
  QPainter painter;
  if (!painter.begin(&device)) {
    platform::ShowMessage(QString::fromLatin1(kStartFailedText), platform::PromptIcon::Warning);
    return false;
  }
  painter.setLayoutDirection(m_direction);
  const QRect page = LogicalPage(device);
  bool first = true;
  for (int number : pages) {
    // Tested before newPage, so a page that does not exist leaves no blank sheet.
    if (number < 1 || number > count) continue;
    // The painter's begin has already opened the first sheet, so only later pages ask for a new
    // one.
    if (!first && !device.newPage()) {
      painter.end();
      return false;
    }
    first = false;
    if (m_blackWhite) {
      QImage image(device.width(), device.height(), QImage::Format_RGB32);
      // The image takes the device's resolution, so text sized in points comes out as large as on
      // the device itself.
      image.setDotsPerMeterX(static_cast<int>(device.logicalDpiX() / 0.0254));
      image.setDotsPerMeterY(static_cast<int>(device.logicalDpiY() / 0.0254));
      image.fill(Qt::white);
      QPainter imagePainter(&image);
      imagePainter.setLayoutDirection(m_direction);
      MapPainter(imagePainter, device);
      PrintPage(&imagePainter, page, number);
      imagePainter.end();
      ToBlackAndWhite(image, m_contrast);
      // The painter carries no scale here, so the image's pixels fall one to one on the device's
      // dots.
      painter.drawImage(QPoint(0, 0), image);
    } else {
      painter.save();
      // Scaling adds up on a painter, so the restore has to undo it before the next page is
      // mapped.
      MapPainter(painter, device);
      PrintPage(&painter, page, number);
      painter.restore();
    }
    // Listed before the cancel check, so the page drawn just before a cancel still counts as
    // printed.
    if (printed) printed->push_back(number);
    QCoreApplication::processEvents();
    if (m_cancelled && m_cancelled()) {
      painter.end();
      return false;
    }
  }
  if (!painter.end()) {
    platform::ShowMessage(QString::fromLatin1(kEndFailedText), platform::PromptIcon::Warning);
    return false;
  }
  return true;
}

}  // namespace reportframework
