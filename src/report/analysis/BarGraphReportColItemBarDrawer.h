#pragma once
// The bars of the bar-graph reports: one scale across a grid column, its labels in the column's
// header and one horizontal bar per cell, measured against it.
//
// The scale runs from 0 to the maximum in equal divisions (at most kMaxDivisions); tick i is
// labelled i x step, step being the integer part of maximum / divisions. Its ticks follow from
// the column's edges and the width of "X" in the header font: tick 0 one "X" right of the left
// edge, the last tick two "X" left of the right edge, the ones between spaced by the integer
// division of the span. A bar starts on tick 0; a value at the maximum ends on the last tick, a
// larger one fills the scale and ends in a 9-pixel arrow head. The 100 line of a scale that
// labels 100 is drawn last, over the bar, in the painter's pen as the cell drawing found it.
//
// The geometry is pure (LayoutTicks, GetBarLength, GetBarRect, GetArrowHead); LayoutScale and
// DrawCell draw on any QPainter: the screen, an image or a printer page. A printer page keeps
// its own colour: only screens and images get the window colour behind a bar cell. Cells lay
// the scale out from their own column edges, so they need no header drawn before them.
//
// Typical use, from a handler's cell-drawer hook:
//   drawer.SetScaleMaximum(50); drawer.SetDivisionCount(5);      // when the grid is attached
//   drawer.LayoutScale(painter, headerRect, false);               // IReportCellDrawer::DrawColumnHeader
//   drawer.DrawCell(painter, cell);                               // IReportCellDrawer::DrawItem
#include <QColor>
#include <QPolygon>
#include <QRect>
#include <array>
#include <vector>

#include "report/framework/IBarGraphColumnItemProperties.h"

class QFont;
class QPainter;

namespace reportframework {
struct ReportCellPaint;
}

class CBarGraphReportColItemBarDrawer {
 public:
  static constexpr int kMaxDivisions = 7;
  // The height of the band a bar is drawn in, centred in its cell.
  static constexpr int kBandHeight = 20;
  // How far the arrow head of a value past the maximum reaches beyond the last tick.
  static constexpr int kArrowLength = 9;
  static constexpr COLORREF kGridLineColor = RGB(215, 215, 215);
  static constexpr COLORREF kBarShadowColor = RGB(128, 128, 128);
  static constexpr COLORREF kBarLightColor = RGB(200, 200, 200);

  CBarGraphReportColItemBarDrawer() = default;
  virtual ~CBarGraphReportColItemBarDrawer() = default;

  void SetScaleMaximum(double maximum) { m_maximum = maximum; }
  double GetScaleMaximum() const { return m_maximum; }
  // Limited to 1 to kMaxDivisions.
  void SetDivisionCount(int divisions);
  int GetDivisionCount() const { return m_divisions; }
  // The integer part of maximum / divisions.
  int GetScaleStep() const;
  // The index given (nothing kept outside 0 to the division count).
  int SetTickPosition(int tick, int x);
  // 0 outside 0 to the division count.
  int GetTickPosition(int tick) const;
  int GetLastTickPosition() const { return GetTickPosition(m_divisions); }
  // The tick labelled 100; -1 when the scale labels no 100.
  int GetHundredTick() const;

  // ---- Geometry
  // The ticks for a column from left to right (the right edge excluded) and the width of "X".
  void LayoutTicks(int left, int right, int xWidth);
  // Where the label of tick i is centred: tick 0 plus i divisions (the last label may stand a
  // few pixels left of the last tick, which keeps its own place).
  int GetLabelPosition(int tick) const;
  // The bar's length in pixels: the value's share of the scale (at most all of it) of the span
  // from tick 0 to the last tick, rounded; at least 1 for a value of 1 or more.
  int GetBarLength(double value) const;
  // The bar of the value in the band: from the band's left over the bar's length, 2 pixels in
  // from the band's top and bottom. False (no bar) for -1 and for a length of 0 or less.
  bool GetBarRect(double value, const QRect& band, int& length, QRect& bar) const;
  // The arrow head at the end of a bar of the length in the band.
  static QPolygon GetArrowHead(const QRect& band, int length);

  // The ticks (laid out) whose labels, centred on them in the font, stand apart: tick 0 and the
  // one labelled 100 first, then from left to right each label that keeps half an "X" clear of
  // those kept, so that a narrow column shows every other label, or fewer, rather than labels
  // run together ("100 1").
  std::vector<int> LabelledTicks(const QFont& font) const;

  // ---- Drawing
  // Lays the ticks out for the header and, unless noLabels, draws the labels of LabelledTicks
  // centred on their ticks, in the painter's font.
  virtual void LayoutScale(QPainter& painter, const QRect& header, bool noLabels);
  // Draws the label of the tick centred on x and answers half its width.
  virtual int DrawScaleLabel(QPainter& painter, int tick, const QRect& header, int x);
  // One bar in the band, framed light and dark, filled with the colour; an arrow head when the
  // value passes the maximum. Nothing for a category row or a value of 0 or less.
  virtual void DrawBar(QPainter& painter, int nutrientKey, const IBarGraphColumnItemProperties& cell, const QRect& band,
                       BarColor color);
  // Fills the inside of a bar's frame.
  void FillBar(QPainter& painter, const QRect& bar, BarColor color) const;
  // One cell of a bar column: the window colour behind it (not on a printer), the grid lines of
  // the ticks, the bar of the cell's bar item, then the 100 line. The ticks come from the cell's
  // edges and the paint manager's caption font.
  void DrawCell(QPainter& painter, const reportframework::ReportCellPaint& cell);
  void DrawCell(QPainter& painter, const reportframework::ReportCellPaint& cell, bool printer);

  // Whether the painter draws on a printer or a PDF page.
  static bool IsPrinterPainter(const QPainter& painter);
  // The band of a cell: kBandHeight high, centred, from tick 0 to the cell's right edge.
  QRect GetBand(const QRect& cell) const;

 protected:
  // The width of "X" in the font, which spaces the ticks from the column's edges.
  static int XWidth(const QFont& font);

 private:
  double m_maximum = 0.0;
  int m_divisions = 1;
  std::array<int, kMaxDivisions + 1> m_ticks{};
  int m_division = 0;
};
