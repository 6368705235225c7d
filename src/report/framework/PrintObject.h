#pragma once
// The base of the objects that print one page of a view on a canvas: one logical unit is one
// screen pixel (1/96 inch) on any device, the user's margins are turned into logical units, a
// header band and a footer band are reserved from the print preferences (and drawn on request),
// and the subclass draws the page body into what is left.
//
// The print state is the job's ReportPrintInfo: its current page, and its drawing rectangle,
// which the margins start from (the device's page in device pixels when no device is known)
// and which the body gets, shrunk by the margins and bands.
#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>

#include "platform/Canvas.h"
#include "platform/LogFont.h"
#include "report/framework/ReportPrintInfo.h"

class CPreferences;

// The height of "MMM" in the canvas's current font, measured as the page's text is.
int GetTextLineHeight(platform::Canvas& dc);

class CPrintObject {
 public:
  // The screen's pixels per inch: one logical unit of a printed page.
  static constexpr int kScreenPixelsPerInch = 96;
  // The gap under a header that holds anything.
  static constexpr int kHeaderGap = 20;

  CPrintObject() = default;
  virtual ~CPrintObject() = default;
  CPrintObject(const CPrintObject&) = delete;
  CPrintObject& operator=(const CPrintObject&) = delete;

  // The body of one page inside the margins and the reserved bands; no header or footer.
  virtual void PrintPage(platform::Canvas& dc, reportframework::ReportPrintInfo& info, const QString& title);
  virtual void PrintBody(platform::Canvas& dc, reportframework::ReportPrintInfo& info) = 0;
  virtual void PrintBodyBelowHeader(platform::Canvas& dc, reportframework::ReportPrintInfo& info) = 0;
  virtual void PrintExtra(platform::Canvas& dc, reportframework::ReportPrintInfo& info) = 0;

  // One page with its header and footer (PrintBodyBelowHeader draws the body).
  void PrintPageWithHeaderFooter(platform::Canvas& dc, reportframework::ReportPrintInfo& info, const QString& title);

  void ComputeMargins(platform::Canvas& dc, reportframework::ReportPrintInfo& info, const QString& title, int& left,
                      int& top, int& right, int& bottom, int& headerHeight, int& footerHeight);
  void ComputeHeaderFooterHeights(platform::Canvas& dc, reportframework::ReportPrintInfo& info, const QString& title,
                                  int& headerHeight, int& footerHeight);
  void DrawHeaderFooter(platform::Canvas& dc, const QRect& page, const QString& title, int topWithHeader,
                        int bottomWithFooter, int left, int right, int pageNumber, int bottom, int top);
  // The header image's height in the rectangle; drawn unless measuring. 0 without an image.
  int DrawHeaderBitmap(platform::Canvas& dc, const QRect& rect, bool measureOnly);

  // One logical unit a screen pixel; the background transparent. The previous ones are kept.
  void PrepareDC(platform::Canvas& dc, platform::CanvasMapping& previousMapping, bool& previousOpaque);
  void RestoreDC(platform::Canvas& dc, const platform::CanvasMapping& mapping, bool opaque);
  void CallPrintExtra(platform::Canvas& dc, reportframework::ReportPrintInfo& info) { PrintExtra(dc, info); }

  // The preferences read on every page (the application's unless set).
  void SetPreferences(const CPreferences* prefs) { m_prefs = prefs; }
  // The device's page in device pixels when the print state names no device.
  void SetDevicePixels(const QSize& pixels) { m_devicePixels = pixels; }
  // The time the date line shows (now unless set).
  void SetNow(const QDateTime& now) { m_now = now; }

  // ReportFont at most 12 high (negative heights stay), normal weight, not italic or struck out.
  static LOGFONT ReducedReportFont(const LOGFONT& reportFont);
  // The canvas font of a font record.
  static platform::CanvasFont CanvasFontOf(const LOGFONT& font);

 protected:
  const CPreferences& Prefs() const;

 private:
  // The margins and bands, the header and footer when asked for, and the body.
  void PrintPageBody(platform::Canvas& dc, reportframework::ReportPrintInfo& info, const QString& title,
                     bool withHeaderFooter);
  QDateTime Now() const { return m_now.isValid() ? m_now : QDateTime::currentDateTime(); }
  // The height of "My" in the reduced report font.
  int StampLineHeight(platform::Canvas& dc) const;

  const CPreferences* m_prefs = nullptr;
  QDateTime m_now;
  QSize m_devicePixels;
};
