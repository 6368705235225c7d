#pragma once
// A pie chart with a title band and a legend, as a plain object that draws on any painter: the
// window, a printed page and the document reports' pie sections share it.
//
//   CPieChartGraph graph(windowbase::WindowState().GetPieSliceCount());
//   graph.SetTitle(...); graph.AddSlice(40, "Protein", colour, 0); ...
//   graph.Draw(painter, rect);   // the top 32 units the title band, the chart below it
//
// Positions are logical units of 1/96 inch (see TextScribe.h). The layout is a pure function of
// the rectangle and the slices: a legend of one row per slice at the top left (as many rows as
// the most slices any pie of the run has laid out, plus one, so pies of 4 and 5 slices side by
// side are the same size), the square pie below it. Wedges follow each other counter-clockwise
// from 12 o'clock, the last slice of the list first; a slice of 0.001 radian or less gets no
// wedge and leaves no gap, and a single slice fills the circle.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

#include "platform/LogFont.h"
#include "report/analysis/TextScribe.h"
#include "windowbase/WindowState.h"

class QPainter;

namespace platform {
class Canvas;
}
namespace windowbase {
class PieSliceCount;
}

// One slice: its amount (the reports give percentages), its legend text (also the key that
// updates it), its colour and an ordinal the owner gives (not drawn).
struct PieSlice {
  double value = 0.0;
  QString label;
  COLORREF colour = 0;
  int code = 0;
};

// Where a pie's parts go in its rectangle.
struct PieLayout {
  QRect client;  // the rectangle laid out
  QRect legend;  // at the top left, empty without slices to reserve rows for
  QRect pie;     // the square of the pie
  QPoint centre;
  double radius = 0.0;
  double total = 0.0;  // of the slice values
  int rowHeight = 0;   // of the legend
  // Per slice in list order, the point of the circle where its wedge ends (counter-clockwise
  // from 12 o'clock); NoPoint() for a slice without a wedge.
  std::vector<QPoint> boundary;

  static QPoint NoPoint() { return {-1, -1}; }
  // The point of the circle at 12 o'clock, where the first wedge starts.
  QPoint Top() const { return {centre.x(), pie.top()}; }
};

// One wedge as drawn: the slice, the radials it runs between counter-clockwise, and the same as
// QPainter::drawPie's angles (sixteenths of a degree, counter-clockwise from 3 o'clock).
struct PieWedge {
  int slice = 0;
  QPoint from;
  QPoint to;
  int startAngle = 0;
  int spanAngle = 0;
};

// One row of a legend as drawn: the colour square, where the label starts, and the value with
// where it starts (so that it ends at the legend's right edge).
struct PieLegendRow {
  QRect swatch;
  QPoint labelAt;
  QString value;
  QPoint valueAt;
};

namespace reportanalysis {

// At most this many slices are drawn as wedges; a pie of more shows its legend alone.
constexpr int kMaxPieSlices = 8;

// The pie and legend of the slices in the rectangle. largestSliceCount: the rows the legend
// reserves less one; longestLabel: the extent of the longest label in the legend's font.
PieLayout LayOutPie(const std::vector<PieSlice>& slices, const QRect& rect, int largestSliceCount, QSize longestLabel);
// The point of the circle at the running angle (radians, counter-clockwise from 12 o'clock).
QPoint PieBoundaryPoint(QPoint centre, double radius, double runningAngle);
// drawPie's start and span for the wedge from the radial through one point to the radial
// through another, counter-clockwise; the same point twice is the whole circle.
void QtPieAngles(QPoint centre, QPoint from, QPoint to, int& startAngle, int& spanAngle);
// The wedges in drawing order (the last slice of the list first); none for fewer than 1 or more
// than kMaxPieSlices slices. A wedge whose ends round to one point is the whole circle when its
// slice is more than half the pie, and is left out otherwise: a sliver of a few hundredths of a
// degree must not paint the whole circle over its neighbours.
std::vector<PieWedge> PieWedges(const PieLayout& layout, const std::vector<PieSlice>& slices);

// The legend's rows, one per slice in list order from one unit below the legend's top, each as
// high as "MM" in the legend's font and one more; the values at the decimals with " %".
std::vector<PieLegendRow> LayOutPieLegend(const PieLayout& layout, const std::vector<PieSlice>& slices, int decimals,
                                          platform::Canvas& measure);
// The legend's font: 8-point Arial.
platform::CanvasFont PieLegendFont();

// A graph's title band (the top 32 units) and its chart area (from 33 units down).
QRect GraphTitleBand(const QRect& rect);
QRect GraphBody(const QRect& rect);

}  // namespace reportanalysis

