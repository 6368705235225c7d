#pragma once
// A grid printed as a job of its own ("Print List"): every page gets the report page header
// and footer around the grid's tiles, mapped so one logical unit is 1/100 inch times the print
// scale. Pages are laid out in order first, so a range printed backwards gets the same pages.
// A grid shown right to left prints its pages mirrored, as the screen shows it.
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class CPreferences;
class QImage;
class QPagedPaintDevice;
class QPainter;

namespace reportframework {

class CReportsPrinter;
class IReportPrintMeasure;

class ReportGridPrintJob {
 public:
  static constexpr const char* kStartFailedText = "Could not start print job.";
  // A job whose pages were drawn but could not be handed on whole (the printer's end failed).
  static constexpr const char* kEndFailedText = "Could not finish print job.";

  ReportGridPrintJob(CReportsPrinter& printer, IReportPrintMeasure& grid, const CPreferences& prefs);

  void SetTitle(const QString& title) { m_title = title; }
  // Colour for the header, title and footer; a grayscale target prints them black.
  void SetColorTarget(bool on) { m_color = on; }
  // Pages turned black and white with the contrast (clamped to 0..255).
  void SetBlackAndWhite(bool on, int contrast);
  // Right to left: every page is mirrored (the first column at the right edge, the header and
  // footer texts and the header picture on the other side) and its texts read right to left.
  void SetLayoutDirection(Qt::LayoutDirection direction) { m_direction = direction; }
  // Asked after each page (events are processed first); true ends the job.
  void SetCancelCheck(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }

  // The pages from..to, each clamped into min..max, downwards when from is above to.
  static std::vector<int> PageSequence(int from, int to, int minPage, int maxPage);
  static int ClampContrast(int contrast);
  // Every pixel darker than the contrast becomes black, the rest white.
  static void ToBlackAndWhite(QImage& image, int contrast);

  // The number of pages the grid takes on the device.
  int CountPages(QPagedPaintDevice& device);
  // Prints the pages of the sequence that exist. False with the message "Could not start print
  // job." when no painter can begin on the device, or when cancelled. printed gets the pages.
  bool Print(QPagedPaintDevice& device, const std::vector<int>& pages, std::vector<int>* printed = nullptr);

 private:
  QRect LogicalPage(const QPagedPaintDevice& device) const;
  void MapPainter(QPainter& painter, const QPagedPaintDevice& device) const;
  // Lays out (painter null) or draws one page; answers whether the grid is complete after it.
  bool PrintPage(QPainter* painter, const QRect& page, int pageNumber);

  CReportsPrinter& m_printer;
  IReportPrintMeasure& m_grid;
  const CPreferences& m_prefs;
  QString m_title;
  bool m_color = true;
  Qt::LayoutDirection m_direction = Qt::LeftToRight;
  bool m_blackWhite = false;
  int m_contrast = 128;
  std::function<bool()> m_cancelled;
};

}  // namespace reportframework
