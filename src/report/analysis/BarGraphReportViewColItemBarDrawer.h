#pragma once
// The bars of the bar graph against recommendations (0 to 120 % of the recommendation): the
// header reads "0 20 40 60 80 100 - RDA/AI 120", the " - RDA/AI " in a font 3 pixels smaller and
// of normal weight, when it fits between the labels 100 and 120. While the report assesses the
// diet, each bar stands in a grey frame of the whole scale with a black marker where the
// nutrient's EAR lies (none for an EAR of 0 or without one).
#include "report/analysis/BarGraphReportColItemBarDrawer.h"

class IBarGraphReport;

class CBarGraphReportViewColItemBarDrawer : public CBarGraphReportColItemBarDrawer {
 public:
  static constexpr COLORREF kScaleFrameColor = RGB(125, 125, 125);
  static constexpr COLORREF kEarMarkerColor = RGB(0, 0, 0);
  static constexpr int kEarMarkerWidth = 3;

  // The report whose assessment and EARs the bars show (not owned).
  explicit CBarGraphReportViewColItemBarDrawer(const IBarGraphReport& report) : m_report(report) {}

  void LayoutScale(QPainter& painter, const QRect& header, bool noLabels) override;
  int DrawScaleLabel(QPainter& painter, int tick, const QRect& header, int x) override;
  void DrawBar(QPainter& painter, int nutrientKey, const IBarGraphColumnItemProperties& cell, const QRect& band,
               BarColor color) override;

  // Of the last header laid out: the right edge of the label "100" and the left edge of the
  // first label drawn above it (0 when none is).
  int GetHundredLabelRight() const { return m_hundredRight; }
  int GetNextLabelLeft() const { return m_nextLeft; }
  // Whether " - RDA/AI " was drawn in the last header.
  bool IsRdaAiShown() const { return m_rdaAiShown; }
  // Whether a text of the width fits between the label "100" and the next (or the header's end).
  static bool FitsAfterHundred(int hundredRight, int textWidth, int nextLeft) {
    return hundredRight + textWidth < nextLeft;
  }

 private:
  const IBarGraphReport& m_report;
  int m_hundredRight = 0;
  int m_nextLeft = 0;
  bool m_rdaAiShown = false;
};