// The pie and its legend in the chart area of a graph.
class CMultiGraphPieChartRenderer {
 public:
  CMultiGraphPieChartRenderer(const std::vector<PieSlice>& slices, windowbase::PieSliceCount& largestSliceCount)
      : m_slices(slices), m_largestSliceCount(largestSliceCount) {}

  // Decimals of the legend's values.
  void SetDecimals(int decimals) { m_decimals = decimals; }
  int GetDecimals() const { return m_decimals; }

  // Notes the slice count with the run's largest, then lays the pie out in the rectangle.
  const PieLayout& Layout(platform::Canvas& measure, const QRect& rect);
  const PieLayout& GetLayout() const { return m_layout; }
  // The laid-out rectangle white, the legend and the wedges; false when no wedge was drawn.
  bool Draw(QPainter& painter, platform::Canvas& measure) const;

 private:
  void DrawLegend(QPainter& painter, platform::Canvas& measure) const;

  const std::vector<PieSlice>& m_slices;
  windowbase::PieSliceCount& m_largestSliceCount;
  int m_decimals = 0;
  PieLayout m_layout;
};

class CPieChartGraph {
 public:
  // The title band's height and the largest and smallest title sizes (tenths of a point).
  static constexpr int kTitleBandHeight = 32;
  static constexpr int kTitleLargestSize = 120;
  static constexpr int kTitleSmallestSize = 20;

  explicit CPieChartGraph(windowbase::PieSliceCount& largestSliceCount);
  CPieChartGraph(const CPieChartGraph&) = delete;
  CPieChartGraph& operator=(const CPieChartGraph&) = delete;

  // Appends a slice; the new slice count.
  int AddSlice(double value, const QString& label, COLORREF colour, int code);
  // The value of the first slice of exactly that label; false when there is none.
  bool SetSliceValue(const QString& label, double value);
  const std::vector<PieSlice>& GetSlices() const { return m_slices; }
  void SetTitle(const QString& title) { m_title = title; }
  const QString& GetTitle() const { return m_title; }
  // Decimals of the legend's values.
  void SetDecimals(int decimals) { m_renderer.SetDecimals(decimals); }

  // Per slice a line: the label, the delimiter and the value at the user's default decimals.
  QString GetSliceText(QChar delimiter) const;
  // Lays the chart out for the graph's rectangle, so that the run's largest slice count knows
  // this graph before any graph is drawn.
  void Layout(const QRect& rect);
  // The title band and the chart in the rectangle, on the screen as on paper.
  void Draw(QPainter& painter, const QRect& rect);

  CMultiGraphPieChartRenderer& GetRenderer() { return m_renderer; }
  const CTextScribe& GetTitleScribe() const { return m_titleScribe; }

 private:
  void DrawTitleBand(QPainter& painter, platform::Canvas& measure, const QRect& band);

  QString m_title = QStringLiteral("CMultigraph needs a title");
  std::vector<PieSlice> m_slices;
  CTextScribe m_titleScribe{QStringLiteral("Arial"), kTitleSmallestSize, kTitleLargestSize};
  CMultiGraphPieChartRenderer m_renderer;
};
